// 3D polyline heights. Lengths are single-precision sums of single
// hypotenuses; heights are rounded half up.
#include "cam/geometry/polyline_heights.h"

#include <cmath>

#include "cam/geometry/element_edit.h"
#include "core/geometry/curve_points.h"
#include "core/services/error_report.h"
#include "core/stores/store_state.h"
#include "core/stores/store_walk.h"
#include "core/stores/stores.h"
#include "core/stores/undo_point.h"
#include "platform/int_helpers.h"

namespace {

// Height at plan length l. A run of plan length 0 stays at the start height.
int32_t Ramp(float l, float ratio, float total, int32_t zStart) {
  if (total == 0.0f) return zStart;
  // Only the rise is rounded, then zStart is added. From 100 to 200 over length 400 the ratio is
  // 0.25; at length 90 the rise of 22.5 becomes 23 and the height 123.
  return static_cast<int32_t>(std::floor(l * ratio + 0.5f)) + zStart;
}

float Ratio(int32_t zStart, int32_t zEnd, float total) {
  return total == 0.0f ? 0.0f : static_cast<float>(zEnd - zStart) / total;
}

}  // namespace

void SetPolylineHeightRamp(int32_t element, int32_t zStart, int32_t zEnd, int16_t& error) {
  error = 0;
  SetUndoPoint();
  const ElementRecord* r = SeekElement(element, error);
  if (r == nullptr) return;
  const int16_t newType = r->type == kElCurveInterpolation ? kEl3DInterpolation : kEl3DPolygon;
  gUndoKind = 1;
  int32_t first = 0, last = 0;
  GetElementRunRange(element, first, last, error);
  if (error != 0) return;
  float total = 0;
  WalkPagedRecords(gElementStore, first, last, [&](ElementRecord& o, int32_t) {
    // Deleted records are left out here and in the copy loop below; both must use the same filter,
    // or the ramp would not reach zEnd at the run's full length.
    if (o.deleted == kElementPresent) total += PythagSngL(o.x2 - o.x1, o.y2 - o.y1);
    return WalkStep::kNext;
  });
  const float ratio = Ratio(zStart, zEnd, total);
  float l = 0;
  int32_t previousZ = zStart;
  // The range was fixed before the first append, so the new copies are not walked again.
  for (int32_t i = first; i <= last; ++i) {
    ElementRecord* old = SeekElement(i, error);
    if (old == nullptr) {
      RollBackToUndoPoint();
      return;
    }
    if (old->deleted != kElementPresent) continue;
    // Copied before the original is marked deleted, so the appended copy stays present.
    gCurrentElement = *old;
    MarkElementDeleted(*old);
    ElementRecord& c = gCurrentElement;
    l += PythagSngL(c.x2 - c.x1, c.y2 - c.y1);
    // Each piece starts at the rounded end height of the one before, so no step appears between
    // them.
    c.z1 = previousZ;
    // The end of a longer run is set to zEnd directly, free of rounding. Pieces of 100, 100 and
    // 200 from 0 to 50 end at 13, 25 and 50.
    c.z2 = (i == last && i != first) ? zEnd : Ramp(l, ratio, total, zStart);
    // Without plan length Ramp returns zStart, so a run of a single piece needs this to reach
    // zEnd.
    if (i == last && total == 0.0f) c.z2 = zEnd;
    previousZ = c.z2;
    c.type = newType;
    if (!AppendCommandCopy(c, error)) return;
  }
}

void SpreadHeightAlongPoints(int32_t first, int32_t last, int32_t zStart, int32_t zEnd,
                             std::vector<PolylineHeightPoint>& points) {
  // A range outside the points changes nothing.
  if (first < 0 || last >= static_cast<int32_t>(points.size()) || last < first) return;
  auto plan = [&](int32_t i) {
    // Measures from point i - 1 to point i, so the sums start at first + 1.
    const PolylineHeightPoint& a = points[static_cast<size_t>(i - 1)];
    const PolylineHeightPoint& b = points[static_cast<size_t>(i)];
    return PythagSngL(b.x - a.x, b.y - a.y);
  };
  float total = 0;
  for (int32_t i = first + 1; i <= last; ++i) total += plan(i);
  const float ratio = Ratio(zStart, zEnd, total);
  points[static_cast<size_t>(first)].z = zStart;
  // Written after the start height, so with first equal to last the point ends up at zEnd.
  points[static_cast<size_t>(last)].z = zEnd;
  float l = 0;
  for (int32_t i = first + 1; i <= last - 1; ++i) {
    l += plan(i);
    points[static_cast<size_t>(i)].z = Ramp(l, ratio, total, zStart);
  }
}

float GetPolylinePlanLength(int16_t kind, int32_t n, std::vector<ProfilePoint>& points) {
  // n is the last index, so n + 1 points are needed. On a refusal the stored lengths stay
  // untouched.
  if (n > 32000 || n < 0 || static_cast<int32_t>(points.size()) < n + 1) return 0;
  auto at = [&](int32_t i) -> ProfilePoint& { return points[static_cast<size_t>(i)]; };
  float sum = 0;
  if (kind == kEl3DPolygon) {
    at(0).length = 0;
    for (int32_t i = 1; i <= n; ++i) {
      // Each point gets the length from the start: 0,0 then 30,40 then 30,100 gives 0, 50 and 110.
      sum += PythagSngL(at(i).x - at(i - 1).x, at(i).y - at(i - 1).y);
      at(i).length = sum;
    }
    return sum;
  }
  std::vector<CurvePoint> control;
  control.reserve(static_cast<size_t>(n) + 1);
  for (int32_t i = 0; i <= n; ++i) control.push_back({at(i).x, at(i).y});
  const int16_t m = CountCurvePoints(control);
  if (m <= 0) return 0;
  // Room for the indices 0 to 2 * m.
  std::vector<CurvePoint> curve(static_cast<size_t>(2 * m + 1));
  int16_t count = static_cast<int16_t>(2 * m);
  if (kind == kEl3DInterpolation) Curves().ComputeInterpolationCurve(control, curve, count);
  else Curves().ComputeApproximationCurve(control, curve, count);
  // Limits the walk to the vector even if count comes back larger.
  const int32_t lastCurve = std::min<int32_t>(count, static_cast<int32_t>(curve.size()) - 1);
  at(0).length = 0;
  int32_t k0 = 0;
  for (int32_t j = 1; j <= n; ++j) {
    // The search starts at the last match itself, so a repeated point is found at once, adds
    // nothing and gets the same length as its twin.
    int32_t k = k0;
    while (k <= lastCurve && !(curve[static_cast<size_t>(k)].x == at(j).x && curve[static_cast<size_t>(k)].y == at(j).y))
      ++k;
    // A point that the curve does not hit exactly keeps its old length, and k0 stays, so the next
    // match also counts the stretch passed over.
    if (k > lastCurve) continue;
    for (int32_t q = k0 + 1; q <= k; ++q)
      sum += PythagSngL(curve[static_cast<size_t>(q)].x - curve[static_cast<size_t>(q - 1)].x,
                        curve[static_cast<size_t>(q)].y - curve[static_cast<size_t>(q - 1)].y);
    at(j).length = sum;
    k0 = k;
  }
  return sum;
}
