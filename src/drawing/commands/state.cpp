// Start values of the drawing-command engine.
#include "drawing/commands/state.h"

#include "cam/techno/state.h"

// Gives the command engine's globals their start values by assignment alone; nothing is redrawn or
// prompted.
void ResetCommandState() {
  gCadFunction = 0;
  gCadFunctionRunning = 0;
  gCommandStep = 0;
  gInputMode = InputMode::kLineFromAnchor;
  gPickKind = 0;
  gSelectedElement = 0;
  gAnchorX = gAnchorY = 0;
  gPrevPointX = gPrevPointY = 0;
  gLastCursorPixelX = gLastCursorPixelY = 0;
  // Not zero: -1 tells the next repaint to draw the cursor cross.
  gCrossShown = -1;
  gCorrectingElement = 0;
  gRunSequence = 0;
  gValueEditKind = 0;
  gConversionKind = 0;
  gSplitAtFootPoint = 0;
  gFirstPickedElement = gSecondPickedElement = 0;
  gMovePointIndex = 0;
  gModelLineMode = 0;
  gSectionState1 = gSectionState2 = 0;
  gThreadParams = ThreadParams{};
  gScaleSetInBuffer = 0;
  // Zero would mean that a section interpolation is waiting for its height limits, so the
  // confirmed value is the idle state.
  gHeightLimitConfirmed = kHeightLimitsConfirmed;
  gModelMinY = gModelMaxY = 0;
  gPrinterPixelsPerInch = 0;
  gDashWord = -1;
  gEditAddTechno = AddTechnoRecord{};
  gTechnoEditExisting = 0;
  gSuppressRtfChange = 0;
}
