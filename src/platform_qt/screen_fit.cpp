// Screen room for windows: the fitting scroll area, the frame allowance and
// the application-wide fit on showing.
#include "platform_qt/screen_fit.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

namespace {

// Typical X11 and Wayland decorations, until the window manager tells.
constexpr QMargins kFrameAllowance(4, 32, 4, 4);

class FittingScrollArea final : public QScrollArea {
 public:
  using QScrollArea::QScrollArea;
  QSize sizeHint() const override {
    const QWidget* content = widget();
    if (content == nullptr) return QScrollArea::sizeHint();
    const int f = 2 * frameWidth();
    return content->sizeHint().expandedTo(content->minimumSizeHint()) + QSize(f, f);
  }
  QSize minimumSizeHint() const override {
    // Room for the bars and a little of the content.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    return {4 * bar, 4 * bar};
  }
};

QRect FreeArea(const QWidget& window) {
  const QScreen* screen = window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->availableGeometry() : QRect();
}

class ScreenFitFilter final : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
      auto* w = static_cast<QWidget*>(watched);
      // By type, not by flag: every window type shares the Qt::Window bit
      // with Qt::Popup, so "flags & Popup" is true for all of them.
      const Qt::WindowType type = w->windowType();
      if (w->isWindow() && type != Qt::Popup && type != Qt::ToolTip) KeepOnScreen(*w);
    }
    return false;
  }
};

}  // namespace

QScrollArea* MakeFittingScrollArea(QWidget* content, QWidget* parent) {
  auto* area = new FittingScrollArea(parent);
  area->setFrameShape(QFrame::NoFrame);
  area->setWidgetResizable(true);
  area->setWidget(content);
  return area;
}

QMargins ExpectedFrame(const QWidget& window) {
  if (window.windowFlags() & Qt::FramelessWindowHint) return {};
  if (window.testAttribute(Qt::WA_WState_Created)) {
    const QRect frame = window.frameGeometry(), inner = window.geometry();
    if (frame != inner)
      return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
              frame.bottom() - inner.bottom()};
  }
  return kFrameAllowance;
}

QSize ScreenRoomFor(const QWidget& window) {
  const QMargins m = ExpectedFrame(window);
  const QRect free = FreeArea(window);
  return {free.width() - m.left() - m.right(), free.height() - m.top() - m.bottom()};
}

void SizeToScreen(QWidget& window) {
  window.ensurePolished();
  // Size hints cached before the window was polished are out of date.
  if (QLayout* layout = window.layout()) layout->invalidate();
  window.resize(window.sizeHint().boundedTo(ScreenRoomFor(window)).expandedTo(window.minimumSizeHint()));
}

void KeepOnScreen(QWidget& window) {
  const QRect free = FreeArea(window);
  if (free.isEmpty()) return;
  const QMargins m = ExpectedFrame(window);
  const QSize room = ScreenRoomFor(window);
  const QSize size = window.size();
  if (size.width() > room.width() || size.height() > room.height())
    window.resize(size.boundedTo(room).expandedTo(window.minimumSize()));
  // A window's position is its frame's: the whole frame inside the free area.
  const QSize frame = window.size().grownBy(m);
  const QPoint at(std::max(free.left(), std::min(window.x(), free.right() + 1 - frame.width())),
                  std::max(free.top(), std::min(window.y(), free.bottom() + 1 - frame.height())));
  if (at != window.pos()) window.move(at);
}

void InstallScreenFit(QApplication& app) { app.installEventFilter(new ScreenFitFilter(&app)); }
