// The main window's load: the start-up steps in their fixed order. The steps
// whose owners sit above the start-up (menus and bars, the view, the resident
// dialogs, the machining database, the tool-change program, the controller
// link's USB check, opening a file) are calls into these hooks, which the
// main window implements.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Tools of the main window the start-up changes.
constexpr int32_t kToolMachineRun = 2200;
constexpr int32_t kToolMachineManual = 2201;
constexpr int32_t kToolFileConfigSave = 2114;  // miFileConfigSave
// The working serial-port number with which the machine tools stay off.
constexpr int16_t kSerialPortWithoutMachine = 5;
// Bar that the main window hides, and the origin value of bars the user made.
inline constexpr const char* kMainIconMenuBar = "bMainIconMenu";
constexpr int16_t kUserCreatedBarOrigin = 1;
// Interval of the main window's Timer1 in milliseconds.
constexpr int32_t kTimer1IntervalMs = 1000;
// Size of the main window while it loads, in pixels.
constexpr int32_t kMainWindowLoadWidth = 800;
constexpr int32_t kMainWindowLoadHeight = 600;

class MainWindowLoadHooks {
 public:
  virtual ~MainWindowLoadHooks() = default;

  // ---- Step 1: the window, its bars and working arrays.
  virtual void SetMainWindowCaption(const std::string& caption) { (void)caption; }
  // Builds the menus and icon bars (ApplyMainBarLayout).
  virtual void ApplyMainBarLayout() {}
  virtual void SizeAndCentreMainWindow(int32_t width, int32_t height) {
    (void)width;
    (void)height;
  }
  // Tool tables, program and view arrays.
  virtual void CreateWorkingArrays() {}

  // ---- The command bars (bar layouts).
  virtual void LoadCommandBarConfiguration(const std::string& path) { (void)path; }
  virtual int32_t CommandBarCount() { return 0; }
  virtual std::string CommandBarName(int32_t index) {
    (void)index;
    return "";
  }
  virtual int16_t CommandBarOrigin(int32_t index) {
    (void)index;
    return 0;
  }
  virtual void HideCommandBar(int32_t index) { (void)index; }
  virtual void SetToolEnabled(int32_t toolId, bool enabled) {
    (void)toolId;
    (void)enabled;
  }
  virtual void SetToolVisible(int32_t toolId, bool visible) {
    (void)toolId;
    (void)visible;
  }

  // ---- Step 5: view defaults.
  virtual void ResetGridSpacing() {}
  virtual void InitDrawFrameFullView() {}

  // ---- Step 8: the rest of the load.
  // Further view and machine defaults of the main window.
  virtual void ApplyViewAndMachineDefaults() {}
  virtual void StartTimer1(int32_t intervalMs) { (void)intervalMs; }
  // Loads the dialogs that stay loaded for the whole run and fills their font
  // and height lists.
  virtual void LoadResidentDialogs() {}
  virtual void OpenMachiningDatabase() {}
  // Loads and checks the tool-change program "Tools.znc".
  virtual void CheckToolChangeProgram() {}
  virtual void ShowMainWindow() {}
  virtual void OpenFileByExtension(const std::string& path) { (void)path; }
  // Counts the controller's USB devices and tells the user what was found.
  virtual void RunUsbCheck() {}
};

// The hooks in force (installed through MainWindowLoadPort(), startup/ports.h).
MainWindowLoadHooks& LoadHooks();

// Runs the main window's load with the program's arguments (without the
// program name): the settings, the technology defaults, the input and relay
// names, the view defaults, the welcome texts, the fonts, the drawing
// defaults and the ramp table, then shows the window, opens the file left on
// the command line and greets the production server.
void RunMainWindowLoad(const std::vector<std::string>& arguments);
