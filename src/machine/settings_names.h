// The machine area's names of its settings values (machine/state.h holds the
// link's own state).
#pragma once
#include "startup/state.h"

// ---- Machine values of the settings -----------------------------------------
// Names of the machine parameters, the tool changer, the inputs and relays and
// the ramp table. The settings routines and the start-up, below this area,
// read, write and derive them, so the values themselves live in the start-up's
// state (startup/state.h: the working settings sections gSettings and the
// single-copy values gStartup); these are the names the machine area uses.
// ResetStartupState resets them.

// Section Coordinates: the table, its options, spindles, serial port.
inline auto& gSpecialTableFormat = gSettings.coordinates.specialTableFormat;
inline auto& gTableFormatIndex = gSettings.coordinates.tableFormatIndex;
inline auto& gZStrokeIndex = gSettings.coordinates.zStrokeIndex;
inline auto& gTableTravel = gSettings.coordinates.tableTravel;
// The travel the link checks and uploads is the table travel of the
// settings (X, Y, Z machine units, U and C in steps): one value.
inline auto& gZarnAxisTravel = gSettings.coordinates.tableTravel;
inline auto& gToolLengthSensorMounted = gSettings.coordinates.toolLengthSensorMounted;
// "U-Achse montiert *": every reader of a mounted U axis asks this one.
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
// The stored total: the one the settings writer saves ("MachiningTime").
inline auto& gMachiningTime = gFileSettings.operatingTimes.machiningTime;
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
