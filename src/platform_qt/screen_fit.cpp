// Screen room for windows: the fitting scroll area, the frame allowance and
// the application-wide fit on showing.
#include "platform_qt/screen_fit.h"

#include <QApplication>
#include <QDateTime>
#include <QEvent>
#include <QFontMetrics>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QWindow>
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

// How long after showing a window its moves and resizes are still the
// program's and the window manager's placing, not the user's.
constexpr int kPlacingMs = 1500;

class ScreenFitFilter final : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!watched->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(watched);
    const QEvent::Type t = event->type();
    if (t != QEvent::Show && t != QEvent::Move && t != QEvent::Resize) return false;
    // By type, not by flag: every window type shares the Qt::Window bit
    // with Qt::Popup, so "flags & Popup" is true for all of them.
    const Qt::WindowType type = w->windowType();
    if (!w->isWindow() || type == Qt::Popup || type == Qt::ToolTip) return false;
    if (t == QEvent::Show) {
      w->setProperty(kPlacedUntil, QDateTime::currentMSecsSinceEpoch() + kPlacingMs);
      Fit(*w);
    } else if (w->isVisible() && QDateTime::currentMSecsSinceEpoch() < w->property(kPlacedUntil).toLongLong()) {
      // The window manager tells the frame only once the window is up, and a
      // window may still be placed just after it is shown: the fit again
      // with the real frame.
      Fit(*w);
    }
    return false;
  }

 private:
  static constexpr const char* kPlacedUntil = "zarnScreenFitPlacedUntil";
  void Fit(QWidget& w) {
    if (fitting_) return;
    fitting_ = true;
    KeepTitleWhole(w);
    KeepOnScreen(w);
    fitting_ = false;
  }
  bool fitting_ = false;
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
  // The window system's own answer: the widget's copy of the frame is
  // brought up to date only by some of the window's events.
  if (const QWindow* handle = window.windowHandle(); handle != nullptr && handle->handle() != nullptr) {
    const QMargins m = handle->frameMargins();
    if (!m.isNull()) return m;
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

int TitleWidth(const QWidget& window) {
  const QString title = window.windowTitle();
  if (title.isEmpty() || (window.windowFlags() & Qt::FramelessWindowHint)) return 0;
  // Window managers draw titles bold in about the program's font size, and
  // put the window's icon and its three buttons, each about as wide as the
  // title bar is high, beside the title.
  QFont font = QApplication::font();
  font.setBold(true);
  const QMargins m = ExpectedFrame(window);
  const int bar = m == kFrameAllowance ? 24 : std::max(m.top(), 16);
  return QFontMetrics(font).horizontalAdvance(title) + 5 * bar + m.left() + m.right();
}

void KeepTitleWhole(QWidget& window) {
  if (window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return;
  const int need = std::min(TitleWidth(window), ScreenRoomFor(window).width());
  if (window.width() >= need) return;
  // A window of fixed size (a message box sizes itself so as it is shown)
  // gets the width as its fixed width.
  if (window.minimumWidth() == window.maximumWidth())
    window.setFixedWidth(need);
  else
    window.resize(need, window.height());
}

void KeepOnScreen(QWidget& window) {
  // A maximised or full-screen window is the window manager's to place.
  if (window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return;
  const QRect free = FreeArea(window);
  if (free.isEmpty()) return;
  const QMargins m = ExpectedFrame(window);
  const QSize room = ScreenRoomFor(window);
  QSize size = window.size();
  if (size.width() > room.width() || size.height() > room.height())
    size = size.boundedTo(room).expandedTo(window.minimumSize());
  // The inner rectangle is where the window system puts the window's
  // contents (a window placed by setGeometry, and every window before its
  // frame is known): the frame lies around it, and the whole frame goes
  // inside the free area.
  const QRect frame = QRect(window.geometry().topLeft(), size).marginsAdded(m);
  const QPoint at(std::max(free.left(), std::min(frame.left(), free.right() + 1 - frame.width())),
                  std::max(free.top(), std::min(frame.top(), free.bottom() + 1 - frame.height())));
  const QRect inner(at + QPoint(m.left(), m.top()), size);
  if (inner != window.geometry()) window.setGeometry(inner);
}

void InstallScreenFit(QApplication& app) { app.installEventFilter(new ScreenFitFilter(&app)); }
