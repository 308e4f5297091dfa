// Qt's event turn, on the window thread only.
#include "core/ui/qt_event_pump.h"

#include <QCoreApplication>
#include <QThread>

void QtEventPump::ProcessPendingEvents() {
  QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr || QThread::currentThread() != app->thread()) return;
  QCoreApplication::processEvents();
}
