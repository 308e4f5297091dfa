// The halts of a program run: each way a run comes to stand and gives the
// machine to the operator until the run goes on or is left, one row each.
// The run's pause takes the halt it stands at (its caption, its code) from
// this list, and a record that halts the run finds its row by its code, so a
// halt cannot be made beside it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

// How the run came to stand.
enum class RunHalt : uint8_t {
  kStopAnswered,       // a stop (Escape or any key, STOP) and "Nein" to "Programm abbrechen ?"
  kStopInStepMode,     // the same in step mode: the resumed record waits for its key again
  kAxisFaultAnswered,  // an axis fault (error 181) and "Nein" to its question
  kM05Halt,            // M05 (code 105): the operator's pause of the direct run, then Start
  kM05HaltSpooled,     // the same in a spooled run: the stream is finished before, a new one after
  kCount,
};

// The code of a halt that no record makes.
inline constexpr int16_t kNoHaltRecord = -1;

struct RunHaltRow {
  RunHalt halt;
  const char* name;
  // The record whose dispatch halts the run (a code of kCommandCodes);
  // kNoHaltRecord for a halt the run's own loop makes (a stop, a fault), which then goes
  // on as its roads' rows say (resume_roads.h). A record's halt goes on
  // with the next record from where the operator left the axes.
  int16_t code;
  bool spooled;  // the halt of a spooled run: its record finishes the stream first
  // The spindle stops for the operator (a tool change): the C spindle and
  // its servo, the converter's spindle relay; the outputs as they were come
  // back when the run goes on.
  bool stopsSpindle;
  int16_t pauseCode;  // gManualPauseCode while the run stands
  int32_t caption;    // the manual-control window's caption while the run stands
};

// Every halt, in the enum's order.
std::span<const RunHaltRow> RunHalts();
const RunHaltRow& RunHaltRowOf(RunHalt halt);
// The halt a record of this code makes in a direct or a spooled run;
// nullptr where that run passes the record without halting.
const RunHaltRow* RunHaltOfRecord(int16_t code, bool spooled);
