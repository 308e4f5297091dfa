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

// Puts every value above back as at program start.
void ResetStartupState();
