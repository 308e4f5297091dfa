// The walk over the program list before a run's first move: every record
// whose cycle check or machine refuses it is found before anything moves.
// It reads block by block through the paged store's walk and keeps the modal
// values the checks depend on (point cycle, engraving values, dosing) in
// local copies, so the run starts from the values it had.
#include <algorithm>
#include <string>

#include "core/services/ui_services.h"
#include "core/text/number_text.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"

#include "core/geometry/stroke_font_state.h"
#include "core/mode_state.h"
#include "core/stores/store_state.h"
#include "core/stores/store_walk.h"
#include "machine/cycles/cycle_records.h"
#include "machine/cycles/cycle_state.h"
#include "machine/cycles/point_state.h"
#include "machine/cycles/sync_move.h"
#include "machine/link/capabilities.h"
#include "machine/link/function_state.h"
#include "machine/run/din_state.h"
#include "machine/operator_question.h"
#include "machine/run/program_run.h"
#include "machine/settings_names.h"
#include "machine/state.h"
#include "startup/state.h"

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
      // A thread whose lead the coupled move refuses stops the machine at its
      // first pass: refused here, before anything moves.
      if (r.code == 700) break;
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

namespace {

// The run refuses a move beyond the travel at its first byte; this walk finds
// it before that, with the zero point the run will use, and says where.
// Its box is the report: the callers show nothing more for kRunRefusedAndSaid.
// Absolute moves only: relative moves and the cycles' own moves depend on
// where the tool stands, and a zero-point shift ends the check.

std::string PlaceText(const ProgramRecord& r, int32_t index, bool linked) {
  return linked ? FormatResText2(texts::kTravelCheckBlock, std::to_string(r.stepNo), std::to_string(index))
                : FormatResText1(texts::kTravelCheckDinLine, std::to_string(r.stepNo));
}

int16_t CheckTravelBeforeRun() {
  bool relative = false;
  int16_t err = 0;
  std::string text;
  WalkPagedRecords(gProgramStore, 0, gProgramLastIndex, [&](const ProgramRecord& r, int32_t index) {
    if (r.code == kCmdAbsolute) relative = false;
    if (r.code == kCmdRelative) relative = true;
    if (r.code == kCmdZeroPoint || r.code == kCmdSelectZeroPoint) return WalkStep::kStop;
    if ((r.code != kCmdRapid && r.code != kCmdLinear) || relative) return WalkStep::kNext;
    const int32_t v[3] = {r.x, r.y, r.z};
    for (int i = 0; i < 3; ++i) {
      if ((r.axisMask & (1 << i)) == 0 || (i == 2 && gZarnWithZAxis != -1)) continue;
      const int64_t end = static_cast<int64_t>(WorkZeroOfAxis(i)) + v[i];
      const int64_t travel = gZarnAxisTravel[static_cast<size_t>(i)];
      if (end >= 0 && end <= travel) continue;
      err = static_cast<int16_t>(1 << i);
      // On a lathe the window names the axes as the turner does: the
      // turning axis Z, the cross slide X.
      const char* name = gMachineIsLathe != 0 ? (i == 0 ? "Z" : i == 2 ? "X" : "Y") : (i == 0 ? "X" : i == 1 ? "Y" : "Z");
      const int64_t beyond = end < 0 ? -end : end - travel;
      const std::string mm = FormatFixed2(static_cast<float>(beyond) / (100.0f * static_cast<float>(gStepFactor)));
      const std::string where = PlaceText(r, index, gProgramFromDinText == 0);
      // The zero point moves with the target: a target beyond the far end
      // needs it nearer the switch at 0, one below 0 farther from it.
      text = FormatResTextN(texts::kTravelCheckBeyond,
                            {where, name, mm, LoadResText(end < 0 ? texts::kTravelCheckFromStart : texts::kTravelCheckFromFarEnd), name,
                             mm});
      gRunErrorLine = r.stepNo;
      return WalkStep::kStop;
    }
    return WalkStep::kNext;
  });
  if (err == 0) return 0;
  CallOnZarnWindowThread([text] {
    Ui().MessageBox(text, kMbOk | kMbIconExclamation, LoadResText(texts::kProgramRun));
    return int16_t{0};
  });
  // The box has said it: the run's reporter shows nothing more.
  return kRunRefusedAndSaid;
}

}  // namespace

bool IsTravelError(int16_t err) { return (err >= 1 && err <= 7) || (err >= 132 && err <= 139); }

bool RunErrorNamesItsPlace(int16_t err) { return IsTravelError(err) || err == kZarnLeadBelowCount; }

std::string RunTravelPlace(const ProgramRecord& r, int32_t index, bool linked) { return PlaceText(r, index, linked); }

int16_t CheckProgramListBeforeRun() {
  gRunTravelPlace.clear();
  const CheckValues saved;
  int16_t dosing = gDosingMode;
  int16_t err = 0;
  WalkPagedRecords(gProgramStore, 0, gProgramLastIndex, [&](const ProgramRecord& r, int32_t index) {
    TakeModal(r, dosing);
    err = RefusalOf(r, dosing);
    if (err == 0) return WalkStep::kNext;
    gRunErrorLine = r.stepNo;
    if (RunErrorNamesItsPlace(err)) gRunTravelPlace = PlaceText(r, index, gProgramFromDinText == 0);
    return WalkStep::kStop;
  });
  saved.Restore();
  if (err == 0) err = CheckTravelBeforeRun();
  return err;
}
