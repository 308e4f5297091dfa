// The newest generation's move record sent directly: a positioning move and
// the chords of a direct arc, each awaited, the counters taken from the
// controller's reports.
#include <gtest/gtest.h>

#include "machine/spool/spool_arcs.h"
#include "machine/spool/spool_moves.h"
#include "machine/spool/spool_stream.h"
#include "machine/state.h"
#include "spool_fixture.h"

namespace {

PeerConfig DirectPeer() {
  PeerConfig c;
  c.flags = 0x3E83;
  c.motionModel = true;
  c.motionMs = 0;
  c.position = {40000, 40000, 8000, 0, 0};
  return c;
}

class SpoolDirectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetUpSpoolMachine(0x3E83);
    gZarnStepPos = {40000, 40000, 8000, 0, 0};
    UpdateZarnStepPositions();
    gZarnMachinePos = gZarnSpoolPos;
    bench.StartSpoolPeer(DirectPeer(), 0);
  }
  SpoolBench bench;
};

TEST_F(SpoolDirectTest, PositioningMoveWaitsAndTakesTheReportedCounters) {
  int16_t err = 0;
  SendQL5LinearMove(3, 0, 0, 41000, 39000, 0, 0, err);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(gZarnStepPos[0], 41000);
  EXPECT_EQ(gZarnStepPos[1], 39000);
  EXPECT_EQ(bench.peer.Position()[0], 41000);
  // The same target again sends nothing.
  const size_t before = bench.peer.BytesFromHost();
  SendQL5LinearMove(3, 0, 0, 41000, 39000, 0, 0, err);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(bench.peer.BytesFromHost(), before);
  // One step beyond the travel in steps (30000 / 0.25).
  SendQL5LinearMove(1, 0, 0, 120001, 0, 0, 0, err);
  EXPECT_EQ(err, 1);
  EXPECT_TRUE(bench.Violations().empty()) << ::testing::PrintToString(bench.Violations());
}

TEST_F(SpoolDirectTest, DirectArcEndsWhereTheRecurrenceEnds) {
  std::array<int32_t, 3> end{40000, 40000, 8000};
  RunZarnStepArcPattern(1, 0x12, 0x1A, 0, 400, 400, 399, 566, true, end);
  int16_t err = 0;
  RunQL5StepArc(1, 0x12, 0x1A, 0, 400, 400, 399, 566, err);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(gZarnStepPos[0], end[0]);
  EXPECT_EQ(gZarnStepPos[1], end[1]);
  EXPECT_EQ(bench.peer.Position()[0], end[0]);
  EXPECT_EQ(bench.peer.Position()[1], end[1]);
  // Several chords went out, each one command 33.
  int moves = 0;
  for (const PeerCommand& c : bench.peer.Commands()) moves += c.command == 33 ? 1 : 0;
  EXPECT_GE(moves, 3);
  EXPECT_TRUE(bench.Violations().empty()) << ::testing::PrintToString(bench.Violations());
}

}  // namespace
