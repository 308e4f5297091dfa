// Section Administrator: the main window's state, the folder of the machining
// database and the status link to the production server.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/path_helpers.h"
#include "core/paths_state.h"
#include "platform/folders.h"
#include "startup/settings/settings_hooks.h"
#include "startup/settings/settings_io.h"
#include "startup/settings/settings_sections.h"
#include "startup/state.h"

namespace {

constexpr const char* kAdministrator = "Administrator";
constexpr const char* kDatabaseFileName = "talvo45.db3";

// An installed program folder belongs to the system and the user may not
// write there; the database the user edits is then a copy of the one the
// program ships, beside the common settings file. The copy is made once;
// the folder that holds it, or "" when there is none and none can be made.
std::string UsersDatabaseFolder(const std::string& program) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path own = fs::path(gCommonIniPath).parent_path();
  if (own.empty()) return "";
  const fs::path copy = own / kDatabaseFileName;
  if (fs::is_regular_file(copy, ec)) return own.string();
  const fs::path partial = own / (std::string(kDatabaseFileName) + ".neu");
  fs::create_directories(own, ec);
  // Through a temporary name, so a copy cut short is never taken for the database.
  if (!fs::copy_file(fs::path(program) / kDatabaseFileName, partial, fs::copy_options::overwrite_existing, ec)) {
    fs::remove(partial, ec);
    return "";
  }
  fs::permissions(partial, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
  fs::rename(partial, copy, ec);
  if (ec) {
    fs::remove(partial, ec);
    return "";
  }
  return own.string();
}

bool SameFolder(const std::string& a, const std::string& b) {
  std::error_code ec;
  return std::filesystem::equivalent(a, b, ec);
}

// A folder without the database falls back to the program folder when that
// has it; the program's own folder, when the user may not write there,
// gives way to the user's copy.
void FindDatabaseFolder() {
  const std::string program = GetProgramFolder();
  if (!DoesFileExist(AddTrailingBackslash(gDatabaseFolder) + kDatabaseFileName) &&
      DoesFileExist(AddTrailingBackslash(program) + kDatabaseFileName))
    gDatabaseFolder = program;
  if (SameFolder(gDatabaseFolder, program) && access(program.c_str(), W_OK) != 0)
    if (const std::string own = UsersDatabaseFolder(program); !own.empty()) gDatabaseFolder = own;
}

// Only the window state is written; the other keys are read only: they reach
// the file when a reader finds them missing.
const KeyTable& AdministratorKeys() {
  static const KeyTable keys = {
      // Read only when the command line gave no state; the reader starts from 0.
      CustomRow("WindowState", [] { return IntText(StartupHooks().MainWindowState()); },
                [](SettingsReader& r, const KeyPlace& at) {
                  int16_t v = 0;
                  if (gStartWindowState == 0 && r.Int16(at.home, at.section, at.key, 0, kRounded, v))
                    gStartWindowState = v;
                })
          .PerUser()
          .Follows([] { StartupHooks().ApplyMainWindowState(gStartWindowState); }),
      TextRow("DatabasePath", gDatabaseFolder).ReadOnly().Then([](SettingsReader& r) {
        if (!r.version4()) FindDatabaseFolder();
      }),
      FlagRow("ContactZarnServer", gStatusLinkOn).ReadOnly(),
      TextRow("ZarnServerName", gStatusServerName).ReadOnly().Then([](SettingsReader&) {
        if (gStatusServerName.empty()) gStatusLinkOn = 0;
      }),
      Int16Row("ZarnServerPort", gStatusServerPort).ReadOnly(),
  };
  return keys;
}

}  // namespace

void SetAdministratorDefaults() {
  static const StartupValues defaults;
  gDatabaseFolder = GetProgramFolder();
  gStatusLinkOn = defaults.statusLinkOn;
  // No default host: without a configured server the status link stays off.
  gStatusServerName.clear();
  gStatusServerPort = defaults.statusServerPort;
}

void ReadAdministratorSection(SettingsReader& r) {
  ReadKeys(r, kAdministrator, AdministratorKeys());
  // The link is used only when the computer's network name is known.
  if (gComputerName.empty()) gStatusLinkOn = 0;
}

void WriteAdministratorSection(SettingsWriter& w) { WriteKeys(w, kAdministrator, AdministratorKeys()); }
