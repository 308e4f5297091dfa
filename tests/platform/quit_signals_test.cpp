// A quit signal reaches the event loop as a call, the process lives on to
// end in order, and the handlers before come back afterwards; a signal the
// parent ignored (nohup, a background job) stays ignored.
#include <gtest/gtest.h>

#include <signal.h>

#include <QCoreApplication>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "platform_qt/quit_signals.h"

namespace {

bool PumpUntil(const std::function<bool()>& ready, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < until) {
    QCoreApplication::processEvents();
    if (ready()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return false;
}

std::atomic<int> gParentHandlerCalls{0};
extern "C" void ParentHandler(int) { ++gParentHandlerCalls; }

// Sets a disposition for the test and brings back the inherited one after,
// whatever the test program itself was started with.
class Disposition {
 public:
  Disposition(int sig, void (*handler)(int)) : sig_(sig) {
    struct sigaction action{};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(sig, &action, &inherited_);
  }
  ~Disposition() { sigaction(sig_, &inherited_, nullptr); }

 private:
  int sig_;
  struct sigaction inherited_{};
};

void (*HandlerNow(int sig))(int) {
  struct sigaction now{};
  sigaction(sig, nullptr, &now);
  return now.sa_handler;
}

TEST(QuitSignalsTest, EachSignalBecomesACallOnTheEventLoopAndTheOldHandlerComesBack) {
  // SIG_DFL as a shell starts the program, a handler of the parent's own:
  // either way the signal is told, and afterwards what was there is back.
  for (void (*before)(int) : {SIG_DFL, &ParentHandler}) {
    for (int sig : QuitSignals::kSignals) {
      SCOPED_TRACE(testing::Message() << sig << (before == SIG_DFL ? " default" : " handler"));
      Disposition disposition(sig, before);
      gParentHandlerCalls = 0;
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
      EXPECT_EQ(gParentHandlerCalls, 0);
      EXPECT_EQ(HandlerNow(sig), before);
    }
  }
}

TEST(QuitSignalsTest, ASignalTheParentIgnoresStaysIgnored) {
  for (int sig : QuitSignals::kSignals) {
    SCOPED_TRACE(sig);
    Disposition nohup(sig, SIG_IGN);
    std::vector<int> seen;
    {
      QuitSignals quit([&](int s) { seen.push_back(s); });
      EXPECT_EQ(HandlerNow(sig), SIG_IGN);
      ASSERT_EQ(raise(sig), 0);
      EXPECT_FALSE(PumpUntil([&] { return !seen.empty(); }, std::chrono::milliseconds(50)));
    }
    EXPECT_EQ(HandlerNow(sig), SIG_IGN);
  }
}

}  // namespace
