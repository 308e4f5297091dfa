// The machine thread's feed displays through the queued view: every spooled
// move asks for them, so while the last call posted is a feed display the
// window has not run yet, new ones join it and the latest value wins; every
// other display keeps its place after the values asked for before it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "machine/ports.h"
#include "machine/queued_manual_view.h"

namespace {

// A window thread that keeps what is posted until the test runs it.
class HeldWindowThread final : public ZarnWindowThread {
 public:
  void Post(std::function<void()> call) override { calls.push_back(std::move(call)); }
  bool IsCurrent() override { return false; }
  void RunAll() {
    std::vector<std::function<void()>> now;
    now.swap(calls);
    for (auto& c : now) c();
  }
  std::vector<std::function<void()>> calls;
};

class ShownLog final : public ManualControlView {
 public:
  void SetControlText(const std::string& control, const std::string& text) override {
    log.push_back(control + "=" + text);
  }
  void ShowFeedRate() override { log.push_back("feed rate"); }
  void ShowRealFeed(int16_t value) override { log.push_back("real " + std::to_string(value)); }
  void ShowRealFeedThreeDecimals(float value) override {
    log.push_back("real3 " + std::to_string(static_cast<int>(value * 1000)));
  }
  std::vector<std::string> log;
};

class QueuedFeedDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override { InstallZarnWindowThread(&window); }
  void TearDown() override { InstallZarnWindowThread(nullptr); }
  HeldWindowThread window;
  ShownLog shown;
};

TEST_F(QueuedFeedDisplayTest, AThousandMovesPostOneFeedDisplayShowingTheLast) {
  QueuedManualView queued(shown);
  for (int i = 1; i <= 1000; ++i) {
    queued.ShowFeedRate();
    queued.ShowRealFeed(static_cast<int16_t>(i));
  }
  EXPECT_EQ(window.calls.size(), 1u);
  window.RunAll();
  EXPECT_EQ(shown.log, (std::vector<std::string>{"feed rate", "real 1000"}));
  // Once the window has run it, the next move posts again.
  queued.ShowRealFeed(7);
  ASSERT_EQ(window.calls.size(), 1u);
  window.RunAll();
  EXPECT_EQ(shown.log.back(), "real 7");
}

TEST_F(QueuedFeedDisplayTest, OtherDisplaysKeepTheirPlaceAndTheLaterKindWins) {
  QueuedManualView queued(shown);
  queued.ShowRealFeed(5);
  queued.SetControlText("lblRealFeed", "--");  // after the 5, before what follows
  queued.ShowRealFeed(6);
  queued.ShowRealFeedThreeDecimals(1.5f);  // the same label: 6 never stays
  queued.ShowFeedRate();
  EXPECT_EQ(window.calls.size(), 3u);
  window.RunAll();
  EXPECT_EQ(shown.log, (std::vector<std::string>{"real 5", "lblRealFeed=--", "feed rate", "real3 1500"}));
}

TEST_F(QueuedFeedDisplayTest, APostedFeedDisplayRunsAfterTheViewIsGone) {
  {
    QueuedManualView queued(shown);
    queued.ShowRealFeed(3);
  }
  window.RunAll();
  EXPECT_EQ(shown.log, (std::vector<std::string>{"real 3"}));
}

}  // namespace
