// A wizard host that answers every tool and does nothing else (pictures and
// benchmarks of the window).
#pragma once
#include "wizard/ui/frm_wizard1.h"

class QuietWizardHost final : public WizardWindowHost {
 public:
  std::optional<bool> ToolEnabled(int32_t) override { return true; }
  bool SetToolEnabled(int32_t, bool) override { return true; }
  void FocusMainWindow() override {}
  void RedrawDrawing() override {}
  void HighlightSelectedElement(int16_t) override {}
  void ShowHelpContents() override {}
  void ShowHelpTopic(int32_t) override {}
  void SetBusyPointer(bool) override {}
};
