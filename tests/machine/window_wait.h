// What the machine area's window tests share: the widget application made
// before the link bench would make a plain one, and serving the window
// thread until a condition holds.
#pragma once
#include <QApplication>
#include <QEventLoop>
#include <QTimer>

struct WithWidgets {
  WithWidgets() {
    static int argc = 1;
    static char name[] = "test_machine";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance() == nullptr) new QApplication(argc, argv);
  }
};

// Runs the event loop until done() holds or ms pass; done() at the end.
template <class F>
bool ServeUntil(F done, int ms = 5000) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (done()) loop.quit();
  });
  poll.start(2);
  loop.exec();
  return done();
}
