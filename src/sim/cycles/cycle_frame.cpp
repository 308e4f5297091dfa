// The shared frame of the machining-record cycles and the resume step.
#include "sim/cycles/cycle_frame.h"

#include <algorithm>
#include <string>

#include "core/geometry/tool_angles.h"
#include "machine/cycles/cycle_common.h"
#include "machine/settings_names.h"
#include "sim/arcs.h"
#include "sim/cycles/record_cycles.h"
#include "sim/displays.h"
#include "sim/moves.h"
#include "sim/operator_waits.h"
#include "sim/relays.h"
#include "sim/state.h"
#include "sim/views.h"

// Evaluated afresh before each step: once a move sets err, the remaining steps of the cycle do
// nothing and its pass loops end.
bool SimCycle::ok() const { return err == 0 && gSimAbortRequested == 0; }

// The first argument of the linear move selects the axes as a bit sum: 1 for X, 2 for Y, 4 for Z,
// hence 3 for XY and 7 for all three.
void SimCycle::Z(int16_t feed, int32_t depth) {
  if (ok()) SimLinearMove(4, 0, feed, 0, 0, depth, err);
}

void SimCycle::XY(int16_t feed, int32_t x, int32_t y) {
  if (ok()) SimLinearMove(3, 0, feed, x, y, 0, err);
}

void SimCycle::X(int16_t feed, int32_t x) {
  if (ok()) SimLinearMove(1, 0, feed, x, 0, 0, err);
}

void SimCycle::Y(int16_t feed, int32_t y) {
  if (ok()) SimLinearMove(2, 0, feed, 0, y, 0, err);
}

// Z hands its depth on unchanged while this negates the height, so Height(f, 500) and Z(f, -500)
// make the same move.
void SimCycle::Height(int16_t feed, int32_t h) {
  if (ok()) SimLinearMove(4, 0, feed, 0, 0, -h, err);
}

void SimCycle::XYZ(int16_t feed, int32_t x, int32_t y, int32_t depth) {
  if (ok()) SimLinearMove(7, 0, feed, x, y, depth, err);
}

void SimCycle::Turned(int16_t feed, int32_t x, int32_t y, float angle) {
  if (ok()) SimRotatedLinearMove(3, 0, feed, x, y, angle, err);
}

void SimCycle::Travel() {
  if (ok()) SimTravel();
}

void SimCycle::Working() {
  if (ok()) SimWorking();
}

void SimCycle::Dispenser(bool on) {
  if (ok()) SwitchSimDispenser(on ? int16_t{-1} : int16_t{0}, err);
}

void SimCycle::OffOrTravel() {
  if (SimDispensing()) Dispenser(false);
  else Travel();
}

namespace {

// Raises the global feed for one move and puts it back afterwards, even if the move fails, so the
// next cut runs at the programmed feed. A feed of 300 becomes 1200, or 1000 if the maximum is
// 1000.
template <class MoveTo>
void AtRaisedFeed(SimCycle& c, MoveTo move) {
  if (!c.ok()) return;
  const float kept = gSimFeed;
  gSimFeed = std::min(static_cast<float>(gCutMaxFeed[0]), 4.0f * gSimFeed);
  move(kSimFeed);
  gSimFeed = kept;
}

// The comparison is exact: a feed of 999 still returns as a feed move, at 3996 or the maximum if
// that is lower.
template <class MoveTo>
void BackToStart(SimCycle& c, MoveTo move) {
  if (gSimFeed == 1000.0f) move(kSimRapid);
  else AtRaisedFeed(c, move);
}

}  // namespace

void SimCycle::FastXY(int32_t x, int32_t y) {
  AtRaisedFeed(*this, [&](int16_t feed) { XY(feed, x, y); });
}

void SimCycle::FastTurned(int32_t x, int32_t y, float angle) {
  AtRaisedFeed(*this, [&](int16_t feed) { Turned(feed, x, y, angle); });
}

void SimCycle::ReturnXY(int32_t x, int32_t y) {
  BackToStart(*this, [&](int16_t feed) { XY(feed, x, y); });
}

void SimCycle::ReturnTurned(int32_t x, int32_t y, float angle) {
  BackToStart(*this, [&](int16_t feed) { Turned(feed, x, y, angle); });
}

void SimCycle::NextPass(int32_t target, bool toggle) {
  if (!ok()) return;
  // The clamp lands exactly on the target, which the callers' loops rely on when they compare for
  // equality: target 1000 with infeed 400 gives 400, 800, 1000. The sum is formed in 64 bits so
  // that a large infeed cannot overflow before it is clamped.
  gSimPassDepth = static_cast<int32_t>(std::min<int64_t>(target, int64_t{gSimPassDepth} + gSimPassInfeed));
  if (toggle) ToggleSimPathColour();
  SimTrace("pass " + std::to_string(gSimPassDepth));
}

void SimCycle::Ring(int32_t r, bool cw) {
  if (!ok()) return;
  // Axis code 18: the XY plane, Y stepping first; sign code 26 starts X
  // falling and Y rising (counter-clockwise), 27 both falling (clockwise).
  SimUnitSteps unit;
  // The last but one argument is the number of steps in the full circle. In each eighth the
  // leading axis covers r / sqrt(2), so eight of them take about 4 * 1.414 * r: r = 1000 gives 4 *
  // 1414 = 5656.
  SimArcMove(cw ? int16_t{0} : int16_t{1}, 18, cw ? int16_t{27} : int16_t{26}, 0, r, r, r - 1,
             4 * SimRound(static_cast<float>(r) * 1.414214f), err);
}

void SimCycle::FeedRing(int32_t cx, int32_t cy, int32_t r, bool cw) {
  XY(kSimFeed, cx + r, cy);
  Ring(r, cw);
}

void SimCycle::Yield() {
  if (ok()) PollSimStop();
}

// XY comes first so that the sideways rapid runs at the height the caller has already raised to.
// The helix entry is then fed down to depth 0, the level at which the first helical turn begins.
void SimCycle::EnterAt(bool helix, int32_t x, int32_t y) {
  XY(kSimRapid, x, y);
  Z(kSimRapid, -gSimApproachHeight);
  if (helix) Z(kSimFeed, 0);
}

void SimCycle::EnterTurned(int32_t x, int32_t y, float angle) {
  Turned(kSimRapid, x, y, angle);
  Z(kSimRapid, -gSimApproachHeight);
}

void SimCycle::BeginPasses(int32_t depth, int32_t infeed) {
  gSimPassDepth = 0;
  ToggleSimPathColour();
  // With the whole depth as infeed, the first NextPass already reaches the target, so dispensing
  // makes one pass.
  gSimPassInfeed = SimDispensing() ? depth : infeed;
  if (!SimDispensing()) Working();
}

// The helix needs the tool at (hx, hy) beforehand, so callers move back there between passes. z0
// carries the depth reached into the next turn: 0 to 400, then 400 to 800. The straight branch
// does not advance z0, so a helix must not follow straight passes in the same cycle; the stepped
// bore allows the narrow helix only if the wide step has one.
void SimCycle::Plunge(bool helix, int32_t hx, int32_t hy, int32_t cx, int32_t cy, int32_t& z0, int16_t direction) {
  if (!helix) {
    Z(kSimFeed, gSimPassDepth);
    return;
  }
  if (ok()) SimHelicalCircle(hx, hy, cx, cy, z0, gSimPassDepth, direction, err);
  XY(kSimFeed, cx, cy);
  z0 = gSimPassDepth;
}

// Dispensing is switched off before the tool lifts.
void SimCycle::Finish(int32_t clearance) {
  if (!ok()) return;
  OffOrTravel();
  Z(kSimRapid, -clearance);
}

int32_t SimHelixRadius(int32_t toolRadius) { return GetHelixRadius(toolRadius, gSimHelixPercent); }

bool SimUseHelix(int32_t room) { return !SimDispensing() && gSimHelixOn != 0 && room >= 0; }

bool SimDispensing() { return gSimDispenseOn != 0; }

int32_t SimApproachHeight(int32_t clearance) { return CycleApproachHeight(clearance); }

int32_t SimStepover(int32_t toolRadius) { return CycleStepover(toolRadius); }

float SimCentiDegToRad(int32_t angle) { return static_cast<float>(angle) / 18000.0f * 3.141593f; }

// Integer division rounds towards zero, so negative values need their own form: -3 gives -2, where
// -3 / 2 would give -1.
int32_t SimHalfDown(int32_t v) { return v >= 0 ? v / 2 : -((1 - v) / 2); }

// The result is the radius to grow from, not one that RingsOut cuts, and it may be negative. With
// R 1100, edge 50, s 300 and keep 100, r0 is 1050 and f is 150, so -150 is returned and the rings
// are 150, 450, 750, 1050 and 1100. With R 1000, f is 50 and is returned as it is; the rings are
// 350, 650, 950 and 1000.
int32_t SimFirstRing(int32_t R, int32_t edge, int32_t s, int32_t keep) {
  const int32_t r0 = std::max<int32_t>(0, R - std::min(edge, s));
  // Must stand before the division by s.
  if (s <= 0) return 0;
  const int32_t n = r0 / s;
  if (n == 0) return 0;
  const int32_t f = r0 - n * s;
  if (f <= 0) return 0;
  return f > keep ? f - s : f;
}

int16_t CheckSimPassInfeed(int32_t depth, int32_t infeed, bool dispensing) {
  return !dispensing && infeed <= 0 && depth > 0 ? kSimCycleBadRecord : int16_t{0};
}

int16_t CheckSimPassInfeed(int32_t depth, int32_t infeed) { return CheckSimPassInfeed(depth, infeed, SimDispensing()); }

int16_t CheckSimSteppedBore(int32_t r1, int32_t r2, int32_t rt, int32_t depth, int32_t firstDepth, int32_t infeed,
                            bool dispensing) {
  if (rt == 0) return kSimCycleNoTool;
  if (r1 < rt || r2 < rt) return kSimCycleTooSmall;
  // One infeed serves both steps, so it is checked against the deeper of the two.
  return CheckSimPassInfeed(std::max(depth, firstDepth), infeed, dispensing);
}

int16_t CheckSimDeepHole(int32_t radius, int32_t rt, int32_t depth, int32_t firstDepth, int32_t infeed,
                         bool dispensing) {
  return CheckSimSteppedBore(radius, radius, rt, depth, firstDepth, infeed, dispensing);
}

int16_t CheckSimRectContour(int32_t width, int32_t height, int32_t depth, int32_t infeed, bool dispensing) {
  if (width == 0 && height == 0) return kSimCycleTooSmall;
  return CheckSimPassInfeed(depth, infeed, dispensing);
}

int16_t CheckSimSlotContour(int32_t length, int32_t width, int32_t depth, int32_t infeed, bool dispensing) {
  if (length <= 0 && 2 * SimHalfDown(width) < 0) return kSimCycleTooSmall;
  return CheckSimPassInfeed(depth, infeed, dispensing);
}

int16_t CheckSimEllipseContour(int32_t lx, int32_t ly, int32_t depth, int32_t infeed, bool dispensing) {
  if (lx == 0 || ly == 0) return kSimCycleTooSmall;
  return CheckSimPassInfeed(depth, infeed, dispensing);
}

int16_t CheckSimEllipsePocket(int32_t lx, int32_t ly, int32_t rt, int32_t depth, int32_t infeed, bool dispensing) {
  // Without a tool radius the laps would never grow.
  if (rt == 0) return kSimCycleNoTool;
  // The smaller half axis must exceed the tool radius, not just equal it: with a radius of 300, a
  // length of 601 halves to 300 and is refused, while 602 passes.
  if (lx == 0 || ly == 0 || std::min(SimHalfDown(lx), SimHalfDown(ly)) <= rt) return kSimCycleTooSmall;
  return CheckSimPassInfeed(depth, infeed, dispensing);
}

void RestoreSimOutputsAtResume(int16_t& result) {
  // The safe Z counts downwards from the zero like the records' Z: the tool
  // is raised only when it stands deeper.
  if (gSimPosZ - gSimZeroZ > gSimSafeZ) {
    // A separate error variable leaves result untouched when the move succeeds. If the raise
    // fails, the outputs are not shown.
    int16_t err = 0;
    SimLinearMove(4, 0, kSimRapid, 0, 0, gSimSafeZ, err);
    if (err != 0) {
      result = err;
      return;
    }
  }
  // The relays and the analogue output as the records passed over left them.
  UpdateSimRelayDisplay();
  if (gSimAnalogOut != 0) {
    ShowSimAnalogOut(gSimAnalogOut, result);
    UpdateSimPositionDisplay();
  }
}
