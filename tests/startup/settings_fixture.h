// A fresh program start for each settings test: temporary program, settings
// and picture folders, reset state, the settings paths set, and recorders for
// the main window's hooks and the user seam.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "startup/settings/settings_hooks.h"
#include "startup/state.h"
#include "support/recording_ui.h"
#include "support/test_folders.h"

class RecordingSettingsHooks final : public SettingsHooks {
 public:
  int16_t MainWindowState() override { return windowState; }
  void ApplyMainWindowState(int16_t state) override { appliedStates.push_back(state); }
  void SetDrawingAreaBackColor(int32_t color) override { backColors.push_back(color); }
  void RefreshRecentFileMenu() override { ++menuRefreshes; }
  // The calls of the applying step and the drawing defaults, in order.
  void ShowCurrentLineStyle() override { calls.push_back("ShowCurrentLineStyle"); }
  void ShowCurrentLayer() override { calls.push_back("ShowCurrentLayer"); }
  void SetWorkAreaByMachineType() override { calls.push_back("SetWorkAreaByMachineType " + std::to_string(gMachineType)); }
  void SetSelectionColor(int32_t color) override { selectionColor = color; }
  void SetLineDashPatterns(const std::array<int16_t, 9>& patterns) override { dashPatterns = patterns; }
  void SetPcbLayerOptions(const std::array<PcbLayerRecord, 9>& options) override { pcbOptions = options; }
  void SetDrawFrameForeColor(int32_t color) override { frameForeColor = color; }
  int16_t HelpPageFormatEnabled() override { return helpPageFormat; }
  void UpdateSimSpeedFactor() override { calls.push_back("UpdateSimSpeedFactor " + std::to_string(gGlSimSpeedSlider)); }
  void ReadToolMagazineFile(int16_t kind, const std::string& path) override {
    calls.push_back("ReadToolMagazineFile " + std::to_string(kind) + " " + path);
  }
  std::string CurrentFileName() override { return currentFileName; }
  bool ShowOperatorDialog() override {
    calls.push_back("ShowOperatorDialog");
    return operatorConfirms;
  }
  void ComputeZarnDriveRatios() override {
    calls.push_back("ComputeZarnDriveRatios " + std::to_string(gSettings.machiningUnits.cAxis.stepsPerRevolution));
  }
  void SetZarnDisconnected() override { calls.push_back("SetZarnDisconnected"); }

  int16_t windowState = 0;
  std::vector<int16_t> appliedStates;
  std::vector<int32_t> backColors;
  int menuRefreshes = 0;
  std::vector<std::string> calls;
  int32_t selectionColor = -1;
  std::array<int16_t, 9> dashPatterns{};
  std::array<PcbLayerRecord, 9> pcbOptions{};
  int32_t frameForeColor = -1;
  int16_t helpPageFormat = 0;
  std::string currentFileName = "KeinName.cad";
  bool operatorConfirms = true;
};

class SettingsTest : public ::testing::Test {
 protected:
  SettingsTest();
  ~SettingsTest() override;

  // The expected bytes of a golden file: placeholders {PROGRAM}, {DATA} (the
  // program's data folder) and {PICTURES} filled in, ANSI text with CR LF
  // line ends.
  std::string Golden(const std::string& name) const;
  // Compares bytes written with a golden file; ZARN_UPDATE_GOLDEN=1 writes
  // the golden file when they differ, its folders as placeholders again.
  void ExpectGolden(const std::string& bytes, const std::string& name) const;
  std::string CommonBytes() const;
  std::string UserBytes() const;
  // A key as the file holds it ("" when missing).
  static std::string KeyIn(const std::string& file, const std::string& section, const std::string& key);
  static bool HasKey(const std::string& file, const std::string& section, const std::string& key);
  static void SetKeyIn(const std::string& file, const std::string& section, const std::string& key,
                       const std::string& value);
  // A start with defaults and both files read; returns the error flag.
  static int16_t Start();
  // Both settings files complete with their defaults, then the state reset to
  // a program start.
  void CompleteFiles();
  void ResetAll();

  TestFolders folders;
  RecordingUi ui;
  RecordingSettingsHooks hooks;
  std::string pictures;

 private:
  std::string savedPictures_;
  bool hadPictures_ = false;
};
