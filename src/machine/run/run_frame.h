// Inside the program run: the frame one record's dispatch works on, and the
// dispatch table over the command codes. Only the run's own files include it.
#pragma once
#include <cstdint>

#include "core/records/program_record.h"
#include "machine/cycles/motion_port.h"
#include "machine/run/run_halts.h"
#include "machine/run/run_state.h"

struct RunFrame {
  RunContext ctx;
  bool spooled = false;
  MotionPort* port = nullptr;
  int16_t fromEditor = 0;   // the list is a DIN program of the CNC editor
  int16_t editorMode = 0;   // the main window shows the CNC editor
  ProgramRecord record;     // the record being run
  // Which of the step mode's button groups stand: [0] lblLauf, F7 and F8,
  // [1] lblEinzel, F5 and F6.
  bool stepButtons[2] = {false, false};
};

// Shows or hides a group of the step mode's buttons (single: lblEinzel, F5
// and F6, else lblLauf, F7 and F8); shown ones are usable, though the run
// disabled the window's other controls.
void ShowStepButtons(RunFrame& f, bool single, bool shown);
// The run stands at a halt of the list with the window the operator's,
// until the operator goes on or leaves (gZarnAbortRequested -1); going on,
// the step mode's buttons stand as they stood before the halt.
void PauseRunAtHalt(RunFrame& f, RunHalt halt);

// Carries out the record through its row of the dispatch table.
void DispatchProgramRecord(RunFrame& f, int16_t& err);
// The stream rules of the spooled run; nothing in the direct run.
// Open and Close return false when the record must end there.
bool OpenStream(RunFrame& f, int16_t& err);
bool CloseStream(RunFrame& f, int16_t& err);
void FlushStream(RunFrame& f, int16_t& err);
// A machine operation may run: no error and no stop request.
bool Going(int16_t err);
// The feed back to the run's start feed after a rapid feed of 1000 on
// controllers without capability bit 4.
void ResetRunFeed(const RunFrame& f);
// Interval output off (1) or on (2) through the run's port.
void IntervalSwitch(RunFrame& f, int16_t request, int16_t& err);
// Modal values of the dispatch at a part start.
void ResetRunModalValues();
// The depth blocks, park position and U repeats (codes 312 .. 698).
bool IsDepthBlockCode(int16_t code);
void RunDepthBlockRecord(RunFrame& f, int16_t& err);
