// The single-click guide commands: NEUER SCHNITT (1070) places a section of
// the 3D model at the clicked height, SCHNITTINTERPOLATION (1071) confirms
// the two height-limit lines the waiting interpolation asked for, NEUE
// DREHHILFSACHSE (1076) places a turning auxiliary axis. A click outside the
// allowed range beeps and leaves the command waiting.
#include "core/drawing_state.h"
#include "core/lathe_flags.h"
#include "core/records/element_record.h"
#include "core/stores/store_state.h"
#include "core/stores/undo_point.h"
#include "drawing/commands/command_host.h"
#include "drawing/commands/command_steps.h"
#include "drawing/commands/engine.h"
#include "drawing/commands/service_steps.h"
#include "drawing/commands/state.h"
#include "drawing/state.h"
#include "files/state.h"
#include "startup/state.h"

namespace {

constexpr int32_t kSectionNumberByHand = 10000;
constexpr int32_t kAxisColour = 0xFFFFFF;

// Hands over to the next command with the cursor cross back.
void HandOver(int32_t next) {
  gCadFunctionRunning = 0;
  gInputMode = InputMode::kLineFromAnchor;
  gCrossShown = -1;
  SetActiveCadFunction(next);
}

void NewGuideElement(int16_t type) {
  gCurrentElement = gBlankElement;
  gCurrentElement.type = type;
  gCurrentElement.layer = 10;
  gCurrentElement.linePattern = gLineDashPatterns[2];
  gCurrentElement.visible = -1;
}

}  // namespace

void NewModelSectionClick() {
  if (gCursorY > gModelMaxY || gCursorY < gModelMinY) return CommandHostInForce().Beep();
  if (!StoreHasRoom()) return;
  SetUndoPoint();
  NewGuideElement(kElSection);
  gCurrentElement.color = gLayerColors[10];
  gCurrentElement.y1 = gCurrentElement.y2 = gCursorY;
  gCurrentElement.section = static_cast<int16_t>(kSectionNumberByHand + gModelSectionCounter);
  gCurrentElement.viewCode = gSectionState1;
  if (!CommitCurrentElement()) return;
  HandOver(1012);
}

void HeightLimitsClick() {
  // The interpolation takes the lines where the last preview left them.
  gHeightLimitConfirmed = kHeightLimitsConfirmed;
  gModelLineMode = 0;
  HandOver(1012);
  CommandHostInForce().HeightLimitsAnswered();
}

void AbandonWaitingInterpolation() {
  if (gHeightLimitConfirmed != kHeightLimitsWaiting) return;
  gHeightLimitConfirmed = kHeightLimitsGivenUp;
  CommandHostInForce().HeightLimitsAnswered();
}

void TurningAxisClick() {
  const bool vertical = (gLatheFlags & 1) != 0;
  const float along = static_cast<float>(vertical ? gCursorX : gCursorY);
  const float limit = vertical ? gWorkAreaWidth - static_cast<float>(gWorkpieceZeroX)
                               : gWorkAreaHeight - static_cast<float>(gWorkpieceZeroY);
  if (along < 0 || along > limit) return CommandHostInForce().Beep();
  if (!StoreHasRoom()) return;
  SetUndoPoint();
  NewGuideElement(kElTurningAxis);
  gCurrentElement.color = kAxisColour;
  const int32_t r = gStockOuterRadius;
  if (vertical) {
    gCurrentElement.x1 = gCurrentElement.x2 = gCursorX;
    gCurrentElement.y1 = r;
    gCurrentElement.y2 = -r;
  } else {
    gCurrentElement.y1 = gCurrentElement.y2 = gCursorY;
    gCurrentElement.x1 = r;
    gCurrentElement.x2 = -r;
  }
  if (!CommitCurrentElement()) return;
  HandOver(gPreviousCadFunction);
}
