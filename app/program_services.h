// The main window's outside as the program wires it: the drawing display's
// routines, the file commands, the drawing files' view of the main window and
// the controller link's USB check. app/compose.cpp installs these.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cam/geometry/geometry_hooks.h"
#include "drawing/mainwindow/drawing_services.h"
#include "drawing/mainwindow/modes.h"
#include "files/file_commands.h"
#include "files/file_hooks.h"
#include "machine/params/zarn_para.h"
#include "shapes/ports.h"

class frmMain;
class frmZarnPara;

// The machine parameter dialog and its notices (Parameters > Machine), and
// what the dialog asks of the main window.
class ProgramZarnParaHost final : public ZarnParaHost {
 public:
  ProgramZarnParaHost();
  ~ProgramZarnParaHost() override;
  // nullptr closes the dialog for good (before the main window goes).
  void Attach(frmMain* window);
  // frmWarningEdit, frmZarnPara (the read-only view), frmHinweisLoadParams;
  // false for any other name.
  bool Open(const std::string& routine);

  void OpenZarnParaSubWindow(const std::string& form, bool readOnly) override;
  void SetToolMagazineEnabled(bool enabled) override;
  void UpdateToolsForMachineMode() override;
  void RelayoutDrawFrame() override;
  int16_t MainWindowMode() override;
  void InitCoordinateBoxes() override;

 private:
  frmZarnPara& ZarnPara();
  frmMain* window_ = nullptr;
  std::unique_ptr<frmZarnPara> zarnPara_;
};

// The settings' view of the main window and the display.
class ProgramSettingsHooks final : public DisplaySettingsHooks {
 public:
  void Attach(frmMain* window) { window_ = window; }
  int16_t MainWindowState() override;
  void ApplyMainWindowState(int16_t state) override;
  void SetPcbLayerOptions(const std::array<PcbLayerRecord, 9>& options) override;
  std::string CurrentFileName() override;
  void ComputeZarnDriveRatios() override;
  double ComputeMachiningTimeVerifyValue(double total) override;
  void ReadToolMagazineFile(int16_t kind, const std::string& path) override;
  void RefreshRecentFileMenu() override;
  void UpdateSimSpeedFactor() override;
  // The operator window before a DIN program's save dialog (the simulation's export).
  bool ShowOperatorDialog() override;

 private:
  frmMain* window_ = nullptr;
};

// What the geometry operations ask of the drawing area: single records painted
// in the drawing frame, the hover search, line-type patterns, the active
// command, and the element the hover search picked for the drawing commands.
class ProgramGeometryHooks final : public GeometryViewHooks {
 public:
  void Attach(frmMain* window) { window_ = window; }
  void DrawElementRecord(const ElementRecord& record, int32_t index, bool selected) override;
  void BeginCopyPaint() override;
  void EndCopyPaint() override;
  void SuspendHoverSearch() override;
  void ResumeHoverSearch() override;
  int32_t SelectedElement() override;
  void SetSelectedElement(int32_t index) override;
  void HighlightSelectedElement(int16_t flag) override;
  int16_t LineDashPattern(int16_t lineType) override;
  int32_t ActiveCadFunction() override;
  void PaintElementsFromIndex() override;
  float DrawingScale() override;
  void SetDrawingScale(float scale) override;
  bool ViewIsZoomed() override;
  void RelayoutDrawFrame() override;
  void WorkAreaSize(float& width, float& height) override;
  void ShowCursorCoordinates() override;

 private:
  frmMain* window_ = nullptr;
  int16_t savedPickFlags_ = 0;
};

// The settings' hooks before the main window loads: the display's, and the
// drive ratios of the machine link after every settings load.
class ProgramStartSettingsHooks final : public DisplaySettingsHooks {
 public:
  void ComputeZarnDriveRatios() override;
  double ComputeMachiningTimeVerifyValue(double total) override;
  void ReadToolMagazineFile(int16_t kind, const std::string& path) override;
  void UpdateSimSpeedFactor() override;
};

// The picture files of the symbol and picture operations come from the
// program's picture cache; their busy mode is the main window's.
class ProgramShapesHost final : public ShapesHost {
 public:
  bool LoadPicture(const std::string& path, LoadedPicture& picture) override;
  void SetMainWindowMode(int16_t mode) override;
};

class PrinterServices;

class ProgramServices final : public DrawingMainServices, public DrawingFileHooks, public FileCommandHooks {
 public:
  ProgramServices();
  // The window the services act on (nullptr while there is none).
  void Attach(frmMain* window);

  // ---- MainServices
  // Runs the handler registered for the name; a name without one goes to the
  // not-available notice.
  void EntryPoint(const std::string& routine) override;
  void RunSimulation(int16_t mode) override;
  // The names of entry_points.h that have no handler (empty when the program
  // is whole); the start checks it.
  std::vector<std::string_view> MissingEntryPoints() const;
  // The printer answers (else the check has told the user).
  bool CheckPrinterReady() override;
  bool TurningStockDialog() override;
  bool OpenUsbHidDevice(uint16_t vendorId, uint16_t productId, int16_t maxDevices,
                        const std::string& message) override;
  // Tool 1049 (tScaleMS) applies the drawing scale at once; the other drawing
  // tools go to the drawing commands.
  // The layer and line-style indicators of the status line and the bars.
  void ShowCurrentLayer() override;
  void ShowCurrentLineStyle() override;

  // ---- DrawingFileHooks
  void StartNewDrawing() override;
  void PlaceLatheZeroAndStockLines() override;
  // The layer dialog's boxes after a drawing was read.
  void RefreshLayerChecks() override;
  bool IsMainWindowMinimized() override;
  int16_t ModelSectionState() override;
  // The model flag travels between the drawing files and the model's state.
  void GetDisplaySettings(DrawingDisplaySettings& out) override;
  void SetDisplaySettings(const DrawingDisplaySettings& in) override;
  void EnableAndFocusMainWindow() override;
  void RefreshMainWindow() override;
  int16_t MainWindowMode() override;
  int16_t NoEditModes() override;
  std::string CncEditorText() override;
  void SetCncEditorText(const std::string& text) override;
  void BeginCncEditorFill() override;
  void AppendCncEditorFill(std::string_view piece) override;
  void EndCncEditorFill(bool complete) override;
  void FitCncEditor() override;
  void SetWorkAreaByMachineType() override { DrawingMainServices::SetWorkAreaByMachineType(); }
  void InitDrawFrameFullView() override { DrawingMainServices::InitDrawFrameFullView(); }
  void ShowDrawFrame() override;
  void RelayoutDrawFrame() override;
  void PaintElementsFromIndex() override;
  void SetupLatheModeMenus() override;
  void ProcessPendingEvents() override;
  void FocusDrawFrame() override;
  void EnableCadModeMenuTools() override;
  void SetDrawFrameEnabled(bool enabled) override;

  // ---- FileCommandHooks
  void EnterCncEditorMode() override;
  void SetMainCaption(const std::string& folder, const std::string& name) override;
  void SetCaptionSuffix(const std::string& text) override;
  bool SaveCommandBarConfiguration(const std::string& path) override;
  void LoadCommandBarConfiguration(const std::string& path) override;
  void LoadSymbolFile(int16_t layout, const std::string& path, int16_t& ok) override;
  void SaveSymbolFile(const std::string& path) override;
  void LoadPictureForPlacement(const std::string& path, int16_t& ok) override;
  void RestoreMainWindow() override;
  bool ShowSaveAsOperatorWindow() override;
  void FunctionNotAvailable(const std::string& routine) override;
  void ImportSurfacePointFile(const std::string& path) override;
  void Export3DTo2D(const std::string& path) override;
  void UnloadStartWindow() override {
    if (unloadStartWindow) unloadStartWindow();
  }
  std::function<void()> unloadStartWindow;
  // Sends BYE and ends the status link (program exit).
  void CloseProductionServerLink() override {
    if (closeProductionServerLink) closeProductionServerLink();
  }
  std::function<void()> closeProductionServerLink;
  // The exit's first step: the machine stopped and its thread's job ended.
  void StopMachineBeforeExit(std::function<void()> exit) override {
    if (stopMachineBeforeExit)
      stopMachineBeforeExit(std::move(exit));
    else
      exit();
  }
  std::function<void(std::function<void()>)> stopMachineBeforeExit;
  void StopMachineBeforeQuestion(std::function<void()> ask) override {
    if (stopMachineBeforeQuestion)
      stopMachineBeforeQuestion(std::move(ask));
    else
      ask();
  }
  std::function<void(std::function<void()>)> stopMachineBeforeQuestion;
  bool ExitForced() override { return exitForced && exitForced(); }
  std::function<bool()> exitForced;
  void ExitQuestionCancelled() override {
    if (exitQuestionCancelled) exitQuestionCancelled();
  }
  std::function<void()> exitQuestionCancelled;
  // Command 2202: connects and opens the manual-control window.
  std::function<void()> openManualControl;
  std::function<void()> openDrilling;
  // Datei-Information (2601): the file and version information page.
  std::function<void()> showFileInfo;
  // The two wizard starters ("frmWizard1.Inbetriebnahme", "frmWizard1.Zeichnung"); false for other routines.
  std::function<bool(const std::string&)> startWizard;
  // Menu item "&Beschriftung...": the font parameters window.
  std::function<void()> showFontParameters;

  ProgramZarnParaHost zarnPara;
  // The page set-up, the program text's print and the printer check.
  PrinterServices* printing = nullptr;

 private:
  struct EntryHandler {
    std::string_view name;
    // False when what the name opens is not there (the notice follows).
    std::function<bool()> run;
  };
  std::vector<EntryHandler> entries_;
  frmMain* window_ = nullptr;
};
