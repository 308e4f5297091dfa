// The stop watch's input latch.
#include "machine/ui/manual_poll_filter.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace {

// A press in a modal box or dialog over the window (a question a running
// job asks, its notes) answers that box: it is no stop of the job that
// asked it, neither while the box stands nor once it has gone.
bool InModalBox(QObject* watched, const QObject* window) {
  if (!watched->isWidgetType()) return false;
  const QWidget* top = static_cast<QWidget*>(watched)->window();
  return top != nullptr && top != window && top->isModal();
}

}  // namespace

bool PollInputFilter::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type t = event->type();
  if (t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease) {
    auto* m = static_cast<QMouseEvent*>(event);
    // Each press reaches the window once, not once per parent widget.
    if (!watched->isWidgetType()) return false;
    ManualPollInput in = ManualPollInput::kCount;
    if (m->button() == Qt::LeftButton) in = ManualPollInput::kLeftButton;
    if (m->button() == Qt::RightButton) in = ManualPollInput::kRightButton;
    if (m->button() == Qt::MiddleButton) in = ManualPollInput::kMiddleButton;
    if (in == ManualPollInput::kCount) return false;
    if (t == QEvent::MouseButtonPress && InModalBox(watched, parent())) return false;
    if (t == QEvent::MouseButtonPress)
      latch_.Press(in, watched->objectName().toStdString());
    else
      latch_.Release(in);
  } else if (t == QEvent::KeyPress || t == QEvent::KeyRelease) {
    auto* k = static_cast<QKeyEvent*>(event);
    if (k->isAutoRepeat()) return false;
    ManualPollInput in = ManualPollInput::kCount;
    switch (k->key()) {
      case Qt::Key_Left: in = ManualPollInput::kLeft; break;
      case Qt::Key_Up: in = ManualPollInput::kUp; break;
      case Qt::Key_Right: in = ManualPollInput::kRight; break;
      case Qt::Key_Down: in = ManualPollInput::kDown; break;
      default: return false;
    }
    if (t == QEvent::KeyPress && InModalBox(watched, parent())) return false;
    if (t == QEvent::KeyPress)
      latch_.Press(in);
    else
      latch_.Release(in);
  }
  return false;
}
