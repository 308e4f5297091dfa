// What the settings routines, the applying step, the drawing defaults and the
// simulation's file dialog ask of the areas above them: the main window and
// its drawing area, the drawing display, the simulation, the file commands
// and the controller link. The defaults are the neutral answers of a program
// without those areas.
#pragma once
#include <array>
#include <cstdint>
#include <string>

// Per layer 0..8: the two values of the PCB conversion's layer options.
struct PcbLayerRecord {
  int32_t first = 0;
  int32_t second = 0;
  bool operator==(const PcbLayerRecord&) const = default;
};

class SettingsHooks {
 public:
  virtual ~SettingsHooks() = default;

  // ---- Main window
  // The main window's state for the settings file: 0 normal, 1 minimised, 2 maximised.
  virtual int16_t MainWindowState() { return 0; }
  // 2 maximises the main window, 1 leaves it as it is, any other value makes
  // it a normal window.
  virtual void ApplyMainWindowState(int16_t state) { (void)state; }
  // Gives the drawing area this background colour (0x00BBGGRR).
  virtual void SetDrawingAreaBackColor(int32_t color) { (void)color; }
  // Rebuilds the recent-file submenu from gRecentFiles.
  virtual void RefreshRecentFileMenu() {}
  // Shows the current line type and width, and the current layer, in the bars.
  virtual void ShowCurrentLineStyle() {}
  virtual void ShowCurrentLayer() {}

  // ---- Drawing display
  // Work area of the table from gMachineType.
  virtual void SetWorkAreaByMachineType() {}
  // The display values the drawing defaults set: colour of selected
  // elements, dash masks of line types 1..8 (entry 0 unused), the PCB layer
  // options and the drawing frame's fore colour (0x00BBGGRR).
  virtual void SetSelectionColor(int32_t color) { (void)color; }
  virtual void SetLineDashPatterns(const std::array<int16_t, 9>& patterns) { (void)patterns; }
  virtual void SetPcbLayerOptions(const std::array<PcbLayerRecord, 9>& options) { (void)options; }
  virtual void SetDrawFrameForeColor(int32_t color) { (void)color; }
  // -1 when the help-page format of drawings is offered.
  virtual int16_t HelpPageFormatEnabled() { return 0; }

  // ---- Simulation
  // Speed factor of the OpenGL simulation from the working gGlSimSpeedSlider.
  virtual void UpdateSimSpeedFactor() {}

  // ---- File commands
  // Reads a tool magazine (kind 0 milling, 1 turning).
  virtual void ReadToolMagazineFile(int16_t kind, const std::string& path) {
    (void)kind;
    (void)path;
  }
  // Name of the current drawing or CNC program, without folder.
  virtual std::string CurrentFileName() { return "KeinName.cad"; }
  // The operator window that asks for name and dates before a save; false
  // when the user leaves it with "Abbrechen".
  virtual bool ShowOperatorDialog() { return true; }

  // ---- Controller link and manual control
  // Gear ratios and steps per degree of the rotary axes from the working values.
  virtual void ComputeZarnDriveRatios() {}
  // The link counts as not connected (gZarnConnected = 0).
  virtual void SetZarnDisconnected() {}
  // The check value written beside the machining-time total.
  virtual double ComputeMachiningTimeVerifyValue(double total) {
    (void)total;
    return 0;
  }
};

// The hooks in force (installed through SettingsHooksPort(), startup/ports.h).
SettingsHooks& StartupHooks();
