// Slot pockets: per depth pass a cut along the slot's centre line, then
// closed rings widening the groove up to its full width, worked alternately
// from the first and from the second end.
#include <algorithm>
#include <cmath>

#include "core/geometry/angles.h"
#include "core/geometry/tool_angles.h"
#include "machine/settings_names.h"
#include "sim/arcs.h"
#include "sim/cycles/cycle_frame.h"
#include "sim/cycles/record_cycles.h"
#include "sim/moves.h"
#include "sim/state.h"
#include "sim/views.h"

namespace {

struct Point {
  int32_t x = 0, y = 0;
};

void To(SimCycle& c, const Point& p) { c.XY(kSimFeed, p.x, p.y); }

// Half a circle about m, ending at t. It is skipped once a move has failed, so that the first
// error code survives.
void Half(SimCycle& c, bool cw, const Point& m, const Point& t) {
  if (c.ok()) SimulateSemicircleArc(cw ? int16_t{0} : int16_t{1}, m.x, m.y, t.x, t.y, c.err);
}

// One closed ring of width q about the centre line from (x0, y0) over the
// centre distance; mode 2 starts at the second end, mode 1 at the first.
void SimulateSlotRing(int16_t mode, int16_t direction, int32_t x0, int32_t y0, int32_t distance, int32_t q, float a,
                      float a90, int16_t& err) {
  SimCycle c{err};
  // An even width makes half a whole number, and both sides lie equally far from the centre line.
  const int32_t w = SimHalfDown(q) * 2;
  const Point d{SimRound(static_cast<float>(distance) * std::cos(a)),
                SimRound(static_cast<float>(distance) * std::sin(a))};
  const Point m1{x0, y0}, m2{x0 + d.x, y0 + d.y};
  const float half = static_cast<float>(w) / 2.0f;
  const Point p{SimRound(half * std::cos(a90)), SimRound(half * std::sin(a90))};
  // Without width the ring shrinks to one stroke along the centre line; half circles of radius 0
  // are avoided.
  if (w == 0) {
    To(c, m1);
    To(c, m2);
    return;
  }
  // A and D lie at the first end, B and C at the second; seen towards the second end, A and B are
  // on the right. Both long sides use the same rounded d, so they stay parallel and the ring
  // closes on its starting corner.
  const Point A{m1.x - p.x, m1.y - p.y}, B{A.x + d.x, A.y + d.y};
  const Point C{m2.x + p.x, m2.y + p.y}, D{C.x - d.x, C.y - d.y};
  const bool cw = direction != 0;
  if (mode == 2 && cw) {
    // The commas run the moves strictly from left to right. Mode 2 starts at C because the centre
    // cut has just left the tool at the second end.
    To(c, C), Half(c, cw, m2, B), To(c, A), Half(c, cw, m1, D), To(c, C);
  } else if (mode == 2) {
    To(c, C), To(c, D), Half(c, cw, m1, A), To(c, B), Half(c, cw, m2, C);
  } else if (cw) {
    To(c, A), Half(c, cw, m1, D), To(c, C), Half(c, cw, m2, B), To(c, A);
  } else {
    To(c, A), To(c, B), Half(c, cw, m2, C), To(c, D), Half(c, cw, m1, A);
  }
}

}  // namespace

void SimulateSlotPocket(int32_t x0, int32_t y0, int32_t L, int32_t W, int32_t depth, int32_t clearance,
                        int32_t infeed, int32_t r, int32_t angle, int32_t edge, int16_t direction, int16_t mode,
                        int16_t& err) {
  const float a = SimCentiDegToRad(angle);
  int32_t Wd = SimHalfDown(W) * 2;
  if (Wd > L) {
    err = kSimCycleTooNarrow;
    return;
  }
  // From here on Wd is the width between the tool-centre paths: W = 1000 and r = 300 leave 400,
  // and 200 to each side plus the radius gives the full 500.
  Wd -= 2 * r;
  if (L - 2 * r <= 0 || Wd < 0) {
    err = kSimCycleTooNarrow;
    return;
  }
  if (r == 0) {
    err = kSimCycleNoTool;
    return;
  }
  if ((err = CheckSimPassInfeed(depth, infeed)) != 0) return;
  SimCycle c{err};
  const bool dispensing = SimDispensing();
  c.Travel();
  gSimApproachHeight = SimApproachHeight(clearance);
  // Ring widths count across both sides, so one stepover per side makes two in q. The edge value
  // is doubled below for the same reason.
  const int32_t s = 2 * SimStepover(r);
  // (x0, y0) is the centre of the first rounded end, not the slot's tip, so the end centres lie L
  // - W apart.
  const int32_t distance = L - W;
  const Point e{x0 + SimRound(static_cast<float>(distance) * std::cos(a)),
                y0 + SimRound(static_cast<float>(distance) * std::sin(a))};
  const int32_t hr = SimHelixRadius(r);
  const bool helix = SimUseHelix(Wd - 2 * hr);
  const Point h1{x0 + hr, y0}, h2{e.x + hr, e.y};
  const Point first{x0, y0};
  int32_t z0 = 0;
  if (mode & 1) {
    gSimPassDepth = 0;
    c.Z(kSimRapid, -clearance);
    c.EnterAt(helix, helix ? h1.x : x0, helix ? h1.y : y0);
    ToggleSimPathColour();
  } else {
    // The tool stays at its depth and goes over to the first end.
    gSimPassDepth = gSimPosZ - gSimZeroZ;
    z0 = gSimPassDepth;
    if (helix) c.FastXY(h1.x, h1.y);
    else c.FastXY(x0, y0);
  }
  gSimPassInfeed = dispensing ? depth : infeed;
  if (!dispensing) c.Working();
  // Down to the next level at one end: by helix from its start, or straight.
  auto down = [&](const Point& start, const Point& centre) {
    c.NextPass(depth);
    c.Plunge(helix, start.x, start.y, centre.x, centre.y, z0, direction);
  };
  // The tool fills the slot, so each stroke is a pass of its own, out and back in turn without
  // idle returns. With an odd number of passes the loop breaks off at the second end: depth 1000
  // with infeed 400 cuts 400 out, 800 back and 1000 out.
  if (Wd == 0) {
    do {
      c.NextPass(depth);
      c.Z(kSimFeed, gSimPassDepth);
      if (dispensing) c.Dispenser(true);
      To(c, e);
      if (gSimPassDepth == depth) break;
      c.NextPass(depth);
      c.Z(kSimFeed, gSimPassDepth);
      To(c, first);
    } while (c.ok() && gSimPassDepth != depth);
  } else {
    const float a90 = AddAnglesRad(a, 1.570796f);
    const int32_t q0 = SimFirstRing(Wd, 2 * edge, s, 10 * gStepFactor);
    auto rings = [&](int16_t ringMode) {
      int32_t q = q0;
      do {
        // Held to Wd so that the last ring lies on the wall and the loop can end.
        q = std::min(q + s, Wd);
        if (c.ok()) SimulateSlotRing(ringMode, direction, x0, y0, distance, q, a, a90, err);
        c.Yield();
      } while (c.ok() && q != Wd);
    };
    // One round holds up to two depth passes, one from each end, which saves the rapid back along
    // the slot.
    do {
      down(h1, first);
      if (dispensing) c.Dispenser(true);
      To(c, e);
      rings(2);
      if (!dispensing) {
        if (helix) c.FastXY(h2.x, h2.y);
        else c.FastXY(e.x, e.y);
      }
      // Skipped when the first half has reached the depth, or the finished floor would be cut
      // again.
      if (c.ok() && gSimPassDepth < depth) {
        down(h2, e);
        To(c, first);
        rings(1);
        // Puts the tool over the first end, where the next round's plunge expects it.
        if (helix) c.FastXY(h1.x, h1.y);
        else c.FastXY(x0, y0);
      }
      c.Yield();
    } while (c.ok() && gSimPassDepth != depth);
  }
  // After a failure the tool stays where it stopped and err keeps its code.
  if (!c.ok()) return;
  c.OffOrTravel();
  if (mode & 2) c.Z(kSimRapid, -clearance);
}
