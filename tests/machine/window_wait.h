// What the machine area's window tests share: the widget application made
// before the link bench would make a plain one, serving the window thread
// until a condition holds, and one side's bytes of a peer transcript.
#pragma once
#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <sstream>
#include <string>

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

// One side's bytes of the peer's transcript ("H> " the host's, "C> " the
// controller's), in hex, space-separated.
inline std::string TranscriptSide(const std::string& transcript, const char* prefix) {
  std::istringstream in(transcript);
  std::string line, out;
  while (std::getline(in, line))
    if (line.rfind(prefix, 0) == 0) out += (out.empty() ? "" : " ") + line.substr(3);
  return out;
}
