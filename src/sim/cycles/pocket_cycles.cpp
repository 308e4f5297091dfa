// Rectangular pockets, cleared by an outward rectangular spiral (possibly
// turned), and circular pockets, cleared by concentric full circles, at every
// depth pass; optionally entered on a helix.
#include <algorithm>

#include "core/geometry/angles.h"
#include "core/geometry/tool_angles.h"
#include "machine/settings_names.h"
#include "sim/cycles/cycle_frame.h"
#include "sim/cycles/record_cycles.h"
#include "sim/moves.h"
#include "sim/state.h"
#include "sim/views.h"

void SimulateRectPocket(int32_t cx, int32_t cy, int32_t length, int32_t width, int32_t depth, int32_t clearance,
                        int32_t infeed, int32_t r, int32_t angle, int16_t direction, int16_t& err) {
  if (r == 0) {
    err = kSimCycleNoTool;
    return;
  }
  // The pass loop ends only when the depth is met exactly, so a bad infeed has to be refused
  // before any move.
  if ((err = CheckSimPassInfeed(depth, infeed)) != 0) return;
  SimCycle c{err};
  const bool dispensing = SimDispensing();
  const int32_t u = gStepFactor;
  // The long side lies along the pocket's own X axis.
  const bool lengthLonger = length > width;
  const int32_t L = lengthLonger ? length : width, W = lengthLonger ? width : length;
  // When the width is the longer side, the two are swapped and the frame is turned a further 90
  // degrees, so the spiral code handles one case only.
  const float a = SimCentiDegToRad(lengthLonger ? angle : AddAnglesCentiDeg(angle, 9000));
  gSimRotCentreX = cx;
  gSimRotCentreY = cy;
  c.Travel();
  c.Z(kSimRapid, -clearance);
  // Leaving here keeps the failed move's code from being overwritten by the width check.
  if (!c.ok()) return;
  if (W < 2 * r) {
    err = kSimCycleTooNarrow;
    return;
  }
  // Rounded down to an even number: W = 1010 gives 504.
  gSimPocketHalfWidth = W / 4 * 2;  // W >= 2 r > 0 here
  gSimApproachHeight = SimApproachHeight(clearance);
  gSimPocketStepover = r < 150 * u ? SimStepover(r) : SimRound(static_cast<float>(r) * 8.0f / 5.0f);
  const int32_t s = gSimPocketStepover;
  // The tool-centre outline. The far sides are measured from the near ones by the full L and W, so
  // an odd size loses nothing to halving.
  const int32_t x1 = cx - SimHalfDown(L) + r, x2 = cx - SimHalfDown(L) + L - r;
  const int32_t y1 = cy - SimHalfDown(W) + r, y2 = cy - SimHalfDown(W) + W - r;
  const int32_t h = gSimPocketHalfWidth - r;
  gSimPocketHalfWidth = h;
  // The spiral's inner end, where every pass starts.
  const int32_t sx = x1 + h, sy = y1 + h;
  const int32_t hr = SimHelixRadius(r);
  const bool helix = SimUseHelix(h - hr);
  int32_t px = 0, py = 0;
  SimRotatePointAroundCentre(sx, sy, a, px, py);
  // The helix is centred on the turned start point and begins hr beside it along the table's X
  // axis, whatever the pocket's angle.
  const int32_t hx = px + hr, hy = py;
  int32_t z0 = 0;
  if (helix) c.EnterAt(true, hx, hy);
  else c.EnterTurned(sx, sy, a);
  c.BeginPasses(depth, infeed);
  const bool cw = direction != 0;
  do {
    int32_t q = h;
    c.NextPass(depth);
    c.Plunge(helix, hx, hy, px, py, z0, direction);
    if (dispensing) c.Dispenser(true);
    do {
      const int32_t old = q;
      // q is the ring's distance from the outline and shrinks to 0: h = 500 and s = 200 give 300,
      // 100 and 0. The last step is cut short so that the ring lands on the outline.
      q = std::max(0, q - s);
      gSimPocketRing = q;
      if (cw) {
        // The first leg still runs at the previous ring's distance, which joins the rings into one
        // spiral without a separate step outwards.
        c.Turned(kSimFeed, x2 - q, y2 - old, a);
        c.Turned(kSimFeed, x2 - q, y1 + q, a);
        c.Turned(kSimFeed, x1 + q, y1 + q, a);
        c.Turned(kSimFeed, x1 + q, y2 - q, a);
      } else {
        c.Turned(kSimFeed, x2 - q, y1 + old, a);
        c.Turned(kSimFeed, x2 - q, y2 - q, a);
        c.Turned(kSimFeed, x1 + q, y2 - q, a);
        c.Turned(kSimFeed, x1 + q, y1 + q, a);
      }
      c.Yield();
    } while (c.ok() && q != 0);
    // The last ring stops at a corner of its starting side, whose outline has not been cut yet;
    // this leg finishes that wall.
    if (cw) c.Turned(kSimFeed, x2, y2, a);
    else c.Turned(kSimFeed, x2, y1, a);
    // The dispenser makes no return move, as that would carry it over the filled pocket.
    if (!dispensing) {
      if (helix) c.FastXY(hx, hy);
      else c.FastTurned(sx, sy, a);
    }
    c.Yield();
  } while (c.ok() && gSimPassDepth != depth);
  c.Finish(clearance);
}

void SimulateCirclePocket(int32_t cx, int32_t cy, int32_t radius, int32_t depth, int32_t clearance, int32_t infeed,
                          int32_t r, int32_t edge, int16_t direction, int16_t& err) {
  if ((err = CheckSimPassInfeed(depth, infeed)) != 0) return;
  SimCycle c{err};
  const bool dispensing = SimDispensing();
  c.Travel();
  c.Z(kSimRapid, -clearance);
  if (!c.ok()) return;
  if (radius < r) err = kSimCycleTooSmall;
  // Set after the size check so that a missing tool takes precedence when both apply.
  if (r == 0) err = kSimCycleNoTool;
  if (err != 0) return;
  gSimApproachHeight = SimApproachHeight(clearance);
  const int32_t s = SimStepover(r);
  // The largest radius the tool centre may run on. At 0 the pocket is as wide as the tool, and the
  // plunge alone makes it.
  const int32_t Ri = radius - r;
  const int32_t q0 = SimFirstRing(Ri, edge, s, 10 * gStepFactor);
  const int32_t hr = SimHelixRadius(r);
  const bool helix = SimUseHelix(Ri - hr);
  // The helix starts on the -X side of the centre, so the plunge and the return after each pass
  // must both use hx.
  const int32_t hx = cx - hr;
  int32_t z0 = 0;
  c.EnterAt(helix, helix ? hx : cx, cy);
  // Unlike the other cycles the colour changes after each plunge only.
  gSimPassDepth = 0;
  // Dispensing takes the whole depth as one infeed, so the material is laid in a single pass.
  gSimPassInfeed = dispensing ? depth : infeed;
  if (!dispensing) c.Working();
  const bool cw = direction != 0;
  do {
    c.NextPass(depth, false);
    c.Plunge(helix, hx, cy, cx, cy, z0, direction);
    ToggleSimPathColour();
    if (dispensing) c.Dispenser(true);
    if (Ri > 0) {
      int32_t q = q0;
      do {
        // The last ring is held to Ri: with q0 = 0, s = 300 and Ri = 1000 the rings are 300, 600,
        // 900 and 1000. The exact hit also ends the loop.
        q = std::min(q + s, Ri);
        c.FeedRing(cx, cy, q, cw);
        c.Yield();
      } while (c.ok() && q != Ri);
    }
    if (!dispensing) {
      if (helix) c.ReturnXY(hx, cy);
      else c.ReturnXY(cx, cy);
    }
    c.Yield();
  } while (c.ok() && gSimPassDepth != depth);
  c.Finish(clearance);
}
