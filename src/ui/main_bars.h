// The main window's bars as one set: the default build (icon bar, menu bar,
// status bar) and the commands of the drawing engine that no default band
// shows, kept in the control as a category of their own.
#pragma once
#include <cstdint>

#include "platform/commandbar/command_bar_model.h"

// Removes every band and tool and loads gMainBarLayout, or builds the default
// bars (icon bar, menu bar, status bar) when none is stored; sets the
// control's texts; for the user levels 1 and 2 every band then loses flag
// bit 0x20, which locks it against customising.
void ApplyMainBarLayout(CommandBarModel& bar, int16_t userLevel);
// The bar texts 33 ("Anpassen...") and 8 ("Symbolleiste löschen").
void SetBarTexts(CommandBarModel& bar);
// Clears flag bit 0x20 on every band for the user levels 1 and 2.
void ClearCustomiseFlagForRestrictedLevels(CommandBarModel& bar, int16_t userLevel);
// The tools of "Weitere Funktionen": in the control's list, on no band.
void CreateFurtherFunctionTools(CommandBarModel& bar);
