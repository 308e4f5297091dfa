// Probe moves and the Z probings against the controller peer's probe model:
// the surface, the tool sensor and an edge where the inputs switch.
#include <gtest/gtest.h>

#include "machine/probe/probe_moves.h"
#include "machine/settings_names.h"
#include "machine/state.h"
#include "move_fixture.h"

namespace {

class ProbeMovesTest : public ::testing::Test {
 protected:
  // Machine units are half steps here (axis factor 0.5).
  void Start(int32_t flags, int32_t surfaceSteps, int32_t edgeXSteps = -1) {
    bench.StartAs(flags, {10000, 10000, 2000, 0, 0});
    PeerConfig c = bench.peer.Config();
    c.probeModel = true;
    c.probeSurfaceZ = surfaceSteps;
    c.edgeX = edgeXSteps;
    for (int i = 0; i < 3; ++i)
      c.probeTravel[static_cast<size_t>(i)] = static_cast<int32_t>(gZarnAxisTravel[static_cast<size_t>(i)] / gAxisTravelPerStep[static_cast<size_t>(i)]);
    bench.peer.SetConfig(c);
    bench.peer.ClearLogs();
  }
  std::vector<uint8_t> CommandBytes() {
    std::vector<uint8_t> out;
    for (const PeerCommand& c : bench.peer.Commands()) out.push_back(c.command);
    return out;
  }
  MoveBench bench{LinkWire::kChannel};
};

TEST_F(ProbeMovesTest, XYMoveWithBothOrNoAxesSendsNothing) {
  Start(kMoveTable, 6000);
  int16_t err = 7;
  EXPECT_TRUE(ProbeMoveXY(3, true, 100, 100, err));
  EXPECT_TRUE(ProbeMoveXY(0, true, 100, 100, err));
  EXPECT_TRUE(ProbeMoveXY(1, true, 0, 0, err));  // already at the target
  EXPECT_EQ(err, 7);
  EXPECT_TRUE(bench.peer.Commands().empty());
}

TEST_F(ProbeMovesTest, XYMoveStopsAtTheEdgeOrReachesItsTarget) {
  Start(kMoveTable, 6000, 21000);
  int16_t err = 0;
  // 10 mm in +X: the edge at 10500 machine units stops it half-way.
  EXPECT_FALSE(ProbeMoveXY(1, true, 1000, 0, err));
  EXPECT_EQ(err, 0);
  EXPECT_EQ(gZarnStepPos[0], 21000);
  EXPECT_TRUE(ProbeMoveXY(1, true, -1000, 0, err));
  EXPECT_EQ(gZarnStepPos[0], 19000);
  // Outside the travel: refused before anything is sent.
  bench.peer.ClearLogs();
  EXPECT_FALSE(ProbeMoveXY(1, true, -20000, 0, err));
  EXPECT_EQ(err, 1);
  EXPECT_TRUE(bench.peer.Commands().empty());
}

TEST_F(ProbeMovesTest, TwoPassProbingFromAboveEndsOnTheSurface) {
  for (int32_t flags : {kMoveTable, kMoveNewest}) {
    SCOPED_TRACE(flags);
    Start(flags, 6001);  // machine Z 3000.5: the mean is made even
    int32_t z = 0, rel = 0;
    bool done = false;
    int16_t err = 0;
    ProbeZContactTwoPass(z, rel, done, err);
    EXPECT_EQ(err, 0);
    EXPECT_TRUE(done);
    // The surface at 3000.5 machine units; the mean is made even.
    EXPECT_EQ(z % 2, 0);
    EXPECT_NEAR(z, 3000, 2);
    EXPECT_EQ(z, gZarnMachinePos[2]);
    EXPECT_EQ(rel, gWorkZeroZ - z);
    EXPECT_TRUE(bench.Violations().empty()) << ::testing::PrintToString(bench.Violations());
  }
}

TEST_F(ProbeMovesTest, ContactPointTouchesFromBelowAndAbove) {
  for (int32_t flags : {kMoveTable, kMoveNewest}) {
    SCOPED_TRACE(flags);
    Start(flags, 5000);
    int32_t z = 0, rel = 0;
    int16_t err = 0;
    ProbeZContactPoint(z, rel, err);
    EXPECT_EQ(err, 0);
    EXPECT_NEAR(gZarnStepPos[2], 5000, 1);
    // Now touching: up off the surface, down onto it, the mean between.
    ProbeZContactPoint(z, rel, err);
    EXPECT_EQ(err, 0);
    EXPECT_NEAR(gZarnStepPos[2], 5000, 1);
  }
}

TEST_F(ProbeMovesTest, AProbeThatNeverSwitchesEndsWithTheLimit) {
  Start(kMoveTable, 999999);
  int16_t err = 0;
  ProbeLowerZInputA(err);
  EXPECT_NE(err, 0);
  int32_t z = 0, rel = 0;
  bool done = true;
  ProbeZContactTwoPass(z, rel, done, err);
  EXPECT_NE(err, 0);
  EXPECT_FALSE(done);
}

TEST_F(ProbeMovesTest, SpeedFieldsFollowTheGeneration) {
  Start(kMoveNewest, 5000);
  gMoveStartFeed = 80;
  gSpeedFactorAll = 100;
  gSpeedFactorZ = 100;
  int16_t err = 0;
  ProbeLowerZToToolSensor(err);
  const std::vector<PeerCommand> c = bench.peer.Commands();
  ASSERT_FALSE(c.empty());
  EXPECT_EQ(c[0].command, 44);
  // The divider 23961600 / (80 x 80) = 3744, high byte first; down, sensor mask.
  EXPECT_EQ(c[0].params, (std::vector<uint8_t>{0x0E, 0xA0, 0, 4, 0}));
  gSpeedFactorAll = 1;
  EXPECT_EQ(ProbeZSpeed(), 1);  // never below 1
  EXPECT_EQ(ProbeXYSpeed(), 1);
}

// While digitising, the move down carries the limit: the probe never goes
// below the work zero.
TEST_F(ProbeMovesTest, LimitedMoveWhileDigitisingStopsAtTheWorkZero) {
  Start(kMoveTable | 0x80, 999999);
  gWorkZeroZ = 4000;  // steps 8000
  gDigitisingMode = 3;
  int16_t err = 0;
  ProbeLowerZInputA(err);
  gDigitisingMode = 0;
  const std::vector<uint8_t> sent = CommandBytes();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent[0], 71);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(gZarnStepPos[2], 8000);
}

}  // namespace
