// Presses latch; a press and its release set and clear the hold, which the
// poll checks against the device (a release may reach no window of ours).
#include "core/ui/user_abort_filter.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include "core/services/user_abort.h"
#include "platform/input_devices.h"

bool UserAbortFilter::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
      const auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() != Qt::Key_Escape || key->isAutoRepeat()) break;
      const bool down = event->type() == QEvent::KeyPress;
      if (down) LatchUserAbortPress();
      SetUserAbortKeyDown(kVkEscape, down);
      break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() != Qt::RightButton) break;
      const bool down = event->type() == QEvent::MouseButtonPress;
      if (down) LatchUserAbortPress();
      SetUserAbortKeyDown(kVkRightButton, down);
      break;
    }
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}
