// The painter backend's texts, their measure and the grid of points: calls
// that always go through the shape path, never the stroke list.
#include <QFontMetricsF>
#include <QString>
#include <algorithm>
#include <cmath>

#include "platform_qt/qpainter_backend.h"
#include "platform_qt/qpainter_backend_parts.h"

using qpainter_parts::RgbOf;
using qpainter_parts::RoundPx;

void QPainterBackend::Text(int32_t x, int32_t y, int32_t height, int32_t escapement,
                           const std::string& text, int32_t length, const std::string& font,
                           double scale) {
  if (!target_ || length <= 0 || text.empty()) return;
  const double pixels = std::abs(static_cast<double>(height)) * scale;
  if (pixels < 1.0 || pixels > 20000.0) return;
  Shape& shape = *shape_;
  shape.Clear();
  shape.text = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).left(length);
  shape.font = QFont(QString::fromStdString(font));
  shape.font->setPixelSize(std::max(1, RoundPx(pixels)));
  shape.rgb = RgbOf(foreColor);
  int32_t px, py;
  MillimeterToPixel(x, y, px, py);
  shape.origin = QPointF(px, py);
  shape.angle = escapement / 10.0;
  Emit(shape);
}

void QPainterBackend::cTextOut(int32_t x, int32_t y, int32_t height, int32_t escapement,
                               const std::string& text, int32_t length, const std::string& font) {
  Text(x, y, height, escapement, text, length, font, CurrentDrawFrame().scale);
}

void QPainterBackend::cTextOutFix(int32_t x, int32_t y, int32_t height, int32_t escapement,
                                  const std::string& text, int32_t length, const std::string& font,
                                  float scale) {
  Text(x, y, height, escapement, text, length, font, scale);
}

void QPainterBackend::GetTextSize(int32_t height, const std::string& text, int32_t length,
                                  const std::string& font, int32_t& w, int32_t& h) {
  w = 0;
  h = 0;
  if (height == 0) return;
  // Measured at a reference size and scaled, so the result does not depend
  // on the screen.
  constexpr int kReference = 200;
  QFont f(QString::fromStdString(font));
  f.setPixelSize(kReference);
  const QFontMetricsF fm(f);
  const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).left(std::max(0, length));
  const double k = std::abs(static_cast<double>(height)) / kReference;
  w = RoundPx(fm.horizontalAdvance(s) * k);
  h = RoundPx(fm.height() * k);
}

void QPainterBackend::cRasterZeichnen(int32_t x0, int32_t y0, int32_t step, int32_t, int16_t) {
  if (!target_ || step <= 0) return;
  const DrawFrameMapping& f = CurrentDrawFrame();
  // The grid is painted at once: every band would walk all its points.
  Shape& shape = *shape_;
  shape.Clear();
  shape.rgb = RgbOf(foreColor);
  constexpr size_t kMostPoints = 4000000;
  for (int64_t y = y0; y <= f.yMax; y += step) {
    for (int64_t x = x0; x <= f.xMax; x += step) {
      int32_t px, py;
      MillimeterToPixel(static_cast<int32_t>(x), static_cast<int32_t>(y), px, py);
      shape.pixels.emplace_back(px, py);
      if (shape.pixels.size() >= kMostPoints) break;
    }
    if (shape.pixels.size() >= kMostPoints) break;
  }
  if (!shape.pixels.empty()) Emit(shape);
}
