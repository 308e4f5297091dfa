// The interval relay's boxes, the dispenser's switch-off, the continue key of
// an operator stop, the input wait's own answers, the analogue output, and
// the pace, pauses and step mode on the program's own clock.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "sim/displays.h"
#include "sim/operator_waits.h"
#include "sim/relays.h"
#include "sim/sim_clock.h"
#include "sim/state.h"
#include "sim_fixture.h"
#include "startup/state.h"

namespace {

class SimRelayTest : public SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    gSimRunActive = -1;
    gSimZeroZ = 6000;
    gSimPosX = gSimPosY = 1000;
    gSimPosZ = 5800;
  }
  SimDisplay Shown() {
    window.RunUntil([] { return true; }, 100);
    return TakeSimDisplay();
  }
};

TEST_F(SimRelayTest, AnIntervalRelayOnMask16GreysBox4WhileOn) {
  gSimIntervalMask = 16;
  gSimIntervalOnTime = 55;
  gSimIntervalOffTime = 110;
  gSimMotionMode = 6;  // follows the tool, work requested
  ApplySimIntervalRelay();
  EXPECT_EQ(gSimRelays, 255 - 16);
  EXPECT_EQ(gSimIntervalPhase, 3);
  clock.ticks += 56;
  SimIntervalToggle();  // on time over: off, box enabled
  EXPECT_EQ(gSimRelays, 255);
  EXPECT_EQ(Shown().relaysGreyed, 0);
  SimIntervalToggle();  // within the off time: stays off
  EXPECT_EQ(gSimIntervalPhase, 2);
  clock.ticks += 111;
  SimIntervalToggle();  // on again, box 4 greyed
  EXPECT_EQ(gSimRelays, 255 - 16);
  EXPECT_EQ(Shown().relaysGreyed, 1 << 4);
  gSimMotionMode = 5;  // travel requested: off and idle
  ApplySimIntervalRelay();
  EXPECT_EQ(gSimRelays, 255);
  EXPECT_EQ(gSimIntervalPhase, 0);
  gSimMotionMode = 4;  // following, no request: idle, the relay untouched
  gSimRelays = 255 - 16;
  ApplySimIntervalRelay();
  EXPECT_EQ(gSimRelays, 255 - 16);
  EXPECT_EQ(gSimIntervalPhase, 0);
}

TEST_F(SimRelayTest, TheIntervalBoxFollowsTheMask) {
  const std::pair<int16_t, int16_t> masks[] = {{8, 3}, {16, 4}, {32, 5}, {1, 2}, {64, 2}};
  for (auto [mask, box] : masks) {
    gSimIntervalMask = mask;
    gSimIntervalPhase = 2;
    gSimIntervalDue = static_cast<int32_t>(clock.ticks) - 1;
    SimIntervalToggle();
    EXPECT_EQ(Shown().relaysGreyed, 1 << box) << mask;
    gSimIntervalPhase = 3;
    gSimIntervalDue = static_cast<int32_t>(clock.ticks) - 1;
    SimIntervalToggle();
    EXPECT_EQ(Shown().relaysGreyed, 0) << mask;
  }
}

TEST_F(SimRelayTest, TheDispenserOffTwiceDoesNothingTheSecondTime) {
  gSimDispenseMask = 4;
  gSimSuckBackOn = -1;
  gSimSuckBackMask = 8;
  gSimSuckBackLift = 500;
  int16_t err = 0;
  SwitchSimDispenser(-1, err);
  EXPECT_EQ(gSimRelays, 255 - 4);
  SwitchSimDispenser(0, err);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(gSimRelays, 255);
  EXPECT_EQ(gSimZeroZ - gSimPosZ, 500);  // lifted to 5 mm before the pulse
  trace.clear();
  gSimPosZ = 5800;
  SwitchSimDispenser(0, err);
  EXPECT_TRUE(trace.empty());
  EXPECT_EQ(gSimPosZ, 5800);
}

TEST(SimSignalsTest, EscapeWinsWhenBothKeysComeInOneRound) {
  SimSignals s;
  s.SetContinueKey(27);
  s.SetContinueKey(13);
  EXPECT_EQ(s.ContinueKey(), 27);
  s.ClearContinueKey();
  s.SetContinueKey(13);
  s.SetContinueKey(27);
  EXPECT_EQ(s.ContinueKey(), 27);
  s.ClearContinueKey();
  s.SetContinueKey(13);
  EXPECT_EQ(s.ContinueKey(), 13);
}

TEST_F(SimRelayTest, TheInputWaitCountsOnlyAnswersGivenDuringIt) {
  ProgramRecord rec;
  rec.code = 115;
  rec.param1 = 3;
  rec.axisMask = 1;
  gSimOperatorChoice = -63;  // left over from a run-mode choice
  int16_t err = 0;
  SimulateInputWait(rec, err);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(gSimAbortRequested, 0);
  ASSERT_FALSE(trace.empty());
  EXPECT_EQ(trace.back(), "wait input 3 open -> 901 ms");
  // A stop during the wait stops the run at once.
  clock.script.push_back({ScriptClock::Step::kStop, 0});
  SimulateInputWait(rec, err);
  EXPECT_EQ(gSimAbortRequested, -1);
  EXPECT_EQ(trace.back(), "wait input 3 open -> 0 ms");
  for (int16_t n : {int16_t{0}, int16_t{6}}) {
    rec.param1 = n;
    err = 0;
    SimulateInputWait(rec, err);
    EXPECT_EQ(err, 65) << n;
  }
}

TEST_F(SimRelayTest, TheAnalogueOutputShowsVoltsOncePerChange) {
  const std::pair<int16_t, const char*> values[] = {{255, "25.0"}, {128, "12.5"}, {0, "0.0"}};
  int16_t err = 0;
  for (auto [value, text] : values) {
    ShowSimAnalogOut(value == 0 ? int16_t{1} : int16_t{0}, err);  // something else first
    ShowSimAnalogOut(value, err);
    EXPECT_EQ(Shown().spg, text) << value;
  }
  trace.clear();
  ShowSimAnalogOut(0, err);
  EXPECT_TRUE(trace.empty());
}

}  // namespace

namespace {

// The simulation's own waits on the program's clock (no test clock): each
// takes its time by the wall clock. A wait that does not end within its
// bound is stopped from outside, as the window's stop button would, and
// counts as never ending.
class SimRealClockTest : public SimRelayTest {
 protected:
  void SetUp() override {
    SimRelayTest::SetUp();
    InstallSimClock(nullptr);
  }
  // Wall milliseconds the wait took; -1 when it had to be stopped.
  static int64_t WallMs(const std::function<void()>& wait, int64_t limitMs) {
    std::atomic<bool> done{false};
    const auto start = std::chrono::steady_clock::now();
    std::thread runner([&] {
      wait();
      done = true;
    });
    const auto limit = start + std::chrono::milliseconds(limitMs);
    while (!done && std::chrono::steady_clock::now() < limit)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    const bool ended = done.load();
    const int64_t ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    while (!done) {
      TheSimSignals().RequestStop();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    runner.join();
    TheSimSignals().Reset();
    return ended ? ms : -1;
  }
};

TEST_F(SimRealClockTest, PacePausesDwellsAndTheStepModeTakeTheirTimeByTheWallClock) {
  struct Row {
    const char* what;
    std::function<void()> wait;
    int64_t leastMs;  // from the wait's own figures
  };
  const Row rows[] = {
      // Ten drawn steps at a pace of 15 ms each.
      {"pace", [] {
         gSimStepDelayMs = 15;
         for (int i = 0; i < 10; ++i) SimPaceDelay();
       },
       150},
      // Four ticks of the dispenser's pause at 55 ms.
      {"dwell", [] { SimDwell(4); }, 220},
      // The M30 dwell of 0.3 s with its countdown.
      {"countdown", [] { SimWaitCountdown(300); }, 300},
      // The step mode goes on by itself after 1155 ms without an answer.
      {"step mode", [] {
         gRunStepMode = -1;
         int16_t code = -1;
         WaitForSimUserInput(code);
         EXPECT_EQ(code, 0);
       },
       1155},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    const int64_t ms = WallMs(r.wait, r.leastMs + 5000);
    EXPECT_NE(ms, -1) << "the wait never ended";
    if (ms >= 0) {
      // Less one: the clocks count whole milliseconds.
      EXPECT_GE(ms, r.leastMs - 1);
    }
  }
  EXPECT_EQ(gSimAbortRequested, 0);
}

}  // namespace
