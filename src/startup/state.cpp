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
}
