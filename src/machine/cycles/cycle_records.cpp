// The rows of the cycle records.
#include "machine/cycles/cycle_records.h"

#include "core/mode_state.h"
#include "core/stores/store_state.h"
#include "core/text/number_text.h"
#include "machine/cycles/cycle_common.h"
#include "machine/cycles/engrave_cycles.h"
#include "machine/cycles/milling_records.h"
#include "machine/cycles/point_cycles.h"
#include "machine/cycles/point_state.h"
#include "machine/cycles/turning_cycles.h"
#include "machine/state.h"

namespace {

// The record carries only a position; the cycle run there is the modal gActiveCycleCode, so the
// same record can drill or mill depending on what was set before it.
void RunPositionRecord(MotionPort& port, const ProgramRecord& r, int16_t& err) {
  // Without bit 0x10 the angle of an earlier record stays in force.
  if (r.param2 & 0x10) gCyclePointU = r.u;
  switch (gActiveCycleCode) {
    case 81: RunZarnPositionRecord(port, r, err); break;
    case 87: case 88: case 89: RunZarnApproachAndCycle(port, gActiveCycleCode, r, err); break;
    case 281: RunZarnDrillRecord(port, r, gCycleInfeedStep, err); break;
    // Returning here keeps the former gCycleRefZ, as no cycle has moved the tool.
    default: err = kNoPointCycle; return;
  }
  // Read after the cycle, even when it ended with an error, so it holds the Z the port then
  // reports.
  gCycleRefZ = port.Position(2);
}

// For text records axisMask is an index into gTextTable. An index outside the table yields the
// static empty string, which keeps the returned reference valid.
const std::string& TextOf(const ProgramRecord& r) {
  static const std::string kNone;
  if (r.axisMask < 0 || static_cast<size_t>(r.axisMask) >= gTextTable.size()) return kNone;
  return gTextTable[static_cast<size_t>(r.axisMask)];
}

}  // namespace

bool IsZarnCycleRecord(int16_t code) {
  switch (code) {
    // Codes run by their own case in RunZarnCycleRecord; a code missing there falls through to the
    // milling records.
    case 61: case 79: case 85: case 261: case 361: case 700: return true;
    default: return IsZarnMillingRecord(code);
  }
}

bool ZarnRecordRunsHere(int16_t code) {
  if (code == 85) return gMachineIsLathe != 0;
  if (code == 700) return gMachineIsLathe != 0 && (gZarnFeatureFlags & 0x1000) != 0;
  return true;
}

void RunZarnCycleRecord(MotionPort& port, const ProgramRecord& r, int16_t fromEditor, int16_t& err) {
  err = 0;
  // Leaves err at 0, so the program continues with its next record.
  if (!ZarnRecordRunsHere(r.code)) return;
  switch (r.code) {
    case 79: RunPositionRecord(port, r, err); break;
    case 61: {
      const std::string& text = TextOf(r);
      if (!text.empty())
        RunZarnQfnTextCycle(port, ExpandSerialPlaceholder(text), r.param1, fromEditor, gEngraveFont,
                            gEngraveSpacing, err);
      break;
    }
    case 261: RunZarnTextRecord(port, r, err); break;
    case 361: RunZarnGlyphRecord(port, r, err); break;
    case 85: RunZarnGroovingCycle(port, GroovingOf(r), err); break;
    case 700: RunZarnThreadTurning(port, ThreadTurningOf(r), err); break;
    default: RunZarnMillingRecord(port, r, err); break;
  }
}

ZarnCycleCheck CheckZarnCycleRecord(const ProgramRecord& r, int16_t dosing) {
  if (!ZarnRecordRunsHere(r.code)) return {kNotOnThisMachine, false};
  switch (r.code) {
    case 79:
      // Accepts the same codes as RunPositionRecord; a new point cycle belongs in both.
      switch (gActiveCycleCode) {
        case 81: case 87: case 88: case 89: case 281: return {};
        default: return {kNoPointCycle, false};
      }
    case 61: case 261:
      // Comes before the font check because an empty text cuts nothing, so a font that is not
      // loaded does not matter.
      if (TextOf(r).empty()) return {};
      // With depth 300 and infeed 0 this refuses when dosing is 0, but passes while dosing, which
      // cuts in one pass.
      return {CheckZarnEngraving(gEngraveFont, gEngraveDepth, gEngraveInfeed, dosing), false};
    // Font, depth and infeed come from the record itself, not from the engraving globals.
    case 361: return {CheckZarnGlyphRecord(r, dosing), false};
    case 85: return {CheckZarnGrooving(GroovingOf(r)), false};
    case 700: return {CheckZarnThreadTurning(ThreadTurningOf(r)), false};
    default: return CheckZarnMillingRecord(r, dosing);
  }
}
