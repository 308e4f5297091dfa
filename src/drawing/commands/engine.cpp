// The engine with no command built yet: the state handling around the
// active command that every later command relies on.
#include "drawing/commands/engine.h"

#include "core/services/status_bar.h"
#include "core/state.h"
#include "core/text/res_text.h"
#include "drawing/commands/state.h"
#include "drawing/display/draw_frame.h"
#include "drawing/display/view_host.h"
#include "drawing/mainwindow/main_services.h"
#include "drawing/mainwindow/neighbours.h"
#include "drawing/state.h"
#include "platform/draw_library.h"
#include "startup/state.h"

namespace {
constexpr int32_t kTextNoFunction = 3146;
constexpr int32_t kTextChooseFunction = 3147;
}  // namespace

void DrawCursorCrossAt(int32_t px, int32_t py) {
  DrawDevice* dc = PicDrawFrame().hDC();
  WinLongLineDirect(dc, px, 0, px, gFrameHeightPx, gCrossColor, kSolidPattern, 1);
  WinLongLineDirect(dc, 0, py, gFrameWidthPx, py, gCrossColor, kSolidPattern, 1);
  if ((gPickFlags & 1) != 0) {
    WinLongLineDirect(dc, px - 5, py - 5, px + 5, py - 5, gCrossColor, kSolidPattern, 1);
    WinLongLineDirect(dc, px + 5, py - 5, px + 5, py + 5, gCrossColor, kSolidPattern, 1);
    WinLongLineDirect(dc, px + 5, py + 5, px - 5, py + 5, gCrossColor, kSolidPattern, 1);
    WinLongLineDirect(dc, px - 5, py + 5, px - 5, py - 5, gCrossColor, kSolidPattern, 1);
  }
}

void HandleDrawingClick() {
  // The common tail of every click: the point becomes the one the relative
  // coordinates count from.
  gPrevPointX = gCursorX;
  gPrevPointY = gCursorY;
  MainViewControls().ShowCursorCoordinates();
}

void HandleDrawDoubleClick() {}

void SetActiveCadFunction(int32_t id) {
  if (id != 0) {
    // The commands come with their own module; until then the active
    // command stays as it is.
    ShowNotAvailableYet("SetActiveCadFunction(" + std::to_string(id) + ")");
    return;
  }
  if (gCadFunction != 0) gPreviousCadFunction = gCadFunction;
  gCadFunction = 0;
  DrawingAreaHostInForce().SetHoverTimerEnabled(false);
  Neighbours().SetInfoPanelVisible(false);
  gInputMode = 0;
  gCommandStep = 0;
  gPickKind = 0;
  gPickFlags = 0;
  gCorrectingElement = 0;
  gCadFunctionRunning = 0;
  SetStatusTitleAndPrompt(LoadResText(kTextNoFunction), LoadResText(kTextChooseFunction));
  // With construction snap on the hover search runs for every command.
  if ((gGridFlags & 8) != 0) gPickFlags = 1;
  DrawFrame& frame = PicDrawFrame();
  frame.Cls();
  DrawCursorCrossAt(gLastCursorPixelX, gLastCursorPixelY);
  if ((gPickFlags & 1) != 0) DrawingAreaHostInForce().SetHoverTimerEnabled(true);
  gCrossShown = -1;
  frame.Refresh();
}

void DispatchDrawingTool(int32_t id) {
  switch (id) {
    case 1003:
      // The view-section window moves a zoomed view; at the full view there
      // is nothing to move.
      if (gViewScale != gFullViewScale) ViewDialogsInForce().ShowViewSectionWindow();
      return;
    case 1018:
      ViewDialogsInForce().ShowGridDialog();
      return;
    default:
      ShowNotAvailableYet("DispatchDrawingTool(" + std::to_string(id) + ")");
  }
}

void DeleteLastElement() { ShowNotAvailableYet("DeleteLastElement"); }
