// The closing step of the full readers: every working value from its stored
// value, the values derived from several settings, the current workpiece zero
// point and the default tool magazines.
#include "startup/settings/settings_apply.h"

#include <cmath>

#include "core/path_helpers.h"
#include "core/state.h"
#include "startup/settings/settings_hooks.h"
#include "startup/state.h"

namespace {

// Serial-port numbers above this one belong to the newer machine generation.
constexpr int16_t kLowPortLimit = 8;
// Travels of the newer generation's table in 1/100 mm.
constexpr std::array<int32_t, 3> kNewGenerationTravel{50000, 64000, 20000};
constexpr const char* kDefaultMagazine = "Default.mgz";

void ApplyFolders() {
  gDrawingFolder = gDefaultPathCad;
  gCncFolder = gDefaultPathCnc;
  gDxfFolder = gDefaultPathDxf;
  gListFolder = gDefaultPathList;
  gSymbolFolder = gDefaultPathSymbol;
  gHpglFolder = gDefaultPathHpgl;
  gSurfaceFolder = gDefaultPathSurface;
  gStlFolder = gDefaultPathStl;
  gDxfLayerOrderFolder = gDefaultPathDxfLayerOrder;
  gPictureFolder = gDefaultPathBmp;
  gTemplateFolder = gDefaultPathTemplate;
  gToolsFolder = gDefaultPathTools;
  gMillingToolFolder = AddTrailingBackslash(gToolsFolder) + "Milling";
  gTurningToolFolder = AddTrailingBackslash(gToolsFolder) + "Turning";
}

void ApplyCoordinatesAndRelated() {
  gSpecialTableFormat = gStoredSpecialTableFormat;
  gTableFormatIndex = gStoredTableFormatIndex;
  gZStrokeIndex = gStoredZStrokeIndex;
  gTableTravel = gStoredTableTravel;
  gToolLengthSensorMounted = gStoredToolLengthSensorMounted;
  gUAxisInstalled = gStoredUAxisInstalled;
  gAutoReferenceRun = gStoredAutoReferenceRun;
  gDepthControlMounted = gStoredDepthControlMounted;
  gMachineType = gStoredMachineType;
  gSerialPort = gStoredSerialPort;
  gSpeedFactorAll = gStoredSpeedFactorAll;
  gSpeedFactorZ = gStoredSpeedFactorZ;
  gSpeedFactorU = gStoredSpeedFactorU;
  gToolChangerOn = gStoredToolChangerOn;
  gToolCorrectionMemoryOn = gStoredToolCorrectionMemoryOn;
  gDimensionDecimals = gStoredDimensionDecimals;
  gSimZeroPoint = gStoredSimZeroPoint;
  gSimSpeedSlider = gStoredSimSpeedSlider;
  gSimSpeedIndex = gStoredSimSpeedIndex;
  gSimStepDelayMs = gStoredSimStepDelayMs;
  gGlSimSpeedSlider = gStoredGlSimSpeedSlider;
  gGlSimSpeedValue = 5 * static_cast<int32_t>(gGlSimSpeedSlider);
  gCAxisPresent = gStoredCAxisPresent;
  gOperatingMode = gStoredOperatingMode;
  StartupHooks().UpdateSimSpeedFactor();
  gPrintOptions = gStoredPrintOptions;
  gPrintContent = gStoredPrintContent;
  gMachineIsLathe = gStoredMachineIsLathe;
  gReferenceDirections = gStoredReferenceDirections;
  gDxfImportInch = gStoredDxfImportInch;
  gHpglImportInch = gStoredHpglImportInch;
  gDxfLayerAssignment = gStoredDxfLayerAssignment;
  gArcFixedStep = gStoredArcFixedStep;
  gArcChordTolerance = gStoredArcChordTolerance;
  gArcUseFixedStep = gStoredArcUseFixedStep;
}

void ApplyMachineGeneration() {
  if (gSerialPort > kLowPortLimit) {
    gLowPortFlag = 0;
    gStepFactor = 2;
    gStepBase = 100;
    for (size_t i = 0; i < 3; ++i) gTableTravel[i] = kNewGenerationTravel[i];
  } else {
    gLowPortFlag = -1;
    gStepFactor = 1;
    gStepBase = 100;
  }
}

void ApplyRampsFeedsAndUnits() {
  gPageMargins = gStoredPageMargins;
  gMoveRampIndex = gStoredMoveRampIndex;
  gTurnRampIndex = gStoredTurnRampIndex;
  gMoveStartFeed = gStoredMoveStartFeed;
  gTurnStartSpeed = gStoredTurnStartSpeed;
  gRapidMaxFeed = gStoredRapidMaxFeed;
  gTurnMaxSpeed = gStoredTurnMaxSpeed;
  gCutMaxFeed = gStoredCutMaxFeed;
  gArcMaxFeed = gStoredArcMaxFeed;
  gAxisTravelPerStep = gStoredAxisTravelPerStep;
  gEncoderAnglePerPulse = gStoredEncoderAnglePerPulse;
  gSerialStart = gStoredSerialStart;
  gSerialStep = gStoredSerialStep;
  gWorkpieceCopies = gStoredWorkpieceCopies;
  gWorkpieceCopyOffset = gStoredWorkpieceCopyOffset;
  gAngleWindowFrom = gStoredAngleWindowFrom;
  gAngleWindowTo = gStoredAngleWindowTo;
  gAngleWindowStartFeed = gStoredAngleWindowStartFeed;
  gAngleWindowPercent = gStoredAngleWindowPercent;
  gRampWaitTime = gStoredRampWaitTime;
  gSpindleMaxControlVoltage = gStoredSpindleMaxControlVoltage;
  gEndSwitchReleaseTravel = gStoredEndSwitchReleaseTravel;
  gEndSwitchType = gStoredEndSwitchType;
  gOutputStageMinPulse = gStoredOutputStageMinPulse;
  gOutputStageExternal = gStoredOutputStageExternal;
  gUAxisMounted = gStoredUAxisMounted;
  gUAxisActivated = gStoredUAxisActivated;
  gMachiningUnit = gStoredMachiningUnit;
  gHighFrequencySpindle = gStoredHighFrequencySpindle;
  gThreePhaseSpindle = gStoredThreePhaseSpindle;
  gOsadaSpindle = gStoredOsadaSpindle;

  // Only the units driven through a control voltage have a characteristic.
  switch (gMachiningUnit) {
    case 3: gActiveSpindleCurve = gOsadaSpindle; break;
    case 4: gActiveSpindleCurve = gHighFrequencySpindle; break;
    case 5: gActiveSpindleCurve = gThreePhaseSpindle; break;
    default: break;
  }
  gSpindleHardwareDivider = gStoredSpindleHardwareDivider;
}

void ApplyDriveOptions() {
  gFeedOverrideInstalled = gStoredFeedOverrideInstalled;
  gFeedOverridePercent = gStoredFeedOverridePercent;
  gFeedOverrideStepHz = gStoredFeedOverrideStepHz;
  gVoltageOverrideInstalled = gStoredVoltageOverrideInstalled;
  gVoltageOverridePercent = gStoredVoltageOverridePercent;
  gHandwheelsMounted = gStoredHandwheelsMounted;
  gHandwheelFineIndex = gStoredHandwheelFineIndex;
  gHandwheelCoarseIndex = gStoredHandwheelCoarseIndex;
  gHandwheelDirectionChange = gStoredHandwheelDirectionChange;
  gSecurityMode = gStoredSecurityMode;
  gReducedAxisSpeed = gStoredReducedAxisSpeed;
  gReducedUAxisRpm = gStoredReducedUAxisRpm;
  gReducedCAxisRpm = gStoredReducedCAxisRpm;
  gReducedCurrentLevel = gStoredReducedCurrentLevel;
  gMotorTypeIndex = gStoredMotorTypeIndex;
  gParallelAxisMask = gStoredParallelAxisMask;
  gParallelAddress = gStoredParallelAddress;
  gWegmessActive = gStoredWegmessActive;
  gWegmessAxes = gStoredWegmessAxes;
  gWegmessToleranceRadius = gStoredWegmessToleranceRadius;
  gWegmessResolution = gStoredWegmessResolution;
  gWegmessMode = gStoredWegmessMode;
  gWegmessReferenceMode = gStoredWegmessReferenceMode;
  gWegmessControlRadius = gStoredWegmessControlRadius;
  gWegmessMaxControlPath = gStoredWegmessMaxControlPath;
  gWegmessCheckInterval = gStoredWegmessCheckInterval;
  gCAxis = gStoredCAxis;
  gHighPowerCAxis = gStoredHighPowerCAxis;
  gHighPowerCAxisRamp = gStoredHighPowerCAxisRamp;
  gHighPowerCAxisStopRamp = gStoredHighPowerCAxisStopRamp;
  gHighPowerCAxisType = gStoredHighPowerCAxisType;
}

void ApplyPrintingAndDrawingDefaults() {
  gPrintScaleDrawing = gStoredPrintScaleDrawing;
  gPrintScalePrinter = gStoredPrintScalePrinter;
  // A drawing side of 0 would divide by zero: the scale then counts as 1:1.
  if (gPrintScaleDrawing > 0)
    gPrintScaleFactor = static_cast<float>(
        std::floor(static_cast<double>(gPrintScalePrinter) / gPrintScaleDrawing * 100 + 0.5) / 100);
  else
    gPrintScaleFactor = 1;
  gPrintScaleMode = gStoredPrintScaleMode;
  gPrintPortrait = gStoredPrintPortrait;
  gUAxisUse = gStoredUAxisUse;
  gUAxisMountPosition = gStoredUAxisMountPosition;
  gUAxisEndSwitch = gStoredUAxisEndSwitch;
  gDimensionTextHeight = gStartDimensionTextHeight;
  gFontUnitMm = gStartFontUnitMm;

  gCurrentLineWidth = gStartLineWidth;
  gCurrentLineType = gStartLineType;
  gStoredCurrentLineWidth = gCurrentLineWidth;
  gStoredCurrentLineType = gCurrentLineType;
  gMarkPointSize = gStartMarkPointSize;
}

}  // namespace

void ComputeCurrentWorkZeroPoint() {
  const ZeroPointRecord& base = gZeroPointTable[1];
  // Only 1..20 are ever selected; anything else would index past the table.
  if (gCurrentZeroPointNo <= 1 || gCurrentZeroPointNo > kZeroPointCount) {
    gWorkZeroX = base.x;
    gWorkZeroY = base.y;
    gWorkZeroZ = base.z;
    gWorkZeroU = base.u;
    gWorkZeroC = base.c;
    return;
  }
  const ZeroPointRecord& e = gZeroPointTable[gCurrentZeroPointNo];
  gWorkZeroX = base.x + e.x;
  gWorkZeroY = base.y + e.y;
  gWorkZeroZ = base.z + e.z;
  gWorkZeroU = base.u + e.u;
  gWorkZeroC = base.c + e.c;
}

void ApplySettingsAfterReading(bool startupReader) {
  SettingsHooks& hooks = StartupHooks();
  ApplyFolders();
  ApplyCoordinatesAndRelated();
  ApplyMachineGeneration();
  for (size_t i = 1; i <= 10; ++i) gLayerColors[i] = gStoredLayerColors[i];
  hooks.SetWorkAreaByMachineType();
  hooks.ShowCurrentLineStyle();
  hooks.ShowCurrentLayer();
  ComputeCurrentWorkZeroPoint();
  ApplyRampsFeedsAndUnits();
  ApplyDriveOptions();
  hooks.ComputeZarnDriveRatios();
  if (startupReader) {
    if (gStoredCAxis.activated == -1 || gStoredHighPowerCAxis.activated == -1) gCAxisPresent = -1;
    gLookAheadActive = gStoredLookAheadOn != 0 ? -1 : 0;
    gVoltageOutputNames = gStoredVoltageOutputNames;
  }
  ApplyPrintingAndDrawingDefaults();
  hooks.SetZarnDisconnected();
  gToolMeasureMode = gStoredToolMeasureMode;
  hooks.ReadToolMagazineFile(0, AddTrailingBackslash(gMillingToolFolder) + kDefaultMagazine);
  hooks.ReadToolMagazineFile(1, AddTrailingBackslash(gTurningToolFolder) + kDefaultMagazine);
}
