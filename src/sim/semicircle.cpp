// Half circles of the slot ends: the geometry turned into a coded XY arc.
#include <cmath>

#include "core/geometry/arc_quadrant.h"
#include "platform/int_helpers.h"
#include "sim/arcs.h"
#include "sim/moves.h"
#include "sim/state.h"
#include "sim/views.h"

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
  // Direction 0 runs clockwise; the target's side of the centre gives the quadrant.
  const ArcStartQuadrant start = StartQuadrantOf(direction == 0, dx, dy);
  const int16_t k = start.k;
  const bool swap = start.exchange;
  // Sign code: C1 = X, C2 = Y, C3 = Z, then k; axis code: XY with A1, A2.
  const int16_t signCode = static_cast<int16_t>(0 * 64 + 1 * 16 + 2 * 4 + k);
  const int16_t axisCode = swap ? int16_t{1 * 16 + 0 * 4 + 2} : int16_t{0 * 16 + 1 * 4 + 2};
  {
    SimUnitSteps unit;
    SimArcMove(static_cast<int16_t>(direction & 1), axisCode, signCode, s.d, s.e, radius, s.g, s.n, err);
  }
  if (err == 0 && gSimAbortRequested == 0) SimLinearMove(3, 0, 1, tx, ty, 0, err);
}
