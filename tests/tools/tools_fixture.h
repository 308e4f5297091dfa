// A fresh start for each tool test: temporary folders with the tool folders
// "Tools/Milling" and "Tools/Turning", the settings paths set, reset state and
// the user seam recorded (file dialogs answered from a script).
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "platform/machining_db.h"
#include "platform/recording_backend.h"
#include "sim/tool_profile.h"
#include "support/recording_ui.h"
#include "support/test_folders.h"

class ToolsTest : public ::testing::Test {
 protected:
  ToolsTest();
  ~ToolsTest() override;

  std::string MillingFolder() const;
  std::string TurningFolder() const;
  // The file's text (Windows-1252 bytes) as UTF-8.
  static std::string FileText(const std::string& path);
  // A key of the per-user or common settings file as written ("" missing).
  static std::string SettingsKey(const std::string& section, const std::string& key);

  TestFolders folders;
  RecordingUi ui;
};

// A picture box of 160 by 300 pixels drawing into a recording backend.
struct RecordedPicture {
  RecordingBackend backend;
  ToolPicture Picture(bool visible = true) { return {&backend, 160, 300, visible}; }
};

// A record of the machining database's windows' tests: tool "VHM", the kinds
// and the diameter (1/100 mm) given.
MachiningRecord TestMachiningRecord(const std::string& material, int32_t materialKind, int32_t toolKind, int32_t d);
