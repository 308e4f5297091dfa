// Zero points, fixed positions and the axis-by-axis reference run.
#include "machine/manual/zero_points.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/mode_state.h"
#include "core/stores/record_access.h"
#include "core/stores/store_state.h"
#include "core/stores/stores.h"
#include "core/text/res_text.h"
#include "machine/link/capabilities.h"
#include "machine/link/commands.h"
#include "machine/link/link_env.h"
#include "machine/link/protocol.h"
#include "machine/link/reference.h"
#include "machine/link/reports.h"
#include "machine/link/waits.h"
#include "machine/manual/manual_state.h"
#include "machine/ports.h"
#include "machine/run/run_state.h"
#include "machine/settings_names.h"
#include "machine/state.h"
#include "startup/state.h"

namespace {

// Keeps the active work zero, its number and the zero-point table in step, and drives the axes to
// the work zero, the unclamp position and the reference switches. Table entry 1 holds absolute
// machine coordinates and the other entries offsets from it, so reading an entry adds the base and
// storing one subtracts it. SelectWorkZeroPoint goes through SetWorkZeroFromTable to
// WorkZeroOfTableEntry before it updates labels and calls the listener. Program records reach the
// same state through RunZeroPointRecord and ApplyZeroPointRecord. The motion routines check for an
// error or abort between steps.
int32_t& EntryOf(ZeroPointRecord& r, int axis) {
  switch (axis) {
    case 0: return r.x;
    case 1: return r.y;
    case 2: return r.z;
    default: return r.u;
  }
}

// Being local to the function, the listener is constructed on first use, whatever the start-up
// order of other static objects. It is empty until one is set.
std::function<void()>& WorkZeroListener() {
  static std::function<void()> listener;
  return listener;
}

bool Stopped(int16_t err) { return err != 0 || gZarnAbortRequested != 0; }

// The mask selects axes by bit: 1 X, 2 Y, 4 Z, 8 U. Targets count from the work zero, so 0 is the
// work zero and -gWorkZeroZ is machine zero.
void Move(int16_t mask, int16_t atFeed, int32_t x, int32_t y, int32_t z, int32_t u, int16_t& err) {
  ZarnMoves().StreamZarnMove(mask, 0, atFeed, x, y, z, u, err);
}

}  // namespace

bool ZarnUAxisUsable() { return (gZarnFeatureFlags & 1) != 0 && gUAxisInstalled != 0; }

void StoreActiveZeroPoint(int16_t axes) {
  const int16_t n = gCurrentZeroPointNo;
  if (n < 1 || n > kZeroPointCount) return;
  ZeroPointRecord& entry = gZeroPointTable[static_cast<size_t>(n)];
  ZeroPointRecord& base = gZeroPointTable[1];
  for (int axis = 0; axis < 4; ++axis) {
    // Axes whose bit is not set in the mask keep their stored value.
    if (!(axes & (1 << axis))) continue;
    const int32_t value = WorkZeroOf(axis);
    // With the base at 10000, a work zero of 30000 is stored as 20000. Writing entry 1 changes the
    // base itself, which also moves the absolute position of the other entries.
    EntryOf(entry, axis) = n == 1 ? value : value - EntryOf(base, axis);
  }
}

bool WorkZeroOfTableEntry(int16_t number, std::array<int32_t, 4>& zero) {
  if (number < 1 || number > kZeroPointCount) return false;
  ZeroPointRecord& base = gZeroPointTable[1];
  ZeroPointRecord& entry = gZeroPointTable[static_cast<size_t>(number)];
  for (int axis = 0; axis < 4; ++axis)
    zero[static_cast<size_t>(axis)] = EntryOf(base, axis) + (number == 1 ? 0 : EntryOf(entry, axis));
  return true;
}

bool SetWorkZeroFromTable(int16_t number) {
  std::array<int32_t, 4> zero{};
  // All four values are fetched before anything is assigned, so an invalid number leaves both the
  // active number and the work zero as they were.
  if (!WorkZeroOfTableEntry(number, zero)) return false;
  gCurrentZeroPointNo = number;
  for (int axis = 0; axis < 4; ++axis) WorkZeroOf(axis) = zero[static_cast<size_t>(axis)];
  return true;
}

void SelectWorkZeroPoint(int16_t number, bool refresh, int16_t&) {
  if (!SetWorkZeroFromTable(number)) return;
  ZeroPointRecord& entry = gZeroPointTable[static_cast<size_t>(number)];
  // Teach-in measures from gLastPos*, so its next line counts from the new zero.
  gLastPosX = gWorkZeroX, gLastPosY = gWorkZeroY, gLastPosZ = gWorkZeroZ, gLastPosU = gWorkZeroU;
  ManualControlView& view = ZarnManualView();
  view.SetControlText("lblRefNum(0)", std::to_string(number));
  view.SetControlText("lblRefText", entry.remark);
  if (refresh) ShowZarnCoordinates();
  // Called last, when the work zero, the number and the labels already agree.
  if (WorkZeroListener()) WorkZeroListener()();
}

void SetWorkZeroChangedListener(std::function<void()> listener) { WorkZeroListener() = std::move(listener); }

void MoveToWorkZeroPoint(int16_t& err) {
  const float savedFeed = gZarnFeed;
  gZarnFeed = 5;
  const int32_t h = 50 * gStepFactor, high = 100 * gStepFactor;
  const bool uAxis = ZarnUAxisUsable();
  if (gZarnMachinePos[0] == gWorkZeroX && gZarnMachinePos[1] == gWorkZeroY) {
    const int32_t d = gWorkZeroZ - gZarnMachinePos[2];
    // Z counts downward, so a positive d means the head is above the zero. With factor 1 and d =
    // 300 it goes to 50 above without atFeed, and the rest at feed.
    if (d > h) {
      Move(4, 0, 0, 0, -h, 0, err);
      if (Stopped(err)) return;
      Move(4, 1, 0, 0, 0, 0, err);
    } else {
      // Within h above the zero the whole way is made at feed; from below it the head just rises,
      // without atFeed.
      Move(4, d < 0 ? 0 : 1, 0, 0, 0, 0, err);
      if (Stopped(err)) return;
    }
    if (uAxis && gZarnMachinePos[3] != gWorkZeroU) Move(8, 0, 0, 0, 0, 0, err);
  } else {
    // Z goes up to machine zero first, so that X, Y and U travel with the head raised.
    Move(4, 0, 0, 0, -gWorkZeroZ, 0, err);
    if (Stopped(err)) return;
    // 11 is X, Y and U together (1 + 2 + 8), 3 is X and Y.
    Move(static_cast<int16_t>(uAxis ? 11 : 3), 0, 0, 0, 0, 0, err);
    if (gWorkZeroZ != 0 && Stopped(err)) return;
    // With the work zero at machine zero, raising Z has already reached it.
    if (gWorkZeroZ == 0) {
      // nothing more
    } else if (gWorkZeroZ < high) {
      // Too short a way to split: with factor 1, a zero at 80 is approached at feed throughout,
      // one at 300 first goes to 50 above.
      Move(4, 1, 0, 0, 0, 0, err);
    } else {
      Move(4, 0, 0, 0, -h, 0, err);
      if (Stopped(err)) return;
      Move(4, 1, 0, 0, 0, 0, err);
    }
  }
  gZarnFeed = savedFeed;
}

void MoveToUnclampPosition(int16_t& err) {
  // Z is raised before the sideways move. X then goes to machine zero and, except on the lathe, Y
  // to the far end of its travel, since subtracting the work zero turns a machine coordinate into
  // a target.
  Move(4, 0, 0, 0, -gWorkZeroZ, 0, err);
  if (Stopped(err)) return;
  if (gMachineIsLathe == -1)
    Move(1, 0, -gWorkZeroX, 0, 0, 0, err);
  else
    Move(3, 0, -gWorkZeroX, gZarnAxisTravel[1] - gWorkZeroY, 0, 0, err);
}

void RunReferenceRunZXY(int16_t& err) {
  ManualControlView& view = ZarnManualView();
  // Both factors are percentages: a start feed of 800 at 50 gives 400, and a Z factor of 50 makes
  // that 200 for Z. The lower limit of 1 keeps small settings from rounding down to speed 0.
  const int32_t a = std::max(1, static_cast<int32_t>(std::floor(gMoveStartFeed * gSpeedFactorAll / 100.0)));
  const int32_t z = std::max(1, static_cast<int32_t>(std::floor(a * gSpeedFactorZ / 100.0)));
  err = 0;
  view.SetControlText("lblZarn1(0).Visible", "0");
  view.SetControlText("lblZarn1(1).Visible", "0");
  struct Step {
    int axis;
    int16_t mask;
    ZarnCommand command;
    int32_t text;
  };
  // Z stands first in the table, so its reference run is finished before X or Y starts.
  const Step steps[] = {{2, 4, ZarnCommand::kReferenceZ, 3791},
                        {0, 1, ZarnCommand::kReferenceX, 3792},
                        {1, 2, ZarnCommand::kReferenceY, 3793}};
  bool first = true;
  for (const Step& s : steps) {
    if (!first) {
      // A pause between the axes, which a stop ends at once.
      WaitTicksOrStop(1000);
      // The wait returns early on a stop without a result being read here, so the stop has to be
      // asked for separately.
      if (Stopped(err) || ZarnStopRequested()) return;
    }
    first = false;
    view.SetControlText("lblZarn1(0)", LoadResText(s.text));
    view.SetControlText("lblZarn1(0).Visible", "1");
    // The approach comes before the reference command; the second label is shown only once it has
    // succeeded.
    ApproachZarnReferenceSwitch(s.mask, err);
    if (Stopped(err)) return;
    view.SetControlText("lblZarn1(1).Visible", "1");
    const int32_t speed = s.axis == 2 ? z : a;
    view.ShowRealFeed(static_cast<int16_t>(std::floor(speed * gAxisTravelPerStep[s.axis] + 0.5)));
    RunZarnCommand(s.command, {static_cast<double>(speed)}, err);
    view.SetControlText("lblZarn1(0).Visible", "0");
    view.SetControlText("lblZarn1(1).Visible", "0");
    if (Stopped(err)) return;
  }
  // Z, X and Y at their switches: the position is the machine's again.
  if (!Stopped(err) && !ZarnStopRequested()) NoteZarnReferenceRunDone();
}

void ApplyZeroPointRecord(const ProgramRecord& r, const std::array<int32_t, 4>& position, int16_t& err) {
  err = 0;
  const bool withU = ZarnUAxisUsable();
  const int16_t n = gCurrentZeroPointNo;
  const bool validEntry = n >= 1 && n <= kZeroPointCount;
  ZeroPointRecord& base = gZeroPointTable[1];
  // A nonzero mask means "the zero is here": the given position becomes the work zero for X, Y, Z
  // and, if usable, U, whichever bits are set. Mask 0 means a shift by the record's values.
  if (r.axisMask != 0) {
    for (int axis = 0; axis < (withU ? 4 : 3); ++axis) {
      WorkZeroOf(axis) = position[static_cast<size_t>(axis)];
      if (validEntry) {
        ZeroPointRecord& entry = gZeroPointTable[static_cast<size_t>(n)];
        EntryOf(entry, axis) = n == 1 ? WorkZeroOf(axis) : WorkZeroOf(axis) - EntryOf(base, axis);
      }
    }
    return;
  }
  static constexpr int16_t kOutside[4] = {20, 21, 22, 140};
  const int32_t values[4] = {r.x, r.y, r.z, r.u};
  const bool editor = gRunMainWindowMode == 2;
  const bool snap = ZarnHas(kCapIntermediate) || ZarnHas(kCapGeneration108);
  for (int axis = 0; axis < 4; ++axis) {
    const int32_t v = values[axis];
    // A value of 0 means no shift, so the axis skips the range check and the snapping as well.
    if (v == 0 || (axis == 3 && !withU)) continue;
    if (axis == 2 && !editor) gProgramZShift -= v;
    int32_t value = WorkZeroOf(axis) + v;
    // The new zero must lie within the axis travel, both ends included. Otherwise err gets the
    // axis's own number and this axis keeps its zero, while axes handled earlier keep their
    // shifted one.
    if (value < 0 || value > gZarnAxisTravel[static_cast<size_t>(axis)]) {
      err = kOutside[axis];
      return;
    }
    if (snap && axis < 3) {
      const float step = gAxisTravelPerStep[static_cast<size_t>(axis)];
      if (step > 0) {
        // Snaps to a whole number of motor steps: at 2.5 per step, 1001 is 400.4 steps, so 400
        // steps and 1000. U is left unsnapped.
        const float k = std::floor(static_cast<float>(value) / step + 0.5f);
        value = static_cast<int32_t>(std::floor(k * step + 0.5f));
      }
    }
    WorkZeroOf(axis) = value;
    // In mode 2 a Z shift changes the work zero but not the table entry.
    if (validEntry && !(axis == 2 && editor)) {
      ZeroPointRecord& entry = gZeroPointTable[static_cast<size_t>(n)];
      EntryOf(entry, axis) = n == 1 ? value : value - EntryOf(base, axis);
    }
  }
}

void RunZeroPointRecord(int32_t index, int32_t& x, int32_t& y, int32_t& z, int32_t& u, int16_t& err) {
  err = 0;
  const ProgramRecord* stored = SeekStoreRecord(gProgramStore, index);
  // A missing record leaves err at 0 and the zero point and coordinates unchanged.
  if (stored == nullptr) return;
  const ProgramRecord r = *stored;
  ApplyZeroPointRecord(r, {gZarnMachinePos[0], gZarnMachinePos[1], gZarnMachinePos[2], gZarnMachinePos[3]}, err);
  // After setting the zero at the machine's position, the caller's coordinates are moved there
  // too. A shift leaves them as they were.
  if (r.axisMask != 0) x = gWorkZeroX, y = gWorkZeroY, z = gWorkZeroZ, u = gWorkZeroU;
}
