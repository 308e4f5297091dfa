// The two sides the main window's logic talks to: the window itself
// (MainWindowView, the frmMain controls) and everything outside it
// (MainServices: the file commands, settings, stores, the status link and the
// entry points of subsystems built later). The program hands both to frmMain;
// tests replace both with recorders.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

class MainWindowView {
 public:
  virtual ~MainWindowView() = default;
  virtual void SetCaption(const std::string& caption) { (void)caption; }
  virtual void SetBusyPointer(bool busy) { (void)busy; }
  // picDrawFrame.
  virtual void SetDrawFrameVisible(bool visible) { (void)visible; }
  virtual void SetDrawFrameEnabled(bool enabled) { (void)enabled; }
  // picStatusZeile2, the scroll bars and their corner button.
  virtual void SetStatusRowVisible(bool visible) { (void)visible; }
  // txtCNCEdit.
  virtual void SetCncEditorText(const std::string& text) { (void)text; }
  virtual std::string CncEditorText() { return ""; }
  virtual void SetCncEditorVisible(bool visible) { (void)visible; }
  virtual void SetCncEditorEnabled(bool enabled) { (void)enabled; }
  virtual void SetCncEditorReadOnly(bool readOnly) { (void)readOnly; }
  virtual void FocusCncEditor() {}
  virtual void FocusDrawFrame() {}
  // The window's own persistent background.
  virtual void ClearWindowBackground() {}
  virtual void SetTabStops(bool on) { (void)on; }
  virtual void SetMainWindowEnabled(bool enabled) { (void)enabled; }
  virtual void ProcessPendingEvents() {}
  virtual void RefreshDrawContainer() {}
  virtual bool IsMinimized() { return false; }
  virtual void RestoreWindow() {}
  // frmInfo, modal.
  virtual void ShowAboutBox() {}
  // Ends the event loop (the last step of the exit); exitCode becomes the
  // program's exit status.
  virtual void QuitApplication(int exitCode) { (void)exitCode; }
};

class MainServices {
 public:
  virtual ~MainServices() = default;
  // A window or routine of another area by its name (entry_points.h); the
  // program registers a handler for each, and a name without one says in the
  // status bar that the function is not available.
  virtual void EntryPoint(const std::string& routine);
  // Simulation menu: the run in the given mode (0 to 3).
  virtual void RunSimulation(int16_t mode) { EntryPoint("RunSimulationMode(" + std::to_string(mode) + ")"); }
  // frmDrehRad, the stock of a new turning drawing: true when confirmed.
  // Without the window nothing is confirmed.
  virtual bool TurningStockDialog() {
    EntryPoint("frmDrehRad");
    return false;
  }

  // ---- File commands (the files area's own routines).
  virtual int16_t QuerySaveChanges();
  virtual int16_t HasRealFileName();
  virtual void ShowFileDialogAndDispatch(int16_t kind, int16_t save);
  virtual void SaveCadDrawingFile(const std::string& path, int16_t templateFlag);
  virtual void SaveCncProgramText(const std::string& path);
  virtual void OpenRecentFile(const std::string& path, int16_t kind);
  virtual void OpenFileByExtension(const std::string& path);
  virtual void ResetDrawingInfoTexts();

  // ---- Stores, settings, shutdown.
  virtual void SizeRecordStoreBlocks();
  // The five paged stores with their temporary files.
  virtual void CloseAllDrawingStores();
  virtual void OpenDrawingStores();  // element, symbol, program, triangle
  virtual void OpenCncStores();      // DIN labels, program
  // The temporary picture files and the pocket library's file; this
  // edition makes neither yet, so there is nothing to delete.
  // Removes the pictures extracted from the drawing into temporary files.
  virtual void DeleteTemporaryPictureFiles();
  virtual void DeleteClearingTempFile() {}
  // False when a settings file could not be written (already reported).
  virtual bool SaveAllSettings();
  // Sends "BYE" over the status link when it is on and closes it.
  // The status link is not part of this edition: nothing to close.
  virtual void CloseProductionServerLink() {}
  virtual void StopTimer1() {}
  // The first step of the exit: the machine is stopped and the machine
  // thread's job has ended (or its bound has passed) before exit runs, so
  // nothing the job still reaches goes while it runs. Without a machine
  // exit runs at once; a second call while the first one waits is dropped.
  virtual void StopMachineBeforeExit(std::function<void()> exit) { exit(); }
  // Before the exit's save question: a machine job that runs is stopped by
  // its own stop and ask runs once the machine stands (at once without a
  // job). A second exit while one is under way is dropped.
  virtual void StopMachineBeforeQuestion(std::function<void()> ask) { ask(); }
  // The exit goes on whatever the save question answers, and without it.
  virtual bool ExitForced() { return false; }
  // The save question was cancelled: the program runs on.
  virtual void ExitQuestionCancelled() {}

  // ---- The drawing display and commands.
  virtual void DispatchDrawingTool(int32_t number);
  virtual void SetActiveCadFunction(int32_t function);
  virtual void RedrawDrawing() {}
  virtual void InitDrawFrameFullView() {}
  virtual void SetWorkAreaByMachineType() {}
  virtual void ResetGridSpacing() {}
  virtual void ShowCurrentLayer() {}
  virtual void ShowCurrentLineStyle() {}
  virtual void DrawCursorCross() {}
  // ---- Start-up.
  // Loads the tool-change program "Tools.znc": 0 loaded, -2 missing, -1 no
  // program in it, else the interpreter's error with its line in errorLine.
  virtual int16_t LoadToolChangeProgram(int32_t& errorLine);
  // The USB one-machine check; true when the link runs over USB.
  virtual bool OpenUsbHidDevice(uint16_t vendorId, uint16_t productId, int16_t maxDevices,
                                const std::string& message);
  // Unloads the start window.
  virtual void UnloadStartWindow() {}

  // True when the system printer is ready (it reports its own error).
  virtual bool CheckPrinterReady();
};

// Says in the status bar that routine is not available in this edition yet.
void ShowNotAvailableYet(const std::string& routine);
