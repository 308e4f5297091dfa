// Queued calls to the GUI thread.
#include "machine/ui/qt_window_thread.h"

#include <QCoreApplication>
#include <QThread>

#include "core/ui/posted_call.h"
#include "core/ui/qt_ui_services.h"

void QtZarnWindowThread::Post(std::function<void()> call) {
  PostCall(QCoreApplication::instance(), std::move(call));
}

void QtZarnWindowThread::PostQuestion(std::function<void()> call) {
  Post([call = std::move(call)] { RunForOtherThread(call); });
}

void QtZarnWindowThread::CloseQuestions() {
  // Closing is queued too, so this returns before the boxes are gone.
  PostCall(QCoreApplication::instance(), [] { CloseOtherThreadsBoxes(); });
}

bool QtZarnWindowThread::IsCurrent() {
  QCoreApplication* app = QCoreApplication::instance();
  // Without an application object there is no event loop to wait for, so the caller counts as the
  // window thread and QtRunHost runs its calls directly.
  return !app || QThread::currentThread() == app->thread();
}
