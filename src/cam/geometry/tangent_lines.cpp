// Tangent points and parallel lines.
#include "cam/geometry/tangent_lines.h"

#include <cmath>

#include "cam/geometry/intersections.h"
#include "core/geometry/angles.h"
#include "platform/int_helpers.h"

int16_t ComputePointAtRadiusBeside(int32_t& outX, int32_t& outY, int32_t px, int32_t py, int32_t cx, int32_t cy,
                                   float r, int16_t side) {
  if (PythagSngL(px - cx, py - cy) <= r) return 0;
  // The trim commands' tangent point is the same construction with the
  // radius also given as an integer for the angle at the outside point.
  TangentPointFromPoint(outX, outY, px, py, cx, cy, r, static_cast<int32_t>(std::nearbyint(r)), side);
  return -1;
}

void OffsetLineParallel(int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2, float d, int16_t side) {
  const float a = AddAnglesRad(CalcVectorAngle(x2 - x1, y2 - y1), side != 0 ? kThreeHalfPiSingle : kHalfPiSingle);
  const int32_t ox = static_cast<int32_t>(std::nearbyint(static_cast<double>(d) * std::cos(static_cast<double>(a))));
  const int32_t oy = static_cast<int32_t>(std::nearbyint(static_cast<double>(d) * std::sin(static_cast<double>(a))));
  x1 += ox;
  y1 += oy;
  x2 += ox;
  y2 += oy;
}
