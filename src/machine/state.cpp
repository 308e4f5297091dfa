// Reset of the machine-control state.
#include "machine/state.h"

#include "machine/cycles/cycle_state.h"
#include "machine/link/function_state.h"
#include "machine/params/params_state.h"
#include "machine/run/din_state.h"
#include "machine/spool/spool_state.h"

#include "machine/cycles/point_state.h"

#include "machine/link/transport.h"
#include "machine/drilling/drilling_joystick.h"
#include "machine/manual/manual_command_line.h"
#include "machine/manual/scribing_setup.h"
#include "machine/manual/teach_in.h"
#include "machine/manual/zero_point_table.h"
#include "machine/probe/probe_moves.h"
#include "machine/probe/tool_length.h"
#include "machine/spool/axis_segment.h"
#include "machine/toolchange/tool_change.h"
#include "machine/toolchange/tool_change_program.h"

// Puts the machine-control globals back to their start values, closing the USB link first and then
// handing over to the reset functions below for the function, spool, move output and cycle state.
// For the globals of state.h the same start values stand there as initialisers, so a changed
// default has to be changed in both places. Many of the values are plain containers and integers
// without a lock, and the atomic ones are stored one by one, so no machine job may be running on
// another thread meanwhile.
void ResetMachineState() {
  CloseZarnUsbDevices();
  gZarnUsbRing.clear();
  gZarnUsbOutReport.clear();
  gZarnUsbInReport.clear();
  gZarnUsbWritePending = 0;
  gZarnUsbReadPending = 0;
  gZarnUsbTransferStart = 0;
  gZarnUsbLastOpenTick = 0;
  // The tick of 0 above counts as a time only while this is true, so clearing the flag is what
  // makes it void.
  gZarnUsbOpenStamped = false;

  gZarnAbortRequested = 0;
  gZarnUserInterrupt = 0;
  gZarnLeaving = false;
  gZarnJogKey = 0;
  gZarnJogSpeedLevel = 0;
  gZarnCServoPending = 0;
  gZarnAbortBusy = 0;
  gZarnReportExchange = 0;
  gZarnUpdatingControls = 0;
  gZarnSavedOutputFlags = 255;
  gZarnVoltageBeforeAbort = 0;
  gZarnRunModeFlag = 0;

  // Active low: 255 has all eight bits set, so every relay is off. A 0 here would mean all of them
  // on; 254 would be relay 1 alone.
  gZarnOutputFlags = 255;
  gZarnSpindleOn = 0;
  gZarnOutputFeedback = 0;
  gZarnSavedVoltage = 0;
  gZarnSpindleAxisOn = 0;
  gZarnSpindleAxisShownSpeed = 5;
  gZarnSpindleAxisSpeed = 0;
  gZarnSpindleDriveState = 0;
  gZarnSpindleDriveRpm = 0;
  gZarnManualSpindleOn = 0;
  gZarnVoltageField = 0;
  gZarnSpindleRpmField = 0;
  gZarnCAxisSpindleMode = 0;
  gZarnCAxisAnglePerStep = 0;
  gZarnCycleOutputState = 0;
  gZarnToolOutputState = 0;
  // In 1/10 mm per second, so 5 is 0.5 mm/s.
  gZarnFeed = 5;
  gZarnPrevFeed = 5;

  gZarnConnected = 0;
  gZarnFeatureFlags = 0;
  // Not 0, which a x 100 + b also gives when both bytes are 0.
  gZarnVersionCode = -1;
  gZarnMasterVersion = {};
  gZarnHardwareVersion = {};
  gZarnSlaveVersions = {};
  gZarnMemoryState = 0;
  gZarnAlwaysOpenManual = 0;

  gZarnStepPos = {};
  gZarnPrevStepPos = {};
  // A reference to gStartup.tablePosition, as gZarnPositionUnknown is to its flag there: both
  // lines write through to the startup state, leaving a position of 0 that counts as known.
  gZarnMachinePos = {};
  gZarnPositionUnknown = 0;
  gZarnSpoolPos = {};
  gZarnStatusBytes = {};
  gZarnExpectedCounts = {};
  gZarnMeasuredPos = {};
  // Ratios are kept times 1000, so 1000 stands for 1:1.
  gZarnMeasureRatio = {1000, 1000, 1000};
  gZarnMeasureRatioMode = {};
  gZarnServiceCode = 0;

  gZarnManualWindowOpen = 0;
  gZarnLinkUp = 0;
  gZarnManualActive = 0;
  gZarnIdleLoopEnd = 0;
  gZarnEscDuringJog = 0;
  gZarnLinkLossShown = false;
  gZarnLineHungUp = false;
  gZarnAxesMayMove = 0;
  gZarnPositionUnknownTold = false;

  // 0 would not be a neutral value here: it makes such waits endless.
  gZarnLinkWatchdogMs = 60000;

  // DIN interpreter.
  gRunErrorLine = 0;
  gRunTravelPlace.clear();
  gProbeInstalled = 0;
  gCSpindleSpeedMin = 100;
  gCSpindleSpeedMax = 300000;
  ResetMachineFunctionState();
  ResetSpoolState();
  ResetMoveOutputState();
  ResetCycleState();
  ResetPointCycleState();

  // The globals of the machine area's own headers.
  gJoyZones = {};
  gLastManualBlock.clear();
  gScribeTable = {};
  gTeachInRelativeMode = 0;
  gLastDigitisedX = gLastDigitisedY = 0;
  gZeroPointTableRow = 0;
  gDigitisingMode = 0;
  gToolLengthShift = 0;
  spool_detail::gScales = {};
  spool_detail::gAxisRules = {};
  spool_detail::gRuleLevels = nullptr;
  gToolOffsetXActive = 0;
  gToolOffsetXShift = 0;
  gToolChangeProgram = {};
  gToolChangeLastRecord = 0;
  gToolChangeFlags = 0;
  gToolChangeErrorLineNo = 0;
}

void ResetMachineFunctionState() {
  gZarnLevelSpeeds.clear();
  gZarnLevelDividers.clear();
  gZarnLevelSteps.clear();
  // While this table is empty, NoteZarnSpoolLevelMoveTime finds no time for any level and passes
  // -1 on, which marks the stream's time bound as not known.
  gZarnLevelMsPerStep.clear();
  gZarnLevelLast = 0;
  gZarnLevelTime = 0;
  gZarnCAxisType = 0;
  gZarnCAxisGear = {{{40, 18}, {40, 18}}};
  gZarnCAxisStepsPerRev = {};
  gZarnCAxisServoValues = {};
  gZarnCAxisEnabled = 0;
  gZarnMeasureToleranceCounts = {};
  gZarnMeasureMaxMovingCounts = {};
  gZarnMeasureControlSteps = {};
  gZarnMeasureIntervalSteps = {};
  gZarnHandwheelBytes = {};
  ClearZarnRelayStates();
  gZarnRelayCaptionChanged = 0;
  gZarnSpindleAxisDirection = 0;
  gZarnSpindleDriveDir = 0;
  gZarnSpindleStartRpm = 0;
  gZarnCode53Start = 90;
  gZarnCode53Width = 1;
  gZarnRampStartSpeed = 0;
  gZarnMotionRate = -1;
  gZarnDeclaredMotionRate = -1;
  gZarnPositionReportsRead = 0;
  gZarnScribeStroke = {};
  gZarnWithZAxis = -1;
  gZarnLastAxisDirection = {};
}

void ResetSpoolState() {
  // The zeros matter: bytes beyond the packet's count must be 0, and the writers that use
  // ZarnSpoolRoom rely on it.
  gSpoolPacket = {};
  gSpoolPacketCount = 0;
  gSpoolCapacity = 65536;
  gSpoolFilling = 0;
  gSpoolPaused = 0;
  gSpoolStartTicks = 0;
  gSpoolStreamOpen = 0;
  gSpoolStreamEnded = 0;
  gSpoolMemoryEndMs = 0;
  gSpoolTimedMs = 0;
  gSpoolSentMs = 0;
  gSpoolBytesSpooled = 0;
  // Goes to 0 together with gSpoolBytesSpooled, as SpoolZarnPlaced compares the two. A 22-byte
  // block timed and then spooled gives 22 against 22 and keeps the bound; a spooled count left
  // over from before would exceed the timed one and drop it.
  gSpoolBytesTimed = 0;
  gSpoolBoundKnown = false;
  gZarnM71Active = 0;
  gZarnLastTarget = {};
  gLookAheadBuffer.clear();
  gLookAheadLast = -1;
  gLookAheadCapacity = 1023;
  gLookAheadPending = {};
}

// ---- Machine parameter dialog -----------------------------------------------
void ResetMachineParamsDialogState() {
  gZarnParaReadOnly = 0;
  gTestMode = 0;
}

void ResetMoveOutputState() {
  gZarnRapidSetting = 500;
  gZarnIntervalMask = 0;
  gDosingMode = 0;
  gDosingRelayMask = 0;
  gDosingWait = 0;
  gDosingOptions = 0;
  gDosingOffWait = 0;
  gSuckBackRelayMask = 0;
  gSuckBackDuration = 0;
  gSuckBackRetract = 0;
  gToolProgramRelative = 0;
}

void ResetCycleState() {
  gCycleCurrentDepth = 0;
  gCycleApproachHeight = 0;
  gCycleStepover = 0;
  gCyclePassInfeed = 0;
  gCyclePocketInset = 0;
  gCycleRingInset = 0;
  gRotationCentreX = 0;
  gRotationCentreY = 0;
  gCurrentHelixOn = 0;
  gCurrentHelixPercent = 0;
}

void ResetPointCycleState() {
  gActiveCycleCode = 0;
  gCycleDepth = gCycleClearance = gCycleApproachZ = gCycleInfeedStep = 0;
  gCycleParamX = gCycleParamY = gCycleParamK = gCycleParamT = 0;
  gCycleParamJ = 0;
  gCyclePointU = gCyclePrevClearance = gCycleRefZ = 0;
  gEngraveFont = 0;
  // Kept out of the chained assignments around it because it does not start at 0.
  gEngraveSpacing = 20;
  gEngraveHeight = gEngraveDepth = gEngraveInfeed = gEngraveSafeZ = 0;
  gEngraveAngle = gEngraveSlant = 0;
  gEngraveApproachHeight = 0;
}
