// The extent of each type whose record gives it, by type number.
#include "drawing/display/element_extent.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/records/element_kinds.h"

namespace {

using ExtentFn = ExtentBox (*)(const ElementRecord&);

ExtentBox Around(double x, double y, double reach) { return {x - reach, y - reach, x + reach, y + reach}; }

ExtentBox ByEnds(const ElementRecord& r) {
  return {static_cast<double>(std::min(r.x1, r.x2)), static_cast<double>(std::min(r.y1, r.y2)),
          static_cast<double>(std::max(r.x1, r.x2)), static_cast<double>(std::max(r.y1, r.y2))};
}
ExtentBox ByRadius(const ElementRecord& r) {
  const double dx = static_cast<double>(r.x1) - r.x2, dy = static_cast<double>(r.y1) - r.y2;
  return Around(r.x2, r.y2, std::sqrt(dx * dx + dy * dy) + 2);
}
ExtentBox ByHalfAxes(const ElementRecord& r) {
  const double rx = std::abs(static_cast<double>(r.x1) - r.x2) + 2, ry = std::abs(static_cast<double>(r.y1) - r.y2) + 2;
  return {r.x2 - rx, r.y2 - ry, r.x2 + rx, r.y2 + ry};
}
ExtentBox BySides(const ElementRecord& r) {
  return Around(r.x1, r.y1, std::abs(static_cast<double>(r.x2)) + std::abs(static_cast<double>(r.y2)) + 2);
}
ExtentBox ByPoint(const ElementRecord& r) { return Around(r.x1, r.y1, 0); }
// A slot lies within its straight length and twice its width of its first
// corner, whatever its angle: sides, end arcs and help outline.
ExtentBox BySlot(const ElementRecord& r) {
  const double straight = std::abs(static_cast<double>(r.x2) - r.y2), width = std::abs(static_cast<double>(r.y2));
  return Around(r.x1, r.y1, straight + 2 * width + 4);
}

constexpr std::array<ExtentFn, kElementTypeSlots> kExtents = [] {
  std::array<ExtentFn, kElementTypeSlots> t{};
  t[kElLine] = t[kElPolygon] = t[kElFreehand] = t[kElEdgeContour] = ByEnds;
  t[kElCircle] = t[kElArc] = ByRadius;
  t[kElEllipse] = ByHalfAxes;
  t[kElRectangle] = BySides;
  t[kElPoint] = ByPoint;
  t[kElSlot] = BySlot;
  return t;
}();

}  // namespace

bool RecordExtent(const ElementRecord& r, ExtentBox& box) {
  const ExtentFn extent = kExtents[TypeSlot(r.type)];
  if (!extent) return false;
  box = extent(r);
  return true;
}
