// Inside the painter backend: the image writer that strokes and pixels go
// through on an image, shared by the immediate painter and the band painters.
#pragma once
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRgb>
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "platform_qt/qpainter_backend.h"

// ---- Strokes and pixels straight into the image ----
//
// On an image the strokes are rasterised here: no painter is set up per
// call, an XOR stroke touches each of its pixels exactly once (a segment
// leaves out its last pixel, as GDI lines do, so polylines do not XOR their
// corners away), and copy strokes on an XOR overlay can store colour XOR
// base. Other devices (a printer) get the same pieces through the QPainter.

// Nearest integer, halves to even, without a library call: adding and
// taking away 1.5 * 2^52 leaves the value rounded in the default rounding
// mode. Pixel coordinates here lie far inside the range where that holds.
inline int RoundPixel(double v) {
  constexpr double kShift = 6755399441055744.0;
  return static_cast<int>((v + kShift) - kShift);
}

struct QPainterBackend::Raster {
  QRgb* bits = nullptr;
  qsizetype stride = 0;  // in pixels
  const QRgb* base = nullptr;
  int left = 0, top = 0, right = -1, bottom = -1;  // clip, both edges inside
  enum class Op { kCopy, kXor, kOverBase } op = Op::kCopy;

  void Put(int x, int y, QRgb rgb) const {
    if (x < left || x > right || y < top || y > bottom) return;
    QRgb& d = bits[y * stride + x];
    switch (op) {
      case Op::kCopy: d = rgb | 0xFF000000u; break;
      case Op::kXor: d = ((d ^ rgb) & 0x00FFFFFFu) | 0xFF000000u; break;
      case Op::kOverBase: d = ((rgb ^ base[y * stride + x]) & 0x00FFFFFFu) | 0xFF000000u; break;
    }
  }
  // A pen of w pixels: w pixels across the line's main direction.
  void PutPen(int x, int y, QRgb rgb, int w, bool alongX) const {
    if (w == 1) {
      Put(x, y, rgb);
      return;
    }
    for (int d = 0; d < w; ++d) {
      const int off = d - (w - 1) / 2;
      if (alongX)
        Put(x, y + off, rgb);
      else
        Put(x + off, y, rgb);
    }
  }
  // The segment from a towards b, its last pixel left out; the cross
  // coordinate follows the exact line, so curves made of short segments stay
  // smooth.
  void Segment(QPointF a, QPointF b, QRgb rgb, int w) const {
    const int x0 = RoundPixel(a.x()), y0 = RoundPixel(a.y()), x1 = RoundPixel(b.x()), y1 = RoundPixel(b.y());
    const int dx = x1 - x0, dy = y1 - y0;
    if (dx == 0 && dy == 0) return;
    const bool alongX = std::abs(dx) >= std::abs(dy);
    // The walk starts at the rounded end point and follows the exact line, so
    // a short, steep segment whose rounded ends look flat can reach rows (or
    // columns) beyond its end points. The box takes the cross coordinate at
    // the walk's first and last step, widened by the pen and the rounding: a
    // segment wholly inside the clip is written without a check per pixel.
    int bx0 = std::min(x0, x1), bx1 = std::max(x0, x1), by0 = std::min(y0, y1), by1 = std::max(y0, y1);
    const int steps = alongX ? std::abs(dx) : std::abs(dy);
    if (alongX) {
      const double slope = (b.y() - a.y()) / (b.x() - a.x());
      const double c0 = a.y() + (x0 - a.x()) * slope, c1 = c0 + (steps - 1) * (dx > 0 ? slope : -slope);
      by0 = std::min(by0, RoundPixel(std::min(c0, c1)));
      by1 = std::max(by1, RoundPixel(std::max(c0, c1)));
    } else {
      const double slope = (b.x() - a.x()) / (b.y() - a.y());
      const double c0 = a.x() + (y0 - a.y()) * slope, c1 = c0 + (steps - 1) * (dy > 0 ? slope : -slope);
      bx0 = std::min(bx0, RoundPixel(std::min(c0, c1)));
      bx1 = std::max(bx1, RoundPixel(std::max(c0, c1)));
    }
    Walk(a, b, x0, y0, dx, dy, alongX, bx0, by0, bx1, by1, rgb, w);
  }
  // The same segment between whole pixels: the walk keeps between its ends,
  // so their box is the walk's.
  void SegmentBetweenPixels(int x0, int y0, int x1, int y1, QRgb rgb, int w) const {
    const int dx = x1 - x0, dy = y1 - y0;
    if (dx == 0 && dy == 0) return;
    Walk(QPointF(x0, y0), QPointF(x1, y1), x0, y0, dx, dy, std::abs(dx) >= std::abs(dy), std::min(x0, x1),
         std::min(y0, y1), std::max(x0, x1), std::max(y0, y1), rgb, w);
  }
  // The walk of a segment whose pixels all lie in the box bx0..bx1, by0..by1
  // (both inside) widened by the pen.
  void Walk(QPointF a, QPointF b, int x0, int y0, int dx, int dy, bool alongX, int bx0, int by0, int bx1, int by1,
            QRgb rgb, int w) const {
    const int m = w + 1;
    // Every pixel of the walk lies in that box: one wholly outside the clip
    // writes nothing (a strip of a scroll, a band's painter).
    if (bx1 + m < left || bx0 - m > right || by1 + m < top || by0 - m > bottom) return;
    if (bx0 - m >= left && bx1 + m <= right && by0 - m >= top && by1 + m <= bottom) {
      const QRgb c = rgb | 0xFF000000u;
      switch (op) {
        case Op::kCopy:
          PenWalk(a, b, x0, y0, dx, dy, w, alongX, [&](int x, int y) { bits[y * stride + x] = c; });
          break;
        case Op::kXor:
          PenWalk(a, b, x0, y0, dx, dy, w, alongX, [&](int x, int y) {
            QRgb& d = bits[y * stride + x];
            d = ((d ^ rgb) & 0x00FFFFFFu) | 0xFF000000u;
          });
          break;
        case Op::kOverBase:
          PenWalk(a, b, x0, y0, dx, dy, w, alongX, [&](int x, int y) {
            bits[y * stride + x] = ((rgb ^ base[y * stride + x]) & 0x00FFFFFFu) | 0xFF000000u;
          });
          break;
      }
      return;
    }
    if (w == 1 && op == Op::kCopy) {
      ClippedWalk(a, b, x0, y0, dx, dy, w, [&](int x, int y) {
        if (x >= left && x <= right && y >= top && y <= bottom) bits[y * stride + x] = rgb | 0xFF000000u;
      });
      return;
    }
    ClippedWalk(a, b, x0, y0, dx, dy, w, [&](int x, int y) { PutPen(x, y, rgb, w, alongX); });
  }
  // The walk of SegmentWith for a segment that crosses the clip's edge: the
  // same steps, the cross coordinate summed up the same way, but the steps
  // before the clip write nothing and the walk ends once it has left the
  // clip for good (the main coordinate has passed it, or the cross
  // coordinate, which only ever moves one way, has passed it with the pen's
  // reach). A band's painter meets such segments at both its edges.
  template <class F>
  void ClippedWalk(QPointF a, QPointF b, int x0, int y0, int dx, int dy, int w, F&& put) const {
    const int lo = -((w - 1) / 2), hi = w / 2;  // the pen's reach across the main direction
    if (std::abs(dx) >= std::abs(dy)) {
      const int sx = dx > 0 ? 1 : -1;
      const double step = sx * (b.y() - a.y()) / (b.x() - a.x());
      double y = a.y() + (x0 - a.x()) * (b.y() - a.y()) / (b.x() - a.x());
      for (int k = 0, x = x0; k < std::abs(dx); ++k, x += sx, y += step) {
        if (sx > 0 ? x > right : x < left) break;
        if (sx > 0 ? x < left : x > right) continue;
        const int ry = RoundPixel(y);
        if (step > 0 ? ry + lo > bottom : step < 0 && ry + hi < top) break;
        if (ry + hi < top || ry + lo > bottom) continue;
        put(x, ry);
      }
    } else {
      const int sy = dy > 0 ? 1 : -1;
      const double step = sy * (b.x() - a.x()) / (b.y() - a.y());
      double x = a.x() + (y0 - a.y()) * (b.x() - a.x()) / (b.y() - a.y());
      for (int k = 0, y = y0; k < std::abs(dy); ++k, y += sy, x += step) {
        if (sy > 0 ? y > bottom : y < top) break;
        if (sy > 0 ? y < top : y > bottom) continue;
        const int rx = RoundPixel(x);
        if (step > 0 ? rx + lo > right : step < 0 && rx + hi < left) break;
        if (rx + hi < left || rx + lo > right) continue;
        put(rx, y);
      }
    }
  }
  // The segment with a pen of w pixels across its main direction, the same
  // pixels as PutPen, through px(x, y).
  template <class F>
  static void PenWalk(QPointF a, QPointF b, int x0, int y0, int dx, int dy, int w, bool alongX, F&& px) {
    if (w == 1) {
      SegmentWith(a, b, x0, y0, dx, dy, px);
      return;
    }
    const int lo = -((w - 1) / 2);
    if (alongX)
      SegmentWith(a, b, x0, y0, dx, dy, [&](int x, int y) {
        for (int d = 0; d < w; ++d) px(x, y + lo + d);
      });
    else
      SegmentWith(a, b, x0, y0, dx, dy, [&](int x, int y) {
        for (int d = 0; d < w; ++d) px(x + lo + d, y);
      });
  }
  template <class F>
  static void SegmentWith(QPointF a, QPointF b, int x0, int y0, int dx, int dy, F&& put) {
    if (std::abs(dx) >= std::abs(dy)) {
      const int sx = dx > 0 ? 1 : -1;
      const double step = sx * (b.y() - a.y()) / (b.x() - a.x());
      double y = a.y() + (x0 - a.x()) * (b.y() - a.y()) / (b.x() - a.x());
      for (int k = 0, x = x0; k < std::abs(dx); ++k, x += sx, y += step) put(x, RoundPixel(y));
    } else {
      const int sy = dy > 0 ? 1 : -1;
      const double step = sy * (b.x() - a.x()) / (b.y() - a.y());
      double x = a.x() + (y0 - a.y()) * (b.x() - a.x()) / (b.y() - a.y());
      for (int k = 0, y = y0; k < std::abs(dy); ++k, y += sy, x += step) put(RoundPixel(x), y);
    }
  }
  void Dot(QPointF p, QRgb rgb, int w) const {
    const int x = RoundPixel(p.x()) - (w - 1) / 2, y = RoundPixel(p.y()) - (w - 1) / 2;
    for (int j = 0; j < w; ++j)
      for (int i = 0; i < w; ++i) Put(x + i, y + j, rgb);
  }

  // The pixels x0..x1 of row y (both inside), clipped.
  void Span(int x0, int x1, int y, QRgb rgb) const {
    if (y < top || y > bottom) return;
    x0 = std::max(x0, left);
    x1 = std::min(x1, right);
    if (x0 > x1) return;
    QRgb* d = bits + y * stride;
    switch (op) {
      case Op::kCopy: {
        const QRgb c = rgb | 0xFF000000u;
        for (int x = x0; x <= x1; ++x) d[x] = c;
        break;
      }
      case Op::kXor:
        for (int x = x0; x <= x1; ++x) d[x] = ((d[x] ^ rgb) & 0x00FFFFFFu) | 0xFF000000u;
        break;
      case Op::kOverBase: {
        const QRgb* b = base + y * stride;
        for (int x = x0; x <= x1; ++x) d[x] = ((rgb ^ b[x]) & 0x00FFFFFFu) | 0xFF000000u;
        break;
      }
    }
  }

  // Corners of a triangle this writer fills the way the QPainter's aliased
  // polygon fill does, so a fill looks the same whichever paints it: no
  // corner further than this from the origin either way (the QPainter cuts
  // polygons beyond its coordinate limit in its own way).
  static constexpr int kTriangleReach = 16384;
  static bool TakesTriangle(const int32_t* xy) {
    for (int i = 0; i < 6; ++i)
      if (xy[i] < -kTriangleReach || xy[i] > kTriangleReach) return false;
    return true;
  }
  // The triangle with pixel corners (xy[0], xy[1]) .. (xy[4], xy[5]), filled
  // as the QPainter fills it inside the clip `rows` (the picture's clip, both
  // edges inside, whatever part of the picture this writer covers). Each edge
  // covers the rows whose centre line lies between its ends (top inside,
  // bottom not) and within the clip's rows; it crosses a row at the row's
  // centre, half a pixel to the right, in 16.16 fixed point: worked out at
  // its first row and stepped by its truncated slope from there. Where an
  // edge runs past the clip's left or right side, that part is replaced by a
  // piece standing on the side, split at the row the QPainter works out.
  // In a row, the pixels between every odd crossing and the next are
  // covered (the left pixel inside, the right not). With the first row and
  // the split rows as the QPainter takes them, every crossing is the
  // QPainter's to the last bit.
  void Triangle(const int32_t* xy, QRgb rgb, const QRect& rows) const {
    struct Edge {
      int top, bottom;
      int64_t x, step;
    };
    Edge edges[9];  // an edge, and what a side cuts off it twice at most
    int count = 0;
    const int64_t leftFP = int64_t{rows.left()} << 16, rightFP = (int64_t{rows.right()} + 1) << 16;
    const int32_t lowest = std::max({xy[1], xy[3], xy[5]});
    const int clipBottom = std::min(rows.bottom(), lowest - 1);
    const auto onSide = [&](int64_t sideFP, int from, int to) { edges[count++] = Edge{from, to, sideFP, 0}; };
    // Cuts the edge at one side; true when nothing of it is left inside.
    const auto cut = [&](int64_t& x, int& from, int& to, int64_t step, int64_t sideFP) {
      const bool right = sideFP == rightFP;
      if (x == sideFP) {
        if ((step > 0) != right) return false;
        onSide(sideFP, from, to);
        return true;
      }
      const int64_t last = x + step * (to - from);
      if (last == sideFP) {
        if ((step < 0) != right) return false;
        onSide(sideFP, from, to);
        return true;
      }
      if ((last < sideFP) != (x < sideFP)) {
        const auto rowsToSide = static_cast<int64_t>(static_cast<double>(sideFP - x) /
                                                     (static_cast<double>(step) * (1.0 / 65536.0)));
        if ((x < sideFP) != right) {
          // The top part lies outside.
          const int height = static_cast<int>((rowsToSide + 1) >> 16), middle = from + height;
          onSide(sideFP, from, middle);
          if (middle == to) return true;
          x += step * (height + 1);
          from = middle + 1;
        } else {
          // The bottom part lies outside.
          const int height = static_cast<int>(rowsToSide >> 16), middle = from + height;
          if (middle != to) {
            onSide(sideFP, middle + 1, to);
            to = middle;
          }
        }
        return false;
      }
      if ((x < sideFP) != right) {
        onSide(sideFP, from, to);
        return true;
      }
      return false;
    };
    for (int i = 0; i < 3; ++i) {
      int32_t ax = xy[2 * i], ay = xy[2 * i + 1];
      int32_t bx = xy[(2 * i + 2) % 6], by = xy[(2 * i + 3) % 6];
      if (ay > by) {
        std::swap(ax, bx);
        std::swap(ay, by);
      }
      int from = std::max(rows.top(), ay), to = std::min(clipBottom, by - 1);
      if (from > to) continue;
      int64_t x = (int64_t{ax} << 16) + 32768;
      if (bx == ax) {
        onSide(std::clamp(x, leftFP, rightFP), from, to);
        continue;
      }
      const auto step = static_cast<int64_t>(static_cast<double>(bx - ax) / static_cast<double>(by - ay) * 65536.0);
      x += (step * ((int64_t{from - ay} << 16) + 32768)) >> 16;
      if (cut(x, from, to, step, leftFP) || cut(x, from, to, step, rightFP)) continue;
      edges[count++] = Edge{from, to, x, step};
    }
    int rowsTop = INT32_MAX, rowsBottom = INT32_MIN;
    for (int i = 0; i < count; ++i) {
      rowsTop = std::min(rowsTop, edges[i].top);
      rowsBottom = std::max(rowsBottom, edges[i].bottom);
    }
    for (int y = std::max(rowsTop, top), last = std::min(rowsBottom, bottom); y <= last; ++y) {
      int64_t xs[9];
      int n = 0;
      for (int i = 0; i < count; ++i) {
        const Edge& e = edges[i];
        if (y >= e.top && y <= e.bottom) xs[n++] = e.x + (y - e.top) * e.step;
      }
      std::sort(xs, xs + n);
      for (int k = 0; k + 1 < n; k += 2) {
        const int x0 = static_cast<int>(xs[k] >> 16), x1 = static_cast<int>(xs[k + 1] >> 16);
        if (x1 > x0) Span(x0, x1 - 1, y, rgb);
      }
    }
  }
};
