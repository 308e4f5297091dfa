// Position records, the point cycles and the move to machine coordinates.
#include "machine/cycles/point_cycles.h"

#include <algorithm>

#include "machine/cycles/circle_cycles.h"
#include "machine/cycles/cycle_common.h"
#include "machine/cycles/cycle_state.h"
#include "machine/cycles/rotated_cycles.h"
#include "machine/cycles/slot_cycles.h"
#include "machine/manual/manual_state.h"  // gRelativeMode
#include "machine/cycles/point_state.h"
#include "machine/settings_names.h"

namespace {

// The -1 makes the move relative, and a positive dz goes down; feed 0 is a rapid, 1 the current
// feed.
void RelativeZ(MotionPort& port, int16_t feed, int32_t dz, int16_t& err) { port.Move(4, -1, feed, 0, 0, dz, 0, err); }

// Brings the tool gCycleClearance above the point's surface: down after the
// XY move, up (or level) before it.
void ApproachPoint(MotionPort& port, const ProgramRecord& r, int16_t& err) {
  const int32_t z = port.Position(2);
  // Z moved since the last position record: its level is the previous surface.
  if (z != gCycleRefZ) gCyclePrevClearance = 0;
  // The Z distance still to go, positive down. With a previous clearance of 200, a new one of 500
  // and an unchanged surface it is 200 - 500 = -300, a rise of 300.
  int32_t a = 0;
  if (gRelativeMode != 0)
    a = r.z + gCyclePrevClearance - gCycleClearance;
  else if (r.axisMask & kAxisZ)
    a = gWorkZeroZ + r.z - z - gCycleClearance;
  else
    a = gCyclePrevClearance - gCycleClearance;
  // Replaced only after the distance is worked out from the old value; the next record in the
  // chain measures from this one.
  gCyclePrevClearance = gCycleClearance;
  // Only X and Y: a position record's U is the angle of the cycle at it.
  const auto mask = static_cast<int16_t>(r.axisMask & (kAxisX | kAxisY));
  const auto relative = static_cast<int16_t>(gRelativeMode != 0 ? -1 : 0);
  const auto moveXY = [&] { port.Move(mask, relative, 0, r.x, r.y, 0, 0, err); };
  // The sideways move runs at the higher of the two levels: a descent waits until the tool is over
  // the point, a rise comes first.
  if (a > 0) {
    moveXY();
    if (CycleStops(err)) return;
    RelativeZ(port, 0, a, err);
  } else {
    RelativeZ(port, 0, a, err);
    if (CycleStops(err)) return;
    moveXY();
  }
}

}  // namespace

void RunZarnPositionRecord(MotionPort& port, const ProgramRecord& r, int16_t& err) {
  err = 0;
  ApproachPoint(port, r, err);
  if (CycleStops(err)) return;
  const int32_t b = gCycleClearance;
  // The rapid stops a tenth of the clearance (at least 0.5 mm) above the surface.
  const int32_t t = std::max<int32_t>(RoundEven(static_cast<double>(b) * 0.1), 50 * gStepFactor);
  // With clearance 300, depth 1000 and gStepFactor 1, t is 50: rapid down 250, feed 1050, then up
  // 1300, which ends at the clearance again. A clearance below t makes this first move a short
  // rise, and the sum still closes.
  RelativeZ(port, 0, b - t, err);
  if (CycleStops(err)) return;
  gCycleCurrentDepth = gCycleDepth + t;
  RelativeZ(port, 1, gCycleCurrentDepth, err);
  if (CycleStops(err)) return;
  RelativeZ(port, 0, -(b + gCycleDepth), err);
}

void RunZarnApproachAndCycle(MotionPort& port, int16_t code, const ProgramRecord& r, int16_t& err) {
  err = 0;
  ApproachPoint(port, r, err);
  if (CycleStops(err)) return;
  const int32_t savedZ = gWorkZeroZ;
  // The tool stands one clearance above the surface and Z counts downward, so this sum is the
  // surface itself. The cycles then take Z 0 as the surface of this point.
  gWorkZeroZ = port.Position(2) + gCycleClearance;
  const int32_t ox = port.Position(0) - gWorkZeroX;
  const int32_t oy = port.Position(1) - gWorkZeroY;
  const auto k = static_cast<int16_t>(gCycleParamK);
  const auto t = static_cast<int16_t>(gCycleParamT);
  switch (code) {
    case 87: {
      const RotatedFigureArgs a{ox, oy, gCycleParamX, gCycleParamY, gCycleDepth, gCycleClearance,
                                gCycleParamK, gCycleParamT, gCyclePointU, gCycleParamJ};
      RunZarnRotatedRecord(port, a, err);
      break;
    }
    case 88: {
      SlotArgs a;
      a.x1 = ox;
      a.y1 = oy;
      a.length = gCycleParamX;
      a.width = gCycleParamY;
      a.depth = gCycleDepth;
      a.safety = gCycleClearance;
      a.infeed = k;
      a.toolRadius = t;
      a.angle = gCyclePointU;
      a.edgeWidth = 0;
      a.direction = gCycleParamJ;
      // Bit 1 starts from the safety height at depth 0 and bit 2 lifts the tool at the end; 3 asks
      // for both, a complete slot in one call.
      a.kind = 3;
      RunZarnSlotPocket(port, a, err);
      break;
    }
    case 89: {
      const CircularPocketArgs a{ox, oy, gCycleParamX, gCycleDepth, gCycleClearance, k, t, 0, gCycleParamJ};
      RunZarnCircularPocket(port, a, err);
      break;
    }
    default:
      break;
  }
  // A failing cycle reports through err and still comes past here, so the surface of one point
  // does not remain as the work zero.
  gWorkZeroZ = savedZ;
}

void RunZarnDrillRecord(MotionPort& port, const ProgramRecord& r, int32_t infeedStep, int16_t& err) {
  err = 0;
  RequestIntervalStop(port, err);
  if (CycleStops(err)) return;
  RapidZ(port, gCycleClearance, err);
  if (CycleStops(err)) return;
  RapidXY(port, r.x, r.y, err);
  if (CycleStops(err)) return;
  RapidZ(port, gCycleApproachZ, err);
  if (CycleStops(err)) return;
  if (gDosingMode != 0) {
    FeedZ(port, gCycleDepth, err);
    if (CycleStops(err)) return;
    DosingOn(port, err);
    if (CycleStops(err)) return;
    DosingOff(port, err);
    if (CycleStops(err)) return;
  } else {
    gCycleCurrentDepth = 0;
    RequestIntervalStart(port, err);
    if (CycleStops(err)) return;
    for (;;) {
      // Without a step to peck by, one plunge to the full depth.
      gCycleCurrentDepth = infeedStep > 0 ? std::min(gCycleDepth, gCycleCurrentDepth + infeedStep) : gCycleDepth;
      FeedZ(port, gCycleCurrentDepth, err);
      if (CycleStops(err)) return;
      if (gCycleCurrentDepth >= gCycleDepth) break;
      // With depth 1000, step 400 and approach Z -50 the tool feeds to 400, rises to 0, drops to
      // 350, feeds to 800, rises to 400, drops to 750 and feeds to 1000, where the loop ends.
      RapidZ(port, gCycleCurrentDepth - infeedStep, err);
      if (CycleStops(err)) return;
      RapidZ(port, gCycleCurrentDepth + gCycleApproachZ, err);
      if (CycleStops(err)) return;
    }
    RequestIntervalStop(port, err);
    if (CycleStops(err)) return;
  }
  RapidZ(port, gCycleClearance, err);
}

void MoveZarnAbsolute(MotionPort& port, int16_t mask, int16_t moveMode, int32_t x, int32_t y, int32_t z, int32_t u,
                      int16_t& err) {
  const int32_t given[4] = {x, y, z, u};
  const int32_t zero[4] = {gWorkZeroX, gWorkZeroY, gWorkZeroZ, gWorkZeroU};
  int32_t v[4] = {};
  for (int i = 0; i < 4; ++i) {
    if (!(mask & (1 << i))) continue;
    // An absolute port move counts from the work zero, so machine X 5000 with the zero at 2000 is
    // sent as 3000. Axes outside the mask stay 0.
    v[i] = gToolProgramRelative != 0 ? given[i] : given[i] - zero[i];
  }
  port.Move(mask, gToolProgramRelative, moveMode, v[0], v[1], v[2], v[3], err);
}
