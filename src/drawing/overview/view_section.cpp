// The view-section window's logic.
#include "drawing/overview/view_section.h"

#include <cmath>

#include "core/drawing_state.h"
#include "core/text/number_text.h"
#include "drawing/display/draw_frame.h"
#include "drawing/display/frame_markers.h"
#include "drawing/display/view_host.h"
#include "drawing/display/view_window.h"
#include "drawing/mainwindow/state.h"
#include "drawing/overview/overview_renderer.h"
#include "drawing/overview/state.h"
#include "drawing/state.h"
#include "platform/draw_library.h"
#include "platform/richtext/rich_text.h"

namespace {

int32_t RoundEven(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

// Takes pixels, unlike DrawRectangle, which takes 1/100 mm. In XOR mode a second call at the same
// place erases the cross.
void DrawCross(DrawFrame& pic, int32_t x, int32_t y) {
  WinLongLineDirect(pic.hDC(), x, 0, x, gOverviewHeightPx, gCrossColor, kSolidPattern, 1);
  WinLongLineDirect(pic.hDC(), 0, y, gOverviewWidthPx, y, gCrossColor, kSolidPattern, 1);
}

// Converted by the draw frame in force, so the overview's frame must still be applied when this
// runs.
void DrawRectangle(DrawFrame& pic, int32_t x, int32_t y) {
  WinLongLineB(pic.hDC(), x, y, x + gOverviewViewWidth, y + gOverviewViewHeight, gRubberBandColor);
}

// Call it after the new cross and rectangle are drawn. The next move erases at these positions,
// and a wrong one would leave a stray figure behind.
void RememberDrawn() {
  gOverviewOldCrossX = gOverviewCrossX;
  gOverviewOldCrossY = gOverviewCrossY;
  gOverviewOldRectX = gOverviewRectX;
  gOverviewOldRectY = gOverviewRectY;
}

// The hover search as it was before the window opened.
void RestorePickFlags() {
  gPickFlags = gOverviewSavedPickFlags;
  // The timer is started again only if bit 0 was set when the window opened.
  if (gPickFlags & 1) DrawingAreaHostInForce().SetHoverTimerEnabled(true);
}

// Works because the main view's size, limits and scale are left untouched while the overview's
// frame is in force.
void ApplyMainFrame() {
  ApplyDrawFrame(gFrameWidthPx, gFrameHeightPx, gViewXMin, gViewXMax, gViewYMin, gViewYMax, gViewScale);
}

}  // namespace

float OverviewScaleOfMachineType(int16_t machineType) {
  switch (machineType) {
    case 2: case 3: case 11: case 12: return 0.005f;
    case 4: case 5: return 0.0025f;
    case 6: case 8: return 0.00125f;
    default: return 0.01f;
  }
}

ViewSectionLayout ViewSectionLayoutFor(int32_t w, int32_t h, int32_t labelHeight, int32_t frameHeight,
                                       int32_t okWidthTwips) {
  ViewSectionLayout l;
  l.pictureWidth = w + 4;
  l.pictureHeight = h + 4;
  l.labelTop = h + 8;
  l.labelWidth = w + 4;
  l.frameTop = l.labelTop + labelHeight;
  l.frameWidth = w + 4;
  // Each button centred in its half of the frame.
  const int32_t f = (w + 4) * kTwipsPerPixel;
  // With f at 3900 and buttons 1200 wide this gives 375, and Cancel goes to 1950 + 375 = 2325.
  // Each half of 1950 then has 375 free on both sides of its button.
  l.okLeftTwips = static_cast<int32_t>(std::floor(RoundEven(f - 2.0 * okWidthTwips) / 4.0));
  l.cancelLeftTwips = RoundEven(std::floor(f / 2.0) + l.okLeftTwips);
  l.innerWidth = w + 4;
  l.innerHeight = l.frameTop + frameHeight;
  return l;
}

void ShowFormAusschnitt(ViewSectionWindow& win) {
  win.SetPictureEnabled(true);
  // Has to be saved before the flags are overwritten below, as RestorePickFlags brings back this
  // value.
  gOverviewSavedPickFlags = gPickFlags;
  gPickFlags = 3;
  DrawingAreaHostInForce().SetHoverTimerEnabled(false);
  gPickFlags = 0;
  gOverviewScale = OverviewScaleOfMachineType(gMachineType);
  // The single-precision scale lies just below its value and the product is
  // taken exactly before it is rounded down: 260 mm at 0.01 gives 259 pixels.
  gOverviewWidthPx = static_cast<int32_t>(std::floor(static_cast<double>(gWorkAreaWidth) * gOverviewScale));
  gOverviewHeightPx = static_cast<int32_t>(std::floor(static_cast<double>(gWorkAreaHeight) * gOverviewScale));
  // The picture gets its size before it is painted.
  win.ApplyLayout(ViewSectionLayoutFor(gOverviewWidthPx, gOverviewHeightPx, win.LabelHeight(), win.FrameHeight(),
                                       win.OkButtonWidthTwips()));
  const WorkAreaEdges e = CurrentWorkAreaEdges();
  // The overview's painters convert through this frame, so it is applied before they run. It stays
  // in force until a button handler applies the main frame again.
  ApplyDrawFrame(gOverviewWidthPx, gOverviewHeightPx, e.xlo, e.xhi, e.ylo, e.yhi, gOverviewScale);
  // The gView limits still describe the main view here; applying the overview's frame passes other
  // values and does not assign them.
  gOverviewViewWidth = gViewXMax - gViewXMin;
  gOverviewViewHeight = gViewYMax - gViewYMin;
  DrawViewSectionOverview(win.Picture());
  win.ShowModal();
}

void HideFormAusschnitt(ViewSectionWindow& win) {
  // Both buttons end here. After OK the window is already hidden and Hide is called a second time.
  if (gAppRunning != 0) win.Hide();
  MainViewControls().RefreshContainer();
}

void frmAusschnitt_Paint(ViewSectionWindow& win) {
  DrawFrame& pic = win.Picture();
  gOverviewCrossX = gOverviewCrossY = 0;
  gOverviewRectX = gOverviewRectY = 0;
  // Clears the old figures, so the cross and rectangle are drawn once each, with no erasing at the
  // old positions.
  pic.Cls();
  DrawCross(pic, gOverviewCrossX, gOverviewCrossY);
  DrawRectangle(pic, gOverviewRectX, gOverviewRectY);
  RememberDrawn();
  win.SetCoordinateLabel(ViewSectionCoordinateText());
  pic.Refresh();
}

void picAusschnitt_MouseMove(ViewSectionWindow& win, int16_t shift, float x, float y) {
  const int32_t px = static_cast<int32_t>(std::floor(x)), py = static_cast<int32_t>(std::floor(y));
  // With both keys held neither coordinate follows, and the comparison below then ends the call.
  switch (shift & 3) {
    case 0: gOverviewCrossX = px, gOverviewCrossY = py; break;
    case 1: gOverviewCrossY = py; break;
    case 2: gOverviewCrossX = px; break;
    default: break;
  }
  if (gOverviewCrossX == gOverviewOldCrossX && gOverviewCrossY == gOverviewOldCrossY) return;
  // The rectangle's corner is derived from the cross, so a row or column held by a key holds the
  // rectangle in that direction as well.
  PixelToMillimeter(gOverviewRectX, gOverviewRectY, gOverviewCrossX, gOverviewCrossY);
  DrawFrame& pic = win.Picture();
  // XOR drawing: the first call of each pair erases the old figure and the second shows the new
  // one. Each must run exactly once per move.
  DrawCross(pic, gOverviewOldCrossX, gOverviewOldCrossY);
  DrawCross(pic, gOverviewCrossX, gOverviewCrossY);
  DrawRectangle(pic, gOverviewOldRectX, gOverviewOldRectY);
  DrawRectangle(pic, gOverviewRectX, gOverviewRectY);
  RememberDrawn();
  win.SetCoordinateLabel(ViewSectionCoordinateText());
  pic.Refresh();
}

// A disabled picture gets no more mouse moves, so the position stands until the window is opened
// again, which enables it.
void picAusschnitt_Click(ViewSectionWindow& win) { win.SetPictureEnabled(false); }

void frmAusschnitt_Command1_Click(ViewSectionWindow& win, int16_t index) {
  if (index == 0) {
    win.Hide();
    // The new centre is the corner plus half the view, rounded down: corner 1000 and width 2501
    // give 2250.
    gCursorX = gOverviewRectX + static_cast<int32_t>(std::floor(gOverviewViewWidth / 2.0));
    gCursorY = gOverviewRectY + static_cast<int32_t>(std::floor(gOverviewViewHeight / 2.0));
    // The main frame first: centring applies it again, but not at the full view.
    ApplyMainFrame();
    CenterViewAtCursor();
  } else {
    // Any index but 0 comes here: the cursor and the view's limits stay as they were and the main
    // frame is put back.
    ApplyMainFrame();
  }
  // Runs on both paths, after the main frame is back, so the hover search does not start again
  // under the overview's frame.
  RestorePickFlags();
  HideFormAusschnitt(win);
}

void frmAusschnitt_CloseBox(ViewSectionWindow& win) { frmAusschnitt_Command1_Click(win, 1); }

std::string ViewSectionCoordinateText() {
  // Hundredths of a millimetre become millimetres: a corner 1250 from the reference point reads
  // 12.50.
  const float x = static_cast<float>(gOverviewRectX - gReferencePointX) / 100.0f;
  const float y = static_cast<float>(gOverviewRectY - gReferencePointY) / 100.0f;
  return FormatFixed2(x) + " ,  " + FormatFixed2(y);
}
