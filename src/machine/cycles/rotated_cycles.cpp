// Rectangle outline, rectangular pocket, ellipse outline and elliptic pocket.
#include "machine/cycles/rotated_cycles.h"

#include <algorithm>
#include <cmath>

#include "core/geometry/angles.h"
#include "core/geometry/tool_angles.h"
#include "machine/cycles/cycle_checks.h"
#include "machine/cycles/cycle_common.h"
#include "machine/cycles/cycle_state.h"
#include "machine/cycles/slot_cycles.h"
#include "machine/settings_names.h"

namespace {

// Rounds toward minus infinity, also for negative values. A side of 101 gives 50, and callers add
// the whole side to the lower edge, so the figure runs from -50 to +51 and keeps its full length.
int32_t HalfDown(int32_t v) { return static_cast<int32_t>(std::floor(v / 2.0)); }

void TurnedRapid(MotionPort& port, int32_t x, int32_t y, float theta, int16_t& err) {
  StreamZarnRotatedMove(port, 3, 0, 0, x, y, theta, err);
}
void TurnedFeed(MotionPort& port, int32_t x, int32_t y, float theta, int16_t& err) {
  StreamZarnRotatedMove(port, 3, 0, 1, x, y, theta, err);
}

// Steps 3 to 5 of every figure: interval stop, approach height, safety height.
void FrameStart(MotionPort& port, int32_t safety, int16_t& err) {
  RequestIntervalStop(port, err);
  if (CycleStops(err)) return;
  // RunTurnedOutline and EnterPocket descend to this height later, so FrameStart has to run before
  // them. Heights are positive here and negated for the move, because Z counts downward.
  gCycleApproachHeight = CycleApproachHeight(safety);
  RapidZ(port, -safety, err);
}

// The helical entry of the pockets at the turned start point, offset along
// the machine X axis; the plain entry is a turned rapid to the start.
struct PocketEntry {
  bool helix = false;
  int32_t px = 0, py = 0;  // the turned start point
  // Already in turned coordinates, so moves to it must not go through the rotation again.
  int32_t hx = 0, hy = 0;  // the helix start
  // Handed to PassDown on each pass; it starts at 0, the surface level to which the helical entry
  // feeds.
  int32_t previous = 0;
  int32_t startX = 0, startY = 0;  // the start point before turning
  float theta = 0;
};

// The rotation centre must be set before this call, since the start point is turned about it. room
// is the largest helix radius the pocket allows at that point: with room 1700 a radius of 1700
// still gives a helix, 1701 a plunge. Dosing rules the helix out.
PocketEntry PlanPocketEntry(int32_t startX, int32_t startY, float theta, int32_t toolRadius, int32_t room) {
  PocketEntry e;
  e.startX = startX;
  e.startY = startY;
  e.theta = theta;
  const int32_t hr = GetHelixRadius(toolRadius, gCurrentHelixPercent);
  e.helix = gDosingMode == 0 && gCurrentHelixOn != 0 && hr <= room;
  RotatePointAroundCentre(startX, startY, theta, e.px, e.py);
  e.hx = e.px + hr;
  e.hy = e.py;
  return e;
}

void EnterPocket(MotionPort& port, PocketEntry& e, int16_t& err) {
  if (e.helix) {
    RapidXY(port, e.hx, e.hy, err);
    if (CycleStops(err)) return;
    RapidZ(port, -gCycleApproachHeight, err);
    if (CycleStops(err)) return;
    // The helix begins at the surface, so the rest of the approach is fed. The plain entry stops
    // at the approach height instead and leaves the way down to the passes.
    FeedZ(port, 0, err);
    e.previous = 0;
    return;
  }
  TurnedRapid(port, e.startX, e.startY, e.theta, err);
  if (CycleStops(err)) return;
  RapidZ(port, -gCycleApproachHeight, err);
}


void PocketReturn(MotionPort& port, const PocketEntry& e, int16_t& err) {
  CycleReturnMove(
      port,
      [&](int16_t feed, int16_t& er) {
        // The helix start is a finished machine point and is moved to directly; the plain start is
        // stored unturned and needs the rotation.
        if (e.helix)
          port.Move(3, 0, feed, e.hx, e.hy, 0, 0, er);
        else
          StreamZarnRotatedMove(port, 3, 0, feed, e.startX, e.startY, e.theta, er);
      },
      err);
}

// An outline turned about the figure's centre in depth passes: refused with
// the check's error, or from the safety height over the turned start (x, y),
// down to the approach height, then the passes, each cutting the outline
// (cut(err)).
template <class Cut>
void RunTurnedOutline(MotionPort& port, const RotatedFigureArgs& a, const ZarnCycleCheck& check, int32_t x,
                      int32_t y, float theta, Cut cut, int16_t& err) {
  err = 0;
  // Set before the check, so a refused outline has changed the centre too. The turned moves below
  // read these globals rather than the arguments.
  gRotationCentreX = a.cx;
  gRotationCentreY = a.cy;
  if (check.error != 0) {
    err = check.error;
    return;
  }
  FrameStart(port, a.safety, err);
  if (CycleStops(err)) return;
  TurnedRapid(port, x, y, theta, err);
  if (CycleStops(err)) return;
  RapidZ(port, -gCycleApproachHeight, err);
  if (CycleStops(err)) return;
  BeginCyclePasses(port, 0, a.depth, a.infeed, err);
  if (CycleStops(err)) return;
  RunCycleDepthPasses(port, a.depth, [&](int32_t, int16_t& e) { cut(e); }, err);
  if (CycleStops(err)) return;
  EndCyclePasses(port, a.safety, err);
}

// A pocket in depth passes from its entry: each pass goes down (on the helix
// about the turned start, or a plunge), clears the pocket (clear(err)) and,
// cutting, returns to the entry.
template <class Clear>
void RunTurnedPocket(MotionPort& port, const RotatedFigureArgs& a, PocketEntry& entry, Clear clear, int16_t& err) {
  EnterPocket(port, entry, err);
  if (CycleStops(err)) return;
  BeginCyclePasses(port, 0, a.depth, a.infeed, err);
  if (CycleStops(err)) return;
  // Both callbacks share the entry: the first goes down from it, the second clears the pocket and
  // brings the tool back, so that the next pass goes down at the same place. While dosing the tool
  // stays where the clearing ended.
  RunCycleDepthPasses(
      port, a.depth,
      [&](int32_t depth, int16_t& e) {
        PassDown(port, entry.helix, entry.hx, entry.hy, entry.px, entry.py, depth, a.direction, entry.previous, e);
      },
      [&](int32_t, int16_t& e) {
        clear(e);
        if (CycleStops(e) || gDosingMode != 0) return;
        PocketReturn(port, entry, e);
      },
      err);
  if (CycleStops(err)) return;
  EndCyclePasses(port, a.safety, err);
}

}  // namespace

void RunZarnRectangleOutline(MotionPort& port, const RotatedFigureArgs& a, int16_t& err) {
  const ZarnCycleCheck check = CheckZarnRectangleOutline(a.sizeA, a.sizeB, a.depth, a.infeed, gDosingMode);
  const float theta = CycleAngleRadians(a.angle);
  const int32_t x0 = a.cx - HalfDown(a.sizeA), x1 = x0 + a.sizeA;
  const int32_t y0 = a.cy - HalfDown(a.sizeB), y1 = y0 + a.sizeB;
  // With one side 0 two corners coincide in that axis, and the way from (x0, y0) to (x1, y1) is
  // the line itself.
  const bool line = a.sizeA == 0 || a.sizeB == 0;
  RunTurnedOutline(
      port, a, check, x0, y0, theta,
      [&](int16_t& e) {
        if (line) {
          // A straight slot: cut forward, and back as a pass of its own.
          TurnedFeed(port, x1, y1, theta, e);
          // At full depth the forward cut was the last one and the tool stays at the far end.
          // Otherwise the next depth is cut on the way back, which brings the tool to the start
          // for the following pass.
          if (CycleStops(e) || gCycleCurrentDepth == a.depth) return;
          FeedZ(port, NextCycleDepth(a.depth), e);
          if (CycleStops(e)) return;
          TurnedFeed(port, x0, y0, theta, e);
          return;
        }
        // Both orders end on (x0, y0), the corner where the tool went down, so each pass closes
        // the outline and the next can start there.
        const int32_t corners[2][4][2] = {{{x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}},
                                          {{x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}}};
        for (const auto& p : corners[a.direction != 0 ? 1 : 0]) {
          TurnedFeed(port, p[0], p[1], theta, e);
          if (CycleStops(e)) return;
        }
      },
      err);
}

void RunZarnRotatedRecord(MotionPort& port, const RotatedFigureArgs& a, int16_t& err) {
  err = 0;
  const int32_t r = a.toolRadius;
  const ZarnCycleCheck check = CheckZarnRotatedRecord(a.sizeA, a.sizeB, a.depth, a.infeed, r, gDosingMode);
  // A pocket without a tool radius leaves even the rotation centre alone.
  if (check.error != 0 && !check.afterRetract) {
    err = check.error;
    return;
  }
  gRotationCentreX = a.cx;
  gRotationCentreY = a.cy;
  int32_t angle = a.angle, longSide = a.sizeA, shortSide = a.sizeB;
  // The clearing below works along the longer side, so that side is laid along X and the turn
  // makes up for it. A 4000 by 6000 pocket at 1000 becomes 6000 by 4000 at 10000. A square is
  // turned as well, with the same result.
  if (a.sizeA <= a.sizeB) {
    angle = AddAnglesCentiDeg(angle, 9000);
    longSide = a.sizeB;
    shortSide = a.sizeA;
  }
  const float theta = CycleAngleRadians(angle);
  FrameStart(port, a.safety, err);
  if (CycleStops(err)) return;
  // This kind of error is reported only now, with the tool already at the safety height and the
  // rotation centre set.
  if (check.error != 0) {
    err = check.error;
    return;
  }
  const int32_t scale = gStepFactor;
  gCyclePocketInset = 2 * static_cast<int32_t>(std::floor(shortSide / 4.0));
  // From 150 x gStepFactor upward the stepover is 1.6 radii: a radius of 500 gives 800, which is
  // 80 percent of the tool diameter.
  gCycleStepover = r < 150 * scale ? CycleStepover(r) : RoundEven(r / 5.0 * 8.0);
  const int32_t s = gCycleStepover;
  const int32_t left = a.cx - HalfDown(longSide), bottom = a.cy - HalfDown(shortSide);
  // Limits for the tool centre, one radius inside each wall.
  const int32_t x0 = left + r, x1 = left + longSide - r, y0 = bottom + r, y1 = bottom + shortSide - r;
  gCyclePocketInset -= r;
  // The distance from the tool-centre limits to the middle line. A short side of 4000 with radius
  // 300 gives 2000 - 300 = 1700, and y0 + 1700 lies 2000 above the lower wall. Halving by way of
  // quarters keeps the value before the subtraction even.
  const int32_t d = gCyclePocketInset;
  PocketEntry entry = PlanPocketEntry(x0 + d, y0 + d, theta, r, d);
  RunTurnedPocket(
      port, a, entry,
      [&](int16_t& er) {
        // A rectangular spiral from the middle line outward.
        gCycleRingInset = d;
        int32_t e = 0, xb = x1, ya = y0, yb = y1;
        do {
          // The level of the ring just finished, or of the middle line on the first turn. The new
          // ring is reached along it, so the side left open by the last ring is cut on the way
          // out.
          e = a.direction != 0 ? y1 - gCycleRingInset : y0 + gCycleRingInset;
          // With d 1700 and stepover 480 the insets are 1220, 740, 260 and 0. The limit at 0 makes
          // the last ring run exactly on the tool-centre limits, however the stepover divides.
          gCycleRingInset = std::max<int32_t>(0, gCycleRingInset - s);
          const int32_t in = gCycleRingInset;
          const int32_t xa = x0 + in;
          xb = x1 - in;
          ya = y0 + in;
          yb = y1 - in;
          const int32_t ring[2][4][2] = {{{xb, e}, {xb, yb}, {xa, yb}, {xa, ya}},
                                         {{xb, e}, {xb, ya}, {xa, ya}, {xa, yb}}};
          for (const auto& p : ring[a.direction != 0 ? 1 : 0]) {
            TurnedFeed(port, p[0], p[1], theta, er);
            if (CycleStops(er)) return;
          }
        } while (gCycleRingInset != 0 && s > 0);
        // No further ring follows to cut the open side of the outermost one, so it is cut here;
        // the move after it closes the short piece up to the level where that ring began.
        TurnedFeed(port, xb, a.direction != 0 ? yb : ya, theta, er);
        if (CycleStops(er)) return;
        TurnedFeed(port, xb, e, theta, er);
      },
      err);
}

void RunZarnEllipseOutline(MotionPort& port, const RotatedFigureArgs& a, int16_t& err) {
  const ZarnCycleCheck check = CheckZarnEllipseOutline(a.sizeA, a.sizeB, a.depth, a.infeed, gDosingMode);
  const float theta = CycleAngleRadians(a.angle);
  const int32_t sa = HalfDown(a.sizeA), sb = HalfDown(a.sizeB);
  // The start point is the ellipse's point at angle 0, so the first chord point of each pass is
  // where the tool already stands.
  RunTurnedOutline(
      port, a, check, a.cx + sa, a.cy, theta,
      [&](int16_t& e) { StreamZarnEllipse(port, a.cx, a.cy, sa, sb, a.direction, 0, theta, e); }, err);
}

void RunZarnEllipsePocket(MotionPort& port, const RotatedFigureArgs& a, int16_t& err) {
  err = 0;
  gRotationCentreX = a.cx;
  gRotationCentreY = a.cy;
  const int32_t r = a.toolRadius;
  const ZarnCycleCheck check = CheckZarnEllipsePocket(a.sizeA, a.sizeB, a.depth, a.infeed, r, gDosingMode);
  if (check.error != 0) {
    err = check.error;
    return;
  }
  const float theta = CycleAngleRadians(a.angle);
  const int32_t s = CycleStepover(r);
  // Half axes of the tool-centre ellipse. Axes of 6000 and 4000 with radius 500 give 2500 and
  // 1500.
  const int32_t sa = HalfDown(a.sizeA) - r, sb = HalfDown(a.sizeB) - r;
  const int32_t m = std::min(sa, sb);
  // The inner line along the longer axis, from which the ellipses grow.
  int16_t startAngle = 0;
  int32_t e = 0, f = 0;
  int32_t p1x = a.cx, p1y = a.cy, p2x = a.cx, p2y = a.cy;
  // The line reaches the difference of the half axes to either side of the centre, here 1000.
  // Equal half axes make it a single point, and the pocket is cleared in circles.
  if (sa > sb) {
    e = sa - sb;
    p1x = a.cx - e;
    p2x = a.cx + e;
  } else {
    // In tenths of a degree. The ellipses then begin at the end of the Y axis, next to p2, where
    // the inner line ends; for a line along X the start angle 0 does the same.
    startAngle = 900;
    f = sb - sa;
    p1y = a.cy - f;
    p2y = a.cy + f;
  }
  FrameStart(port, a.safety, err);
  if (CycleStops(err)) return;
  // The entry lies on the first end of the inner line. From there to the end of the longer half
  // axis it is 2500 - 1000 = 1500, the smaller half axis, which is why m is the room for the
  // helix.
  PocketEntry entry = PlanPocketEntry(p1x, p1y, theta, r, m);
  RunTurnedPocket(
      port, a, entry,
      [&](int16_t& er) {
        TurnedFeed(port, p2x, p2y, theta, er);
        if (CycleStops(er)) return;
        int32_t ea = e, eb = f;
        do {
          // Both half axes grow by the same amount from (1000, 0). With a stepover of 400 they are
          // (1400, 400), (1800, 800), (2200, 1200) and (2500, 1500). They reach their limits in
          // the same turn, so the loop needs to watch only one of them.
          ea = std::min(ea + s, sa);
          eb = std::min(eb + s, sb);
          StreamZarnEllipse(port, a.cx, a.cy, ea, eb, a.direction, startAngle, theta, er);
          if (CycleStops(er)) return;
        } while (ea != sa);
      },
      err);
}
