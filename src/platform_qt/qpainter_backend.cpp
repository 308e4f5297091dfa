// The primitives of the drawing library on an image or any paint device.
// Shapes are mapped to pixels through the library's frame, clipped to it and
// split into dashes here, so they look the same on every device; on an image
// the strokes are then rasterised directly, elsewhere and for fills and texts
// a QPainter paints them aliased.
#include "platform_qt/qpainter_backend.h"
#include "platform_qt/qpainter_backend_parts.h"
#include "platform_qt/qpainter_raster.h"
#include "platform_qt/qpainter_stroke_walk.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <type_traits>

using qpainter_parts::FrameClip;
using qpainter_parts::RgbOf;
using qpainter_parts::RoundPx;
using qpainter_parts::PenPixels;
using qpainter_stroke::PieceCollector;
using qpainter_stroke::WalkStroke;
using qpainter_stroke::WrittenPieces;
using qpainter_stroke::Within;

namespace {

constexpr double kPi = std::numbers::pi;

// Each bit of a dash mask covers this many pixels per unit of pen width, bit
// 15 first. The pattern starts afresh with every primitive call and runs on
// around the corners of rectangles and along arcs and circles.
constexpr double kDashBitPixels = 3.0;

// Largest chord deviation, in pixels, of the polygons that stand for arcs,
// circles and ellipses, and the most corners such a polygon gets.
constexpr double kArcTolerancePx = 0.25;
constexpr int kMaxArcCorners = 20000;

bool IsSolid(int16_t pattern) { return pattern == -1 || pattern == 0; }

// Points of the ellipse arc around (cx, cy) in pixels, from angle a
// counter-clockwise over sweep (radians, drawing orientation), into pts.
void EllipsePoints(double cx, double cy, double rx, double ry, double a, double sweep, std::vector<QPointF>& pts) {
  pts.clear();
  const double r = std::max(rx, ry);
  double corners = 8.0;
  if (r > kArcTolerancePx) {
    const double step = 2.0 * std::acos(1.0 - kArcTolerancePx / r);
    corners = std::max(8.0, std::ceil(2.0 * kPi / step));
  }
  corners = std::min(corners, static_cast<double>(kMaxArcCorners));
  const int n = std::max(1, static_cast<int>(std::ceil(corners * sweep / (2.0 * kPi))));
  pts.reserve(static_cast<size_t>(n) + 1);
  // Stepped by rotation: one sine and cosine for the step, the corners by a
  // rotation each; the end lands exactly where the sweep ends.
  // A whole circle from angle +0 (most of them) takes the start's and the
  // end's sine and cosine from a table of the library's own values.
  static const double kTurnCos = std::cos(2.0 * kPi), kTurnSin = std::sin(2.0 * kPi);
  const bool turnFromZero = a == 0.0 && !std::signbit(a) && sweep == 2.0 * kPi;
  // The step's sine and cosine of a whole turn depend on the corner count
  // only: kept per count (per thread, as the bands paint on threads of their
  // own), so a frame of circles takes them once per size.
  struct TurnStep {
    double c = 0, s = 0;
    bool set = false;
  };
  constexpr int kTurnSteps = 1024;
  thread_local TurnStep turnSteps[kTurnSteps];
  double dc = 0, ds = 0;
  if (turnFromZero && n < kTurnSteps) {
    TurnStep& t = turnSteps[n];
    if (!t.set) t = {std::cos(sweep / n), std::sin(sweep / n), true};
    dc = t.c;
    ds = t.s;
  } else {
    dc = std::cos(sweep / n);
    ds = std::sin(sweep / n);
  }
  double c = turnFromZero ? 1.0 : std::cos(a), sn = turnFromZero ? 0.0 : std::sin(a);
  for (int i = 0; i < n; ++i) {
    pts.emplace_back(cx + rx * c, cy - ry * sn);
    const double nc = c * dc - sn * ds;
    sn = sn * dc + c * ds;
    c = nc;
  }
  const double endCos = turnFromZero ? kTurnCos : std::cos(a + sweep);
  const double endSin = turnFromZero ? kTurnSin : std::sin(a + sweep);
  pts.emplace_back(cx + rx * endCos, cy - ry * endSin);
}

// A box holding every point EllipsePoints gives around (cx, cy): the half
// axes, with room for the rounding the rotation from corner to corner sums up.
std::array<double, 4> AroundEllipse(double cx, double cy, double rx, double ry) {
  const double sx = rx * (1.0 + 1.0e-9) + 1.0e-6, sy = ry * (1.0 + 1.0e-9) + 1.0e-6;
  return {cx - sx, cy - sy, cx + sx, cy + sy};
}

}  // namespace

QColor ColorFromWin(int32_t colour) { return QColor(RgbOf(colour)); }

int32_t WinFromColor(const QColor& colour) {
  return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}

QPainterBackend::QPainterBackend() : shape_(std::make_unique<Shape>()), raster_(std::make_unique<Raster>()) {}

QPainterBackend::~QPainterBackend() { End(); }

void QPainterBackend::SetTarget(QPaintDevice* target, const QImage* xorBase) {
  if (target == target_ && xorBase == xorBase_) return;
  End();
  target_ = target;
  targetImage_ = dynamic_cast<QImage*>(target);
  if (targetImage_ && targetImage_->format() != QImage::Format_RGB32 &&
      targetImage_->format() != QImage::Format_ARGB32 && targetImage_->format() != QImage::Format_ARGB32_Premultiplied)
    targetImage_ = nullptr;  // painted through the QPainter only
  xorBase_ = targetImage_ && xorBase && xorBase->size() == targetImage_->size() ? xorBase : nullptr;
}

void QPainterBackend::SetMode(Mode mode) {
  if (mode == mode_) return;
  FlushOps();
  FlushPixels();
  mode_ = mode;
  rasterValid_ = false;
  if (painter_) {
    painter_->setCompositionMode(mode_ == Mode::Xor ? QPainter::RasterOp_SourceXorDestination
                                                    : QPainter::CompositionMode_SourceOver);
  }
}

void QPainterBackend::End() {
  FlushOps();
  FlushPixels();
  EndPainter();
  rasterValid_ = false;  // the owner may resize or replace the image now
}

void QPainterBackend::EndPainter() {
  if (painter_) {
    painter_->end();
    painter_.reset();
    rasterValid_ = false;
  }
}

QPainter* QPainterBackend::Painter() {
  if (!target_) return nullptr;
  if (!painter_) {
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(target_)) {
      painter_.reset();
      return nullptr;
    }
    painter_->setRenderHint(QPainter::Antialiasing, false);
    painter_->setCompositionMode(mode_ == Mode::Xor ? QPainter::RasterOp_SourceXorDestination
                                                    : QPainter::CompositionMode_SourceOver);
  }
  // The frame may have changed since the last primitive.
  const QRect clip = Clip();
  if (!painter_->hasClipping() || painter_->clipBoundingRect().toAlignedRect() != clip)
    painter_->setClipRect(clip);
  return painter_.get();
}

// The image writer (QPainterBackend::Raster) is in qpainter_raster.h.

QPainterBackend::Raster QPainterBackend::RasterFor(bool setPixel) {
  if (band_) {
    // A band's painter: the pixels the flush took, its rows only; the same
    // for every stroke of a list.
    if (band_->rasterValid[setPixel]) return *bandRaster_[setPixel];
    Raster r;
    r.bits = band_->bits;
    r.stride = band_->stride;
    const QRect clip = Clip() & targetImage_->rect();
    r.left = clip.left();
    r.right = clip.right();
    r.top = std::max(clip.top(), band_->top);
    r.bottom = std::min(clip.bottom(), band_->bottom);
    if (band_->base && (setPixel || mode_ == Mode::Copy)) {
      r.op = Raster::Op::kOverBase;
      r.base = band_->base;
    } else if (!setPixel && mode_ == Mode::Xor) {
      r.op = Raster::Op::kXor;
    }
    if (!bandRaster_[setPixel]) bandRaster_[setPixel] = std::make_unique<Raster>();
    *bandRaster_[setPixel] = r;
    band_->rasterValid[setPixel] = true;
    return r;
  }
  EndPainter();
  const DrawFrameMapping& f = CurrentDrawFrame();
  // A shared image would detach on its next bits(): take them again then.
  if (rasterValid_ && rasterSetPixel_ == setPixel && rasterFrameW_ == f.widthPx && rasterFrameH_ == f.heightPx &&
      targetImage_->isDetached())
    return *raster_;
  Raster r;
  r.bits = reinterpret_cast<QRgb*>(targetImage_->bits());
  r.stride = targetImage_->bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
  const QRect clip = Clip() & targetImage_->rect();
  r.left = clip.left();
  r.top = clip.top();
  r.right = clip.right();
  r.bottom = clip.bottom();
  if (xorBase_ && (setPixel || mode_ == Mode::Copy)) {
    r.op = Raster::Op::kOverBase;
    r.base = reinterpret_cast<const QRgb*>(xorBase_->constBits());
  } else if (!setPixel && mode_ == Mode::Xor) {
    r.op = Raster::Op::kXor;
  }
  *raster_ = r;
  rasterValid_ = true;
  rasterSetPixel_ = setPixel;
  rasterFrameW_ = f.widthPx;
  rasterFrameH_ = f.heightPx;
  return r;
}


void QPainterBackend::StrokePath(const std::vector<QPointF>& points, int32_t colour, int16_t pattern,
                                 int16_t width) {
  StrokePath(points.data(), points.size(), colour, pattern, width);
}

void QPainterBackend::StrokePath(const QPointF* points, size_t count, int32_t colour, int16_t pattern,
                                 int16_t width, const double* holding) {
  if (!target_ || count == 0) return;
  const DrawFrameMapping& f = CurrentDrawFrame();
  const int pen = PenPixels(width);
  const double margin = 4.0 + pen;
  const double left = -margin, top = -margin;
  const double right = std::max(0, f.widthPx) + margin, bottom = std::max(0, f.heightPx) + margin;
  const bool solid = IsSolid(pattern);
  const uint16_t mask = static_cast<uint16_t>(pattern);
  const double bit = kDashBitPixels * pen;
  // A band's painter passes over the segments wholly above or below its rows
  // (with the pen's reach), unclipped: the segments it keeps are the same
  // segments, so its rows get exactly the pixels of the whole-image path, and
  // the pieces it breaks end outside its rows.
  const double rowsTop = band_ ? band_->top - margin : -1.0e18;
  const double rowsBottom = band_ ? band_->bottom + margin : 1.0e18;
  if (band_ && targetImage_) {
    // A band's strokes go to its image writer piece by piece, with nothing
    // collected first (what Emit would do with them, less the list).
    if (!band_->rasterValid[0]) RasterFor(false);
    const Raster& r = *bandRaster_[0];
    if (count > 1) {
      // A path inside the band with its pen, as a rule (a curve's many
      // short segments): nothing to clip or pass over, and no box to check
      // per segment.
      // The caller's box when it has one and that does, else the points' own.
      double box[4];
      const auto pointsBox = [&] {
        double x0 = points[0].x(), y0 = points[0].y(), x1 = x0, y1 = y0;
        for (size_t i = 1; i < count; ++i) {
          x0 = std::min(x0, points[i].x());
          x1 = std::max(x1, points[i].x());
          y0 = std::min(y0, points[i].y());
          y1 = std::max(y1, points[i].y());
        }
        box[0] = x0, box[1] = y0, box[2] = x1, box[3] = y1;
        return r.Holds(x0, y0, x1, y1, pen);
      };
      if ((holding && r.Holds(holding[0], holding[1], holding[2], holding[3], pen)) || pointsBox()) {
        r.WithPen(RgbOf(colour), pen, [&](const auto& p) {
          WrittenPieces<std::decay_t<decltype(p)>, Within::kClip> inside(p);
          // Solid or dashed, each its own loop.
          if (solid)
            WalkStroke<true>(points, count, true, mask, bit, left, top, right, bottom, rowsTop, rowsBottom, inside);
          else
            WalkStroke<true>(points, count, false, mask, bit, left, top, right, bottom, rowsTop, rowsBottom, inside);
        });
        return;
      }
      // A path across the band's edge, as a rule, but inside its columns
      // and the stroke box: nothing to clip, the segments off the band's
      // rows passed over, those well inside them written unchecked.
      const double reach = pen + 2.0;
      if (box[0] - reach >= r.left && box[2] + reach <= r.right && box[0] >= left && box[2] <= right &&
          box[1] >= top && box[3] <= bottom) {
        r.WithPen(RgbOf(colour), pen, [&](const auto& p) {
          WrittenPieces<std::decay_t<decltype(p)>, Within::kColumns> across(p);
          if (solid)
            WalkStroke<false, true>(points, count, true, mask, bit, left, top, right, bottom, rowsTop, rowsBottom,
                                    across);
          else
            WalkStroke<false, true>(points, count, false, mask, bit, left, top, right, bottom, rowsTop, rowsBottom,
                                    across);
        });
        return;
      }
    }
    r.WithPen(RgbOf(colour), pen, [&](const auto& p) {
      WrittenPieces<std::decay_t<decltype(p)>> pieces(p);
      WalkStroke(points, count, solid, mask, bit, left, top, right, bottom, rowsTop, rowsBottom, pieces);
    });
    return;
  }
  Shape& shape = *shape_;
  shape.Clear();
  PieceCollector pieces(shape.points, shape.starts);
  WalkStroke(points, count, solid, mask, bit, left, top, right, bottom, rowsTop, rowsBottom, pieces);
  if (shape.starts.empty()) return;
  shape.rgb = RgbOf(colour);
  shape.penPixels = pen;
  Emit(shape);
}

namespace {

// The pieces of one polyline: [from, to) of the shape's points.
std::pair<int, int> PolylineRange(const std::vector<int>& starts, size_t k, size_t pointCount) {
  const int to = k + 1 < starts.size() ? starts[k + 1] : static_cast<int>(pointCount);
  return {starts[k], to};
}

}  // namespace

void QPainterBackend::DrawShape(QPainter& p, const Shape& s) {
  const QColor c(s.rgb);
  if (!s.starts.empty() || !s.pixels.empty()) {
    // One-pixel cosmetic pens; wider strokes are neighbouring one-pixel
    // lines, as on the image. Flat ends: a dash covers exactly its bits.
    QPen pen(c);
    pen.setWidth(0);
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const int w = s.penPixels;
    for (size_t k = 0; k < s.starts.size(); ++k) {
      const auto [from, to] = PolylineRange(s.starts, k, s.points.size());
      const QPointF* pts = s.points.data() + from;
      const int n = to - from;
      if (n == 1 || (n == 2 && pts[0] == pts[1])) {
        for (int d = 0; d < w; ++d)
          for (int e = 0; e < w; ++e) p.drawPoint(pts[0] + QPointF(d - (w - 1) / 2, e - (w - 1) / 2));
        continue;
      }
      for (int i = 1; i < n; ++i) {
        const QPointF a = pts[i - 1], b = pts[i];
        const bool alongX = std::abs(b.x() - a.x()) >= std::abs(b.y() - a.y());
        for (int d = 0; d < w; ++d) {
          const double off = d - (w - 1) / 2;
          const QPointF o = alongX ? QPointF(0.0, off) : QPointF(off, 0.0);
          p.drawLine(a + o, b + o);
        }
      }
    }
    if (!s.pixels.empty()) p.drawPoints(s.pixels.data(), static_cast<int>(s.pixels.size()));
  }
  if (!s.fill.isEmpty()) {
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(s.fill);
  }
  if (!s.rings.isEmpty()) {
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPath(s.rings);
  }
  if (!s.text.isEmpty() && s.font) {
    p.save();
    p.setPen(c);
    p.setFont(*s.font);
    p.translate(s.origin);
    p.rotate(-s.angle);
    p.drawText(QPointF(0.0, -QFontMetricsF(*s.font).descent()), s.text);
    p.restore();
  }
}

void QPainterBackend::Emit(const Shape& shape) {
  if (!target_) return;
  FlushOps();
  FlushPixels();
  const bool strokesOnly = shape.fill.isEmpty() && shape.rings.isEmpty() && shape.text.isEmpty();
  if (targetImage_ && strokesOnly) {
    const Raster r = RasterFor(false);
    if (!band_) {
      // The box of what the stroke can reach, for the screen update.
      double x0 = 1e18, y0 = 1e18, x1 = -1e18, y1 = -1e18;
      for (const QPointF& p : shape.points) {
        x0 = std::min(x0, p.x());
        y0 = std::min(y0, p.y());
        x1 = std::max(x1, p.x());
        y1 = std::max(y1, p.y());
      }
      for (const QPoint& p : shape.pixels) {
        x0 = std::min<double>(x0, p.x());
        y0 = std::min<double>(y0, p.y());
        x1 = std::max<double>(x1, p.x());
        y1 = std::max<double>(y1, p.y());
      }
      const int pad = shape.penPixels + 2;
      if (x0 <= x1)
        Touch(QRect(QPoint(RoundPx(x0) - pad, RoundPx(y0) - pad), QPoint(RoundPx(x1) + pad, RoundPx(y1) + pad)));
    }
    for (size_t k = 0; k < shape.starts.size(); ++k) {
      const auto [from, to] = PolylineRange(shape.starts, k, shape.points.size());
      const QPointF* pts = shape.points.data() + from;
      const int n = to - from;
      if (n == 1 || (n == 2 && pts[0] == pts[1])) {
        r.Dot(pts[0], shape.rgb, shape.penPixels);
        continue;
      }
      for (int i = 1; i < n; ++i) r.Segment(pts[i - 1], pts[i], shape.rgb, shape.penPixels);
    }
    for (const QPoint& px : shape.pixels) r.Put(px.x(), px.y(), shape.rgb);
    return;
  }
  if (xorBase_ && mode_ == Mode::Copy) {
    touchedAll_ = true;
    EmitOverXorBase(shape);
    return;
  }
  touchedAll_ = true;
  if (QPainter* p = Painter()) DrawShape(*p, shape);
}

// Fills and texts in copy mode on an XOR overlay: painted onto a scratch
// image of their own size, and every pixel they cover gets colour XOR base.
void QPainterBackend::EmitOverXorBase(const Shape& shape) {
  QRect box;
  if (!shape.fill.isEmpty()) box |= shape.fill.boundingRect().toAlignedRect().adjusted(-1, -1, 1, 1);
  if (!shape.rings.isEmpty()) box |= shape.rings.boundingRect().toAlignedRect().adjusted(-1, -1, 1, 1);
  if (!shape.text.isEmpty() && shape.font) {
    QTransform t;
    t.translate(shape.origin.x(), shape.origin.y());
    t.rotate(-shape.angle);
    const QFontMetricsF fm(*shape.font);
    const QRectF r(0.0, -fm.height(), fm.horizontalAdvance(shape.text) + fm.height(), fm.height() * 2);
    box |= t.mapRect(r).toAlignedRect();
  }
  box &= Clip() & targetImage_->rect();
  if (box.isEmpty()) return;
  QImage scratch(box.size(), QImage::Format_ARGB32_Premultiplied);
  scratch.fill(Qt::transparent);
  {
    QPainter p(&scratch);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.translate(-box.topLeft());
    DrawShape(p, shape);
  }
  const Raster r = RasterFor(true);
  for (int y = 0; y < box.height(); ++y) {
    const QRgb* s = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
    for (int x = 0; x < box.width(); ++x)
      if (qAlpha(s[x]) != 0) r.Put(box.left() + x, box.top() + y, shape.rgb);
  }
}

void QPainterBackend::FlushPixels() {
  if (pixels_.empty()) return;
  std::vector<PendingPixel> pending;
  pending.swap(pixels_);
  QPainter* p = Painter();
  if (!p) return;
  // Setting a pixel ignores the drawing mode.
  p->setCompositionMode(QPainter::CompositionMode_Source);
  size_t i = 0;
  std::vector<QPoint> run;
  while (i < pending.size()) {
    const QRgb rgb = pending[i].rgb;
    run.clear();
    while (i < pending.size() && pending[i].rgb == rgb) {
      run.emplace_back(pending[i].x, pending[i].y);
      ++i;
    }
    QPen pen{QColor(rgb)};
    pen.setWidth(0);
    p->setPen(pen);
    p->drawPoints(run.data(), static_cast<int>(run.size()));
  }
  p->setCompositionMode(mode_ == Mode::Xor ? QPainter::RasterOp_SourceXorDestination
                                           : QPainter::CompositionMode_SourceOver);
}

void QPainterBackend::SetPixel(int32_t px, int32_t py, int32_t colour) {
  if (!target_) return;
  if (Defer()) {
    const Op op{.kind = Op::Kind::kPixels, .v = {px, px, py, py}, .colour = colour};
    Record(op, px, py, px, py);
    return;
  }
  if (targetImage_) {
    RasterFor(true).Put(px, py, RgbOf(colour));
    if (!band_) Touch(QRect(px, py, 1, 1));
    return;
  }
  pixels_.push_back({px, py, RgbOf(colour)});
}

void QPainterBackend::WinLongLineVE(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour,
                                    int16_t pattern, int16_t width) {
  int32_t ax, ay, bx, by;
  const DrawFrameMapping& f = CurrentDrawFrame();
  qpainter_parts::MillimeterToPixelIn(f, x1, y1, ax, ay);
  qpainter_parts::MillimeterToPixelIn(f, x2, y2, bx, by);
  WinLongLineDirect(ax, ay, bx, by, colour, pattern, width);
}

void QPainterBackend::WinLongLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour) {
  WinLongLineVE(x1, y1, x2, y2, colour, kSolidPattern, 1);
}

void QPainterBackend::WinLongLineB(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour) {
  int32_t ax, ay, bx, by;
  MillimeterToPixel(x1, y1, ax, ay);
  MillimeterToPixel(x2, y2, bx, by);
  StrokePath({QPointF(ax, ay), QPointF(bx, ay), QPointF(bx, by), QPointF(ax, by), QPointF(ax, ay)},
             colour, kSolidPattern, 1);
}

void QPainterBackend::SetPixelRow(int32_t fromPx, int32_t toPx, int32_t py, int32_t colour) {
  if (!target_ || fromPx > toPx) return;
  if (Defer()) {
    const Op op{.kind = Op::Kind::kPixels, .v = {fromPx, toPx, py, py}, .colour = colour};
    Record(op, fromPx, py, toPx, py);
    return;
  }
  if (targetImage_) {
    const Raster r = RasterFor(true);
    const QRgb rgb = RgbOf(colour);
    for (int32_t x = fromPx; x <= toPx; ++x) r.Put(x, py, rgb);
    if (!band_) Touch(QRect(QPoint(fromPx, py), QPoint(toPx, py)));
    return;
  }
  for (int32_t x = fromPx; x <= toPx; ++x) pixels_.push_back({x, py, RgbOf(colour)});
}

void QPainterBackend::SetPixelBlock(int32_t fromPx, int32_t toPx, int32_t fromPy, int32_t toPy, int32_t colour) {
  if (!target_ || fromPx > toPx || fromPy > toPy) return;
  if (Defer()) {
    EmitWaitingBlock();
    blockWaiting_ = true;
    block_[0] = fromPx;
    block_[1] = toPx;
    block_[2] = fromPy;
    block_[3] = toPy;
    block_[4] = colour;
    blockFrame_ = CurrentDrawFrame();
    return;
  }
  if (band_ && targetImage_) {
    // A band's point marker: row by row into its image writer.
    if (!band_->rasterValid[1]) RasterFor(true);
    const Raster& r = *bandRaster_[1];
    r.Block(fromPx, toPx, fromPy, toPy, RgbOf(colour));
    return;
  }
  for (int32_t y = fromPy; y <= toPy; ++y) SetPixelRow(fromPx, toPx, y, colour);
}

void QPainterBackend::WinLongLineDirect(int32_t px1, int32_t py1, int32_t px2, int32_t py2,
                                        int32_t colour, int16_t pattern, int16_t width) {
  if (Defer()) {
    Op op{.kind = Op::Kind::kLine, .pattern = pattern, .width = width,
          .v = {px1, py1, px2, py2}, .colour = colour};
    const double pad = PenPixels(width) + 1;
    RecordLine(op, std::min(px1, px2) - pad, std::min(py1, py2) - pad, std::max(px1, px2) + pad,
           std::max(py1, py2) + pad);
    return;
  }
  if (band_ && IsSolid(pattern) && target_) {
    // A waiting solid line with both ends inside the stroke margin of the
    // frame: the path would keep it whole, as one piece, so it goes to the
    // image writer straight away (curves are many such short lines).
    const DrawFrameMapping& f = CurrentDrawFrame();
    const int pen = PenPixels(width);
    const int64_t margin = 4 + pen;
    const int64_t right = std::max(0, f.widthPx) + margin, bottom = std::max(0, f.heightPx) + margin;
    const auto inside = [&](int64_t x, int64_t y) { return x >= -margin && x <= right && y >= -margin && y <= bottom; };
    if (inside(px1, py1) && inside(px2, py2)) {
      if (!pixels_.empty()) FlushPixels();
      if (!band_->rasterValid[0]) RasterFor(false);
      const Raster& r = *bandRaster_[0];
      if (px1 == px2 && py1 == py2)
        r.Dot(QPointF(px1, py1), RgbOf(colour), pen);
      else if (r.Holds(std::min(px1, px2), std::min(py1, py2), std::max(px1, px2), std::max(py1, py2), pen))
        r.SegmentBetweenPixels<true>(px1, py1, px2, py2, RgbOf(colour), pen);
      else
        r.SegmentBetweenPixels(px1, py1, px2, py2, RgbOf(colour), pen);
      return;
    }
  }
  line_.resize(2);
  line_[0] = QPointF(px1, py1);
  line_[1] = QPointF(px2, py2);
  StrokePath(line_, colour, pattern, width);
}

void QPainterBackend::WinLongArcVE(int32_t cx, int32_t cy, int32_t radius, int32_t colour, float a,
                                   float b, int16_t pattern, int16_t width) {
  if (!target_) return;
  int32_t pcx, pcy;
  MillimeterToPixel(cx, cy, pcx, pcy);
  const double r = std::abs(static_cast<double>(radius)) * CurrentDrawFrame().scale;
  if (Defer()) {
    const Op op{.kind = Op::Kind::kArc, .pattern = pattern, .width = width,
                .v = {cx, cy, radius}, .f = {a, b}, .colour = colour};
    const double pad = r + 5 + PenPixels(width);
    Record(op, pcx - pad, pcy - pad, pcx + pad, pcy + pad);
    return;
  }
  // Equal start and end angles (or a whole turn between them) draw the full
  // circle: an arc of no sweep has no use, and a whole turn is what a caller
  // means when it wraps around.
  double sweep = static_cast<double>(b) - static_cast<double>(a);
  sweep = std::fmod(sweep, 2.0 * kPi);
  if (sweep <= 0.0) sweep += 2.0 * kPi;
  const QRectF box(pcx - r, pcy - r, 2 * r, 2 * r);
  if (!box.adjusted(-4, -4, 4, 4).intersects(FrameClip())) return;
  EllipsePoints(pcx, pcy, r, r, a, sweep, arc_);
  const std::array<double, 4> around = AroundEllipse(pcx, pcy, r, r);
  StrokePath(arc_.data(), arc_.size(), colour, pattern, width, around.data());
}

void QPainterBackend::WinLongCircleVE(int32_t cx, int32_t cy, int32_t radius, int32_t colour, float fx, float fy,
                                      int16_t pattern, int16_t width) {
  if (!target_) return;
  int32_t pcx, pcy;
  MillimeterToPixel(cx, cy, pcx, pcy);
  const double r = std::abs(static_cast<double>(radius)) * CurrentDrawFrame().scale;
  const double rx = r * (fx != 0.0f ? std::abs(fx) : 1.0);
  const double ry = r * (fy != 0.0f ? std::abs(fy) : 1.0);
  if (Defer()) {
    const Op op{.kind = Op::Kind::kCircle, .pattern = pattern, .width = width,
                .v = {cx, cy, radius}, .f = {fx, fy}, .colour = colour};
    const double pad = 5 + PenPixels(width);
    Record(op, pcx - rx - pad, pcy - ry - pad, pcx + rx + pad, pcy + ry + pad);
    return;
  }
  const QRectF box(pcx - rx, pcy - ry, 2 * rx, 2 * ry);
  if (!box.adjusted(-4, -4, 4, 4).intersects(FrameClip())) return;
  EllipsePoints(pcx, pcy, rx, ry, 0.0, 2.0 * kPi, arc_);
  const std::array<double, 4> around = AroundEllipse(pcx, pcy, rx, ry);
  StrokePath(arc_.data(), arc_.size(), colour, pattern, width, around.data());
}

// The thin solid figures of the rubber bands are the general circle with
// unit ratios and the ellipse as a circle of the larger half-axis squeezed
// along the other, so they share its culling, deferral and XOR handling.
void QPainterBackend::WinLongCircle(int32_t cx, int32_t cy, int32_t radius, int32_t colour) {
  WinLongCircleVE(cx, cy, radius, colour, 0.0f, 0.0f, kSolidPattern, 1);
}

void QPainterBackend::WinLongEllipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour) {
  const double ax = std::abs(static_cast<double>(x2) - x1), ay = std::abs(static_cast<double>(y2) - y1);
  const double r = std::max(ax, ay);
  if (r == 0.0) return WinLongCircleVE(x1, y1, 0, colour, 0.0f, 0.0f, kSolidPattern, 1);
  const int32_t radius = static_cast<int32_t>(std::min(r, 2147483647.0));
  // A ratio of exactly 0 stands for 1, so a flat ellipse gets the smallest positive one.
  auto ratio = [r](double a) { return a == 0.0 ? 1e-9f : static_cast<float>(a / r); };
  WinLongCircleVE(x1, y1, radius, colour, ratio(ax), ratio(ay), kSolidPattern, 1);
}

// The outline from (x, y) along side a = (ax, ay), then side b = (bx, by), in
// hundredths of a millimetre, closed.
void QPainterBackend::StrokeParallelogram(int32_t x, int32_t y, double ax, double ay, double bx, double by,
                                          int32_t colour, int16_t pattern, int16_t width) {
  const double cx[5] = {double(x), x + ax, x + ax + bx, x + bx, double(x)};
  const double cy[5] = {double(y), y + ay, y + ay + by, y + by, double(y)};
  QPointF pts[5];
  for (int i = 0; i < 5; ++i) {
    double px, py;
    MapPointExact(cx[i], cy[i], px, py);
    pts[i] = QPointF(px, py);
  }
  StrokePath(pts, 5, colour, pattern, width);
}

void QPainterBackend::WinLongRectVE(int32_t x, int32_t y, int32_t a, int32_t b, float da, float db,
                                    int32_t colour, int16_t pattern, int16_t width) {
  if (Defer()) {
    const Op op{.kind = Op::Kind::kRect, .pattern = pattern, .width = width,
                .v = {x, y, a, b}, .f = {da, db}, .colour = colour};
    RecordAround(op, x, y, std::abs(static_cast<double>(a)) + std::abs(static_cast<double>(b)), width);
    return;
  }
  StrokeParallelogram(x, y, a * std::cos(static_cast<double>(da)), a * std::sin(static_cast<double>(da)),
                      b * std::cos(static_cast<double>(db)), b * std::sin(static_cast<double>(db)), colour, pattern,
                      width);
}

void QPainterBackend::WinLongRectText(int32_t x, int32_t y, int32_t w, int32_t h, float angle,
                                      int16_t mirror, int32_t colour, int16_t pattern, int16_t width) {
  if (Defer()) {
    const Op op{.kind = Op::Kind::kRectText, .pattern = pattern, .width = width, .extra = mirror,
                .v = {x, y, w, h}, .f = {angle}, .colour = colour};
    RecordAround(op, x, y, std::abs(static_cast<double>(w)) + std::abs(static_cast<double>(h)), width);
    return;
  }
  // The width runs along the angle, the height down from the top edge.
  const double along = angle + ((mirror & 1) ? kPi : 0.0);
  const double down = angle - kPi / 2 + ((mirror & 2) ? kPi : 0.0);
  StrokeParallelogram(x, y, w * std::cos(along), w * std::sin(along), h * std::cos(down), h * std::sin(down), colour,
                      pattern, width);
}

void QPainterBackend::DrawVarPointVE(int32_t x, int32_t y, int32_t colour, int16_t size) {
  if (!target_) return;
  int32_t px, py;
  MillimeterToPixel(x, y, px, py);
  const int s = std::max<int>(0, size);
  if (Defer()) {
    const Op op{.kind = Op::Kind::kPointMark, .extra = size, .v = {x, y}, .colour = colour};
    Record(op, px - s - 2, py - s - 2, px + s + 2, py + s + 2);
    return;
  }
  if (!QRect(px - s - 1, py - s - 1, 2 * s + 3, 2 * s + 3).intersects(FrameClip())) return;
  // Strokes end before their last point, so each arm runs one pixel further;
  // the vertical arm leaves the centre out, so an XOR mark stays whole.
  Shape& shape = *shape_;
  shape.Clear();
  shape.rgb = RgbOf(colour);
  const auto arm = [&](double x0, double y0, double x1, double y1) {
    shape.starts.push_back(static_cast<int>(shape.points.size()));
    shape.points.emplace_back(x0, y0);
    shape.points.emplace_back(x1, y1);
  };
  arm(px - s, py, px + s + 1, py);
  if (s > 0) {
    arm(px, py - s, px, py);
    arm(px, py + 1, px, py + s + 1);
  }
  Emit(shape);
}

void QPainterBackend::DrawArrow(int32_t x, int32_t y, int32_t width, int32_t length, int32_t direction,
                                int32_t colour) {
  const double t = direction / 100.0 * kPi / 180.0;
  const double ux = std::cos(t), uy = std::sin(t);
  const double bx = x + length * ux, by = y + length * uy;
  const double hw = width / 2.0;
  const double px[3] = {double(x), bx - hw * uy, bx + hw * uy};
  const double py[3] = {double(y), by + hw * ux, by - hw * ux};
  int32_t xy[6];
  for (int i = 0; i < 3; ++i) {
    double qx, qy;
    MapPointExact(px[i], py[i], qx, qy);
    xy[2 * i] = RoundPx(qx);
    xy[2 * i + 1] = RoundPx(qy);
  }
  const auto [x0, x1] = std::minmax({xy[0], xy[2], xy[4]});
  const auto [y0, y1] = std::minmax({xy[1], xy[3], xy[5]});
  if (!QRectF(x0, y0, double(x1) - x0, double(y1) - y0).adjusted(-1, -1, 1, 1).intersects(FrameClip())) return;
  if (!target_) return;
  if (targetImage_) {
    // The image writer fills it as the painter would, without finishing the
    // waiting strokes.
    if (Raster::TakesTriangle(xy)) {
      if (Defer())
        RecordTriangle(xy, colour);
      else
        FillTriangle(xy, colour);
      return;
    }
  }
  Shape& shape = *shape_;
  shape.Clear();
  shape.rgb = RgbOf(colour);
  for (int i = 0; i < 3; ++i) shape.fill << QPointF(xy[2 * i], xy[2 * i + 1]);
  Emit(shape);
}

void QPainterBackend::FillPolyPolygon(const CurvePoint* points, const int32_t* counts, int32_t rings,
                                      int32_t colour) {
  if (!target_ || rings <= 0) return;
  Shape& shape = *shape_;
  shape.Clear();
  shape.rings.setFillRule(Qt::WindingFill);
  QPolygonF ring;
  for (int32_t k = 0; k < rings; points += counts[k], ++k) {
    if (counts[k] < 3) continue;
    ring.clear();
    for (int32_t i = 0; i < counts[k]; ++i) {
      double px = 0, py = 0;
      MapPointExact(points[i].x, points[i].y, px, py);
      ring << QPointF(px, py);
    }
    shape.rings.addPolygon(ring);
    shape.rings.closeSubpath();
  }
  if (shape.rings.isEmpty()) return;
  if (!shape.rings.boundingRect().adjusted(-1, -1, 1, 1).intersects(FrameClip())) return;
  shape.rgb = RgbOf(colour);
  Emit(shape);
}

void QPainterBackend::FillTriangle(const int32_t* xy, int32_t colour) {
  FlushOps();
  FlushPixels();
  const Raster r = RasterFor(false);
  r.Triangle(xy, RgbOf(colour), Clip() & targetImage_->rect());
  if (!band_) {
    const auto [x0, x1] = std::minmax({xy[0], xy[2], xy[4]});
    const auto [y0, y1] = std::minmax({xy[1], xy[3], xy[5]});
    Touch(QRect(QPoint(x0, y0), QPoint(x1, y1)));
  }
}
