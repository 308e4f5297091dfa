// Angle arithmetic and polar conversions. Every step keeps the precision the
// results are defined with: single-precision constants and stored values,
// arctangents and products in double.
#include "core/geometry/angles.h"

#include <cmath>

#include "core/text/number_format.h"

namespace {

// The direction rule shared by the vector and polar routines: the axis tests
// on the signs of the components, the arctangent on the quotient supplied.
float DirectionFromQuotient(bool dxNeg, bool dxZero, bool dyNeg, bool dyZero, float quotient) {
  if (dyZero) return dxNeg ? kPiSingle : 0.0f;
  if (dxZero) return dyNeg ? kThreeHalfPiSingle : kHalfPiSingle;
  float base = 0.0f;
  if (dxNeg) {
    base = kPiSingle;
  } else if (dyNeg) {
    base = kTwoPiSingle;
  }
  return static_cast<float>(static_cast<double>(base) + std::atan(static_cast<double>(quotient)));
}

}  // namespace

int32_t AddAnglesCentiDeg(int32_t a, int32_t b) {
  // In 64 bits so that absurd inputs cannot overflow.
  int64_t s = static_cast<int64_t>(a) + b;
  if (s >= 36000) s -= 36000;
  if (s < 0) s += 36000;
  return static_cast<int32_t>(s);
}

float AddAnglesRad(float a, float b) {
  float s = a + b;
  if (s >= kTwoPiSingle) s = s - kTwoPiSingle;
  if (s < 0) s = s + kTwoPiSingle;
  return s;
}

float WrapDegrees360(float d) {
  if (d >= 360.0f) return d - 360.0f;
  if (d < 0) return d + 360.0f;
  return d;
}

float CalcVectorAngle(int32_t dx, int32_t dy) {
  const float q = (dx != 0 && dy != 0) ? static_cast<float>(dy) / static_cast<float>(dx) : 0.0f;
  return DirectionFromQuotient(dx < 0, dx == 0, dy < 0, dy == 0, q);
}

float CalcVectorAngleSingle(float dx, float dy) {
  const float q = (dx != 0 && dy != 0) ? dy / dx : 0.0f;
  return DirectionFromQuotient(dx < 0, dx == 0, dy < 0, dy == 0, q);
}

float ConvertRadToDeg(float radians) {
  return static_cast<float>(static_cast<double>(radians) * 45.0 / std::atan(1.0));
}

void ConvertCartesianToPolar(float& angle, float& length, int32_t dx, int32_t dy) {
  const float x = static_cast<float>(static_cast<double>(dx) / 100.0);
  const float y = static_cast<float>(static_cast<double>(dy) / 100.0);
  const float q = (dx != 0 && dy != 0) ? y / x : 0.0f;
  const float a = DirectionFromQuotient(dx < 0, dx == 0, dy < 0, dy == 0, q);
  angle = static_cast<float>(
      std::floor(static_cast<double>(a) * 18000.0 / static_cast<double>(kPiSingle) + 0.5) / 100.0);
  const double xd = x, yd = y;
  const float root = static_cast<float>(std::sqrt(xd * xd + yd * yd));
  length = static_cast<float>(std::floor(static_cast<double>(root) * 100.0 + 0.5) / 100.0);
}

void ConvertPolarToCartesian(float angle, float length, int32_t& x, int32_t& y) {
  const float r = static_cast<float>(static_cast<double>(angle) * static_cast<double>(kPiSingle) / 180.0);
  const double l = static_cast<double>(length) * 100.0;
  y = SaturateToInt32(std::floor(l * std::sin(static_cast<double>(r)) + 0.5));
  x = SaturateToInt32(std::floor(l * std::cos(static_cast<double>(r)) + 0.5));
}
