// The simulation run from the Simulation menu: the view set-up, the link or
// compile of an outdated list, the window, the Z question, the passes (each
// translated on the simulation thread), the repeat question and the end.
// Everything here runs on the window thread and never waits for a pass: a
// pass's end arrives as a posted call.
#pragma once
#include <cstdint>
#include <string>

// Menu entry (tools 2700 to 2704, modes 0 to 3); gSimRecord3D and
// gSimDinOutput are set by the menu before.
void RunSimulationMode(int16_t mode);
// True from the menu click to the end of the run.
bool SimulationRunning();
// The window's key, click and button events during a run.
void RequestSimulationStop();
// The program leaves: the run ends at its next step and asks nothing more (a
// pass stops, a box of it answers as closed, the repeat question and the 3D
// view end it at once).
void EndSimulationForExit();
// A modal box or dialog of the run stands (SimStop's modal rows).
bool SimulationBoxOpen();
// A run or its thread's pass is not over yet.
bool SimulationBusy();
// No run, as at the program's start (the run's own state of the window
// thread; the pass's thread is the simulation thread's).
void ResetSimRun();
void SetSimRunModeKey(int16_t key);
void SetSimContinueKey(int16_t key);
// Sets the resolution-1.0 stepping of the run's link and the defaults of a
// pass on the simulation's own state.
void InitSimRunDefaults();
// gSimCncLines from the editor's text: one entry per line, its LF or CR LF
// line end taken off; a text that ends in a line end has no empty last entry.
void TakeSimCncLines(const std::string& text);
