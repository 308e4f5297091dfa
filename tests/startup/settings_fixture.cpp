// The settings test fixture.
#include "settings_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <utility>

#include "core/path_helpers.h"
#include "core/state.h"
#include "platform/codepage.h"
#include "platform/folders.h"
#include "platform/ini_file.h"
#include "startup/settings/settings_files.h"
#include "startup/state.h"
#include "support/test_ports.h"
#include "support/build_paths.h"

namespace {

// The search resumes behind the inserted text, so a replacement that contains the pattern is not
// scanned again: turning "\n" into "\r\n" would otherwise find the same "\n" forever. The pattern
// must not be empty, since it would match at every position.
void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
  for (size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size())) s.replace(p, from.size(), to);
}

}  // namespace

// The old variable is copied into a string before setenv, which may invalidate the pointer that
// getenv returned. The new folder is in place before ResetAll sets up the settings paths and
// state.
SettingsTest::SettingsTest() {
  pictures = folders.root() + "/pictures";
  if (const char* v = std::getenv("XDG_PICTURES_DIR")) {
    hadPictures_ = true;
    savedPictures_ = v;
  }
  setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);
  SettingsHooksPort().Install(&hooks);
  ResetAll();
}

SettingsTest::~SettingsTest() {
  // No settings routine shows a message.
  EXPECT_TRUE(ui.boxes.empty()) << ui.boxes.front().prompt;
  // The hooks object is a member and dies with this fixture, so the port must stop pointing at it
  // before the destructor ends.
  SettingsHooksPort().Install(&DefaultTestPorts().settings);
  if (hadPictures_) setenv("XDG_PICTURES_DIR", savedPictures_.c_str(), 1);
  else unsetenv("XDG_PICTURES_DIR");
  ResetStartupState();
  ResetCoreState();
}

// Only the recorded calls are emptied here. Answers a test has set on the hooks, such as
// windowState or operatorConfirms, survive, and so do the files on disk.
void SettingsTest::ResetAll() {
  ResetCoreState();
  ResetStartupState();
  InitSettingsFilePaths();
  // The main window switches the list on before the settings are read.
  gRecentListEnabled = -1;
  hooks.appliedStates.clear();
  hooks.backColors.clear();
  hooks.menuRefreshes = 0;
  hooks.calls.clear();
}

std::string SettingsTest::Golden(const std::string& name) const {
  std::string text = ReadWholeFile(std::string(TestSourceDir()) + "/tests/startup/golden/" + name);
  EXPECT_FALSE(text.empty()) << name;
  ReplaceAll(text, "{DATA}", GetProgramDataFolder());
  ReplaceAll(text, "{PROGRAM}", GetProgramFolder());
  ReplaceAll(text, "{PICTURES}", pictures);
  // The golden file must be stored with bare LF line ends; a stored CR LF would become CR CR LF.
  ReplaceAll(text, "\n", "\r\n");
  return Utf8ToAnsi(text);
}

// The comparison comes before the update, so the run that rewrites a golden file still fails. The
// variable only has to exist; its value is not looked at.
void SettingsTest::ExpectGolden(const std::string& bytes, const std::string& name) const {
  const std::string expected = Golden(name);
  EXPECT_EQ(bytes, expected) << name;
  if (bytes == expected || !std::getenv("ZARN_UPDATE_GOLDEN")) return;
  std::string text = AnsiToUtf8(bytes);
  ReplaceAll(text, "\r\n", "\n");
  // A folder lying inside another listed folder has to come earlier, because replacing the outer
  // path first would break up the inner one.
  for (const auto& [value, placeholder] : {std::pair{GetProgramDataFolder(), "{DATA}"},
                                           std::pair{GetProgramFolder(), "{PROGRAM}"}, std::pair{pictures, "{PICTURES}"}})
    ReplaceAll(text, value, placeholder);
  std::ofstream(std::string(TestSourceDir()) + "/tests/startup/golden/" + name, std::ios::binary) << text;
}

std::string SettingsTest::CommonBytes() const { return ReadWholeFile(gCommonIniPath); }
std::string SettingsTest::UserBytes() const { return ReadWholeFile(gUserIniPath); }

std::string SettingsTest::KeyIn(const std::string& file, const std::string& section, const std::string& key) {
  return GetPrivateProfileString(section, key, "", file);
}

// Tells a missing key from an empty one, which KeyIn returns alike as "". The name must match in
// case too.
bool SettingsTest::HasKey(const std::string& file, const std::string& section, const std::string& key) {
  for (const auto& [k, v] : GetPrivateProfileSection(section, file))
    if (k == key) return true;
  return false;
}

void SettingsTest::SetKeyIn(const std::string& file, const std::string& section, const std::string& key,
                            const std::string& value) {
  // A failed ASSERT leaves only this helper; the calling test runs on.
  ASSERT_TRUE(WritePrivateProfileString(section, key, value, file));
}

// The defaults go in first, so a key that is refused while loading leaves a defined value behind.
int16_t SettingsTest::Start() {
  SetSettingsDefaults();
  int16_t errorFlag = 0;
  LoadAllSettings(errorFlag);
  return errorFlag;
}

// The reset clears memory but not the two saved files, so the next Start reads them as an existing
// installation.
void SettingsTest::CompleteFiles() {
  ASSERT_EQ(Start(), 0);
  SaveAllSettings();
  ResetAll();
}
