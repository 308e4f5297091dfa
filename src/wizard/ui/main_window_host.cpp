// The main window behind the wizard.
#include "wizard/ui/main_window_host.h"

#include "core/services/registry_help.h"
#include "drawing/commands/engine.h"
#include "drawing/ui/frm_main.h"

namespace {

// The help file kind the wizard's buttons open.
constexpr int16_t kWizardHelpKind = 1;

}  // namespace

// The result has three states: nullopt for an id the main window has no tool for, false for a tool
// that exists but is disabled, true for an enabled one.
std::optional<bool> MainWindowWizardHost::ToolEnabled(int32_t id) {
  const CommandTool* tool = main_.abMain.FindTool(id);
  if (tool == nullptr) return std::nullopt;
  return tool->enabled;
}

bool MainWindowWizardHost::SetToolEnabled(int32_t id, bool enabled) {
  // The lookup comes first so that an unknown id is reported as false and changes nothing.
  if (main_.abMain.FindTool(id) == nullptr) return false;
  main_.abMain.SetEnabled(id, enabled);
  return true;
}

void MainWindowWizardHost::FocusMainWindow() { main_.activateWindow(); }

void MainWindowWizardHost::RedrawDrawing() { main_.Context().services.RedrawDrawing(); }

// The leading :: reaches the free function; without it the name would resolve to this member,
// which would call itself without end.
void MainWindowWizardHost::HighlightSelectedElement(int16_t flag) { ::HighlightSelectedElement(flag); }

void MainWindowWizardHost::ShowHelpContents() { ::ShowHelpContents(kWizardHelpKind); }

void MainWindowWizardHost::ShowHelpTopic(int32_t contextId) { ::ShowHelpTopic(contextId, kWizardHelpKind); }

void MainWindowWizardHost::SetBusyPointer(bool busy) { main_.SetBusyPointer(busy); }
