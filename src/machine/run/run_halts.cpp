// The halts' list and its compile-time checks.
#include "machine/run/run_halts.h"

#include "core/records/command_codes.h"
#include "core/text/text_ids.h"
#include "machine/run/resume_roads.h"

namespace {

// The pause code of the M05 halt: its caption says the spindle stopped.
constexpr int16_t kM05PauseCode = 5;

constexpr RunHaltRow kRunHalts[] = {
    {RunHalt::kStopAnswered, "a stop, Nein", kNoHaltRecord, false, false, 0, texts::kManualControlInterrupted},
    {RunHalt::kStopInStepMode, "a stop in step mode, Nein", kNoHaltRecord, false, false, 0, texts::kManualControlInterrupted},
    {RunHalt::kAxisFaultAnswered, "an axis fault, Nein", kNoHaltRecord, false, false, 0, texts::kManualControlInterrupted},
    {RunHalt::kM05Halt, "M05", 105, false, true, kM05PauseCode, texts::kManualControlM05Halt},
    {RunHalt::kM05HaltSpooled, "M05 in a spooled run", 105, true, true, kM05PauseCode,
     texts::kManualControlM05Halt},
};

constexpr bool InTheEnumsOrder() {
  if (std::size(kRunHalts) != static_cast<size_t>(RunHalt::kCount)) return false;
  for (size_t i = 0; i < std::size(kRunHalts); ++i)
    if (kRunHalts[i].halt != static_cast<RunHalt>(i)) return false;
  return true;
}
static_assert(InTheEnumsOrder(), "every halt has its row, in the enum's order");

constexpr bool IsCommandCode(int16_t code) {
  for (const CommandCodeRow& c : kCommandCodes)
    if (c.code == code) return true;
  return false;
}

// A record's halt: a code of the records' list, one row per kind of run,
// and its roads go on from where the axes stand (the handler returns and
// the run takes the next record).
constexpr bool RecordHaltsAreSound() {
  for (const RunHaltRow& h : kRunHalts) {
    if (h.code == kNoHaltRecord) continue;
    if (!IsCommandCode(h.code)) return false;
    for (const RunHaltRow& other : kRunHalts)
      if (&other != &h && other.code == h.code && other.spooled == h.spooled) return false;
    for (bool linked : {false, true})
      if (RunResumeRoadOf(h.halt, linked).goesOn != RunGoesOn::kFromWhereItStands) return false;
  }
  return true;
}
static_assert(RecordHaltsAreSound(),
              "a record's halt names a command code once per kind of run and goes on from where it stands");

}  // namespace

std::span<const RunHaltRow> RunHalts() { return kRunHalts; }

const RunHaltRow& RunHaltRowOf(RunHalt halt) { return kRunHalts[static_cast<size_t>(halt)]; }

const RunHaltRow* RunHaltOfRecord(int16_t code, bool spooled) {
  if (code == kNoHaltRecord) return nullptr;
  for (const RunHaltRow& h : kRunHalts)
    if (h.code == code && h.spooled == spooled) return &h;
  return nullptr;
}
