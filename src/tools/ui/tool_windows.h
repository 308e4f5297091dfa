// The tool windows by the names the main window's commands open them with
// (frmDBBearbeitung, frmToolChange, frmToolDesc, frmToolMagazine), shown modally and centred.
#pragma once
#include <string>

class QWidget;

// True when form names a tool window; it has then been shown and closed.
bool ShowToolWindow(const std::string& form, QWidget* owner);
