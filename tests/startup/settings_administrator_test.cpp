// Section Administrator: the window state, the database folder and the
// status link, and the colours the readers apply at once.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "core/state.h"
#include "platform/folders.h"
#include "platform/registry.h"
#include "settings_fixture.h"
#include "startup/settings/settings_files.h"
#include "startup/state.h"
#include "support/test_ports.h"
#include "support/unprivileged.h"

namespace {

TEST_F(SettingsTest, WindowStateIsTakenOnlyAfterANormalStart) {
  CompleteFiles();
  SetKeyIn(gUserIniPath, "Administrator", "WindowState", "2");
  EXPECT_EQ(Start(), 0);
  EXPECT_EQ(gStartWindowState, 2);
  EXPECT_EQ(hooks.appliedStates, std::vector<int16_t>{2});

  // Started minimised: the saved state is not read.
  ResetAll();
  hooks.appliedStates.clear();
  gStartWindowState = 1;
  EXPECT_EQ(Start(), 0);
  EXPECT_EQ(gStartWindowState, 1);
  EXPECT_EQ(hooks.appliedStates, std::vector<int16_t>{1});

  // The writer records the main window's state at the time of the save.
  hooks.windowState = 2;
  SaveAllSettings();
  EXPECT_EQ(KeyIn(gUserIniPath, "Administrator", "WindowState"), "2");
}

TEST_F(SettingsTest, DatabaseFolderFallsBackToTheProgramFolder) {
  CompleteFiles();
  const std::string elsewhere = folders.root() + "/db";
  SetKeyIn(gCommonIniPath, "Administrator", "DatabasePath", elsewhere);
  // Neither folder holds the database: the configured folder stays.
  EXPECT_EQ(Start(), 0);
  EXPECT_EQ(gDatabaseFolder, elsewhere);
  // Only the program folder holds it: the program folder is used.
  folders.WriteFile("program/talvo45.db3", "x");
  ResetAll();
  EXPECT_EQ(Start(), 0);
  EXPECT_EQ(gDatabaseFolder, GetProgramFolder());
  // Both hold it: the configured folder stays.
  folders.WriteFile("db/talvo45.db3", "x");
  SetKeyIn(gCommonIniPath, "Administrator", "DatabasePath", elsewhere);
  ResetAll();
  EXPECT_EQ(Start(), 0);
  EXPECT_EQ(gDatabaseFolder, elsewhere);
}

// An installed program folder the user may not write: the database the
// program writes is the user's copy beside the common settings, made once.
TEST_F(SettingsTest, ADatabaseInAProgramFolderTheUserMayNotWriteIsCopiedForTheUser) {
  CompleteFiles();
  folders.WriteFile("program/talvo45.db3", "shipped");
  const std::string own = std::filesystem::path(gCommonIniPath).parent_path().string();
  if (!RunUnprivileged({folders.root()}, [&] {
        ASSERT_EQ(chmod(folders.program().c_str(), 0555), 0);
        ResetAll();
        EXPECT_EQ(Start(), 0);
        EXPECT_EQ(gDatabaseFolder, own);
        EXPECT_EQ(ReadWholeFile(own + "/talvo45.db3"), "shipped");
        EXPECT_FALSE(std::filesystem::exists(own + "/talvo45.db3.neu"));
        // The user's copy is kept from then on, whatever the program ships.
        ASSERT_EQ(chmod(folders.program().c_str(), 0755), 0);
        folders.WriteFile("program/talvo45.db3", "newer");
        ASSERT_EQ(chmod(folders.program().c_str(), 0555), 0);
        ResetAll();
        EXPECT_EQ(Start(), 0);
        EXPECT_EQ(ReadWholeFile(own + "/talvo45.db3"), "shipped");
        ASSERT_EQ(chmod(folders.program().c_str(), 0755), 0);
      }))
    return;
  // A program folder the user may write keeps its database.
  ResetAll();
  EXPECT_EQ(Start(), 0);
  EXPECT_EQ(gDatabaseFolder, GetProgramFolder());
}

TEST_F(SettingsTest, StatusLinkNeedsAServerAndAComputerName) {
  CompleteFiles();
  const std::string fileBefore = KeyIn(gCommonIniPath, "Administrator", "ZarnServerName");
  EXPECT_EQ(fileBefore, "");  // no default host
  SetKeyIn(gCommonIniPath, "Administrator", "ContactZarnServer", "-1");
  EXPECT_EQ(Start(), 0);
  EXPECT_EQ(gStatusLinkOn, 0);

  RegistryStore named;
  named.SetStringValue(kHkeyLocalMachine, kNetworkNamesKey, kComputerNameValue, "WERKSTATT");
  RegistryPort().Install(&named);
  SetKeyIn(gCommonIniPath, "Administrator", "ZarnServerName", "fertigung.local");
  SetKeyIn(gCommonIniPath, "Administrator", "ZarnServerPort", "2100");
  ResetAll();
  EXPECT_EQ(Start(), 0);
  EXPECT_EQ(gComputerName, "WERKSTATT");
  EXPECT_EQ(gStatusLinkOn, -1);
  EXPECT_EQ(gStatusServerName, "fertigung.local");
  EXPECT_EQ(gStatusServerPort, 2100);

  // An empty value keeps the name in hand and writes it back.
  SetKeyIn(gCommonIniPath, "Administrator", "ZarnServerName", "");
  int16_t errorFlag = 0;
  LoadAllSettings(errorFlag);
  EXPECT_EQ(errorFlag, 0);
  EXPECT_EQ(gStatusLinkOn, -1);
  EXPECT_EQ(KeyIn(gCommonIniPath, "Administrator", "ZarnServerName"), "fertigung.local");

  // A computer without a network name never uses the link.
  RegistryStore unnamed;
  RegistryPort().Install(&unnamed);
  ResetAll();
  EXPECT_EQ(Start(), 0);
  EXPECT_EQ(gStatusLinkOn, 0);
  RegistryPort().Install(&DefaultTestPorts().registry);
}

TEST_F(SettingsTest, UserFileWithoutColoursIsCompletedWithTheDefaults) {
  CompleteFiles();
  std::string user = UserBytes();
  const size_t from = user.find("[Colors]"), to = user.find("[Miscellaneous]");
  user.erase(from, to - from);
  folders.WriteFile(std::filesystem::relative(gUserIniPath, folders.root()).string(), user);
  EXPECT_EQ(Start(), 0);
  EXPECT_EQ(KeyIn(gUserIniPath, "Colors", "Color Layer 1"), "65280");
  EXPECT_EQ(KeyIn(gUserIniPath, "Colors", "Color Layer 10"), "255");
  EXPECT_EQ(KeyIn(gUserIniPath, "Colors", "Color Table"), "12632256");
  EXPECT_EQ(hooks.backColors, std::vector<int32_t>{12632256});
}

}  // namespace
