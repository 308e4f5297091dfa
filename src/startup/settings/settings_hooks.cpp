// The port of the settings hooks.
#include "startup/settings/settings_hooks.h"

#include "startup/ports.h"

namespace {

SettingsHooks gNeutralHooks;
constinit Port<SettingsHooks> gPort("SettingsHooks", gNeutralHooks);

}  // namespace

Port<SettingsHooks>& SettingsHooksPort() { return gPort; }

SettingsHooks& StartupHooks() { return gPort.Get(); }
