// The tool windows by the names the main window's commands open them with
// (frmDBBearbeitung, frmDBWSuchen, frmDBPrivat, frmToolChange, frmToolDesc,
// frmToolMagazine), shown modally and centred.
#pragma once
#include <string>

#include "cam/techno/techno_rel7.h"

class QWidget;

// True when form names a tool window; it has then been shown and closed.
bool ShowToolWindow(const std::string& form, QWidget* owner);

// The technology dialogs' database buttons: the window shown over owner
// (the main window).
class QtMachiningDbWindows final : public MachiningDbWindows {
 public:
  explicit QtMachiningDbWindows(QWidget* owner) : owner_(owner) {}
  void ShowMachiningDbWindow(const std::string& form) override { ShowToolWindow(form, owner_); }

 private:
  QWidget* owner_;
};
