// The spindle drive's state machine, the spindle switches, the U-axis switch
// test and the one-shot commands, against the controller peer.
#include <gtest/gtest.h>

#include <chrono>

#include "link_fixture.h"
#include "machine/link/function_state.h"
#include "machine/link/protocol.h"
#include "machine/link/spindle.h"
#include "machine/link/uploads.h"
#include "machine/settings_names.h"
#include "machine/state.h"
#include "startup/state.h"

namespace {

constexpr int32_t kNewest = 0x3E83;
constexpr int32_t kIntermediate = 0x0E17;

class SpindleTest : public ::testing::Test {
 protected:
  SpindleTest() : bench(LinkWire::kChannel) {}
  std::string Sent() {
    EXPECT_TRUE(bench.peer.WaitIdle());
    const std::string out = DecodedCommands(bench.peer);
    bench.peer.ClearLogs();
    return out;
  }
  // A normal C axis of 40:18 teeth and 1600 steps.
  void NormalCAxis() {
    gZarnCAxisType = 1;
    gCAxis.stepsPerRevolution = 1600;
    ComputeZarnDriveRatios();
  }
  void Request(int16_t on, int16_t dir, int32_t rpm, int16_t& err) { SetZarnSpindleState(on, dir, rpm, err); }
  LinkBench bench;
};

TEST_F(SpindleTest, DriveStartsStopsAndSendsNothingForAnUnchangedRequest) {
  bench.StartAs(kNewest);
  NormalCAxis();
  gZarnSpindleStartRpm = 50000;  // 500 rpm
  int16_t err = -1;
  Request(1, 0, 100000, err);  // 1000 rpm: start at 500, run up
  ASSERT_EQ(err, 0);
  EXPECT_EQ(gZarnSpindleDriveState, 1);
  EXPECT_EQ(gZarnCAxisSpindleMode, 1);
  const int32_t start = ComputeZarnSpindleDriveValue(50000), final = ComputeZarnSpindleDriveValue(100000);
  EXPECT_EQ(start, 2 * final);
  char expected[64];
  std::snprintf(expected, sizeof expected, "97: 00 %02X %02X %02X %02X\n", start >> 8, start & 255, final >> 8,
                final & 255);
  EXPECT_EQ(Sent(), expected);

  Request(1, 0, 100000, err);
  EXPECT_EQ(Sent(), "");

  Request(1, 0, 200000, err);
  EXPECT_EQ(Sent().substr(0, 3), "99:");
  EXPECT_EQ(bench.view.texts["sidbSpindleRPM"], "2000");

  Request(0, 0, 0, err);
  EXPECT_EQ(Sent(), "98: \n");
  EXPECT_EQ(gZarnSpindleDriveState, 0);
  EXPECT_EQ(bench.view.texts["sidbSpindleRPM"], "0");
}

TEST_F(SpindleTest, DirectionChangeStopsAndStartsAgainButNotWithAnAbortPending) {
  bench.StartAs(kNewest);
  NormalCAxis();
  int16_t err = -1;
  Request(1, 0, 100000, err);
  Sent();
  Request(1, 1, 100000, err);
  ASSERT_EQ(err, 0);
  const std::string both = Sent();
  EXPECT_EQ(both.substr(0, 4), "98: ");
  EXPECT_NE(both.find("97: 01"), std::string::npos);

  gZarnAbortRequested = -1;
  Request(1, 0, 100000, err);
  EXPECT_EQ(Sent(), "98: \n");
  EXPECT_EQ(gZarnSpindleDriveState, 0);
  gZarnAbortRequested = 0;
}

TEST_F(SpindleTest, AFailedStartLeavesTheDriveOff) {
  bench.StartAs(kNewest);
  NormalCAxis();
  bench.peer.Inject(PeerFaultCase(PeerFault::kSilence, 97));
  int16_t err = 0;
  Request(1, 0, 100000, err);
  EXPECT_NE(err, 0);
  EXPECT_EQ(gZarnSpindleDriveState, 0);
}

TEST_F(SpindleTest, SpindleRelayIsRelaySevenOnTheNewestAndCommand236WithItsFlag) {
  bench.StartAs(kNewest);
  int16_t err = -1;
  SwitchZarnSpindleRelay(1, err);
  ASSERT_EQ(err, 0);
  EXPECT_EQ(gZarnSpindleOn, -1);
  EXPECT_EQ(gZarnOutputFlags, 0xBF);
  EXPECT_EQ(Sent(), "40: 80\n");
  EXPECT_TRUE(bench.peer.RelaysOn()[6]);

  bench.StartAs(kIntermediate);  // capability 0x10
  SwitchZarnSpindleRelay(0, err);
  ASSERT_EQ(err, 0);
  EXPECT_EQ(gZarnSpindleOn, 0);
  EXPECT_EQ(Sent(), "236: 00\n");
}

TEST_F(SpindleTest, USwitchTestReadsTheCommandOfItsGeneration) {
  struct Case {
    int32_t flags;
    uint8_t command, reply;
    int16_t expected;
  };
  for (const Case& k : {Case{kNewest, 246, 0x01, -1}, Case{kNewest, 246, 0xFE, 0}, Case{kIntermediate, 240, 0xFB, -1},
                        Case{kIntermediate, 240, 0x04, 0}, Case{0x0003, 48, 0x7F, -1}, Case{0x0003, 48, 0x80, 0}}) {
    bench.StartAs(k.flags);
    bench.peer.SetReadReply(k.command, {k.reply});
    int16_t err = -1;
    EXPECT_EQ(ReadZarnFlag246(err), k.expected) << int(k.command) << " " << int(k.reply);
    EXPECT_EQ(err, 0);
    EXPECT_EQ(Sent(), std::to_string(k.command) + ": \n");
  }
}

TEST_F(SpindleTest, UReferenceMoveRunsAtSpeedOneWithoutUPercentage) {
  bench.StartAs(kIntermediate);
  gUAxisInstalled = 1;
  gUAxisUse = 2;
  gSpeedFactorU = 0;
  bench.peer.SetReadReply(240, {0x00});
  int16_t err = 0;
  RunZarnMove62(err);
  ASSERT_EQ(err, 0);
  EXPECT_EQ(Sent(), "240: \n62: 01\n");
}

TEST_F(SpindleTest, OneShotCommands) {
  bench.StartAs(kNewest);
  gZarnCode53Start = 90;
  gZarnCode53Width = 1;
  int16_t err = -1;
  SendZarnCode53(err);
  ASSERT_EQ(err, 0);
  SendZarnRunFlag245(255, err);
  ASSERT_EQ(err, 0);
  EXPECT_EQ(Sent(), "53: 00 5A 00 5B 02 85\n245: FF\n");

  bench.StartAs(0x0020);
  err = -1;
  SendZarnRunFlag245(255, err);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(Sent(), "");
}

TEST_F(SpindleTest, ResettingUAndCZeroesThemAndShowsTheirPositions) {
  bench.StartAs(kNewest);
  gZarnStepPos = {100, 200, 300, 400, 500};
  gZarnMachinePos = {25, 50, 75, 400, 500};
  gZarnCAxisAnglePerStep = 50;
  gAxisTravelPerStep[3] = 1;
  gWorkZeroU = 150;
  gWorkZeroC = -40;
  int16_t err = -1;
  ResetZarnUAxis(err);
  ASSERT_EQ(err, 0);
  ResetZarnCAxis(err);
  ASSERT_EQ(err, 0);
  EXPECT_EQ(Sent(),
            "45: 00 00 64 00 00 C8 00 01 2C 00 00 00 00 01 F4\n"
            "45: 00 00 64 00 00 C8 00 01 2C 00 00 00 00 00 00\n");
  EXPECT_EQ(gZarnMachinePos[3], 0);
  EXPECT_EQ(gZarnStepPos[4], 0);
  // Shown as a position report shows them, relative to the work zero.
  EXPECT_EQ(bench.view.texts["lblUKoord"], "-1.50");
  EXPECT_EQ(bench.view.texts["lblCKoord"], "20.00");
  EXPECT_EQ(bench.view.texts["sidbSpindlePos"], "20.00");
}

TEST_F(SpindleTest, SpindleAxisStartsChangesAndStopsPerGeneration) {
  bench.StartAs(kIntermediate);
  gUAxisInstalled = 1;
  gTurnStartSpeed = 50;
  int16_t st = -1;
  SetZarnSpindle(300, 1, st);
  ASSERT_EQ(st, 0);
  // The spindle output off first (command 236 here), then the start.
  EXPECT_EQ(Sent(), "236: 00\n59: 00 32 01 2C 01\n");
  EXPECT_EQ(gZarnSpindleAxisOn, -1);
  SetZarnSpindle(300, 1, st);
  EXPECT_EQ(Sent(), "");
  SetZarnSpindle(200, 1, st);
  EXPECT_EQ(Sent(), "60: 00 C8 FF\n");
  StopZarnSpindle(st);
  ASSERT_EQ(st, 0);
  EXPECT_EQ(Sent(), "61: 00 32\n");
  EXPECT_EQ(gZarnSpindleAxisOn, 0);

  bench.StartAs(kNewest);
  SetZarnSpindle(1500, 0, st);
  ASSERT_EQ(st, 0);
  // Relay 7 off, then 59 with 31, the direction and the two timer values.
  EXPECT_EQ(Sent(), "40: 00\n59: 1F 00 0B B8 00 64\n");
  // Speed 0 has no divider: the spindle axis stops, as in a spooled run.
  SetZarnSpindle(0, 0, st);
  ASSERT_EQ(st, 0);
  EXPECT_EQ(Sent(), "61: \n");
  EXPECT_EQ(gZarnSpindleAxisOn, 0);
  // 2 1/min: a divider of 75,000 does not fit the 16 bits; the slowest does.
  SetZarnSpindle(2, 0, st);
  ASSERT_EQ(st, 0);
  EXPECT_EQ(Sent(), "40: 00\n59: 1F 00 FF FF FF FF\n");

  bench.StartAs(0x0002);  // no fourth axis
  SetZarnSpindle(300, 1, st);
  EXPECT_EQ(st, kZarnMissingFunction);
}

// On the older generations (the fourth axis without capability 4) the
// spindle axis's stop, command 61, is echoed with ACK and ends with the
// spindle's ENQ once it stands: the next command goes out only after that
// ENQ, never into the stop.
TEST_F(SpindleTest, OlderGenerationsWaitForTheSpindleAxisToStandBeforeTheNextCommand) {
  constexpr int kStopMs = 300;  // real milliseconds the spindle takes to stand
  for (const int32_t flags : {0x0001, 0x0003}) {
    SCOPED_TRACE(flags);
    PeerConfig c;
    c.motionMs = kStopMs;
    bench.StartAs(flags, c);
    gUAxisInstalled = 1;
    int16_t st = -1;
    SetZarnSpindle(300, 1, st);
    ASSERT_EQ(st, 0);
    Sent();
    const auto t0 = std::chrono::steady_clock::now();
    StopZarnSpindle(st);
    const auto stopMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
    EXPECT_EQ(st, 0);
    EXPECT_EQ(gZarnSpindleAxisOn, 0);
    // The next command: the spindle axis started again.
    SetZarnSpindle(300, 1, st);
    EXPECT_EQ(st, 0);
    // (The peer counts its time from the byte's arrival on its own clock and
    // the test in whole milliseconds from before the send: a stop that does
    // not wait returns within a few milliseconds.)
    EXPECT_GE(stopMs, kStopMs * 9 / 10) << "the stop returned before the spindle stood";
    EXPECT_TRUE(bench.Violations().empty()) << ::testing::PrintToString(bench.Violations());
    // 61, its ACK and then the spindle's ENQ, before any byte of the next command.
    const std::string t = bench.peer.Transcript();
    const size_t stop = t.find("H> 3D\n");
    ASSERT_NE(stop, std::string::npos) << t;
    const size_t next = t.find("H>", stop + 2);
    ASSERT_NE(next, std::string::npos) << t;
    EXPECT_EQ(t.substr(stop, next - stop), "H> 3D\nC> 06 05\n") << t;
    EXPECT_EQ(Sent().substr(0, 4), "61: ");
  }
}

}  // namespace
