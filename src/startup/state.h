// Global state of the settings and the start-up: every value the settings
// files hold, as a stored copy (what the files hold, read and written by the
// settings routines) and, where the setting has one, a working copy (what the
// rest of the program uses and the windows edit). ResetStartupState puts
// everything back as at program start.
//
// Working copies that other areas own live here until those areas exist; the
// comment of each group names its users. Some working copies live in
// core/state.h already: gCoordinateModeMask, gMachineIsLathe, gSerialCounter,
// gSerialStep and gComputerName.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/records/techno_record.h"

// ---- Set first by the defaults (look-ahead planner and manual jog, machine area)
// Angle limits of the look-ahead planner: degrees, then radians.
inline float gLookAheadAngle = 10.0f;
inline float gLookAheadMinAngle = 0;
inline float gLookAheadMaxAngle = 0;
inline int16_t gLookAheadActive = 0;
// Jog step sizes 1..3 in 1/100 mm (index 0 unused).
inline std::array<int32_t, 4> gJogSteps{0, 1000, 100, 10};

// ---- DefaultPath: the stored folder of each file kind (file commands; the
// file dialog's current folders start from them).
inline std::string gDefaultPathCad;
inline std::string gDefaultPathCnc;
inline std::string gDefaultPathDxf;
inline std::string gDefaultPathList;
inline std::string gDefaultPathSymbol;
inline std::string gDefaultPathHpgl;
inline std::string gDefaultPathSurface;
inline std::string gDefaultPathStl;
inline std::string gDefaultPathDxfLayerOrder;
inline std::string gDefaultPathBmp;
inline std::string gDefaultPathTools;
inline std::string gDefaultPathTemplate;

// ---- RecentFiles: the ten most recent files, index 0 the newest (one copy).
inline constexpr int kRecentFileCount = 10;
inline std::array<std::string, kRecentFileCount> gRecentFiles;
inline std::array<int16_t, kRecentFileCount> gRecentFileKinds{};
// 0 until the main window's start-up switches the list on.
inline int16_t gRecentListEnabled = 0;

// ---- Coordinates (machine parameters, drawing display, manual control)
// Display: allowed coordinate modes (working copy gCoordinateModeMask in core)
// and the table type 1..12 that selects the work area.
inline int16_t gStoredCoordinateModeMask = 15;
inline int16_t gStoredMachineType = 9;
inline int16_t gMachineType = 9;
// TableSize: format choice, travels and mounted options. Travels X, Y, Z in
// 1/100 mm, U in U-axis steps, C the allowed C range.
inline constexpr int32_t kCAxisTravel = 1048575;
inline int16_t gStoredSpecialTableFormat = 0;  // -1: "Sonderformate"
inline int16_t gSpecialTableFormat = 0;
inline int16_t gStoredTableFormatIndex = 7;
inline int16_t gTableFormatIndex = 7;
inline int16_t gStoredZStrokeIndex = 0;
inline int16_t gZStrokeIndex = 0;
inline std::array<int32_t, 5> gStoredTableTravel{21000, 23000, 7000, 1200, kCAxisTravel};
inline std::array<int32_t, 5> gTableTravel{21000, 23000, 7000, 1200, kCAxisTravel};
inline int16_t gStoredToolLengthSensorMounted = 0;
inline int16_t gToolLengthSensorMounted = 0;
inline int16_t gStoredUAxisInstalled = 0;
inline int16_t gUAxisInstalled = 0;
inline int16_t gStoredAutoReferenceRun = 0;  // bit 0 before a run, bit 1 between copies
inline int16_t gAutoReferenceRun = 0;
inline int16_t gStoredDepthControlMounted = 0;
inline int16_t gDepthControlMounted = 0;
// TableOptions: the machine is used as a lathe (working copy gMachineIsLathe in core).
inline int16_t gStoredMachineIsLathe = -1;
// OperatingMode: 0 milling, 1 lathe, 2 drilling machine, 3 coordinate table.
inline int16_t gStoredOperatingMode = 0;
inline int16_t gOperatingMode = 0;
// CAxis: a C axis is present.
inline int16_t gStoredCAxisPresent = 0;
inline int16_t gCAxisPresent = 0;
// EndSwitch: bit n set when axis n (X, Y, Z) runs its reference run to the plus end.
inline int16_t gStoredReferenceDirections = 0;
inline int16_t gReferenceDirections = 0;
// EndSwitchU: -1 when the U axis has an end switch.
inline int16_t gStoredUAxisEndSwitch = 0;
inline int16_t gUAxisEndSwitch = 0;
// UAxisOptions: use (0 rotary, 1 push dispensing, 2 positioning head) and
// mounting position code (0, 2, 1, 5).
inline int16_t gStoredUAxisUse = 0;
inline int16_t gUAxisUse = 0;
inline int16_t gStoredUAxisMountPosition = 0;
inline int16_t gUAxisMountPosition = 0;
// TablePos: current position of X, Y, Z (1/100 mm), U and C (one copy).
inline std::array<int32_t, 5> gTablePosition{};
// TableType: spindle speed ranges (rpm) and machine-kind feed factors of the
// machining database, with the chosen machine kind and spindle.
inline std::array<int32_t, 4> gStoredSpindleMinSpeed{7000, 0, 0, 0};
inline std::array<int32_t, 4> gSpindleMinSpeed{7000, 0, 0, 0};
inline std::array<int32_t, 4> gStoredSpindleMaxSpeed{27000, 0, 0, 0};
inline std::array<int32_t, 4> gSpindleMaxSpeed{27000, 0, 0, 0};
inline std::array<float, 4> gStoredMachineKindFeedFactor{0.01f, 0.01f, 0.01f, 0.01f};
inline std::array<float, 4> gMachineKindFeedFactor{0.01f, 0.01f, 0.01f, 0.01f};
inline int16_t gStoredMachineKindIndex = 0;
inline int16_t gMachineKindIndex = 0;
inline int16_t gStoredSpindleIndex = 0;
inline int16_t gSpindleIndex = 0;
// TablePara: serial port of the controller link and speed factors in percent.
inline int16_t gStoredSerialPort = 1;
inline int16_t gSerialPort = 1;
inline int16_t gStoredSpeedFactorAll = 80;
inline int16_t gSpeedFactorAll = 80;
inline int16_t gStoredSpeedFactorZ = 50;
inline int16_t gSpeedFactorZ = 50;
inline int16_t gStoredSpeedFactorU = 25;
inline int16_t gSpeedFactorU = 25;

// One workpiece zero point: X, Y, Z in 1/100 mm, U in U-axis steps, C.
struct ZeroPointRecord {
  int32_t x = 0;
  int32_t y = 0;
  int32_t z = 0;
  int32_t u = 0;
  int32_t c = 0;
  std::string remark;
};
// Entries 1..20 (entry 1 the base zero point; index 0 unused), one copy.
inline constexpr int kZeroPointCount = 20;
inline std::array<ZeroPointRecord, kZeroPointCount + 1> gZeroPointTable;
// ToolLength: taught measuring point X, Y, Z and the reference length (one copy).
inline std::array<int32_t, 3> gToolMeasurePoint{};
inline int32_t gToolReferenceLength = 0;
// ToolWidth and ToolMeasured (one copy each).
inline int32_t gCurrentToolWidth = 0;
inline int16_t gToolReferencePending = -1;
// ToolMeasureMode: 0 relative to the tool reference point, 1 to the machine zero.
inline int16_t gStoredToolMeasureMode = 0;
inline int16_t gToolMeasureMode = 0;

// ---- Administrator (main window, machining database, status link)
// State in which the program was started (0 normal, 1 minimised, 2 maximised).
inline int16_t gStartWindowState = 0;
// Folder of the machining database.
inline std::string gDatabaseFolder;
// The status link to the production server.
inline int16_t gStatusLinkOn = 0;
inline std::string gStatusServerName;
inline int16_t gStatusServerPort = 2000;

// ---- Colors (drawing display, manual control). Colours are 0x00BBGGRR.
inline std::array<int32_t, 11> gStoredLayerColors{0,     65280, 16711680, 16776960, 16711935, 65535,
                                                  8388608, 32768, 32896,    0,        255};
inline std::array<int32_t, 11> gLayerColors{0,     65280, 16711680, 16776960, 16711935, 65535,
                                            8388608, 32768, 32896,    0,        255};
inline int32_t gStoredTableColor = 12632256;
inline int32_t gTableColor = 12632256;
// Position display of the manual-control window: background and text.
inline constexpr int32_t kManualPositionBackColor = 0x00FF00;
inline constexpr int32_t kManualPositionTextColor = 0x000080;
inline int32_t gManualPositionBackColor = kManualPositionBackColor;
inline int32_t gManualPositionTextColor = kManualPositionTextColor;

// ---- Printing. Margins in 1/100 mm, held as left, top, right, bottom.
inline std::array<int32_t, 4> gStoredPageMargins{1800, 1000, 1000, 1000};
inline std::array<int32_t, 4> gPageMargins{1800, 1000, 1000, 1000};
// Bits: 0 header, 1 footer, 2 punch mark, 3 black and white only.
inline int16_t gStoredPrintOptions = 3;
inline int16_t gPrintOptions = 3;
// 0 drawing only, 1 drawing and technology.
inline int16_t gStoredPrintContent = 0;
inline int16_t gPrintContent = 0;
inline float gStoredPrintScaleDrawing = 1;
inline float gPrintScaleDrawing = 1;
inline float gStoredPrintScalePrinter = 1;
inline float gPrintScalePrinter = 1;
inline int16_t gStoredPrintScaleMode = 1;
inline int16_t gPrintScaleMode = 1;
inline int16_t gStoredPrintPortrait = -1;
inline int16_t gPrintPortrait = -1;

// ---- Simulation
// Zero point of the simulation in the table's internal length unit.
inline std::array<int32_t, 3> gStoredSimZeroPoint{2000, 2000, 6000};
inline std::array<int32_t, 3> gSimZeroPoint{2000, 2000, 6000};
inline int16_t gStoredSimSpeedSlider = 100;
inline int16_t gSimSpeedSlider = 100;
inline int16_t gStoredSimSpeedIndex = 200;
inline int16_t gSimSpeedIndex = 200;
inline int32_t gStoredSimStepDelayMs = 1;
inline int32_t gSimStepDelayMs = 1;
inline int16_t gStoredGlSimSpeedSlider = 200;
inline int16_t gGlSimSpeedSlider = 200;

// ---- Miscellaneous: import and export (file commands, foreign formats)
inline int16_t gStoredDxfImportInch = 0;
inline int16_t gDxfImportInch = 0;
inline int16_t gStoredHpglImportInch = -1;
inline int16_t gHpglImportInch = -1;
// Layer assignment of the DXF import: kind + 8 x source.
inline int16_t gStoredDxfLayerAssignment = 1;
inline int16_t gDxfLayerAssignment = 1;
// Bit 0: save the program list with the drawing.
inline int16_t gStoredExportFlags = 0;
inline int16_t gExportFlags = 0;
inline int16_t gStoredExportCompressed = 0;
inline int16_t gExportCompressed = 0;
// Helix plunging added to loaded technologies, and its radius in percent.
inline int16_t gStoredHelixAutoAdd = 0;
inline int16_t gHelixAutoAdd = 0;
inline int16_t gStoredHelixRadiusPercent = 100;
inline int16_t gHelixRadiusPercent = 100;
// ---- Miscellaneous: serial numbers (texts), arcs (geometry), copies (run, simulation)
inline double gStoredSerialStart = 0;
inline double gSerialStart = 0;
inline double gStoredSerialStep = 0;  // working copy gSerialStep in core
// Arc dissolving: fixed step in 1/10 degree, chord tolerance in 1/100 mm, use the fixed step.
inline int16_t gStoredArcFixedStep = 50;
inline int16_t gArcFixedStep = 50;
inline int16_t gStoredArcChordTolerance = 10;
inline int16_t gArcChordTolerance = 10;
inline int16_t gStoredArcUseFixedStep = -1;
inline int16_t gArcUseFixedStep = -1;
// Further workpiece copies along X and Y, and their offsets in 1/100 mm.
inline std::array<int16_t, 2> gStoredWorkpieceCopies{};
inline std::array<int16_t, 2> gWorkpieceCopies{};
inline std::array<int32_t, 2> gStoredWorkpieceCopyOffset{};
inline std::array<int32_t, 2> gWorkpieceCopyOffset{};
// ---- Miscellaneous: spooled program run (controller link)
inline int16_t gStoredSpoolerOn = 0;
inline int16_t gSpoolerOn = 0;
inline int16_t gStoredLookAheadOn = 0;
inline int16_t gLookAheadOn = 0;
inline int16_t gStoredSpoolRamSetting = 0;
inline int16_t gSpoolRamSetting = 0;
// ---- Miscellaneous: per-user drawing defaults (texts, dimensions, drawing
// commands). The readers set the start values; the writer writes the working
// values, and for line width and type the stored copies.
inline int16_t gStartFontUnitMm = 0;
inline int16_t gFontUnitMm = 0;  // not 0: text heights in millimetres, 0: points
inline int32_t gStartDimensionTextHeight = 600;
inline int32_t gDimensionTextHeight = 600;  // x 100, in the unit of gFontUnitMm
inline int16_t gStartLineWidth = 1;
inline int16_t gStoredCurrentLineWidth = 1;
inline int16_t gCurrentLineWidth = 1;  // 1 "Fein", 2 "Mittel", 3 "Dick"
inline int16_t gStartLineType = 1;
inline int16_t gStoredCurrentLineType = 1;
inline int16_t gCurrentLineType = 1;  // dash pattern 1..8 of new elements on layer 9
inline int16_t gStartMarkPointSize = 1;
inline int16_t gMarkPointSize = 1;  // construction points: 0 none, 1 small, 2 medium, 3 large

// ---- ToolChanger (tools, tool change, manual control)
// One tool of the tool table: the start of its tool-change routine, its size
// (radius, or a length on a lathe) and length in 1/100 mm, and its changer
// place in 1/100 degree.
struct ToolEntryRecord {
  int32_t routineStart = 0;
  int32_t radius = 0;
  int32_t length = 0;
  int32_t uPosition = 0;
};
static_assert(sizeof(ToolEntryRecord) == 16);
// Tools 0..20, entry 0 the state without a tool; one copy.
inline constexpr int kToolCount = 20;
inline std::array<ToolEntryRecord, kToolCount + 1> gToolTable;
inline int16_t gStoredToolChangerOn = 0;
inline int16_t gToolChangerOn = 0;
inline int16_t gStoredToolCorrectionMemoryOn = 0;
inline int16_t gToolCorrectionMemoryOn = 0;
// The tool in the spindle (0 none), its size, and the changer's extra forward
// turn and the turn back, in 1/100 degree (one copy each).
inline int32_t gActiveTool = 0;
inline int32_t gActiveToolSize = 0;
inline int32_t gChangerOvertravel = 5000;
inline int32_t gChangerBacktravel = 6000;

// ---- Turning: reversal backlash of X, Y, Z in 1/100 mm (cycles, streaming, simulation)
inline std::array<int32_t, 3> gStoredAxisBacklash{};
inline std::array<int32_t, 3> gAxisBacklash{};

// ---- Labels: the user's names of relays 1..8, inputs 1..5 and the two voltage
// outputs (index 0 unused); the name lists of the relays and inputs use them.
inline std::array<std::string, 9> gRelayNameTexts;
inline std::array<std::string, 6> gInputNameTexts;
inline std::array<std::string, 3> gStoredVoltageOutputNames;
inline std::array<std::string, 3> gVoltageOutputNames;

// ---- Operating Times: machining-time total in seconds (manual control).
inline double gStoredMachiningTime = 0;
inline double gMachiningTime = 0;

// ---- Advanced: ramps and speed limits (controller link, machine cycles,
// manual control). Feeds in the feed unit of the program list, speeds in rpm.
// Ramp indexes 0..8 (the window lists 1..9); a reader takes any value, so
// users clamp where they use them.
inline int16_t gStoredMoveRampIndex = 4;
inline int16_t gMoveRampIndex = 4;
inline int16_t gStoredTurnRampIndex = 0;
inline int16_t gTurnRampIndex = 0;
inline int16_t gStoredMoveStartFeed = 80;
inline int16_t gMoveStartFeed = 80;
inline int16_t gStoredTurnStartSpeed = 50;
inline int16_t gTurnStartSpeed = 50;
// Limits for moves in which 1, 2, 3 or 4 axes move.
inline std::array<int16_t, 4> gStoredRapidMaxFeed{800, 800, 800, 800};
inline std::array<int16_t, 4> gRapidMaxFeed{800, 800, 800, 800};
inline int16_t gStoredTurnMaxSpeed = 600;
inline int16_t gTurnMaxSpeed = 600;
inline std::array<int16_t, 4> gStoredCutMaxFeed{400, 400, 400, 400};
inline std::array<int16_t, 4> gCutMaxFeed{400, 400, 400, 400};
inline int16_t gStoredArcMaxFeed = 400;
inline int16_t gArcMaxFeed = 400;
// Travel of one motor step of X, Y, Z, U in 1/100 mm (U: or 1/100 degree);
// always above 0, the readers refuse anything else.
inline std::array<float, 4> gStoredAxisTravelPerStep{0.25f, 0.25f, 0.25f, 7.5f};
inline std::array<float, 4> gAxisTravelPerStep{0.25f, 0.25f, 0.25f, 7.5f};
// Angle of one pulse of the thread-cutting encoder in 1/100 degree (above 0).
inline float gStoredEncoderAnglePerPulse = 4.5f;
inline float gEncoderAnglePerPulse = 4.5f;
// Slowdown window of move directions (1/100 degree, both bounds included):
// a working move inside it above the start feed runs at the percentage.
inline int32_t gStoredAngleWindowFrom = 4000;
inline int32_t gAngleWindowFrom = 4000;
inline int32_t gStoredAngleWindowTo = 5000;
inline int32_t gAngleWindowTo = 5000;
inline int16_t gStoredAngleWindowStartFeed = 80;
inline int16_t gAngleWindowStartFeed = 80;
inline int16_t gStoredAngleWindowPercent = 30;
inline int16_t gAngleWindowPercent = 30;
// Check value of the machining-time total; written, never read (one copy).
inline double gMachiningTimeVerifyValue = 0;
// Maximum control voltage U1k of the spindle output in volts.
inline float gStoredSpindleMaxControlVoltage = 10;
inline float gSpindleMaxControlVoltage = 10;
// End switches and output stages of X, Y, Z, U, C: release travel in mm,
// type 0 normally closed / 1 normally open, minimum step pulse in
// microseconds, stage 0 internal / 1 external.
inline std::array<float, 5> gStoredEndSwitchReleaseTravel{3, 3, 3, 3, 3};
inline std::array<float, 5> gEndSwitchReleaseTravel{3, 3, 3, 3, 3};
inline std::array<int16_t, 5> gStoredEndSwitchType{1, 1, 1, 0, 1};
inline std::array<int16_t, 5> gEndSwitchType{1, 1, 1, 0, 1};
inline std::array<int16_t, 5> gStoredOutputStageMinPulse{1, 1, 1, 1, 1};
inline std::array<int16_t, 5> gOutputStageMinPulse{1, 1, 1, 1, 1};
inline std::array<int16_t, 5> gStoredOutputStageExternal{};
inline std::array<int16_t, 5> gOutputStageExternal{};
// The factory pulse lengths of the five output stages; the parameter window
// shows them for an axis on its internal stage.
inline std::array<int16_t, 5> gDefaultEndStagePulses{1, 1, 1, 1, 1};
// Carried through a read and a write unchanged (one copy each).
inline std::array<int32_t, 8> gRampFrequencyLimits{};
inline std::array<int32_t, 8> gRampFrequencySteps{};
// 1: own ramp with gRampWaitTime (the link takes any value but 0 as that).
inline uint8_t gUserDefinedRamp = 0;
// Waiting time per step of the own ramp in microseconds.
inline int16_t gStoredRampWaitTime = 0;
inline int16_t gRampWaitTime = 0;
inline int16_t gStoredUAxisMounted = 1;
inline int16_t gUAxisMounted = 1;
inline int16_t gStoredUAxisActivated = 1;
inline int16_t gUAxisActivated = 1;

// ---- Advanced: overrides, handwheels, safety reduction (machine-parameter window)
inline uint8_t gStoredFeedOverrideInstalled = 0;
inline uint8_t gFeedOverrideInstalled = 0;
inline int32_t gStoredFeedOverridePercent = 15;
inline int32_t gFeedOverridePercent = 15;
inline int32_t gStoredFeedOverrideStepHz = 15;
inline int32_t gFeedOverrideStepHz = 15;
inline uint8_t gStoredVoltageOverrideInstalled = 0;
inline uint8_t gVoltageOverrideInstalled = 0;
inline int32_t gStoredVoltageOverridePercent = 15;
inline int32_t gVoltageOverridePercent = 15;
// Handwheels of X, Y, Z: fine factor index 0..3, coarse index 0..6, reversed direction.
inline int16_t gStoredHandwheelsMounted = 0;
inline int16_t gHandwheelsMounted = 0;
inline std::array<int16_t, 3> gStoredHandwheelFineIndex{};
inline std::array<int16_t, 3> gHandwheelFineIndex{};
inline std::array<int16_t, 3> gStoredHandwheelCoarseIndex{4, 4, 4};
inline std::array<int16_t, 3> gHandwheelCoarseIndex{4, 4, 4};
inline std::array<int16_t, 3> gStoredHandwheelDirectionChange{};
inline std::array<int16_t, 3> gHandwheelDirectionChange{};
// 0 emergency stop, 1 reduction, 2 specific; speeds in mm/s and rpm; current
// level index 0..3 of X, Y, Z, U, C.
inline int16_t gStoredSecurityMode = 1;
inline int16_t gSecurityMode = 1;
inline int16_t gStoredReducedAxisSpeed = 30;
inline int16_t gReducedAxisSpeed = 30;
inline int16_t gStoredReducedUAxisRpm = 1000;
inline int16_t gReducedUAxisRpm = 1000;
inline int16_t gStoredReducedCAxisRpm = 1000;
inline int16_t gReducedCAxisRpm = 1000;
inline std::array<int16_t, 5> gStoredReducedCurrentLevel{1, 1, 1, 1, 1};
inline std::array<int16_t, 5> gReducedCurrentLevel{1, 1, 1, 1, 1};

// ---- Advanced: motor types and parallel axes (controller link, command 241)
// Motor type of X, Y, Z, U: 0 "2,5 Ampere", 1 "1,5 Ampere", 2 "2,0 Ampere".
inline std::array<int16_t, 4> gStoredMotorTypeIndex{2, 2, 2, 2};
inline std::array<int16_t, 4> gMotorTypeIndex{2, 2, 2, 2};
// Axes in parallel operation (1 X, 2 Y, 4 Z) and the address of X, Y, Z (1, 3 or 0).
inline int16_t gStoredParallelAxisMask = 0;
inline int16_t gParallelAxisMask = 0;
inline std::array<int16_t, 3> gStoredParallelAddress{1, 3, 0};
inline std::array<int16_t, 3> gParallelAddress{1, 3, 0};

// ---- Advanced: measuring system of X, Y, Z (controller link, command 231)
inline int16_t gStoredWegmessActive = 0;
inline int16_t gWegmessActive = 0;
inline int16_t gStoredWegmessAxes = 0;  // 1 X, 2 Y, 4 Z
inline int16_t gWegmessAxes = 0;
inline std::array<double, 3> gStoredWegmessToleranceRadius{0.5, 0.5, 0.5};  // mm
inline std::array<double, 3> gWegmessToleranceRadius{0.5, 0.5, 0.5};
inline std::array<double, 3> gStoredWegmessResolution{2, 2, 2};  // micrometres
inline std::array<double, 3> gWegmessResolution{2, 2, 2};
inline std::array<int16_t, 3> gStoredWegmessMode{1, 1, 1};  // 1..3
inline std::array<int16_t, 3> gWegmessMode{1, 1, 1};
inline std::array<int16_t, 3> gStoredWegmessReferenceMode{};  // 0 "Modus A", 1 "Modus B"
inline std::array<int16_t, 3> gWegmessReferenceMode{};
inline std::array<double, 3> gStoredWegmessControlRadius{1, 1, 1};  // mm
inline std::array<double, 3> gWegmessControlRadius{1, 1, 1};
inline std::array<double, 3> gStoredWegmessMaxControlPath{1, 1, 1};  // mm
inline std::array<double, 3> gWegmessMaxControlPath{1, 1, 1};
inline std::array<double, 3> gStoredWegmessCheckInterval{1.25, 1.25, 1.25};  // mm
inline std::array<double, 3> gWegmessCheckInterval{1.25, 1.25, 1.25};

// ---- MachiningUnits (controller link, manual control, technology dialogs)
// 0 C axis, 1 high-power C axis, 2 Metabo unit, 3 Osada spindle,
// 4 high-frequency spindle, 5 three-phase spindle with frequency converter,
// 6 customer-specific unit. No file sets the stored value.
inline constexpr int16_t kDefaultMachiningUnit = 5;
inline int16_t gStoredMachiningUnit = kDefaultMachiningUnit;
inline int16_t gMachiningUnit = kDefaultMachiningUnit;

// The set-up of one kind of C axis, in the order of its key.
struct CAxisSettings {
  int16_t activated = 0;          // -1 in use, 0 not
  int16_t mode = 0;               // 0 spindle with angular positioning, 1..3 special functions
  int16_t standardFormat = 1;     // 1 standard gear ratio, 0 given by the teeth
  int16_t ratioIndex = 0;         // motor : spindle 0 40:18, 1 60:20, 2 16:32
  int16_t motorTeeth = 40;
  int16_t spindleTeeth = 18;
  int32_t stepsPerRevolution = 1600;  // motor steps
  int16_t encoderActive = 1;      // 1 normal case, 0 service case
  bool operator==(const CAxisSettings&) const = default;
};
inline CAxisSettings gStoredCAxis;
inline CAxisSettings gCAxis;
inline CAxisSettings gStoredHighPowerCAxis;
inline CAxisSettings gHighPowerCAxis;
// Acceleration and emergency-stop ramp indexes 0..8 of the high-power C axis,
// and its type: 1 "Typ 1", 0 "Typ 2".
inline int16_t gStoredHighPowerCAxisRamp = 7;
inline int16_t gHighPowerCAxisRamp = 7;
inline int16_t gStoredHighPowerCAxisStopRamp = 7;
inline int16_t gHighPowerCAxisStopRamp = 7;
inline int16_t gStoredHighPowerCAxisType = 1;
inline int16_t gHighPowerCAxisType = 1;

// Two points of the line between spindle speed (rpm) and the voltage at the
// converter (V).
struct SpindleCurve {
  int32_t minRpm = 0;
  float minVolt = 0;
  int32_t maxRpm = 0;
  float maxVolt = 0;
  bool operator==(const SpindleCurve&) const = default;
};
inline constexpr SpindleCurve kDefaultHighFrequencySpindle{10000, 1, 50000, 5};
inline constexpr SpindleCurve kDefaultThreePhaseSpindle{3000, 0, 11500, 5};
inline constexpr SpindleCurve kDefaultOsadaSpindle{1000, 0, 40000, 5};
inline SpindleCurve gStoredHighFrequencySpindle = kDefaultHighFrequencySpindle;
inline SpindleCurve gHighFrequencySpindle = kDefaultHighFrequencySpindle;
inline SpindleCurve gStoredThreePhaseSpindle = kDefaultThreePhaseSpindle;
inline SpindleCurve gThreePhaseSpindle = kDefaultThreePhaseSpindle;
inline SpindleCurve gStoredOsadaSpindle = kDefaultOsadaSpindle;
inline SpindleCurve gOsadaSpindle = kDefaultOsadaSpindle;
// Hardware divider n of the converter output ("n : 1"), shared by the three.
inline float gStoredSpindleHardwareDivider = 2;
inline float gSpindleHardwareDivider = 2;
// The characteristic in use (one copy), from the installed spindle.
inline SpindleCurve gActiveSpindleCurve{};

// ---- Set by the applying step after every full read
// Current folder of each file kind (the file dialog keeps the last confirmed
// folder there), and the two tool-magazine folders.
inline std::string gDrawingFolder;
inline std::string gCncFolder;
inline std::string gDxfFolder;
inline std::string gListFolder;
inline std::string gSymbolFolder;
inline std::string gHpglFolder;
inline std::string gSurfaceFolder;
inline std::string gStlFolder;
inline std::string gDxfLayerOrderFolder;
inline std::string gPictureFolder;
inline std::string gTemplateFolder;
inline std::string gToolsFolder;
inline std::string gMillingToolFolder;
inline std::string gTurningToolFolder;
// Machine generation, from the serial-port number (run, cycles, simulation).
inline int16_t gLowPortFlag = -1;
inline int16_t gStepFactor = 1;
inline int16_t gStepBase = 100;
// Printer side divided by drawing side of the print scale, two decimals.
inline float gPrintScaleFactor = 1;
// Decimals of dimension texts; no key holds them.
inline int16_t gStoredDimensionDecimals = 2;
inline int16_t gDimensionDecimals = 2;
// Five times the OpenGL simulation's slider position.
inline int32_t gGlSimSpeedValue = 1000;

// ---- Command line (set once at start-up)
inline int16_t gAutoRunMode = 0;    // "/A": -1 runs the program from manual control at once
inline int16_t gPcbPlotImport = 0;  // "/PCB": -1 imports a ".PLT" file for PCB work
inline int16_t gBcfLevel = 0;       // "/BCF=": further contour-ordering steps of the linker
inline int16_t gUserLevel = 0;      // "/UL=": 0..3
inline int16_t gNoEditMask = 0;     // "/NE=": bit 0 drawing locked, bit 1 CNC editor locked
// The selected workpiece zero point 1..20 ("/WNP=", the zero-point commands)
// and the current workpiece zero point: entry 1 plus the selected entry
// (X, Y, Z in 1/100 mm, U in U steps).
inline int16_t gCurrentZeroPointNo = 2;
inline int32_t gWorkZeroX = 0;
inline int32_t gWorkZeroY = 0;
inline int32_t gWorkZeroZ = 0;
inline int32_t gWorkZeroU = 0;
inline int32_t gWorkZeroC = 0;

// ---- Technology defaults: standard milling, STL milling, STL turning.
inline TechnoRecord gTechnoDefaultMill;
inline TechnoRecord gTechnoDefaultStlMill;
inline TechnoRecord gTechnoDefaultStlTurn;

// ---- Names of the five digital inputs and eight relays (index 0 = number 1;
// relay index 8 exists and stays empty), and the texts shown while a cycle
// waits for an input to open or to close.
inline std::array<std::string, 5> gInputNames;
inline std::array<std::string, 5> gInputOpenTexts;
inline std::array<std::string, 5> gInputClosedTexts;
inline std::array<std::string, 9> gRelayNames;

// ---- Acceleration ramp table of the controller link's move planning.
struct ZarnRampEntry {
  int32_t step = 0;        // length of ramp step i, 1..250
  int32_t cumulative = 0;  // sum of the steps 0..i
};
inline constexpr int kZarnRampTableSize = 1024;
// Empty until BuildZarnRampTable.
inline std::vector<ZarnRampEntry> gZarnRampTable;

// ---- Drawing defaults (drawing display, pointer tracking, texts, printing)
inline int32_t gCrossColor = 0x00FF00;       // cursor cross, 0x00BBGGRR
inline int32_t gRubberBandColor = 0x0000FF;  // rubber bands in XOR mode
// One installed TrueType font: its name (at most 45 characters) and type word.
struct FontListEntryRecord {
  std::string name;
  int16_t fontType = 0;
};
// Sorted by name without regard to case; gTrueTypeFontLast is the highest
// index, -1 when there is no font.
inline std::vector<FontListEntryRecord> gTrueTypeFonts;
inline int16_t gTrueTypeFontLast = -1;
// The font record of dimension and information texts handed to the text
// output of the drawing primitives.
struct TextFontRecord {
  std::array<uint8_t, 32> faceName{};  // ANSI, padded with zero bytes
  int16_t weight = 0;
  int16_t next = 0;
  std::array<int16_t, 3> values{};
};
inline TextFontRecord gDefaultTextFont;

// Puts every value above back as at program start.
void ResetStartupState();
