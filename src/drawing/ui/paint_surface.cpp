// The drawing frame widget.
#include "drawing/ui/paint_surface.h"

#include <QFontMetrics>
#include <QPainter>
#include <QResizeEvent>

#include "drawing/state.h"

namespace {

constexpr QRgb kNoOverlay = 0xFF000000u;

}  // namespace

PaintSurface::PaintSurface(QWidget* parent) : QWidget(parent) {
  setObjectName("picDrawFrame");
  setAttribute(Qt::WA_OpaquePaintEvent);
  backColor_ = gTableColor;
}

PaintSurface::~PaintSurface() {
  backend_.End();
}

void PaintSurface::EnsureImages() {
  const QSize size = this->size().expandedTo(QSize(1, 1));
  if (persistent_.size() == size) return;
  backend_.End();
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
}

DrawDevice* PaintSurface::hDC() {
  EnsureImages();
  if (autoRedraw_)
    backend_.SetTarget(&persistent_);
  else
    backend_.SetTarget(&overlay_, &persistent_);
  backend_.SetMode(drawMode_ == kDrawModeXorPen ? QPainterBackend::Mode::Xor : QPainterBackend::Mode::Copy);
  backend_.foreColor = foreColor_;
  return &backend_;
}

void PaintSurface::Cls() {
  EnsureImages();
  backend_.End();
  if (autoRedraw_) persistent_.fill(ColorFromWin(backColor_));
  overlay_.fill(kNoOverlay);
  update();
}

void PaintSurface::SetAutoRedraw(bool on) {
  if (on != autoRedraw_) backend_.End();
  autoRedraw_ = on;
}

void PaintSurface::SetDrawMode(int16_t mode) { drawMode_ = mode; }

void PaintSurface::Refresh() {
  backend_.End();
  update();
}

void PaintSurface::SetBackColor(int32_t colour) {
  // As with a picture box, a new background clears the picture.
  backColor_ = colour;
  if (!persistent_.isNull()) {
    backend_.End();
    persistent_.fill(ColorFromWin(colour));
    overlay_.fill(kNoOverlay);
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

void PaintSurface::Compose(QPainter& p) {
  EnsureImages();
  backend_.End();
  p.drawImage(0, 0, persistent_);
  p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  p.drawImage(0, 0, overlay_);
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  if (linesVisible_) {
    p.setPen(QColor(0, 0, 128));
    for (int i = 1; i <= 6; ++i) p.drawLine(lines_[static_cast<size_t>(i)]);
  }
}

QImage PaintSurface::ComposedImage() {
  EnsureImages();
  QImage out(persistent_.size(), QImage::Format_RGB32);
  QPainter p(&out);
  Compose(p);
  return out;
}

bool PaintSurface::SavePng(const QString& path) { return ComposedImage().save(path, "PNG"); }

const QImage& PaintSurface::PersistentImage() {
  EnsureImages();
  backend_.End();
  return persistent_;
}

void PaintSurface::paintEvent(QPaintEvent*) {
  QPainter p(this);
  Compose(p);
}

void PaintSurface::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  EnsureImages();
}

void PaintSurface::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (paintHandler_) paintHandler_();
}
