// Reset of the simulation's state.
#include "sim/state.h"

#include "sim/din_output.h"
#include "sim/displays.h"
#include "sim/moves.h"
#include "sim/sim_run.h"
#include "sim/views.h"
#include "sim/sim_settings.h"

void SimTrace(const std::string& line) {
  if (gSimTraceLog) gSimTraceLog->push_back(line);
}

void ResetSimState() {
  ResetSimRun();
  gSimPicXMin = gSimPicXMax = gSimPicYMin = gSimPicYMax = gSimPicZMin = gSimPicZMax = 0;
  gSimPicYZWidth = 0;
  gSimTableXMin = gSimTableXMax = gSimTableYMin = gSimTableYMax = gSimTableZMin = gSimTableZMax = 0;
  gSimScaleXY = gSimScaleZ = 1;
  gSimStepsPerPixel = 1;
  gSimOffsetX = gSimOffsetY = gSimOffsetZ = 0;
  gSimZeroPixelX = gSimZeroPixelY = gSimZeroPixelZ = 0;
  gSimToolPxX = gSimToolPxY = gSimToolPxZ = 0;
  gSimToolRadiusPx = 0;
  gSimBackColor = gSimColorAir = gSimColorMarker = gSimPathColour = 0;
  gSimPosX = gSimPosY = gSimPosZ = gSimPosU = 0;
  gSimZeroX = gSimZeroY = gSimZeroZ = gSimZeroU = 0;
  gSimRelX = gSimRelY = gSimRelZ = gSimRelU = 0;
  gSimCurrentZeroX = gSimCurrentZeroY = gSimCurrentZeroZ = 0;
  gSimRelays = gSimStopRelays = 255;
  gSimAnalogOut = gSimAnalogLevel = gSimStopAnalogOut = 0;
  gSimFeed = 5;
  gSimRunSeconds = 0;
  gSimRelative = gSimMotionMode = gSimSpindleOn = 0;
  gSimWithZAxis = -1;
  gSimAbortRequested = 0;
  gSimSafeZ = 0;
  gSimShownPos = {};
  gSimTextFont = 0;
  gSimTextSize = 20;
  gSimTextAngle = gSimTextSlant = 0;
  gSimTextDepth = gSimTextInfeed = 0;
  gSimTextClearance = 200;
  gSimTextHeight = 100;
  gSimCycleKind = 0;
  gSimCycleDepth = gSimCycleInfeed = gSimCycleSizeX = gSimCycleSizeY = gSimCycleToolRadius = 0;
  gSimCycleClearance = gSimCycleZOffset = 100;
  gSimCycleApproachZ = gSimCyclePeckStep = 0;
  gSimMillingDirection = 1;
  gSimCycleAngle = 0;
  gSimIntervalOnTime = 1;
  gSimIntervalOffTime = 90;
  gSimIntervalMask = gSimIntervalPhase = 0;
  gSimDispenseOn = gSimDispenseMask = gSimDispenseOnPause = 0;
  gSimSuckBackOn = gSimSuckBackMask = gSimSuckBackPause = gSimSuckBackPulse = 0;
  gSimSuckBackLift = 0;
  gSimHelixOn = 0;
  gSimHelixPercent = 100;
  gSimCycleLastZ = gSimCycleRetract = gSimPassDepth = gSimIntervalDue = 0;
  gSimPassInfeed = gSimApproachHeight = 0;
  gSimPocketHalfWidth = gSimPocketStepover = gSimPocketRing = 0;
  gSimAnalogShown = 0;
  gSimAxisResolution = {1, 1, 1, 1};
  gRunTestMode = gRunStepMode = gSimOperatorChoice = gSimRunActive = 0;
  gSimAwaitingRunMode = 0;
  gSimErrorLine = 0;
  gSimErrorIndex = -1;
  gSimCncLines.clear();
  gSimViewDevices = {};
  gSimRotCentreX = gSimRotCentreY = 0;
  gSimDinPath.clear();
  gSimDinLineCount = 0;
  gSimDinAllWords = false;
  gSimDinHeld = false;
  gSimCoupledMove = false;
  gSimCoupledLead = 0;
  gSimSpindleAxisSpeed = 0;
  gSimDinHeldThreads.clear();
  ResetSimDinMemory();
  CloseSimDinFile();
  ResetSimDisplay();
  gSimTraceLog = nullptr;
  gViewerSpeedFactor = 11.0;
}
