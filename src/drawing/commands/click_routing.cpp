// How clicks, typed points and double clicks reach the active command: the
// three click stages and the tail every click runs; the steps come from the
// command table.
#include <string>

#include "core/drawing_state.h"
#include "core/command_ids.h"
#include "core/mode_state.h"
#include "core/services/status_bar.h"
#include "core/text/res_text.h"
#include "drawing/commands/command_steps.h"
#include "drawing/commands/command_table.h"
#include "drawing/commands/engine.h"
#include "drawing/commands/state.h"
#include "drawing/display/draw_frame.h"
#include "drawing/mainwindow/main_services.h"
#include "drawing/pointer/guide_lines.h"
#include "drawing/pointer/input_previews.h"
#include "drawing/pointer/rubber_bands.h"
#include "drawing/pointer/state.h"
#include "drawing/pointer/tracking.h"
#include "drawing/state.h"

namespace {

// The row of the active command (gCadFunction holds only ids with a row).
const DrawingCommand* ActiveRow() { return FindCadFunctionRow(gCadFunction); }

void RunFirstClickBranch() {
  if (const DrawingCommand* row = ActiveRow(); row != nullptr && row->firstClick != nullptr) row->firstClick();
}

bool ActiveHas(uint32_t flag) {
  const DrawingCommand* row = ActiveRow();
  return row != nullptr && row->Has(flag);
}

// The tail of every click, with the command in force after the stage.
void CommonClickTail() {
  const int32_t f = gCadFunction;
  if (ActiveHas(kKeepsPreviousPoint)) {
  } else if (f == kCmdReferencePoint || f == kCmdWorkZero) {
    // One click places them; then the command before them is back.
    SetActiveCadFunction(gPreviousCadFunction);
  } else {
    gPrevPointX = gCursorX;
    gPrevPointY = gCursorY;
  }
  MainViewControls().ShowCursorCoordinates();
}

// The preview of the running command drawn once at the click point, so that
// the next pointer move, which removes the figure at gPreviewX/Y, finds it
// there; a mode whose steps draw their own figure at a click is left to them.
void ShowPreviewAtCursor() {
  gPreviewX = gCursorX;
  gPreviewY = gCursorY;
  if (!PreviewOf(gInputMode).stepsDrawAtClick) DrawPreviewForRepaint();
}

}  // namespace

// First click of the commands flagged kExtendedFirstClick.
void HandleDrawingClickExtended(int16_t dashWord) {
  gDashWord = dashWord;
  RunFirstClickBranch();
  CommonClickTail();
}

void ContinueDrawingCommand() {
  gDashWord = CurrentDashWord();
  gMainWindowMode = 0;
  DrawFrame& frame = PicDrawFrame();
  frame.Cls();
  if (const DrawingCommand* row = ActiveRow(); row != nullptr && row->laterClick != nullptr) row->laterClick();
  frame.Refresh();
  frame.SetDrawMode(kDrawModeXorPen);
  if (gInputMode == InputMode::kHorizontalGuide) {
    DrawModelHorizontalGuide(gCursorY);
    gMainWindowMode = 1;
    return;
  }
  DrawCursorCrossAt(gLastCursorPixelX, gLastCursorPixelY);
  gMainWindowMode = 1;
  if (gCadFunction == kCmdSymbolLoad || gCadFunction == kCmdPictureLoad) {
    if (gCommandStep == 1)
      XorStoredBoxAtAnchor();
    else
      XorOffsetBoxAtCursor(gCursorX, gCursorY);
    gPreviewX = gCursorX;
    gPreviewY = gCursorY;
  } else if (IsGearGenerator(gCadFunction) && gCommandStep == 1) {
    XorOffsetBoxAtCursor(gCursorX, gCursorY);
    gPreviewX = gCursorX;
    gPreviewY = gCursorY;
  } else if (gCadFunctionRunning != 0) {
    ShowPreviewAtCursor();
  }
}

void HandleDrawingClick() {
  gDashWord = CurrentDashWord();
  if (gCadFunctionRunning != 0) {
    ContinueDrawingCommand();
  } else if (ActiveHas(kExtendedFirstClick)) {
    HandleDrawingClickExtended(gDashWord);
    if (gCadFunctionRunning != 0) ShowPreviewAtCursor();
    return;
  } else {
    RunFirstClickBranch();
    if (gCadFunctionRunning != 0) ShowPreviewAtCursor();
  }
  CommonClickTail();
}

void HandleDrawDoubleClick() {
  if (gCadFunction == kCmdSymbolLoad || gCadFunction == kCmdPictureLoad) return;
  if (gModelLineMode != 0 && gModelLineMode != 3) return;
  if (gCadFunctionRunning != 1) return;
  gMainWindowMode = 0;
  DrawFrame& frame = PicDrawFrame();
  frame.Cls();
  if (gCadFunction == kCmdPolygon || gCadFunction == kCmdCurveInterpolation || gCadFunction == kCmdCurveApproximation)
    RunDoubleClick();
  frame.SetDrawMode(kDrawModeXorPen);
  DrawCursorCrossAt(gLastCursorPixelX, gLastCursorPixelY);
  gMainWindowMode = 1;
  if (gCadFunctionRunning != 0) ShowPreviewAtCursor();
}
