// What the start-up needs from the areas above it: the main window during its
// load, the main window, display, file commands, simulation and controller
// link for the settings, and the loaded machine-parameter windows. Built and
// installed as core/ports.h describes.
#pragma once
#include "core/port.h"
#include "startup/machine_defaults.h"
#include "startup/settings/settings_hooks.h"
#include "startup/startup_sequence.h"

// The main window's side of its load: bars, view, resident dialogs, opening
// the file of the command line, the USB check.
Port<MainWindowLoadHooks>& MainWindowLoadPort();
// What the settings routines and the drawing defaults hand to or ask of the
// main window, the display, the file commands, the simulation and the link.
Port<SettingsHooks>& SettingsHooksPort();
// The fields of frmZarnPara and frmAdvancedParams while they are loaded.
Port<MachineParamDialogs>& MachineParamDialogsPort();
