// Section Administrator: the main window's state, the folder of the machining
// database and the status link to the production server.
#include <string>

#include "core/path_helpers.h"
#include "core/state.h"
#include "platform/folders.h"
#include "startup/settings/settings_hooks.h"
#include "startup/settings/settings_io.h"
#include "startup/settings/settings_sections.h"
#include "startup/state.h"

namespace {

constexpr const char* kAdministrator = "Administrator";
constexpr const char* kDatabaseFileName = "talvo45.db3";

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
  int16_t v16 = 0;
  if (gStartWindowState == 0 && r.Int16(kUser, kAdministrator, "WindowState", 0, kRounded, v16))
    gStartWindowState = v16;
  if (!r.version4()) StartupHooks().ApplyMainWindowState(gStartWindowState);

  r.Text(kCommon, kAdministrator, "DatabasePath", gDatabaseFolder);
  if (!r.version4()) {
    const std::string program = GetProgramFolder();
    if (!DoesFileExist(AddTrailingBackslash(gDatabaseFolder) + kDatabaseFileName) &&
        DoesFileExist(AddTrailingBackslash(program) + kDatabaseFileName))
      gDatabaseFolder = program;
  }

  if (r.Flag(kCommon, kAdministrator, "ContactZarnServer", gStatusLinkOn, v16)) gStatusLinkOn = v16;
  r.Text(kCommon, kAdministrator, "ZarnServerName", gStatusServerName);
  if (gStatusServerName.empty()) gStatusLinkOn = 0;
  if (r.Int16(kCommon, kAdministrator, "ZarnServerPort", gStatusServerPort, kRounded, v16)) gStatusServerPort = v16;
  // The link is used only when the computer's network name is known.
  if (gComputerName.empty()) gStatusLinkOn = 0;
}

// The other keys of the section are read only: they reach the file when a
// reader finds them missing.
void WriteAdministratorSection(SettingsWriter& w) {
  w.Put(kUser, kAdministrator, "WindowState", IntText(StartupHooks().MainWindowState()));
}
