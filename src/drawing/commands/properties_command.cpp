// EIGENSCHAFTEN ÄNDERN and the two conversions KONVERTIERUNG IN POLYGON and
// KONVERTIERUNG IN GERADE: a picked element (a run as one) or every element
// whose first point lies in a window is replaced by a copy with the chosen
// properties, or by the polygon or lines it converts into. The work is the
// properties engine of the 2D geometry; these steps collect the pick or the
// window.
#include "cam/geometry/dissolve.h"
#include "cam/geometry/state.h"
#include "core/command_ids.h"
#include "core/services/status_bar.h"
#include "core/stores/stores.h"
#include "core/stores/undo_point.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "drawing/commands/command_steps.h"
#include "drawing/commands/editing_steps.h"
#include "drawing/commands/state.h"
#include "drawing/display/view_host.h"
#include "drawing/state.h"

namespace {

constexpr int16_t kWholeElementPick = 7;

void Prompt(int32_t id) { SetStatusPrompt(LoadResText(id)); }

// The two conversion commands set the conversion without the dialog; the
// property choices last confirmed apply as well.
void TakeConversionOfCommand() {
  if (gCadFunction == kCmdConvertToPolygon || gCadFunction == kCmdConvertToLine)
    gCadPropsOptions.ConvertMode = gConversionKind;
}

}  // namespace

void PropertiesFirstClick() {
  if (gCommandStep != 0) return;
  SetUndoPoint();
  ResetAllElementStates();
  StopHoverSearch();
  TakeConversionOfCommand();
  if (gSelectedElement >= 1) {
    // Nothing is flagged before there is room for its copy.
    if (StoreHasRoom()) {
      Prompt(texts::kPleaseWait);
      int16_t error = 0;
      DissolvePickedElement(error);
      gSelectedElement = 0;
    }
    Prompt(texts::kPickOrFirstCorner);
    gPickKind = kWholeElementPick;
    gPickFlags = 3;
    gCadFunctionRunning = 0;
    gCommandStep = 0;
  } else {
    gCadFunctionRunning = 1;
    gAnchorX = gCursorX;
    gAnchorY = gCursorY;
    Prompt(texts::kSecondCorner);
  }
  if ((gGridFlags & 8) != 0) {
    gPickKind = 0;
    gPickFlags = 1;
  }
  RedrawCursorCross();
}

void PropertiesLaterClick() {
  gCadFunctionRunning = 0;
  if (gCommandStep != 0) return;
  if (StoreHasRoom()) {
    Prompt(texts::kPleaseWait);
    DissolveElementsInWindow(gAnchorX, gAnchorY, gCursorX, gCursorY);
  }
  Prompt(texts::kPickOrFirstCorner);
  gPickKind = kWholeElementPick;
  gPickFlags = 3;
  DrawingAreaHostInForce().SetHoverTimerEnabled(true);
}
