// The signals that ask the program to end (SIGTERM at a logout or from the
// system, SIGINT from a terminal, SIGHUP when the terminal goes), turned into
// a call on the window thread's event loop, where the program can end the
// way its exit command does. The handler only writes the signal's number to
// a pipe; a socket notifier reads it.
#pragma once
#include <functional>
#include <memory>

class QSocketNotifier;

class QuitSignals {
 public:
  // One at a time; onSignal runs on the thread that made this object. A
  // signal that is ignored when it is made (as nohup ignores SIGHUP) stays
  // ignored and is never told.
  explicit QuitSignals(std::function<void(int signal)> onSignal);
  // The handlers that were in force before come back.
  ~QuitSignals();
  QuitSignals(const QuitSignals&) = delete;
  QuitSignals& operator=(const QuitSignals&) = delete;

  static constexpr int kSignals[] = {15 /* SIGTERM */, 2 /* SIGINT */, 1 /* SIGHUP */};

 private:
  void Read();

  std::function<void(int)> onSignal_;
  int readFd_ = -1;
  std::unique_ptr<QSocketNotifier> notifier_;
};
