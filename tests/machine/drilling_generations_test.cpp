// The drilling mode on every generation the controller peer plays (the
// variants A, B and C and the newest generation): the jog's speed as each
// generation reads it, the stop of a jog that did not start cleanly, the
// layouts of commands 52 and 45, the reports, and the mode's job left
// while a jog runs. The peer decodes by its own table, so a width wrong on
// the host's side shows as a violation or as a jog that runs on.
#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "drilling_fixture.h"
#include "machine/drilling/drilling_idle.h"
#include "machine/drilling/drilling_link.h"
#include "machine/drilling/drilling_moves.h"
#include "machine/drilling/drilling_reference.h"
#include "machine/link/protocol.h"
#include "machine/manual/manual_state.h"
#include "machine/settings_names.h"
#include "machine/state.h"
#include "platform/worker_thread.h"

namespace {

bool CountsSteps(int32_t flags) { return (flags & (0x2000 | 0x4 | 0x20)) != 0; }

// The peer's X as the host keeps it (the bench's axis factor is 0.5).
int32_t PeerX(ControllerPeer& peer, int32_t flags) {
  const int32_t x = peer.Position()[0];
  return CountsSteps(flags) ? static_cast<int32_t>(std::floor(x * 0.5 + 0.5)) : x;
}

class DrillingGenerations : public ::testing::TestWithParam<DrillGeneration> {
 protected:
  void SetUp() override {
    ASSERT_NE(GetParam().flags, 0) << "the tests play no controller of this variant of the mode";
    ASSERT_EQ(BohrenVariantOf(GetParam().flags), GetParam().variant);
    bench.StartVariant(GetParam().flags);
  }
  int32_t Flags() const { return GetParam().flags; }
  // The axes stand, the host keeps where they stopped, and nothing the host
  // sent broke the peer's reading.
  void ExpectStoodAndKept() {
    ASSERT_TRUE(bench.peer.WaitIdle());
    EXPECT_FALSE(bench.peer.Jogging()) << ::testing::PrintToString(bench.peer.JogLog());
    EXPECT_FALSE(bench.peer.MotionRunning());
    EXPECT_EQ(gZarnMachinePos[0], PeerX(bench.peer, Flags()));
    EXPECT_TRUE(bench.Violations().empty()) << ::testing::PrintToString(bench.Violations());
  }
  DrillBench bench;
};

// Five presses of Right: steps 1 to 5 (table 2 .. 125), capped at the start
// feed 40 on A, B and the newest generation, which takes the timer divider
// 374400 / (s x 80) in two bytes; then any other key stops the jog.
TEST_P(DrillingGenerations, ArrowJogCarriesTheGenerationsSpeedAndAnyKeyStopsIt) {
  struct Speeds {
    BohrVariant variant;
    int first, top;
  };
  static constexpr Speeds kSpeeds[] = {{BohrVariant::kA, 2, 40},
                                       {BohrVariant::kB, 2, 40},
                                       {BohrVariant::kC, 2, 125},
                                       {BohrVariant::kNewest, 2340, 117}};
  const Speeds* want = nullptr;
  for (const Speeds& s : kSpeeds)
    if (s.variant == GetParam().variant) want = &s;
  ASSERT_NE(want, nullptr);
  int16_t err = 0;
  for (int i = 0; i < 5; ++i) BohrenArrowJog(39, err);
  EXPECT_EQ(err, 0);
  ASSERT_TRUE(bench.peer.WaitIdle());
  const auto log = bench.peer.JogLog();
  ASSERT_EQ(log.size(), 5u) << ::testing::PrintToString(log);
  EXPECT_EQ(log[0], "jog 36 speed=" + std::to_string(want->first) + " dir=0");
  EXPECT_EQ(log[4], "jog 36 faster speed=" + std::to_string(want->top) + " dir=0");
  EXPECT_TRUE(bench.peer.Jogging());
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  BohrenStopAndReset();
  EXPECT_EQ(gZarnJogKey, 0);
  ExpectStoodAndKept();
  EXPECT_EQ(bench.peer.JogLog().back(), "jog end ESC");
}

// The jog's parameters reach the controller but its ACK does not come back:
// the ESC of the failure road is a stop on every generation, not a byte of
// the jog's parameters, and the axis stands afterwards.
TEST_P(DrillingGenerations, AJogWhoseAckIsLostIsStoppedByTheFailureRoad) {
  bench.peer.Inject(PeerFaultCase(PeerFault::kNoAck, 36));
  int16_t err = -1;
  BohrenArrowJog(39, err);
  EXPECT_EQ(err, 0) << "the ESC was answered";
  ExpectStoodAndKept();
  const auto log = bench.peer.JogLog();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), "jog end ESC") << ::testing::PrintToString(log);
}

// Commands 52 and 45 in the layout of the generation: the peer reads them
// by its own widths, and the newest generation's five pairs and five
// positions carry X, Y, Z in steps.
TEST_P(DrillingGenerations, TravelLimitsAndAxisPositionsInTheGenerationsLayout) {
  struct Sizes {
    BohrVariant variant;
    size_t limits, positions;
  };
  static constexpr Sizes kSizes[] = {{BohrVariant::kA, 12, 12},
                                     {BohrVariant::kB, 9, 9},
                                     {BohrVariant::kC, 12, 12},
                                     {BohrVariant::kNewest, 31, 15}};
  gReferenceDirections = 5;
  int16_t err = -1;
  BohrenSendTravelLimits(err);
  EXPECT_EQ(err, 0);
  BohrenSendAxisPositions(err);
  EXPECT_EQ(err, 0);
  ASSERT_TRUE(bench.peer.WaitIdle());
  EXPECT_TRUE(bench.Violations().empty()) << ::testing::PrintToString(bench.Violations());
  std::vector<uint8_t> limits, positions;
  ASSERT_TRUE(bench.peer.LastParams(52, limits));
  ASSERT_TRUE(bench.peer.LastParams(45, positions));
  for (const Sizes& s : kSizes) {
    if (s.variant != GetParam().variant) continue;
    EXPECT_EQ(limits.size(), s.limits);
    EXPECT_EQ(positions.size(), s.positions);
  }
  if (Flags() == kDrillNewest) {
    // Travel 600, 400, 160 mm at 0.5 per step, U 4000 and the fifth axis
    // 100000 as stored, then the reference directions.
    EXPECT_EQ(HexBytes(limits),
              "00 00 00 01 D4 C0 00 00 00 01 38 80 00 00 00 00 7D 00 00 00 00 00 0F A0 00 00 00 01 86 A0 05");
    // X 100, Y 100, Z 20 mm in steps; U and the fifth axis 0.
    EXPECT_EQ(HexBytes(positions), "00 4E 20 00 4E 20 00 0F A0 00 00 00 00 00 00");
  }
}

// A report the controller sends unasked is read whole: the positions are
// taken, and the link check after it finds the line in step.
TEST_P(DrillingGenerations, AnUnaskedReportIsReadWhole) {
  PeerConfig c = bench.peer.Config();
  c.position[0] = CountsSteps(Flags()) ? 30000 : 15000;
  bench.peer.SetConfig(c);
  bench.peer.SendUnasked(PeerFaultCase(PeerFault::kUnsolicitedSpace));
  for (int i = 0; i < 200 && !BohrenIdlePass(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(gZarnMachinePos[0], 15000);
  EXPECT_TRUE(BohrenCheckLink());
  ASSERT_TRUE(bench.peer.WaitIdle());
  EXPECT_TRUE(bench.Violations().empty()) << ::testing::PrintToString(bench.Violations());
}

// The mode's job left while an arrow-key jog runs: the jog is stopped first,
// then the full travel goes out and the outputs are switched off.
TEST_P(DrillingGenerations, LeavingTheModeDuringAJogStopsItFirst) {
  gBohrTiefe = 300;
  DrillingSession session;
  const auto job = StartWorkerThread([&] { session.Run(100); });
  session.Post({DrillingRequest::kMode, 0});
  session.Post({DrillingRequest::kKey, 39});
  for (int i = 0; i < 400 && !bench.peer.Jogging(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_TRUE(bench.peer.Jogging());
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  session.Leave();
  job->Join();
  ExpectStoodAndKept();
  std::vector<uint8_t> p;
  EXPECT_TRUE(bench.peer.LastParams(52, p));
  for (bool on : bench.peer.RelaysOn()) EXPECT_FALSE(on);
}

INSTANTIATE_TEST_SUITE_P(Generations, DrillingGenerations, ::testing::ValuesIn(DrillGenerations()),
                         DrillGenerationName);

class DrillingNewest : public ::testing::Test {
 protected:
  DrillingNewest() { bench.StartVariant(kDrillNewest); }
  DrillBench bench;
};

// The version codes of the newest generation are known, so a handshake of
// the mode does not take it for the oldest one.
TEST_F(DrillingNewest, TheHandshakeKnowsTheNewestGeneration) {
  EXPECT_EQ(BohrenFlagsOfVersion(517), 0x3E83);
  EXPECT_EQ(BohrenFlagsOfVersion(612), 0x7E83);
  gZarnFeatureFlags = 0;
  gBohrActive = 1;
  ConnectBohrenController();
  EXPECT_EQ(gZarnConnected, -1);
  EXPECT_EQ(gZarnFeatureFlags, 0x3E83);
  ASSERT_TRUE(bench.peer.WaitIdle());
  EXPECT_TRUE(bench.Violations().empty()) << ::testing::PrintToString(bench.Violations());
}

// The status block after an unasked ESC: the switch report is error 181.
TEST_F(DrillingNewest, AStatusBlockIsTheSwitchReport) {
  bench.peer.SendUnasked(PeerFaultCase(PeerFault::kEscape, -1, false, {1, 0, 5, 0, 0, 0, 0, 0, 0}));
  for (int i = 0; i < 200 && !BohrenIdlePass(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(bench.drillView.reported, std::vector<int16_t>{kZarnStopReport});
  EXPECT_EQ(gZarnStatusBytes[2], 5);
  EXPECT_TRUE(BohrenCheckLink());
}

}  // namespace
