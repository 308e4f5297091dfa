// The walk over the program list before a run's first move: every record
// whose cycle check or machine refuses it is found before anything moves.
// It reads block by block through the paged store's walk and keeps the modal
// values the checks depend on (point cycle, engraving values, dosing) in
// local copies, so the run starts from the values it had.
#include <algorithm>

#include "core/geometry/stroke_font_state.h"
#include "core/mode_state.h"
#include "core/stores/store_state.h"
#include "core/stores/store_walk.h"
#include "machine/cycles/cycle_records.h"
#include "machine/cycles/cycle_state.h"
#include "machine/cycles/point_state.h"
#include "machine/link/capabilities.h"
#include "machine/run/din_state.h"
#include "machine/run/program_run.h"

namespace {

constexpr int16_t kNotHere = 18, kBadBlockStep = 19;

// The values a record changes that later checks read, saved and put back.
struct CheckValues {
  int16_t cycle = gActiveCycleCode;
  int16_t font = gEngraveFont;
  int32_t depth = gEngraveDepth, infeed = gEngraveInfeed;
  int16_t dosing = gDosingMode;
  void Restore() const {
    gActiveCycleCode = cycle;
    gEngraveFont = font;
    gEngraveDepth = depth;
    gEngraveInfeed = infeed;
    gDosingMode = dosing;
  }
};

// What the modal records change of those values.
void TakeModal(const ProgramRecord& r, int16_t& dosing) {
  switch (r.code) {
    case 81: gActiveCycleCode = 81; break;
    case 87: case 88: case 89: gActiveCycleCode = r.code; break;
    case 281: gActiveCycleCode = 281; break;
    case 314: dosing = -1; break;
    case 326: dosing = 0; break;
    case 60:
      if (r.axisMask & 2) gEngraveDepth = gEngraveInfeed = r.y;
      if (r.axisMask & 0x40) gEngraveInfeed = r.u;
      if ((r.axisMask & 0x10) && r.param3 <= gStrokeFontCount) gEngraveFont = r.param3;
      break;
    case 260:
      if (r.param1 <= gStrokeFontCount) gEngraveFont = r.param1;
      gEngraveDepth = r.x;
      gEngraveInfeed = r.y;
      break;
    default: break;
  }
}

// The refusal of one record, 0 when it may run.
int16_t RefusalOf(const ProgramRecord& r, int16_t dosing) {
  switch (r.code) {
    case 85: case 700:
      if (gMachineIsLathe == 0) return kNotHere;
      if (r.code == 700 && !ZarnHas(kCapLatheDirectMoves)) return kNotHere;
      return 0;
    case 201:
      return ZarnHas(kCapMemory) ? 0 : kNotHere;
    case 324: case 334: case 524: case 624: {
      const int32_t step = dosing != 0 ? r.z : r.u;
      return step <= 0 ? kBadBlockStep : 0;
    }
    default: break;
  }
  if (!IsZarnCycleRecord(r.code)) return 0;
  return CheckZarnCycleRecord(r, dosing).error;
}

}  // namespace

int16_t CheckProgramListBeforeRun() {
  const CheckValues saved;
  int16_t dosing = gDosingMode;
  int16_t err = 0;
  WalkPagedRecords(gProgramStore, 0, gProgramLastIndex, [&](const ProgramRecord& r, int32_t) {
    TakeModal(r, dosing);
    err = RefusalOf(r, dosing);
    if (err == 0) return WalkStep::kNext;
    gRunErrorLine = r.stepNo;
    return WalkStep::kStop;
  });
  saved.Restore();
  return err;
}
