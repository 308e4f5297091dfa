// The interruption of a running program for manual control (M05, or "No"
// to "Programm abbrechen ?"): the window is the operator's again while the
// run's job waits; what the operator starts in the window (jogs, typed
// blocks, relays) runs inside that job, on the machine thread, until the
// operator continues (Ctrl+F) or abandons the run (Esc, leaving manual
// control).
#pragma once
#include <cstdint>

#include "machine/manual/manual_host.h"
#include "machine/run/run_halts.h"

// Machine thread, inside a run standing at halt (its row of the halts' list
// gives the window's caption): returns when the interruption ends; the run
// goes on, or stops when gZarnAbortRequested is set.
void PauseProgramForManualControl(RunHalt halt);
// Window thread: while a run is interrupted the run's job takes job (done
// runs on the window thread after it). False when no run is interrupted.
bool RunInInterruptedProgram(ManualControlHost::Job job, ManualControlHost::Done done);
// Starts job as a machine job, or inside the interrupted run.
bool StartManualMachineJob(ManualControlHost::Job job, ManualControlHost::Done done);
