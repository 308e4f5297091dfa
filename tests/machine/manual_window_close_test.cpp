// The manual-control window closed by its title bar while a job it started
// moves the machine (a held key's jog, a held jog button, a typed move): the
// close stops the job first and the window goes only then, the peer's axes
// stand, and the host holds the position the peer reports.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <ostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "machine/manual/manual_state.h"
#include "machine/settings_names.h"
#include "machine/state.h"
#include "manual_window_fixture.h"
#include "move_fixture.h"

namespace {

class ManualWindowMoves;

struct CloseCase {
  const char* name;
  // Starts the job as the user does.
  std::function<void(ManualWindowMoves&)> start;
};

void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }
std::string CaseName(const ::testing::TestParamInfo<CloseCase>& info) { return info.param.name; }

// The window over a peer whose moves take the time of their feed.
class ManualWindowMoves : public ManualWindowTest {
 protected:
  void SetUp() override {
    ManualWindowTest::SetUp();
    if (IsSkipped()) return;
    // Moves take the time of their feed, as on the machine.
    PeerConfig c = bench->peer.Config();
    c.feedTimeScale = 1;
    c.travelEnd = {60000, 60000, 16000, -1};
    // No keep-alives: a stop's ESC that crossed one would be a race of the
    // test, not of the close.
    c.keepAliveMs = 0;
    bench->peer.SetConfig(c);
    // The typed move goes through the real move output, from the middle of
    // the travel.
    InstallZarnMoveOutput(&output);
    SetUpMoveMachine(0x0117);
    PlaceMachine(bench->peer, {10000, 10000, 2000, 0, 0});
  }
  void TearDown() override {
    if (bench) InstallZarnMoveOutput(&bench->moves);
    ManualWindowTest::TearDown();
  }
  CycleMoveOutput output;
  bool Moving() { return bench->peer.Jogging() || bench->peer.MotionRunning(); }

 public:
  void PressRight() { Key(QEvent::KeyPress, Qt::Key_Right); }
  void PressJogButton() { emit window->sscmdZarnRechts->pressed(); }
  void TypeBlock(const char* block) {
    window->cboEingaben->setEditText(block);
    window->cmdOKBefehl->click();
  }
  bool Idle() { return ManualWindowTest::Idle(); }
};

class ManualWindowClose : public ManualWindowMoves, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(ManualWindowClose, TheJobStopsTheAxesStandAndThePositionIsKept) {
  GetParam().start(*this);
  ASSERT_TRUE(PumpUntil([&] { return Moving(); })) << ::testing::PrintToString(bench->peer.JogLog());
  Pump(150);
  ASSERT_TRUE(Moving());
  window->close();
  ASSERT_TRUE(PumpUntil([&] { return !window->isVisible(); }, 8000)) << "the window closes once the job has ended";
  EXPECT_FALSE(Moving()) << "nothing moves once the window has gone";
  Pump(100);
  EXPECT_FALSE(Moving());
  EXPECT_EQ(gManualControlOpen, 0);
  const int32_t steps = bench->peer.Position()[0];
  EXPECT_EQ(gZarnMachinePos[0], static_cast<int32_t>(std::floor(steps * gAxisTravelPerStep[0] + 0.5)))
      << "the host holds where the peer stands (" << steps << " steps)";
  EXPECT_TRUE(bench->Violations().empty()) << ::testing::PrintToString(bench->Violations());
}

INSTANTIATE_TEST_SUITE_P(
    Jobs, ManualWindowClose,
    ::testing::Values(
        CloseCase{"HeldKey", [](ManualWindowMoves& t) { t.PressRight(); }},
        CloseCase{"HeldJogButton", [](ManualWindowMoves& t) { t.PressJogButton(); }},
        CloseCase{"TypedMove",
                  [](ManualWindowMoves& t) {
                    t.TypeBlock("G91");
                    ASSERT_TRUE(PumpUntil([&] { return t.Idle(); }));
                    // 100 mm at 300 mm a minute.
                    t.TypeBlock("G01 X100 F300");
                  }}),
    CaseName);

// A stop reaches a command from the moment the window posts it: the machine
// thread is held where the command's job is about to begin (the window has
// marked what it marks, the job has looked at no stop yet), and the window's
// STOP, Escape or its close falls there. The job then never moves the axes
// and ends as stopped; a close closes the window. Without a stop the same
// command moves, once the thread goes on.
enum class StopWay { kNone, kStopButton, kEscape, kClose };
struct EarlyStopCase {
  CloseCase job;
  StopWay way;
};
void PrintTo(const EarlyStopCase& c, std::ostream* os) { *os << c.job.name << " " << static_cast<int>(c.way); }

class ManualWindowEarlyStop : public ManualWindowMoves, public ::testing::WithParamInterface<EarlyStopCase> {};

TEST_P(ManualWindowEarlyStop, AStopBetweenTheCommandsPostAndItsJobBeginningStopsIt) {
  const EarlyStopCase c = GetParam();
  // The typed move's G91 first, with no hold.
  const bool typed = std::string(c.job.name) == "TypedMove";
  if (typed) {
    TypeBlock("G91");
    ASSERT_TRUE(PumpUntil([&] { return Idle() && window->Jobs().IdleRunning(); }));
  }
  struct Hold {
    std::atomic<bool> armed{true}, entered{false}, released{false};
  };
  auto hold = std::make_shared<Hold>();
  window->Jobs().SetJobStartHook([hold] {
    if (!hold->armed.exchange(false)) return;
    hold->entered = true;
    // Bounded: a test that fails never leaves the thread held.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!hold->released && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  });
  if (typed)
    TypeBlock("G01 X100 F300");
  else
    c.job.start(*this);
  ASSERT_TRUE(PumpUntil([&] { return hold->entered.load(); })) << "the command's job did not begin";
  ASSERT_TRUE(window->Jobs().CommandPending());
  switch (c.way) {
    case StopWay::kNone: break;
    case StopWay::kStopButton: window->cmdStop_Click(); break;
    case StopWay::kEscape: Key(QEvent::KeyPress, Qt::Key_Escape); break;
    case StopWay::kClose: window->close(); break;
  }
  Pump(50);
  hold->released = true;
  if (c.way == StopWay::kNone) {
    EXPECT_TRUE(PumpUntil([&] { return Moving(); }, 8000)) << "the command did not move";
    window->cmdStop_Click();
  } else {
    // Long enough for the command's first motion, had it begun (100 mm at
    // 300 mm a minute runs 20 s; a jog runs until its stop).
    Pump(600);
    EXPECT_FALSE(Moving()) << ::testing::PrintToString(bench->peer.JogLog()) << bench->peer.Transcript();
  }
  EXPECT_TRUE(PumpUntil([&] { return !window->Jobs().CommandPending() && gManualBusy == 0 && gZarnJogKey == 0; }, 8000));
  EXPECT_FALSE(Moving());
  if (c.way == StopWay::kClose) {
    EXPECT_TRUE(PumpUntil([&] { return window->isHidden(); }, 5000));
  }
  EXPECT_TRUE(bench->Violations().empty()) << ::testing::PrintToString(bench->Violations());
}

std::vector<EarlyStopCase> EarlyStopCases() {
  const CloseCase jobs[] = {{"HeldKey", [](ManualWindowMoves& t) { t.PressRight(); }},
                            {"HeldJogButton", [](ManualWindowMoves& t) { t.PressJogButton(); }},
                            {"TypedMove", {}}};
  std::vector<EarlyStopCase> cases;
  for (const CloseCase& job : jobs)
    for (StopWay way : {StopWay::kNone, StopWay::kStopButton, StopWay::kEscape, StopWay::kClose})
      cases.push_back({job, way});
  return cases;
}

std::string EarlyStopName(const ::testing::TestParamInfo<EarlyStopCase>& info) {
  static const char* const ways[] = {"NoStop", "Stop", "Escape", "Close"};
  return std::string(info.param.job.name) + "_" + ways[static_cast<int>(info.param.way)];
}

INSTANTIATE_TEST_SUITE_P(Ways, ManualWindowEarlyStop, ::testing::ValuesIn(EarlyStopCases()), EarlyStopName);

}  // namespace
