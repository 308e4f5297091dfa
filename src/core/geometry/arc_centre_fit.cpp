// The centre fit of an arc through two points.
#include "core/geometry/arc_centre_fit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/geometry/angles.h"
#include "platform/int_helpers.h"

namespace {

int32_t RoundEven(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

}  // namespace

void FitArcCentre(int32_t sx, int32_t sy, int32_t ex, int32_t ey, int32_t& cx, int32_t& cy, ArcRadiusSquare square) {
  const int32_t r1 = PythagLong(sx - cx, sy - cy);
  const int32_t r2 = PythagLong(ex - cx, ey - cy);
  if (std::abs(r2 - r1) <= 2) return;
  const int32_t hx = RoundEven((static_cast<double>(ex) - sx) / 2.0);
  const int32_t hy = RoundEven((static_cast<double>(ey) - sy) / 2.0);
  const int32_t px = sx + hx, py = sy + hy;
  if (PythagLong(hx, hy) >= r1) {
    cx = px;
    cy = py;
    return;
  }
  const float a0 = CalcVectorAngle(ex - sx, ey - sy);
  const float a1 = CalcVectorAngle(cx - px, cy - py);
  float d = a1 - a0;
  if (d < 0) d += kTwoPiSingle;
  float perpendicular = d >= 0 && d < kPiSingle ? a0 + kHalfPiSingle : a0 + kThreeHalfPiSingle;
  if (perpendicular >= kTwoPiSingle) perpendicular -= kTwoPiSingle;
  const float h = PythagSngL(hx, hy);
  float dist = 0;
  if (square == ArcRadiusSquare::kInteger) {
    const double under = static_cast<double>(static_cast<int64_t>(r1) * r1) - static_cast<double>(h) * h;
    dist = static_cast<float>(std::sqrt(std::max(0.0, under)));
  } else {
    const float r = static_cast<float>(r1);
    dist = std::sqrt(std::max(0.0f, r * r - h * h));
  }
  cx = px + RoundEven(dist * std::cos(perpendicular));
  cy = py + RoundEven(dist * std::sin(perpendicular));
}
