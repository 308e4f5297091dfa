// The linker's view of the main window.
#include "drawing/ui/link_host.h"

#include <QTimer>

#include "core/services/ui_services.h"
#include "drawing/display/draw_frame.h"
#include "drawing/display/element_painter.h"
#include "drawing/state.h"
#include "drawing/ui/frm_main.h"

namespace {
constexpr int16_t kCopyPen = 13;
}

float QtLinkHost::DrawingScale() { return gDrawingScale; }

int16_t QtLinkHost::LatheFlags() { return gLatheFlags; }

void QtLinkHost::SuspendHoverSearch() {
  savedPickFlags_ = gPickFlags;
  window_.Timer2->stop();
  window_.SetToolVisible(kPanelInfo, false);
  gPickFlags = 0;
}

void QtLinkHost::ResumeHoverSearch() {
  gPickFlags = savedPickFlags_;
  if ((gPickFlags & 1) != 0) {
    window_.Timer2->start();
    window_.SetToolVisible(kPanelInfo, true);
  }
}

void QtLinkHost::SetMainWindowMode(int16_t mode) { gMainWindowMode = mode; }

void QtLinkHost::ClearDrawFrame() { PicDrawFrame().Cls(); }

void QtLinkHost::BeginLinkPaint() {
  DrawFrame& frame = PicDrawFrame();
  frame.SetAutoRedraw(true);
  savedDrawMode_ = frame.DrawMode();
  frame.SetDrawMode(kCopyPen);
}

void QtLinkHost::DrawElementInColour(int16_t slot, int32_t colour, int16_t& error) {
  DrawElementRecord(slot, colour, error);
}

void QtLinkHost::EndLinkPaint() {
  DrawFrame& frame = PicDrawFrame();
  frame.SetDrawMode(savedDrawMode_);
  frame.SetAutoRedraw(false);
  frame.Refresh();
}

int32_t QtLinkHost::BackgroundColour() { return PicDrawFrame().BackColor(); }

int32_t QtLinkHost::SelectionColour() { return gSelectionColor; }
