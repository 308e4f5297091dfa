// The point-count rule and the control-polygon builders.
#include "core/geometry/curve_points.h"

#include "core/ports.h"

#include <algorithm>
#include <cmath>

namespace {

// Copies no more than out can hold and never resizes it. count is the last index, so a single
// point and an empty polygon both give 0.
void Polygon(const std::vector<CurvePoint>& points, std::vector<CurvePoint>& out, int16_t& count) {
  const size_t n = std::min(points.size(), out.size());
  std::copy_n(points.begin(), n, out.begin());
  count = static_cast<int16_t>(n == 0 ? 0 : n - 1);
}

PolygonCurveBuilder gPolygonBuilder;
// The port starts with the polygon builder, so Curves() works before another builder is installed.
constinit Port<CurveBuilder> gPort("CurveBuilder", gPolygonBuilder);

}  // namespace

void PolygonCurveBuilder::ComputeInterpolationCurve(const std::vector<CurvePoint>& points,
                                                    std::vector<CurvePoint>& out, int16_t& count) {
  Polygon(points, out, count);
}
void PolygonCurveBuilder::ComputeApproximationCurve(const std::vector<CurvePoint>& points,
                                                    std::vector<CurvePoint>& out, int16_t& count) {
  Polygon(points, out, count);
}

// Two points 100 mm apart give max(100, 3) = 100; three points along 2 mm give max(2, 6) = 6. The
// lower bound keeps short curves with many control points from being too coarse.
int16_t CountCurvePoints(const std::vector<CurvePoint>& points) {
  if (points.empty()) return 0;
  const int64_t n = static_cast<int64_t>(points.size()) - 1;
  float length = 0;
  for (size_t k = 1; k < points.size(); ++k) {
    // Subtracts in 64 bits, since the difference of two far-apart coordinates can exceed 32 bits.
    const float dx = static_cast<float>(static_cast<int64_t>(points[k].x) - points[k - 1].x);
    const float dy = static_cast<float>(static_cast<int64_t>(points[k].y) - points[k - 1].y);
    const float sq = dx * dx + dy * dy;
    length = static_cast<float>(static_cast<double>(length) + std::sqrt(static_cast<double>(sq)));
  }
  const float millimetres = length * 10.0f / 1000.0f;
  // Round to nearest with halves to even (the default rounding mode).
  const double rounded = std::nearbyint(static_cast<double>(millimetres));
  const double c = std::max(rounded, static_cast<double>(3 * n));
  // Checked before the narrowing; the limit also lets callers form twice the count in an int16_t.
  if (c > 16000) return -1;
  return static_cast<int16_t>(c);
}

Port<CurveBuilder>& CurveBuilderPort() { return gPort; }

CurveBuilder& Curves() { return gPort.Get(); }
