// The drawing area's widgets.
#include "drawing/ui/drawing_area.h"

#include <QApplication>
#include <algorithm>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>

#include "drawing/ports.h"
#include "drawing/ui/paint_surface.h"
#include "drawing/display/view_window.h"

namespace {

constexpr int kStatusLineHeight = 24;

}  // namespace

DrawingArea::DrawingArea(QWidget* parent)
    : QWidget(parent),
      picDrawFrame_(new PaintSurface(this)),
      sbXScrollMain_(new QScrollBar(Qt::Horizontal, this)),
      sbYScrollMain_(new QScrollBar(Qt::Vertical, this)),
      cmdScrollMain_(new QPushButton(this)),
      picStatusZeile2_(new QWidget(this)) {
  setObjectName("picSizeDrawFrame");
  sbXScrollMain_->setObjectName("sbXScrollMain");
  sbYScrollMain_->setObjectName("sbYScrollMain");
  cmdScrollMain_->setObjectName("cmdScrollMain");
  picStatusZeile2_->setObjectName("picStatusZeile2");
  for (QScrollBar* bar : {sbXScrollMain_, sbYScrollMain_}) {
    bar->setRange(-32767, 32767);
    bar->setValue(0);
    bar->setEnabled(false);
  }
  connect(sbXScrollMain_, &QScrollBar::valueChanged, this, [](int value) { HandleHScrollChange(value); });
  connect(sbYScrollMain_, &QScrollBar::valueChanged, this, [](int value) { HandleVScrollChange(value); });
}

DrawingArea::~DrawingArea() {
  while (busy_ > 0) SetBusyPointer(false);
}

int32_t DrawingArea::VScrollWidth() const { return sbYScrollMain_->sizeHint().width(); }

int32_t DrawingArea::HScrollHeight() const { return sbXScrollMain_->sizeHint().height(); }

int32_t DrawingArea::StatusLineTop() const { return height() - kStatusLineHeight; }

int32_t DrawingArea::StatusLineHeight() const { return kStatusLineHeight; }

void DrawingArea::LayoutDrawFrame(int32_t frameWidthPx, int32_t frameHeightPx) {
  const int w = frameWidthPx + 3, h = frameHeightPx + 3;
  const int bw = VScrollWidth(), bh = HScrollHeight();
  picDrawFrame_->setGeometry(0, 0, w, h);
  sbXScrollMain_->setGeometry(0, h, w, bh);
  sbYScrollMain_->setGeometry(w, 0, bw, h);
  cmdScrollMain_->setGeometry(w, h, bw, bh);
  picStatusZeile2_->setGeometry(0, height() - kStatusLineHeight, width(), kStatusLineHeight);
}

void DrawingArea::SetHScrollEnabled(bool enabled) { sbXScrollMain_->setEnabled(enabled); }

void DrawingArea::SetVScrollEnabled(bool enabled) { sbYScrollMain_->setEnabled(enabled); }

void DrawingArea::SetHScrollValue(int32_t value) { sbXScrollMain_->setValue(value); }

void DrawingArea::SetVScrollValue(int32_t value) { sbYScrollMain_->setValue(value); }

void DrawingArea::SetHScrollSteps(int32_t largeChange, int32_t smallChange) {
  sbXScrollMain_->setPageStep(largeChange);
  sbXScrollMain_->setSingleStep(smallChange);
}

void DrawingArea::SetVScrollSteps(int32_t largeChange, int32_t smallChange) {
  sbYScrollMain_->setPageStep(largeChange);
  sbYScrollMain_->setSingleStep(smallChange);
}

void DrawingArea::RefreshMainWindow() {
  if (QWidget* top = window()) top->update();
}

void DrawingArea::SetViewToolsChecked(bool checked) {
  if (onViewToolsChecked) onViewToolsChecked(checked);
}

void DrawingArea::SetBusyPointer(bool busy) {
  if (busy) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ++busy_;
  } else if (busy_ > 0) {
    QApplication::restoreOverrideCursor();
    --busy_;
  }
}

void DrawingArea::ShowCursorCoordinates() {
  if (onShowCursorCoordinates) onShowCursorCoordinates();
}

void DrawingArea::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  picStatusZeile2_->setGeometry(0, height() - kStatusLineHeight, width(), kStatusLineHeight);
  // Only the area the display works with resizes its frame.
  if (ViewControlsPort().Installed() != this) return;
  const int available = height() - kStatusLineHeight - HScrollHeight();
  ResizeDrawFrame(static_cast<int16_t>(std::clamp(available, -32768, 32767)),
                  static_cast<int16_t>(std::clamp(width(), -32768, 32767)));
}
