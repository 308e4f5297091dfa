// Queued calls to the GUI thread.
#include "machine/ui/qt_window_thread.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

void QtZarnWindowThread::Post(std::function<void()> call) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return;
  QMetaObject::invokeMethod(app, std::move(call), Qt::QueuedConnection);
}

bool QtZarnWindowThread::IsCurrent() {
  QCoreApplication* app = QCoreApplication::instance();
  return !app || QThread::currentThread() == app->thread();
}
