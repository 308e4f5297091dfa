// Start values of the manual-control state.
#include "machine/manual/manual_state.h"

#include <cmath>
#include <cstdint>

#include "machine/link/function_state.h"
#include "machine/state.h"

void InitMachineRunDefaults() {
  gRelativeMode = 0;
  gZarnWithZAxis = -1;
  gTeachInRecordNext = 0;
  gZarnFeed = 5;
}

// Leaves some state as it is, such as gJogStepIndex, gStepMode and gProbeOn;
// ResetManualControlState puts those back as well.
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
  ClearZarnRelayStates();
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
  gLastKeyUpCode = 0;
  gLastKeyUpTime = 0;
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

double ComputeMachiningTimeVerifyValue(double total) {
  constexpr double kWrap = 4294967296.0;
  // A total that is not finite counts as 0, since converting it to an integer would be undefined.
  // fmod keeps the sign, so a negative total is lifted by 2^32 afterwards: -1 becomes 4294967295.
  double whole = std::isfinite(total) ? std::fmod(std::nearbyint(total), kWrap) : 0;
  if (whole < 0) whole += kWrap;
  const uint32_t v = static_cast<uint32_t>(whole);
  // Taken by shifts, lowest byte first, so the result does not depend on the byte order of the
  // processor.
  const uint8_t b[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
                        static_cast<uint8_t>(v >> 24)};
  // Bytes in the order 2, 0, 3, 1, each with a key of its own and the one
  // before it added, so that one changed second changes several bytes.
  constexpr uint8_t kKey[4] = {0x5A, 0xC3, 0x96, 0x3C};
  constexpr int kOrder[4] = {2, 0, 3, 1};
  uint32_t out = 0;
  uint8_t previous = 0xA5;
  for (int i = 0; i < 4; ++i) {
    // The cast drops the carry. Total 0 gives the bytes FF, C2, 58, 94 from the lowest up, and
    // total 1 gives FF, C1, 57, 93: the changed byte is used second, and its difference runs on
    // through previous into the later ones. Changing a key, the order or the start value makes
    // stored check values disagree.
    const uint8_t o = static_cast<uint8_t>((b[kOrder[i]] ^ kKey[i]) + previous);
    out |= static_cast<uint32_t>(o) << (8 * i);
    previous = o;
  }
  // A double holds every 32-bit value exactly, so nothing is rounded.
  return static_cast<double>(out);
}
