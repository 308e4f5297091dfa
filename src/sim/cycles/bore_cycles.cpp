// Stepped bores and deep holes: concentric full circles (rings) at every
// depth pass. A stepped bore clears the wide step down to the depth of the
// first step and the narrow step below it, each from its first ring outwards;
// a deep hole cuts a roughing ring and the finishing ring above the first
// step and the finishing ring alone below it.
#include <algorithm>

#include "core/geometry/tool_angles.h"
#include "machine/settings_names.h"
#include "sim/cycles/cycle_frame.h"
#include "sim/cycles/record_cycles.h"
#include "sim/moves.h"
#include "sim/state.h"

namespace {

// Rings outwards from r (exclusive) to R, each fed into from the one before.
void RingsOut(SimCycle& c, int32_t cx, int32_t cy, int32_t& r, int32_t R, int32_t s, bool cw) {
  while (c.ok() && r != R) {
    r = std::min(R, r + s);
    c.FeedRing(cx, cy, r, cw);
    c.Yield();
  }
}

void DeepHole(int32_t cx, int32_t cy, int32_t R, int32_t D, int32_t D1, int32_t S, int16_t infeed, int16_t rt,
              int32_t E, bool cw, bool inside, int16_t& err) {
  err = CheckSimDeepHole(R, rt, D, D1, infeed, SimDispensing());
  if (err != 0) return;
  SimCycle c{err};
  const bool dispensing = SimDispensing();
  const int32_t A = SimApproachHeight(S);
  const int32_t s = SimStepover(rt);
  const int32_t Rp = inside ? R - rt : R + rt;
  const int32_t q = E != 0 ? std::min(E, s) : s;
  const int32_t Rr = inside ? std::max(0, Rp - q) : std::max(0, Rp + q);
  c.Travel();
  c.Z(kSimRapid, -S);
  c.XY(kSimRapid, cx + Rr, cy);
  c.Z(kSimRapid, -A);
  c.BeginPasses(D1, infeed);
  do {
    c.NextPass(D1);
    c.Z(kSimFeed, gSimPassDepth);
    if (dispensing) c.Dispenser(true);
    if (Rp > 0) {
      if (Rr > 0) c.Ring(Rr, cw);
      if (!dispensing) {
        c.XY(kSimFeed, cx + Rp, cy);
        c.Ring(Rp, cw);
        if (gSimPassDepth < D1) c.FastXY(cx + Rr, cy);
      }
    }
    c.Yield();
  } while (c.ok() && gSimPassDepth != D1);
  if (c.ok() && gSimPassDepth < D) {
    if (dispensing) {
      c.Dispenser(false);
      c.Z(kSimRapid, -S);
      c.XY(kSimRapid, cx + Rp, cy);
      gSimPassInfeed = D;
      gSimPassDepth = 0;
      c.Z(kSimRapid, D - A);
    }
    do {
      c.NextPass(D);
      c.Z(kSimFeed, gSimPassDepth);
      if (dispensing) c.Dispenser(true);
      if (Rp > 0) c.Ring(Rp, cw);
      c.Yield();
    } while (c.ok() && gSimPassDepth != D);
  }
  c.Finish(S);
}

}  // namespace

void SimulateSteppedBore(int32_t cx, int32_t cy, int32_t r1, int32_t r2, int32_t D, int32_t D1, int16_t S,
                         int16_t infeed, int16_t rt, int32_t E, int16_t clockwise, int16_t& err) {
  err = CheckSimSteppedBore(r1, r2, rt, D, D1, infeed, SimDispensing());
  if (err != 0) return;
  SimCycle c{err};
  const bool cw = clockwise != 0;
  const bool dispensing = SimDispensing();
  gSimApproachHeight = SimApproachHeight(S);
  const int32_t A = gSimApproachHeight;
  const int32_t s = SimStepover(rt);
  // A remainder of up to 1 mm is left to the first ring of a step.
  const int32_t keep = 100 * gStepFactor;
  const int32_t Ro = std::max(r1, r2) - rt, fo = SimFirstRing(Ro, E, s, keep);
  const int32_t Ri = std::min(r1, r2) - rt, fi = SimFirstRing(Ri, E, s, keep);
  // Helix entries of the wide and the narrow step, where each leaves room.
  const int32_t hr = SimHelixRadius(rt);
  const bool hW = SimUseHelix(Ro - hr), hN = SimUseHelix(Ri - hr) && hW;
  const int32_t hx = cx - hr;
  int32_t z0 = 0;
  c.Travel();
  c.Z(kSimRapid, -S);
  c.EnterAt(hW, hW ? hx : cx, cy);
  gSimPassDepth = 0;
  ToggleSimPathColour();
  int32_t r = fo;
  if (dispensing) {
    // One bead per step: the wide step's bead lies on the first ring beyond
    // the narrow step.
    gSimPassInfeed = D1;
    while (r < Ri) r = std::min(Ro, r + s);
    c.XY(kSimFeed, cx + r, cy);
  } else {
    gSimPassInfeed = infeed;
    c.Working();
  }
  auto plunge = [&](bool helix) { c.Plunge(helix, hx, cy, cx, cy, z0, clockwise); };
  do {
    c.NextPass(D1);
    plunge(hW);
    if (dispensing) {
      c.Dispenser(true);
      // A ring of radius 0 has no step: a bead on the centre is only the plunge.
      if (r > 0) c.Ring(r, cw);
    } else {
      r = fo;
    }
    if (Ro > 0) {
      RingsOut(c, cx, cy, r, Ro, s, cw);
      if (!dispensing) {
        if (hW && (gSimPassDepth != D1 || hN)) c.FastXY(hx, cy);
        else c.FastXY(cx, cy);
      }
    }
    c.Yield();
  } while (c.ok() && gSimPassDepth != D1);
  if (dispensing) {
    c.Dispenser(false);
    c.Z(kSimRapid, -S);
    c.XY(kSimRapid, cx, cy);
    gSimPassInfeed = D;
    gSimPassDepth = 0;
    c.Z(kSimRapid, D - A);
  }
  if (!c.ok()) return;
  do {
    c.NextPass(D);
    plunge(hN);
    if (dispensing) c.Dispenser(true);
    r = fi;
    if (Ri > 0) {
      RingsOut(c, cx, cy, r, Ri, s, cw);
      if (!dispensing) {
        if (hN) c.FastXY(hx, cy);
        else c.FastXY(cx, cy);
      }
    }
    c.Yield();
  } while (c.ok() && gSimPassDepth != D);
  c.Finish(S);
}

void SimulateDeepHoleInside(int32_t cx, int32_t cy, int32_t R, int32_t D, int32_t D1, int32_t S, int16_t infeed,
                            int16_t rt, int32_t E, int16_t direction, int16_t& err) {
  DeepHole(cx, cy, R, D, D1, S, infeed, rt, E, direction != 0, true, err);
}

void SimulateDeepHoleOutside(int32_t cx, int32_t cy, int32_t R, int32_t D, int32_t D1, int32_t S, int16_t infeed,
                             int16_t rt, int32_t E, int16_t direction, int16_t& err) {
  DeepHole(cx, cy, R, D, D1, S, infeed, rt, E, direction != 0, false, err);
}
