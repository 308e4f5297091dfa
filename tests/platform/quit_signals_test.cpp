// A quit signal reaches the event loop as a call, the process lives on to
// end in order, and the handlers before come back afterwards.
#include <gtest/gtest.h>

#include <signal.h>

#include <QCoreApplication>
#include <chrono>
#include <thread>
#include <vector>

#include "platform_qt/quit_signals.h"

namespace {

bool PumpUntil(const std::function<bool()>& ready) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < until) {
    QCoreApplication::processEvents();
    if (ready()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return false;
}

TEST(QuitSignalsTest, EachSignalBecomesACallOnTheEventLoopAndTheOldHandlerComesBack) {
  for (int sig : QuitSignals::kSignals) {
    SCOPED_TRACE(sig);
    std::vector<int> seen;
    {
      QuitSignals quit([&](int s) { seen.push_back(s); });
      ASSERT_EQ(raise(sig), 0);
      // Not in the handler: only once the event loop runs.
      EXPECT_TRUE(seen.empty());
      ASSERT_TRUE(PumpUntil([&] { return !seen.empty(); }));
      EXPECT_EQ(seen, std::vector<int>{sig});
      // Twice in a row: each one is told.
      ASSERT_EQ(raise(sig), 0);
      ASSERT_EQ(raise(sig), 0);
      ASSERT_TRUE(PumpUntil([&] { return seen.size() == 3; }));
    }
    struct sigaction now{};
    ASSERT_EQ(sigaction(sig, nullptr, &now), 0);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
  }
}

}  // namespace
