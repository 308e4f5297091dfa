// The rounding of these routines is part of their contract: the tool paths
// compare their results with 0, 180 and whole hundredths.
#include "core/geometry/tool_angles.h"

#include <cmath>

double VectorAngleRadians(int32_t dx, int32_t dy) {
  const double halfPi = 2 * std::atan(1.0);
  if (dy == 0) return dx >= 0 ? 0.0 : 2 * halfPi;
  if (dx == 0) return dy > 0 ? halfPi : 3 * halfPi;
  double a = std::atan(static_cast<double>(dy) / static_cast<double>(dx));
  if (dx < 0) a += 2 * halfPi;
  else if (dy < 0) a += 4 * halfPi;
  return a;
}

float VectorAngleDegrees(int32_t dx, int32_t dy) {
  if (dy == 0) return dx >= 0 ? 0.0f : 180.0f;
  if (dx == 0) return dy > 0 ? 90.0f : 270.0f;
  const float base = dx < 0 ? 180.0f : (dy < 0 ? 360.0f : 0.0f);
  const float q = static_cast<float>(dy) / static_cast<float>(dx);
  const double piSingle = static_cast<double>(3.141593f);
  const double t = std::floor(std::atan(static_cast<double>(q)) * 18000.0 / piSingle + 0.5);
  float r = static_cast<float>(t) / 100.0f + base;
  if (r >= 360.0f) r -= 360.0f;
  else if (r < 0.0f) r += 360.0f;
  return r;
}

float AddAnglesMod360(const float& a, const float& b) {
  float s = a + b;
  if (s >= 360.0f) s -= 360.0f;
  if (s < 0.0f) s += 360.0f;
  return s;
}

int32_t GetHelixRadius(int32_t toolRadius, int16_t percent) {
  const double v = std::floor(static_cast<double>(static_cast<float>(toolRadius) / 100.0f * percent) + 0.5);
  return v > 20 ? static_cast<int32_t>(v) : 20;
}
