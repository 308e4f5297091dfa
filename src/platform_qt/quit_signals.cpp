// The quit signals over a self-pipe.
#include "platform_qt/quit_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <array>
#include <atomic>
#include <cerrno>

namespace {

static_assert(QuitSignals::kSignals[0] == SIGTERM && QuitSignals::kSignals[1] == SIGINT &&
              QuitSignals::kSignals[2] == SIGHUP);

// Written by the handler only: write(2) is safe in a signal handler.
std::atomic<int> gWriteFd{-1};
std::array<struct sigaction, 3> gPrevious{};

extern "C" void OnQuitSignal(int signal) {
  const int saved = errno;
  const int fd = gWriteFd.load();
  if (fd >= 0) {
    const unsigned char b = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t n = write(fd, &b, 1);
  }
  errno = saved;
}

}  // namespace

QuitSignals::QuitSignals(std::function<void(int)> onSignal) : onSignal_(std::move(onSignal)) {
  int fds[2] = {-1, -1};
  if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return;
  readFd_ = fds[0];
  gWriteFd = fds[1];
  notifier_ = std::make_unique<QSocketNotifier>(readFd_, QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { Read(); });
  struct sigaction action{};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  // A signal the parent ignores stays ignored: under nohup the terminal's
  // hang-up is meant to pass the program by, and a shell's background job
  // ignores the terminal's SIGINT.
  for (size_t i = 0; i < gPrevious.size(); ++i) {
    sigaction(kSignals[i], nullptr, &gPrevious[i]);
    if (gPrevious[i].sa_handler != SIG_IGN) sigaction(kSignals[i], &action, nullptr);
  }
}

QuitSignals::~QuitSignals() {
  if (readFd_ < 0) return;
  for (size_t i = 0; i < gPrevious.size(); ++i) sigaction(kSignals[i], &gPrevious[i], nullptr);
  notifier_.reset();
  close(gWriteFd.exchange(-1));
  close(readFd_);
}

void QuitSignals::Read() {
  unsigned char b = 0;
  while (read(readFd_, &b, 1) == 1)
    if (onSignal_) onSignal_(b);
}
