// The program's modes that every area reads: the main window's mode, the
// lathe mode and machine kind, whether manual control is the active window,
// and the texts of the status panels. ResetCoreState (core/state.h) puts
// them back (the main window's mode: ResetDrawingState).
#pragma once
#include <array>
#include <cstdint>
#include <string>

// The main window's mode: 0 no mode yet, 1 drawing, 2 CNC editor. Set by the
// main window; manual control, the simulation and printing read it. The
// main window's reset, ResetDrawingState, puts it back (ResetCoreState
// leaves it: tests reset the stores inside a drawing-mode fixture).
inline int16_t gMainWindowMode = 0;
// Non-zero in the lathe operating mode.
inline int16_t gLatheMode = 0;
// Non-zero when the machine parameters choose the lathe machine kind.
inline int16_t gMachineIsLathe = 0;
// -1 while the manual-control window is the active window.
inline int16_t gManualWindowActive = 0;

// Texts last written into the status panels 800, 801 and 802.
inline std::array<std::string, 3> gStatusPanelTexts;
