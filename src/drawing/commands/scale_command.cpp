// SKALIEREN (1132): a window, a base point, and a size click that scales the
// set about the base point by one factor. The set travels through the symbol
// buffer: taken out of the drawing relative to the base point, inserted again
// scaled. A factor the click cannot give (0, negative, not finite) is refused
// and the frame stays; leaving the command while the set waits for its size
// brings the set back as it was.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "cam/geometry/window_select.h"
#include "core/services/status_bar.h"
#include "core/stores/store_state.h"
#include "core/stores/undo_point.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "drawing/commands/command_host.h"
#include "drawing/commands/command_steps.h"
#include "drawing/commands/service_steps.h"
#include "drawing/commands/state.h"
#include "drawing/display/redraw.h"
#include "drawing/pointer/rubber_bands.h"
#include "drawing/pointer/state.h"
#include "drawing/state.h"
#include "shapes/symbols/symbol_buffer.h"

namespace {

void WindowFirstCorner() {
  SetUndoPoint();
  StopHoverSearch();
  gCadFunctionRunning = 1;
  gCommandStep = 1;
  gAnchorX = gCursorX;
  gAnchorY = gCursorY;
  SetStatusPrompt(LoadResText(texts::kSecondCorner));
  SnapForPointInput();
  RedrawCursorCross();
}

void WindowSecondCorner() {
  // A flat window waits for another corner.
  if (gCursorX == gAnchorX || gCursorY == gAnchorY) return;
  SetStatusPrompt(LoadResText(texts::kPleaseWait));
  MarkElementsInsideWindow(gAnchorX, gAnchorY, gCursorX, gCursorY);
  gCadFunctionRunning = 0;
  gCommandStep = 2;
  SetStatusPrompt(LoadResText(texts::kInsertionPoint));
  SnapForPointInput();
}

void BasePoint() {
  SetStatusPrompt(LoadResText(texts::kPleaseWait));
  gPlaceOffsetX = gCursorX;
  gPlaceOffsetY = gCursorY;
  CopySelectionToSymbolBuffer();
  gScaleSetInBuffer = -1;
  gPlaceOffsetX = gCursorX;
  gPlaceOffsetY = gCursorY;
  gPlaceScaleX = gPlaceScaleY = 1;
  gPlaceDstX1 = gPlaceSrcX1, gPlaceDstY1 = gPlaceSrcY1;
  gPlaceDstX2 = gPlaceSrcX2, gPlaceDstY2 = gPlaceSrcY2;
  gPlaceMaxAbsX = static_cast<float>(std::max(std::abs(gPlaceSrcX1), std::abs(gPlaceSrcX2)));
  gPlaceMaxAbsY = static_cast<float>(std::max(std::abs(gPlaceSrcY1), std::abs(gPlaceSrcY2)));
  gPreviewToggle = -1;
  gInputMode = InputMode::kStoredBox;
  gCommandStep = 3;
  gCadFunctionRunning = 1;
  SetStatusPrompt(LoadResText(texts::kChooseSize));
  XorStoredBoxAtAnchor();
}

// The factor of a size click: the larger of the two ratios; an axis on which
// the set has no extent gives no ratio. 0 when the click gives no factor.
float SizeFactor() {
  const bool hasX = gPlaceMaxAbsX > 0, hasY = gPlaceMaxAbsY > 0;
  gPlaceScaleX = hasX ? static_cast<float>(std::abs(gCursorX - gPlaceOffsetX)) / gPlaceMaxAbsX : 0.0f;
  gPlaceScaleY = hasY ? static_cast<float>(std::abs(gCursorY - gPlaceOffsetY)) / gPlaceMaxAbsY : 0.0f;
  const float f = std::max(gPlaceScaleX, gPlaceScaleY);
  return std::isfinite(f) && f > 0 ? f : 0.0f;
}

int32_t ScaledExtent(int32_t v, float f) {
  return static_cast<int32_t>(std::floor(static_cast<float>(v) * f + 0.5f));
}

void SizeClick() {
  const float f = SizeFactor();
  if (f == 0) {
    // The set stays in the buffer and the frame where it was.
    CommandHostInForce().Beep();
    gPlaceScaleX = gPlaceScaleY = 1;
    XorStoredBoxAtAnchor();
    return;
  }
  gCadFunctionRunning = 0;
  gCommandStep = 0;
  SetStatusTitleAndPrompt(LoadResText(texts::kScaleHeading), LoadResText(texts::kFirstCorner));
  gInputMode = InputMode::kRectangleFromAnchor;
  gPlaceDstX1 = ScaledExtent(gPlaceSrcX1, f);
  gPlaceDstY1 = ScaledExtent(gPlaceSrcY1, f);
  gPlaceDstX2 = ScaledExtent(gPlaceSrcX2, f);
  gPlaceDstY2 = ScaledExtent(gPlaceSrcY2, f);
  const int32_t before = gElementCount;
  const int32_t wanted = SymbolBufferElementCount();
  gScaleSetInBuffer = 0;
  InsertSymbolBufferAndRedraw();
  // The insertion has said that the store is full; nothing half-scaled stays.
  if (gElementCount - before < wanted) RollBackToUndoPoint();
  RedrawDrawing();
}

}  // namespace

void ScaleFirstClick() {
  if (gCommandStep == 0)
    WindowFirstCorner();
  else if (gCommandStep == 2)
    BasePoint();
}

void ScaleLaterClick() {
  if (gCommandStep == 1)
    WindowSecondCorner();
  else if (gCommandStep == 3)
    SizeClick();
}

void AbandonPendingScale() {
  if (gScaleSetInBuffer == 0) return;
  gScaleSetInBuffer = 0;
  RollBackToUndoPoint();
  RedrawDrawing();
}
