// The page engine: shows a page by its number, moves on with Next by the
// transition table, goes back with Back, cancels and closes the wizard. What
// it needs of the window (reading the choice, hiding, showing a page, closing)
// goes through the WizardPageView the window hands in.
#pragma once
#include <cstdint>
#include <span>

#include "wizard/transitions.h"

class WizardPageView {
 public:
  virtual ~WizardPageView() = default;
  // The option buttons 0 .. 10 and the list position of Combo(0).
  virtual WizardChoice ReadChoice() = 0;
  virtual void HideWizardPageControls() = 0;
  // Hides frmWizard1; it stays loaded.
  virtual void HideWindow() = 0;
  // Runs the show procedure of a page of the dispatcher table.
  virtual void ShowPage(int32_t page) = 0;
  // Unloads frmWizard1 and the hint window.
  virtual void UnloadWindows() = 0;
  // Gives the main window's tools their saved enabled state (and erases it).
  virtual void RestoreMainToolStates() = 0;
  // The machine-model and technology defaults; the program's are the real ones.
  virtual void ApplyMachineModelDefaults();
  virtual void SaveWizardTechnoDefaults();
};

struct WizardPageEntry {
  int32_t page;
  const char* procedure;
};
// Page number to show procedure, both sequences.
std::span<const WizardPageEntry> WizardDispatcherTable();
bool IsWizardPage(int32_t page);

// Calls the page's show procedure; any number not in the table does nothing.
void ShowWizardPage(WizardPageView& view, int32_t page);
// Next. A Next that leads nowhere takes the page off the history again and
// shows it once more, so the window never stays hidden.
void WizardNextPage(WizardPageView& view);
// Back: nothing on an empty history.
void WizardPreviousPage(WizardPageView& view);
// Cancel: page 131 of commissioning (which ends on 131 itself); the part
// design ends at once.
void CancelWizard(WizardPageView& view);
// Unloads the windows, restores the tools, resets the history alone.
void CloseWizard(WizardPageView& view);

// True while a machine job of the wizard runs; Next, Back, Cancel and help
// are refused then.
bool WizardNavigationLocked();
