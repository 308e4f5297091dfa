// The tool test fixture.
#include "tools_fixture.h"

#include <filesystem>

#include "core/path_helpers.h"
#include "core/state.h"
#include "files/legacy/state.h"
#include "machine/manual/manual_state.h"
#include "platform/codepage.h"
#include "platform/ini_file.h"
#include "startup/state.h"

// Gives each tool test a clean set of globals and a pair of empty tool folders under the temporary
// root. The constructor resets the state first and only then sets the settings paths and folder
// globals, as a later reset could undo them. The folder accessors return those globals, so they
// follow a test that changes them.
ToolsTest::ToolsTest() {
  ResetCoreState();
  ResetStartupState();
  ResetLegacyFilesState();
  ResetManualControlState();
  InitSettingsFilePaths();
  gToolsFolder = folders.root() + "/Tools";
  gMillingToolFolder = gToolsFolder + "/Milling";
  gTurningToolFolder = gToolsFolder + "/Turning";
  std::filesystem::create_directories(gMillingToolFolder);
  std::filesystem::create_directories(gTurningToolFolder);
}

ToolsTest::~ToolsTest() {
  ResetLegacyFilesState();
  ResetManualControlState();
  ResetStartupState();
  ResetCoreState();
}

std::string ToolsTest::MillingFolder() const { return gMillingToolFolder; }
std::string ToolsTest::TurningFolder() const { return gTurningToolFolder; }

std::string ToolsTest::FileText(const std::string& path) { return AnsiToUtf8(ReadWholeFile(path)); }

std::string ToolsTest::SettingsKey(const std::string& section, const std::string& key) {
  for (const std::string& file : {gUserIniPath, gCommonIniPath}) {
    // The marker "\x01" stands for a missing key, so a key written empty in the user file still
    // ends the search and hides the common one.
    const std::string v = GetPrivateProfileString(section, key, "\x01", file);
    if (v != "\x01") return v;
  }
  return "";
}

MachiningRecord TestMachiningRecord(const std::string& material, int32_t materialKind, int32_t toolKind, int32_t d) {
  MachiningRecord r;
  r.material = material;
  r.materialKind = materialKind;
  r.toolKind = toolKind;
  r.tool = "VHM";
  r.d = d;
  return r;
}
