// A recorder of the main window's load hooks: every call in order, and the
// command bars it pretends to have.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "startup/startup_sequence.h"
#include "support/test_ports.h"

// Stands in for the main window during loading and turns each command it receives into one line of
// text, so a test can compare the order and arguments of a whole start. Constructing it installs
// it in the load port, and destroying it puts the default test port back, not whichever hooks were
// installed before. Questions about command bars are answered from a list the test fills and leave
// no trace in the record.
class RecordingLoadHooks final : public MainWindowLoadHooks {
 public:
  RecordingLoadHooks() { MainWindowLoadPort().Install(this); }
  ~RecordingLoadHooks() override { MainWindowLoadPort().Install(&DefaultTestPorts().load); }

  struct Bar {
    std::string name;
    int16_t origin;
  };

  void SetMainWindowCaption(const std::string& caption) override { Call("SetMainWindowCaption " + caption); }
  void ApplyMainBarLayout() override { Call("ApplyMainBarLayout"); }
  void SizeAndCentreMainWindow(int32_t width, int32_t height) override {
    Call("SizeAndCentreMainWindow " + std::to_string(width) + "x" + std::to_string(height));
  }
  void CreateWorkingArrays() override { Call("CreateWorkingArrays"); }
  void LoadCommandBarConfiguration(const std::string& path) override { Call("LoadCommandBarConfiguration " + path); }
  int32_t CommandBarCount() override { return static_cast<int32_t>(bars.size()); }
  // The index is not checked, so callers must stay below CommandBarCount.
  std::string CommandBarName(int32_t index) override { return bars[index].name; }
  int16_t CommandBarOrigin(int32_t index) override { return bars[index].origin; }
  // Records the bar's name rather than its index. The bar stays in the list, so later indexes do
  // not shift.
  void HideCommandBar(int32_t index) override { Call("HideCommandBar " + bars[index].name); }
  void SetToolEnabled(int32_t toolId, bool enabled) override {
    // Tool 12 switched on, for example, is recorded as "SetToolEnabled 12 on".
    Call("SetToolEnabled " + std::to_string(toolId) + (enabled ? " on" : " off"));
  }
  void SetToolVisible(int32_t toolId, bool visible) override {
    Call("SetToolVisible " + std::to_string(toolId) + (visible ? " on" : " off"));
  }
  void ResetGridSpacing() override { Call("ResetGridSpacing"); }
  void InitDrawFrameFullView() override { Call("InitDrawFrameFullView"); }
  void ApplyViewAndMachineDefaults() override { Call("ApplyViewAndMachineDefaults"); }
  void StartTimer1(int32_t intervalMs) override { Call("StartTimer1 " + std::to_string(intervalMs)); }
  void LoadResidentDialogs() override { Call("LoadResidentDialogs"); }
  void OpenMachiningDatabase() override { Call("OpenMachiningDatabase"); }
  void CheckToolChangeProgram() override { Call("CheckToolChangeProgram"); }
  void ShowMainWindow() override { Call("ShowMainWindow"); }
  void OpenFileByExtension(const std::string& path) override { Call("OpenFileByExtension " + path); }
  void RunUsbCheck() override { Call("RunUsbCheck"); }

  // Called with every call's text before it is recorded.
  std::function<void(const std::string&)> onCall;
  std::vector<std::string> calls;
  std::vector<Bar> bars;

 private:
  void Call(const std::string& text) {
    // During the callback, calls holds only the earlier entries, so a test can inspect the state
    // just before this call.
    if (onCall) onCall(text);
    calls.push_back(text);
  }
};
