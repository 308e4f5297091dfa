// Queued calls to the GUI thread.
#include "machine/ui/qt_window_thread.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include "core/ui/qt_ui_services.h"

void QtZarnWindowThread::Post(std::function<void()> call) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return;
  QMetaObject::invokeMethod(app, std::move(call), Qt::QueuedConnection);
}

void QtZarnWindowThread::PostQuestion(std::function<void()> call) {
  Post([call = std::move(call)] { RunForOtherThread(call); });
}

void QtZarnWindowThread::CloseQuestions() {
  if (QCoreApplication* app = QCoreApplication::instance())
    QMetaObject::invokeMethod(app, [] { CloseOtherThreadsBoxes(); }, Qt::QueuedConnection);
}

bool QtZarnWindowThread::IsCurrent() {
  QCoreApplication* app = QCoreApplication::instance();
  return !app || QThread::currentThread() == app->thread();
}
