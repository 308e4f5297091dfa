// The linker's view of the main window.
#include "drawing/ui/link_host.h"

#include <QTimer>

#include "cam/linker/link_element_painter.h"
#include "core/drawing_state.h"
#include "core/mode_state.h"
#include "core/services/ui_services.h"
#include "drawing/display/deferred_painters.h"
#include "drawing/display/draw_frame.h"
#include "drawing/display/element_painter.h"
#include "drawing/display/painters/paint_common.h"
#include "drawing/display/redraw.h"
#include "drawing/display/view_window.h"
#include "drawing/state.h"
#include "drawing/ui/frm_main.h"
#include "startup/state.h"

namespace {
constexpr int16_t kCopyPen = 13;
// A second identical stroke in this mode takes the first one away, whereas the copy pen replaces
// what is there.
constexpr int16_t kXorPen = 7;
}

float QtLinkHost::DrawingScale() { return gDrawingScale; }

int16_t QtLinkHost::LatheFlags() { return gLatheFlags; }

// The flags are saved before they are cleared. Calls must alternate with ResumeHoverSearch: a
// second suspend in a row would save the 0 and lose the user's flags.
void QtLinkHost::SuspendHoverSearch() {
  savedPickFlags_ = gPickFlags;
  window_.Timer2->stop();
  window_.SetToolVisible(kPanelInfo, false);
  gPickFlags = 0;
}

void QtLinkHost::ResumeHoverSearch() {
  // All flags come back, but only bit 0 restarts the search: saved flags of 5 start the timer and
  // show the panel, 4 leaves both off.
  gPickFlags = savedPickFlags_;
  if ((gPickFlags & 1) != 0) {
    window_.Timer2->start();
    window_.SetToolVisible(kPanelInfo, true);
  }
}

void QtLinkHost::SetMainWindowMode(int16_t mode) { gMainWindowMode = mode; }

void QtLinkHost::ClearDrawFrame() { PicDrawFrame().Cls(); }

// AutoRedraw sends the strokes to the kept picture instead of the screen-only overlay.
// EndLinkPaint must follow to restore the mode; a nested call would overwrite the saved one.
void QtLinkHost::BeginLinkPaint() {
  DrawFrame& frame = PicDrawFrame();
  frame.SetAutoRedraw(true);
  savedDrawMode_ = frame.DrawMode();
  frame.SetDrawMode(kCopyPen);
}

// The leading :: picks the free function; without it the method would call itself. The same holds
// for DrawElementRecord.
void QtLinkHost::PaintLinkElement(int16_t slot, int32_t colour, int16_t& error) {
  ::PaintLinkElement(slot, colour, error);
}

void QtLinkHost::DrawElementRecord(int16_t slot, int32_t colour, int16_t& error) {
  ::DrawElementRecord(slot, colour, error);
}

void QtLinkHost::EndLinkPaint() {
  DrawFrame& frame = PicDrawFrame();
  frame.SetDrawMode(savedDrawMode_);
  frame.SetAutoRedraw(false);
  // Last, because PaintSurface redraws its lost cross and rubber bands only while AutoRedraw is
  // off.
  frame.Refresh();
}

int32_t QtLinkHost::BackgroundColour() { return PicDrawFrame().BackColor(); }

int32_t QtLinkHost::SelectionColour() { return gSelectionColor; }

LinkViewState QtLinkHost::ViewState() {
  LinkViewState v;
  DrawFrame& frame = PicDrawFrame();
  ViewControls& c = MainViewControls();
  v.viewScale = gViewScale;
  v.fullViewScale = gFullViewScale;
  v.frameWidthPx = gFrameWidthPx;
  v.frameHeightPx = gFrameHeightPx;
  v.enclosingInnerWidthPx = static_cast<int32_t>(c.ContainerScaleWidth() - c.VScrollWidth());
  // Both borders together: an outer width of 604 and an inner one of 600 give 4.
  v.frameBorderPx = frame.Width() - frame.ScaleWidth();
  v.workAreaWidth = gWorkAreaWidth;
  v.workAreaHeight = gWorkAreaHeight;
  v.drawingZeroX = gWorkpieceZeroX;
  v.drawingZeroY = gWorkpieceZeroY;
  v.selectionColour = gSelectionColor;
  v.backgroundColour = frame.BackColor();
  // Stops at the shorter array; further entries keep their defaults.
  for (size_t i = 0; i < v.layerColours.size() && i < gLayerColors.size(); ++i) v.layerColours[i] = gLayerColors[i];
  v.dashPatterns = gLineDashPatterns;
  v.latheFlags = gLatheFlags;
  v.sectionalView = gModelSectionalView;
  v.showFrames = gShowHelpLines != 0;
  v.labelFont = LabelFontName();
  return v;
}

DrawDevice* QtLinkHost::LinkDrawDevice() { return PicDrawFrame().hDC(); }

void QtLinkHost::BeginLinkRedraw() {
  DrawFrame& frame = PicDrawFrame();
  // This clears in whatever AutoRedraw state the caller left; the second Cls clears the kept
  // picture, into which axes and grid are then drawn.
  frame.Cls();
  frame.SetAutoRedraw(true);
  frame.Cls();
  DrawAxesAndViewLabels();
  DrawGridAndRuler();
  frame.SetDrawMode(kCopyPen);
}

void QtLinkHost::EndLinkRedraw() {
  DrawFrame& frame = PicDrawFrame();
  // Set outright: unlike EndLinkPaint, this does not return to a saved mode.
  frame.SetDrawMode(kXorPen);
  frame.SetAutoRedraw(false);
  frame.Refresh();
  ShowPendingGridNotice();
}

void QtLinkHost::RedrawLatheViews() {
  Deferred().DrawLatheWorkpiece();
  Deferred().RedrawLatheView();
}

void QtLinkHost::ApplyLinkView(int32_t widthPx, int32_t heightPx, int32_t xMin, int32_t xMax, int32_t yMin,
                               int32_t yMax, float scale) {
  // ApplyCurrentViewFrame takes no arguments, so the globals must be complete before it runs. The
  // widget is then laid out to the same size.
  gFrameWidthPx = widthPx;
  gFrameHeightPx = heightPx;
  gViewScale = scale;
  gViewXMin = xMin;
  gViewXMax = xMax;
  gViewYMin = yMin;
  gViewYMax = yMax;
  ApplyCurrentViewFrame();
  ViewControls& c = MainViewControls();
  c.LayoutDrawFrame(widthPx, heightPx);
  c.RefreshContainer();
}
