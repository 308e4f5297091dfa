// A fresh program start for each settings test: temporary program, settings
// and picture folders, reset state, the settings paths set, and recorders for
// the main window's hooks and the user seam.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "startup/settings_hooks.h"
#include "support/recording_ui.h"
#include "support/test_folders.h"

class RecordingSettingsHooks final : public SettingsHooks {
 public:
  int16_t MainWindowState() override { return windowState; }
  void ApplyMainWindowState(int16_t state) override { appliedStates.push_back(state); }
  void SetDrawingAreaBackColor(int32_t color) override { backColors.push_back(color); }
  void RefreshRecentFileMenu() override { ++menuRefreshes; }

  int16_t windowState = 0;
  std::vector<int16_t> appliedStates;
  std::vector<int32_t> backColors;
  int menuRefreshes = 0;
};

class SettingsTest : public ::testing::Test {
 protected:
  SettingsTest();
  ~SettingsTest() override;

  // The expected bytes of a golden file: placeholders {PROGRAM} and
  // {PICTURES} filled in, ANSI text with CR LF line ends.
  std::string Golden(const std::string& name) const;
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
