// The extent of each type whose record gives it, by type number.
#include "drawing/display/element_extent.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/geometry/slot_outline.h"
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
// A slot: the box of its outline's corners (the sides and the help outline),
// widened by the end arcs' radius; a few hundredths more for the rounding of
// the corners.
ExtentBox BySlot(const ElementRecord& r) {
  const double straight = static_cast<double>(r.x2) - r.y2, width = r.y2;
  const double ax = straight * std::cos(static_cast<double>(r.angle1)), ay = straight * std::sin(static_cast<double>(r.angle1));
  const double bx = width * std::cos(static_cast<double>(r.angle2)), by = width * std::sin(static_cast<double>(r.angle2));
  const double xs[] = {0.0, ax, ax + bx, bx}, ys[] = {0.0, ay, ay + by, by};
  const double reach = std::abs(width) / 2 + 4;
  return {r.x1 + *std::min_element(xs, xs + 4) - reach, r.y1 + *std::min_element(ys, ys + 4) - reach,
          r.x1 + *std::max_element(xs, xs + 4) + reach, r.y1 + *std::max_element(ys, ys + 4) + reach};
}

// Symbols around their first point: the clamp's octagon, the reference
// point's cross arms, a thread's cross beyond its larger radius.
ExtentBox ByClamp(const ElementRecord& r) { return Around(r.x1, r.y1, 600 + 2); }
ExtentBox ByReferencePoint(const ElementRecord& r) { return Around(r.x1, r.y1, 370 + 2); }
ExtentBox ByThread(const ElementRecord& r) {
  return Around(r.x1, r.y1, std::max(std::abs(static_cast<double>(r.x2 / 2)), std::abs(static_cast<double>(r.y2 / 2))) + 100 + 2);
}
// A groove: the four corners of its outline.
ExtentBox ByOutline(const ElementRecord& r) {
  std::array<int32_t, 4> xs{}, ys{};
  ComputeSlotOutline(r, xs, ys);
  return {*std::min_element(xs.begin(), xs.end()) - 2.0, *std::min_element(ys.begin(), ys.end()) - 2.0,
          *std::max_element(xs.begin(), xs.end()) + 2.0, *std::max_element(ys.begin(), ys.end()) + 2.0};
}

constexpr std::array<ExtentFn, kElementTypeSlots> kExtents = [] {
  std::array<ExtentFn, kElementTypeSlots> t{};
  t[kElLine] = t[kElPolygon] = t[kElFreehand] = t[kElEdgeContour] = ByEnds;
  t[kElCircle] = t[kElArc] = ByRadius;
  t[kElEllipse] = ByHalfAxes;
  t[kElRectangle] = BySides;
  t[kElPoint] = ByPoint;
  t[kElSlot] = BySlot;
  t[kElClamp] = ByClamp;
  t[kElReferencePoint] = ByReferencePoint;
  t[kElThread] = ByThread;
  t[kElParting] = ByOutline;
  t[kElZoneRectangle] = t[kElZoneStl] = BySides;
  t[kElZoneCircle] = ByRadius;
  t[kElZoneSection] = t[kEl3DPolygon] = ByEnds;
  return t;
}();

}  // namespace

bool RecordExtent(const ElementRecord& r, ExtentBox& box) {
  const ExtentFn extent = kExtents[TypeSlot(r.type)];
  if (!extent) return false;
  box = extent(r);
  return true;
}
