// The roads by which a halted program run goes on at its interrupted record
// or after it: one row per halt a user meets and kind of program, with what
// the machine does before the run goes on. The run's continuation takes its
// way from here, so a halt without a row does not build.
#pragma once
#include <cstddef>
#include <cstdint>

#include "machine/run/run_halts.h"

// What the machine does before the run goes on.
enum class RunGoesOn : uint8_t {
  // Back to the start of the interrupted record, in the controller's
  // steps: Z up, X and Y over it, Z down; the record runs again whole.
  kBackToRecordStart,
  // To record 1's position in the controller's steps, then the search
  // without machine actions up to the interrupted block, a Z reference
  // run, and the block again from there.
  kResumeSearch,
  // Nothing moves back: the next record runs from where the axes stand.
  kFromWhereItStands,
};

struct RunResumeRoad {
  const char* name;  // the road as the user takes it
  RunHalt halt;
  bool linked;       // a drawing's linked program; else a DIN program
  RunGoesOn goesOn;
};

inline constexpr RunResumeRoad kRunResumeRoads[] = {
    {"Escape or STOP, Nein, Start or Ctrl+F", RunHalt::kStopAnswered, false, RunGoesOn::kBackToRecordStart},
    {"Escape or STOP in a linked program, Nein, Start", RunHalt::kStopAnswered, true, RunGoesOn::kResumeSearch},
    {"step mode: a stop, Nein, Start, the key again", RunHalt::kStopInStepMode, false,
     RunGoesOn::kBackToRecordStart},
    {"step mode in a linked program: a stop, Nein, Start", RunHalt::kStopInStepMode, true,
     RunGoesOn::kResumeSearch},
    {"axis fault, Nein", RunHalt::kAxisFaultAnswered, false, RunGoesOn::kBackToRecordStart},
    {"axis fault in a linked program, Nein", RunHalt::kAxisFaultAnswered, true, RunGoesOn::kResumeSearch},
    {"M05 halt, Start", RunHalt::kM05Halt, false, RunGoesOn::kFromWhereItStands},
    {"M05 halt in a linked program, Start", RunHalt::kM05Halt, true, RunGoesOn::kFromWhereItStands},
    {"M05 halt of a spooled run, Start", RunHalt::kM05HaltSpooled, false, RunGoesOn::kFromWhereItStands},
    {"M05 halt of a spooled linked program, Start", RunHalt::kM05HaltSpooled, true,
     RunGoesOn::kFromWhereItStands},
};

namespace run_resume_detail {
constexpr size_t RowsOf(RunHalt halt, bool linked) {
  size_t n = 0;
  for (const RunResumeRoad& r : kRunResumeRoads)
    if (r.halt == halt && r.linked == linked) ++n;
  return n;
}
constexpr bool EveryHaltHasOneRowPerKind() {
  for (size_t h = 0; h < static_cast<size_t>(RunHalt::kCount); ++h)
    for (bool linked : {false, true})
      if (RowsOf(static_cast<RunHalt>(h), linked) != 1) return false;
  return true;
}
}  // namespace run_resume_detail
static_assert(run_resume_detail::EveryHaltHasOneRowPerKind(),
              "every halt needs exactly one row for a DIN and one for a linked program");

// The row of a halt for the kind of program.
constexpr const RunResumeRoad& RunResumeRoadOf(RunHalt halt, bool linked) {
  for (const RunResumeRoad& r : kRunResumeRoads)
    if (r.halt == halt && r.linked == linked) return r;
  return kRunResumeRoads[0];  // not reached: every pair has its row (above)
}
