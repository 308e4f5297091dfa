// Arc records 202 and 203 of the DIN interpreter: the centre, end point and
// radius completed into the coded arc from the position at run time.
#include <cmath>
#include <cstdlib>
#include <utility>

#include "core/geometry/angles.h"
#include "platform/int_helpers.h"
#include "sim/arcs.h"
#include "sim/moves.h"
#include "sim/state.h"
#include "sim/views.h"

namespace {
constexpr float kQuarterPi = 0.785398f;
}

float SimArcSweep(int32_t startX, int32_t startY, int32_t endX, int32_t endY, bool ccw) {
  const float a0 = CalcVectorAngle(startX, startY);
  const float a1 = CalcVectorAngle(endX, endY);
  float w = a1 - a0;
  if (w < 0) w += kTwoPiSingle;
  if (!ccw) w = kTwoPiSingle - w;
  if (w == 0) w = kTwoPiSingle;
  return w;
}

// The start is brought into the frame of its quadrant (p along the stepping
// axis, q along the other); the steps are whole quadrants of quarterSteps
// each, plus the steps of the part quadrant at each end.
SimArcSteps ComputeSimArcSteps(int32_t i, int32_t j, float sweep, int32_t radius, int32_t quarterSteps, bool ccw) {
  int32_t p = i, q = j;
  if ((p > 0 && q <= 0) || (p <= 0 && q > 0)) std::swap(p, q);
  p = std::abs(p);
  q = std::abs(q);
  if (ccw) std::swap(p, q);
  if (q == 0) std::swap(p, q);
  const int32_t t = radius - q;
  // q is 0 only for a radius-0 arc, which comes out with no step.
  const float phi = q == 0 ? 0.0f : std::atan(static_cast<float>(p) / static_cast<float>(q));
  const int32_t k = phi > kQuarterPi ? quarterSteps - q : p;
  float w = sweep + phi;
  int32_t n = static_cast<int16_t>(std::floor(w / kHalfPiSingle));
  w -= static_cast<float>(n) * kHalfPiSingle;
  if (w > kQuarterPi) {
    ++n;
    w -= kHalfPiSingle;
  }
  SimArcSteps s;
  s.d = p;
  s.e = q;
  s.n = n * quarterSteps + SimRound(std::sin(w) * static_cast<float>(radius)) - k;
  const double td = t, rd = radius, pd = p;
  s.g = static_cast<int32_t>(std::floor(2.0 * td * (rd - (td + 1.0) / 2.0) - pd * pd)) + radius - 1;
  return s;
}

void SimulateArcRecord(const ProgramRecord& rec, int16_t& err) {
  const int32_t i = rec.x, j = rec.y, e1v = rec.z, e2v = rec.u;
  const int32_t radius = rec.value44, quarter = rec.value48;
  const int16_t planeMask = rec.param3;
  int p1 = 1, p2 = 2;
  int16_t mask = 6;
  if (planeMask == 3) {
    p1 = 0, p2 = 1, mask = 3;
  } else if (planeMask == 5) {
    p1 = 0, p2 = 2, mask = 5;
  }
  const int32_t pos[3] = {gSimPosX, gSimPosY, gSimPosZ};
  const int32_t zero[3] = {gSimZeroX, gSimZeroY, gSimZeroZ};
  // The end relative to the position, in the table frame of the plane axes.
  int32_t e1 = 0, e2 = 0;
  if (gSimRelative == 0) {
    e1 = zero[p1] + e1v - pos[p1];
    e2 = zero[p2] + e2v - pos[p2];
  } else {
    e1 = e1v;
    e2 = e2v;
  }
  // The closing move's target counted from the zero, so it ends where the arc
  // was aimed.
  int32_t end[3] = {0, 0, 0};
  const int axes[2] = {p1, p2};
  const int32_t rel[2] = {e1, e2};
  for (int a = 0; a < 2; ++a) {
    const int axis = axes[a];
    const int32_t table = pos[axis] + rel[a];
    end[axis] = table - zero[axis];
  }
  const int32_t va = e1 - i, vb = e2 - j;
  const int32_t rE = PythagLong(va, vb);
  if (radius < rE - 3 || radius > rE + 3) {
    err = 44;
    return;
  }
  const bool ccw = rec.code == 203;
  const float sweep = SimArcSweep(-i, -j, va, vb, ccw);
  const SimArcSteps s = ComputeSimArcSteps(i, j, sweep, radius, quarter, ccw);
  if (s.n == 0) {
    err = 29;
    return;
  }
  {
    SimUnitSteps unit;
    SimArcMove(static_cast<int16_t>(rec.code & 1), static_cast<int16_t>(rec.axisMask), rec.param2, s.d, s.e, radius,
               s.g, s.n, err);
  }
  if (err != 0 || gSimAbortRequested != 0) return;
  SimLinearMove(mask, 0, 1, end[0], end[1], end[2], err);
}
