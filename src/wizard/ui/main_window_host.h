// The wizard's host in the program: the main window's tools, repaint, mark,
// help and focus.
#pragma once
#include "wizard/ui/frm_wizard1.h"

class frmMain;

class MainWindowWizardHost final : public WizardWindowHost {
 public:
  explicit MainWindowWizardHost(frmMain& main) : main_(main) {}
  std::optional<bool> ToolEnabled(int32_t id) override;
  bool SetToolEnabled(int32_t id, bool enabled) override;
  void FocusMainWindow() override;
  void RedrawDrawing() override;
  void HighlightSelectedElement(int16_t flag) override;
  void ShowHelpContents() override;
  void ShowHelpTopic(int32_t contextId) override;
  void SetBusyPointer(bool busy) override;

 private:
  frmMain& main_;
};
