// The drawing frame widget.
#include "drawing/ui/paint_surface.h"

#include <QFontMetrics>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <QPainter>
#include <QPaintEvent>
#include <QResizeEvent>

#include "drawing/state.h"

namespace {

constexpr QRgb kNoOverlay = 0xFF000000u;

}  // namespace

PaintSurface::PaintSurface(QWidget* parent) : QWidget(parent) {
  setObjectName("picDrawFrame");
  setAttribute(Qt::WA_OpaquePaintEvent);
  backColor_ = gTableColor;
  backend_.SetBandThreads(QPainterBackend::DefaultBandThreads());
}

void PaintSurface::SetBandThreads(int threads) {
  backend_.End();
  backend_.SetBandThreads(threads);
}

PaintSurface::~PaintSurface() {
  backend_.End();
}

void PaintSurface::EnsureImages() {
  const QSize size = this->size().expandedTo(QSize(1, 1));
  if (imagesSize_ == size) return;
  backend_.End();
  backendSet_ = false;
  QImage p(size, QImage::Format_RGB32);
  p.fill(ColorFromWin(backColor_));
  QImage o(size, QImage::Format_RGB32);
  o.fill(kNoOverlay);
  if (!persistent_.isNull()) {
    QPainter pp(&p);
    pp.drawImage(0, 0, persistent_);
    QPainter po(&o);
    po.drawImage(0, 0, overlay_);
  }
  persistent_ = std::move(p);
  overlay_ = std::move(o);
  backdrop_ = QImage(size, QImage::Format_RGB32);
  backdrop_.fill(ColorFromWin(backColor_));
  imagesSize_ = size;
}

DrawDevice* PaintSurface::hDC() {
  // The painters ask before every primitive, a frame of the drawing a few
  // hundred thousand times: while the images, AutoRedraw and the drawing
  // mode stay, the backend is still set up as the last call left it.
  if (backendSet_ && size().expandedTo(QSize(1, 1)) == imagesSize_) {
    if (autoRedraw_)
      persistentChanged_ = true;
    else
      overlayBlank_ = false;
    backend_.foreColor = foreColor_;
    return &backend_;
  }
  EnsureImages();
  // The drawing's strokes wait and go in bands; the screen-only strokes of
  // the overlay are few and show at once.
  if (autoRedraw_) {
    backend_.SetTarget(&persistent_);
  } else {
    backend_.SetTarget(&overlay_, &backdrop_);
    overlayBlank_ = false;
  }
  backend_.SetBatching(autoRedraw_);
  if (autoRedraw_) persistentChanged_ = true;
  backend_.SetMode(drawMode_ == kDrawModeXorPen ? QPainterBackend::Mode::Xor : QPainterBackend::Mode::Copy);
  backend_.foreColor = foreColor_;
  backendSet_ = true;
  return &backend_;
}

void PaintSurface::Cls() {
  EnsureImages();
  backendSet_ = false;
  if (autoRedraw_) {
    // The clearing waits in the stroke list with the frame painted after it,
    // so the band threads clear their own rows.
    backend_.SetTarget(&persistent_);
    backend_.SetBatching(true);
    backend_.FillImage(ColorFromWin(backColor_).rgb());
    persistentChanged_ = true;
  } else {
    backend_.End();
  }
  ClearOverlay();
  update();
}

void PaintSurface::ClearOverlay() {
  if (!overlayBlank_) overlay_.fill(kNoOverlay);
  overlayBlank_ = true;
  figuresLost_ = true;
}

void PaintSurface::SetAutoRedraw(bool on) {
  if (on == autoRedraw_) return;
  backend_.End();
  autoRedraw_ = on;
  backendSet_ = false;
}

void PaintSurface::SetDrawMode(int16_t mode) {
  if (mode != drawMode_) backendSet_ = false;
  drawMode_ = mode;
}

void PaintSurface::Refresh() {
  // The strokes of the cross and the rubber bands went with a clearing: the
  // paint handler draws the figures again where the pointer state has them,
  // so a later erasing stroke meets its figure instead of drawing a stale one.
  if (figuresLost_ && !autoRedraw_ && paintHandler_ && !inPaintHandler_) {
    inPaintHandler_ = true;
    paintHandler_();
    inPaintHandler_ = false;
    figuresLost_ = false;
  }
  // The waiting strokes go when the frame is shown or read; a painter that
  // refreshes after each curve does not cut the batch short. Screen-only
  // strokes show by the boxes they reached: a rubber band or a cross does
  // not compose the whole frame again.
  const std::vector<QRect> touched = backend_.TakeTouched();
  if (persistentChanged_ || touched.empty()) {
    update();
  } else {
    for (const QRect& r : touched) update(r);
  }
  persistentChanged_ = false;
}

bool PaintSurface::BeginScroll(int32_t dxPx, int32_t dyPx) {
  EnsureImages();
  backend_.End();
  // The pixels the painters reach: the frame, both edges inside.
  const DrawFrameMapping& f = CurrentDrawFrame();
  const int w = std::min(persistent_.width(), f.widthPx + 1), h = std::min(persistent_.height(), f.heightPx + 1);
  if (w <= 0 || h <= 0 || std::abs(dxPx) >= w || std::abs(dyPx) >= h) return false;
  const qsizetype stride = persistent_.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
  QRgb* bits = reinterpret_cast<QRgb*>(persistent_.bits());
  const QRgb back = ColorFromWin(backColor_).rgb();
  const size_t rowBytes = static_cast<size_t>(w) * sizeof(QRgb);
  // Rows move as a whole (the first ones last when moving down), a row's
  // pixels within it.
  if (dyPx > 0)
    for (int y = h - 1; y >= dyPx; --y) std::memcpy(bits + y * stride, bits + (y - dyPx) * stride, rowBytes);
  else if (dyPx < 0)
    for (int y = 0; y < h + dyPx; ++y) std::memcpy(bits + y * stride, bits + (y - dyPx) * stride, rowBytes);
  const int keep = w - std::abs(dxPx);
  for (int y = 0; y < h; ++y) {
    QRgb* row = bits + y * stride;
    if (dxPx > 0) {
      std::memmove(row + dxPx, row, static_cast<size_t>(keep) * sizeof(QRgb));
      std::fill(row, row + dxPx, back);
    } else if (dxPx < 0) {
      std::memmove(row, row - dxPx, static_cast<size_t>(keep) * sizeof(QRgb));
      std::fill(row + keep, row + w, back);
    }
  }
  if (dyPx > 0)
    for (int y = 0; y < dyPx; ++y) std::fill(bits + y * stride, bits + y * stride + w, back);
  if (dyPx < 0)
    for (int y = h + dyPx; y < h; ++y) std::fill(bits + y * stride, bits + y * stride + w, back);
  ClearOverlay();
  QRect strip(0, 0, w, h);
  if (dxPx > 0) strip.setRight(dxPx - 1);
  if (dxPx < 0) strip.setLeft(w + dxPx);
  if (dyPx > 0) strip.setBottom(dyPx - 1);
  if (dyPx < 0) strip.setTop(h + dyPx);
  backend_.SetClip(strip);
  update();
  return true;
}

void PaintSurface::EndScroll() {
  backend_.SetClip(QRect());
  update();
}

void PaintSurface::SetBackColor(int32_t colour) {
  // As with a picture box, a new background clears the picture.
  backColor_ = colour;
  // The area around the frame shows the same background.
  if (parentWidget() != nullptr) parentWidget()->update();
  if (!persistent_.isNull()) {
    backend_.End();
    persistent_.fill(ColorFromWin(colour));
    backdrop_.fill(ColorFromWin(colour));
    ClearOverlay();
    update();
  }
}

QFont PaintSurface::FrameFont() const {
  QFont f = font();
  f.setBold(bold_);
  return f;
}

void PaintSurface::Print(int32_t x, int32_t y, const std::string& text) {
  EnsureImages();
  backend_.End();
  QImage& target = autoRedraw_ ? persistent_ : overlay_;
  if (!autoRedraw_) overlayBlank_ = false;
  QPainter p(&target);
  if (!autoRedraw_) p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  const QFont f = FrameFont();
  p.setFont(f);
  p.setPen(ColorFromWin(foreColor_));
  p.drawText(QPoint(x, y + QFontMetrics(f).ascent()), QString::fromStdString(text));
  update();
}

int32_t PaintSurface::TextWidth(const std::string& text) {
  return QFontMetrics(FrameFont()).horizontalAdvance(QString::fromStdString(text));
}

void PaintSurface::SetLine(int index, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  if (index < 1 || index > 6) return;
  lines_[static_cast<size_t>(index)] = QLine(x1, y1, x2, y2);
  update();
}

void PaintSurface::SetLinesVisible(bool visible) {
  linesVisible_ = visible;
  update();
}

void PaintSurface::Compose(QPainter& p, const QRegion& region) {
  EnsureImages();
  backend_.End();
  const QRgb back = ColorFromWin(backColor_).rgb() & 0xFFFFFFu;
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  for (const QRect& r : region) {
    const QRect part = r & persistent_.rect();
    if (part.isEmpty()) continue;
    if (overlayBlank_) {
      p.drawImage(part.topLeft(), persistent_, part);
      continue;
    }
    // Where the overlay holds a stroke it covers the picture.
    QImage shown = persistent_.copy(part);
    for (int y = 0; y < part.height(); ++y) {
      const QRgb* o = reinterpret_cast<const QRgb*>(overlay_.constScanLine(part.top() + y)) + part.left();
      QRgb* s = reinterpret_cast<QRgb*>(shown.scanLine(y));
      for (int x = 0; x < part.width(); ++x)
        if ((o[x] & 0xFFFFFFu) != 0) s[x] = 0xFF000000u | ((o[x] ^ back) & 0xFFFFFFu);
    }
    p.drawImage(part.topLeft(), shown);
  }
  if (linesVisible_) {
    p.setPen(QColor(0, 0, 128));
    for (int i = 1; i <= 6; ++i) p.drawLine(lines_[static_cast<size_t>(i)]);
  }
}

QImage PaintSurface::ComposedImage() {
  EnsureImages();
  QImage out(persistent_.size(), QImage::Format_RGB32);
  QPainter p(&out);
  Compose(p, QRegion(persistent_.rect()));
  return out;
}

bool PaintSurface::SavePng(const QString& path) { return ComposedImage().save(path, "PNG"); }

const QImage& PaintSurface::PersistentImage() {
  EnsureImages();
  backend_.End();
  return persistent_;
}

void PaintSurface::StretchPicture(const QImage& picture, const QRect& dst, const QRect& src, bool inverted) {
  if (dst.width() == 0 || dst.height() == 0 || src.width() <= 0 || src.height() <= 0) return;
  EnsureImages();
  backend_.End();
  QImage part = picture.copy(src).convertToFormat(QImage::Format_RGB32);
  if (part.isNull()) return;
  const bool flipX = dst.width() < 0, flipY = dst.height() < 0;
  if (flipX || flipY) part = part.mirrored(flipX, flipY);
  if (inverted) part.invertPixels();
  const QRect target(flipX ? dst.x() + dst.width() : dst.x(), flipY ? dst.y() + dst.height() : dst.y(),
                     std::abs(dst.width()), std::abs(dst.height()));
  if (autoRedraw_) {
    QPainter p(&persistent_);
    p.drawImage(target, part);
    persistentChanged_ = true;
    return;
  }
  // On the screen only (a highlight): the overlay holds the colour XOR the
  // background, so the composition shows the picture itself.
  const QImage scaled = part.scaled(target.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
  const QRect clip = target.intersected(overlay_.rect()).intersected(persistent_.rect());
  const QRgb back = ColorFromWin(backColor_).rgb();
  for (int y = clip.top(); y <= clip.bottom(); ++y)
    for (int x = clip.left(); x <= clip.right(); ++x) {
      const QRgb c = scaled.pixel(x - target.x(), y - target.y()) ^ back;
      overlay_.setPixel(x, y, 0xFF000000u | (c & 0xFFFFFFu));
    }
  overlayBlank_ = false;
  update(clip);
}

void PaintSurface::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  p.setClipRegion(event->region());
  Compose(p, event->region());
}

void PaintSurface::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  EnsureImages();
}

void PaintSurface::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (paintHandler_) paintHandler_();
}
