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

#if defined(__x86_64__) && defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform_qt/qpainter_backend.h"

// ---- Strokes and pixels straight into the image ----
//
// On an image the strokes are rasterised here: no painter is set up per
// call, an XOR stroke touches each of its pixels exactly once (a segment
// leaves out its last pixel, as GDI lines do, so polylines do not XOR their
// corners away), and copy strokes on an XOR overlay can store colour XOR
// base. Other devices (a printer) get the same pieces through the QPainter.

// Nearest integer, halves to even, without a library call. On x86-64 the
// conversion in the default rounding mode does it in one instruction (a
// walk takes one per step); elsewhere adding and taking away 1.5 * 2^52
// leaves the value rounded in that mode. Pixel coordinates here lie far
// inside the range where both give the same integer.
[[gnu::always_inline]] inline int RoundPixel(double v) {
#if defined(__x86_64__) && defined(__SSE2__)
  return _mm_cvtsd_si32(_mm_set_sd(v));
#else
  constexpr double kShift = 6755399441055744.0;
  return static_cast<int>((v + kShift) - kShift);
#endif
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
  // The segment from a towards b, its last pixel left out; the cross
  // coordinate follows the exact line, so curves made of short segments stay
  // smooth. The walk steps along the main direction from the rounded start,
  // so its first pixel can lie up to half a pixel before the segment begins;
  // there the cross coordinate is held within half a pixel of the segment's
  // own span. Otherwise a short, steep piece whose rounded ends look flat
  // (a dash cut off just across a column's middle) follows its steep line
  // back over that half pixel, which can be hundreds of rows, and a band
  // that passes over the piece would miss the pixel the others write.
  void Segment(QPointF a, QPointF b, QRgb rgb, int w) const {
    WithPen(rgb, w, [&](const auto& pen) { pen.Segment(a, b); });
  }
  // The same for a segment known to lie inside the clip with its pen (see
  // Holds): no box to check.
  void SegmentInside(QPointF a, QPointF b, QRgb rgb, int w) const {
    WithPen(rgb, w, [&](const auto& pen) { pen.SegmentInside(a, b); });
  }
  // True when every segment between points in the box x0..x1, y0..y1 lies
  // inside the clip with a pen of w pixels: a walk keeps within a pixel of
  // its rounded ends' box.
  bool Holds(double x0, double y0, double x1, double y1, int w) const {
    const double reach = w + 2.0;
    return x0 - reach >= left && x1 + reach <= right && y0 - reach >= top && y1 + reach <= bottom;
  }
  // The same segment between whole pixels (known: inside the clip with its
  // pen, see Holds).
  template <bool known = false>
  void SegmentBetweenPixels(int x0, int y0, int x1, int y1, QRgb rgb, int w) const {
    WithPen(rgb, w, [&](const auto& pen) { pen.template SegmentBetweenPixels<known>(x0, y0, x1, y1); });
  }

  // What a pixel of a stroke becomes under each op: the stroke's colour,
  // the pixel XOR the colour, or the colour XOR the base image's pixel.
  template <Op O>
  struct PixelOp {
    QRgb rgb;
    qsizetype baseOffset;  // from a pixel of the image to its base pixel
    void operator()(QRgb* q) const {
      if constexpr (O == Op::kCopy)
        *q = rgb;  // opaque already
      else if constexpr (O == Op::kXor)
        *q = ((*q ^ rgb) & 0x00FFFFFFu) | 0xFF000000u;
      else
        *q = ((rgb ^ q[baseOffset]) & 0x00FFFFFFu) | 0xFF000000u;
    }
  };
  // A stroke's pen on this writer: its op and width (W; 0: w pixels) fixed
  // for the whole stroke, so a segment of a curve or a dash costs no choice
  // between them.
  template <Op O, int W>
  struct Pen {
    const Raster& r;
    QRgb rgb;
    int w;
    void Segment(QPointF a, QPointF b) const { SegmentIn<false>(a, b); }
    void SegmentInside(QPointF a, QPointF b) const { SegmentIn<true>(a, b); }
    void Dot(QPointF p) const { r.Dot(p, rgb, w); }
    template <bool known>
    void SegmentIn(QPointF a, QPointF b) const {
      SegmentIn<known>(a, RoundPixel(a.x()), RoundPixel(a.y()), b, RoundPixel(b.x()), RoundPixel(b.y()));
    }
    // The same with the ends already rounded (x0, y0 and x1, y1).
    template <bool known>
    void SegmentIn(QPointF a, int x0, int y0, QPointF b, int x1, int y1) const {
      const int dx = x1 - x0, dy = y1 - y0;
      if (dx == 0 && dy == 0) return;
      if (std::abs(dx) >= std::abs(dy))
        r.Walk<true, known, O, W>(a.x(), a.y(), b.x(), b.y(), x0, y0, x1, y1, rgb, w);
      else
        r.Walk<false, known, O, W>(a.y(), a.x(), b.y(), b.x(), y0, x0, y1, x1, rgb, w);
    }
    template <bool known>
    void SegmentBetweenPixels(int x0, int y0, int x1, int y1) const {
      const int dx = x1 - x0, dy = y1 - y0;
      if (dx == 0 && dy == 0) return;
      if (std::abs(dx) >= std::abs(dy))
        r.Walk<true, known, O, W>(x0, y0, x1, y1, x0, y0, x1, y1, rgb, w);
      else
        r.Walk<false, known, O, W>(y0, x0, y1, x1, y0, x0, y1, x1, rgb, w);
    }
  };
  // Calls f(pen) with the pen of this writer's op and a width of w pixels.
  template <class F>
  void WithPen(QRgb rgb, int w, F&& f) const {
    switch (op) {
      case Op::kCopy: return WithWidth<Op::kCopy>(rgb, w, f);
      case Op::kXor: return WithWidth<Op::kXor>(rgb, w, f);
      case Op::kOverBase: return WithWidth<Op::kOverBase>(rgb, w, f);
    }
  }
  template <Op O, class F>
  void WithWidth(QRgb rgb, int w, F& f) const {
    switch (w) {
      case 1: return f(Pen<O, 1>{*this, rgb, w});
      case 2: return f(Pen<O, 2>{*this, rgb, w});
      case 3: return f(Pen<O, 3>{*this, rgb, w});
      default: return f(Pen<O, 0>{*this, rgb, w});
    }
  }

  // The walk in main (m) and cross (c) coordinates: x and y when alongX, y
  // and x otherwise. From the rounded start m0 it takes |m1 - m0| steps of
  // one pixel; the cross coordinate starts where the exact line meets m0 and
  // grows by the slope per step, summed up step by step; a pen of w pixels
  // (W when not 0) lies across the main direction. Every pixel lies within
  // one pixel of the rounded ends' cross coordinates, so that box with the
  // pen decides between no pixel, no check per pixel and the clipped walk.
  // Kept out of line: inside a path's loop the walk's set-up crowds the
  // loop's own values out of the registers.
  template <bool alongX, bool known, Op O, int W>
  [[gnu::noinline]] void Walk(double am, double ac, double bm, double bc, int m0, int c0, int m1, int c1, QRgb rgb,
                              int w) const {
    if constexpr (W != 0) w = W;
    const int n = std::abs(m1 - m0);
    const int sm = m1 > m0 ? 1 : -1;
    const double num = bc - ac, den = bm - am;
    const double step = (sm > 0 ? num : -num) / den;
    double c = ac;
    if (m0 != am) c += (m0 - am) * num / den;
    const double first = std::clamp(c, std::min(ac, bc) - 0.5, std::max(ac, bc) + 0.5);
    const int penLo = -((w - 1) / 2), penHi = w / 2;
    const int mainLo = alongX ? left : top, mainHi = alongX ? right : bottom;
    const int crossLo = alongX ? top : left, crossHi = alongX ? bottom : right;
    const qsizetype ms = alongX ? sm : sm * stride, cs = alongX ? stride : 1;
    const qsizetype o = (alongX ? qsizetype{m0} : m0 * stride) + penLo * cs;
    const PixelOp<O> px{O == Op::kCopy ? (rgb | 0xFF000000u) : rgb, base ? base - bits : 0};
    if constexpr (!known) {
      const int boxMainLo = std::min(m0, m1), boxMainHi = std::max(m0, m1);
      const int boxCrossLo = std::min(c0, c1) - 1 + penLo, boxCrossHi = std::max(c0, c1) + 1 + penHi;
      if (boxMainHi < mainLo || boxMainLo > mainHi || boxCrossHi < crossLo || boxCrossLo > crossHi) return;
      if (!(boxMainLo >= mainLo && boxMainHi <= mainHi && boxCrossLo >= crossLo && boxCrossHi <= crossHi))
        return Clipped(m0, sm, n, first, c, step, w, o, ms, cs, mainLo, mainHi, crossLo, crossHi, px);
    }
    Steps<W>(bits, o, ms, cs, n, first, c, step, w, px);
  }
  // The walk's pixels through px(pixel), each step and pen pixel checked
  // against the clip. o is the offset of step 0's pen at cross coordinate
  // 0, ms and cs a step's and a cross pixel's offsets.
  template <class Px>
  void Clipped(int m0, int sm, int n, double first, double c, double step, int w, qsizetype o, qsizetype ms,
               qsizetype cs, int mainLo, int mainHi, int crossLo, int crossHi, const Px& px) const {
    // The steps before the clip only sum up the cross coordinate (so every
    // pixel stays the one the whole walk gives); the walk ends where the
    // main coordinate leaves the clip, or where the cross coordinate, which
    // moves one way only, has left it with the pen's reach.
    const int penLo = -((w - 1) / 2);
    const int kFirst = std::max(0, sm > 0 ? mainLo - m0 : m0 - mainHi);
    const int kLast = std::min(n - 1, sm > 0 ? mainHi - m0 : m0 - mainLo);
    for (int k = 0; k < kFirst; ++k) c += step;
    for (int k = kFirst; k <= kLast; ++k, c += step) {
      const int centre = RoundPixel(k == 0 ? first : c), r = centre + penLo;  // r: the pen's first pixel
      if (step > 0 ? r > crossHi : step < 0 && r + w - 1 < crossLo) break;
      const qsizetype at = o + k * ms + centre * cs;
      for (int d = std::max(0, crossLo - r), last = std::min(w - 1, crossHi - r); d <= last; ++d)
        px(bits + (at + d * cs));
    }
  }
  // Straight through the pixels: a pen of W pixels (0: of w) at each of n
  // steps.
  template <int W, class Px>
  static void Steps(QRgb* bits, qsizetype o, qsizetype ms, qsizetype cs, int n, double first, double c, double step,
                    int w, const Px& pixel) {
    // A copy of its own: the colour it holds stays in a register while the
    // pixels are written.
    const Px px = pixel;
    int r = RoundPixel(first);
    for (int k = 0;;) {
      QRgb* q = bits + (o + r * cs);
      if constexpr (W == 0) {
        for (int d = 0; d < w; ++d) px(q + d * cs);
      } else {
        px(q);
        if constexpr (W > 1) px(q + cs);
        if constexpr (W > 2) px(q + 2 * cs);
      }
      if (++k == n) return;
      o += ms;
      c += step;
      r = RoundPixel(c);
    }
  }
  void Dot(QPointF p, QRgb rgb, int w) const {
    const int x = RoundPixel(p.x()) - (w - 1) / 2, y = RoundPixel(p.y()) - (w - 1) / 2;
    for (int j = 0; j < w; ++j)
      for (int i = 0; i < w; ++i) Put(x + i, y + j, rgb);
  }

  // The pixels x0..x1 of the rows y0..y1 (all inside), clipped: the block's
  // spans with the clip taken once.
  void Block(int x0, int x1, int y0, int y1, QRgb rgb) const {
    x0 = std::max(x0, left);
    x1 = std::min(x1, right);
    y0 = std::max(y0, top);
    y1 = std::min(y1, bottom);
    if (x0 > x1) return;
    for (int y = y0; y <= y1; ++y) Row(x0, x1, y, rgb);
  }
  // The pixels x0..x1 of row y (both inside), clipped.
  void Span(int x0, int x1, int y, QRgb rgb) const {
    if (y < top || y > bottom) return;
    x0 = std::max(x0, left);
    x1 = std::min(x1, right);
    if (x0 > x1) return;
    Row(x0, x1, y, rgb);
  }
  // The pixels x0..x1 of row y, all inside the clip.
  void Row(int x0, int x1, int y, QRgb rgb) const {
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
      // At most nine crossings: an insertion sort (std::sort's threshold of
      // sixteen makes the compiler see reads past the array).
      for (int a = 1; a < n; ++a) {
        const int64_t v = xs[a];
        int b = a;
        for (; b > 0 && xs[b - 1] > v; --b) xs[b] = xs[b - 1];
        xs[b] = v;
      }
      for (int k = 0; k + 1 < n; k += 2) {
        const int x0 = static_cast<int>(xs[k] >> 16), x1 = static_cast<int>(xs[k + 1] >> 16);
        if (x1 > x0) Span(x0, x1 - 1, y, rgb);
      }
    }
  }
};
