// The points the chain searches read from an element: entry points by type,
// the rectangle's opposite corner and pocket point, the slot containment
// tests, and the per-axis nearness of two points.
#pragma once
#include <cstdint>

#include "core/records/element_record.h"

struct LinkPoint {
  int32_t x = 0;
  int32_t y = 0;
  bool operator==(const LinkPoint&) const = default;
};

// Two points differ by at most 2 in x and at most 2 in y.
inline bool IsNear(LinkPoint a, LinkPoint b) {
  const int32_t dx = a.x - b.x, dy = a.y - b.y;
  return dx >= -2 && dx <= 2 && dy >= -2 && dy <= 2;
}
// Sum of the axis distances.
inline int64_t AxisDistance(LinkPoint a, LinkPoint b) {
  const int64_t dx = static_cast<int64_t>(a.x) - b.x, dy = static_cast<int64_t>(a.y) - b.y;
  return (dx < 0 ? -dx : dx) + (dy < 0 ? -dy : dy);
}

// Single-precision length of (dx, dy).
float PythagSngL(int32_t dx, int32_t dy);
// Nearest integer, halves to even.
int32_t RoundEven(float v);

inline LinkPoint LinkFirst(const ElementRecord& e) { return {e.linkX1, e.linkY1}; }
inline LinkPoint LinkSecond(const ElementRecord& e) { return {e.linkX2, e.linkY2}; }
// End point of an arc (and of a text on an arc): centre + r (cos e, sin e).
LinkPoint LinkArcEndPoint(const ElementRecord& e);
// The corner of a rectangle opposite its first corner.
void RectangleOppositeCorner(const ElementRecord& e, int32_t& x, int32_t& y);
// The point inset from the centre a pocket of the rectangle ends at.
LinkPoint RectanglePocketEnd(const ElementRecord& e);

// -1 when inner lies inside outer, else 0 (stored values, not link copies).
int16_t SlotContainsSlot(const ElementRecord& outer, const ElementRecord& inner);
int16_t SlotInsideSlot(const ElementRecord& inner, const ElementRecord& outer);
