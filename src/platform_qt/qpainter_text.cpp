// The painter backend's texts, their measure and the grid of points. A text
// on a batched image waits in the stroke list and a band draws it on its own
// rows; elsewhere texts and the grid go through the shape path.
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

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
  // No face name: the application font (a QFont of an empty family cannot
  // be recorded into a picture, which printing paints through).
  shape.font = font.empty() ? QFont() : QFont(QString::fromStdString(font));
  shape.font->setPixelSize(std::max(1, RoundPx(pixels)));
  // On screen a label is taken away by drawing it again in the background
  // colour: that covers exactly the pixels it drew only without smoothed
  // edges (a smoothed edge blended twice keeps a trace of the old text).
  if (paperTextScale <= 0) shape.font->setStyleStrategy(QFont::NoAntialias);
  shape.rgb = RgbOf(foreColor);
  int32_t px, py;
  MillimeterToPixel(x, y, px, py);
  shape.origin = QPointF(px, py);
  shape.angle = escapement / 10.0;
  if (Defer() && !xorBase_) {
    // The text waits in the list like a stroke, so the bands keep going.
    // Its box is generous: half as much again as the advance measured at the
    // reference size, two ems and half an em a character more (small sizes
    // round their glyphs up), an em before it, three above the baseline and
    // two below; turned, a circle around the origin. A band that gets it
    // for nothing merely clips it.
    MakeRoomForPoints(0, 1);
    const double em = shape.font->pixelSize();
    const double advance = ReferenceSize(font, text, length).first * (em / kReferenceTextPixels) * 1.5 +
                           (2.0 + 0.5 * static_cast<double>(shape.text.size())) * em;
    texts_.push_back({shape.text, shape.font->family(), shape.font->pixelSize(), shape.origin, shape.angle, shape.rgb});
    const Op op{.kind = Op::Kind::kText, .v = {static_cast<int32_t>(texts_.size() - 1)}};
    const size_t before = ops_.size();
    if (shape.angle == 0.0) {
      Record(op, px - em, py - 3.0 * em, px + advance, py + 2.0 * em);
    } else {
      const double reach = std::hypot(advance, 3.0 * em);
      Record(op, px - reach, py - reach, px + reach, py + reach);
    }
    if (ops_.size() == before) texts_.pop_back();  // wholly off the frame
    return;
  }
  Emit(shape);
}

void QPainterBackend::PaintBandText(const TextItem& item) {
  const QRect clip = Clip() & targetImage_->rect();
  if (clip.isEmpty()) return;
  if (!bandPainter_) {
    const Band& b = *band_;
    bandRows_ = std::make_unique<QImage>(reinterpret_cast<uchar*>(b.bits + b.top * b.stride), targetImage_->width(),
                                         b.bottom - b.top + 1, b.stride * static_cast<qsizetype>(sizeof(QRgb)),
                                         targetImage_->format());
    bandRows_->setDevicePixelRatio(targetImage_->devicePixelRatio());
    bandRows_->setDotsPerMeterX(targetImage_->dotsPerMeterX());
    bandRows_->setDotsPerMeterY(targetImage_->dotsPerMeterY());
    bandPainter_ = std::make_unique<QPainter>();
    if (!bandPainter_->begin(bandRows_.get())) {
      bandPainter_.reset();
      bandRows_.reset();
      return;
    }
    bandPainter_->setRenderHint(QPainter::Antialiasing, false);
    bandPainter_->setCompositionMode(mode_ == Mode::Xor ? QPainter::RasterOp_SourceXorDestination
                                                        : QPainter::CompositionMode_SourceOver);
    // The rows' own image starts at the band's top row: drawn a whole number
    // of rows up, every glyph covers the pixels it covers on the picture.
    bandPainter_->translate(0, -b.top);
    if (!bandText_) bandText_ = std::make_unique<BandTextState>();
    *bandText_ = BandTextState{};
    bandText_->rows = bandPainter_->worldTransform();
  }
  QPainter& p = *bandPainter_;
  BandTextState& t = *bandText_;
  if (!t.clipSet || t.clip != clip) {
    // Given in the picture's pixels.
    p.setWorldTransform(t.rows);
    p.setClipRect(clip);
    t.clip = clip;
    t.clipSet = true;
  }
  // A drawing's labels share a font and size: it is resolved once, not per text.
  if (t.pixelSize != item.pixelSize || t.family != item.family) {
    t.family = item.family;
    t.pixelSize = item.pixelSize;
    t.font = QFont(item.family);
    t.font.setPixelSize(item.pixelSize);
    // Without smoothed edges, as every text on the screen (Text above).
    t.font.setStyleStrategy(QFont::NoAntialias);
    t.descent = QFontMetricsF(t.font).descent();
    p.setFont(t.font);
  }
  if (!t.penSet || t.rgb != item.rgb) {
    p.setPen(QColor(item.rgb));
    t.rgb = item.rgb;
    t.penSet = true;
  }
  // The transform the painter's own translate and rotate would give.
  QTransform at = t.rows;
  at.translate(item.origin.x(), item.origin.y());
  at.rotate(-item.angle);
  p.setWorldTransform(at);
  p.drawText(QPointF(0.0, -t.descent), item.text);
}

void QPainterBackend::EndBandText() {
  if (bandPainter_) bandPainter_->end();
  bandPainter_.reset();
  bandRows_.reset();
}

void QPainterBackend::cTextOut(int32_t x, int32_t y, int32_t height, int32_t escapement,
                               const std::string& text, int32_t length, const std::string& font) {
  Text(x, y, height, escapement, text, length, font, CurrentDrawFrame().scale);
}

void QPainterBackend::cTextOutFix(int32_t x, int32_t y, int32_t height, int32_t escapement,
                                  const std::string& text, int32_t length, const std::string& font,
                                  float scale) {
  Text(x, y, height, escapement, text, length, font, paperTextScale > 0 ? paperTextScale : scale);
}

std::pair<double, double> QPainterBackend::ReferenceSize(const std::string& font, const std::string& text,
                                                         int32_t length) {
  if (!textSizes_) textSizes_ = std::make_unique<TextSizes>();
  std::string key = font;
  key += '\0';
  key += std::to_string(std::max(0, length));
  key += '\0';
  key += text;
  auto it = textSizes_->known.find(key);
  if (it != textSizes_->known.end()) return it->second;
  QFont f(QString::fromStdString(font));
  f.setPixelSize(kReferenceTextPixels);
  const QFontMetricsF fm(f);
  const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).left(std::max(0, length));
  constexpr size_t kMostKnown = 16384;  // the labels of a drawing; a bound against endless new ones
  if (textSizes_->known.size() >= kMostKnown) textSizes_->known.clear();
  return textSizes_->known.emplace(std::move(key), std::pair{fm.horizontalAdvance(s), fm.height()}).first->second;
}

void QPainterBackend::GetTextSize(int32_t height, const std::string& text, int32_t length,
                                  const std::string& font, int32_t& w, int32_t& h) {
  w = 0;
  h = 0;
  if (height == 0) return;
  // Measured at a reference size and scaled, so the result does not depend
  // on the screen.
  const auto [advance, tall] = ReferenceSize(font, text, length);
  const double k = std::abs(static_cast<double>(height)) / kReferenceTextPixels;
  w = RoundPx(advance * k);
  h = RoundPx(tall * k);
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
