// Recorders of the main window's two sides: the window (MainWindowView) and
// its outside (MainServices). Every call lands in one log, in order.
#pragma once
#include <string>
#include <vector>

#include "core/state.h"
#include "drawing/mainwindow/main_services.h"
#include "drawing/mainwindow/modes.h"
#include "drawing/mainwindow/state.h"
#include "drawing/state.h"
#include "files/file_commands.h"
#include "platform/commandbar/command_bar_model.h"
#include "startup/state.h"
#include "ui/main_bars.h"
#include "ui/state.h"

struct MainWindowLog {
  std::vector<std::string> calls;
  bool Has(const std::string& call) const {
    for (const auto& c : calls)
      if (c == call) return true;
    return false;
  }
  int IndexOf(const std::string& call) const {
    for (size_t i = 0; i < calls.size(); ++i)
      if (calls[i] == call) return static_cast<int>(i);
    return -1;
  }
};

class RecordingServices : public MainServices {
 public:
  explicit RecordingServices(MainWindowLog& log) : log_(log) {}
  void EntryPoint(const std::string& routine) override { log_.calls.push_back(routine); }
  bool TurningStockDialog() override {
    log_.calls.push_back("frmDrehRad");
    return stockConfirmed;
  }
  int16_t QuerySaveChanges() override {
    log_.calls.push_back("QuerySaveChanges");
    return saveAnswer;
  }
  int16_t HasRealFileName() override { return realName; }
  void ShowFileDialogAndDispatch(int16_t kind, int16_t save) override {
    log_.calls.push_back("FileDialog(" + std::to_string(kind) + "," + std::to_string(save) + ")");
  }
  void SaveCadDrawingFile(const std::string& path, int16_t flag) override {
    log_.calls.push_back("SaveCadDrawingFile(" + path + "," + std::to_string(flag) + ")");
  }
  void SaveCncProgramText(const std::string& path) override { log_.calls.push_back("SaveCncProgramText(" + path + ")"); }
  void OpenRecentFile(const std::string& path, int16_t kind) override {
    log_.calls.push_back("OpenRecentFile(" + path + "," + std::to_string(kind) + ")");
  }
  void OpenFileByExtension(const std::string& path) override { log_.calls.push_back("OpenFileByExtension(" + path + ")"); }
  void ResetDrawingInfoTexts() override { log_.calls.push_back("ResetDrawingInfoTexts"); }
  void SizeRecordStoreBlocks() override {}
  void CloseAllDrawingStores() override { log_.calls.push_back("CloseStores"); }
  void OpenDrawingStores() override { log_.calls.push_back("OpenDrawingStores"); }
  void OpenCncStores() override { log_.calls.push_back("OpenCncStores"); }
  void DeleteTemporaryPictureFiles() override { log_.calls.push_back("DeleteTemporaryPictureFiles"); }
  void DeleteClearingTempFile() override { log_.calls.push_back("DeleteClearingTempFile"); }
  bool SaveAllSettings() override {
    log_.calls.push_back("SaveAllSettings");
    return settingsSaved;
  }
  void CloseProductionServerLink() override { log_.calls.push_back("BYE"); }
  void StopTimer1() override { log_.calls.push_back("StopTimer1"); }
  // The machine stops at once unless a test holds the rest of the exit.
  void StopMachineBeforeExit(std::function<void()> exit) override {
    log_.calls.push_back("StopMachine");
    if (holdExit)
      heldExit = std::move(exit);
    else
      exit();
  }
  // The machine job's stop before the save question: at once unless a test
  // holds the question.
  void StopMachineBeforeQuestion(std::function<void()> ask) override {
    log_.calls.push_back("StopJob");
    if (holdQuestion)
      heldQuestion = std::move(ask);
    else
      ask();
  }
  bool ExitForced() override { return exitForced; }
  void ExitQuestionCancelled() override { log_.calls.push_back("ExitCancelled"); }
  void DispatchDrawingTool(int32_t n) override { log_.calls.push_back("DispatchDrawingTool(" + std::to_string(n) + ")"); }
  void SetActiveCadFunction(int32_t f) override { log_.calls.push_back("SetActiveCadFunction(" + std::to_string(f) + ")"); }
  void RedrawDrawing() override { log_.calls.push_back("RedrawDrawing"); }
  void ResetGridSpacing() override { log_.calls.push_back("ResetGridSpacing"); }
  void InitDrawFrameFullView() override { log_.calls.push_back("InitDrawFrameFullView"); }
  bool CheckPrinterReady() override {
    log_.calls.push_back("CheckPrinterReady");
    return printerReady;
  }
  int16_t LoadToolChangeProgram(int32_t& errorLine) override {
    log_.calls.push_back("LoadToolChangeProgram");
    errorLine = toolErrorLine;
    return toolResult;
  }
  bool OpenUsbHidDevice(uint16_t vendorId, uint16_t productId, int16_t maxDevices,
                        const std::string& message) override {
    log_.calls.push_back("OpenUsbHidDevice(" + std::to_string(vendorId) + "," + std::to_string(productId) + "," +
                         std::to_string(maxDevices) + "," + message + ")");
    return usbFound;
  }

  int16_t saveAnswer = -1;
  int16_t realName = 0;
  bool printerReady = true;
  bool settingsSaved = true;
  int16_t toolResult = 0;
  int32_t toolErrorLine = 0;
  bool usbFound = false;
  bool stockConfirmed = false;
  bool holdExit = false;
  std::function<void()> heldExit;
  bool holdQuestion = false;
  std::function<void()> heldQuestion;
  bool exitForced = false;

 private:
  MainWindowLog& log_;
};

class RecordingView : public MainWindowView {
 public:
  explicit RecordingView(MainWindowLog& log) : log_(log) {}
  void SetCaption(const std::string& c) override { caption = c; }
  void SetDrawFrameVisible(bool v) override { drawFrameVisible = v; }
  void SetDrawFrameEnabled(bool e) override { drawFrameEnabled = e; }
  void SetStatusRowVisible(bool v) override { statusRowVisible = v; }
  void SetCncEditorText(const std::string& t) override { editorText = t; }
  std::string CncEditorText() override { return editorText; }
  void SetCncEditorVisible(bool v) override { editorVisible = v; }
  void SetCncEditorEnabled(bool e) override { editorEnabled = e; }
  void SetCncEditorReadOnly(bool r) override { editorReadOnly = r; }
  void ClearWindowBackground() override { log_.calls.push_back("ClearWindowBackground"); }
  void SetMainWindowEnabled(bool e) override {
    windowEnabled = e;
    log_.calls.push_back(e ? "EnableMainWindow" : "DisableMainWindow");
  }
  void ShowAboutBox() override { log_.calls.push_back("frmInfo"); }
  void QuitApplication(int exitCode) override { log_.calls.push_back(exitCode == 0 ? "Quit" : "Quit " + std::to_string(exitCode)); }

  std::string caption, editorText;
  bool drawFrameVisible = false, drawFrameEnabled = false, statusRowVisible = false;
  bool editorVisible = false, editorEnabled = false, editorReadOnly = false, windowEnabled = true;

 private:
  MainWindowLog& log_;
};

// A context over the default bars and the two recorders.
struct MainWindowRig {
  MainWindowLog log;
  CommandBarModel bar;
  RecordingServices services{log};
  RecordingView view{log};
  MainWindowContext ctx{bar, view, services};
  MainWindowRig() { ApplyMainBarLayout(bar, 0); }
};

// Puts every global the main window's logic touches back to its start value.
inline void ResetMainWindowGlobals() {
  ResetCoreState();
  ResetStartupState();
  ResetDrawingState();
  ResetMainWindowState();
  ResetUiState();
  gCurrentFileName.clear();
}
