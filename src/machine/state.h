// Global state of machine control: the controller link, its connection and
// reports, and the run and window flags the link shares with manual control.
// ResetMachineState puts everything back as at program start.
#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <vector>

// ---- Transport -------------------------------------------------------------
// Device handles of the USB link; index 0 unused, index 1 the device in use,
// 0 there means the serial port.
inline std::vector<int32_t> gZarnUsbHandle{0};
// Bytes received over USB and not read yet. A queue that grows: the memory
// dump alone brings 65,536 bytes.
inline std::deque<uint8_t> gZarnUsbRing;
// Report buffers of the open device (byte 0 the report id, byte 1 the data byte).
inline std::vector<uint8_t> gZarnUsbOutReport;
inline std::vector<uint8_t> gZarnUsbInReport;
// Resumable USB transfers: pending flags and the start of the last transfer (ms).
inline int16_t gZarnUsbWritePending = 0;
inline int16_t gZarnUsbReadPending = 0;
inline int64_t gZarnUsbTransferStart = 0;
// Clock value of the last successful device opening, valid while stamped.
inline int64_t gZarnUsbLastOpenTick = 0;
inline bool gZarnUsbOpenStamped = false;

// ---- Link state shared with manual control ---------------------------------
inline int16_t gZarnAbortRequested = 0;    // -1 once a stop is pending; every machine loop ends on it
inline int16_t gZarnUserInterrupt = 0;     // -1: the user asked to stop (keys, mouse)
inline int16_t gZarnJogKey = 0;            // key code of the running jog, 0 when none
inline int16_t gZarnJogSpeedLevel = 0;     // 0 to 5
inline int16_t gZarnCServoPending = 0;     // -1: the next C move switches its servo on again
inline int16_t gZarnAbortBusy = 0;         // 1 while an abort or reset runs
inline int16_t gZarnUpdatingControls = 0;  // -1 while code changes manual-window controls
inline int16_t gZarnSavedOutputFlags = 255;
inline int16_t gZarnVoltageBeforeAbort = 0;
inline int16_t gZarnRunModeFlag = 0;       // read by the run-mode key wait; abort and reset clear it

// Outputs and spindle axis.
inline int16_t gZarnOutputFlags = 255;     // bit n-1 relay n, active low
inline int16_t gZarnSpindleOn = 0;
inline int16_t gZarnOutputFeedback = 0;    // byte of command 46 on older generations
inline int16_t gZarnSavedVoltage = 0;      // analogue output last set, 0..255
inline int16_t gZarnSpindleAxisOn = 0;
inline int16_t gZarnSpindleAxisShownSpeed = 5;  // displayed speed of the spindle axis (rpm)
inline int16_t gZarnSpindleAxisSpeed = 0;       // commanded speed of the spindle axis (rpm)
inline int16_t gZarnSpindleDriveState = 0;
inline int32_t gZarnSpindleDriveRpm = 0;
inline int16_t gZarnManualSpindleOn = 0;   // -1 after the manual window switched the spindle on
// What the manual window's spindle fields hold: sidbVoltage(0) in V (0..25
// scale) and sidbSpindleRPM in rpm. The link keeps them with what it writes
// there; the window writes the operator's entries back.
inline float gZarnVoltageField = 0;
inline int32_t gZarnSpindleRpmField = 0;
inline int16_t gZarnCAxisSpindleMode = 0;
inline float gZarnCAxisAnglePerStep = 0;   // 1/100 degree per C step
inline int16_t gZarnCycleOutputState = 0;  // bits 0 and 1: tool-output change pending
inline int16_t gZarnToolOutputState = 0;   // 0, 2 or 3

// Run values kept by manual control.
inline float gZarnFeed = 5;                // 1/10 mm per second
inline float gZarnPrevFeed = 5;

// ---- Connection and identification -----------------------------------------
inline int16_t gZarnConnected = 0;         // 0 none, 2 answered but not ready, -1 ready
inline int32_t gZarnFeatureFlags = 0;      // capability word of the connected controller
inline int16_t gZarnVersionCode = -1;      // a x 100 + b of command 254; -1 not queried yet
inline std::array<uint8_t, 2> gZarnMasterVersion{};
inline std::array<uint8_t, 2> gZarnHardwareVersion{};
inline std::array<uint16_t, 8> gZarnSlaveVersions{};
inline int16_t gZarnMemoryState = 0;       // 0 normal, 1 missing or faulty, 2 faulty
inline int16_t gZarnAlwaysOpenManual = 0;  // service option "Handsteuerung immer öffnen"

// ---- Positions and reports -------------------------------------------------
inline std::array<int32_t, 5> gZarnStepPos{};      // motor steps X, Y, Z, U, C
inline std::array<int32_t, 4> gZarnPrevStepPos{};
inline std::array<int32_t, 5> gZarnMachinePos{};   // 1/100 mm X, Y, Z; U and C in steps
inline std::array<int32_t, 5> gZarnSpoolPos{};
inline std::array<int16_t, 9> gZarnStatusBytes{};  // status block of the newest generation
inline std::array<double, 3> gZarnExpectedCounts{};
inline std::array<float, 3> gZarnMeasuredPos{};    // encoder positions X, Y, Z
inline std::array<float, 3> gZarnMeasureRatio{1000, 1000, 1000};  // ratio x 1000
inline std::array<int16_t, 3> gZarnMeasureRatioMode{};
inline int16_t gZarnServiceCode = 0;

// Manual-control window and idle loop.
inline int16_t gZarnManualWindowOpen = 0;  // 1 while the manual window is active
inline int16_t gZarnLinkUp = 0;            // -1 after the idle loop has connected
inline int16_t gZarnManualActive = 0;      // -1 while manual control may drive the machine
inline int16_t gZarnIdleLoopEnd = 0;       // -1 ends the idle loop
inline int16_t gZarnEscDuringJog = 0;      // 1 when a status report arrived during a jog

// ---- Guards ----------------------------------------------------------------
// Longest silence (clock ms) a wait without a time-out of its own accepts
// before it reports 35; 0 waits for ever. The controller's keep-alive SYN
// during a long move restarts it, up to the move's own time.
inline int32_t gZarnLinkWatchdogMs = 60000;

// ---- DIN interpreter ----------------------------------------------------------
// Editor line of the last compilation or run error; 0 while compiling.
inline int32_t gRunErrorLine = 0;
// -1 when a probe is mounted (M16, M17, M70, M71 need it).
inline int16_t gProbeInstalled = 0;
// Speed range of the C axis run as a spindle (M03 C.. S..), 1/100 rpm.
inline int32_t gCSpindleSpeedMin = 100;
inline int32_t gCSpindleSpeedMax = 300000;

// ---- Machine functions: uploads, ramps, outputs, C axis, encoders ----------
// Speed-level tables of the newest generation, built by the ramp upload:
// step frequency (steps per second, multiples of 10), timer divider and the
// steps run at each level while ramping; indices 0..gZarnLevelLast.
inline std::vector<int32_t> gZarnLevelSpeeds;
inline std::vector<int32_t> gZarnLevelDividers;
inline std::vector<int16_t> gZarnLevelSteps;
inline int16_t gZarnLevelLast = 0;
inline int16_t gZarnLevelTime = 0;       // ms per level of the last upload
// C axis: hardware of command 247 (0 high-power, 1 normal, 2 none), the tooth
// pairs in use (normal, high-power), steps per C revolution, servo timings.
inline int16_t gZarnCAxisType = 0;
inline std::array<std::array<int16_t, 2>, 2> gZarnCAxisGear{{{40, 18}, {40, 18}}};
inline std::array<int16_t, 2> gZarnCAxisStepsPerRev{};
inline std::array<int16_t, 3> gZarnCAxisServoValues{};
inline int16_t gZarnCAxisEnabled = 0;
// Measuring-system limits per axis X, Y, Z (counts and steps).
inline std::array<int16_t, 3> gZarnMeasureToleranceCounts{};
inline std::array<int16_t, 3> gZarnMeasureMaxMovingCounts{};
inline std::array<double, 3> gZarnMeasureControlSteps{};
inline std::array<double, 3> gZarnMeasureIntervalSteps{};
inline std::array<uint8_t, 6> gZarnHandwheelBytes{};
// Relay display of the manual window (-1 on) and its change mark.
inline std::array<int16_t, 8> gZarnRelayStates{};
inline int16_t gZarnRelayCaptionChanged = 0;
inline int16_t gZarnSpindleAxisDirection = 0;
// Spindle drive (C axis as spindle): direction, start speed in 1/100 rpm.
inline int16_t gZarnSpindleDriveDir = 0;
inline int32_t gZarnSpindleStartRpm = 0;
// Values of command 53, set by the direct run before each send.
inline int16_t gZarnCode53Start = 90;
inline int16_t gZarnCode53Width = 1;
// Start speed the approach moves pass to the ramp planner.
inline int32_t gZarnRampStartSpeed = 0;
// The scribing stroke the scribing windows fill: start X, start Y, end X,
// end Y, depth (1/100 mm, relative to the work zero).
inline std::array<int32_t, 5> gZarnScribeStroke{};
// Run values of the move builders: -1 while the run includes Z; the last
// direction of X, Y, Z (-1 negative, 0 positive) for the play compensation.
inline int16_t gZarnWithZAxis = -1;
inline std::array<int16_t, 3> gZarnLastAxisDirection{};
void ResetMachineFunctionState();

// ---- Spooled program stream ---------------------------------------------------
// The packet being filled (byte 0, the header, is written when it is sent)
// and its payload count 0..63.
inline std::array<uint8_t, 64> gSpoolPacket{};
inline int16_t gSpoolPacketCount = 0;
// Packets the controller still takes before it must start executing.
inline int32_t gSpoolCapacity = 65536;
inline int16_t gSpoolFilling = 0;     // -1 until the packet that starts execution is out
inline int16_t gSpoolPaused = 0;      // -1 between the controller's 19 and its 17
inline int64_t gSpoolStartTicks = 0;  // clock ms at the start of the stream
inline int16_t gSpoolStreamOpen = 0;  // -1 from the start command to the end of the finish
// -1 once the controller has left the stream of its own accord (its end,
// stop or error report, or a silence past the watchdog): the finish then
// sends nothing more.
inline int16_t gSpoolStreamEnded = 0;
// Depth regulation (M71) of the run: -1 on, set by the run.
inline int16_t gZarnM71Active = 0;
// The targets of the last move as passed (X, Y, Z, U; C of the five-axis move).
inline std::array<int32_t, 5> gZarnLastTarget{};  // X, Y, Z, U, C
// Spindle-drive direction and speed last queued are gZarnSpindleDriveDir and
// gZarnSpindleDriveRpm above; the look-ahead buffer follows.
#include "machine/spool/move_segment.h"
inline ZarnLookAheadBuffer gLookAheadBuffer;
inline int32_t gLookAheadLast = -1;        // index of the last buffered segment, -1 empty
inline int32_t gLookAheadCapacity = 1023;  // upper index of the buffer
inline MoveSegmentRecord gLookAheadPending{};
void ResetSpoolState();

// Closes the USB devices and resets everything above.
void ResetMachineState();

// ---- Machine values of the settings -----------------------------------------
// Names of the machine parameters, the tool changer, the inputs and relays and
// the ramp table. The settings routines and the start-up, below this area,
// read, write and derive them, so the values themselves live in the start-up's
// state (startup/state.h: the working settings sections gSettings and the
// single-copy values gStartup); these are the names the machine area uses.
// ResetStartupState resets them.
#include "startup/state.h"

// Section Coordinates: the table, its options, spindles, serial port.
inline auto& gSpecialTableFormat = gSettings.coordinates.specialTableFormat;
inline auto& gTableFormatIndex = gSettings.coordinates.tableFormatIndex;
inline auto& gZStrokeIndex = gSettings.coordinates.zStrokeIndex;
inline auto& gTableTravel = gSettings.coordinates.tableTravel;
// The travel the link checks and uploads is the table travel of the
// settings (X, Y, Z machine units, U and C in steps): one value.
inline auto& gZarnAxisTravel = gSettings.coordinates.tableTravel;
inline auto& gToolLengthSensorMounted = gSettings.coordinates.toolLengthSensorMounted;
inline auto& gUAxisInstalled = gSettings.coordinates.uAxisInstalled;
inline auto& gAutoReferenceRun = gSettings.coordinates.autoReferenceRun;
inline auto& gDepthControlMounted = gSettings.coordinates.depthControlMounted;
inline auto& gOperatingMode = gSettings.coordinates.operatingMode;
inline auto& gCAxisPresent = gSettings.coordinates.cAxisPresent;
inline auto& gReferenceDirections = gSettings.coordinates.referenceDirections;
inline auto& gUAxisEndSwitch = gSettings.coordinates.uAxisEndSwitch;
inline auto& gUAxisUse = gSettings.coordinates.uAxisUse;
inline auto& gUAxisMountPosition = gSettings.coordinates.uAxisMountPosition;
inline auto& gSpindleMinSpeed = gSettings.coordinates.spindleMinSpeed;
inline auto& gSpindleMaxSpeed = gSettings.coordinates.spindleMaxSpeed;
inline auto& gMachineKindFeedFactor = gSettings.coordinates.machineKindFeedFactor;
inline auto& gMachineKindIndex = gSettings.coordinates.machineKindIndex;
inline auto& gSpindleIndex = gSettings.coordinates.spindleIndex;
inline auto& gSerialPort = gSettings.coordinates.serialPort;
inline auto& gSpeedFactorAll = gSettings.coordinates.speedFactorAll;
inline auto& gSpeedFactorZ = gSettings.coordinates.speedFactorZ;
inline auto& gSpeedFactorU = gSettings.coordinates.speedFactorU;
inline auto& gToolMeasureMode = gSettings.coordinates.toolMeasureMode;
inline auto& gTablePosition = gStartup.tablePosition;
inline auto& gToolMeasurePoint = gStartup.toolMeasurement.point;
inline auto& gToolReferenceLength = gStartup.toolMeasurement.referenceLength;
inline auto& gCurrentToolWidth = gStartup.toolMeasurement.currentToolWidth;
inline auto& gToolReferencePending = gStartup.toolMeasurement.referencePending;
// Section Miscellaneous: workpiece copies and the spooled program run.
inline auto& gWorkpieceCopies = gSettings.miscellaneous.workpieceCopies;
inline auto& gWorkpieceCopyOffset = gSettings.miscellaneous.workpieceCopyOffset;
inline auto& gSpoolerOn = gSettings.miscellaneous.spoolerOn;
inline auto& gLookAheadOn = gSettings.miscellaneous.lookAheadOn;
inline auto& gSpoolRamSetting = gSettings.miscellaneous.spoolRamSetting;
// Section Advanced: ramps, speed limits, step travels, end switches, output
// stages, overrides, handwheels, safety, motors, parallel axes, measuring system.
inline auto& gMoveRampIndex = gSettings.advanced.moveRampIndex;
inline auto& gTurnRampIndex = gSettings.advanced.turnRampIndex;
inline auto& gMoveStartFeed = gSettings.advanced.moveStartFeed;
inline auto& gTurnStartSpeed = gSettings.advanced.turnStartSpeed;
inline auto& gRapidMaxFeed = gSettings.advanced.rapidMaxFeed;
inline auto& gTurnMaxSpeed = gSettings.advanced.turnMaxSpeed;
inline auto& gCutMaxFeed = gSettings.advanced.cutMaxFeed;
inline auto& gArcMaxFeed = gSettings.advanced.arcMaxFeed;
inline auto& gAxisTravelPerStep = gSettings.advanced.axisTravelPerStep;
inline auto& gEncoderAnglePerPulse = gSettings.advanced.encoderAnglePerPulse;
inline auto& gAngleWindowFrom = gSettings.advanced.angleWindowFrom;
inline auto& gAngleWindowTo = gSettings.advanced.angleWindowTo;
inline auto& gAngleWindowStartFeed = gSettings.advanced.angleWindowStartFeed;
inline auto& gAngleWindowPercent = gSettings.advanced.angleWindowPercent;
inline auto& gSpindleMaxControlVoltage = gSettings.advanced.spindleMaxControlVoltage;
inline auto& gEndSwitchReleaseTravel = gSettings.advanced.endSwitchReleaseTravel;
inline auto& gEndSwitchType = gSettings.advanced.endSwitchType;
inline auto& gOutputStageMinPulse = gSettings.advanced.outputStageMinPulse;
inline auto& gOutputStageExternal = gSettings.advanced.outputStageExternal;
inline auto& gRampWaitTime = gSettings.advanced.rampWaitTime;
inline auto& gUAxisMounted = gSettings.advanced.uAxisMounted;
inline auto& gUAxisActivated = gSettings.advanced.uAxisActivated;
inline auto& gFeedOverrideInstalled = gSettings.advanced.feedOverrideInstalled;
inline auto& gFeedOverridePercent = gSettings.advanced.feedOverridePercent;
inline auto& gFeedOverrideStepHz = gSettings.advanced.feedOverrideStepHz;
inline auto& gVoltageOverrideInstalled = gSettings.advanced.voltageOverrideInstalled;
inline auto& gVoltageOverridePercent = gSettings.advanced.voltageOverridePercent;
inline auto& gHandwheelsMounted = gSettings.advanced.handwheelsMounted;
inline auto& gHandwheelFineIndex = gSettings.advanced.handwheelFineIndex;
inline auto& gHandwheelCoarseIndex = gSettings.advanced.handwheelCoarseIndex;
inline auto& gHandwheelDirectionChange = gSettings.advanced.handwheelDirectionChange;
inline auto& gSecurityMode = gSettings.advanced.securityMode;
inline auto& gReducedAxisSpeed = gSettings.advanced.reducedAxisSpeed;
inline auto& gReducedUAxisRpm = gSettings.advanced.reducedUAxisRpm;
inline auto& gReducedCAxisRpm = gSettings.advanced.reducedCAxisRpm;
inline auto& gReducedCurrentLevel = gSettings.advanced.reducedCurrentLevel;
inline auto& gMotorTypeIndex = gSettings.advanced.motorTypeIndex;
inline auto& gParallelAxisMask = gSettings.advanced.parallelAxisMask;
inline auto& gParallelAddress = gSettings.advanced.parallelAddress;
inline auto& gWegmessActive = gSettings.advanced.wegmessActive;
inline auto& gWegmessAxes = gSettings.advanced.wegmessAxes;
inline auto& gWegmessToleranceRadius = gSettings.advanced.wegmessToleranceRadius;
inline auto& gWegmessResolution = gSettings.advanced.wegmessResolution;
inline auto& gWegmessMode = gSettings.advanced.wegmessMode;
inline auto& gWegmessReferenceMode = gSettings.advanced.wegmessReferenceMode;
inline auto& gWegmessControlRadius = gSettings.advanced.wegmessControlRadius;
inline auto& gWegmessMaxControlPath = gSettings.advanced.wegmessMaxControlPath;
inline auto& gWegmessCheckInterval = gSettings.advanced.wegmessCheckInterval;
inline auto& gMachiningTimeVerifyValue = gStartup.machiningTimeVerifyValue;
inline auto& gDefaultEndStagePulses = gStartup.defaultEndStagePulses;
inline auto& gRampFrequencyLimits = gStartup.rampFrequencyLimits;
inline auto& gRampFrequencySteps = gStartup.rampFrequencySteps;
inline auto& gUserDefinedRamp = gStartup.userDefinedRamp;
// Section MachiningUnits: the installed unit, the C axes and the spindles.
inline auto& gMachiningUnit = gSettings.machiningUnits.machiningUnit;
inline auto& gCAxis = gSettings.machiningUnits.cAxis;
inline auto& gHighPowerCAxis = gSettings.machiningUnits.highPowerCAxis;
inline auto& gHighPowerCAxisRamp = gSettings.machiningUnits.highPowerCAxisRamp;
inline auto& gHighPowerCAxisStopRamp = gSettings.machiningUnits.highPowerCAxisStopRamp;
inline auto& gHighPowerCAxisType = gSettings.machiningUnits.highPowerCAxisType;
inline auto& gHighFrequencySpindle = gSettings.machiningUnits.highFrequencySpindle;
inline auto& gThreePhaseSpindle = gSettings.machiningUnits.threePhaseSpindle;
inline auto& gOsadaSpindle = gSettings.machiningUnits.osadaSpindle;
inline auto& gSpindleHardwareDivider = gSettings.machiningUnits.spindleHardwareDivider;
inline auto& gActiveSpindleCurve = gStartup.activeSpindleCurve;
// Sections Turning, Labels and Operating Times.
inline auto& gAxisBacklash = gSettings.turning.axisBacklash;
inline auto& gVoltageOutputNames = gSettings.labels.voltageOutputNames;
inline auto& gMachiningTime = gSettings.operatingTimes.machiningTime;
// Section ToolChanger: the tool table, the tool in the spindle, the changer
// turns (the two flags are in startup/state.h: the drawing commands read them).
inline auto& gToolTable = gStartup.toolTable;
inline auto& gActiveTool = gStartup.activeTool;
inline auto& gActiveToolSize = gStartup.activeToolSize;
inline auto& gChangerOvertravel = gStartup.changerOvertravel;
inline auto& gChangerBacktravel = gStartup.changerBacktravel;
// Look-ahead planner, manual jog, machine generation, manual-control colours.
inline auto& gLookAheadAngle = gStartup.lookAheadAngle;
inline auto& gLookAheadMinAngle = gStartup.lookAheadMinAngle;
inline auto& gLookAheadMaxAngle = gStartup.lookAheadMaxAngle;
inline auto& gLookAheadActive = gStartup.lookAheadActive;
inline auto& gJogSteps = gStartup.jogSteps;
inline auto& gLowPortFlag = gStartup.lowPortFlag;
inline auto& gStepFactor = gStartup.stepFactor;
inline auto& gStepBase = gStartup.stepBase;
inline auto& gManualPositionBackColor = gStartup.manualPositionColors.back;
inline auto& gManualPositionTextColor = gStartup.manualPositionColors.text;
// Inputs and relays: the user's names (section Labels), the name lists and
// the texts of the input waits.
inline auto& gRelayNameTexts = gStartup.relayNameTexts;
inline auto& gInputNameTexts = gStartup.inputNameTexts;
inline auto& gInputNames = gStartup.inputNames;
inline auto& gInputOpenTexts = gStartup.inputOpenTexts;
inline auto& gInputClosedTexts = gStartup.inputClosedTexts;
inline auto& gRelayNames = gStartup.relayNames;
// The acceleration ramp table of the move planning.
inline auto& gZarnRampTable = gStartup.zarnRampTable;

// ---- Machine parameter dialog -----------------------------------------------
// 1 while frmZarnPara is a read-only view; its sub-windows then open
// restricted too. ResetMachineParamsDialogState puts it back.
inline int16_t gZarnParaReadOnly = 0;
// Test mode of the machine settings window: -1 on (manual control and the
// simulation offer their step-by-step runs), 0 off; never saved.
inline int16_t gTestMode = 0;
void ResetMachineParamsDialogState();

// ---- Move output and tool outputs of the cycles ------------------------------
// Rapid setting of the oldest generation (the manual-control default).
inline int16_t gZarnRapidSetting = 500;
// Interval output: the outputs it pulses (bit n output n+1, as in
// gZarnOutputFlags). Its state and phase are gZarnCycleOutputState and
// gZarnToolOutputState, its off and on times gZarnCode53Start and
// gZarnCode53Width.
inline int16_t gZarnIntervalMask = 0;
// Dosing output of record 314: -1 once configured; outputs, waits in ticks
// of 55 ms, options (bit 0 suck-back), the suck-back outputs and duration,
// and the retract height (machine units above the work zero, 0 none).
inline int16_t gDosingMode = 0;
inline int16_t gDosingRelayMask = 0;
inline int16_t gDosingWait = 0;
inline int16_t gDosingOptions = 0;
inline int16_t gDosingOffWait = 0;
inline int16_t gSuckBackRelayMask = 0;
inline int16_t gSuckBackDuration = 0;
inline int32_t gSuckBackRetract = 0;
// -1 while typed tool-change moves take their values as distances.
inline int16_t gToolProgramRelative = 0;
void ResetMoveOutputState();

// ---- Working values of the milling cycles -----------------------------------
// Machine units; depths positive downward. Each cycle sets what it uses at
// its start and leaves the values of its last pass.
inline int32_t gCycleCurrentDepth = 0;    // depth reached by the running cycle
inline int32_t gCycleApproachHeight = 0;  // height above the work zero reached in rapid before feeding in
inline int32_t gCycleStepover = 0;        // distance between neighbouring clearing paths
inline int32_t gCyclePassInfeed = 0;      // depth per pass (the whole depth while dosing)
inline int32_t gCyclePocketInset = 0;     // rectangular pocket: inset of its middle line
inline int32_t gCycleRingInset = 0;       // rectangular pocket: inset of the ring being cut
// Centre about which the rotated cycles turn their points.
inline int32_t gRotationCentreX = 0;
inline int32_t gRotationCentreY = 0;
// Helical entry of the pocket cycles: wanted (non-zero), and its radius in
// percent of the tool radius. Set per technology, by the linker while it
// links and by the run from the technology records.
inline int16_t gCurrentHelixOn = 0;
inline int16_t gCurrentHelixPercent = 0;
void ResetCycleState();
