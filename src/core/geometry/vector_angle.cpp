// Vector angles in hundredths of a degree and the tangent point choice.
#include "core/geometry/vector_angle.h"

#include <cmath>
#include <cstdlib>

#include "core/geometry/angles.h"
#include "platform/int_helpers.h"

namespace {

// The single-precision value of 3.141593, as the firmware and the stored
// programs compute their angles with it.
constexpr double kPiOfAngles = 3.1415929794311523;

float PythagSingle(int32_t a, int32_t b) {
  const float fa = static_cast<float>(a), fb = static_cast<float>(b);
  return std::sqrt(fa * fa + fb * fb);
}

int32_t RoundEven(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

}  // namespace

int32_t GetVectorAngle36000(int32_t dx, int32_t dy) {
  if (dy == 0) return dx < 0 ? 18000 : 0;
  if (dx == 0) return dy > 0 ? 9000 : 27000;
  const int32_t base = dx < 0 ? 18000 : dy < 0 ? 36000 : 0;
  const double t = std::atan(static_cast<double>(static_cast<float>(dy)) / static_cast<float>(dx));
  int32_t r = static_cast<int32_t>(std::floor(t / kPiOfAngles * 18000 + 0.5)) + base;
  if (r < 0) r += 36000;
  if (r >= 36000) r -= 36000;
  return r;
}

void PickNearerPointAtDistance(int32_t& x, int32_t& y, int32_t centreX, int32_t centreY, int32_t a,
                               int32_t b, int32_t referenceX, int32_t referenceY, int32_t pointX,
                               int32_t pointY) {
  const float r = PythagSingle(a, b);
  const int32_t dx = pointX - centreX, dy = pointY - centreY;
  const float alpha = CalcVectorAngle(dx, dy);
  const float l = PythagSingle(dx, dy);
  if (!(l > r)) {
    x = pointX;
    y = pointY;
    return;
  }
  const int32_t h = RoundEven(std::sqrt(static_cast<double>(l) * l - static_cast<double>(r) * r));
  const float beta = CalcVectorAngle(h, PythagLong(a, b));
  const float theta1 = AddAnglesRad(alpha + beta, kThreeHalfPiSingle);
  const float theta2 = AddAnglesRad(alpha - beta, kHalfPiSingle);
  const int32_t x1 = centreX + RoundEven(std::cos(theta1) * r), y1 = centreY + RoundEven(std::sin(theta1) * r);
  const int32_t x2 = centreX + RoundEven(std::cos(theta2) * r), y2 = centreY + RoundEven(std::sin(theta2) * r);
  const int64_t d1 = std::llabs(static_cast<int64_t>(x1) - referenceX) + std::llabs(static_cast<int64_t>(y1) - referenceY);
  const int64_t d2 = std::llabs(static_cast<int64_t>(x2) - referenceX) + std::llabs(static_cast<int64_t>(y2) - referenceY);
  if (d1 < d2) {
    x = x1;
    y = y1;
  } else {
    x = x2;
    y = y2;
  }
}
