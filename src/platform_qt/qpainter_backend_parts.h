// What the painter backend's two files share: a stroke waiting in the list,
// a band of rows, and the pixel helpers both use.
#pragma once
#include <QFont>
#include <QPainterPath>
#include <QPoint>
#include <QPointF>
#include <QPolygonF>
#include <QRect>
#include <QRgb>
#include <QString>
#include <QTransform>
#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <optional>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/draw_library.h"
#include "platform_qt/qpainter_backend.h"

// A stroke waiting in the list: the call's own arguments (lines already in
// pixels), and the rows it may touch.
struct QPainterBackend::Op {
  // kPolyline: pairs v[0].. of the polyline points, v[1] of them, colour for
  // odd segments, v[2] for even ones. kTriangle: a filled triangle (an arrow
  // head), its three pixel corners the pairs v[0].. . kText: text v[0] of
  // the list's texts.
  enum class Kind : uint8_t {
    kLine, kArc, kCircle, kRect, kRectText, kPointMark, kPixels, kFill, kPolyline, kTriangle, kText
  };
  Kind kind = Kind::kLine;
  int16_t pattern = 0;
  int16_t width = 0;
  int16_t extra = 0;  // mirror of a text box, size of a point mark; 1: a line
                      // with a pixel block first (colour v[4], box in f)
  int32_t v[5] = {};
  float f[2] = {};
  int32_t colour = 0;
  int32_t top = 0, bottom = 0;
};

// What one call hands the rasteriser or the QPainter: strokes, a fill,
// pixels or a text.
struct QPainterBackend::Shape {
  // Stroked polylines: points, and where each polyline starts in them.
  std::vector<QPointF> points;
  std::vector<int> starts;
  QPolygonF fill;  // filled, no outline
  QPainterPath rings;  // filled by the winding rule, no outline
  QRgb rgb = 0;
  int penPixels = 1;
  std::vector<QPoint> pixels;  // single pixels in the colour
  // Text, when there is one: drawn at origin, rotated by angle (degrees,
  // counter-clockwise on the screen), baseline lifted by the descent.
  QString text;
  std::optional<QFont> font;
  QPointF origin;
  double angle = 0;

  void Clear() {
    points.clear();
    starts.clear();
    fill.clear();
    rings.clear();
    pixels.clear();
    text.clear();
    font.reset();
    penPixels = 1;
  }
};

// A text waiting in the list: what the QPainter needs to draw it, the font
// resolved by whichever thread paints it.
struct QPainterBackend::TextItem {
  QString text;
  QString family;
  int pixelSize = 1;
  QPointF origin;  // pixels
  double angle = 0;  // degrees, counter-clockwise on the screen
  QRgb rgb = 0;
};

// The band painter's text state: the font set on it and its descent, the
// pen colour, the clip, and the transform of the band's rows the texts
// start from.
struct QPainterBackend::BandTextState {
  QString family;
  int pixelSize = 0;
  QFont font;
  double descent = 0;
  QRgb rgb = 0;
  bool penSet = false;
  QRect clip;
  bool clipSet = false;
  QTransform rows;
};

// Measures of texts at the reference size, by font, length and text: a
// frame measures the same labels again and again.
struct QPainterBackend::TextSizes {
  std::unordered_map<std::string, std::pair<double, double>> known;  // advance, height
};

// What a band's painter writes to: the image's pixels taken once by the
// flushing thread, and its rows.
struct QPainterBackend::Band {
  QRgb* bits = nullptr;
  qsizetype stride = 0;
  const QRgb* base = nullptr;
  int top = 0, bottom = -1;
  // The painter's image writers for this band ([1]: for set pixels) are
  // worked out once per list; a fresh band has none.
  bool rasterValid[2] = {false, false};
};

// The band threads: one painter and one thread per band, parked between
// lists. The recording thread hands them the list piece by piece; each paints
// the strokes reaching its rows, in list order, until the list is closed.
struct QPainterBackend::BandCrew {
  explicit BandCrew(int threads);
  ~BandCrew();
  BandCrew(const BandCrew&) = delete;
  BandCrew& operator=(const BandCrew&) = delete;
  void Work(size_t member);

  std::vector<std::unique_ptr<QPainterBackend>> painters;
  std::vector<std::thread> threads;
  std::mutex m;
  std::condition_variable wake;  // more strokes, a new list, or the end
  std::condition_variable idle;  // a thread has finished the list
  // The list and the picture, set when a list starts; all under m.
  uint64_t list = 0;  // raised for every list
  const Op* ops = nullptr;
  const int32_t* points = nullptr;  // the polylines' pixel points
  const TextItem* texts = nullptr;
  size_t handed = 0;   // strokes the threads may paint
  bool closed = false;  // no more strokes come
  bool quit = false;
  size_t finished = 0;
  size_t waiting = 0;  // threads asleep for more strokes of the list
  size_t bands = 0;  // threads painting this list; the others sit it out
  // When the last of them finished the list.
  std::chrono::steady_clock::time_point lastDone;
  DrawFrameMapping frame;
  QPaintDevice* target = nullptr;
  QImage* image = nullptr;
  const QImage* xorBase = nullptr;
  Mode mode = Mode::Copy;
  QRect clip;
  Band whole;
  std::vector<std::pair<int, int>> rows;  // first and last row of each band
};

namespace qpainter_parts {

inline int PenPixels(int16_t width) { return width < 1 ? 1 : width; }

inline int32_t RoundPx(double v) {
  if (std::isnan(v)) return 0;
  v = std::clamp(v, -1.0e9, 1.0e9);
  return static_cast<int32_t>(std::nearbyint(v));
}

// A colour of the drawing library (0x00BBGGRR) as an image pixel.
inline QRgb RgbOf(int32_t colour) { return qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF); }

// MillimeterToPixel under the frame f, inline: the same sums (difference
// and product in single precision, halves to even, saturated to 32 bits), so
// every pixel is the one the library call gives. Lines, curves and glyph
// outlines map many points.
inline void MillimeterToPixelIn(const DrawFrameMapping& f, int32_t x, int32_t y, int32_t& px, int32_t& py) {
  const auto round = [](double v) -> int64_t {
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return INT32_MAX;
    if (v <= -2147483648.0) return INT32_MIN;
    constexpr double kShift = 6755399441055744.0;
    return static_cast<int32_t>((v + kShift) - kShift);
  };
  const float dx = static_cast<float>(static_cast<int64_t>(x) - f.xMin);
  const float dy = static_cast<float>(static_cast<int64_t>(y) - f.yMin);
  px = static_cast<int32_t>(round(static_cast<double>(dx * f.scale)));
  py = static_cast<int32_t>(
      std::clamp<int64_t>(int64_t{f.heightPx} - round(static_cast<double>(dy * f.scale)), INT32_MIN, INT32_MAX));
}

// The same for count points at once, into xy as x, y pairs, the frame read
// once.
inline void MillimeterToPixels(const CurvePoint* points, int32_t count, int32_t* xy) {
  const DrawFrameMapping f = CurrentDrawFrame();
  for (int32_t i = 0; i < count; ++i) MillimeterToPixelIn(f, points[i].x, points[i].y, xy[2 * i], xy[2 * i + 1]);
}

// std::hypot(dx, dy) to the last bit without the library call, which a
// dashed path makes per segment: the C library's own steps (the rounded
// root of the sum of squares, corrected by the error of its square, without
// fused multiply-adds) for the lengths paths have; what lies outside them
// (not finite, very large or very small) is left to the library.
[[gnu::always_inline]] inline double PathLength(double dx, double dy) {
  double ax = std::abs(dx), ay = std::abs(dy);
  if (ax < ay) std::swap(ax, ay);
  if (!(ax <= 0x1p511)) return std::hypot(dx, dy);
  if (ay == 0.0) return ax + ay;
  if (!(ay >= 0x1p-459)) return std::hypot(dx, dy);
  if (ay <= ax * 0x1p-54) return ax + ay;
  const double h = std::sqrt(ax * ax + ay * ay);
  double t1, t2;
  if (h <= 2.0 * ay) {
    const double delta = h - ay;
    t1 = ax * (2.0 * delta - ax);
    t2 = (delta - 2.0 * (ax - ay)) * delta;
  } else {
    const double delta = h - ax;
    t1 = 2.0 * delta * (ax - 2.0 * ay);
    t2 = (4.0 * delta - ay) * ay + delta * delta;
  }
  return h - (t1 + t2) / (2.0 * h);
}

// Pixel clip rectangle of the frame, both edges inside.
inline QRect FrameClip() {
  const DrawFrameMapping& f = CurrentDrawFrame();
  return QRect(0, 0, std::max(0, f.widthPx) + 1, std::max(0, f.heightPx) + 1);
}

}  // namespace qpainter_parts
