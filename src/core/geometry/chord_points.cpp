// Chord polygons. Angles stay integer tenths or hundredths of a degree; the
// trigonometry works on single-precision angles with the single pi, and each
// offset from the centre is rounded half up before the centre is added.
#include "core/geometry/chord_points.h"

#include <algorithm>
#include <cmath>

#include "core/geometry/angles.h"
#include "platform/int_helpers.h"

namespace {

// Chord height every arc and circle polygon is computed for, 1/100 mm.
constexpr int16_t kForcedTolerance = 1;
// Steps divide this many tenths of a degree (45 degrees).
constexpr int32_t kStepGrid = 450;

// Shared by the tenth and hundredth grids; the caller passes the quarter turns in its own unit,
// and unitsPerPi is the same half turn as a double. The axis cases come first, so the quotient
// never divides by zero.
int32_t Direction(int32_t dx, int32_t dy, int32_t half, int32_t quarter, int32_t threeQuarters, int32_t full,
                  double unitsPerPi) {
  if (dy == 0) return dx < 0 ? half : 0;
  if (dx == 0) return dy < 0 ? threeQuarters : quarter;
  const int32_t base = dx < 0 ? half : (dy < 0 ? full : 0);
  const float q = static_cast<float>(dy) / static_cast<float>(dx);
  const double a = std::atan(static_cast<double>(q)) / static_cast<double>(kPiSingle) * unitsPerPi;
  int32_t r = static_cast<int32_t>(std::floor(a + 0.5)) + base;
  if (r < 0) r += full;
  // Rounding can reach a full turn: in tenths, (10000,-1) rounds to 0 and the base adds 3600,
  // which must fold back to 0.
  if (r >= full) r -= full;
  return r;
}

// Only the offset is rounded, so a polygon keeps its shape wherever its centre lies.
ChordPointRecord PointAt(float radius, float theta, int32_t cx, int32_t cy) {
  const double r = radius;
  return {static_cast<int32_t>(std::floor(r * std::cos(static_cast<double>(theta)) + 0.5)) + cx,
          static_cast<int32_t>(std::floor(r * std::sin(static_cast<double>(theta)) + 0.5)) + cy};
}

// Overwrites the shared settings for good, so values from ResetChordSettings last only until the
// next arc or circle. CircleToChordPoints relies on this, since its step lookup reads
// gChordTolerance.
void ForceChordSettings() {
  gChordFixedStepOn = 0;
  gChordTolerance = kForcedTolerance;
}

// The arrays grow in blocks of 128 points.
void Push(std::vector<ChordPointRecord>& points, ChordPointRecord p) {
  if (points.size() == points.capacity()) points.reserve(points.capacity() + 128);
  points.push_back(p);
}

}  // namespace

void ResetChordSettings() {
  gChordFixedStep = 50;
  gChordTolerance = 10;
  gChordFixedStepOn = -1;
}

int32_t GetAngleHundredthDeg(int32_t dx, int32_t dy) { return Direction(dx, dy, 18000, 9000, 27000, 36000, 18000.0); }

int16_t GetAngleTenthDeg(int32_t dx, int32_t dy) {
  return static_cast<int16_t>(Direction(dx, dy, 1800, 900, 2700, 3600, 1800.0));
}

// Widened to 32 bits before wrapping. EllipseToChordPoints depends on the negative wrap: its last
// angle, -3600, becomes 0 and so hits the start vertex exactly.
float TenthDegreesToRadians(int16_t angle) {
  int32_t a = angle;
  if (a > 3600) a -= 3600;
  else if (a < 0) a += 3600;
  switch (a) {
    case 0:
    case 3600: return 0.0f;
    case 900: return kHalfPiSingle;
    case 1800: return kPiSingle;
    case 2700: return kThreeHalfPiSingle;
    default: return static_cast<float>(a) * kPiSingle / 1800.0f;
  }
}

int16_t GetArcChordStepTenthDeg(float radius) { return GetArcChordStepTenthDeg(radius, gChordTolerance); }

// The half angle of a chord with height t is acos((r - t) / r), written here with arctangents. For
// radius 1000 and tolerance 1, q = 0.999 gives a full step of 51.25, floored to 51. Snapping to
// the 450 grid then gives 50, which is 5 degrees.
int16_t GetArcChordStepTenthDeg(float radius, int16_t tolerance) {
  const float t = static_cast<float>(tolerance);
  double halfAngle = 0.0;
  if (radius > 0.0f) {
    const float q = (radius - t) / radius;
    const double rest = 1.0 - static_cast<double>(q) * q;
    // A radius of zero, one no larger than half the tolerance, or one so large that q rounds to 1
    // leaves the half angle at 0, which ends in the finest step, 1.
    if (q != 1.0f && rest > 0.0) halfAngle = std::atan(-q / std::sqrt(rest)) + 2.0 * std::atan(1.0);
  }
  int32_t s = static_cast<int32_t>(std::floor(2.0 * halfAngle * 1800.0 / static_cast<double>(kPiSingle)));
  s = std::max(s, 1);
  // The smallest n with n * floor(450 / n) = 450 beyond floor(450 / s): the
  // step becomes the divisor of 450 nearest below s.
  int32_t n = kStepGrid / s;
  // For s = 51, n starts at 8; 8 * 51 = 408 falls short, so n becomes 9 and s 50, and 9 * 50 = 450
  // ends the loop. A step above 450 starts with n = 0 and ends at n = 1. The loop stops at n = 450
  // at the latest, because that divides evenly.
  while (n * s < kStepGrid) {
    ++n;
    s = kStepGrid / n;
  }
  return static_cast<int16_t>(std::max(kStepGrid / std::max(n, 1), 1));
}

void ArcToChordPoints(int32_t x1, int32_t y1, int32_t cx, int32_t cy, int32_t x2, int32_t y2, int16_t direction,
                      std::vector<ChordPointRecord>& points) {
  ForceChordSettings();
  ArcToChordPointsAtTolerance(x1, y1, cx, cy, x2, y2, direction, kForcedTolerance, points);
}

// The walk itself runs counterclockwise with rising angles; for direction 0 it starts at P2 and
// the finished list is reversed. The radius is taken from the walk's starting point alone, while
// both given ends are stored exactly as passed.
void ArcToChordPointsAtTolerance(int32_t x1, int32_t y1, int32_t cx, int32_t cy, int32_t x2, int32_t y2,
                                 int16_t direction, int16_t tolerance, std::vector<ChordPointRecord>& points) {
  const ChordPointRecord p1{x1, y1}, p2{x2, y2};
  const ChordPointRecord s = direction == -1 ? p1 : p2;
  const ChordPointRecord e = direction == -1 ? p2 : p1;
  const float r = PythagSngL(s.x - cx, s.y - cy);
  const int32_t step = GetArcChordStepTenthDeg(r, tolerance);
  const int32_t aS = GetAngleTenthDeg(s.x - cx, s.y - cy);
  int32_t aE = GetAngleTenthDeg(e.x - cx, e.y - cy);
  // Lifts the end angle past the start so the loop can count upward. Equal angles are not lifted:
  // such an arc yields just its two ends, not a full circle.
  if (aS > aE) aE += 3600;
  points.clear();
  if (aE - aS <= step) {
    points.reserve(128);
    points.push_back(p1);
    points.push_back(p2);
    return;
  }
  // The grid points lie strictly between the ends so that neither end is doubled. With step 50, aS
  // = 33 and aE = 210 the loop takes 50, 100, 150 and 200; with aE = 200 it stops at 150.
  int32_t first = aS / step * step;
  if (first <= aS) first += step;
  int32_t last = aE / step * step;
  if (last == aE) last -= step;
  points.reserve(128);
  Push(points, s);
  for (int32_t a = first; a <= last; a += step) {
    const float theta = static_cast<float>(a) * kPiSingle / 1800.0f;
    Push(points, PointAt(r, theta, cx, cy));
  }
  Push(points, e);
  if (direction == 0) std::reverse(points.begin(), points.end());
}

void CircleToChordPoints(int32_t x0, int32_t y0, int32_t cx, int32_t cy, int16_t direction,
                         std::vector<ChordPointRecord>& points) {
  ForceChordSettings();
  const float r = PythagSngL(x0 - cx, y0 - cy);
  // Tenths become hundredths. Unlike arc points, these are counted from the start point's own
  // angle, not from the fixed grid, so P0 is a regular corner of the polygon.
  const int32_t step = 10 * GetArcChordStepTenthDeg(r);
  const int32_t a0 = GetAngleHundredthDeg(x0 - cx, y0 - cy);
  points.clear();
  points.reserve(static_cast<size_t>(36000 / step + 1));
  points.push_back({x0, y0});
  for (int32_t k = step; k < 36000; k += step) {
    const float theta = static_cast<float>(a0 + k) * kPiSingle / 18000.0f;
    points.push_back(PointAt(r, theta, cx, cy));
  }
  // Repeats the given point instead of computing it, so rounding cannot leave the polygon open.
  points.push_back({x0, y0});
  if (direction == 0) std::reverse(points.begin(), points.end());
}

void EllipseToChordPoints(int32_t x1, int32_t y1, int32_t cx, int32_t cy, int16_t direction,
                          std::vector<ChordPointRecord>& points) {
  const double ra = std::abs(static_cast<double>(x1) - cx);
  const double rb = std::abs(static_cast<double>(y1) - cy);
  points.assign(73, {});
  for (int16_t i = 0; i <= 72; ++i) {
    // Negative angles make the walk clockwise in 5 degree steps: i = 18 gives -900, wrapped to
    // 2700, the vertex at cy - rb. Direction 0 reverses the list.
    const double theta = TenthDegreesToRadians(static_cast<int16_t>(-50 * i));
    points[static_cast<size_t>(i)] = {cx + static_cast<int32_t>(std::floor(std::cos(theta) * ra + 0.5)),
                                      cy + static_cast<int32_t>(std::floor(std::sin(theta) * rb + 0.5))};
  }
  if (direction == 0) std::reverse(points.begin(), points.end());
}
