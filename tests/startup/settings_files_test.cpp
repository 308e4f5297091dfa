// The settings files as a whole: the first start, completing and correcting
// files, the import of a parameter file and the older files of the program
// folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/path_helpers.h"
#include "core/state.h"
#include "platform/folders.h"
#include "platform/ini_file.h"
#include "settings_fixture.h"
#include "startup/settings/settings_files.h"
#include "startup/state.h"

namespace {

namespace fs = std::filesystem;

TEST_F(SettingsTest, FirstStartCreatesBothFilesWithEveryKeyTheReaderReads) {
  ASSERT_FALSE(fs::exists(gCommonIniPath));
  const int64_t writesBefore = IniFileWriteCount();
  LoadStartupSettings();
  ExpectGolden(CommonBytes(), "first_start_common.ini");
  ExpectGolden(UserBytes(), "first_start_user.ini");
  // Hundreds of keys completed, each file written once.
  EXPECT_EQ(IniFileWriteCount() - writesBefore, 2);
  EXPECT_TRUE(fs::is_directory(pictures));  // the default picture folder is created

  ResetAll();
  EXPECT_EQ(Start(), 0);
}

TEST_F(SettingsTest, SaveWritesEverySectionInItsOrder) {
  SetSettingsDefaults();
  SaveAllSettings();
  ExpectGolden(CommonBytes(), "save_common.ini");
  ExpectGolden(UserBytes(), "save_user.ini");
}

TEST_F(SettingsTest, SaveAfterFirstStartReplacesInPlaceAndAppendsTheWrittenOnlySections) {
  LoadStartupSettings();
  SaveAllSettings();
  // Keys the readers never read are added behind the last key of their section.
  std::string expected = Golden("first_start_common.ini");
  for (const auto& [after, key] : {std::pair{"InspectionInterval= 1.25 1.25 1.25\r\n", "VerifyValue= 0\r\n"}}) {
    const size_t at = expected.find(after);
    ASSERT_NE(at, std::string::npos) << after;
    expected.insert(at + std::string(after).size(), key);
  }
  EXPECT_EQ(CommonBytes(), expected + "[C-Axis]\r\nTableSize= 1048575\r\n[Operating Times]\r\nMachiningTime= 0\r\n");
  ExpectGolden(UserBytes(), "first_start_user.ini");
}

TEST_F(SettingsTest, CompleteFilesAreReadWithoutWriting) {
  CompleteFiles();
  const std::string common = CommonBytes(), user = UserBytes();
  const int64_t writesBefore = IniFileWriteCount();
  EXPECT_EQ(Start(), 0);
  EXPECT_EQ(IniFileWriteCount(), writesBefore);
  EXPECT_EQ(CommonBytes(), common);
  EXPECT_EQ(UserBytes(), user);
  // No temporary file is left beside the settings files (the working
  // folders beside the shared one are folders).
  for (const auto& dir : {fs::path(gCommonIniPath).parent_path(), fs::path(gUserIniPath).parent_path()}) {
    int files = 0;
    for (const auto& e : fs::directory_iterator(dir)) files += e.is_directory() ? 0 : 1;
    EXPECT_EQ(files, 1) << dir;
  }
}

TEST_F(SettingsTest, MissingAndEmptyKeysAreWrittenBackWithTheValueInHand) {
  CompleteFiles();
  // A file without the key, and a key present with nothing after the equals sign.
  std::string common = CommonBytes();
  const std::string line = "PcIndex= 100\r\n";
  ASSERT_NE(common.find(line), std::string::npos);
  common.erase(common.find(line), line.size());
  folders.WriteFile(fs::relative(gCommonIniPath, folders.root()).string(), common);
  SetKeyIn(gUserIniPath, "Colors", "Color Table", "");
  SetKeyIn(gCommonIniPath, "Simulation", "OpenGL", "150");

  EXPECT_EQ(Start(), 0);
  EXPECT_EQ(gFileSettings.simulation.glSimSpeedSlider, 150);
  EXPECT_EQ(KeyIn(gCommonIniPath, "Simulation", "PcIndex"), "100");
  EXPECT_EQ(KeyIn(gUserIniPath, "Colors", "Color Table"), "12632256");
  EXPECT_EQ(KeyIn(gCommonIniPath, "Simulation", "OpenGL"), "150");
}

TEST_F(SettingsTest, MalformedKeyKeepsItsValueAndBothFilesAreRewritten) {
  CompleteFiles();
  SetKeyIn(gCommonIniPath, "Printing", "Page margins", "5 5 5 5 5");  // one value too many
  SetKeyIn(gUserIniPath, "Coordinates", "Display", "0 9");            // no mode bits at all
  SetKeyIn(gCommonIniPath, "Miscellaneous", "Counter", "1 1 57");

  EXPECT_EQ(Start(), -1);
  EXPECT_EQ(gFileSettings.printing.pageMargins, (std::array<int32_t, 4>{1800, 1000, 1000, 1000}));
  EXPECT_EQ(gFileSettings.coordinateModeMask, 5);
  EXPECT_EQ(gCoordinateModeMask, 5);
  // The save at the end of the reading writes the current values, the
  // corrected and the newly read ones, and the written-only sections.
  EXPECT_EQ(KeyIn(gCommonIniPath, "Printing", "Page margins"), "1800 1000 1000 1000");
  EXPECT_EQ(KeyIn(gUserIniPath, "Coordinates", "Display"), "5 9");
  EXPECT_EQ(KeyIn(gCommonIniPath, "Miscellaneous", "Counter"), "1 1 57");

  ResetAll();
  EXPECT_EQ(Start(), 0);
}

TEST_F(SettingsTest, ImportReadsPerUserKeysFromTheUserFileAndWritesNothingUnlessAsked) {
  CompleteFiles();
  EXPECT_EQ(Start(), 0);
  SetKeyIn(gUserIniPath, "Coordinates", "Display", "6 4");
  const std::string common = CommonBytes(), user = UserBytes();
  const std::string param = folders.WriteFile("program/param.ini",
                                              "[Coordinates]\r\nDisplay= 1 12\r\nTablePara= 3 70 40 20\r\n"
                                              "[Colors]\r\nColor Table= 255\r\n"
                                              "[Printing]\r\nOption= 2\r\n"
                                              "[Labels]\r\nRelais1Text=Pumpe\r\n");
  const std::string paramBytes = ReadWholeFile(param);
  const int64_t writesBefore = IniFileWriteCount();

  ImportSettingsFile(param, 0);
  EXPECT_EQ(IniFileWriteCount(), writesBefore);
  EXPECT_EQ(ReadWholeFile(param), paramBytes);
  EXPECT_EQ(CommonBytes(), common);
  EXPECT_EQ(UserBytes(), user);
  // Per-user keys from the per-user file, the others from the given file.
  EXPECT_EQ(gFileSettings.coordinateModeMask, 6);
  EXPECT_EQ(gFileSettings.coordinates.machineType, 4);
  EXPECT_EQ(gFileSettings.colors.tableColor, 12632256);
  EXPECT_EQ(gFileSettings.coordinates.serialPort, 3);
  EXPECT_EQ(gFileSettings.coordinates.speedFactorAll, 70);
  EXPECT_EQ(gFileSettings.printing.printScaleMode, 2);
  EXPECT_EQ(gStartup.relayNameTexts[1], "");  // labels are never imported
  // Keys the file lacks keep their values.
  EXPECT_EQ(gFileSettings.printing.pageMargins[0], 1800);
  EXPECT_EQ(gFileSettings.simulation.glSimSpeedSlider, 200);

  ImportSettingsFile(param, -1);
  EXPECT_EQ(KeyIn(gCommonIniPath, "Coordinates", "TablePara"), "3 70 40 20");
  EXPECT_EQ(KeyIn(gCommonIniPath, "Printing", "Option"), "2");
  EXPECT_EQ(KeyIn(gUserIniPath, "Coordinates", "Display"), "6 4");
  EXPECT_FALSE(HasKey(param, "Printing", "Settings"));
}

TEST_F(SettingsTest, ImportCorrectsLikeTheStartButKeepsNoFlag) {
  CompleteFiles();
  EXPECT_EQ(Start(), 0);
  const std::string param = folders.WriteFile("program/param.ini",
                                              "[Coordinates]\r\nTablePara= 12 70 40 20\r\nTableSize=True 1 2\r\n"
                                              "[Turning]\r\nSpindleFailure= 4 4\r\n"
                                              "[ToolChanger]\r\nActiveTool= 33\r\n");
  gStartup.activeTool = 5;
  ImportSettingsFile(param, 0);
  EXPECT_EQ(gFileSettings.coordinates.serialPort, 1);
  EXPECT_EQ(gFileSettings.coordinates.speedFactorAll, 70);
  EXPECT_EQ(gFileSettings.coordinates.specialTableFormat, 0);  // wrong count: nothing taken
  EXPECT_EQ(gFileSettings.turning.axisBacklash, (std::array<int32_t, 3>{0, 0, 0}));
  EXPECT_EQ(gStartup.activeTool, 0);
  EXPECT_FALSE(HasKey(param, "Coordinates", "Display"));
}

TEST_F(SettingsTest, WordFlagTakesTrueWahrFalseAndFalschAndIgnoresOtherWords) {
  CompleteFiles();
  EXPECT_EQ(Start(), 0);
  struct Case {
    const char* word;
    int16_t before;
    int16_t after;
  };
  const Case cases[] = {{"wahr", 0, -1}, {"TRUE", 0, -1}, {"False", -1, 0},
                        {"falsch", -1, 0}, {"ja", -1, -1},  {"ja", 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    const std::string param = folders.WriteFile(
        "program/param.ini",
        std::string("[Coordinates]\r\nTableSize=") + c.word + " 7 0 21000 23000 7000 1200 0 0 0 0 0\r\n");
    gFileSettings.coordinates.specialTableFormat = c.before;
    ImportSettingsFile(param, 0);
    EXPECT_EQ(gFileSettings.coordinates.specialTableFormat, c.after);
  }
}

// "talvo4.ini" and "Zarn3.ini" in the program folder, found whatever their case.
TEST_F(SettingsTest, OlderFilesGiveTheStartValuesOfTheFirstStart) {
  const std::string v4 = folders.WriteFile("program/TALVO4.INI",
                                           "[Coordinates]\r\n"
                                           "TableSize=False 3 1 30000 40000 8000 1500 -1 0 3 0\r\n"
                                           "TablePos= 10 20 30 40\r\n"
                                           "ZeroPoint 2= 100 200 300 400 Spannplatte links\r\n"
                                           "ToolLength= 1 2 3 4711\r\n"
                                           "[Printing]\r\nOption= 0\r\n");
  folders.WriteFile("program/zarn3.ini", "[Simulation]\r\nOpenGL= 120\r\n[Printing]\r\nOption= 2\r\n");
  LoadStartupSettings();

  EXPECT_EQ(gFileSettings.coordinates.tableFormatIndex, 3);
  EXPECT_EQ(gFileSettings.coordinates.zStrokeIndex, 2);  // the old index 1 is the new 2
  EXPECT_EQ(gFileSettings.coordinates.tableTravel, (std::array<int32_t, 5>{30000, 40000, 8000, 1500, 1048575}));
  EXPECT_EQ(gFileSettings.coordinates.toolLengthSensorMounted, -1);
  EXPECT_EQ(gFileSettings.coordinates.autoReferenceRun, 3);
  EXPECT_EQ(gStartup.tablePosition, (std::array<int32_t, 5>{10, 20, 30, 40, 0}));
  EXPECT_EQ(gZeroPointTable[2].x, 100);
  EXPECT_EQ(gZeroPointTable[2].u, 400);
  EXPECT_EQ(gZeroPointTable[2].remark, "Spannplatte links");
  EXPECT_EQ(gStartup.toolMeasurement.referenceLength, 4711);
  // Read from the new files after the old ones: the first start carries the
  // older values over; "Zarn3.ini" comes after "talvo4.ini".
  EXPECT_EQ(gFileSettings.printing.printScaleMode, 2);
  EXPECT_EQ(gFileSettings.simulation.glSimSpeedSlider, 120);
  EXPECT_EQ(KeyIn(gCommonIniPath, "Coordinates", "TableSize"), "False 3 2 30000 40000 8000 1500 1048575 -1 0 3 0");
  EXPECT_EQ(KeyIn(gCommonIniPath, "Coordinates", "ZeroPoint 2"), "100 200 300 400 0 Spannplatte links");
  EXPECT_EQ(KeyIn(gCommonIniPath, "Printing", "Option"), "2");
  // The measured reference is kept (the new file has the key, written with
  // the older value), so no reference is pending.
  EXPECT_EQ(gStartup.toolMeasurement.referencePending, 0);
  EXPECT_EQ(KeyIn(gCommonIniPath, "Coordinates", "ToolMeasured"), "0");

  // Keys the old file lacks are added to it, except those its generation never had.
  EXPECT_EQ(KeyIn(v4, "DefaultPath", "CAD"), GetProgramDataFolder() + "/Beispiele");
  EXPECT_TRUE(HasKey(v4, "Miscellaneous", "FontUnit"));
  EXPECT_FALSE(HasKey(v4, "Miscellaneous", "LookAhead"));
  EXPECT_FALSE(HasKey(v4, "Miscellaneous", "UserMarkPointSize"));
  EXPECT_FALSE(HasKey(v4, "Coordinates", "OperatingMode"));
  EXPECT_FALSE(HasKey(v4, "Labels", "Relais1Text"));
  EXPECT_FALSE(HasKey(v4, "C-Axis", "TableSize"));
  // "Zarn3.ini" is read like a parameter file: nothing is written into it.
  EXPECT_EQ(ReadWholeFile(folders.program() + "/zarn3.ini"), "[Simulation]\r\nOpenGL= 120\r\n[Printing]\r\nOption= 2\r\n");

  // At later starts the new files win.
  SetKeyIn(gCommonIniPath, "Printing", "Option", "1");
  ResetAll();
  LoadStartupSettings();
  EXPECT_EQ(gFileSettings.printing.printScaleMode, 1);
}

TEST_F(SettingsTest, FaultInTheOldFileMakesTheStartSave) {
  folders.WriteFile("program/talvo4.ini", "[Coordinates]\r\nTableSize=False 7 0 1 2 3\r\n");
  LoadStartupSettings();
  // A fault in talvo4.ini reaches LoadAllSettings, which saves at its end.
  EXPECT_EQ(KeyIn(gCommonIniPath, "C-Axis", "TableSize"), "1048575");
  EXPECT_EQ(gFileSettings.coordinates.tableTravel[0], 21000);
}

TEST_F(SettingsTest, Version4ZeroPointsAndListsHaveTheOlderForms) {
  const std::string v4 = folders.WriteFile("program/talvo4.ini",
                                           "[Coordinates]\r\n"
                                           "ZeroPoint 3= 1 2 3 4\r\n"       // no remark
                                           "ZeroPoint 4= 1 2 3\r\n"         // too short
                                           "TablePos= 1 2 3 4 5\r\n");      // the newer form
  int16_t errorFlag = 0;
  SetSettingsDefaults();
  ReadVersion4Settings(v4, errorFlag);
  EXPECT_EQ(errorFlag, -1);
  EXPECT_EQ(gZeroPointTable[3].z, 3);
  EXPECT_EQ(gZeroPointTable[3].remark, "");
  EXPECT_EQ(gZeroPointTable[4].x, 0);
  EXPECT_EQ(gZeroPointTable[4].remark, "unbenutzt");
  EXPECT_EQ(gStartup.tablePosition[0], 0);
  // The version-4 forms are what the reader adds to the old file.
  EXPECT_EQ(KeyIn(v4, "Coordinates", "ZeroPoint 5"), "0 0 0 0 unbenutzt");
  EXPECT_EQ(KeyIn(v4, "Coordinates", "TableSize"), "False 7 0 21000 23000 7000 4800 0 0 0 0");
}

}  // namespace
