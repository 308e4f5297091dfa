// Small services every window and command uses to talk to the user: the
// notice that a function is not available, the question before a model
// section's contents are deleted, and the progress window of long operations.
// The box itself is ShowMessageBox (core/services/ui_services.h).
#pragma once
#include <cstdint>
#include <string>

// "Diese Funktion ist nicht verfügbar" in an information box.
void ShowFunctionNotAvailable();

// answer 0: the section holds nothing on layers 1 to 8, or is neither 1 ("A")
// nor 2 ("E"); 1: the user agreed to delete its contents; 2: the user refused.
void ConfirmSchnittDelete(int16_t section, int16_t& answer);

// Opens the progress window with that caption and an empty bar; the window
// layer leaves it out while the main window is minimised and disables the
// owner while it is shown. Callers close it with Ui().HideProgress().
void ShowProgressWindow(const std::string& caption);
// The bar at percent (at most 100); 0 or below clears it.
void SetProgressPercent(int16_t percent);
