// Geometry of the chain searches.
#include "cam/linker/chain_geometry.h"

#include <cmath>
#include <utility>

#include "core/geometry/angles.h"

namespace {

constexpr float kPi = 3.141593f;

struct SlotCentres {
  LinkPoint c1, c2;
  int32_t r;
};

SlotCentres SlotArcCentres(const ElementRecord& s) {
  SlotCentres out{};
  out.r = static_cast<int32_t>(std::floor(s.y2 / 2.0));
  const float r = static_cast<float>(out.r);
  // c1 lies half the width from the stored corner along angle2, c2 lies length minus width further
  // along angle1. A slot 100 long and 20 wide at (0, 0), with angles 0 and a quarter turn, has r
  // 10 and the centres (0, 10) and (80, 10).
  out.c1 = {s.x1 + RoundEven(std::cos(s.angle2) * r), s.y1 + RoundEven(std::sin(s.angle2) * r)};
  const float d = static_cast<float>(s.x2 - s.y2);
  out.c2 = {out.c1.x + RoundEven(std::cos(s.angle1) * d), out.c1.y + RoundEven(std::sin(s.angle1) * d)};
  // The left centre comes first (the lower one when x is equal), so slots drawn in opposite
  // directions can be compared end by end.
  if (out.c2.x < out.c1.x || (out.c2.x == out.c1.x && out.c2.y < out.c1.y)) std::swap(out.c1, out.c2);
  return out;
}

int32_t CentiDegrees(float angle) {
  return static_cast<int32_t>(std::floor(angle / kPi * 18000.0f + 0.5f));
}

bool SlotInside(const ElementRecord& outer, const ElementRecord& inner) {
  if (inner.x2 > outer.x2 || inner.y2 > outer.y2) return false;
  const int32_t t1 = CentiDegrees(outer.angle1);
  int32_t t2 = CentiDegrees(inner.angle1);
  // A slot turned by half a circle covers the same shape, so the inner angle gets a second try:
  // 9000 matches 27000. Slots at any other angle to each other count as not contained.
  if (t1 != t2) t2 = AddAnglesCentiDeg(t2, 18000);
  if (t1 != t2) return false;
  const SlotCentres o = SlotArcCentres(outer), i = SlotArcCentres(inner);
  // Relies on c1 being the left centre: the left edge is tested there and the right edge at c2,
  // the y range at both ends. Touching edges count as inside.
  return o.c1.x - o.r <= i.c1.x - i.r && o.c2.x + o.r >= i.c2.x + i.r &&
         o.c1.y - o.r <= i.c1.y - i.r && o.c1.y + o.r >= i.c1.y + i.r &&
         o.c2.y - o.r <= i.c2.y - i.r && o.c2.y + o.r >= i.c2.y + i.r;
}

}  // namespace

float PythagSngL(int32_t dx, int32_t dy) {
  // Squared in floating point, since 50000 squared already exceeds 32 bits.
  const float fx = static_cast<float>(dx), fy = static_cast<float>(dy);
  return std::sqrt(fx * fx + fy * fy);
}

int32_t RoundEven(float v) { return static_cast<int32_t>(std::nearbyint(v)); }

LinkPoint LinkArcEndPoint(const ElementRecord& e) {
  // The radius is not stored; it is the distance from the start point to the centre in linkX2/Y2.
  const float r = PythagSngL(e.linkX1 - e.linkX2, e.linkY1 - e.linkY2);
  return {e.linkX2 + RoundEven(std::cos(e.angle2) * r), e.linkY2 + RoundEven(std::sin(e.angle2) * r)};
}

void RectangleOppositeCorner(const ElementRecord& e, int32_t& x, int32_t& y) {
  // For a rectangle linkX2 and linkY2 are side lengths, not a point. Sides of 100 and 50 from (0,
  // 0), with angles 0 and a quarter turn, give (100, 50).
  const float ws = static_cast<float>(e.linkX2), hs = static_cast<float>(e.linkY2);
  x = RoundEven(ws * std::cos(e.angle1) + hs * std::cos(e.angle2)) + e.linkX1;
  y = RoundEven(ws * std::sin(e.angle1) + hs * std::sin(e.angle2)) + e.linkY1;
}

LinkPoint RectanglePocketEnd(const ElementRecord& e) {
  const int32_t w = e.linkX2, t = e.linkY2;
  const float c = std::cos(e.angle1), s = std::sin(e.angle1);
  float hw = std::floor(static_cast<float>(w) / 2.0f), ht = std::floor(static_cast<float>(t) / 2.0f);
  const LinkPoint centre{e.linkX1 + RoundEven(hw * c) + RoundEven(ht * std::cos(e.angle2)),
                         e.linkY1 + RoundEven(hw * s) + RoundEven(ht * std::sin(e.angle2))};
  // For sides 100 and 60 with angles 0 and a quarter turn from (0, 0), the centre is (50, 30) and
  // k is 30. The half sides 50 and 30 shrink to 20 and 0, so the point is (70, 30).
  const float k = 2.0f * std::floor(static_cast<float>(w < t ? w : t) / 4.0f);
  hw -= k;
  ht -= k;
  return {centre.x + RoundEven(hw * c - ht * s), centre.y + RoundEven(hw * s + ht * c)};
}

int16_t SlotContainsSlot(const ElementRecord& outer, const ElementRecord& inner) {
  return SlotInside(outer, inner) ? -1 : 0;
}

// Takes its arguments in the opposite order to SlotContainsSlot; both have the same type, so a
// mix-up compiles without a message.
int16_t SlotInsideSlot(const ElementRecord& inner, const ElementRecord& outer) {
  return SlotInside(outer, inner) ? -1 : 0;
}
