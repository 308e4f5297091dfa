// Base of the DIN interpreter tests: open program and label stores with the
// smallest blocks (a few hundred records already span blocks), the settings
// and machine values at their defaults, and a recorder in the CNC editor port.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/records/program_record.h"
#include "machine/ports.h"
#include "support/recording_ui.h"
#include "support/test_folders.h"

class RecordingCncEditor : public ZarnCncEditor {
 public:
  void SelectCncLine(int32_t line) override { selected.push_back(line); }
  void ShowCncSelection(bool shown) override { selectionShown = shown; }
  void AppendCncText(const std::string& text) override { appended += text; }
  std::string StatusPromptText() override { return prompt; }
  void ShowStatusPrompt(const std::string& text) override {
    prompt = text;
    ++promptWrites;
  }
  void ShowInfoPanel(bool on) override { infoPanelOn = on; }
  void BeginCncLoad() override { loadCalls.push_back(-1); }
  void ShowCncLoadPercent(int16_t percent) override { loadCalls.push_back(percent); }
  void EndCncLoad() override { loadCalls.push_back(-2); }

  std::vector<int32_t> selected;
  bool selectionShown = true;
  std::string appended;
  std::string prompt = "before";
  int promptWrites = 0;
  bool infoPanelOn = true;
  std::vector<int> loadCalls;  // -1 begin, -2 end, else a percentage
};

// A record as the golden traces show it: its program-list line, then the
// feed and param5 when set (the list file does not carry them).
std::string DinRecordLine(const ProgramRecord& r);

class DinTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Compiles text as the editor's (gProgramOutdated set first); returns err.
  int16_t Compile(const std::string& text);
  // The record of index.
  ProgramRecord RecordAt(int32_t index);

  TestFolders folders;
  RecordingUi ui;
  RecordingCncEditor editor;
  std::string text;  // the snapshot after the last Compile
};

// The golden form of the program list 0 .. gProgramLastIndex, or the error.
std::string DinTrace(int16_t err);
