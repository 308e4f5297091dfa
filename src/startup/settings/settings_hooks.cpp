// The silent stand-in of the settings hooks.
#include "startup/settings/settings_hooks.h"

namespace {

SettingsHooks gSilentHooks;
SettingsHooks* gInstalledHooks = nullptr;

}  // namespace

SettingsHooks& StartupHooks() { return gInstalledHooks ? *gInstalledHooks : gSilentHooks; }

void SetSettingsHooks(SettingsHooks* hooks) { gInstalledHooks = hooks; }
