// Half circles of the slot ends: the geometry turned into a coded XY arc.
#include <cmath>

#include "platform/int_helpers.h"
#include "sim/arcs.h"
#include "sim/moves.h"
#include "sim/state.h"
#include "sim/views.h"

namespace {

// Quadrant code k of the sign code and whether the two plane axes swap their
// roles, from the target's side of the centre (the first matching row).
void Quadrant(int16_t direction, int32_t dx, int32_t dy, int16_t& k, bool& swap) {
  if (direction == 0) {
    if (dx <= 0 && dy < 0) k = 1, swap = false;
    else if (dx < 0 && dy >= 0) k = 3, swap = true;
    else if (dx >= 0 && dy > 0) k = 2, swap = false;
    else k = 0, swap = true;
  } else {
    if (dx < 0 && dy <= 0) k = 2, swap = true;
    else if (dx <= 0 && dy > 0) k = 0, swap = false;
    else if (dx > 0 && dy >= 0) k = 1, swap = true;
    else k = 3, swap = false;
  }
}

}  // namespace

void SimulateSemicircleArc(int16_t direction, int32_t mx, int32_t my, int32_t tx, int32_t ty, int16_t& err) {
  const int32_t dx = tx - mx, dy = ty - my;
  const bool ccw = direction == 1;
  const float sweep = SimArcSweep(-dx, -dy, dx, dy, ccw);
  const int32_t radius = PythagLong(dx, dy);
  const int32_t quarter = SimRound(static_cast<float>(radius) * 1.414214f);
  const SimArcSteps s = ComputeSimArcSteps(dx, dy, sweep, radius, quarter, ccw);
  if (s.n == 0) {
    err = 29;
    return;
  }
  int16_t k = 0;
  bool swap = false;
  Quadrant(direction, dx, dy, k, swap);
  // Sign code: C1 = X, C2 = Y, C3 = Z, then k; axis code: XY with A1, A2.
  const int16_t signCode = static_cast<int16_t>(0 * 64 + 1 * 16 + 2 * 4 + k);
  const int16_t axisCode = swap ? int16_t{1 * 16 + 0 * 4 + 2} : int16_t{0 * 16 + 1 * 4 + 2};
  {
    SimUnitSteps unit;
    SimArcMove(static_cast<int16_t>(direction & 1), axisCode, signCode, s.d, s.e, radius, s.g, s.n, err);
  }
  if (err == 0 && gSimAbortRequested == 0) SimLinearMove(3, 0, 1, tx, ty, 0, err);
}
