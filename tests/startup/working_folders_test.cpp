// The working folders of a start: the program's own folders are made in the
// user's data folder (the shipped examples copied into "Beispiele"), and a
// stored folder that is not there falls back to the user's documents.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/path_helpers.h"
#include "core/state.h"
#include "settings_fixture.h"
#include "startup/settings/settings_files.h"
#include "startup/state.h"

namespace {

namespace fs = std::filesystem;

TEST_F(SettingsTest, TheFirstStartMakesTheWorkingFoldersInTheUsersDataFolder) {
  const std::string shipped = folders.WriteFile("program/Beispiele/Beispiel Drehteil.cad", "drawing");
  LoadStartupSettings();
  const std::string data = GetProgramDataFolder();
  EXPECT_EQ(data, folders.common() + "/zarn/zarn75");
  for (const char* folder : {"Beispiele", "Beispiele/Dxf_Hpgl", "Beispiele/Abtasten", "Beispiele/STL-Beispiele",
                             "Symbole", "Data", "Tools/Milling", "Tools/Turning", "Vorlagen"})
    EXPECT_TRUE(fs::is_directory(data + "/" + folder)) << folder;
  EXPECT_EQ(gDefaultPathDxf, data + "/Beispiele/Dxf_Hpgl");
  EXPECT_EQ(gDxfFolder, gDefaultPathDxf);
  EXPECT_EQ(gDrawingFolder, data + "/Beispiele");
  EXPECT_EQ(gTemplateFolder, data + "/Vorlagen");
  EXPECT_EQ(gMillingToolFolder, data + "/Tools/Milling");
  EXPECT_EQ(ReadWholeFile(data + "/Beispiele/Beispiel Drehteil.cad"), "drawing");

  // A later start copies nothing over the user's own files, and a folder of
  // the program's that was removed is made again.
  folders.WriteFile("common/zarn/zarn75/Beispiele/Beispiel Drehteil.cad", "changed");
  fs::remove_all(data + "/Symbole");
  ResetAll();
  EXPECT_EQ(Start(), 0);
  EXPECT_EQ(ReadWholeFile(data + "/Beispiele/Beispiel Drehteil.cad"), "changed");
  EXPECT_TRUE(fs::is_directory(data + "/Symbole"));
  EXPECT_EQ(gSymbolFolder, data + "/Symbole");
  EXPECT_EQ(ReadWholeFile(shipped), "drawing");
}

TEST_F(SettingsTest, AStoredFolderThatIsNotThereFallsBackToTheDocuments) {
  CompleteFiles();
  fs::create_directories(folders.documents());
  const std::string gone = folders.root() + "/weg/Dxf_Hpgl";
  const std::string there = folders.root() + "/cnc";
  fs::create_directories(there);
  SetKeyIn(gCommonIniPath, "DefaultPath", "DXF", gone);
  SetKeyIn(gCommonIniPath, "DefaultPath", "CNC", there);
  EXPECT_EQ(Start(), 0);
  EXPECT_EQ(gDxfFolder, folders.documents());
  EXPECT_EQ(gCncFolder, there);
  // The stored folder stays as it was, and nothing is made outside the
  // program's own data folder.
  EXPECT_EQ(gDefaultPathDxf, gone);
  EXPECT_FALSE(fs::exists(folders.root() + "/weg"));
}

}  // namespace
