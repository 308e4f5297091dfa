// How a value dialog is shown over the window that holds the drawing and
// hidden again: one table row per dialog (its show and hide routine, whose
// window owns it, the field that takes the focus) and the two routines that
// run any row. The windows themselves are reached through InputDialogWindows.
#pragma once
#include <cstdint>
#include <string_view>

// The window a value dialog sits over.
enum class DialogOwner : uint8_t { kMain, kSection };
// kBySectionWindow: the section window while it is open, else the main window.
enum class OwnerRule : uint8_t { kBySectionWindow, kAlwaysMain };

struct InputDialogRow {
  const char* form;
  const char* showRoutine;
  const char* hideRoutine;
  OwnerRule owner;
  const char* firstField;  // objectName of the field that gets the focus
  // The formula dialog's hide neither focuses its field first nor goes on
  // past a failing step.
  bool plainHide;
};

// The row of form ("frmSimpleInput", ...); nullptr for a form not in the table.
const InputDialogRow* FindInputDialog(std::string_view form);

// What the protocol does to the windows; every call reports whether it could
// be done (a hidden or destroyed control cannot take the focus).
class InputDialogWindows {
 public:
  virtual ~InputDialogWindows() = default;
  virtual bool SetOwnerEnabled(DialogOwner owner, bool enabled) = 0;
  // Centred on the screen at its own size, then shown modeless over owner.
  virtual bool CentreAndShow(const InputDialogRow& row, DialogOwner owner) = 0;
  virtual bool FocusField(const InputDialogRow& row) = 0;
  virtual bool HideDialog(const InputDialogRow& row) = 0;
  // The owner's drawing area repainted and given the focus.
  virtual bool RepaintOwnerArea(DialogOwner owner) = 0;
  virtual bool FocusOwnerArea(DialogOwner owner) = 0;
};

// Disables the owner, shows the dialog and focuses its first field; returns
// the owner, which the caller hands to the hide.
DialogOwner ShowInputDialog(const InputDialogRow& row, InputDialogWindows& windows);
// Does nothing at program end (gAppRunning 0). Otherwise hides the dialog,
// repaints and enables the owner chosen at show time (so a section window
// opened or closed meanwhile does not leave the other window disabled),
// focuses its drawing area and sets drawing mode again.
void HideInputDialog(const InputDialogRow& row, DialogOwner owner, InputDialogWindows& windows);
