// AUSSCHNITT (1019): the view zoomed to a window spanned by two clicks; the
// view before it stays as the other stored view.
#include "core/services/status_bar.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "drawing/commands/command_steps.h"
#include "drawing/commands/state.h"
#include "drawing/display/draw_frame.h"
#include "drawing/display/view_window.h"
#include "drawing/state.h"

void ViewSectionFirstClick() {
  gCadFunctionRunning = 1;
  gAnchorX = gCursorX;
  gAnchorY = gCursorY;
  gViewStack[2].left = gCursorX;
  gViewStack[2].bottom = gCursorY;
  SetStatusPrompt(LoadResText(texts::kSecondCorner));
}

void ViewSectionLaterClick() {
  gViewStack[2].right = gCursorX;
  gViewStack[2].top = gCursorY;
  gCadFunctionRunning = 0;
  MainViewControls().SetBusyPointer(true);
  // The zoom orders the corners itself; a window without width or height
  // leaves the view as it was.
  ZoomToViewWindow(1);
  MainViewControls().SetBusyPointer(false);
  gCursorX = gPrevPointX;
  gCursorY = gPrevPointY;
  SetStatusPrompt(LoadResText(texts::kFirstCorner));
}
