// The centre of an arc from start, end and a click near the centre.
#include "core/geometry/arc_centre_fit.h"

#include <cmath>
#include <cstdlib>

#include "core/geometry/angles.h"
#include "platform/int_helpers.h"

namespace {
int32_t RoundEven(double v) { return static_cast<int32_t>(std::nearbyint(v)); }
}  // namespace

void FitArcCentre(int32_t sx, int32_t sy, int32_t ex, int32_t ey, int32_t cx, int32_t cy, int32_t& mx, int32_t& my) {
  const int32_t r1 = PythagLong(sx - cx, sy - cy);
  const int32_t r2 = PythagLong(ex - cx, ey - cy);
  mx = cx;
  my = cy;
  if (std::abs(r2 - r1) <= 2) return;
  const int32_t hx = RoundEven((static_cast<double>(ex) - sx) / 2.0);
  const int32_t hy = RoundEven((static_cast<double>(ey) - sy) / 2.0);
  const int32_t px = sx + hx, py = sy + hy;
  // The chord's middle is stored first, so the early return below already leaves a valid result.
  mx = px;
  my = py;
  // Past this test r1 exceeds half the chord, which keeps the square root below from going
  // negative.
  if (PythagLong(hx, hy) >= r1) return;
  const float a0 = CalcVectorAngle(ex - sx, ey - sy);
  const float a1 = CalcVectorAngle(cx - px, cy - py);
  float d = a1 - a0;
  if (d < 0) d += kTwoPiSingle;
  // d is the click's direction relative to the chord; below pi the click lies to the left of start
  // to end, so the perpendicular turns a quarter that way.
  float perpendicular = d >= 0 && d < kPiSingle ? a0 + kHalfPiSingle : a0 + kThreeHalfPiSingle;
  if (perpendicular >= kTwoPiSingle) perpendicular -= kTwoPiSingle;
  const float r = static_cast<float>(r1);
  const float h = PythagSngL(hx, hy);
  // Pythagoras: chord (0,0) to (600,0), click (400,300) gives r = 500, h = 300, dist = 400 and the
  // centre (300,400).
  const float dist = std::sqrt(r * r - h * h);
  mx = px + RoundEven(dist * std::cos(perpendicular));
  my = py + RoundEven(dist * std::sin(perpendicular));
}
