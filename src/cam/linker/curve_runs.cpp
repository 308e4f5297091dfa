// Control points and curves of the linker's curve runs.
#include "cam/linker/curve_runs.h"

#include <algorithm>

#include "cam/linker/link_io.h"
#include "core/records/element_record.h"
#include "core/geometry/curve_points.h"

// Each element gives the point where the run enters it, and the last one also gives its exit, so
// three elements yield four points. Running 5 to 7 backwards takes the ends of 7, 6 and 5, then
// the start of 5. first must not exceed last, as the loop ends only on reaching the far index.
// Points are appended, so the caller passes an empty vector.
bool ReadCurveControlPoints(int32_t first, int32_t last, bool backwards, std::vector<CurvePoint>& points,
                            std::vector<Point3D>* heights, int16_t& type, int16_t& error) {
  const int32_t step = backwards ? -1 : 1;
  const int32_t from = backwards ? last : first, to = backwards ? first : last;
  const auto add = [&](int32_t x, int32_t y, int32_t z) {
    points.push_back({x, y});
    if (heights != nullptr) heights->push_back({x, y, z});
  };
  for (int32_t i = from;; i += step) {
    ElementRecord* e = LinkElement(i, error);
    if (e == nullptr) return false;
    // Elements read before an error keep this state.
    SetLinkState(*e, kLinkStateDone);
    type = e->type;
    if (!backwards) add(e->linkX1, e->linkY1, e->z1);
    else add(e->linkX2, e->linkY2, e->z2);
    if (i == to) {
      if (!backwards) add(e->linkX2, e->linkY2, e->z2);
      else add(e->linkX1, e->linkY1, e->z1);
      return true;
    }
  }
}

void BuildCurve(const std::vector<CurvePoint>& points, bool interpolation, std::vector<CurvePoint>& curve,
                int32_t& last) {
  last = -1;
  const int16_t c = CountCurvePoints(points);
  if (c <= 0) return;
  // Twice as many steps as control points are requested: 4 points give a count of 8 and an array
  // for points 0 to 8.
  int16_t count = static_cast<int16_t>(2 * c);
  curve.assign(static_cast<size_t>(count) + 1, CurvePoint{});
  if (interpolation) Curves().ComputeInterpolationCurve(points, curve, count);
  else Curves().ComputeApproximationCurve(points, curve, count);
  // A negative count computed no point at all: point 0 is not a curve point
  // then, and writing it would send the tool to whatever the array held.
  if (count < 0) return;
  // The index is held within the array even if the returned count is larger.
  last = std::min<int32_t>(count, static_cast<int32_t>(curve.size()) - 1);
}

void WriteCurveRun(int32_t first, int32_t last, bool backwards, bool writeStart, CurveMove move, int16_t& error) {
  // A run over the limit writes nothing and sets no error.
  if (error != 0 || last - first + 1 > kMaxCurveRunRecords) return;
  std::vector<CurvePoint> points;
  int16_t type = 0;
  if (!ReadCurveControlPoints(first, last, backwards, points, nullptr, type, error)) return;
  std::vector<CurvePoint> curve;
  int32_t n = -1;
  BuildCurve(points, type == kElCurveInterpolation, curve, n);
  if (n < 0) return;
  // Point 0 is written only on request; the walk below passes on just the end of each step.
  if (writeStart && !move(curve[0].x, curve[0].y, error)) return;
  WalkCurve(curve, n, [&](CurvePoint, CurvePoint to) { return move(to.x, to.y, error); });
}
