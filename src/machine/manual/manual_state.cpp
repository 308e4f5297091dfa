// Start values of the manual-control state.
#include "machine/manual/manual_state.h"

#include "machine/state.h"

void InitMachineRunDefaults() {
  gRelativeMode = 0;
  gZarnWithZAxis = -1;
  gTeachInRecordNext = 0;
  gZarnFeed = 5;
}

void InitManualControlDefaults() {
  gJogSpeedTable = {0, 2, 4, 16, 64, 125};
  gZarnJogSpeedLevel = 0;
  gZarnLinkUp = 0;
  gManualBusy = 0;
  gZarnUserInterrupt = 0;
  gZarnJogKey = 0;
  gSpindleValueS = 5;
  gSpindleValueSent = 0;
  gToolMeasuring = 0;
  gJogKeyBusy = 0;
  gJogSpeedLevelSent = 0;
  InitMachineRunDefaults();
  gZarnIdleLoopEnd = 0;
  gZarnRelayStates = {};
  gZarnOutputFlags = 255;
  gZarnSpindleOn = 0;
  gStepTimed = 0;
  gZarnAbortRequested = 0;
  gUnitsPerMm = 100;
}

void ResetManualControlState() {
  InitManualControlDefaults();
  gMdiCommandText.clear();
  gSpindleValueMax = 25;
  gLastKeyDown = 0;
  gCAxisNeedsReference = 0;
  gCSpindleDirection = 0;
  gCSpindleSpeed = 0;
  gLastPosX = gLastPosY = gLastPosZ = gLastPosU = 0;
  gJogStepIndex = 0;
  gJogEndRequested = false;
  gWaitingForRunModeKey = 0;
  gRunModeKey = 0;
  gWaitingForReturn = 0;
  gPauseAnswer = 0;
  gStepMode = 0;
  gProgramPaused = 0;
  gManualPauseCode = 0;
  gAbortGuard = 0;
  gManualControlOpen = 0;
  gHandwheelActive = 0;
  gProbeOn = 0;
  gToolMeasureAxis = 0;
  gManualCursorClipped = 0;
  gMachiningTimeTotal = 0;
}
