// Ellipse contours and elliptical pockets. An ellipse is 72 straight feed
// moves of 5 degrees, turned by the record's angle about its centre. The
// pocket cuts along its major axis (the spine) at every pass and then grows
// concentric ellipses outwards by the stepover up to the tool-centre outline;
// since both half axes grow alike, both reach their ends in the same lap.
#include <algorithm>
#include <cmath>

#include "core/geometry/chord_points.h"
#include "core/geometry/tool_angles.h"
#include "sim/cycles/cycle_frame.h"
#include "sim/cycles/record_cycles.h"
#include "sim/moves.h"
#include "sim/state.h"

void SimulateEllipseLap(int32_t cx, int32_t cy, int32_t a, int32_t b, int16_t direction, int16_t start, float angle,
                        int16_t& err) {
  SimCycle c{err};
  const auto fa = static_cast<float>(a), fb = static_cast<float>(b);
  int16_t alpha = start;
  for (int i = 0; i <= 72 && c.ok(); ++i) {
    const float t = TenthDegreesToRadians(alpha);
    const int32_t x = cx + static_cast<int32_t>(std::floor(std::cos(t) * fa + 0.5f));
    const int32_t y = cy + static_cast<int32_t>(std::floor(std::sin(t) * fb + 0.5f));
    c.Turned(kSimFeed, x, y, angle);
    alpha = static_cast<int16_t>(direction != 0 ? alpha - 50 : alpha + 50);
  }
}

void SimulateEllipseContour(int32_t cx, int32_t cy, int32_t LX, int32_t LY, int32_t D, int32_t S, int16_t infeed,
                            int32_t angle, int16_t direction, int16_t& err) {
  const float theta = SimCentiDegToRad(angle);
  gSimRotCentreX = cx;
  gSimRotCentreY = cy;
  if ((err = CheckSimEllipseContour(LX, LY, D, infeed, SimDispensing())) != 0) return;
  SimCycle c{err};
  const bool dispensing = SimDispensing();
  const int32_t a = SimHalfDown(LX), b = SimHalfDown(LY);
  c.Travel();
  gSimApproachHeight = SimApproachHeight(S);
  c.Z(kSimRapid, -S);
  c.EnterTurned(cx + a, cy, theta);
  c.BeginPasses(D, infeed);
  do {
    c.NextPass(D);
    c.Z(kSimFeed, gSimPassDepth);
    if (dispensing) c.Dispenser(true);
    if (c.ok()) SimulateEllipseLap(cx, cy, a, b, direction, 0, theta, err);
  } while (c.ok() && gSimPassDepth != D);
  c.Finish(S);
}

void SimulateEllipsePocket(int32_t cx, int32_t cy, int32_t LX, int32_t LY, int32_t D, int32_t S, int16_t infeed,
                           int16_t rt, int32_t angle, int16_t direction, int16_t& err) {
  const int32_t s = SimStepover(rt);
  const float theta = SimCentiDegToRad(angle);
  gSimRotCentreX = cx;
  gSimRotCentreY = cy;
  if ((err = CheckSimEllipsePocket(LX, LY, rt, D, infeed, SimDispensing())) != 0) return;
  SimCycle c{err};
  const bool dispensing = SimDispensing();
  const int32_t a = SimHalfDown(LX) - rt, b = SimHalfDown(LY) - rt;
  const int32_t m = std::min(a, b);
  c.Travel();
  gSimApproachHeight = SimApproachHeight(S);
  // The spine along the longer axis: its ends L1, L2 and the first lap's
  // start angle and half axes.
  const bool alongX = a > b;
  const int16_t alpha0 = alongX ? 0 : 900;
  const int32_t e0 = alongX ? a - b : 0, f0 = alongX ? 0 : b - a;
  const int32_t l1x = alongX ? cx - (a - b) : cx, l1y = alongX ? cy : cy - (b - a);
  const int32_t l2x = alongX ? cx + (a - b) : cx, l2y = alongX ? cy : cy + (b - a);
  c.Z(kSimRapid, -S);
  const int32_t hr = SimHelixRadius(rt);
  const bool helix = SimUseHelix(m - hr);
  int32_t qx = 0, qy = 0;
  SimRotatePointAroundCentre(l1x, l1y, theta, qx, qy);
  const int32_t hx = qx + hr, hy = qy;
  int32_t z0 = 0;
  if (helix) c.EnterAt(true, hx, hy);
  else c.EnterTurned(l1x, l1y, theta);
  c.BeginPasses(D, infeed);
  do {
    c.NextPass(D);
    c.Plunge(helix, hx, hy, qx, qy, z0, direction);
    if (dispensing) c.Dispenser(true);
    c.Turned(kSimFeed, l2x, l2y, theta);
    int32_t e = e0, f = f0;
    while (c.ok()) {
      e = std::min(a, e + s);
      f = std::min(b, f + s);
      SimulateEllipseLap(cx, cy, e, f, direction, alpha0, theta, err);
      if (e == a) break;
    }
    if (!dispensing) {
      if (helix) c.ReturnXY(hx, hy);
      else c.ReturnTurned(l1x, l1y, theta);
    }
  } while (c.ok() && gSimPassDepth != D);
  c.Finish(S);
}
