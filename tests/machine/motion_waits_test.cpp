// The waits for a motion's end and the stops against a controller that falls
// silent while the machine moves, and against one that brakes along its ramp
// before it answers the stop, over a pseudo-terminal with the controller
// peer. Each wait ends at the move's own bound (its way at its slowest rate
// and a margin), never at the minute of the link watchdog; a controller that
// still asks after the host with its keep-alives may move on; a stop from the
// highest feed on the slowest ramp is a stop, not a lost line; and a silent
// controller during a jog is told as one that does not answer, not as an end
// switch.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <thread>

#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "live_manual_window.h"
#include "machine/link/function_state.h"
#include "machine/link/link_env.h"
#include "machine/link/protocol.h"
#include "machine/link/ramps.h"
#include "machine/link/reference.h"
#include "machine/link/spindle.h"
#include "machine/machine_thread.h"
#include "machine/manual/mdi_executor.h"
#include "machine/settings_names.h"
#include "machine/spool/spool_moves.h"
#include "machine/spool/spool_state.h"
#include "machine/state.h"
#include "move_fixture.h"

namespace motion_waits {

// What a busy test machine may add to a bound, in link milliseconds.
constexpr int64_t kSlackMs = 3000;
// The program's link watchdog, which ended these waits before.
constexpr int32_t kWatchdogMs = 60000;
// The controller answers a byte within a second.
constexpr int64_t kReplyMs = 1000;

// The rule of a move's bound, from the controller's side: the whole way at
// the move's slowest rate (rate: steps per tenth of a second), a quarter more
// and two seconds for the end report and a busy line.
int64_t MoveBoundMs(int64_t steps, int64_t rate) {
  const int64_t ms = steps * 100 / rate;
  return ms + ms / 4 + 2000;
}

void Note(const char* what, int64_t boundMs, int64_t tookMs) {
  std::printf("| %-58s | %6lld ms | %6lld ms |\n", what, static_cast<long long>(boundMs),
              static_cast<long long>(tookMs));
}

class MotionWaitTest : public ::testing::Test {
 protected:
  MotionWaitTest() : bench(LinkWire::kPty) {}
  void StartAs(int32_t flags, const std::array<int32_t, 5>& position) {
    bench.StartAs(flags, position);
    gZarnAbortRequested = 0;
    gZarnLinkWatchdogMs = kWatchdogMs;
    gZarnLinkUp = -1;
  }
  // The peer runs its moves on the link's clock: the move times below are
  // those of a real machine.
  void OnTheLinksClock(int keepAliveMs) {
    PeerConfig c = bench.peer.Config();
    c.feedTimeScale = 1.0 / kLinkTimeScale;
    c.keepAliveMs = keepAliveMs;
    bench.peer.SetConfig(c);
  }
  MoveBench bench;
};

// A reference run of X whose controller takes the command and then says
// nothing more: the wait ends at the run's own bound (the way from where X
// stands to its switch and the switch's 10 mm, at the reference speed), the
// stop's ESC goes unanswered, and the link is lost and shown so.
TEST_F(MotionWaitTest, AReferenceRunAgainstASilentControllerEndsAtItsOwnBound) {
  StartAs(kMoveTable, {200, 10000, 2000, 0, 0});
  gMoveStartFeed = 200;  // the reference speed: 200 units, ten steps a second each
  bench.peer.Inject({PeerFault::kHang, 56});
  const int64_t from = ZarnTickCount();
  int16_t err = 0;
  RunZarnReferenceRun(1, err);
  const int64_t took = ZarnTickCount() - from;
  // 2 mm to the switch and its 10 mm, at 0.005 mm a step: 2400 steps.
  const int64_t run = MoveBoundMs(2400, 200);
  Note("reference run X, controller silent after the command", run + kReplyMs, took);
  EXPECT_EQ(err, kZarnTimeout);
  EXPECT_GE(took, run) << "the run had less than its time";
  EXPECT_LE(took, run + kReplyMs + kSlackMs) << "waited for the watchdog";
  EXPECT_LT(took, kWatchdogMs / 2);
  EXPECT_EQ(gZarnConnected, 0);
  EXPECT_TRUE(ShowsTheLinkLost(bench.view)) << ::testing::PrintToString(bench.view.events);
}

// "Home" typed as G76 in Direkteingabe, the controller silent after taking
// the reference command of Z: the run ends at its bound and the operator
// reads once that the controller does not answer.
TEST_F(MotionWaitTest, ATypedReferenceRunTellsOnceThatTheControllerDoesNotAnswer) {
  StartAs(kMoveTable, {10000, 10000, 200, 0, 0});
  gMoveStartFeed = 200;  // Z at half of it: 100 units, 1000 steps a second
  bench.view.visible = true;
  bench.WriteControllerErrorFile();
  bench.peer.Inject({PeerFault::kHang, 58});
  const int64_t from = ZarnTickCount();
  int16_t err = 0;
  ExecuteManualNcBlock("G76", err);
  const int64_t took = ZarnTickCount() - from;
  // 2 mm to the switch and its 10 mm: 2400 steps.
  const int64_t bound = MoveBoundMs(2400, 100) + kReplyMs;
  Note("typed G76: reference run Z, controller silent", bound, took);
  EXPECT_EQ(err, kZarnTimeout);
  EXPECT_LE(took, bound + kSlackMs) << "waited for the watchdog";
  EXPECT_EQ(bench.reporter.reported, (std::vector<int16_t>{kZarnTimeout}));
  for (const std::string& e : bench.view.events) EXPECT_EQ(e.rfind("ShowMachineErrorBox", 0), std::string::npos) << e;
}

// The line pulled while a typed move runs: one box says so, and no other
// text (an end switch, a failed send) joins it.
TEST_F(MotionWaitTest, ALinePulledDuringATypedMoveIsToldOnce) {
  StartAs(kMoveTable, {10000, 10000, 2000, 0, 0});
  bench.view.visible = true;
  bench.WriteControllerErrorFile();
  bench.peer.Inject({PeerFault::kUnplug, -1, true});
  int16_t err = 0;
  ExecuteManualNcBlock("G01 X60 F30", err);
  EXPECT_EQ(err, kZarnSendFailed);
  EXPECT_TRUE(bench.reporter.reported.empty()) << ::testing::PrintToString(bench.reporter.shown);
  const long boxes = std::count_if(bench.view.events.begin(), bench.view.events.end(), [](const std::string& e) {
    return e.rfind("ShowMachineErrorBox", 0) == 0;
  });
  EXPECT_EQ(boxes, 1) << ::testing::PrintToString(bench.view.events);
  EXPECT_TRUE(bench.view.Has("ShowMachineErrorBox(5, " + LoadResText(texts::kCommunicationError) + ")"))
      << ::testing::PrintToString(bench.view.events);
}

// A typed move whose end the controller never reports, in the three ways the
// simulator offers: silent at the end, a report that stops short, a
// keep-alive that crosses the end. While the move runs the controller asks
// after the host every 100 ms; the wait ends within the move's bound and the
// silence of a byte's reply time, and the controller is stopped with ESC.
// The controller stood already and answers the ESC alone; the host asks it
// where it stands (the link check, answered with the position), so that the
// next job starts from where the axes are, not from before the move.
TEST_F(MotionWaitTest, AMoveWhoseEndIsNeverReportedEndsAtItsOwnBound) {
  struct Case {
    const char* name;
    PeerFault fault;
    std::vector<uint8_t> bytes;
    int16_t status;
    // Whether the position can be had afterwards: the peer cuts short the
    // next report it sends, which is then the one the host asks for.
    bool positionKnown;
  };
  const Case cases[] = {
      {"typed move, silence at its end", PeerFault::kSilence, {}, kZarnTimeout, true},
      {"typed move, its end report cut short", PeerFault::kShortReport, {5}, kZarnTimeout, false},
      {"typed move, a keep-alive crossing its end", PeerFault::kKeepAliveCrossesEsc, {}, kZarnTimeout, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StartAs(kMoveTable, {10000, 10000, 2000, 0, 0});
    gMoveStartFeed = 100;
    OnTheLinksClock(100 / kLinkTimeScale);
    PeerConfig config = bench.peer.Config();
    config.reportOnLinkCheck = true;
    bench.peer.SetConfig(config);
    bench.peer.Inject({k.fault, -1, true, k.bytes});
    const std::array<int32_t, 5> before = bench.peer.Position();
    const int64_t from = ZarnTickCount();
    int16_t err = 0;
    // 10 mm of X at the feed: 2000 steps; the slowest rate of the move is
    // its start, 100 steps per tenth of a second. Past the bound come the
    // silence of a byte's reply time and the stop's ESC.
    bench.output.StreamZarnMove(1, -1, 1, 1000, 0, 0, 0, err);
    const int64_t took = ZarnTickCount() - from;
    const int64_t bound = MoveBoundMs(2000, 100) + kReplyMs + kReplyMs;
    Note(k.name, bound, took);
    EXPECT_EQ(err, k.status);
    EXPECT_LE(took, bound + kSlackMs) << "waited for the watchdog";
    EXPECT_LT(took, kWatchdogMs / 2);
    EXPECT_NE(gZarnConnected, 0) << "the controller answers on";
    const std::array<int32_t, 5> at = bench.peer.Position();
    EXPECT_NE(at[0], before[0]) << "the peer did not move";
    EXPECT_TRUE(bench.Violations().empty()) << ::testing::PrintToString(bench.Violations());
    if (!k.positionKnown) {
      TakeZarnStopRequest();
      continue;
    }
    EXPECT_EQ(gZarnStepPos[0], at[0]) << "the host keeps a position the controller is not at\n"
                                      << bench.peer.Transcript();
    EXPECT_EQ(gZarnMachinePos[0], std::lround(at[0] * gAxisTravelPerStep[0])) << "the position kept in hundredths";
    TakeZarnStopRequest();
  }
}

PeerFaultCase StrayWhileRunning() {
  PeerFaultCase f{PeerFault::kStrayByte, -1, false, {0x41}};
  f.atMs = 60;  // of the move's 400 real ms
  return f;
}

// A typed move whose end the controller reports wrongly, in every way the
// peer can get a motion's end wrong: whatever the wait made of it, the host
// keeps and shows the position the controller reports once it stands (asked
// with the link check after the stop), never the move's start or its target.
TEST_F(MotionWaitTest, AMoveWhoseEndGoesWrongKeepsWhereTheControllerStands) {
  struct Case {
    const char* name;
    PeerFaultCase fault;
  };
  const Case cases[] = {
      {"NAK at its end", {PeerFault::kNak, -1, true}},
      {"NAK and silence at its end", {PeerFault::kNakThenSilence, -1, true}},
      {"CAN at its end", {PeerFault::kCan, -1, true}},
      {"a wrong byte at its end", {PeerFault::kWrongByte, -1, true, {0x41}}},
      {"a corrupted byte in place of its end's reply", {PeerFault::kCorruptedEcho, -1, true, {0x41}}},
      {"silence at its end", {PeerFault::kSilence, -1, true}},
      {"a stray byte while it runs", StrayWhileRunning()},
  };
  for (const int32_t flags : {kMoveNewest, kMoveTable}) {
    for (const Case& k : cases) {
      SCOPED_TRACE(std::string(k.name) + (flags == kMoveNewest ? ", newest generation" : ", older generation"));
      StartAs(flags, {10000, 10000, 2000, 0, 0});
      gMoveStartFeed = 100;
      OnTheLinksClock(100 / kLinkTimeScale);
      PeerConfig config = bench.peer.Config();
      config.reportOnLinkCheck = true;
      bench.peer.SetConfig(config);
      bench.peer.Inject(k.fault);
      const std::array<int32_t, 5> before = bench.peer.Position();
      int16_t err = 0;
      bench.output.StreamZarnMove(1, -1, 1, 1000, 0, 0, 0, err);
      EXPECT_NE(err, 0) << "the fault went unseen";
      const std::array<int32_t, 5> at = bench.peer.Position();
      EXPECT_NE(at[0], before[0]) << "the peer did not move";
      EXPECT_EQ(gZarnStepPos[0], at[0]) << "the host keeps a position the controller is not at\n"
                                        << bench.peer.Transcript();
      EXPECT_EQ(gZarnMachinePos[0], std::lround(at[0] * gAxisTravelPerStep[0])) << "the position kept in hundredths";
      TakeZarnStopRequest();
    }
  }
}

// The host's last bytes of the transcript: those after the controller's last
// answer.
std::string LastFromHost(ControllerPeer& peer) {
  const std::string t = peer.Transcript();
  const size_t at = t.rfind("H>");
  return at == std::string::npos ? std::string() : t.substr(at, t.find('\n', at) - at);
}

// What a wait against a controller that takes the command and then falls
// silent must show: a time-out at the command's own bound (the controller
// has been silent longer than a byte's reply time by then) and the stop's
// ESC, unanswered within its own bound, far from the watchdog; the command went out, and the last the host sent is that ESC.
void ExpectEndedAtItsBound(MoveBench& bench, const char* what, uint8_t command, int64_t boundMs, int64_t tookMs,
                           int16_t err) {
  // The stop's ESC after a wait whose end went wrong: the braking from the
  // highest feed and the reply's second (read now, the next ESC to that
  // controller would wait for its reply alone).
  const int64_t end = boundMs + ZarnLongestBrakingMs() + kReplyMs;
  Note(what, end, tookMs);
  EXPECT_EQ(err, kZarnTimeout);
  EXPECT_GE(tookMs, boundMs) << "the command had less than its time";
  EXPECT_LE(tookMs, end + kSlackMs) << "waited for the watchdog";
  EXPECT_LT(tookMs, kWatchdogMs / 2);
  const std::vector<PeerCommand> sent = bench.peer.Commands();
  EXPECT_TRUE(std::any_of(sent.begin(), sent.end(), [&](const PeerCommand& c) { return c.command == command; }))
      << bench.peer.Transcript();
  EXPECT_NE(LastFromHost(bench.peer).find("1B"), std::string::npos) << "no ESC stopped it:\n" << bench.peer.Transcript();
}

// The reference move of U that a program's record starts, the controller
// silent after it took the command: the wait ends at the way U may travel to
// its switch (from where it stands, and its zone of 1000 increments) at the
// U speed, and the move is stopped.
TEST_F(MotionWaitTest, TheUReferenceMoveAgainstASilentControllerEndsAtItsOwnBound) {
  StartAs(kMoveTable, {10000, 10000, 2000, 2000, 0});
  gUAxisInstalled = -1;
  gUAxisUse = 2;
  gMoveStartFeed = 200;
  gSpeedFactorAll = 100;
  gSpeedFactorU = 100;  // U at 200 units: 2000 increments a second
  bench.peer.SetReadReply(240, {0x00});
  bench.peer.SetReadReply(246, {0x00});
  bench.peer.Inject({PeerFault::kHang, 62});
  const int64_t from = ZarnTickCount();
  int16_t err = 0;
  RunZarnMove62(err);
  const int64_t took = ZarnTickCount() - from;
  // U at 2000 increments, its switch at 0 and the zone: 3000 increments.
  ExpectEndedAtItsBound(bench, "U reference move (record 500), controller silent", 62, MoveBoundMs(3000, 200), took,
                        err);
}

// The reference run of either C axis, the controller silent after taking it:
// the wait ends at the way C may turn (back from where it stands and one
// whole turn to its switch) at the C speed of the run, and C is stopped.
class CReferenceWaitTest : public MotionWaitTest {
 protected:
  void Run(const char* name, uint8_t kind, uint8_t command) {
    StartAs(kMoveNewest, {10000, 10000, 2000, 0, 400});
    gMoveStartFeed = 200;
    gSpeedFactorAll = 100;
    gSpeedFactorU = 100;             // C at 200 units: 2000 steps a second
    gZarnCAxisAnglePerStep = 18.0f;  // 0.18 degrees a step: 2000 steps a turn
    gZarnCAxisEnabled = -1;
    gZarnSpindleDriveState = 0;
    gZarnCServoPending = 0;
    bench.peer.SetReadReply(247, {kind});  // the C-axis query's answer
    gCAxis.mode = gHighPowerCAxis.mode = 0;
    gCAxis.activated = gHighPowerCAxis.activated = -1;
    bench.peer.Inject({PeerFault::kHang, command});
    const int64_t from = ZarnTickCount();
    int16_t err = 0;
    RunZarnReferenceRun(0x20, err);
    const int64_t took = ZarnTickCount() - from;
    // 400 steps back and a turn of 2000.
    ExpectEndedAtItsBound(bench, name, command, MoveBoundMs(2400, 200), took, err);
    TakeZarnStopRequest();
  }
};

TEST_F(CReferenceWaitTest, TheNormalCAxisAgainstASilentControllerEndsAtItsOwnBound) {
  Run("C reference, normal C axis (66), controller silent", 0x01, 66);
}

TEST_F(CReferenceWaitTest, TheHighPowerCAxisAgainstASilentControllerEndsAtItsOwnBound) {
  Run("C reference, high-power C axis (70), controller silent", 0x02, 70);
}

// The Z lift under depth regulation sent at once, the controller silent
// after taking it: the lift carries no way, so the wait ends at the whole
// travel of Z at the speed byte the controller was given, and the lift is
// stopped.
TEST_F(MotionWaitTest, TheDirectZLiftAgainstASilentControllerEndsAtItsOwnBound) {
  StartAs(kMoveNewest, {10000, 10000, 200, 0, 0});
  gZarnAxisTravel[2] = 2000;  // 20 mm of Z: 4000 steps
  gMoveStartFeed = 25;  // the lift at 8 x 25: 200 units, 2000 steps a second
  gZarnM71Active = -1;
  gWorkZeroZ = 0;
  bench.peer.Inject({PeerFault::kHang, 68});
  const int64_t from = ZarnTickCount();
  int16_t err = 0;
  // 2 mm of Z up at the feed: 400 steps, a lift.
  SendQL5LinearMove(4, -1, 1, 0, 0, 400, 0, err);
  const int64_t took = ZarnTickCount() - from;
  const std::vector<PeerCommand> sent = bench.peer.Commands();
  const auto lift =
      std::find_if(sent.begin(), sent.end(), [](const PeerCommand& c) { return c.command == 68; });
  ASSERT_NE(lift, sent.end()) << err << "\n" << bench.peer.Transcript();
  ASSERT_FALSE(lift->params.empty());
  EXPECT_EQ(lift->params[0], 200) << "the lift goes at 8 ramp starts";
  const int64_t rate = std::max<int64_t>(1, lift->params[0]);
  ExpectEndedAtItsBound(bench, "direct Z lift (68), controller silent", 68, MoveBoundMs(4000, rate), took, err);
}

// A controller that still asks after the host may run past the move's bound:
// a reference run that takes twice its bound, with keep-alives all along,
// ends as the controller reports it.
TEST_F(MotionWaitTest, AControllerThatKeepsAskingMayMovePastTheBound) {
  StartAs(kMoveTable, {0, 10000, 2000, 0, 0});
  gMoveStartFeed = 200;
  // The switch's 10 mm: 2000 steps at 2000 steps a second.
  const int64_t bound = MoveBoundMs(2000, 200);
  PeerConfig c = bench.peer.Config();
  c.keepAliveMs = 20;
  c.motionMs = static_cast<int>(2 * bound / kLinkTimeScale);
  bench.peer.SetConfig(c);
  const int64_t from = ZarnTickCount();
  int16_t err = 0;
  RunZarnReferenceRun(1, err);
  const int64_t took = ZarnTickCount() - from;
  Note("reference run X, keep-alives to twice its bound", bound, took);
  EXPECT_EQ(err, 0);
  EXPECT_GE(took, 2 * bound * 9 / 10) << "the run was not as long as meant";
  EXPECT_NE(gZarnConnected, 0);
  EXPECT_TRUE(bench.Violations().empty()) << ::testing::PrintToString(bench.Violations());
}

// A stop from the highest feed on the slowest ramp: the controller answers
// the ESC when its axes stand, after braking down every level it climbed.
// The host waits for that braking, so the stop is a stop and the link stays.
TEST_F(MotionWaitTest, AStopFromTheHighestFeedOnTheSlowestRampIsAStop) {
  StartAs(kMoveNewest, {50000, 10000, 2000, 0, 0});
  OnTheLinksClock(0);
  gRapidMaxFeed = {200, 200, 200, 200};  // 4000 steps a second at 0.005 mm a step
  gUserDefinedRamp = 0;
  // The braking as the level table gives it: the levels of a quarter sine
  // up to 4000 steps a second, 120 ms each (about 1.6 % of the levels).
  const double levels = std::asin(4000.0 / 80000) / (3.141593 / 2) * 1023;
  const int64_t braking = static_cast<int64_t>(levels * 120);
  ZarnMachineThread machine(*bench.devices);
  std::atomic<int16_t> result{1};
  ASSERT_EQ(machine.StartJob([&] {
    int16_t st = 0;
    UploadZarnRampTable(0, st);  // level 0: 120 ms a ramp level, the slowest
    // 400 mm to the left at the highest feed: 80,000 steps, 20 s.
    if (st == 0) bench.output.StreamZarnMove(1, -1, 0, -40000, 0, 0, 0, st);
    result = st;
    return st;
  }), 0);
  ASSERT_TRUE(Eventually([&] { return bench.peer.MotionRunning(); }, 10000));
  std::this_thread::sleep_for(std::chrono::milliseconds(bench.clock.RealMs(500)));
  const int64_t from = ZarnTickCount();
  RequestZarnStop(ZarnStopKind::kStop);
  ASSERT_TRUE(machine.WaitUntilIdle(static_cast<int>(bench.clock.RealMs(braking + 2 * kReplyMs + kSlackMs))));
  const int64_t took = ZarnTickCount() - from;
  Note("stop from the highest feed, slowest ramp: its ESC", braking + kReplyMs, took);
  EXPECT_EQ(result, kZarnStopped) << bench.peer.Transcript();
  EXPECT_EQ(bench.peer.LevelTableProblem(), "");
  EXPECT_GE(took, braking * 3 / 4) << "the controller answered before it had braked";
  EXPECT_LE(took, braking + kReplyMs + kSlackMs);
  EXPECT_NE(gZarnConnected, 0) << "a braking controller taken for a lost line";
  EXPECT_FALSE(ShowsTheLinkLost(bench.view)) << ::testing::PrintToString(bench.view.events);
  EXPECT_FALSE(bench.peer.MotionRunning());
  TakeZarnStopRequest();
}

// A stop waits for the braking of the speed the axes had, as the move sent
// gives it, not for that of the highest feed on the slowest ramp whatever
// the axes did: from the highest G00 feed it waits for that braking, and
// the stop is a stop; from a slow feed, or with the axes standing, a
// controller that answers no ESC is given up after that feed's braking
// and a byte's reply time (the link is lost and shown so), not after the
// two minutes of the highest feed's.
TEST_F(MotionWaitTest, AStopWaitsForTheBrakingOfTheSpeedTheAxesHad) {
  struct Row {
    const char* what;
    int16_t rampLevel;  // the uploaded ramp: 0 120 ms a level, 8 5 ms
    int16_t useFeed;    // 0 the G00 feed, 1 the feed of gZarnFeed
    bool moving;        // stopped while the move runs, else standing after it
    bool hung;          // the controller answers nothing after the move command
    int16_t result;
  };
  const Row rows[] = {
      {"moving at the highest G00 feed", 8, 0, true, false, kZarnStopped},
      {"moving at a slow feed, the controller hung", 0, 1, true, true, kZarnTimeout},
      {"standing after a move, the controller hung", 0, 1, false, true, kZarnTimeout},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    StartAs(kMoveNewest, {50000, 10000, 2000, 0, 0});
    OnTheLinksClock(0);
    gRapidMaxFeed = {32767, 32767, 32767, 32767};  // the highest the parameters allow
    gZarnFeed = 200;                                // 20 mm a second: 4000 steps
    gUserDefinedRamp = 0;
    const int64_t levelMs = r.rampLevel == 0 ? 120 : 5;
    // The highest feed on the slowest ramp brakes down all 1023 levels.
    const int64_t highest = 1023 * 120;
    if (r.moving && r.hung) bench.peer.Inject({PeerFault::kHang, 33});
    ZarnMachineThread machine(*bench.devices);
    std::atomic<int16_t> result{1};
    const int16_t level = r.rampLevel;
    const int16_t feed = r.useFeed;
    // 400 mm to the left when moving, far longer than the test; 1 mm to its
    // end when standing.
    const int32_t way = r.moving ? -40000 : -100;
    ASSERT_EQ(machine.StartJob([&, level, feed, way] {
      int16_t st = 0;
      UploadZarnRampTable(level, st);
      if (st == 0) bench.output.StreamZarnMove(1, -1, feed, way, 0, 0, 0, st);
      result = st;
      return st;
    }), 0);
    if (r.moving) {
      ASSERT_TRUE(Eventually([&] { return r.hung ? !bench.Decoded().empty() : bench.peer.MotionRunning(); }, 10000));
      std::this_thread::sleep_for(std::chrono::milliseconds(bench.clock.RealMs(500)));
    } else {
      // Then the controller hangs, and the stop key's ESC goes to axes
      // that stand.
      ASSERT_TRUE(machine.WaitUntilIdle(10000));
      ASSERT_EQ(result, 0) << bench.peer.Transcript();
      bench.peer.Hang();
      ASSERT_EQ(machine.StartJob([&] {
        int16_t st = 0;
        SendZarnByteCheckReply(kZarnEsc, st);
        result = st;
        return st;
      }), 0);
    }
    // The braking of the move as the peer took it: down from its top level,
    // each level for the ramp's time; none when the axes stand.
    int64_t braking = 0;
    if (r.moving) {
      const std::vector<std::string> sent = bench.Decoded();
      ASSERT_FALSE(sent.empty());
      const size_t at = sent.back().find("topLevel=");
      ASSERT_NE(at, std::string::npos) << sent.back();
      braking = (std::stoll(sent.back().substr(at + 9)) + 1) * levelMs;
    }
    const int64_t from = ZarnTickCount();
    if (r.moving) RequestZarnStop(ZarnStopKind::kStop);
    const int64_t bound = braking + kReplyMs;
    ASSERT_TRUE(machine.WaitUntilIdle(static_cast<int>(bench.clock.RealMs(bound + kReplyMs + kSlackMs))))
        << "still waiting: the highest feed's braking is " << highest << " ms";
    const int64_t took = ZarnTickCount() - from;
    Note(r.what, bound, took);
    EXPECT_EQ(result, r.result) << bench.peer.Transcript().substr(0, 4000);
    EXPECT_LE(took, bound + kReplyMs + kSlackMs);
    if (r.result == kZarnStopped) {
      EXPECT_GE(took, braking * 3 / 4) << "the controller answered before it had braked";
      EXPECT_NE(gZarnConnected, 0) << "a braking controller taken for a lost line";
      EXPECT_FALSE(ShowsTheLinkLost(bench.view)) << ::testing::PrintToString(bench.view.events);
    } else {
      EXPECT_GE(took, bound * 3 / 4) << "given up before the braking";
      EXPECT_EQ(gZarnConnected, 0) << "a controller that answers no stop has gone";
      EXPECT_TRUE(ShowsTheLinkLost(bench.view)) << ::testing::PrintToString(bench.view.events);
      // Its braking is over by then: a stop sent to it again (the idle
      // loop's look for it, the closing ESC of the exit) waits only for its
      // reply, not for the braking from the highest feed.
      EXPECT_EQ(ZarnStopReplyMs(), kReplyMs);
    }
    EXPECT_EQ(bench.peer.LevelTableProblem(), "");
    TakeZarnStopRequest();
  }
}

// A jog in the live window whose controller does not answer: the operator
// reads that the controller does not answer, once, and no end switch.
class SilentJogWindowTest : public LiveManualWindowTest {};

TEST_F(SilentJogWindowTest, ASilentControllerIsToldAsOneThatDoesNotAnswerNotAsAnEndSwitch) {
  Open();
  // Shown, as the program's opener marks it.
  view->SetShownState(true, true);
  bench->WriteControllerErrorFile();
  bench->peer.Inject({PeerFault::kSilence, 36});
  bench->ui.boxes.clear();
  live_window::SendKey(window.get(), QEvent::KeyPress, Qt::Key_Right);
  ASSERT_TRUE(live_window::PumpUntil([&] { return bench->reporter.Count() > 0; }, 8000))
      << bench->peer.Transcript();
  live_window::SendKey(window.get(), QEvent::KeyRelease, Qt::Key_Right);
  ASSERT_TRUE(live_window::PumpUntil([&] { return Idle(); }));
  live_window::Pump(100);
  EXPECT_EQ(bench->reporter.reported, (std::vector<int16_t>{kZarnTimeout}));
  const std::string endSwitch = LoadResText(texts::kLimitSwitchReached);
  for (const RecordedBox& b : bench->ui.boxes)
    EXPECT_EQ(b.prompt.find(endSwitch), std::string::npos) << b.title << ": " << b.prompt;
}

}  // namespace motion_waits
