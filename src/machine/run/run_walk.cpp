// The walk over the program list before a run's first move: every record
// whose cycle check or machine refuses it is found before anything moves.
// It reads block by block through the paged store's walk and keeps the modal
// values the checks depend on (point cycle, engraving values, dosing) in
// local copies, so the run starts from the values it had.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/services/error_report.h"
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
#include "machine/manual/zero_point_table.h"
#include "machine/manual/zero_points.h"
#include "machine/run/din_state.h"
#include "machine/operator_question.h"
#include "machine/run/program_run.h"
#include "machine/run/travel_walk.h"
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
// Every move the run makes is followed (travel_walk); what cannot be followed
// before the run is said in a box of its own, and the run goes on.

std::string PlaceText(const ProgramRecord& r, int32_t index, bool linked) {
  return linked ? FormatResText2(texts::kTravelCheckBlock, std::to_string(r.stepNo), std::to_string(index))
                : FormatResText1(texts::kTravelCheckDinLine, std::to_string(r.stepNo));
}

bool Lathe() { return gMachineIsLathe != 0; }

// On a lathe the window names the axes as the turner does: the turning axis
// Z, the cross slide X.
const char* AxisName(int axis) {
  if (Lathe()) return axis == 0 ? "Z" : axis == 2 ? "X" : axis == 1 ? "Y" : "U";
  return axis == 0 ? "X" : axis == 1 ? "Y" : axis == 2 ? "Z" : "U";
}

float Mm(int64_t units) { return static_cast<float>(units) / (100.0f * static_cast<float>(gStepFactor)); }

// The lathe's X as the windows and the DIN file give it: the diameter, from
// the zero point on the turning axis.
std::string Diameter(int64_t position, int32_t zero) { return FormatFixed2(2.0f * Mm(int64_t{zero} - position)); }

// The zero point's values as the windows name its axes (mm from the
// machine's 0).
std::string ZeroValues(const int32_t (&zero)[3]) {
  std::string text;
  const int order[3] = {0, Lathe() ? 2 : 1, Lathe() ? -1 : 2};
  for (int axis : order) {
    if (axis < 0) continue;
    if (!text.empty()) text += ", ";
    text += std::string(AxisName(axis)) + " " + FormatFixed2(Mm(zero[axis]));
  }
  return text;
}

// The link's notes of the technology whose block leaves the travel.
std::string NotesOf(int16_t techno) {
  std::string text;
  const std::string head = "Technologie " + std::to_string(techno) + ":";
  for (const std::string& note : gProgramListNotes)
    if (note.rfind(head, 0) == 0) text += "\n\n" + note;
  return text;
}

// A copy's shift along the axes that have copies ("X 15.00, Y 20.00").
std::string CopyShiftText(const int32_t (&shift)[2]) {
  std::string text;
  for (int axis = 0; axis < 2; ++axis) {
    if (gWorkpieceCopies[static_cast<size_t>(axis)] <= 0) continue;
    if (!text.empty()) text += ", ";
    text += std::string(AxisName(axis)) + " " + FormatFixed2(Mm(shift[axis]));
  }
  return text;
}

// The axes of the zero point in the order the table lists them.
std::vector<int> TableAxes() { return Lathe() ? std::vector<int>{0, 2} : std::vector<int>{0, 1, 2}; }

// Entry n as the zero-point table lists it ("Z -20.00, X 0.00").
std::string ListedEntry(int16_t n) {
  const ZeroPointListRow row = ListedZeroPointRow(n);
  const std::string* values[3] = {&row.x, &row.y, &row.z};
  std::string text;
  for (int axis : TableAxes()) {
    if (!text.empty()) text += ", ";
    text += std::string(AxisName(axis)) + " " + *values[axis];
  }
  return text;
}

// A change of the zero point in the table's numbers, the axes that change.
std::string TableShift(const int32_t (&shift)[3], int only = -1) {
  std::string text;
  for (int axis : TableAxes()) {
    if (shift[axis] == 0 || (only >= 0 && axis != only)) continue;
    if (!text.empty()) text += ", ";
    text += std::string(AxisName(axis)) + " " + ZeroPointValueText(axis, shift[axis]);
  }
  return text;
}

// What stands between the entry and the zero the run uses: the program's
// own zero-point records (by the record that last moved each axis) and a
// change of the active entry never taken over.
std::string ZeroChanges(const TravelBreach& b, bool linked) {
  std::string shifts;
  for (int axis : TableAxes()) {
    if (b.programShift[axis] == 0 || b.shiftPlace[axis].record.code == 0) continue;
    const TravelPlace& at = b.shiftPlace[axis];
    if (!shifts.empty()) shifts += ", ";
    shifts += FormatResText2(b.shiftRecords[axis] == 1 ? texts::kTravelCheckShiftBy : texts::kTravelCheckShiftByLast,
                             TableShift(b.programShift, axis), PlaceText(at.record, at.index, linked));
  }
  std::string text;
  if (!shifts.empty()) text += FormatResText1(texts::kTravelCheckZeroShifted, shifts);
  if (b.untaken[0] != 0 || b.untaken[1] != 0 || b.untaken[2] != 0)
    text += FormatResText2(texts::kTravelCheckZeroUntaken, TableShift(b.untaken), LoadResText(texts::kOkButton));
  return text;
}

// The road through the zero-point table that moves the zero the run uses
// by shift machine units along axis: entry n edited to the value named.
std::string TableRoad(const TravelBreach& b, int axis, int32_t shift) {
  if (axis > 2) return std::string();
  const int16_t n = b.zeroNumber;
  const ZeroPointFieldChange change = ZeroPointFieldForShift(n, axis, shift);
  const std::string more = LoadResText(change.larger ? texts::kTravelCheckOrMore : texts::kTravelCheckOrLess);
  // The active entry takes an edit with "OK"; one the program chooses
  // itself is left active as it is.
  const std::string close =
      n == gCurrentZeroPointNo
          ? FormatResText2(texts::kTravelCheckCloseActive, LoadResText(texts::kOkButton),
                           LoadResText(texts::kWorkZeroShort))
          : FormatResText1(texts::kTravelCheckCloseChosen, LoadResText(texts::kCancel));
  if (n < 2 || n > kZeroPointCount)
    return FormatResTextN(texts::kTravelCheckBaseRoad,
                          {LoadResText(texts::kWorkZeroTableShort), LoadResText(texts::kWorkZeroTable),
                           LoadResText(texts::kEdit), AxisName(axis), change.to, more, LoadResText(texts::kApply),
                           close});
  return FormatResTextN(texts::kTravelCheckEntryRoad,
                        {LoadResText(texts::kWorkZeroTableShort), LoadResText(texts::kWorkZeroTable),
                         std::to_string(n), LoadResText(texts::kEdit), AxisName(axis), change.from, change.to, more,
                         LoadResText(texts::kApply), close});
}

std::string BreachText(const TravelBreach& b) {
  const bool linked = gProgramFromDinText == 0;
  const ProgramRecord& r = b.place.record;
  std::string where = PlaceText(r, b.place.index, linked);
  // With part copies the box names the copy, and how far its zero point
  // lies from the first one's.
  const bool shifted = b.copy > 1 && (b.copyShift[0] != 0 || b.copyShift[1] != 0);
  if (b.copies > 0) {
    where = FormatResTextN(texts::kTravelCheckInCopy, {where, std::to_string(b.copy), std::to_string(b.copies)});
    if (shifted) where += FormatResText1(texts::kTravelCheckCopyShift, CopyShiftText(b.copyShift));
  }
  const int64_t travel = gZarnAxisTravel[static_cast<size_t>(b.axis)];
  const int64_t beyond = b.reached < 0 ? -b.reached : b.reached - travel;
  const bool latheX = Lathe() && b.axis == 2;
  // The lathe's X counts in diameter, so does what it lies beyond.
  const std::string mm = FormatFixed2(Mm(latheX ? 2 * beyond : beyond));
  const std::string inside = b.kind == 1   ? LoadResText(texts::kTravelCheckInArc)
                             : b.kind == 2 ? LoadResText(texts::kTravelCheckInCycle)
                                           : std::string();
  std::string text = FormatResTextN(texts::kTravelCheckBeyond, {where, AxisName(b.axis), mm, inside});
  text += " ";
  const TravelPlace& xShift = b.shiftPlace[2];
  if (latheX && b.programShift[2] != 0 && xShift.record.code != 0) {
    // The program moved the X zero off the turning axis: the cause lies in
    // that shift as much as in the stock or the line.
    const std::string at = PlaceText(xShift.record, xShift.index, linked);
    text += FormatResTextN(
        texts::kTravelCheckLatheXShifted,
        {ZeroPointValueText(2, b.programShift[2]), Diameter(b.reached, b.zero), Diameter(travel, b.zero),
         Diameter(0, b.zero),
         FormatResText1(linked ? texts::kTravelCheckLatheXShiftedDrawing : texts::kTravelCheckLatheXShiftedDin, at)});
    if (linked) text += NotesOf(r.stepNo);
  } else if (latheX) {
    // Moving the X zero off the turning axis would spoil every diameter:
    // the cause lies in the stock, the drawing or the line.
    text += FormatResTextN(texts::kTravelCheckLatheX,
                           {Diameter(b.reached, b.zero), Diameter(travel, b.zero), Diameter(0, b.zero),
                            LoadResText(linked ? texts::kTravelCheckLatheXDrawing : texts::kTravelCheckLatheXDin)});
    if (linked) text += NotesOf(r.stepNo);
  } else {
    // The zero point moves with the target: a target beyond the far end
    // needs it nearer the switch at 0, one below 0 farther from it. Every
    // zero the run uses lies at a fixed distance from the table's entry, so
    // moving the entry moves it as far; an entry changed but not taken over
    // counts from the zero in force.
    const auto shift = static_cast<int32_t>(b.reached < 0 ? beyond : -beyond) +
                       (b.axis < 3 ? b.untaken[b.axis] : 0);
    text += FormatResTextN(texts::kTravelCheckMoveZero,
                           {AxisName(b.axis), mm,
                            LoadResText(b.reached < 0 ? texts::kTravelCheckFromStart : texts::kTravelCheckFromFarEnd),
                            TableRoad(b, b.axis, shift)});
  }
  // The entry it was checked with, in the table's own numbers, and what
  // moved the zero the run uses away from it; the simulation's zero where it
  // differs: what the simulation passed, the machine may refuse.
  const std::string number = std::to_string(b.zeroNumber);
  const std::string entry = ListedEntry(b.zeroNumber);
  const std::string changes = ZeroChanges(b, linked);
  if (shifted) {
    text += "\n\n" + FormatResTextN(texts::kTravelCheckZeroUsedCopy,
                                     {number, LoadResText(texts::kWorkZeroTable),
                                      LoadResText(texts::kWorkZeroTableShort), entry, changes,
                                      std::to_string(b.copy), CopyShiftText(b.copyShift)});
  } else {
    text += "\n\n" + FormatResTextN(texts::kTravelCheckZeroUsed,
                                     {number, LoadResText(texts::kWorkZeroTable),
                                      LoadResText(texts::kWorkZeroTableShort), entry, changes});
  }
  const int32_t used[3] = {b.zeros[0], b.zeros[1], b.zeros[2]};
  int32_t sim[3];
  bool differs = false;
  for (int a = 0; a < 3; ++a) {
    sim[a] = gSimZeroPoint[static_cast<size_t>(a)] * gStepFactor;
    if (a == 1 && Lathe()) continue;
    differs = differs || sim[a] != used[a];
  }
  if (differs) text += " " + FormatResText2(texts::kTravelCheckSimZeroDiffers, ZeroValues(sim), ZeroValues(used));
  return text;
}

std::string UncheckedText(const std::vector<TravelUnchecked>& unchecked) {
  const bool linked = gProgramFromDinText == 0;
  std::string items;
  for (const TravelUnchecked& u : unchecked) {
    int32_t why = texts::kTravelCheckUnknownProbe;
    switch (u.why) {
      case TravelUnknown::kProbe: why = texts::kTravelCheckUnknownProbe; break;
      case TravelUnknown::kToolMeasure: why = texts::kTravelCheckUnknownMeasure; break;
      case TravelUnknown::kAfterPause: why = texts::kTravelCheckUnknownAfterPause; break;
      case TravelUnknown::kTooLong: why = texts::kTravelCheckUnknownTooLong; break;
    }
    items += FormatResText2(texts::kTravelCheckNotCheckedItem, PlaceText(u.place.record, u.place.index, linked),
                            LoadResText(why));
  }
  return FormatResText1(texts::kTravelCheckNotChecked, items);
}

void ShowBox(const std::string& text, int32_t icon) {
  CallOnZarnWindowThread([text, icon] {
    Ui().MessageBox(text, kMbOk | icon, LoadResText(texts::kProgramRun));
    return int16_t{0};
  });
}

int16_t CheckTravelBeforeRun() {
  const TravelWalk walk = WalkProgramListTravel();
  if (!walk.breach.found) {
    if (!walk.unchecked.empty()) ShowBox(UncheckedText(walk.unchecked), kMbIconInformation);
    return 0;
  }
  gRunErrorLine = walk.breach.place.record.stepNo;
  ShowBox(BreachText(walk.breach), kMbIconExclamation);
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
  std::string place;
  WalkPagedRecords(gProgramStore, 0, gProgramLastIndex, [&](const ProgramRecord& r, int32_t index) {
    TakeModal(r, dosing);
    err = RefusalOf(r, dosing);
    if (err == 0) return WalkStep::kNext;
    gRunErrorLine = r.stepNo;
    place = PlaceText(r, index, gProgramFromDinText == 0);
    if (RunErrorNamesItsPlace(err)) gRunTravelPlace = place;
    return WalkStep::kStop;
  });
  saved.Restore();
  if (err == 0) return CheckTravelBeforeRun();
  // Refused before its first byte: the box says that nothing was started
  // (not where a run stopped) and names the block.
  ShowBox(GetControllerErrorText(err) + "\n" + FormatResText1(texts::kTravelCheckRefusedBeforeRun, place),
          kMbIconExclamation);
  return kRunRefusedAndSaid;
}
