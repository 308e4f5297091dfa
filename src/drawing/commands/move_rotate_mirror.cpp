// VERSCHIEBEN, KOPIEREN, ZUDIDA, KREISFÖRMIG ANORDNEN and the four mirror
// commands: a set of whole parts is chosen by a pick or a window, then placed
// by one or two clicks. The geometry is the copy-and-append pass of the 2D
// operations; these steps only collect the clicks around it.
#include <cmath>
#include <cstddef>

#include "cam/geometry/state.h"
#include "cam/geometry/transform.h"
#include "core/drawing_state.h"
#include "core/geometry/angles.h"
#include "core/services/status_bar.h"
#include "core/stores/stores.h"
#include "core/stores/undo_point.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "drawing/commands/command_steps.h"
#include "drawing/commands/editing_steps.h"
#include "drawing/commands/selection.h"
#include "drawing/commands/state.h"
#include "drawing/display/view_host.h"
#include "drawing/state.h"

namespace {

constexpr int32_t kMove = 1006;
constexpr int32_t kRotate = 1022;
constexpr int32_t kCopy = 1023;
constexpr int32_t kCircularArray = 1046;

void Prompt(int32_t id) { SetStatusPrompt(LoadResText(id)); }

bool ConstructionSnapOn() { return (gGridFlags & 8) != 0; }

// What the set is for once it is chosen.
int32_t NextPromptAfterSet() {
  return gCadFunction == kRotate || gCadFunction == kCircularArray ? texts::kRotationCentre : texts::kFromPoint;
}

// The pick kind each command offers its parts with.
int16_t PickKindOf(int32_t id) {
  switch (id) {
    case kRotate: return 8;
    case kCircularArray: return 5;
    default: return 4;
  }
}

// The hover search on again for the next set, with the first prompt. The
// later-click stage draws the cursor cross itself after its step.
void BackToSetStep(bool laterStage = false) {
  gCommandStep = 0;
  Prompt(texts::kPickOrFirstCorner);
  if (laterStage) {
    gPickKind = PickKindOf(gCadFunction);
    gPickFlags = 3;
    DrawingAreaHostInForce().SetHoverTimerEnabled(true);
  } else {
    ResumeHoverSearch(PickKindOf(gCadFunction), 3);
  }
}

// The click that chooses the set: a pick takes the picked part whole through
// `take`, any other click opens a window.
template <typename Take>
void ChooseSetClick(Take take, int32_t nextPrompt) {
  StopHoverSearch();
  if (gSelectedElement >= 1) {
    Prompt(texts::kPleaseWait);
    take();
    gCadFunctionRunning = 0;
    gCommandStep = 1;
    Prompt(nextPrompt);
  } else {
    gCadFunctionRunning = 1;
    gAnchorX = gCursorX;
    gAnchorY = gCursorY;
    Prompt(texts::kSecondCorner);
  }
  if (ConstructionSnapOn()) {
    gPickKind = 0;
    gPickFlags = 1;
  }
  RedrawCursorCross();
}

// Copy and rotate start from a drawing without marks; move and the array
// leave the marks to the pick and window, which clear them before they
// select.
void SelectionFirstClick() {
  SetUndoPoint();
  if (gCadFunction == kCopy || gCadFunction == kRotate) ResetAllElementStates();
  ChooseSetClick(SelectWholeSymbolOrEntity, NextPromptAfterSet());
}

// The to-point: a move replaces the set and starts over; a copy adds one more
// copy from the same from-point and waits for the next to-point.
void PlaceSet() {
  Prompt(texts::kPleaseWait);
  const int32_t dx = gCursorX - gAnchorX;
  const int32_t dy = gCursorY - gAnchorY;
  if (gCadFunction == kMove) {
    gSelectedElement = 0;
    MoveCopySelection(dx, dy, 0);
    BackToSetStep();
    return;
  }
  // Each copy is its own undo step.
  SetUndoPoint();
  MoveCopySelection(dx, dy, -1);
  RedrawCursorCross();
  Prompt(texts::kToPoint);
}

// The angle of the click seen from the centre, 1/100 degree, rounded half up.
int32_t ClickAngle() {
  const float a = CalcVectorAngle(gCursorX - gRotateCentreX, gCursorY - gRotateCentreY);
  return static_cast<int32_t>(std::floor(static_cast<double>(a * 18000.0f / kPiSingle) + 0.5));
}

// ---- Mirror: the row of each command.
struct MirrorRow {
  int32_t id;
  int16_t copy;        // -1 the set stays and the image is added
  int16_t horizontal;  // -1 the axis is the line y = the click's y
  int32_t axisPrompt;
};
constexpr MirrorRow kMirrorRows[] = {
    {1042, 0, 0, texts::kVerticalAxis},
    {1043, -1, 0, texts::kVerticalAxis},
    {1044, 0, -1, texts::kHorizontalAxis},
    {1045, -1, -1, texts::kHorizontalAxis},
};

const MirrorRow& MirrorRowOf(int32_t id) {
  for (const MirrorRow& r : kMirrorRows)
    if (r.id == id) return r;
  return kMirrorRows[0];
}

}  // namespace

void MoveCopyFirstClick() {
  if (gCommandStep == 0) {
    SelectionFirstClick();
    return;
  }
  if (gCommandStep == 1) {
    gCadFunctionRunning = 0;
    gCommandStep = 2;
    gAnchorX = gPrevPointX = gCursorX;
    gAnchorY = gPrevPointY = gCursorY;
    Prompt(texts::kToPoint);
    return;
  }
  PlaceSet();
}

void SelectionLaterClick() {
  if (gCommandStep >= 2) {
    // Rotate's angle click: the set's x direction turns into the click's.
    gCadFunctionRunning = 0;
    Prompt(texts::kPleaseWait);
    gRotateAngle = ClickAngle();
    gSelectedElement = 0;
    RotateSelectionByInput();
    gInputMode = InputMode::kRectangleFromAnchor;
    BackToSetStep(true);
    return;
  }
  gCadFunctionRunning = 0;
  Prompt(texts::kPleaseWait);
  int32_t x1 = gAnchorX, y1 = gAnchorY, x2 = gCursorX, y2 = gCursorY;
  SelectPartsInWindow(x1, y1, x2, y2);
  gCommandStep = 1;
  Prompt(NextPromptAfterSet());
}

void RotateArrayFirstClick() {
  if (gCommandStep == 0) {
    SelectionFirstClick();
    return;
  }
  if (gCadFunction == kRotate) {
    gCadFunctionRunning = 1;
    gCommandStep = 2;
    gInputMode = InputMode::kLineFromAnchor;
    gAnchorX = gRotateCentreX = gPrevPointX = gCursorX;
    gAnchorY = gRotateCentreY = gPrevPointY = gCursorY;
    Prompt(texts::kRotateAngle);
    return;
  }
  Prompt(texts::kPleaseWait);
  gRotateCentreX = gCursorX;
  gRotateCentreY = gCursorY;
  gSelectedElement = 0;
  CopySelectionPolar();
  BackToSetStep();
}

void MirrorFirstClick() {
  const MirrorRow& row = MirrorRowOf(gCadFunction);
  if (gCommandStep != 0) {
    Prompt(texts::kPleaseWait);
    MirrorSelection(row.copy, row.horizontal, row.horizontal != 0 ? gCursorY : gCursorX);
    BackToSetStep();
    return;
  }
  SetUndoPoint();
  ResetAllElementStates();
  ChooseSetClick([&row] { SelectPickedPartForMirror(row.copy, row.horizontal); }, row.axisPrompt);
}

void MirrorLaterClick() {
  const MirrorRow& row = MirrorRowOf(gCadFunction);
  gCadFunctionRunning = 0;
  Prompt(texts::kPleaseWait);
  SelectWindowForMirror(gAnchorX, gAnchorY, gCursorX, gCursorY, row.copy, row.horizontal);
  gCommandStep = 1;
  Prompt(row.axisPrompt);
}
