// The rules of single keys: conversions, masks, limits and word counts, each
// read from an otherwise complete pair of settings files.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "core/state.h"
#include "platform/ini_file.h"
#include "settings_fixture.h"
#include "startup/settings/settings_files.h"
#include "startup/settings/settings_io.h"
#include "startup/state.h"

namespace {

namespace fs = std::filesystem;

// One row replaces a single key in an otherwise complete pair of files, runs a start and then
// compares one setting and the error flag. Because the rest of the files is valid, a raised flag
// can be traced to that key.
struct KeyCase {
  const char* name;
  // Selects the file that receives the value: kUser means the user file, and the test loop sends
  // everything else to the common file. A row with the wrong home would write a key into the other
  // file and leave the real one at its default.
  IniHome home;
  const char* section;
  const char* key;
  const char* value;
  // A function rather than a value, because the globals have to be read after the start has run,
  // not while the table is built. The double result lets integers, flags and singles share one
  // comparison. Some rows pack two settings into one number: Display "6 12" gives 6 * 100 + 12 =
  // 612, so both parts are checked at once.
  std::function<double()> setting;
  // Compared exactly, so rows need values that a double and, where used, a float hold without
  // error, such as 0.5 or 2.5. For a refused key this is mostly the default, but not in every row:
  // a Settings value of "3" still delivers its first word, 3, and raises the flag.
  double expected;
  // Says whether the start must report an error. A corrected value is not by itself a fault:
  // OpenGL "250" is limited to 200 silently, whereas "70000" does not fit 16 bits, so it also ends
  // at 200 but raises the flag. Too few or too many words raise it for the keys that check their
  // word count.
  bool fault;
};

// Conversion comes before masking or limiting. FileCompression "2.6" rounds to 3, whose bit 0 is
// set, giving 1, while "2" gives 0. EndSwitch "-0.5" has the whole part -1, and its low four bits
// give 15. Settings "31 2" keeps bits 0 to 3 of 31 and bit 0 of 2, so the packed result is 15 * 10
// + 0 = 150. Sim-Zero-Point "1 2.5 3.5" rounds to 2 and 4, packed as 24. In Page margins the
// second and third words swap places: word two lands in index 2, word three in index 1.
const KeyCase kCases[] = {
    // Printing
    {"scale keeps one decimal", kCommon, "Printing", "ScaleDrawing", "2.54", [] { return gFileSettings.printing.printScaleDrawing; }, 2.5, false},
    {"scale zero gives 1", kCommon, "Printing", "ScaleDrawing", "0", [] { return gFileSettings.printing.printScaleDrawing; }, 1, false},
    {"negative scale gives 1", kCommon, "Printing", "ScaleDrawing", "-3", [] { return gFileSettings.printing.printScaleDrawing; }, 1, false},
    {"scale not a number gives 1", kCommon, "Printing", "ScaleDrawing", "abc", [] { return gFileSettings.printing.printScaleDrawing; }, 1, false},
    {"fraction without zero", kCommon, "Printing", "ScalePrinter", " .5", [] { return gFileSettings.printing.printScalePrinter; }, 0.5, false},
    {"comma ends the number", kCommon, "Printing", "ScalePrinter", "1,5", [] { return gFileSettings.printing.printScalePrinter; }, 1, false},
    {"option of a negative value", kCommon, "Printing", "Option", "-2", [] { return gFileSettings.printing.printScaleMode; }, 2, false},
    {"option above the range", kCommon, "Printing", "Option", "7", [] { return gFileSettings.printing.printScaleMode; }, 2, false},
    {"option whole part", kCommon, "Printing", "Option", "0.9", [] { return gFileSettings.printing.printScaleMode; }, 0, false},
    {"option beyond 16 bits", kCommon, "Printing", "Option", "99999", [] { return gFileSettings.printing.printScaleMode; }, 1, true},
    {"orientation whole part 0", kCommon, "Printing", "Orientation", "0.5", [] { return gFileSettings.printing.printPortrait; }, 0, false},
    {"orientation whole part 1", kCommon, "Printing", "Orientation", "1.5", [] { return gFileSettings.printing.printPortrait; }, -1, false},
    {"orientation whole part -1", kCommon, "Printing", "Orientation", "-0.5", [] { return gFileSettings.printing.printPortrait; }, -1, false},
    {"print options all bits", kCommon, "Printing", "Settings", "15 1", [] { return gFileSettings.printing.printOptions; }, 15, false},
    {"print content", kCommon, "Printing", "Settings", "15 1", [] { return gFileSettings.printing.printContent; }, 1, false},
    {"print option bits masked", kCommon, "Printing", "Settings", "31 2", [] { return gFileSettings.printing.printOptions * 10 + gFileSettings.printing.printContent; }, 150, false},
    {"print settings one word", kCommon, "Printing", "Settings", "3", [] { return gFileSettings.printing.printOptions; }, 3, true},
    {"margins: second word is the right one", kCommon, "Printing", "Page margins", "10 20 30 40", [] { return gFileSettings.printing.pageMargins[2]; }, 20, false},
    {"margins: third word is the top one", kCommon, "Printing", "Page margins", "10 20 30 40", [] { return gFileSettings.printing.pageMargins[1]; }, 30, false},
    {"margins: a tab separates", kCommon, "Printing", "Page margins", "10\t20  30 40", [] { return gFileSettings.printing.pageMargins[3]; }, 40, false},
    {"margins: three words", kCommon, "Printing", "Page margins", "1 2 3", [] { return gFileSettings.printing.pageMargins[0]; }, 1800, true},
    // Simulation
    {"OpenGL limited above", kCommon, "Simulation", "OpenGL", "250", [] { return gFileSettings.simulation.glSimSpeedSlider; }, 200, false},
    {"OpenGL limited below", kCommon, "Simulation", "OpenGL", "-5", [] { return gFileSettings.simulation.glSimSpeedSlider; }, 0, false},
    {"OpenGL not a number gives 0", kCommon, "Simulation", "OpenGL", "abc", [] { return gFileSettings.simulation.glSimSpeedSlider; }, 0, false},
    {"OpenGL beyond 16 bits", kCommon, "Simulation", "OpenGL", "70000", [] { return gFileSettings.simulation.glSimSpeedSlider; }, 200, true},
    {"slider whole part", kCommon, "Simulation", "PcIndex", "12.9", [] { return gFileSettings.simulation.simSpeedSlider; }, 12, false},
    {"delay whole part", kCommon, "Simulation", "SpeedValue", "-0.5", [] { return gFileSettings.simulation.simStepDelayMs; }, -1, false},
    {"zero point rounds half to even", kCommon, "Simulation", "Sim-Zero-Point", "1 2.5 3.5", [] { return gFileSettings.simulation.simZeroPoint[1] * 10 + gFileSettings.simulation.simZeroPoint[2]; }, 24, false},
    // Miscellaneous
    {"helix radius limited below", kCommon, "Miscellaneous", "HelixRadius", "5", [] { return gFileSettings.miscellaneous.helixRadiusPercent; }, 10, false},
    {"helix radius limited above", kCommon, "Miscellaneous", "HelixRadius", "150", [] { return gFileSettings.miscellaneous.helixRadiusPercent; }, 100, false},
    {"helix radius one word", kCommon, "Miscellaneous", "HelixRadius", "50 60", [] { return gFileSettings.miscellaneous.helixRadiusPercent; }, 100, true},
    {"spool size limited", kCommon, "Miscellaneous", "StartSpoolSize", "40", [] { return gFileSettings.miscellaneous.spoolRamSetting; }, 31, false},
    {"spool size not negative", kCommon, "Miscellaneous", "StartSpoolSize", "-1", [] { return gFileSettings.miscellaneous.spoolRamSetting; }, 0, false},
    {"spool size into the working copy", kCommon, "Miscellaneous", "StartSpoolSize", "12", [] { return gSettings.miscellaneous.spoolRamSetting; }, 12, false},
    {"spooler one word", kCommon, "Miscellaneous", "Spooler", "-1 0", [] { return gFileSettings.miscellaneous.spoolerOn; }, 0, true},
    {"look-ahead into the working copy", kCommon, "Miscellaneous", "LookAhead", "-1", [] { return gSettings.miscellaneous.lookAheadOn; }, -1, false},
    {"export flags bits 0 and 1", kCommon, "Miscellaneous", "File-Export", "7", [] { return gFileSettings.miscellaneous.exportFlags; }, 3, false},
    {"compression bit 0", kCommon, "Miscellaneous", "FileCompression", "2", [] { return gFileSettings.miscellaneous.exportCompressed; }, 0, false},
    {"compression rounds first", kCommon, "Miscellaneous", "FileCompression", "2.6", [] { return gFileSettings.miscellaneous.exportCompressed; }, 1, false},
    {"no word check: blanks inside a number", kCommon, "Miscellaneous", "DxfImportType", "1 2", [] { return gFileSettings.miscellaneous.dxfLayerAssignment; }, 12, false},
    {"serial counter", kCommon, "Miscellaneous", "Counter", "1 1 57", [] { return gSerialCounter; }, 57, false},
    {"arc needs three words", kCommon, "Miscellaneous", "Arc", "20 5", [] { return gFileSettings.miscellaneous.arcFixedStep; }, 50, true},
    {"line width outside gives 1", kUser, "Miscellaneous", "LineSize", "4", [] { return gFileSettings.drawingDefaults.lineWidth; }, 1, false},
    {"line width not a number gives 1", kUser, "Miscellaneous", "LineSize", "abc", [] { return gFileSettings.drawingDefaults.lineWidth; }, 1, false},
    {"line width in range", kUser, "Miscellaneous", "LineSize", "3", [] { return gFileSettings.drawingDefaults.lineWidth; }, 3, false},
    {"line width one word", kUser, "Miscellaneous", "LineSize", "2 3", [] { return gFileSettings.drawingDefaults.lineWidth; }, 1, true},
    {"line type 0 gives 1", kUser, "Miscellaneous", "LineType", "0", [] { return gFileSettings.drawingDefaults.lineType; }, 1, false},
    {"line type 8", kUser, "Miscellaneous", "LineType", "8", [] { return gFileSettings.drawingDefaults.lineType; }, 8, false},
    {"no marker points", kUser, "Miscellaneous", "UserMarkPointSize", "0", [] { return gFileSettings.drawingDefaults.markPointSize; }, 0, false},
    {"marker size outside gives 1", kUser, "Miscellaneous", "UserMarkPointSize", "4", [] { return gFileSettings.drawingDefaults.markPointSize; }, 1, false},
    {"dimension height beyond 16 bits", kUser, "Miscellaneous", "StandardBemassFontHeight", "40000", [] { return gFileSettings.drawingDefaults.dimensionTextHeight; }, 600, true},
    // Coordinates
    {"display without mode bits", kUser, "Coordinates", "Display", "0 9", [] { return gFileSettings.coordinateModeMask; }, 5, true},
    {"display bits above 3", kUser, "Coordinates", "Display", "31 9", [] { return gFileSettings.coordinateModeMask; }, 15, true},
    {"display polar only", kUser, "Coordinates", "Display", "8 3", [] { return gFileSettings.coordinateModeMask * 100 + gFileSettings.coordinates.machineType; }, 903, true},
    {"display valid", kUser, "Coordinates", "Display", "6 12", [] { return gFileSettings.coordinateModeMask * 100 + gFileSettings.coordinates.machineType; }, 612, false},
    {"serial port above 8", kCommon, "Coordinates", "TablePara", "9 80 50 25", [] { return gFileSettings.coordinates.serialPort; }, 1, true},
    {"serial port 8", kCommon, "Coordinates", "TablePara", "8 90 50 25", [] { return gFileSettings.coordinates.serialPort * 100 + gFileSettings.coordinates.speedFactorAll; }, 890, false},
    {"C travel always the full range", kCommon, "Coordinates", "TableSize", "False 7 0 21000 23000 7000 1200 5000 0 0 0 0", [] { return gFileSettings.coordinates.tableTravel[4]; }, 1048575, false},
    {"reference-run options bits 0 and 1", kCommon, "Coordinates", "TableSize", "False 7 0 21000 23000 7000 1200 0 0 0 7.9 0", [] { return gFileSettings.coordinates.autoReferenceRun; }, 3, false},
    {"mounted flags read as -1", kCommon, "Coordinates", "TableSize", "False 7 0 21000 23000 7000 1200 0 0 2 0 0", [] { return gFileSettings.coordinates.uAxisInstalled; }, -1, false},
    {"table size eleven words", kCommon, "Coordinates", "TableSize", "False 7 0 21000 23000 7000 1200 0 0 2 0", [] { return gFileSettings.coordinates.uAxisInstalled; }, 0, true},
    {"always a lathe", kCommon, "Coordinates", "TableOptions", "0", [] { return gFileSettings.machineIsLathe; }, -1, false},
    {"reference directions bits 0 to 3", kCommon, "Coordinates", "EndSwitch", "31", [] { return gFileSettings.coordinates.referenceDirections; }, 15, false},
    {"reference directions whole part", kCommon, "Coordinates", "EndSwitch", "-0.5", [] { return gFileSettings.coordinates.referenceDirections; }, 15, false},
    {"measure mode limited", kCommon, "Coordinates", "ToolMeasureMode", "5", [] { return gFileSettings.coordinates.toolMeasureMode; }, 1, false},
    {"measure mode not negative", kCommon, "Coordinates", "ToolMeasureMode", "-3", [] { return gFileSettings.coordinates.toolMeasureMode; }, 0, false},
    {"C axis from a word", kCommon, "Coordinates", "CAxis", "1", [] { return gFileSettings.coordinates.cAxisPresent; }, -1, false},
    {"operating mode: its leading number", kCommon, "Coordinates", "OperatingMode", "2 x", [] { return gFileSettings.coordinates.operatingMode; }, 2, false},
    {"operating mode beyond 16 bits", kCommon, "Coordinates", "OperatingMode", "40000", [] { return gFileSettings.coordinates.operatingMode; }, 1, true},
    {"U end switch whole part", kCommon, "Coordinates", "EndSwitchU", "1.9", [] { return gFileSettings.coordinates.uAxisEndSwitch; }, 1, false},
    {"table format word flag", kCommon, "Coordinates", "TableSize", "wahr 7 0 21000 23000 7000 1200 0 0 0 0 0", [] { return gFileSettings.coordinates.specialTableFormat; }, -1, false},
    {"table format other word keeps it", kCommon, "Coordinates", "TableSize", "ja 7 0 21000 23000 7000 1200 0 0 0 0 0", [] { return gFileSettings.coordinates.specialTableFormat * 10 + gFileSettings.coordinates.tableFormatIndex; }, 7, false},
    {"table position beyond 32 bits", kCommon, "Coordinates", "TablePos", "1 2 3 4 3000000000", [] { return gStartup.tablePosition[0]; }, 0, true},
    // A key that gives no position at all is marked unknown (the next
    // connection says so), whatever the flag beside it says; numbers are taken.
    {"table position empty: unknown", kCommon, "Coordinates", "TablePos", "", [] { return gStartup.tablePositionUnknown; }, -1, false},
    {"table position no number: unknown", kCommon, "Coordinates", "TablePos", "1 2 x 4 5", [] { return gStartup.tablePositionUnknown; }, -1, false},
    {"table position taken: known", kCommon, "Coordinates", "TablePos", "1 2 3 4 5", [] { return gStartup.tablePositionUnknown * 10 + gStartup.tablePosition[2]; }, 3, false},
    {"zero point without remark", kCommon, "Coordinates", "ZeroPoint 3", "1 2 3 4 5", [] { return gZeroPointTable[3].c; }, 5, false},
    {"zero point too short", kCommon, "Coordinates", "ZeroPoint 3", "1 2 3 4", [] { return gZeroPointTable[3].x; }, 0, true},
    {"feed factor as a single", kCommon, "Coordinates", "TableType", "7000 0 0 0 27000 0 0 0 .5 .01 .01 .01 2 1", [] { return gFileSettings.coordinates.machineKindFeedFactor[0] * 100 + gFileSettings.coordinates.machineKindIndex * 10 + gFileSettings.coordinates.spindleIndex; }, 71, false},
    // ToolChanger and Turning
    {"active tool above 20", kCommon, "ToolChanger", "ActiveTool", "25", [] { return gStartup.activeTool; }, 0, true},
    {"active tool below 0", kCommon, "ToolChanger", "ActiveTool", "-1", [] { return gStartup.activeTool; }, 0, true},
    {"active tool rounds half to even", kCommon, "ToolChanger", "ActiveTool", "4.5", [] { return gStartup.activeTool; }, 4, false},
    {"changer place not a number keeps its default", kCommon, "ToolChanger", "UPos 2", "abc", [] { return gStartup.toolTable[2].uPosition; }, 4500, true},
    {"tool length", kCommon, "ToolChanger", "ToolLength 20", "-1250", [] { return gStartup.toolTable[20].length; }, -1250, false},
    {"tool changer: its leading number", kCommon, "ToolChanger", "ToolChangerPresent", "-1 -1", [] { return gFileSettings.toolChanger.toolChangerOn; }, -1, false},
    {"fixed correction beyond 16 bits", kCommon, "ToolChanger", "FixedToolCorrection", "99999", [] { return gFileSettings.toolChanger.toolCorrectionMemoryOn; }, 0, true},
    // MachiningUnits
    {"C axis record", kCommon, "MachiningUnits", "CAxisParameter", "-1 2 0 1 30 20 3200 0", [] { return gFileSettings.machiningUnits.cAxis.motorTeeth * 10000 + gFileSettings.machiningUnits.cAxis.stepsPerRevolution; }, 303200, false},
    {"C axis without motor teeth", kCommon, "MachiningUnits", "CAxisParameter", "-1 2 0 1 0 20 3200 0", [] { return gFileSettings.machiningUnits.cAxis.stepsPerRevolution; }, 1600, true},
    {"servo C axis without spindle teeth", kCommon, "MachiningUnits", "HighPowerCAxisParameter", "-1 2 0 1 30 0 3200 0", [] { return gFileSettings.machiningUnits.highPowerCAxis.activated; }, 0, true},
    {"backlash", kCommon, "Turning", "SpindleFailure", "5 5 8", [] { return gFileSettings.turning.axisBacklash[2]; }, 8, false},
    {"backlash needs three words", kCommon, "Turning", "SpindleFailure", "5 5", [] { return gFileSettings.turning.axisBacklash[0]; }, 0, true},
    // Colors
    {"colour rounds half to even", kUser, "Colors", "Color Layer 3", "255.5", [] { return gFileSettings.colors.layerColors[3]; }, 256, false},
};

// Runs every row of kCases through its own start. The checks are EXPECTs, so one wrong row is
// reported and the following rows still run.
TEST_F(SettingsTest, KeyRulesMasksAndLimits) {
  CompleteFiles();
  // The complete files are kept in memory once and written back for each row, so neither the key
  // changed by the previous row nor anything its start wrote can reach the next one.
  const std::string common = CommonBytes(), user = UserBytes();
  for (const KeyCase& c : kCases) {
    SCOPED_TRACE(std::string(c.name) + ": " + c.key + "=" + c.value);
    // Without this, values left by the previous row could pass for values read from the file. It
    // also sets the two settings paths again, which the following lines use.
    ResetAll();
    // WriteFile is given a path relative to the temporary root, while the settings paths start at
    // the root's own location, hence the conversion.
    folders.WriteFile(fs::relative(gCommonIniPath, folders.root()).string(), common);
    folders.WriteFile(fs::relative(gUserIniPath, folders.root()).string(), user);
    // This must follow the two writes, which would otherwise overwrite the changed key.
    SetKeyIn(c.home == kUser ? gUserIniPath : gCommonIniPath, c.section, c.key, c.value);
    const int16_t errorFlag = Start();
    EXPECT_EQ(c.setting(), c.expected);
    // The error flag is -1 or 0, not a count, so a row cannot tell one fault from several.
    EXPECT_EQ(errorFlag, c.fault ? -1 : 0);
  }
}

// Covers the remark as the sixth and later words of a zero point, first from a file and then
// through a save and a second start.
TEST_F(SettingsTest, ZeroPointRemarkKeepsOneBlankBetweenWords) {
  CompleteFiles();
  // Three blanks and a tab separate the words here; each run of them becomes one blank, so the
  // remark reads "Platte vorn links" in memory and again in the file after saving. The five
  // numbers before it are not affected.
  SetKeyIn(gCommonIniPath, "Coordinates", "ZeroPoint 4", "-100 250 0 0 0 Platte   vorn\tlinks");
  EXPECT_EQ(Start(), 0);
  EXPECT_EQ(gZeroPointTable[4].x, -100);
  EXPECT_EQ(gZeroPointTable[4].remark, "Platte vorn links");
  // Entry 5 gets a number beside its empty remark so that the entry can be recognised both in the
  // saved bytes and after the next start.
  gZeroPointTable[5].remark = "";
  gZeroPointTable[5].x = 7;
  SaveAllSettings();
  EXPECT_EQ(KeyIn(gCommonIniPath, "Coordinates", "ZeroPoint 4"), "-100 250 0 0 0 Platte vorn links");
  // An empty remark is written as five numbers and a blank, and read back.
  EXPECT_NE(CommonBytes().find("ZeroPoint 5= 7 0 0 0 0 \r\n"), std::string::npos);
  // Clears the table in memory, so the 7 checked below can only have come from the saved file.
  ResetAll();
  EXPECT_EQ(Start(), 0);
  EXPECT_EQ(gZeroPointTable[5].x, 7);
  EXPECT_EQ(gZeroPointTable[5].remark, "");
}

// A start fills gFileSettings, and for the keys below it also sets the values the program works
// with. The test first checks those working values, then reads an older file that may change
// gFileSettings only.
TEST_F(SettingsTest, ReadersSetSomeWorkingValuesAtOnce) {
  CompleteFiles();
  SetKeyIn(gCommonIniPath, "Miscellaneous", "File-Export", "1");
  SetKeyIn(gCommonIniPath, "Miscellaneous", "HelixInUse", "1");
  SetKeyIn(gCommonIniPath, "Miscellaneous", "HelixRadius", "1 2");  // refused, working value still set
  SetKeyIn(gCommonIniPath, "Miscellaneous", "Spooler", "-1");
  SetKeyIn(gCommonIniPath, "Turning", "SpindleFailure", "5 5 8");
  SetKeyIn(gUserIniPath, "Colors", "Color Table", "255");
  // A value that differs from the expected colour, so the check below proves that the start sets
  // it.
  gStartup.manualPositionColors.back = 1;
  // Differs from both the refused text and the expected 100. HelixRadius "1 2" has two words where
  // one is required, so the file setting stays at its default of 100, and that default is still
  // passed on to the working value.
  gHelixRadiusPercent = 55;

  // The refused HelixRadius raises the flag, yet the keys read alongside it still take effect, as
  // the following checks show.
  EXPECT_EQ(Start(), -1);
  EXPECT_EQ(gExportFlags, 1);
  EXPECT_EQ(gHelixAutoAdd, 1);
  EXPECT_EQ(gHelixRadiusPercent, 100);
  EXPECT_EQ(gSettings.miscellaneous.spoolerOn, -1);
  EXPECT_EQ(gSettings.turning.axisBacklash, (std::array<int32_t, 3>{5, 5, 8}));
  EXPECT_EQ(gTableColor, 255);
  // Comparing the whole list proves that the drawing area was coloured exactly once during this
  // start.
  EXPECT_EQ(hooks.backColors, std::vector<int32_t>{255});
  EXPECT_EQ(gStartup.manualPositionColors.back, 0x00FF00);
  EXPECT_EQ(gStartup.manualPositionColors.text, 0x000080);

  // The previous generation's reader leaves the working values alone.
  const std::string v4 = folders.WriteFile("program/talvo4.ini",
                                           "[Miscellaneous]\r\nFile-Export= 0\r\n[Turning]\r\nSpindleFailure= 1 1 1\r\n"
                                           "[Colors]\r\nColor Table= 0\r\n");
  // The flag is needed for the call but not checked; this part is about where the values land.
  int16_t errorFlag = 0;
  ReadVersion4Settings(v4, errorFlag);
  // Each pair below sets the file value against the working value. The older file says 0 for
  // File-Export and the file setting follows, while gExportFlags keeps the 1 from the start. In
  // the same way the backlash is 1 against 5 and the table colour 0 against 255.
  EXPECT_EQ(gFileSettings.miscellaneous.exportFlags, 0);
  EXPECT_EQ(gExportFlags, 1);
  EXPECT_EQ(gFileSettings.turning.axisBacklash[0], 1);
  EXPECT_EQ(gSettings.turning.axisBacklash[0], 5);
  EXPECT_EQ(gFileSettings.colors.tableColor, 0);
  EXPECT_EQ(gTableColor, 255);
  // Still the single call from the start, so the older reader does not recolour the drawing area
  // either.
  EXPECT_EQ(hooks.backColors.size(), 1u);
}

// The size of the active tool has no key of its own in this test: ActiveTool names place 5, and
// the size has to come from the entry "Tool 5". Both keys belong to the same start, so the size
// must be taken once the number and the table are known.
TEST_F(SettingsTest, ActiveToolSizeFollowsTheToolTable) {
  CompleteFiles();
  SetKeyIn(gCommonIniPath, "ToolChanger", "ActiveTool", "5");
  SetKeyIn(gCommonIniPath, "ToolChanger", "Tool 5", "250");
  EXPECT_EQ(Start(), 0);
  EXPECT_EQ(gStartup.activeToolSize, 250);
}

// A section that is missing altogether is not a fault. The start writes it with its defaults, and
// the test reads the file again to see them.
TEST_F(SettingsTest, CommonFileWithoutToolChangerGetsEveryKey) {
  CompleteFiles();
  std::string common = CommonBytes();
  // The cut runs from one section heading to the next, so it depends on the saved file holding
  // [ToolChanger] directly before [Turning]; a section between them would be removed as well.
  const size_t from = common.find("[ToolChanger]"), to = common.find("[Turning]");
  common.erase(from, to - from);
  folders.WriteFile(fs::relative(gCommonIniPath, folders.root()).string(), common);
  EXPECT_EQ(Start(), 0);
  const auto keys = GetPrivateProfileSection("ToolChanger", gCommonIniPath);
  // The 60 are three numbered keys, Tool, ToolLength and UPos, for each of 20 places. The other
  // five are single keys, so adding a key to the section changes this sum.
  EXPECT_EQ(keys.size(), 2u + 60u + 1u + 2u);
  // The checked defaults rise by 4500 per place and start again after eight: place n gives 4500 *
  // ((n - 1) mod 8). Place 8 gives 7 * 4500 = 31500, place 9 returns to 0, and place 20 gives 19
  // mod 8 = 3, so 13500.
  EXPECT_EQ(KeyIn(gCommonIniPath, "ToolChanger", "UPos 1"), "0");
  EXPECT_EQ(KeyIn(gCommonIniPath, "ToolChanger", "UPos 2"), "4500");
  EXPECT_EQ(KeyIn(gCommonIniPath, "ToolChanger", "UPos 8"), "31500");
  EXPECT_EQ(KeyIn(gCommonIniPath, "ToolChanger", "UPos 9"), "0");
  EXPECT_EQ(KeyIn(gCommonIniPath, "ToolChanger", "UPos 20"), "13500");
}

// Labels end up in two places: relay texts in gStartup and voltage output names in gFileSettings.
TEST_F(SettingsTest, LabelsAreTrimmedTextsAndOnlyTheStartReadsThem) {
  CompleteFiles();
  // The blanks around the word must be gone after the start, while the word itself stays
  // unchanged.
  SetKeyIn(gCommonIniPath, "Labels", "Relais3Text", "   Absaugung  ");
  SetKeyIn(gCommonIniPath, "Labels", "SpannungU1k", "Spindel");
  EXPECT_EQ(Start(), 0);
  // The number in the key is the index here, so Relais3Text fills entry 3. Entry 4 was not given a
  // text and stays empty, which shows that the value does not spill into its neighbour.
  EXPECT_EQ(gStartup.relayNameTexts[3], "Absaugung");
  EXPECT_EQ(gStartup.relayNameTexts[4], "");
  EXPECT_EQ(gFileSettings.labels.voltageOutputNames[2], "Spindel");
}

// The value travels in one direction, from memory to the file. A start must ignore what the file
// says, and a save must replace it.
TEST_F(SettingsTest, MachiningTimeIsWrittenOnly) {
  CompleteFiles();
  // A number that cannot be mistaken for the default: if the start read the key, the check below
  // would see 999 instead of 0.
  SetKeyIn(gCommonIniPath, "Operating Times", "MachiningTime", "999");
  EXPECT_EQ(Start(), 0);
  EXPECT_EQ(gFileSettings.operatingTimes.machiningTime, 0);
  // Set directly in gFileSettings, the copy that SaveAllSettings writes from. The fraction shows
  // that the time is stored as a real number and not rounded to whole units, and the new text
  // replaces the 999.
  gFileSettings.operatingTimes.machiningTime = 3600.5;
  SaveAllSettings();
  EXPECT_EQ(KeyIn(gCommonIniPath, "Operating Times", "MachiningTime"), "3600.5");
}

}  // namespace
