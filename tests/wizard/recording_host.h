// A wizard host that keeps the main bars' tools in a map and records the
// repaints, marks and help calls the wizard makes.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "drawing/commands/state.h"
#include "wizard/ui/frm_wizard1.h"

class RecordingHost final : public WizardWindowHost {
 public:
  std::map<int32_t, bool> tools{{2001, true}, {2202, false}, {2400, true}, {4010, true}};
  std::vector<std::string> calls;

  std::optional<bool> ToolEnabled(int32_t id) override {
    auto it = tools.find(id);
    if (it == tools.end()) return std::nullopt;
    return it->second;
  }
  bool SetToolEnabled(int32_t id, bool enabled) override {
    auto it = tools.find(id);
    if (it == tools.end()) return false;
    it->second = enabled;
    return true;
  }
  void FocusMainWindow() override {}
  void RedrawDrawing() override { calls.push_back("redraw"); }
  void HighlightSelectedElement(int16_t flag) override {
    calls.push_back("highlight " + std::to_string(flag) + " " + std::to_string(gSelectedElement));
  }
  void ShowHelpContents() override { calls.push_back("help"); }
  void ShowHelpTopic(int32_t id) override { calls.push_back("topic " + std::to_string(id)); }
  void SetBusyPointer(bool) override {}
};
