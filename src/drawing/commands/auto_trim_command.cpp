// AUTOM. TRIMMEN-VERLÄNGERN (1078): a window over loose elements, handed to
// the contour tracing with the snap radius of its dialog.
#include "core/services/status_bar.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "drawing/commands/command_steps.h"
#include "drawing/commands/geometry_operations.h"
#include "drawing/commands/selection.h"
#include "drawing/commands/service_steps.h"
#include "drawing/commands/state.h"
#include "drawing/state.h"

void ContourTracingFirstClick() {
  gCadFunctionRunning = 1;
  gAnchorX = gCursorX;
  gAnchorY = gCursorY;
  SetStatusPrompt(LoadResText(texts::kSecondCorner));
}

void ContourTracingLaterClick() {
  gCadFunctionRunning = 0;
  SetStatusPrompt(LoadResText(texts::kPleaseWait));
  int32_t x1 = gAnchorX, y1 = gAnchorY, x2 = gCursorX, y2 = gCursorY;
  SelectPartsInWindow(x1, y1, x2, y2);
  GeometryOperationsInForce().TraceElementsToContours();
  SetStatusPrompt(LoadResText(texts::kFirstCorner));
}
