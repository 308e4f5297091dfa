// Helical circle, thread helix, ring passes and thread milling.
#include "machine/cycles/helix_cycles.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/geometry/angles.h"
#include "core/geometry/chord_points.h"
#include "core/geometry/tool_angles.h"
#include "core/geometry/vector_angle.h"
#include "core/text/number_text.h"
#include "machine/cycles/cycle_checks.h"
#include "machine/cycles/cycle_common.h"
#include "machine/cycles/cycle_state.h"
#include "platform/int_helpers.h"

namespace {

// Turns helices, ring passes and the thread-milling cycle into rapids, straight feeds and buffered
// circles on whichever MotionPort is passed in. RunZarnThreadMilling checks its arguments,
// retracts, cuts the optional entry chamfer as stacked rings and then calls the port's ThreadHelix
// for each thread pass, whose default leads back to RunThreadHelixChords here. Failures travel in
// err alone, and CycleStops(err) is asked between moves so that a stopped cycle sends no more of
// them. Z grows downward, so -approach and -safety lie above the work zero.
int32_t FloorOf(double v) { return static_cast<int32_t>(std::floor(v)); }

void FeedXYZ(MotionPort& port, int32_t x, int32_t y, int32_t z, int16_t& err) { port.Move(7, 0, 1, x, y, z, 0, err); }
void RapidX(MotionPort& port, int32_t x, int16_t& err) { port.Move(1, 0, 0, x, 0, 0, 0, err); }
void FeedX(MotionPort& port, int32_t x, int16_t& err) { port.Move(1, 0, 1, x, 0, 0, 0, err); }

// The point at angle e (degrees, 0..360) on the circle of radius r about c.
void PointAtDegrees(int32_t cx, int32_t cy, float radius, float degrees, int32_t& x, int32_t& y) {
  const float e = degrees / 180.0f * kPiSingle;
  // Adding 0.5 before the floor rounds to the nearest unit on both sides of zero: an offset of
  // -2.7 becomes -3, where a plain cast of -2.2 would give -2.
  x = cx + FloorOf(static_cast<double>(radius) * std::cos(static_cast<double>(e)) + 0.5);
  y = cy + FloorOf(static_cast<double>(radius) * std::sin(static_cast<double>(e)) + 0.5);
}

}  // namespace

void RunHelicalCircleChords(MotionPort& port, int32_t sx, int32_t sy, int32_t cx, int32_t cy, int32_t z0, int32_t z1,
                            int16_t reverse, int16_t& err) {
  std::vector<ChordPointRecord> points;
  CircleToChordPoints(sx, sy, cx, cy, reverse == 0 ? int16_t{-1} : int16_t{0}, points);
  const int n = static_cast<int>(points.size()) - 1;
  const float step = static_cast<float>(z1 - z0) / static_cast<float>(n);
  float sum = 0;
  for (int i = 1; i <= n - 1; ++i) {
    // The running sum is rounded only when sent. From 100 to 200 in 8 chords the step is 12.5, so
    // Z goes 113, 125, 138 and so on.
    sum += step;
    FeedXYZ(port, points[static_cast<size_t>(i)].x, points[static_cast<size_t>(i)].y,
            z0 + FloorOf(static_cast<double>(sum) + 0.5), err);
    if (CycleStops(err)) return;
  }
  // The last chord is sent from the given values, not from the sum, so the circle closes exactly
  // on its start at z1.
  FeedXYZ(port, sx, sy, z1, err);
}

void RunThreadHelixChords(MotionPort& port, int32_t sx, int32_t sy, int32_t cx, int32_t cy, int32_t z0, int32_t z1,
                          int32_t lead, int16_t leftHand, int16_t& err) {
  const bool up = z1 < z0;
  const int32_t dz = std::abs(z1 - z0);
  if (dz == 0) return;
  // Without a lead the number of turns is undefined.
  if (lead <= 0) {
    err = kCycleBadRecord;
    return;
  }
  // From -200 to 1000 with a lead of 500 there are 2.4 turns: two whole ones down to 800, then an
  // arc of 144 degrees to 1000.
  const float turns = static_cast<float>(dz) / static_cast<float>(lead);
  const int32_t whole = GetIntegerPartOfSingle(turns);
  const float part = GetFractionPartOfSingle(turns);
  const int16_t direction = leftHand != 0 ? int16_t{-1} : int16_t{0};
  const float change = leftHand != 0 ? 360.0f * part : -360.0f * part;
  int32_t ex = sx, ey = sy;
  if (part != 0) {
    const float a = static_cast<float>(GetVectorAngle36000(sx - cx, sy - cy)) / 100.0f;
    const float e = AddAnglesMod360(a, change);
    // The end point keeps the start's radius and is turned by the leftover angle; on whole turns
    // it stays the start point itself.
    PointAtDegrees(cx, cy, PythagSngL(sx - cx, sy - cy), e, ex, ey);
  }
  auto zAt = [&](int32_t offset) { return up ? z0 - offset : z0 + offset; };

  std::vector<ChordPointRecord> points;
  CircleToChordPoints(sx, sy, cx, cy, direction, points);
  const int m = static_cast<int>(points.size()) - 1;
  const float step = static_cast<float>(lead) / static_cast<float>(m);
  float acc = 0;
  int32_t k = 0;
  for (int32_t t = 1; t <= whole; ++t) {
    for (int i = 1; i <= m - 1; ++i) {
      acc += step;
      FeedXYZ(port, points[static_cast<size_t>(i)].x, points[static_cast<size_t>(i)].y,
              zAt(FloorOf(static_cast<double>(acc) + 0.5)), err);
      if (CycleStops(err)) return;
    }
    k += lead;
    // Each turn restarts from a whole multiple of the lead, so the rounding of step cannot build
    // up over many turns.
    acc = static_cast<float>(k);
    FeedXYZ(port, sx, sy, zAt(k), err);
    if (CycleStops(err)) return;
  }
  if (part == 0) return;
  std::vector<ChordPointRecord> arc;
  ArcToChordPoints(sx, sy, cx, cy, ex, ey, direction, arc);
  for (size_t i = 1; i + 1 < arc.size(); ++i) {
    acc += step;
    int32_t z = zAt(FloorOf(static_cast<double>(acc) + 0.5));
    // The arc reuses the depth per chord of the full circle, which need not divide the remaining
    // height evenly. The clamp keeps a chord from passing z1, and the closing move lands on it.
    z = up ? std::max(z, z1) : std::min(z, z1);
    FeedXYZ(port, arc[i].x, arc[i].y, z, err);
    if (CycleStops(err)) return;
  }
  FeedXYZ(port, ex, ey, z1, err);
}

void RunZarnRingPasses(MotionPort& port, int32_t cx, int32_t cy, int32_t startRadius, int32_t endRadius,
                       int32_t toolRadius, int16_t reverse, int16_t outside, int16_t& err) {
  const int32_t s = CycleStepover(toolRadius);
  // A stepover of 0 would never reach the end radius.
  if (s <= 0 && startRadius != endRadius) {
    err = kCycleBadRecord;
    return;
  }
  // Begins one stepover on the far side of the start radius, so the first ring falls on the start
  // radius. Inside, from 1000 to 2500 with a stepover of 600, the rings are 1000, 1600, 2200 and
  // 2500.
  int32_t r = outside != 0 ? startRadius + s : startRadius - s;
  do {
    r = outside != 0 ? std::max(endRadius, r - s) : std::min(endRadius, r + s);
    FeedXY(port, cx + r, cy, err);
    if (CycleStops(err)) return;
    SendZarnStepArc(port, ZarnFullCircle(r, reverse), err);
    if (CycleStops(err)) return;
  } while (r != endRadius);
}

namespace {

// The entry chamfer: rings from ro to ri, a depth step each, lifting and
// going back to the start radius between them.
void RunThreadChamfer(MotionPort& port, const ThreadMillingArgs& a, const ThreadChamferValues& ch,
                      int32_t approach, bool outside, int16_t& err) {
  int32_t ri = ch.innerStart, d = 0;
  RapidX(port, a.cx + ch.ringStart, err);
  if (CycleStops(err)) return;
  RapidZ(port, d - approach, err);
  if (CycleStops(err)) return;
  do {
    // The rings run from ringStart to ri, and ri closes in on ringStart with every level, so
    // deeper levels are narrower and the steps form a cone. The loop ends on ri alone; the depth
    // is merely capped at depthSpan.
    ri = outside ? std::min(ch.ringStart, ri + ch.radiusStep) : std::max(ch.ringStart, ri - ch.radiusStep);
    RequestIntervalStart(port, err);
    if (CycleStops(err)) return;
    d = std::min(ch.depthSpan, d + a.chamferStep);
    FeedZ(port, d, err);
    if (CycleStops(err)) return;
    RunZarnRingPasses(port, a.cx, a.cy, ch.ringStart, ri, a.chamferToolRadius, a.ringDirection,
                      outside ? int16_t{-1} : int16_t{0}, err);
    if (CycleStops(err)) return;
    RequestIntervalStop(port, err);
    if (CycleStops(err)) return;
    if (ri != ch.ringStart) {
      // Lift first, then cross back to the start radius: the other order would drag the tool
      // through the level just cut at rapid speed.
      RapidZ(port, d - approach, err);
      if (CycleStops(err)) return;
      RapidX(port, a.cx + ch.ringStart, err);
      if (CycleStops(err)) return;
    }
  } while (ri != ch.ringStart);
  RapidZ(port, -a.safety, err);
}

}  // namespace

void RunZarnThreadMilling(MotionPort& port, const ThreadMillingArgs& a, int16_t& err) {
  const ZarnCycleCheck check = CheckZarnThreadMilling(a);
  // An error without afterRetract ends the cycle before any motion; one with it is reported only
  // once the interval output is stopped and the tool is up at the safety height.
  if (check.error != 0 && !check.afterRetract) {
    err = check.error;
    return;
  }
  err = 0;
  const bool outside = (a.threadFlags & 1) != 0;
  const int16_t left = (a.threadFlags & 2) != 0 ? int16_t{-1} : int16_t{0};
  RequestIntervalStop(port, err);
  if (CycleStops(err)) return;
  RapidZ(port, -a.safety, err);
  if (CycleStops(err)) return;
  const int32_t approach = CycleApproachHeight(a.safety);
  gCycleApproachHeight = approach;
  if (check.error != 0) {
    err = check.error;
    return;
  }
  const ThreadChamferValues ch = ComputeThreadChamfer(a);
  if (a.chamferMode != 0) {
    RunThreadChamfer(port, a, ch, approach, outside, err);
    if (CycleStops(err)) return;
  }
  const int32_t halfD = a.majorDiameter / 2, halfd = a.minorDiameter / 2;
  // One thread pass at radius rb: in at the start, the helix, out.
  auto threadPass = [&](int32_t startX, int32_t rb) {
    // XY comes before Z here. Inside, this takes the tool out of the thread to the centre while
    // still at depth, and only then is it lifted.
    RapidXY(port, startX, a.cy, err);
    if (CycleStops(err)) return;
    RapidZ(port, -approach, err);
    if (CycleStops(err)) return;
    RequestIntervalStart(port, err);
    if (CycleStops(err)) return;
    FeedX(port, a.cx + rb, err);
    if (CycleStops(err)) return;
    // The helix starts at the approach height, not at the work zero, so its turns count over
    // threadDepth + approach.
    port.ThreadHelix(a.cx + rb, a.cy, a.cx, a.cy, -approach, a.threadDepth, a.lead, left, err);
    if (CycleStops(err)) return;
    RequestIntervalStop(port, err);
  };
  bool exitMove = false;
  if (!outside) {
    const int32_t ra = halfD - a.toolRadius;
    int32_t rb = halfd - a.toolRadius;
    do {
      // Inside, the radius grows to its limit. With diameters 1000 and 800, tool radius 300 and
      // radial step 60, the passes run at 160 and 200.
      rb = std::min(ra, rb + a.radialStep);
      threadPass(a.cx, rb);
      if (CycleStops(err)) return;
    } while (rb != ra);
    for (int16_t i = 0; i < a.springPasses; ++i) {
      threadPass(a.cx, rb);
      if (CycleStops(err)) return;
    }
    RapidXY(port, a.cx, a.cy, err);
    if (CycleStops(err)) return;
  } else {
    const int32_t ra = halfd + a.toolRadius;
    int32_t rb = halfD + a.toolRadius;
    const int32_t xs = a.cx + halfD + a.toolRadius;
    // Where the helix ends: the tool leaves from there when the thread does
    // not end on whole turns.
    const float part = GetFractionPartOfSingle(static_cast<float>(a.threadDepth + approach) /
                                               static_cast<float>(a.lead));
    int32_t ex = xs, ey = a.cy;
    if (part != 0) {
      exitMove = true;
      const float e = AddAnglesMod360(0.0f, left ? 360.0f * part : -360.0f * part);
      // Must run before the loop shrinks rb, which still holds the outer clearance radius. The
      // helix starts at angle 0, so a quarter turn left over on a right-hand thread puts the exit
      // at 270 degrees.
      PointAtDegrees(a.cx, a.cy, static_cast<float>(rb), e, ex, ey);
    }
    auto outsidePass = [&](int32_t radius) {
      threadPass(xs, radius);
      if (CycleStops(err) || !exitMove) return;
      RapidXY(port, ex, ey, err);
      if (CycleStops(err)) return;
      RapidZ(port, -a.safety, err);
    };
    do {
      rb = std::max(ra, rb - a.radialStep);
      outsidePass(rb);
      if (CycleStops(err)) return;
    } while (rb != ra);
    for (int16_t i = 0; i < a.springPasses; ++i) {
      outsidePass(rb);
      if (CycleStops(err)) return;
    }
    // After whole turns the helix ends on the +X side, so the tool can leave straight along X to
    // the clearance position.
    if (!exitMove) {
      RapidXY(port, xs, a.cy, err);
      if (CycleStops(err)) return;
    }
  }
  RequestIntervalStop(port, err);
  if (CycleStops(err)) return;
  // With an exit move each pass has already lifted to the safety height.
  if (!exitMove) RapidZ(port, -a.safety, err);
}
