// A program start with the settings read from empty files, and the machine
// parameter dialog loaded, painted and filled from the working set.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/params/zarn_para.h"
#include "support/recording_ui.h"
#include "support/test_folders.h"
#include "support/test_ports.h"

class RecordingZarnParaHost final : public ZarnParaHost {
 public:
  void OpenZarnParaSubWindow(const std::string& form, bool readOnly) override {
    calls.push_back(form + (readOnly ? " read-only" : ""));
  }
  void SetToolMagazineEnabled(bool enabled) override { calls.push_back(enabled ? "3702 on" : "3702 off"); }
  void UpdateToolsForMachineMode() override { calls.push_back("UpdateToolsForMachineMode"); }
  void RelayoutDrawFrame() override { calls.push_back("RelayoutDrawFrame"); }
  int16_t MainWindowMode() override { return mainWindowMode; }
  void InitCoordinateBoxes() override { calls.push_back("InitCoordinateBoxes"); }
  std::vector<std::string> calls;
  int16_t mainWindowMode = 1;
};

class ZarnParaTest : public ::testing::Test {
 protected:
  ZarnParaTest();
  ~ZarnParaTest() override;

  // Reads the settings files again as a program start does.
  static void Restart();
  // Loads the dialog once and fills it (the first paint follows the load).
  void Open();

  TestFolders folders;
  RecordingUi ui;
  RecordingZarnParaHost host;
  ScopedPort<ZarnParaHost> hostScope{ZarnParaHostPort(), &host};
  ZarnParaDialog d;
};
