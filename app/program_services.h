// The main window's outside as the program wires it: the drawing display's
// routines, the file commands, the drawing files' view of the main window and
// the controller link's USB check. app/compose.cpp installs these.
#pragma once
#include <functional>

#include "drawing/mainwindow/drawing_services.h"
#include "drawing/mainwindow/modes.h"
#include "files/file_commands.h"
#include "files/file_hooks.h"

class frmMain;

// The settings' view of the main window and the display.
class ProgramSettingsHooks final : public DisplaySettingsHooks {
 public:
  void Attach(frmMain* window) { window_ = window; }
  int16_t MainWindowState() override;
  void ApplyMainWindowState(int16_t state) override;
  void SetPcbLayerOptions(const std::array<PcbLayerRecord, 9>& options) override;
  std::string CurrentFileName() override;
  void ComputeZarnDriveRatios() override;

 private:
  frmMain* window_ = nullptr;
};

// The settings' hooks before the main window loads: the display's, and the
// drive ratios of the machine link after every settings load.
class ProgramStartSettingsHooks final : public DisplaySettingsHooks {
 public:
  void ComputeZarnDriveRatios() override;
};

class ProgramServices final : public DrawingMainServices, public DrawingFileHooks, public FileCommandHooks {
 public:
  // The window the services act on (nullptr while there is none).
  void Attach(frmMain* window);

  // ---- MainServices
  void EntryPoint(const std::string& routine) override;
  bool OpenUsbHidDevice(uint16_t vendorId, uint16_t productId, int16_t maxDevices,
                        const std::string& message) override;

  // ---- DrawingFileHooks
  void StartNewDrawing() override;
  bool IsMainWindowMinimized() override;
  void EnableAndFocusMainWindow() override;
  void RefreshMainWindow() override;
  int16_t MainWindowMode() override;
  int16_t NoEditModes() override;
  std::string CncEditorText() override;
  void SetCncEditorText(const std::string& text) override;
  void FitCncEditor() override;
  void SetWorkAreaByMachineType() override { DrawingMainServices::SetWorkAreaByMachineType(); }
  void InitDrawFrameFullView() override { DrawingMainServices::InitDrawFrameFullView(); }
  void ShowDrawFrame() override;
  void RelayoutDrawFrame() override;
  void SetupLatheModeMenus() override;
  void ProcessPendingEvents() override;
  void FocusDrawFrame() override;
  void EnableCadModeMenuTools() override;
  void SetDrawFrameEnabled(bool enabled) override;

  // ---- FileCommandHooks
  void EnterCncEditorMode() override;
  void SetMainCaption(const std::string& folder, const std::string& name) override;
  void SetCaptionSuffix(const std::string& text) override;
  void RestoreMainWindow() override;
  bool ShowSaveAsOperatorWindow() override;
  void FunctionNotAvailable(const std::string& routine) override;
  void UnloadStartWindow() override {
    if (unloadStartWindow) unloadStartWindow();
  }
  std::function<void()> unloadStartWindow;
  // Sends BYE and ends the status link (program exit).
  void CloseProductionServerLink() override {
    if (closeProductionServerLink) closeProductionServerLink();
  }
  std::function<void()> closeProductionServerLink;

 private:
  frmMain* window_ = nullptr;
};
