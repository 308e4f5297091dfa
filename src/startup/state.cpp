// The program-start values of the settings.
#include "startup/state.h"

void ResetStartupState() {
  gLookAheadAngle = 10.0f;
  gLookAheadMinAngle = 0;
  gLookAheadMaxAngle = 0;
  gLookAheadActive = 0;
  gJogSteps = {0, 1000, 100, 10};

  for (std::string* s : {&gDefaultPathCad, &gDefaultPathCnc, &gDefaultPathDxf, &gDefaultPathList, &gDefaultPathSymbol,
                         &gDefaultPathHpgl, &gDefaultPathSurface, &gDefaultPathStl, &gDefaultPathDxfLayerOrder,
                         &gDefaultPathBmp, &gDefaultPathTools, &gDefaultPathTemplate})
    s->clear();

  for (auto& f : gRecentFiles) f.clear();
  gRecentFileKinds.fill(0);
  gRecentListEnabled = 0;

  gStoredCoordinateModeMask = 15;
  gStoredMachineType = gMachineType = 9;
  gStoredSpecialTableFormat = gSpecialTableFormat = 0;
  gStoredTableFormatIndex = gTableFormatIndex = 7;
  gStoredZStrokeIndex = gZStrokeIndex = 0;
  gStoredTableTravel = gTableTravel = {21000, 23000, 7000, 1200, kCAxisTravel};
  gStoredToolLengthSensorMounted = gToolLengthSensorMounted = 0;
  gStoredUAxisInstalled = gUAxisInstalled = 0;
  gStoredAutoReferenceRun = gAutoReferenceRun = 0;
  gStoredDepthControlMounted = gDepthControlMounted = 0;
  gStoredMachineIsLathe = -1;
  gStoredOperatingMode = gOperatingMode = 0;
  gStoredCAxisPresent = gCAxisPresent = 0;
  gStoredReferenceDirections = gReferenceDirections = 0;
  gStoredUAxisEndSwitch = gUAxisEndSwitch = 0;
  gStoredUAxisUse = gUAxisUse = 0;
  gStoredUAxisMountPosition = gUAxisMountPosition = 0;
  gTablePosition = {};
  gStoredSpindleMinSpeed = gSpindleMinSpeed = {7000, 0, 0, 0};
  gStoredSpindleMaxSpeed = gSpindleMaxSpeed = {27000, 0, 0, 0};
  gStoredMachineKindFeedFactor = gMachineKindFeedFactor = {0.01f, 0.01f, 0.01f, 0.01f};
  gStoredMachineKindIndex = gMachineKindIndex = 0;
  gStoredSpindleIndex = gSpindleIndex = 0;
  gStoredSerialPort = gSerialPort = 1;
  gStoredSpeedFactorAll = gSpeedFactorAll = 80;
  gStoredSpeedFactorZ = gSpeedFactorZ = 50;
  gStoredSpeedFactorU = gSpeedFactorU = 25;
  gZeroPointTable = {};
  gToolMeasurePoint = {};
  gToolReferenceLength = 0;
  gCurrentToolWidth = 0;
  gToolReferencePending = -1;
  gStoredToolMeasureMode = gToolMeasureMode = 0;

  gStartWindowState = 0;
  gDatabaseFolder.clear();
  gStatusLinkOn = 0;
  gStatusServerName.clear();
  gStatusServerPort = 2000;

  gStoredLayerColors = gLayerColors = {0, 65280, 16711680, 16776960, 16711935, 65535, 8388608, 32768, 32896, 0, 255};
  gStoredTableColor = gTableColor = 12632256;
  gManualPositionBackColor = kManualPositionBackColor;
  gManualPositionTextColor = kManualPositionTextColor;

  gStoredPageMargins = gPageMargins = {1800, 1000, 1000, 1000};
  gStoredPrintOptions = gPrintOptions = 3;
  gStoredPrintContent = gPrintContent = 0;
  gStoredPrintScaleDrawing = gPrintScaleDrawing = 1;
  gStoredPrintScalePrinter = gPrintScalePrinter = 1;
  gStoredPrintScaleMode = gPrintScaleMode = 1;
  gStoredPrintPortrait = gPrintPortrait = -1;

  gStoredSimZeroPoint = gSimZeroPoint = {2000, 2000, 6000};
  gStoredSimSpeedSlider = gSimSpeedSlider = 100;
  gStoredSimSpeedIndex = gSimSpeedIndex = 200;
  gStoredSimStepDelayMs = gSimStepDelayMs = 1;
  gStoredGlSimSpeedSlider = gGlSimSpeedSlider = 200;

  gStoredDxfImportInch = gDxfImportInch = 0;
  gStoredHpglImportInch = gHpglImportInch = -1;
  gStoredDxfLayerAssignment = gDxfLayerAssignment = 1;
  gStoredExportFlags = gExportFlags = 0;
  gStoredExportCompressed = gExportCompressed = 0;
  gStoredHelixAutoAdd = gHelixAutoAdd = 0;
  gStoredHelixRadiusPercent = gHelixRadiusPercent = 100;
  gStoredSerialStart = gSerialStart = 0;
  gStoredSerialStep = 0;
  gStoredArcFixedStep = gArcFixedStep = 50;
  gStoredArcChordTolerance = gArcChordTolerance = 10;
  gStoredArcUseFixedStep = gArcUseFixedStep = -1;
  gStoredWorkpieceCopies = gWorkpieceCopies = {};
  gStoredWorkpieceCopyOffset = gWorkpieceCopyOffset = {};
  gStoredSpoolerOn = gSpoolerOn = 0;
  gStoredLookAheadOn = gLookAheadOn = 0;
  gStoredSpoolRamSetting = gSpoolRamSetting = 0;
  gStartFontUnitMm = gFontUnitMm = 0;
  gStartDimensionTextHeight = gDimensionTextHeight = 600;
  gStartLineWidth = gStoredCurrentLineWidth = gCurrentLineWidth = 1;
  gStartLineType = gStoredCurrentLineType = gCurrentLineType = 1;
  gStartMarkPointSize = gMarkPointSize = 1;

  gToolTable = {};
  gStoredToolChangerOn = gToolChangerOn = 0;
  gStoredToolCorrectionMemoryOn = gToolCorrectionMemoryOn = 0;
  gActiveTool = 0;
  gActiveToolSize = 0;
  gChangerOvertravel = 5000;
  gChangerBacktravel = 6000;

  gStoredAxisBacklash = gAxisBacklash = {};

  for (auto& s : gRelayNameTexts) s.clear();
  for (auto& s : gInputNameTexts) s.clear();
  for (auto& s : gStoredVoltageOutputNames) s.clear();
  for (auto& s : gVoltageOutputNames) s.clear();

  gStoredMachiningTime = gMachiningTime = 0;

  gStoredMoveRampIndex = gMoveRampIndex = 4;
  gStoredTurnRampIndex = gTurnRampIndex = 0;
  gStoredMoveStartFeed = gMoveStartFeed = 80;
  gStoredTurnStartSpeed = gTurnStartSpeed = 50;
  gStoredRapidMaxFeed = gRapidMaxFeed = {800, 800, 800, 800};
  gStoredTurnMaxSpeed = gTurnMaxSpeed = 600;
  gStoredCutMaxFeed = gCutMaxFeed = {400, 400, 400, 400};
  gStoredArcMaxFeed = gArcMaxFeed = 400;
  gStoredAxisTravelPerStep = gAxisTravelPerStep = {0.25f, 0.25f, 0.25f, 7.5f};
  gStoredEncoderAnglePerPulse = gEncoderAnglePerPulse = 4.5f;
  gStoredAngleWindowFrom = gAngleWindowFrom = 4000;
  gStoredAngleWindowTo = gAngleWindowTo = 5000;
  gStoredAngleWindowStartFeed = gAngleWindowStartFeed = 80;
  gStoredAngleWindowPercent = gAngleWindowPercent = 30;
  gMachiningTimeVerifyValue = 0;
  gStoredSpindleMaxControlVoltage = gSpindleMaxControlVoltage = 10;
  gStoredEndSwitchReleaseTravel = gEndSwitchReleaseTravel = {3, 3, 3, 3, 3};
  gStoredEndSwitchType = gEndSwitchType = {1, 1, 1, 0, 1};
  gStoredOutputStageMinPulse = gOutputStageMinPulse = {1, 1, 1, 1, 1};
  gStoredOutputStageExternal = gOutputStageExternal = {};
  gDefaultEndStagePulses = {1, 1, 1, 1, 1};
  gRampFrequencyLimits = {};
  gRampFrequencySteps = {};
  gUserDefinedRamp = 0;
  gStoredRampWaitTime = gRampWaitTime = 0;
  gStoredUAxisMounted = gUAxisMounted = 1;
  gStoredUAxisActivated = gUAxisActivated = 1;

  gStoredFeedOverrideInstalled = gFeedOverrideInstalled = 0;
  gStoredFeedOverridePercent = gFeedOverridePercent = 15;
  gStoredFeedOverrideStepHz = gFeedOverrideStepHz = 15;
  gStoredVoltageOverrideInstalled = gVoltageOverrideInstalled = 0;
  gStoredVoltageOverridePercent = gVoltageOverridePercent = 15;
  gStoredHandwheelsMounted = gHandwheelsMounted = 0;
  gStoredHandwheelFineIndex = gHandwheelFineIndex = {};
  gStoredHandwheelCoarseIndex = gHandwheelCoarseIndex = {4, 4, 4};
  gStoredHandwheelDirectionChange = gHandwheelDirectionChange = {};
  gStoredSecurityMode = gSecurityMode = 1;
  gStoredReducedAxisSpeed = gReducedAxisSpeed = 30;
  gStoredReducedUAxisRpm = gReducedUAxisRpm = 1000;
  gStoredReducedCAxisRpm = gReducedCAxisRpm = 1000;
  gStoredReducedCurrentLevel = gReducedCurrentLevel = {1, 1, 1, 1, 1};
  gStoredMotorTypeIndex = gMotorTypeIndex = {2, 2, 2, 2};
  gStoredParallelAxisMask = gParallelAxisMask = 0;
  gStoredParallelAddress = gParallelAddress = {1, 3, 0};
  gStoredWegmessActive = gWegmessActive = 0;
  gStoredWegmessAxes = gWegmessAxes = 0;
  gStoredWegmessToleranceRadius = gWegmessToleranceRadius = {0.5, 0.5, 0.5};
  gStoredWegmessResolution = gWegmessResolution = {2, 2, 2};
  gStoredWegmessMode = gWegmessMode = {1, 1, 1};
  gStoredWegmessReferenceMode = gWegmessReferenceMode = {};
  gStoredWegmessControlRadius = gWegmessControlRadius = {1, 1, 1};
  gStoredWegmessMaxControlPath = gWegmessMaxControlPath = {1, 1, 1};
  gStoredWegmessCheckInterval = gWegmessCheckInterval = {1.25, 1.25, 1.25};

  gStoredMachiningUnit = gMachiningUnit = kDefaultMachiningUnit;
  gStoredCAxis = gCAxis = CAxisSettings{};
  gStoredHighPowerCAxis = gHighPowerCAxis = CAxisSettings{};
  gStoredHighPowerCAxisRamp = gHighPowerCAxisRamp = 7;
  gStoredHighPowerCAxisStopRamp = gHighPowerCAxisStopRamp = 7;
  gStoredHighPowerCAxisType = gHighPowerCAxisType = 1;
  gStoredHighFrequencySpindle = gHighFrequencySpindle = kDefaultHighFrequencySpindle;
  gStoredThreePhaseSpindle = gThreePhaseSpindle = kDefaultThreePhaseSpindle;
  gStoredOsadaSpindle = gOsadaSpindle = kDefaultOsadaSpindle;
  gStoredSpindleHardwareDivider = gSpindleHardwareDivider = 2;
  gActiveSpindleCurve = SpindleCurve{};

  for (std::string* s : {&gDrawingFolder, &gCncFolder, &gDxfFolder, &gListFolder, &gSymbolFolder, &gHpglFolder,
                         &gSurfaceFolder, &gStlFolder, &gDxfLayerOrderFolder, &gPictureFolder, &gTemplateFolder,
                         &gToolsFolder, &gMillingToolFolder, &gTurningToolFolder})
    s->clear();
  gLowPortFlag = -1;
  gStepFactor = 1;
  gStepBase = 100;
  gPrintScaleFactor = 1;
  gStoredDimensionDecimals = gDimensionDecimals = 2;
  gGlSimSpeedValue = 1000;

  gAutoRunMode = 0;
  gPcbPlotImport = 0;
  gBcfLevel = 0;
  gUserLevel = 0;
  gNoEditMask = 0;
  gCurrentZeroPointNo = 2;
  gWorkZeroX = gWorkZeroY = gWorkZeroZ = gWorkZeroU = gWorkZeroC = 0;

  gTechnoDefaultMill = gTechnoDefaultStlMill = gTechnoDefaultStlTurn = TechnoRecord{};
  for (auto* names : {&gInputNames, &gInputOpenTexts, &gInputClosedTexts})
    for (auto& s : *names) s.clear();
  for (auto& s : gRelayNames) s.clear();
  gZarnRampTable.clear();

  gCrossColor = 0x00FF00;
  gRubberBandColor = 0x0000FF;
  gTrueTypeFonts.clear();
  gTrueTypeFontLast = -1;
  gDefaultTextFont = TextFontRecord{};
}
