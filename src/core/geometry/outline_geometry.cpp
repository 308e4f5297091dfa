// Line intersections and the outline walk's predicates.
#include "core/geometry/outline_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// One intersection routine, two roundings: the pad generator rounds half
// upwards, the outline walk half to even.
template <class Round>
void Intersect(int32_t& x, int32_t& y, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3,
               int32_t x4, int32_t y4, int16_t& found, Round round) {
  found = -1;
  const int32_t dx1 = x2 - x1, dy1 = y2 - y1, dx2 = x4 - x3, dy2 = y4 - y3;
  // Both lines vertical. This also catches a zero-length segment paired with a vertical one, since
  // its dx is 0 too.
  if (dx1 == 0 && dx2 == 0) {
    found = 0;
    return;
  }
  if (dx1 == 0) {
    const float m2 = static_cast<float>(dy2) / static_cast<float>(dx2);
    x = x1;
    y = round(static_cast<float>(x1 - x3) * m2) + y3;
    return;
  }
  if (dx2 == 0) {
    const float m1 = static_cast<float>(dy1) / static_cast<float>(dx1);
    x = x3;
    y = round(static_cast<float>(x3 - x1) * m1) + y1;
    return;
  }
  const float m1 = static_cast<float>(dy1) / static_cast<float>(dx1);
  const float m2 = static_cast<float>(dy2) / static_cast<float>(dx2);
  // The slopes are compared as singles, so lines whose slopes round to the same single also count
  // as parallel. Past this test the divisor m1 - m2 is not zero.
  if (m1 == m2) {
    found = 0;
    return;
  }
  const float c1 = static_cast<float>(y1) - static_cast<float>(x1) * m1;
  const float c2 = static_cast<float>(y3) - static_cast<float>(x3) * m2;
  // Equates m1 * u + c1 with m2 * u + c2. For (0, 0)-(4, 4) and (0, 4)-(4, 0) the slopes are 1 and
  // -1, the intercepts 0 and 4, so u = 4 / 2 = 2. The y below uses the unrounded u, which keeps
  // the rounding of x out of it.
  const float u = (c2 - c1) / (m1 - m2);
  x = round(u);
  y = round(m1 * u + c1);
}

// The half is added in double, so a single just below a half stays below it.
int32_t HalfUp(float v) { return static_cast<int32_t>(std::floor(static_cast<double>(v) + 0.5)); }
// Differs from HalfUp only on exact halves: 2.5 gives 2 here and 3 there. It relies on the default
// floating-point rounding mode.
int32_t HalfEven(float v) { return static_cast<int32_t>(std::nearbyint(v)); }

int Sign(int32_t v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

// Angle tolerance in tenths of a degree by the smaller offset from the start.
int16_t AngleTolerance(int32_t g) {
  // The shorter the offset, the further rounding to whole units can swing its direction: one unit
  // sideways is nearly 6 degrees at 10 units and about 1 degree at 60.
  if (g <= 9) return 100;
  if (g == 10) return 90;
  if (g <= 12) return 80;
  if (g <= 14) return 70;
  if (g <= 16) return 60;
  if (g <= 20) return 50;
  if (g <= 26) return 40;
  if (g <= 35) return 30;
  if (g <= 53) return 20;
  return 10;
}

}  // namespace

void IntersectLinesRounded(int32_t& x, int32_t& y, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3,
                           int32_t y3, int32_t x4, int32_t y4, int16_t& found) {
  Intersect(x, y, x1, y1, x2, y2, x3, y3, x4, y4, found, HalfUp);
}

void IntersectOutlineLines(int32_t& x, int32_t& y, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3,
                           int32_t y3, int32_t x4, int32_t y4, int16_t& found) {
  Intersect(x, y, x1, y1, x2, y2, x3, y3, x4, y4, found, HalfEven);
}

// The axes are answered exactly, and (0, 0) gives 0. Elsewhere the arctangent covers only -90 to
// 90 degrees, so base shifts it into the right quadrant: (-1, 1) gives 1800 - 450 = 1350.
int16_t VectorAngleTenths(int32_t a, int32_t b) {
  if (b == 0) return a < 0 ? 1800 : 0;
  if (a == 0) return b < 0 ? 2700 : 900;
  const int32_t base = a < 0 ? 1800 : b < 0 ? 3600 : 0;
  const float q = static_cast<float>(b) / static_cast<float>(a);
  int32_t v = base + static_cast<int32_t>(std::nearbyint(std::atan(static_cast<double>(q)) /
                                                         3.1415929794311523 * 1800.0));
  // A direction just below +x can round up to a full turn: (1000000, -1) reaches 3600 and becomes
  // 0.
  if (v >= 3600) v -= 3600;
  if (v < 0) v += 3600;
  return static_cast<int16_t>(v);
}

bool IsPointOnSegment(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t px, int32_t py) {
  if ((px == x1 && py == y1) || (px == x2 && py == y2)) return true;
  const int32_t dxs = x2 - x1, dys = y2 - y1, dxp = px - x1, dyp = py - y1;
  if (dxs == 0)
    return dxp == 0 && (dyp == 0 || (dys != 0 && Sign(dys) == Sign(dyp) && std::abs(dyp) <= std::abs(dys)));
  if (dxp == 0) return dyp == 0;
  if (Sign(dxs) != Sign(dxp) || std::abs(dxp) > std::abs(dxs)) return false;
  if (dys == 0 && dyp == 0) return true;
  // A horizontal segment takes no tolerance: a point one unit off it is not on it.
  if (dys == 0 || dyp == 0) return false;
  if (Sign(dys) != Sign(dyp) || std::abs(dyp) > std::abs(dys)) return false;
  // The signs agree by now, so absolute values put both directions in the first quadrant and their
  // difference cannot wrap at 3600. For (0, 0)-(100, 100) and the point (50, 52), g is 50, the
  // tolerance 20, and 450 - 461 = -11 passes.
  const int32_t g = std::min(std::abs(dxp), std::abs(dyp));
  const int16_t difference = static_cast<int16_t>(VectorAngleTenths(std::abs(dxs), std::abs(dys)) -
                                                  VectorAngleTenths(std::abs(dxp), std::abs(dyp)));
  return std::abs(difference) < AngleTolerance(g);
}

void IntersectOutlineSegments(const OutlineSegment& a, const OutlineSegment& b, int32_t& x, int32_t& y,
                              int16_t& kind) {
  kind = 0;
  // Boxes that merely touch go on to the full test, so that segments meeting at an end point are
  // not lost.
  if (std::max(a.x1, a.x2) < std::min(b.x1, b.x2) || std::min(a.x1, a.x2) > std::max(b.x1, b.x2)) return;
  if (std::max(a.y1, a.y2) < std::min(b.y1, b.y2) || std::min(a.y1, a.y2) > std::max(b.y1, b.y2)) return;
  int32_t ix = 0, iy = 0;
  int16_t found = 0;
  IntersectOutlineLines(ix, iy, a.x1, a.y1, a.x2, a.y2, b.x1, b.y1, b.x2, b.y2, found);
  if (found != 0) {
    // The intersection is that of the infinite lines, so it has to lie on both segments.
    if (IsPointOnSegment(a.x1, a.y1, a.x2, a.y2, ix, iy) && IsPointOnSegment(b.x1, b.y1, b.x2, b.y2, ix, iy)) {
      if (ix == b.x2 && iy == b.y2) {
        kind = 2;
      } else {
        kind = 1;
        x = ix;
        y = iy;
      }
    }
    return;
  }
  // Parallel lines: k collects 1 if b's start lies on a and 2 if b's end does. The start alone is
  // a usable meeting; the end, with or without the start, gives kind 2 and leaves x and y alone.
  int k = 0;
  if (IsPointOnSegment(a.x1, a.y1, a.x2, a.y2, b.x1, b.y1)) k += 1;
  if (IsPointOnSegment(a.x1, a.y1, a.x2, a.y2, b.x2, b.y2)) k += 2;
  if (k == 1) {
    kind = 1;
    x = b.x1;
    y = b.y1;
  } else if (k >= 2) {
    kind = 2;
  }
}

// Rejects only an offset that opposes the movement on some axis. An axis without movement accepts
// either side: moving with (1, 0), (0, 5) is ahead and (-1, 5) is not.
bool IsPointAhead(int32_t sx, int32_t sy, int32_t dx, int32_t dy) {
  if (sx < 0 && dx > 0) return false;
  if (sx > 0 && dx < 0) return false;
  if (sy < 0 && dy > 0) return false;
  if (sy > 0 && dy < 0) return false;
  return true;
}

int16_t SegmentDirectionCode(int32_t dx, int32_t dy) {
  // Indexed by sign(dx) + 1, sign(dy) + 1.
  static constexpr int16_t kCodes[3][3] = {{4, 5, 6}, {3, -1, 7}, {2, 1, 8}};
  return kCodes[Sign(dx) + 1][Sign(dy) + 1];
}

int16_t TurnRank(int16_t a, int16_t c) {
  if (c < 1 || c > 8) return 0;
  const int current = a == 0 ? 8 : std::abs(a);
  // The second remainder is needed because % keeps the sign in C++. From code 1 (+x) into 7 (+y),
  // 1 - 7 + 4 = -2 becomes 6, a left turn; into 3 it is 2, a right turn.
  return static_cast<int16_t>(((current - c + 4) % 8 + 8) % 8);
}
