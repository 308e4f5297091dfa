// Inside the painter backend: the walk along a stroked path that clips it
// and cuts it into dashes, and the two takers of its pieces (a collector for
// the QPainter, the image writer's pen).
#pragma once
#include <QPointF>
#include <QtGlobal>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform_qt/qpainter_backend_parts.h"
#include "platform_qt/qpainter_raster.h"

// Only the backend's own file includes this: its pieces stay local to it,
// so the compiler inlines them as it would its own.
namespace qpainter_stroke {
namespace {

// Clips the segment a-b to the rectangle (Liang-Barsky); t0 and t1 are the
// parameters of the visible part. False when nothing is visible.
inline bool ClipSegment(double ax, double ay, double bx, double by, double left, double top, double right,
                 double bottom, double& t0, double& t1) {
  t0 = 0.0;
  t1 = 1.0;
  const double dx = bx - ax, dy = by - ay;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {ax - left, right - ax, ay - top, bottom - ay};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0.0) {
      if (q[i] < 0.0) return false;
      continue;
    }
    const double r = q[i] / p[i];
    if (p[i] < 0.0) {
      if (r > t1) return false;
      t0 = std::max(t0, r);
    } else {
      if (r < t0) return false;
      t1 = std::min(t1, r);
    }
  }
  return t0 <= t1;
}

// Collects the visible pieces of a stroked path as polylines in one flat
// buffer. Pieces that meet are joined, so a dash runs on around a corner.
class PieceCollector {
 public:
  PieceCollector(std::vector<QPointF>& points, std::vector<int>& starts) : points_(points), starts_(starts) {
    points_.clear();
    starts_.clear();
  }
  void Add(double ax, double ay, double bx, double by) {
    const QPointF a(Clamp(ax), Clamp(ay)), b(Clamp(bx), Clamp(by));
    if (!open_ || points_.back() != a) {
      starts_.push_back(static_cast<int>(points_.size()));
      points_.push_back(a);
      points_.push_back(b);
    } else if (points_.back() != b) {
      points_.push_back(b);
    }
    open_ = true;
  }
  void Break() { open_ = false; }

 private:
  static double Clamp(double v) { return std::clamp(v, -1.0e7, 1.0e7); }
  std::vector<QPointF>& points_;
  std::vector<int>& starts_;
  bool open_ = false;
};

// The visible pieces of a stroked path, in order, handed to `pieces` (Add for
// a piece's next part, Break where it ends): clipped to the box left..bottom
// with the pen's margin, cut into dashes (mask, bit pixels per mask bit, the
// pattern running on along the whole path), and without the segments wholly
// above rowsTop or below rowsBottom.
// The pattern cell at v cells along a path: floor(v) without the library
// call (a call per segment of a dashed path), exact for any v the clamped
// coordinates give.
inline int64_t FloorCell(double v) {
  v = std::clamp(v, -4.0e18, 4.0e18);
  const auto t = static_cast<int64_t>(v);
  return static_cast<double>(t) > v ? t - 1 : t;
}

// With allInside every point lies inside the box and the rows (the caller
// knows), so nothing is clipped or passed over; with boxInside every point
// lies inside the box, so nothing is clipped, but the segments outside the
// rows are still passed over.
template <bool allInside = false, bool boxInside = allInside, class Pieces>
[[gnu::always_inline]] inline void WalkStroke(const QPointF* points, size_t count, bool solid, uint16_t mask,
                                              double bit, double left, double top, double right, double bottom,
                                              double rowsTop, double rowsBottom, Pieces& pieces) {
  double along = 0.0;  // pixels from the start of the path
  if (count == 1) pieces.Add(points[0].x(), points[0].y(), points[0].x(), points[0].y());
  const auto inside = [&](double x, double y) { return x >= left && x <= right && y >= top && y <= bottom; };
  for (size_t i = 1; i < count; ++i) {
    const double ax = points[i - 1].x(), ay = points[i - 1].y();
    const double bx = points[i].x(), by = points[i].y();
    const double len = solid ? 0.0 : qpainter_parts::PathLength(bx - ax, by - ay);  // only dashes need it
    if (!allInside && ((ay < rowsTop && by < rowsTop) || (ay > rowsBottom && by > rowsBottom))) {
      pieces.Break();
      along += len;
      continue;
    }
    // A segment with both ends in the box is kept whole: the clip would give
    // exactly 0 and 1, so the sums below come out the same without it.
    double t0 = 0.0, t1 = 1.0;
    if (!boxInside && !(inside(ax, ay) && inside(bx, by)) &&
        !ClipSegment(ax, ay, bx, by, left, top, right, bottom, t0, t1)) {
      pieces.Break();
      along += len;
      continue;
    }
    if (t0 > 0.0) pieces.Break();
    if (solid || len == 0.0) {
      if (solid || (mask & (0x8000u >> (FloorCell(along / bit) & 15))))
        pieces.Add(ax + (bx - ax) * t0, ay + (by - ay) * t0, ax + (bx - ax) * t1, ay + (by - ay) * t1);
    } else {
      // Walk the pattern's cells over the visible part of the segment.
      // A cell that starts where the one before ended starts at the same
      // place along the segment: its division is already done.
      const double s = along + t0 * len, e = along + t1 * len;
      double lastEnd = -1.0, lastU = 0.0;
      for (int64_t cell = FloorCell(s / bit); cell * bit <= e; ++cell) {
        const double cs = std::max(s, cell * bit), ce = std::min(e, (cell + 1) * bit);
        if (ce < cs) continue;
        if (mask & (0x8000u >> (cell & 15))) {
          const double u0 = cs == lastEnd ? lastU : (cs - along) / len, u1 = (ce - along) / len;
          lastEnd = ce;
          lastU = u1;
          pieces.Add(ax + (bx - ax) * u0, ay + (by - ay) * u0, ax + (bx - ax) * u1, ay + (by - ay) * u1);
        } else {
          pieces.Break();
        }
      }
    }
    if (t1 < 1.0) pieces.Break();
    along += len;
  }
}

// The pieces straight into an image writer's pen as they come: the points
// the piece collector would keep, joined where they meet, each piece segment
// by segment and a piece of one repeated point as a dot, in the order Emit
// draws them, so even an XOR stroke gets the same pixels.
// With `inside`, the whole path lies inside the writer's clip with its pen
// (and far inside the clamp). With `columnsInside`, it lies inside the
// clip's columns with its pen and inside the stroke box, but may run past
// the clip's rows (a stroke across a band's edge): each segment whose ends
// lie inside the rows with the pen's reach (as the writer's Holds asks) is
// written without a check per pixel, the others clipped.
enum class Within { kNothing, kClip, kColumns };
template <class Pen, Within within = Within::kNothing>
class WrittenPieces {
  static constexpr bool inside = within != Within::kNothing;

 public:
  explicit WrittenPieces(const Pen& pen) : pen_(pen) {
    if constexpr (within == Within::kColumns) {
      const double reach = pen.w + 2.0;
      rowsLo_ = pen.r.top + reach;
      rowsHi_ = pen.r.bottom - reach;
    }
  }
  ~WrittenPieces() { Break(); }
  [[gnu::always_inline]] void Add(double ax, double ay, double bx, double by) {
    const QPointF a = inside ? QPointF(ax, ay) : QPointF(Clamp(ax), Clamp(ay));
    const QPointF b = inside ? QPointF(bx, by) : QPointF(Clamp(bx), Clamp(by));
    if (!open_ || !Same(back_, a)) {
      Break();
      open_ = true;
      first_ = a;
      back_ = b;
      count_ = 2;
      backX_ = RoundPixel(b.x());
      backY_ = RoundPixel(b.y());
      Segment(a, RoundPixel(a.x()), RoundPixel(a.y()));
    } else if (!Same(back_, b)) {
      const QPointF from = back_;
      const int fromX = backX_, fromY = backY_;
      back_ = b;
      backX_ = RoundPixel(b.x());
      backY_ = RoundPixel(b.y());
      Segment(from, fromX, fromY);
      ++count_;
    }
  }
  void Break() {
    if (open_ && count_ == 2 && Same(first_, back_)) pen_.Dot(first_);
    open_ = false;
  }

 private:
  static double Clamp(double v) { return std::clamp(v, -1.0e7, 1.0e7); }
  // QPointF's own (fuzzy) equality, its plain answers first: equal numbers
  // are equal, and numbers more than 1e-5 apart are not, for any value up
  // to the clamp (or inside the clip), since fuzzy equality asks for a
  // difference of 1e-12 of the smaller one at most. Pieces are mostly one
  // or the other.
  [[gnu::always_inline]] static bool Same(QPointF p, QPointF q) {
    const double dx = p.x() - q.x(), dy = p.y() - q.y();
    if (dx == 0.0 && dy == 0.0) return true;
    if (std::abs(dx) > 1.0e-5 || std::abs(dy) > 1.0e-5) return false;
    // QPointF::operator== written out, so that it stays inline here.
    const auto near = [](double a, double b) { return !a || !b ? qFuzzyIsNull(a - b) : qFuzzyCompare(a, b); };
    return near(p.x(), q.x()) && near(p.y(), q.y());
  }
  // The segment from a (rounded to x0, y0) to the piece's end.
  void Segment(QPointF a, int x0, int y0) const {
    if constexpr (within == Within::kClip) {
      pen_.template SegmentIn<true>(a, x0, y0, back_, backX_, backY_);
    } else if constexpr (within == Within::kColumns) {
      const double lo = std::min(a.y(), back_.y()), hi = std::max(a.y(), back_.y());
      if (lo >= rowsLo_ && hi <= rowsHi_)
        pen_.template SegmentIn<true>(a, x0, y0, back_, backX_, backY_);
      else
        pen_.template SegmentIn<false>(a, x0, y0, back_, backX_, backY_);
    } else {
      pen_.template SegmentIn<false>(a, x0, y0, back_, backX_, backY_);
    }
  }
  const Pen& pen_;
  double rowsLo_ = 0, rowsHi_ = 0;  // kColumns: the rows a segment is written unchecked in
  bool open_ = false;
  QPointF first_, back_;
  int backX_ = 0, backY_ = 0;  // back_ rounded: the start of the next segment
  int count_ = 0;
};

}  // namespace
}  // namespace qpainter_stroke
