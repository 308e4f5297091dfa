// Global state of the settings and the start-up, in three values:
// gFileSettings, the stored copy of the settings sections (what the settings
// files hold; startup/settings/settings_values.h); gSettings, their working
// copy (what the rest of the program uses and the windows edit); and
// gStartup, the values with one copy that the settings routines and the
// start-up set. Every default is written once, in the structs; the names the
// program uses are references into the three values. The machine area's
// names are declared in machine/settings_names.h (the start-up, below it, reaches
// those values through the three values themselves); this file declares the
// others. ResetStartupState puts everything back as at program start.
//
// Some working copies live in core/state.h: gCoordinateModeMask,
// gMachineIsLathe, gSerialCounter, gSerialStep and gComputerName.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "startup/settings/settings_values.h"

inline constexpr int kRecentFileCount = 10;
inline constexpr int kZeroPointCount = 20;
inline constexpr int kToolCount = 20;
inline constexpr int kZarnRampTableSize = 1024;

// One workpiece zero point: X, Y, Z in 1/100 mm, U in U-axis steps, C.
struct ZeroPointRecord {
  int32_t x = 0;
  int32_t y = 0;
  int32_t z = 0;
  int32_t u = 0;
  int32_t c = 0;
  std::string remark;
};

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

// One step of the acceleration ramp table of the controller link's move planning.
struct ZarnRampEntry {
  int32_t step = 0;        // length of ramp step i, 1..250
  int32_t cumulative = 0;  // sum of the steps 0..i
};

// One installed TrueType font: its name (at most 45 characters) and type word.
struct FontListEntryRecord {
  std::string name;
  int16_t fontType = 0;
};

// The font record of dimension and information texts handed to the text
// output of the drawing primitives.
struct TextFontRecord {
  std::array<uint8_t, 32> faceName{};  // ANSI, padded with zero bytes
  int16_t weight = 0;
  int16_t next = 0;
  std::array<int16_t, 3> values{};
};

// The tool-length measurement (keys ToolLength, ToolWidth and ToolMeasured
// of section Coordinates): the taught measuring point X, Y, Z and the
// reference length, the current tool width, and -1 while a reference
// measurement is pending.
struct ToolMeasurement {
  std::array<int32_t, 3> point{};
  int32_t referenceLength = 0;
  int32_t currentToolWidth = 0;
  int16_t referencePending = -1;
};

// Colours of the manual-control window's position display, 0x00BBGGRR.
struct ManualPositionColors {
  int32_t back = 0x00FF00;
  int32_t text = 0x000080;
};

// The values with one copy.
struct StartupValues {
  // ---- DefaultPath: the stored folder of each file kind (file commands;
  // the file dialog's current folders start from them).
  std::string defaultPathCad, defaultPathCnc, defaultPathDxf, defaultPathList, defaultPathSymbol, defaultPathHpgl,
      defaultPathSurface, defaultPathStl, defaultPathDxfLayerOrder, defaultPathBmp, defaultPathTools,
      defaultPathTemplate;
  // Current folder of each file kind (the file dialog keeps the last
  // confirmed folder there) and the two tool-magazine folders; set by the
  // applying step.
  std::string drawingFolder, cncFolder, dxfFolder, listFolder, symbolFolder, hpglFolder, surfaceFolder, stlFolder,
      dxfLayerOrderFolder, pictureFolder, templateFolder, toolsFolder, millingToolFolder, turningToolFolder;

  // ---- RecentFiles: the ten most recent files, index 0 the newest.
  std::array<std::string, kRecentFileCount> recentFiles;
  std::array<int16_t, kRecentFileCount> recentFileKinds{};
  int16_t recentListEnabled = 0;  // 0 until the main window's start-up switches the list on

  // ---- Administrator (main window, machining database, status link)
  int16_t startWindowState = 0;  // 0 normal, 1 minimised, 2 maximised
  std::string databaseFolder;
  int16_t statusLinkOn = 0;
  std::string statusServerName;
  int16_t statusServerPort = 2000;

  // ---- Printing and simulation, derived by the applying step
  float printScaleFactor = 1;      // printer side divided by drawing side, two decimals
  int32_t glSimSpeedValue = 1000;  // five times the OpenGL simulation's slider position

  // ---- Command line (set once at start-up)
  int16_t autoRunMode = 0;    // "/A": -1 runs the program from manual control at once
  int16_t pcbPlotImport = 0;  // "/PCB": -1 imports a ".PLT" file for PCB work
  int16_t bcfLevel = 0;       // "/BCF=": further contour-ordering steps of the linker
  int16_t userLevel = 0;      // "/UL=": 0..3
  int16_t noEditMask = 0;     // "/NE=": bit 0 drawing locked, bit 1 CNC editor locked
  // Workpiece zero points 1..20 (entry 1 the base zero point; index 0
  // unused), the selected one ("/WNP=", the zero-point commands), and the
  // current workpiece zero point: entry 1 plus the selected entry (X, Y, Z in
  // 1/100 mm, U in U steps).
  std::array<ZeroPointRecord, kZeroPointCount + 1> zeroPointTable;
  int16_t currentZeroPointNo = 2;
  int32_t workZeroX = 0, workZeroY = 0, workZeroZ = 0, workZeroU = 0, workZeroC = 0;

  // ---- Technology defaults: startup/techno_state.h.

  // ---- Drawing defaults (drawing display, pointer tracking, texts, printing)
  int32_t crossColor = 0x00FF00;       // cursor cross, 0x00BBGGRR
  int32_t rubberBandColor = 0x0000FF;  // rubber bands in XOR mode
  // Sorted by name without regard to case; trueTypeFontLast is the highest
  // index, -1 when there is no font.
  std::vector<FontListEntryRecord> trueTypeFonts;
  int16_t trueTypeFontLast = -1;
  TextFontRecord defaultTextFont;

  // ---- Machine values (names in machine/state.h)
  // Angle limits of the look-ahead planner: degrees, then radians.
  float lookAheadAngle = 10.0f;
  float lookAheadMinAngle = 0;
  float lookAheadMaxAngle = 0;
  int16_t lookAheadActive = 0;
  std::array<int32_t, 4> jogSteps{0, 1000, 100, 10};  // jog steps 1..3 in 1/100 mm (index 0 unused)
  // TablePos: current position of X, Y, Z (1/100 mm), U and C; the
  // machine control knows it as gZarnMachinePos.
  std::array<int32_t, 5> tablePosition{};
  // TablePosUnknown: -1 when tablePosition may not be where the machine
  // stands (the line to the controller went while an axis moved), so the
  // next connection says so; a reference run gives it back (0).
  int16_t tablePositionUnknown = 0;
  ToolMeasurement toolMeasurement;
  // Check value of the machining-time total; written, never read.
  double machiningTimeVerifyValue = 0;
  // The factory pulse lengths of the five output stages; the parameter
  // window shows them for an axis on its internal stage.
  std::array<int16_t, 5> defaultEndStagePulses{1, 1, 1, 1, 1};
  // Carried through a read and a write unchanged.
  std::array<int32_t, 8> rampFrequencyLimits{};
  std::array<int32_t, 8> rampFrequencySteps{};
  // 1: own ramp with the ramp waiting time (the link takes any value but 0 as that).
  uint8_t userDefinedRamp = 0;
  // The spindle characteristic in use, from the installed spindle.
  SpindleCurve activeSpindleCurve{};
  // Machine generation, from the serial-port number (run, cycles, simulation).
  int16_t lowPortFlag = -1;
  int16_t stepFactor = 1;
  int16_t stepBase = 100;
  ManualPositionColors manualPositionColors;
  // Acceleration ramp table of the controller link's move planning; empty
  // until BuildZarnRampTable.
  std::vector<ZarnRampEntry> zarnRampTable;
  // ToolChanger: tools 0..20 (entry 0 the state without a tool), the tool in
  // the spindle (0 none), its size, and the changer's extra forward turn and
  // the turn back, in 1/100 degree.
  std::array<ToolEntryRecord, kToolCount + 1> toolTable;
  int32_t activeTool = 0;
  int32_t activeToolSize = 0;
  int32_t changerOvertravel = 5000;
  int32_t changerBacktravel = 6000;
  // Labels: the user's names of relays 1..8 and inputs 1..5 (index 0 unused).
  std::array<std::string, 9> relayNameTexts;
  std::array<std::string, 6> inputNameTexts;
  // Names of the five digital inputs and eight relays (index 0 = number 1;
  // relay index 8 exists and stays empty), and the texts shown while a cycle
  // waits for an input to open or to close.
  std::array<std::string, 5> inputNames, inputOpenTexts, inputClosedTexts;
  std::array<std::string, 9> relayNames;
};

// ---- The three values
inline FileSettings gFileSettings;  // stored copy: the defaults, the readers and the writer use it
inline SettingsSections gSettings;  // working copy: the applying step copies gFileSettings into it
inline StartupValues gStartup;
// The failures of settings saves told in this run, as (file, errno): each is
// told once; a save that writes a file forgets that file's.
inline std::vector<std::pair<std::string, int>> gSettingsSaveFailuresTold;

// ---- Drawing and file values (drawing display, file commands, foreign
// formats, texts, geometry)
inline auto& gMachineType = gSettings.coordinates.machineType;
// The format taken as gMachineType at the next start ("Speichern" of the
// drawing-area format).
inline auto& gSavedMachineType = gFileSettings.coordinates.machineType;
inline auto& gLayerColors = gSettings.colors.layerColors;
inline auto& gTableColor = gSettings.colors.tableColor;
inline auto& gDxfImportInch = gSettings.miscellaneous.dxfImportInch;
inline auto& gHpglImportInch = gSettings.miscellaneous.hpglImportInch;
inline auto& gDxfLayerAssignment = gSettings.miscellaneous.dxfLayerAssignment;
inline auto& gExportFlags = gSettings.miscellaneous.exportFlags;
inline auto& gExportCompressed = gSettings.miscellaneous.exportCompressed;
inline auto& gHelixAutoAdd = gSettings.miscellaneous.helixAutoAdd;
inline auto& gHelixRadiusPercent = gSettings.miscellaneous.helixRadiusPercent;
inline auto& gSerialStart = gSettings.miscellaneous.serialStart;
inline auto& gArcFixedStep = gSettings.miscellaneous.arcFixedStep;
inline auto& gArcChordTolerance = gSettings.miscellaneous.arcChordTolerance;
inline auto& gArcUseFixedStep = gSettings.miscellaneous.arcUseFixedStep;
inline auto& gFontUnitMm = gSettings.drawingDefaults.fontUnitMm;
inline auto& gDimensionTextHeight = gSettings.drawingDefaults.dimensionTextHeight;
inline auto& gCurrentLineWidth = gSettings.drawingDefaults.lineWidth;
inline auto& gCurrentLineType = gSettings.drawingDefaults.lineType;
inline auto& gMarkPointSize = gSettings.drawingDefaults.markPointSize;
inline auto& gDimensionDecimals = gSettings.drawingDefaults.dimensionDecimals;
inline auto& gCrossColor = gStartup.crossColor;
inline auto& gRubberBandColor = gStartup.rubberBandColor;
inline auto& gTrueTypeFonts = gStartup.trueTypeFonts;
inline auto& gTrueTypeFontLast = gStartup.trueTypeFontLast;
inline auto& gDefaultTextFont = gStartup.defaultTextFont;

// ---- Folders and recent files
inline auto& gDefaultPathCad = gStartup.defaultPathCad;
inline auto& gDefaultPathCnc = gStartup.defaultPathCnc;
inline auto& gDefaultPathDxf = gStartup.defaultPathDxf;
inline auto& gDefaultPathList = gStartup.defaultPathList;
inline auto& gDefaultPathSymbol = gStartup.defaultPathSymbol;
inline auto& gDefaultPathHpgl = gStartup.defaultPathHpgl;
inline auto& gDefaultPathSurface = gStartup.defaultPathSurface;
inline auto& gDefaultPathStl = gStartup.defaultPathStl;
inline auto& gDefaultPathDxfLayerOrder = gStartup.defaultPathDxfLayerOrder;
inline auto& gDefaultPathBmp = gStartup.defaultPathBmp;
inline auto& gDefaultPathTools = gStartup.defaultPathTools;
inline auto& gDefaultPathTemplate = gStartup.defaultPathTemplate;
inline auto& gDrawingFolder = gStartup.drawingFolder;
inline auto& gCncFolder = gStartup.cncFolder;
inline auto& gDxfFolder = gStartup.dxfFolder;
inline auto& gListFolder = gStartup.listFolder;
inline auto& gSymbolFolder = gStartup.symbolFolder;
inline auto& gHpglFolder = gStartup.hpglFolder;
inline auto& gSurfaceFolder = gStartup.surfaceFolder;
inline auto& gStlFolder = gStartup.stlFolder;
inline auto& gDxfLayerOrderFolder = gStartup.dxfLayerOrderFolder;
inline auto& gPictureFolder = gStartup.pictureFolder;
inline auto& gTemplateFolder = gStartup.templateFolder;
inline auto& gToolsFolder = gStartup.toolsFolder;
inline auto& gMillingToolFolder = gStartup.millingToolFolder;
inline auto& gTurningToolFolder = gStartup.turningToolFolder;
inline auto& gRecentFiles = gStartup.recentFiles;
inline auto& gRecentFileKinds = gStartup.recentFileKinds;
inline auto& gRecentListEnabled = gStartup.recentListEnabled;

// ---- Administrator, command line, zero points and technology defaults
inline auto& gStartWindowState = gStartup.startWindowState;
inline auto& gDatabaseFolder = gStartup.databaseFolder;
inline auto& gStatusLinkOn = gStartup.statusLinkOn;
inline auto& gStatusServerName = gStartup.statusServerName;
inline auto& gStatusServerPort = gStartup.statusServerPort;
inline auto& gAutoRunMode = gStartup.autoRunMode;
inline auto& gPcbPlotImport = gStartup.pcbPlotImport;
inline auto& gBcfLevel = gStartup.bcfLevel;
inline auto& gUserLevel = gStartup.userLevel;
inline auto& gNoEditMask = gStartup.noEditMask;
inline auto& gZeroPointTable = gStartup.zeroPointTable;
inline auto& gCurrentZeroPointNo = gStartup.currentZeroPointNo;
inline auto& gWorkZeroX = gStartup.workZeroX;
inline auto& gWorkZeroY = gStartup.workZeroY;
inline auto& gWorkZeroZ = gStartup.workZeroZ;
inline auto& gWorkZeroU = gStartup.workZeroU;
inline auto& gWorkZeroC = gStartup.workZeroC;
// The work zero of an axis: 0 X, 1 Y, 2 Z, 3 U, any other C.
inline int32_t WorkZeroOfAxis(int axis) {
  switch (axis) {
    case 0: return gWorkZeroX;
    case 1: return gWorkZeroY;
    case 2: return gWorkZeroZ;
    case 3: return gWorkZeroU;
    default: return gWorkZeroC;
  }
}
// The active zero point of axis 0 X, 1 Y, 2 Z, 3 U.
inline int32_t& WorkZeroOf(int axis) {
  switch (axis) {
    case 0: return gWorkZeroX;
    case 1: return gWorkZeroY;
    case 2: return gWorkZeroZ;
    default: return gWorkZeroU;
  }
}
// (The technology defaults are in startup/techno_state.h.)

// ---- Values of areas not built yet: printing, simulation and the tool
// changer flags the drawing commands read. They move to their areas when
// those land.
inline auto& gPageMargins = gSettings.printing.pageMargins;
inline auto& gPrintOptions = gSettings.printing.printOptions;
inline auto& gPrintContent = gSettings.printing.printContent;
inline auto& gPrintScaleDrawing = gSettings.printing.printScaleDrawing;
inline auto& gPrintScalePrinter = gSettings.printing.printScalePrinter;
inline auto& gPrintScaleMode = gSettings.printing.printScaleMode;
inline auto& gPrintPortrait = gSettings.printing.printPortrait;
inline auto& gPrintScaleFactor = gStartup.printScaleFactor;
inline auto& gSimZeroPoint = gSettings.simulation.simZeroPoint;
inline auto& gSimSpeedSlider = gSettings.simulation.simSpeedSlider;
inline auto& gSimSpeedIndex = gSettings.simulation.simSpeedIndex;
inline auto& gSimStepDelayMs = gSettings.simulation.simStepDelayMs;
inline auto& gGlSimSpeedSlider = gSettings.simulation.glSimSpeedSlider;
inline auto& gGlSimSpeedValue = gStartup.glSimSpeedValue;
inline auto& gToolChangerOn = gSettings.toolChanger.toolChangerOn;
inline auto& gToolCorrectionMemoryOn = gSettings.toolChanger.toolCorrectionMemoryOn;

// Puts every value above back as at program start.
void ResetStartupState();
