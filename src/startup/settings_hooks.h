// What the settings routines and the recent-file list ask of the main window:
// its state, the drawing area's background and the recent-file menu. The main
// window installs its own hooks; until then nothing happens, and tests install
// a recorder.
#pragma once
#include <cstdint>

class SettingsHooks {
 public:
  virtual ~SettingsHooks() = default;
  // The main window's state for the settings file: 0 normal, 1 minimised, 2 maximised.
  virtual int16_t MainWindowState() { return 0; }
  // 2 maximises the main window, 1 leaves it as it is, any other value makes
  // it a normal window.
  virtual void ApplyMainWindowState(int16_t state) { (void)state; }
  // Gives the drawing area this background colour (0x00BBGGRR).
  virtual void SetDrawingAreaBackColor(int32_t color) { (void)color; }
  // Rebuilds the recent-file submenu from gRecentFiles.
  virtual void RefreshRecentFileMenu() {}
};

// The hooks in force; a silent stand-in until some are installed.
SettingsHooks& StartupHooks();
// Installs hooks (nullptr restores the stand-in); the caller keeps ownership.
void SetSettingsHooks(SettingsHooks* hooks);
