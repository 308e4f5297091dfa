// Construction points of dimensions.
#include "drawing/pointer/dimension_points.h"

#include <cmath>
#include <cstdlib>

#include "core/geometry/angles.h"
#include "drawing/display/painters/dimension_painter.h"
#include "platform/int_helpers.h"

namespace {

// Finds which construction point of a dimension lies under the pointer. HitTestDimensionPoints
// derives the points with DimensionConstructionPoints and passes them, with the record's own two,
// to MatchDimensionPoints, which keeps the first hit. Horizontal and vertical dimensions yield no
// derived points; their corners are combined from P1 and P2 during matching. Nearness is strict
// and per axis, so a tolerance of 1 accepts exact coordinates only, and differences are taken in
// 64 bits so distant values cannot overflow.
bool Near(int32_t a, int32_t b, int32_t tol) { return std::abs(static_cast<int64_t>(a) - b) < tol; }

bool Hit(PickPoint p, int32_t px, int32_t py, int32_t tol) { return Near(p.x, px, tol) && Near(p.y, py, tol); }

// Halves go up for either sign: 2.5 gives 3, -2.5 gives -2.
int32_t RoundHalfUp(double v) { return static_cast<int32_t>(std::floor(v + 0.5)); }

// The point at distance r from `from` in direction a (single precision, as
// the dimension was drawn).
PickPoint Along(PickPoint from, float r, float a) {
  return {from.x + RoundHalfUp(static_cast<double>(r * std::cos(a))),
          from.y + RoundHalfUp(static_cast<double>(r * std::sin(a)))};
}

}  // namespace

int DimensionConstructionPoints(const ElementRecord& r, std::array<PickPoint, 4>& out) {
  PickPoint p1{r.x1, r.y1}, p2{r.x2, r.y2};
  switch (r.type) {
    case kElDimAligned: {
      // For this type the two angle fields hold the x and y of the position point.
      const PickPoint p3{static_cast<int32_t>(std::nearbyint(r.angle1)),
                         static_cast<int32_t>(std::nearbyint(r.angle2))};
      // The ends in a fixed order, so the record's direction does not matter.
      if (p1.x > p2.x || (p1.x == p2.x && p1.y > p2.y)) std::swap(p1, p2);
      PickPoint f = p3;  // coinciding ends leave the foot at the position point
      IntersectLines(f.x, f.y, p1.x, p1.y, p2.x, p2.y, p3.x, p3.y);
      // The distance from foot to position point; both ends are moved by the same (dx, dy) of this
      // length, which keeps the dimension line parallel to the measured one.
      const float d = PythagSngL(p3.x - f.x, p3.y - f.y);
      const float a1 = CalcVectorAngle(p2.x - p1.x, p2.y - p1.y);
      const float a2 = CalcVectorAngle(p3.x - f.x, p3.y - f.y);
      // A quarter or three-quarter turn from the base direction; the direction foot to position
      // point (a2) decides which side of the base the line goes.
      float a = a1 + (IsAngleNearPerpendicular(a1, a2) == 1 ? kHalfPiSingle : kThreeHalfPiSingle);
      if (a >= kTwoPiSingle) a -= kTwoPiSingle;
      const int32_t dx = RoundHalfUp(static_cast<double>(std::cos(a) * d));
      const int32_t dy = RoundHalfUp(static_cast<double>(std::sin(a) * d));
      out[0] = {p1.x + dx, p1.y + dy};
      out[1] = p1;
      out[2] = {p2.x + dx, p2.y + dy};
      out[3] = p2;
      return 4;
    }
    case kElDimAngle: {
      // P2 is the vertex, P1 on the first leg; Q on the second at the same distance.
      const float radius = static_cast<float>(PythagLong(p1.x - p2.x, p1.y - p2.y));
      out[0] = p1;
      // With P1 (100, 0), vertex (0, 0) and an angle2 of half pi, Q becomes (0, 100).
      out[1] = Along(p2, radius, r.angle2);
      out[2] = p2;
      return 3;
    }
    case kElDimRadius:
      out[0] = p1;
      // Here x2 is a length, not a coordinate: P1 (10, 20), x2 = 50 and angle 0 give (60, 20).
      out[1] = Along(p1, static_cast<float>(r.x2), r.angle1);
      return 2;
    default:
      return 0;
  }
}

bool MatchDimensionPoints(int16_t type, PickPoint p1, PickPoint p2, const PickPoint* extra, int count,
                          int32_t px, int32_t py, int32_t tol, PickPoint& snap) {
  auto take = [&](PickPoint p) {
    if (!Hit(p, px, py, tol)) return false;
    snap = p;
    return true;
  };
  switch (type) {
    case kElDimHorizontal:
      // The x decides which pair is tried.
      if (Near(p1.x, px, tol)) return take({p1.x, p1.y}) || take({p1.x, p2.y});
      // Reached only when P1.x is not near. With P1 (0, 0), P2 (100, 40), tol 5 and the pointer at
      // (99, 1), the snap is (100, 0).
      if (Near(p2.x, px, tol)) return take({p2.x, p1.y}) || take({p2.x, p2.y});
      return false;
    case kElDimVertical:
      if (Near(p1.y, py, tol)) return take({p1.x, p1.y}) || take({p2.x, p1.y});
      if (Near(p2.y, py, tol)) return take({p1.x, p2.y}) || take({p2.x, p2.y});
      return false;
    case kElDimAligned:
    case kElDimAngle:
    case kElDimRadius:
      for (int k = 0; k < count; ++k)
        if (take(extra[k])) return true;
      return false;
    default:
      return false;
  }
}

int16_t HitTestDimensionPoints(int32_t px, int32_t py, int32_t tol, int32_t& snapX, int32_t& snapY,
                               const ElementRecord& r) {
  std::array<PickPoint, 4> extra{};
  const int count = DimensionConstructionPoints(r, extra);
  PickPoint snap{snapX, snapY};
  if (!MatchDimensionPoints(r.type, {r.x1, r.y1}, {r.x2, r.y2}, extra.data(), count, px, py, tol, snap)) return 0;
  snapX = snap.x;
  snapY = snap.y;
  return -1;
}
