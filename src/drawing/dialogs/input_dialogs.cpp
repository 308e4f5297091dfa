// The value dialogs' show and hide protocol.
#include "drawing/dialogs/input_dialogs.h"

#include "core/drawing_state.h"
#include "core/mode_state.h"
#include "drawing/mainwindow/state.h"
#include "drawing/state.h"

namespace {

// Runs the show and hide steps of the value dialogs from one table, so a dialog's differences sit
// in its row. Showing picks the owner from the section window's state at that moment and disables
// it; the caller has to keep the returned owner for the hide, which enables that same window
// again.
constexpr InputDialogRow kInputDialogs[] = {
    {"frmInput3DPoly", "ShowFormInput3DPoly", "HideFormInput3DPoly", OwnerRule::kBySectionWindow, "sidbEdit1", false},
    {"frmSimpleInput2", "ShowFormSimpleInput2", "HideFormSimpleInput2", OwnerRule::kBySectionWindow, "sidbEdit1_0",
     false},
    {"frmMathe", "ShowFormMathe", "HideFormMathe", OwnerRule::kAlwaysMain, "Text1", true},
    {"frmSimpleInput", "ShowFormSimpleInput", "HideFormSimpleInput", OwnerRule::kBySectionWindow, "sidbEdit1", false},
    {"frmEditDimension", "ShowFormEditDimension", "HideFormEditDimension", OwnerRule::kBySectionWindow,
     "sidbEdit1_0", false},
};

DialogOwner OwnerNow(const InputDialogRow& row) {
  if (row.owner == OwnerRule::kAlwaysMain) return DialogOwner::kMain;
  return gSurfSchnittOpen != 0 ? DialogOwner::kSection : DialogOwner::kMain;
}

}  // namespace

// The names are compared as text, with case. The returned pointer stays valid for the whole run,
// since the table is static.
const InputDialogRow* FindInputDialog(std::string_view form) {
  for (const InputDialogRow& row : kInputDialogs)
    if (form == row.form) return &row;
  return nullptr;
}

DialogOwner ShowInputDialog(const InputDialogRow& row, InputDialogWindows& windows) {
  const DialogOwner owner = OwnerNow(row);
  // The owner is disabled before the dialog appears, so it takes no input meanwhile. The results
  // of these calls are ignored: the owner is returned even if the focus fails.
  windows.SetOwnerEnabled(owner, false);
  windows.CentreAndShow(row, owner);
  windows.FocusField(row);
  return owner;
}

void HideInputDialog(const InputDialogRow& row, DialogOwner owner, InputDialogWindows& windows) {
  if (gAppRunning == 0) return;
  if (row.plainHide) {
    // A failing step ends the formula dialog's hide.
    if (!windows.HideDialog(row) || !windows.RepaintOwnerArea(owner) || !windows.SetOwnerEnabled(owner, true) ||
        !windows.FocusOwnerArea(owner))
      return;
    // Reached when all four steps worked; the early return leaves the mode as it was.
    gMainWindowMode = 1;
    return;
  }
  // Each step runs whether the one before worked or not.
  windows.FocusField(row);
  windows.HideDialog(row);
  windows.RepaintOwnerArea(owner);
  // The owner has to be enabled before its drawing area can take the focus.
  windows.SetOwnerEnabled(owner, true);
  windows.FocusOwnerArea(owner);
  gMainWindowMode = 1;
}
