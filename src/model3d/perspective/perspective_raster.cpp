// Segments, circles, arcs and point markers of the perspective view.
#include "model3d/perspective/perspective_raster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/drawing_state.h"
#include "platform/int_helpers.h"
#include "view3d/perspective_projection.h"
#include "view3d/raster_surface.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;
// Ends further than this outside the clip bounds are cut back before the
// segment is stepped (pixels).
constexpr int32_t kFarMargin = 1024;

int32_t ClampToInt32(double v) {
  // The negated comparison also catches NaN, which becomes INT32_MIN instead of an undefined
  // conversion.
  if (!(v > -2147483648.0)) return INT32_MIN;
  if (v >= 2147483647.0) return INT32_MAX;
  return static_cast<int32_t>(v);
}
// Ties to even, as every rounding of the view.
int32_t RoundEven(double v) { return ClampToInt32(std::nearbyint(v)); }

// k has to stay within 0..15, which is why each dash counter wraps at 16. A pattern of -1 has
// every bit set and gives a solid line.
bool PatternBit(int16_t pattern, int32_t k) { return (pattern & cPower2(static_cast<int16_t>(k))) != 0; }

// The placement of a scaled point (p, q) of a flat element at depth D.
void PlotPlaced(RasterView3DSurface& pic, int32_t p, int32_t q, int32_t D, int16_t vertical, int16_t pen,
                uint32_t rgb) {
  // An upright element has its second coordinate on Z and its depth on Y; a flat one has them the
  // other way round.
  if (vertical != 0) PlotPerspectivePixel(pic, p, D, q, pen, rgb);
  else PlotPerspectivePixel(pic, p, q, D, pen, rgb);
}

// False when the scaled square [CX - R, CX + R] x [CY - R, CY + R] at depth
// D lands wholly beside the picture: the projection is affine, so the
// corners' box holds every pixel of a circle inside that square.
bool SquareMayShow(int32_t CX, int32_t CY, int64_t R, int32_t D, int16_t vertical) {
  int32_t minX = INT32_MAX, maxX = INT32_MIN, minY = INT32_MAX, maxY = INT32_MIN;
  // Bit 0 of i picks the left or right side and bit 1 the lower or upper one, which gives the four
  // corners. R is 64 bits wide so that the sums cannot overflow before they are clamped.
  for (int i = 0; i < 4; ++i) {
    const int32_t p = ClampToInt32(static_cast<double>((i & 1) ? CX + R : CX - R));
    const int32_t q = ClampToInt32(static_cast<double>((i & 2) ? CY + R : CY - R));
    int32_t sx = 0, sy = 0;
    if (vertical != 0) ProjectPerspectiveScaled(p, D, q, sx, sy);
    else ProjectPerspectiveScaled(p, q, D, sx, sy);
    minX = std::min(minX, sx), maxX = std::max(maxX, sx), minY = std::min(minY, sy), maxY = std::max(maxY, sy);
  }
  return maxX >= gPerspClipLeft - 2 && minX <= gPerspClipRight + 2 && maxY >= gPerspClipTop - 2 &&
         minY <= gPerspClipBottom + 2;
}

struct ScaledCircle {
  int32_t CX, CY, D;
  int64_t R2;  // twice the scaled radius
};
// The zero offsets are added in 64 bits before scaling, and the radius, being a length, takes
// none. A scaled radius of 10 is stored as 20.
ScaledCircle PreScale(int32_t cx, int32_t cy, int32_t d, int32_t r) {
  return {ScalePerspectiveValue(int64_t{cx} + gWorkpieceZeroX), ScalePerspectiveValue(int64_t{cy} + gWorkpieceZeroY),
          ScalePerspectiveValue(int64_t{d} + gWorkpieceZeroY), 2 * int64_t{ScalePerspectiveValue(r)}};
}

// The circle's loop at twice the scaled radius: visit(u, v, k) per step with
// the dash counter k.
template <typename F>
void StepCircle(int64_t R2, F&& visit) {
  // Walks one eighth of the circle, from v = 0 up to the diagonal. The error e falls by 2v + 1,
  // the growth of v squared, and u moves in by one when e turns negative. For R2 = 4 the visits
  // are (4,0), (4,1), (4,2), (3,3). A negative R2 visits nothing, and zero visits the centre once.
  int64_t u = R2, v = 0, e = R2;
  int32_t k = 0;
  while (u >= v) {
    visit(u, v, k);
    e -= 2 * v + 1;
    v += 1;
    if (e < 0) {
      u -= 1;
      e += 2 * u;
    }
    k = (k + 1) % 16;
  }
}

}  // namespace

uint32_t PerspectivePixelColour(int32_t colour) {
  const uint32_t c = static_cast<uint32_t>(colour);
  // Swaps the lowest and third bytes and drops the top one: 0x112233 becomes 0x332211.
  return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}

void SetPerspectivePixel(RasterView3DSurface& pic, int32_t sx, int32_t sy, uint32_t rgb, int16_t penWidth) {
  if (!PerspectivePixelInside(sx, sy)) return;
  // The buffer is addressed as rows of exactly Width() pixels, without padding between them.
  const int32_t w = pic.Width(), h = pic.Height();
  uint32_t* bits = pic.Bits();
  const uint32_t value = 0xFF000000u | rgb;
  if (penWidth <= 1) {
    // The right and bottom bounds lie one past the buffer.
    if (sx >= 0 && sy >= 0 && sx < w && sy < h) bits[static_cast<size_t>(sy) * w + sx] = value;
    return;
  }
  // An even pen reaches one pixel further right and down: width 4 covers sx - 1 to sx + 2, width 3
  // covers sx - 1 to sx + 1. Trimming to the buffer here lets the loops write without a test per
  // pixel.
  const int32_t x0 = std::max(0, sx - (penWidth - 1) / 2), y0 = std::max(0, sy - (penWidth - 1) / 2);
  const int32_t x1 = std::min(w - 1, sx + penWidth / 2), y1 = std::min(h - 1, sy + penWidth / 2);
  for (int32_t y = y0; y <= y1; ++y)
    for (int32_t x = x0; x <= x1; ++x) bits[static_cast<size_t>(y) * w + x] = value;
}

// X, Y and Z are already scaled and include the workpiece zero; only the projection remains.
void PlotPerspectivePixel(RasterView3DSurface& pic, int32_t X, int32_t Y, int32_t Z, int16_t penWidth,
                          uint32_t rgb) {
  int32_t sx = 0, sy = 0;
  ProjectPerspectiveScaled(X, Y, Z, sx, sy);
  SetPerspectivePixel(pic, sx, sy, rgb, penWidth);
}

// At a scale of 0.5 the value 5 gives 2 and 7 gives 4, since halves go to the even neighbour.
int32_t ScalePerspectiveValue(int64_t v) { return RoundEven(static_cast<double>(v) * gPerspBaseScale); }

// Integer stepping along the longer axis, one pixel per step. The dash counter advances for each
// move in x and each move in y, so a diagonal step uses up two pattern bits.
void StepPerspectiveSegment(RasterView3DSurface& pic, int32_t sx1, int32_t sy1, int32_t sx2, int32_t sy2,
                            uint32_t rgb, int16_t pattern, int16_t penWidth) {
  const int32_t left = gPerspClipLeft, right = gPerspClipRight, top = gPerspClipTop, bottom = gPerspClipBottom;
  // Both ends on one outer side: no pixel of it passes the clip test.
  if ((sx1 < left && sx2 < left) || (sx1 > right && sx2 > right) || (sy1 < top && sy2 < top) ||
      (sy1 > bottom && sy2 > bottom))
    return;
  int32_t k = 0;
  const auto far = [&](int32_t x, int32_t y) {
    return x < left - kFarMargin || x > right + kFarMargin || y < top - kFarMargin || y > bottom + kFarMargin;
  };
  if (far(sx1, sy1) || far(sx2, sy2)) {
    // Cut the segment to the clip box widened by two pixels (Liang-Barsky);
    // the dash counter goes on as if the cut-off part had been stepped.
    const double x0 = sx1, y0 = sy1, ddx = static_cast<double>(sx2) - sx1, ddy = static_cast<double>(sy2) - sy1;
    // Edges in the order left, right, top, bottom. A point at parameter t lies inside edge i while
    // t * p[i] <= q[i].
    const double p[4] = {-ddx, ddx, -ddy, ddy};
    const double q[4] = {x0 - (left - 2), (right + 2) - x0, y0 - (top - 2), (bottom + 2) - y0};
    double t0 = 0, t1 = 1;
    for (int i = 0; i < 4; ++i) {
      // The segment runs parallel to this edge: it is either wholly outside or not limited by it.
      if (p[i] == 0) {
        if (q[i] < 0) return;
        continue;
      }
      const double t = q[i] / p[i];
      // A negative p enters across the edge and raises t0; a positive one leaves and lowers t1.
      // With clip bounds 0..800, a level segment from x = -4000 to 4000 gets t0 = 3998 / 8000 and
      // t1 = 4802 / 8000, so it runs from -2 to 802.
      if (p[i] < 0) t0 = std::max(t0, t);
      else t1 = std::min(t1, t);
      if (t0 > t1) return;
    }
    const int32_t nx1 = RoundEven(x0 + t0 * ddx), ny1 = RoundEven(y0 + t0 * ddy);
    const int32_t nx2 = RoundEven(x0 + t1 * ddx), ny2 = RoundEven(y0 + t1 * ddy);
    // The skipped part counts its x and y moves together, just as the stepping does. In the case
    // of 3998 skipped pixels the counter starts at 14, so the dashes do not shift when an end
    // moves far away.
    k = static_cast<int32_t>((std::llabs(int64_t{nx1} - sx1) + std::llabs(int64_t{ny1} - sy1)) % 16);
    sx1 = nx1, sy1 = ny1, sx2 = nx2, sy2 = ny2;
  }
  const int32_t dx = std::abs(sx2 - sx1), dy = std::abs(sy2 - sy1);
  const int32_t stepx = sx2 > sx1 ? 1 : (sx2 < sx1 ? -1 : 0);
  const int32_t stepy = sy2 > sy1 ? 1 : (sy2 < sy1 ? -1 : 0);
  int32_t x = sx1, y = sy1;
  // The first pixel is drawn before the loops, so a segment of no length still gives one pixel.
  if (PatternBit(pattern, k)) SetPerspectivePixel(pic, x, y, rgb, penWidth);
  if (dx >= dy) {
    // Starting at half of dx centres the steps in y. For dx = 4 and dy = 2 the pixels are (0,0),
    // (1,1), (2,1), (3,2), (4,2), and the counter has advanced by 6.
    int32_t e = dx / 2;
    for (int32_t n = dx; n > 0; --n) {
      k = (k + 1) & 15;
      x += stepx;
      e += dy;
      if (e >= dx) {
        e -= dx;
        y += stepy;
        k = (k + 1) & 15;
      }
      if (PatternBit(pattern, k)) SetPerspectivePixel(pic, x, y, rgb, penWidth);
    }
  } else {
    // The same stepping with the axes exchanged, for segments steeper than the diagonal.
    int32_t e = dy / 2;
    for (int32_t n = dy; n > 0; --n) {
      k = (k + 1) & 15;
      y += stepy;
      e += dx;
      if (e >= dy) {
        e -= dy;
        x += stepx;
        k = (k + 1) & 15;
      }
      if (PatternBit(pattern, k)) SetPerspectivePixel(pic, x, y, rgb, penWidth);
    }
  }
}

void DrawPerspectiveLine(RasterView3DSurface& pic, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t d,
                         int16_t vertical, int32_t colour, int16_t pattern, int16_t penWidth) {
  int32_t sx1 = 0, sy1 = 0, sx2 = 0, sy2 = 0;
  // Only the ends are projected; the projection is affine, so the straight line between them on
  // the picture is the projected line.
  if (vertical != 0) {
    ProjectPerspectivePoint(x1, d, y1, gWorkpieceZeroX, gWorkpieceZeroY, sx1, sy1);
    ProjectPerspectivePoint(x2, d, y2, gWorkpieceZeroX, gWorkpieceZeroY, sx2, sy2);
  } else {
    ProjectPerspectivePoint(x1, y1, d, gWorkpieceZeroX, gWorkpieceZeroY, sx1, sy1);
    ProjectPerspectivePoint(x2, y2, d, gWorkpieceZeroX, gWorkpieceZeroY, sx2, sy2);
  }
  StepPerspectiveSegment(pic, sx1, sy1, sx2, sy2, PerspectivePixelColour(colour), pattern, penWidth);
}

void DrawPerspectiveCircle(RasterView3DSurface& pic, int32_t cx, int32_t cy, int32_t d, int32_t r,
                           int16_t vertical, int32_t colour, int16_t pattern, int16_t penWidth) {
  const ScaledCircle c = PreScale(cx, cy, d, r);
  // The extra 1 on the radius leaves room for rounding before a circle is dismissed unseen.
  if (!SquareMayShow(c.CX, c.CY, c.R2 / 2 + 1, c.D, vertical)) return;
  const uint32_t rgb = PerspectivePixelColour(colour);
  StepCircle(c.R2, [&](int64_t u, int64_t v, int32_t k) {
    // One dash bit decides all eight mirrored points, so the dash pattern is mirrored from octant
    // to octant.
    if (!PatternBit(pattern, k)) return;
    // Halving returns to the scaled radius, so neighbouring visits can land on one point: the
    // visits for R2 = 4 become (2,0), (2,0), (2,1), (1,1). The dash counter advances on each
    // visit, repeated points included.
    const int32_t uh = static_cast<int32_t>(u / 2), vh = static_cast<int32_t>(v / 2);
    const int32_t pq[8][2] = {{-vh, -uh}, {-vh, uh}, {vh, -uh}, {vh, uh}, {-uh, -vh}, {-uh, vh}, {uh, -vh}, {uh, vh}};
    for (const auto& o : pq) PlotPlaced(pic, c.CX + o[0], c.CY + o[1], c.D, vertical, penWidth, rgb);
  });
}

double NormalisePerspectiveAngle(double a) {
  if (a >= 0 && a < kTwoPi) return a;
  // NaN fails the range test above and ends here as 0, like the infinities.
  if (!std::isfinite(a)) return 0;
  a = std::fmod(a, kTwoPi);
  if (a < 0) a += kTwoPi;
  // Adding a whole turn to a tiny negative angle can round to exactly a whole turn, which has to
  // count as 0.
  return a >= kTwoPi ? 0 : a;
}

int16_t PerspectiveArcOctant(double a) {
  const float octants = static_cast<float>(a) / 0.785398f;
  // Rounding to five decimals before the floor puts an angle a hair below an octant border into
  // the upper octant: 0.999999 counts as 1. Just under a full turn gives 8, which the remainder
  // turns into octant 0.
  const double r = std::nearbyint(static_cast<double>(octants) * 100000.0);
  const int64_t n = static_cast<int64_t>(std::floor(r / 100000.0));
  return static_cast<int16_t>(((n % 8) + 8) % 8);
}

void DrawPerspectiveArc(RasterView3DSurface& pic, int32_t cx, int32_t cy, int32_t d, int32_t r,
                        int16_t vertical, int32_t colour, float a0, float a1, int16_t pattern, int16_t penWidth) {
  const ScaledCircle c = PreScale(cx, cy, d, r);
  if (!SquareMayShow(c.CX, c.CY, c.R2 / 2 + 1, c.D, vertical)) return;
  const double b0 = NormalisePerspectiveAngle(a0), b1 = NormalisePerspectiveAngle(a1);
  const int16_t o0 = PerspectiveArcOctant(b0), o1 = PerspectiveArcOctant(b1);
  // Past the whole circle within one octant: every octant, and the shared
  // one where either test holds.
  const bool wrapped = o0 == o1 && b1 < b0;
  uint8_t mask = 0;
  if (wrapped) {
    mask = 0xFF;
  } else {
    // Marks the octants from start to end, going through 7 to 0 when needed: from 6 to 1 it sets
    // 6, 7 and 0, and the line after the loop adds 1. With both ends in one octant the loop does
    // not run.
    for (int16_t n = o0; n != o1; n = static_cast<int16_t>((n + 1) % 8)) mask |= static_cast<uint8_t>(1u << n);
    mask |= static_cast<uint8_t>(1u << o1);
  }
  // Cosine and sine at the doubled radius, so they compare directly with the unhalved v of the
  // stepping.
  const int64_t c0 = RoundEven(std::cos(b0) * static_cast<double>(c.R2)), s0 = RoundEven(std::sin(b0) * static_cast<double>(c.R2));
  const int64_t c1 = RoundEven(std::cos(b1) * static_cast<double>(c.R2)), s1 = RoundEven(std::sin(b1) * static_cast<double>(c.R2));
  const uint32_t rgb = PerspectivePixelColour(colour);
  StepCircle(c.R2, [&](int64_t u, int64_t v, int32_t k) {
    if (!PatternBit(pattern, k)) return;
    const int32_t uh = static_cast<int32_t>(u / 2), vh = static_cast<int32_t>(v / 2);
    // Per octant: the point, and the start and end tests on the unhalved v.
    const int32_t pq[8][2] = {{uh, vh}, {vh, uh}, {-vh, uh}, {-uh, vh}, {-uh, -vh}, {-vh, -uh}, {vh, -uh}, {uh, -vh}};
    // Each test compares the coordinate that v supplies in that octant, rising or falling with the
    // angle. For an arc from 0 to 90 degrees at scaled radius 10, octants 0 and 1 show in full,
    // and octant 2 passes -v >= 0 only at v = 0, the point on the axis.
    const bool start[8] = {v >= s0, v <= c0, -v <= c0, v <= s0, -v <= s0, -v >= c0, v >= c0, -v >= s0};
    const bool end[8] = {v <= s1, v >= c1, -v >= c1, v >= s1, -v >= s1, -v <= c1, v <= c1, -v <= s1};
    for (int n = 0; n < 8; ++n) {
      if ((mask & (1u << n)) == 0) continue;
      bool show = true;
      // An arc from 40 to 10 degrees leaves a gap inside octant 0, so a point there shows when it
      // is past the start or before the end. Without the wrap, both tests must hold in a shared
      // octant.
      if (wrapped && n == o0) show = start[n] || end[n];
      else {
        if (n == o0) show = start[n];
        if (n == o1) show = show && end[n];
      }
      if (show) PlotPlaced(pic, c.CX + pq[n][0], c.CY + pq[n][1], c.D, vertical, penWidth, rgb);
    }
  });
}

void DrawPerspectivePointMarker(RasterView3DSurface& pic, int32_t x, int32_t y, int32_t d, int16_t vertical,
                                int32_t colour) {
  // Only the centre is scaled; the offsets of the pattern are added afterwards, so the marker's
  // size does not follow the base scale.
  const int32_t X = ScalePerspectiveValue(int64_t{x} + gWorkpieceZeroX);
  const int32_t Y = ScalePerspectiveValue(int64_t{y} + gWorkpieceZeroY);
  const int32_t D = ScalePerspectiveValue(int64_t{d} + gWorkpieceZeroY);
  const uint32_t rgb = PerspectivePixelColour(colour);
  // The round pattern, row j from -2 to 3 with its half width.
  constexpr int kHalf[6] = {0, 1, 2, 2, 1, 0};
  // The rows hold 1, 3, 5, 5, 3 and 1 points. A pen width of 0 plots each as a single pixel.
  for (int j = -2; j <= 3; ++j)
    for (int i = -kHalf[j + 2]; i <= kHalf[j + 2]; ++i) PlotPlaced(pic, X + i, Y + j, D, vertical, 0, rgb);
}
