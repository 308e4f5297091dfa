// The recent-file list and its section of the per-user settings file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/path_helpers.h"
#include "core/state.h"
#include "platform/codepage.h"
#include "settings_fixture.h"
#include "startup/recent_files.h"
#include "startup/settings/settings_files.h"
#include "startup/state.h"

namespace {

std::vector<std::string> Paths() { return {gRecentFiles.begin(), gRecentFiles.end()}; }

TEST_F(SettingsTest, RecentListKeepsTenNewestFirst) {
  for (int i = 1; i <= 11; ++i) AddRecentFile("/data/teil" + std::to_string(i) + ".cad", 0, 0);
  EXPECT_EQ(gRecentFiles[0], "/data/teil11.cad");
  EXPECT_EQ(gRecentFiles[9], "/data/teil2.cad");  // teil1 fell off
  EXPECT_EQ(hooks.menuRefreshes, 11);
}

TEST_F(SettingsTest, RecentListReplacesAFileOfTheSameName) {
  AddRecentFile("/a/eins.cad", 0, 0);
  AddRecentFile("/b/teil.cad", 0, 0);
  AddRecentFile("/c/zwei.znc", 1, 0);
  // Same file name in another folder and in other letters: that entry goes.
  AddRecentFile("  /x/TEIL.cad ", 17, 0);
  EXPECT_EQ(Paths(), (std::vector<std::string>{"/x/TEIL.cad", "/c/zwei.znc", "/a/eins.cad", "", "", "", "", "", "", ""}));
  EXPECT_EQ(gRecentFileKinds[0], 17);
  EXPECT_EQ(gRecentFileKinds[1], 1);
  // Umlauts count as letters too.
  AddRecentFile("/d/Über.cad", 0, 0);
  AddRecentFile("/e/über.cad", 2, 0);
  EXPECT_EQ(gRecentFiles[0], "/e/über.cad");
  EXPECT_EQ(gRecentFiles[1], "/x/TEIL.cad");
}

TEST_F(SettingsTest, RecentListIgnoresBlankPathsAndWorksOnlyWhenSwitchedOn) {
  AddRecentFile("   ", 0, -1);
  EXPECT_EQ(gRecentFiles[0], "");
  gRecentListEnabled = 0;
  AddRecentFile("/a/teil.cad", 0, -1);
  EXPECT_EQ(gRecentFiles[0], "");
  EXPECT_EQ(hooks.menuRefreshes, 0);
  EXPECT_FALSE(std::filesystem::exists(gUserIniPath));
}

TEST_F(SettingsTest, RecentFileWithSaveFlagSavesTheSettings) {
  SetSettingsDefaults();
  AddRecentFile("/daten/mit blank/teil.cad", 1, -1);
  EXPECT_EQ(KeyIn(gUserIniPath, "RecentFiles", "File 1"), "1 /daten/mit blank/teil.cad");
  EXPECT_EQ(KeyIn(gUserIniPath, "RecentFiles", "File 2"), "");
  EXPECT_NE(UserBytes().find("File 1= 1 /daten/mit blank/teil.cad\r\n"), std::string::npos);
}

TEST_F(SettingsTest, RecentFilesComeBackInTheirOrder) {
  CompleteFiles();
  SetKeyIn(gUserIniPath, "RecentFiles", "File 1", " 1 /daten/mit  blank.znc");
  SetKeyIn(gUserIniPath, "RecentFiles", "File 2", "/bare/path.cad");  // no kind: kind 0
  SetKeyIn(gUserIniPath, "RecentFiles", "File 3", "17 /vorlagen/muster.cdt");
  SetKeyIn(gUserIniPath, "RecentFiles", "File 5", "0 /alt/MUSTER.cdt");  // same name as File 3
  SetKeyIn(gUserIniPath, "RecentFiles", "File 10", "2 /dxf/plan.dxf");
  EXPECT_EQ(Start(), 0);
  EXPECT_EQ(Paths(), (std::vector<std::string>{"/daten/mit  blank.znc", "/bare/path.cad", "/vorlagen/muster.cdt",
                                               "/dxf/plan.dxf", "", "", "", "", "", ""}));
  EXPECT_EQ(gRecentFileKinds[0], 1);
  EXPECT_EQ(gRecentFileKinds[1], 0);
  EXPECT_EQ(gRecentFileKinds[2], 17);
  EXPECT_EQ(gRecentFileKinds[3], 2);

  SaveAllSettings();
  EXPECT_EQ(KeyIn(gUserIniPath, "RecentFiles", "File 1"), "1 /daten/mit  blank.znc");
  EXPECT_EQ(KeyIn(gUserIniPath, "RecentFiles", "File 4"), "2 /dxf/plan.dxf");
  EXPECT_EQ(KeyIn(gUserIniPath, "RecentFiles", "File 5"), "");
}

TEST_F(SettingsTest, RecentFileKindBeyondSixteenBitsIsRefused) {
  CompleteFiles();
  SetKeyIn(gUserIniPath, "RecentFiles", "File 1", "70000 /a/teil.cad");
  SetKeyIn(gUserIniPath, "RecentFiles", "File 2", "1 /a/zwei.cad");
  EXPECT_EQ(Start(), -1);
  EXPECT_EQ(Paths()[0], "/a/zwei.cad");
  EXPECT_EQ(Paths()[1], "");
}

// A recent file in a folder whose name holds letters Windows-1252 has no
// room for: the file opened, the settings saved, the program started again,
// and the list leads to that file. Paths the code page holds are stored as
// they always were, as ANSI bytes.
TEST_F(SettingsTest, RecentPathsOutsideTheCodePageComeBackWhole) {
  struct Case {
    const char* folder;  // below the test folder
    const char* file;
    const char* stored;  // the line's bytes after the test folder, nullptr: the path as ANSI
  };
  const Case cases[] = {
      {"Łódź Ordner €", "Teil Ő.cad", "/%C5%81%C3%B3d%C5%BA%20Ordner%20%E2%82%AC/Teil%20%C5%90.cad"},
      {"Müller Ordner €", "Teil ß.cad", nullptr},
      {"100% fertig", "Teil?.cad", nullptr},
      {"Łuk 100%", "a+b.cad", "/%C5%81uk%20100%25/a%2Bb.cad"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    ResetAll();
    SetSettingsDefaults();
    const std::string path = folders.WriteFile(std::string(c.folder) + "/" + c.file, "x");
    ASSERT_TRUE(std::filesystem::exists(std::filesystem::path(path)));
    AddRecentFile(path, 0, -1);
    const std::string bytes = UserBytes();
    const std::string line = "File 1= 0 " + (c.stored ? "file://" + folders.root() + c.stored : Utf8ToAnsi(path)) + "\r\n";
    EXPECT_NE(bytes.find(line), std::string::npos) << bytes;

    ResetAll();
    EXPECT_EQ(Start(), 0);
    EXPECT_EQ(gRecentFiles[0], path);
    EXPECT_EQ(gRecentFileKinds[0], 0);
    EXPECT_EQ(DoesFileExist(gRecentFiles[0]), -1) << "the list leads to the file";
  }
}

// What no path of this program written as a URI looks like is read as the
// path it stands for.
TEST_F(SettingsTest, RecentPathsThatAreNoWholeUriStayAsTheyStand) {
  CompleteFiles();
  SetKeyIn(gUserIniPath, "RecentFiles", "File 1", "0 file:///a/%C5%81/b%2.cad");  // cut escape
  SetKeyIn(gUserIniPath, "RecentFiles", "File 2", "0 file:///a/%FF%FE.cad");       // no UTF-8
  SetKeyIn(gUserIniPath, "RecentFiles", "File 3", "0 file:///a/%C5%81ukasz.cad");
  EXPECT_EQ(Start(), 0);
  EXPECT_EQ(Paths()[0], "file:///a/%C5%81/b%2.cad");
  EXPECT_EQ(Paths()[1], "file:///a/%FF%FE.cad");
  EXPECT_EQ(Paths()[2], "/a/Łukasz.cad");
}

}  // namespace
