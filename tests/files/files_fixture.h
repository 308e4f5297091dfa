// A fresh drawing for each file test: temporary folders, reset state, open
// stores, the settings paths set, the recent-file list on, and recorders for
// the user seam and the main window's hooks.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/records/element_record.h"
#include "core/records/program_record.h"
#include "core/records/store_records.h"
#include "core/stores/store_state.h"
#include "files/file_hooks.h"
#include "files/state.h"
#include "support/recording_ui.h"
#include "support/test_folders.h"
#include "support/test_ports.h"

// The box a drawing file that cannot be read ends with.
inline constexpr const char* kCannotLoad = "Datei kann nicht geladen werden!";

class RecordingFileHooks final : public DrawingFileHooks {
 public:
  RecordingFileHooks() { FileHooksPort().Install(this); }
  ~RecordingFileHooks() override { FileHooksPort().Install(&DefaultTestPorts().fileHooks); }

  bool IsMainWindowMinimized() override { return minimized; }
  void EnableAndFocusMainWindow() override { calls.push_back("focus main"); }
  // The main window's new drawing also clears the operator text.
  void StartNewDrawing() override {
    calls.push_back("new drawing");
    gInfoOperator.clear();
  }
  int16_t MainWindowMode() override { return mainWindowMode; }
  int16_t NoEditModes() override { return noEditModes; }
  void FitCncEditor() override { calls.push_back("fit editor"); }
  void SetWorkAreaByMachineType() override { calls.push_back("work area"); }
  void InitDrawFrameFullView() override { calls.push_back("full view"); }
  void ShowDrawFrame() override { calls.push_back("show frame"); }
  void RefreshLayerChecks() override { calls.push_back("layer checks"); }
  void ShowCurrentLineStyle() override { calls.push_back("line style"); }
  void ShowCurrentLayer() override { calls.push_back("layer"); }
  void SetupLatheModeMenus() override { calls.push_back("lathe menus"); }
  void RelayoutDrawFrame() override { calls.push_back("relayout"); }
  void PaintElementsFromIndex() override { calls.push_back("paint from " + std::to_string(gUndoMark)); }
  void ProcessPendingEvents() override { calls.push_back("events"); }
  void DrawCursorCross() override { calls.push_back("cross"); }
  void FocusDrawFrame() override { calls.push_back("focus frame"); }
  void EnableCadModeMenuTools() override { calls.push_back("cad tools"); }
  void SetDrawFrameEnabled(bool enabled) override { calls.push_back(enabled ? "frame on" : "frame off"); }

  bool minimized = false;
  int16_t mainWindowMode = 1;
  int16_t noEditModes = 0;
  std::vector<std::string> calls;
};

class FilesTest : public ::testing::Test {
 protected:
  FilesTest();
  ~FilesTest() override;

  // Appends a record at gElementCount as a drawing command would.
  int32_t AppendElement(const ElementRecord& r);
  ElementRecord Element(int32_t index);
  void PutTriangle(int32_t index, const TriangleRecord& t);
  TriangleRecord Triangle(int32_t index);
  void PutProgramRecord(int32_t index, const ProgramRecord& r);
  ProgramRecord ProgramAt(int32_t index);
  // Prompts of the boxes shown so far.
  std::vector<std::string> Prompts() const;
  // Every drive as one with clusters units of 4 KiB free: 0 lets no store
  // grow beyond the blocks it has.
  void SetFreeClusters(int32_t clusters);
  std::string Path(const std::string& name) const { return folders.root() + "/" + name; }

  TestFolders folders;
  RecordingUi ui;
  RecordingFileHooks hooks;
};
