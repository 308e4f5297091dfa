// The main window's bars as one set: the default build (icon bar, menu bar,
// status bar) and the commands of the drawing engine that no default band
// shows, kept in the control as a category of their own.
#pragma once
#include <cstdint>

#include "platform/commandbar/command_bar_model.h"

// Removes every band and tool, sets the control's texts and builds the
// default bars in the order icon bar, menu bar, status bar; for the user
// levels 1 and 2 every band then loses flag bit 0x20.
void ApplyMainBarLayout(CommandBarModel& bar, int16_t userLevel);
// The tools of "Weitere Funktionen": in the control's list, on no band.
void CreateFurtherFunctionTools(CommandBarModel& bar);
