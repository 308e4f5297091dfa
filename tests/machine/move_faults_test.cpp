// Direct moves against a misbehaving controller: a limit switch, the
// emergency stop, a link lost in the middle, a controller that never ends
// the move, and the operator's stop while the machine moves. Every case ends
// within its bound.
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <thread>

#include "machine/cycles/move_output.h"
#include "machine/link/link_env.h"
#include "machine/link/protocol.h"
#include "machine/settings_names.h"
#include "machine/state.h"
#include "move_fixture.h"

namespace {

// True when a line of the host's bytes in the transcript holds the byte.
bool HostSentNow(ControllerPeer& peer, const std::string& hex) {
  std::istringstream in(peer.Transcript());
  for (std::string line; std::getline(in, line);)
    if (line.rfind("H>", 0) == 0 && (" " + line.substr(2) + " ").find(" " + hex + " ") != std::string::npos) return true;
  return false;
}

// The peer logs a byte when its thread has read it, which on a loaded
// machine may come a little after the host's call returned: wait for it,
// bounded.
bool HostSent(ControllerPeer& peer, const std::string& hex) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (!HostSentNow(peer, hex)) {
    if (std::chrono::steady_clock::now() >= limit) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

class MoveFaultTest : public ::testing::Test {
 protected:
  explicit MoveFaultTest(LinkWire w = LinkWire::kChannel) : bench(w) {}
  void StartWith(int32_t flags, int limitAxis = -1, int32_t limitAt = 0) {
    bench.StartAs(flags);
    PeerConfig c = bench.peer.Config();
    c.limitAxis = limitAxis;
    c.limitAt = limitAt;
    bench.peer.SetConfig(c);
  }
  // The peer's motions last this long in real time: a stop meets them.
  void MotionOfSeconds(int seconds) {
    PeerConfig c = bench.peer.Config();
    c.motionMs = seconds * 1000;
    bench.peer.SetConfig(c);
  }
  MoveBench bench;
};

TEST_F(MoveFaultTest, LimitSwitchEndsTheMoveWhereItStopped) {
  struct Row {
    const char* what;
    int32_t flags;
    int16_t err;
  };
  // From X 20000 steps towards 20400; the switch sits at 20100.
  const Row rows[] = {{"newest: the status block", kMoveNewest, 181}, {"table: the status byte", kMoveTable, 13}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    StartWith(r.flags, 0, 20100);
    int16_t err = 0;
    StreamZarnMove(1, 1, 1, 200, 0, 0, 0, err);
    EXPECT_EQ(err, r.err);
    EXPECT_EQ(bench.peer.Position()[0], 20100);
    EXPECT_EQ(gZarnMachinePos[0], 10050) << "the stop position as reported";
    EXPECT_TRUE(bench.Violations().empty()) << ::testing::PrintToString(bench.Violations());
  }
}

TEST_F(MoveFaultTest, EmergencyStopShowsTheAlert) {
  StartWith(kMoveTable);
  bench.peer.Inject({PeerFault::kEmergencyStop, -1, true, {0x00, 1}});
  int16_t err = 0;
  StreamZarnMove(1, 1, 1, 200, 0, 0, 0, err);
  EXPECT_EQ(err, -32767);
  EXPECT_EQ(bench.alert.captions.size(), 1u);
  EXPECT_EQ(gZarnAbortRequested, -1);
}

TEST_F(MoveFaultTest, SilenceInTheMiddleEndsWithinTheWatchdog) {
  StartWith(kMoveNewest);
  gZarnLinkWatchdogMs = 1000;
  bench.peer.Inject({PeerFault::kSilence, -1, true});
  const int64_t start = bench.clock.NowMs();
  int16_t err = 0;
  StreamZarnMove(1, 1, 1, 200, 0, 0, 0, err);
  EXPECT_EQ(err, 35);
  // The watchdog, plus the one-second answer the ESC after it may wait for.
  EXPECT_LE(bench.clock.NowMs() - start, 1000 + 1000 + 500);
}

TEST_F(MoveFaultTest, ControllerThatNeverEndsIsStoppedAtTheDeadline) {
  StartWith(kMoveTable);
  gZarnLinkWatchdogMs = 500;
  PeerConfig c = bench.peer.Config();
  c.keepAliveMs = 5;
  bench.peer.SetConfig(c);
  bench.peer.Inject({PeerFault::kKeepAliveForever, -1, true});
  const int64_t start = bench.clock.NowMs();
  int16_t err = 0;
  StreamZarnMove(1, 1, 1, 10, 0, 0, 0, err);  // 20 steps: a deadline of 3 s
  EXPECT_EQ(err, 35);
  const int64_t took = bench.clock.NowMs() - start;
  EXPECT_GE(took, ZarnMoveDeadlineMs(20, 40));
  EXPECT_LE(took, ZarnMoveDeadlineMs(20, 40) + 500 + 2000);
  EXPECT_TRUE(HostSent(bench.peer, "1B")) << "stopped with ESC\n" << bench.peer.Transcript();
}

// A switch stops X on a step that is no whole hundredth (two steps to the
// hundredth): the next absolute move ends on its target's step. Its distance
// in hundredths from the rounded start would leave the axis a step off, and
// every later move with it; and the rounded start and the rounded distance
// add up to a hundredth past a target at the travel's end, which the travel
// check then refused (a stop's way on to the bar's face, where a first
// start's zero point stands at the end of the travel).
class MoveFromBetweenHundredthsTest : public MoveFaultTest, public ::testing::WithParamInterface<bool> {};

TEST_P(MoveFromBetweenHundredthsTest, AnAbsoluteMoveEndsOnItsTargetsStep) {
  const bool targetIsTravelEnd = GetParam();
  StartWith(kMoveNewest, 0, 20101);
  int16_t err = 0;
  StreamZarnMove(1, 1, 1, 200, 0, 0, 0, err);
  ASSERT_EQ(err, 181);
  ASSERT_EQ(bench.peer.Position()[0], 20101);
  ASSERT_EQ(gZarnMachinePos[0], 10051) << "the stop's steps rounded to the hundredth";
  // The switch away, the axis where the switch left it.
  PeerConfig c = bench.peer.Config();
  c.limitAxis = -1;
  c.position[0] = 20101;
  bench.peer.SetConfig(c);
  gZarnAbortRequested = 0;
  const int32_t target = gZarnMachinePos[0] + 99;  // 10150 hundredths, step 20300
  if (targetIsTravelEnd) gZarnAxisTravel[0] = target;
  StreamZarnMove(1, 0, 1, target - gWorkZeroX, 0, 0, 0, err);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(bench.peer.Position()[0], 20300) << bench.peer.Transcript();
  EXPECT_EQ(gZarnMachinePos[0], 10150);
  EXPECT_TRUE(bench.Violations().empty()) << ::testing::PrintToString(bench.Violations());
}

INSTANTIATE_TEST_SUITE_P(InsideAndOntoTheTravelsEnd, MoveFromBetweenHundredthsTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? std::string("OntoTheTravelsEnd") : std::string("InsideTheTravel");
                         });

TEST_F(MoveFaultTest, StopRequestEndsTheMoveAtOnce) {
  StartWith(kMoveNewest);
  PeerConfig c = bench.peer.Config();
  c.motionMs = 20000;  // real milliseconds: the move would run for 20 s
  bench.peer.SetConfig(c);
  std::thread stopper([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    RequestZarnStop(ZarnStopKind::kStop);
  });
  const auto start = std::chrono::steady_clock::now();
  int16_t err = 0;
  StreamZarnMove(1, 1, 1, 200, 0, 0, 0, err);
  stopper.join();
  const auto real = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  EXPECT_EQ(err, -32768);
  EXPECT_LT(real.count(), 2000) << "the ESC and the controller's reply, not the move's 20 s";
  EXPECT_TRUE(HostSent(bench.peer, "1B"));
}

// A stop asked for as the move goes out, before the controller has echoed
// its command: an ESC then would be read as one of the parameters and left
// unanswered. The command is taken whole and its motion stopped, the link
// stays up.
TEST_F(MoveFaultTest, StopAskedForAsTheMoveGoesOutStopsTheMotionNotItsParameters) {
  StartWith(kMoveNewest);
  MotionOfSeconds(20);
  RequestZarnStop(ZarnStopKind::kStop);
  int16_t err = 0;
  StreamZarnMove(1, 1, 1, 200, 0, 0, 0, err);
  EXPECT_EQ(err, -32768);
  EXPECT_EQ(gZarnConnected, -1) << "the link was given up";
  EXPECT_TRUE(bench.Violations().empty()) << ::testing::PrintToString(bench.Violations()) << "\n"
                                          << bench.peer.Transcript();
  EXPECT_TRUE(HostSent(bench.peer, "1B"));
}

// The window's stop as a program's move runs: the interrupt flag first, the
// request after it, as the window raises them, with no manual action of its
// own running. The motion is stopped by an ESC whose answer is read before
// the move ends; a move that ended as if whole would send the next command
// into a motion that still runs.
TEST_F(MoveFaultTest, TheWindowsStopDuringAProgramsMoveStopsItsMotionBeforeTheMoveEnds) {
  StartWith(kMoveNewest);
  MotionOfSeconds(20);
  gZarnManualActive = 0;
  std::thread stopper([this] {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!bench.peer.MotionRunning() && std::chrono::steady_clock::now() < limit)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    gZarnUserInterrupt = -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    RequestZarnStop(ZarnStopKind::kStop);
  });
  int16_t err = 0;
  StreamZarnMove(1, 1, 1, 200, 0, 0, 0, err);
  const bool stillMoving = bench.peer.MotionRunning();
  stopper.join();
  EXPECT_EQ(err, -32768) << bench.peer.Transcript();
  EXPECT_FALSE(stillMoving) << "the move ended while its motion ran on";
  EXPECT_TRUE(HostSent(bench.peer, "1B"));
  EXPECT_TRUE(bench.Violations().empty()) << ::testing::PrintToString(bench.Violations());
  TakeZarnStopRequest();
}

class MoveUnplugTest : public MoveFaultTest {
 protected:
  MoveUnplugTest() : MoveFaultTest(LinkWire::kPty) {}
};

TEST_F(MoveUnplugTest, UnpluggedInTheMiddleEndsWithALinkError) {
  StartWith(kMoveNewest);
  gZarnLinkWatchdogMs = 1000;
  bench.peer.Inject({PeerFault::kUnplug, -1, true});
  const int64_t start = bench.clock.NowMs();
  int16_t err = 0;
  StreamZarnMove(1, 1, 1, 200, 0, 0, 0, err);
  EXPECT_TRUE(err == 35 || err == 117) << err;
  EXPECT_LE(bench.clock.NowMs() - start, 1000 + 1000 + 500);
}

}  // namespace
