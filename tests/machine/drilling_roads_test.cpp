// The drilling mode's typed move and reference run on every controller
// generation of the mode's own list, against the controller peer on a
// pseudo-terminal: the commands as the peer decodes them by its own table,
// where the axes end, what the mode shows, and a key that stops them. The
// newest generation's are manual control's: its move record with the
// backlash move in front, its reference commands with their 16-bit timer
// values.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

#include "core/mode_state.h"
#include "drilling_fixture.h"
#include "machine/drilling/drilling_idle.h"
#include "machine/drilling/drilling_link.h"
#include "machine/drilling/drilling_moves.h"
#include "machine/drilling/drilling_reference.h"
#include "machine/link/function_state.h"
#include "machine/link/link_env.h"
#include "machine/manual/manual_state.h"
#include "machine/ports.h"
#include "machine/settings_names.h"
#include "machine/state.h"
#include "platform/worker_thread.h"
#include "startup/state.h"

namespace drilling_roads {

bool CountsSteps(BohrVariant v) { return v != BohrVariant::kC; }

// The peer's count of a length in hundredths (the bench's 0.5 per step).
int32_t PeerCount(BohrVariant v, int32_t hundredths) { return CountsSteps(v) ? hundredths * 2 : hundredths; }
// The host's hundredths of a peer count, an odd step rounded half up.
int32_t HostOf(BohrVariant v, int32_t count) {
  return CountsSteps(v) ? static_cast<int32_t>(std::floor(count * 0.5 + 0.5)) : count;
}

std::string Fixed2(int32_t hundredths) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", hundredths / 100.0);
  return text;
}

bool Has(const std::string& line, const std::string& part) { return line.find(part) != std::string::npos; }

class DrillingRoads : public ::testing::TestWithParam<DrillGeneration> {
 protected:
  void SetUp() override {
    ASSERT_NE(GetParam().flags, 0) << "the tests play no controller of this variant of the mode";
    ASSERT_EQ(BohrenVariantOf(GetParam().flags), GetParam().variant);
  }
  BohrVariant Variant() const { return GetParam().variant; }
  // The machine at (100, 100, 20) mm, a backlash of 0.10 mm on every axis,
  // the last moves of each axis positive; no fourth axis, a milling machine.
  void Start(PeerConfig changes = {}) {
    bench.StartVariant(GetParam().flags);
    PeerConfig c = bench.peer.Config();
    c.feedTimeScale = changes.feedTimeScale;
    bench.peer.SetConfig(c);
    PlaceMachine(bench.peer, {10000, 10000, 2000, 0, 0});
    gAxisBacklash = {10, 10, 10};
    gZarnLastAxisDirection = {0, 0, 0};
    gUAxisInstalled = 0;
    gMachineIsLathe = 0;
  }
  std::vector<PeerCommand> Sent(std::initializer_list<int> numbers) {
    std::vector<PeerCommand> out;
    for (const PeerCommand& c : bench.peer.Commands())
      for (int n : numbers)
        if (c.command == n) out.push_back(c);
    return out;
  }
  DrillBench bench;
};

// X to 120.00 and Y to 80.00, as typed with Return (mask 3, absolute,
// rapid): X out, Y back, the same way each. The record carries the lead X
// (code 9, X first on a tie), the mask X, Y and the Z bit, Y's direction
// and both counts as the generation counts them; the newest generation's
// Y, which turns, takes up its backlash first (209: code 12, mask Y and
// the Z bit, 20 steps back), and its move is manual control's typed move
// from the same place.
TEST_P(DrillingRoads, ATypedMoveGoesInTheGenerationsRecordAndEndsAtItsTarget) {
  Start();
  const std::string count = std::to_string(PeerCount(Variant(), 2000));
  int16_t err = -1;
  BohrenMoveAxes(3, 0, 0, 12000, 8000, 0, 0, err);
  EXPECT_EQ(err, 0);
  ASSERT_TRUE(bench.peer.WaitIdle());
  EXPECT_TRUE(bench.Violations().empty()) << ::testing::PrintToString(bench.Violations());
  const std::vector<std::string> decoded = bench.Decoded();
  ASSERT_FALSE(decoded.empty());
  const std::string& move = decoded.back();
  EXPECT_EQ(move.rfind("33 code=9 mask=19 ", 0), 0u) << move;
  if (Variant() == BohrVariant::kC) {
    EXPECT_TRUE(Has(move, " dirX=0 dirY=255 dirZ=0 lead=" + count + " half=" + std::to_string(2000 / 2) +
                              " other1=" + count + " other2=0"))
        << move;
  } else {
    EXPECT_TRUE(Has(move, " directions=2 lead=" + count + " other1=" + count + " other2=0")) << move;
  }
  if (Variant() == BohrVariant::kNewest) {
    ASSERT_EQ(decoded.size(), 2u) << ::testing::PrintToString(decoded);
    EXPECT_EQ(decoded[0].rfind("209 code=12 mask=18 ", 0), 0u) << decoded[0];
    EXPECT_TRUE(Has(decoded[0], " directions=2 lead=20 other1=0 other2=0")) << decoded[0];
  } else {
    EXPECT_EQ(decoded.size(), 1u) << ::testing::PrintToString(decoded);
  }
  // The controller counts the backlash travel too: the newest generation's
  // Y reports its 20 steps back beyond the target.
  const int32_t backlashY = Variant() == BohrVariant::kNewest ? -20 : 0;
  EXPECT_EQ(bench.peer.Position()[0], PeerCount(Variant(), 12000));
  EXPECT_EQ(bench.peer.Position()[1], PeerCount(Variant(), 8000) + backlashY);
  // The host keeps and shows what the controller reported.
  EXPECT_EQ(gZarnMachinePos[0], 12000);
  EXPECT_EQ(gZarnMachinePos[1], HostOf(Variant(), bench.peer.Position()[1]));
  EXPECT_EQ(bench.drillView.shown[0], "120.00");
  EXPECT_EQ(bench.drillView.shown[1], Fixed2(gZarnMachinePos[1]));

  // Relative (R): 5.00 mm on in X and back in Y, the same ways again, so no
  // axis turns and no backlash move goes before.
  bench.peer.ClearLogs();
  BohrenMoveAxes(3, -1, 0, 500, -500, 0, 0, err);
  EXPECT_EQ(err, 0);
  ASSERT_TRUE(bench.peer.WaitIdle());
  const std::vector<std::string> relative = bench.Decoded();
  ASSERT_EQ(relative.size(), 1u) << ::testing::PrintToString(relative);
  EXPECT_EQ(relative[0].rfind("33 code=9 mask=19 ", 0), 0u) << relative[0];
  EXPECT_EQ(bench.peer.Position()[0], PeerCount(Variant(), 12500));
  EXPECT_EQ(bench.peer.Position()[1], PeerCount(Variant(), 7500) + backlashY);
  EXPECT_EQ(bench.drillView.shown[0], "125.00");
  if (Variant() != BohrVariant::kNewest) return;
  // Manual control's typed move "G00 X120 Y80" from the same place hands
  // the move output the same call.
  PlaceMachine(bench.peer, {10000, 10000, 2000, 0, 0});
  gZarnLastAxisDirection = {0, 0, 0};
  bench.peer.ClearLogs();
  ZarnMoves().StreamZarnMove(3, 0, 0, 12000, 8000, 0, 0, err);
  EXPECT_EQ(err, 0);
  ASSERT_TRUE(bench.peer.WaitIdle());
  EXPECT_EQ(bench.Decoded(), decoded);
}

// The Z key (mask 4), then Home (15): Z first, then X and Y, each approached
// and then referenced with the generation's command and speed (the start
// feed 40 at 100 %, Z at 50 %; the oldest generation's base 150). Variant B
// has no reference command: its axes move slowly back to 0. The newest
// generation references X and Y together (64), each command with the timer
// value 23,961,600 / (speed x 80) in two bytes.
TEST_P(DrillingRoads, TheReferenceRunTakesZThenXAndYWithTheGenerationsCommands) {
  struct Reference {
    int command;
    const char* value;
  };
  struct Row {
    BohrVariant variant;
    std::vector<Reference> z, home;
    size_t movesZ, movesHome;  // approach and slow moves, Z alone, then all
  };
  const Row rows[] = {
      {BohrVariant::kNewest, {{58, "3A 80"}}, {{58, "3A 80"}, {64, "1D 40"}}, 1, 2},
      {BohrVariant::kA, {{58, "14"}}, {{58, "14"}, {56, "28"}, {57, "28"}}, 1, 3},
      {BohrVariant::kB, {}, {}, 2, 6},
      {BohrVariant::kC, {{58, "4B"}}, {{58, "4B"}, {56, "96"}, {57, "96"}}, 1, 3},
  };
  const Row* row = nullptr;
  for (const Row& r : rows)
    if (r.variant == Variant()) row = &r;
  ASSERT_NE(row, nullptr) << "no row for the variant";
  Start();
  auto references = [&] {
    std::vector<std::string> out;
    for (const PeerCommand& c : Sent({56, 57, 58, 62, 64}))
      out.push_back(std::to_string(c.command) + " " + HexBytes(c.params));
    return out;
  };
  auto expected = [](const std::vector<Reference>& list) {
    std::vector<std::string> out;
    for (const Reference& r : list) out.push_back(std::to_string(r.command) + " " + r.value);
    return out;
  };
  int16_t err = -1;
  BohrenReferenceRun(4, err);
  EXPECT_EQ(err, 0);
  ASSERT_TRUE(bench.peer.WaitIdle());
  EXPECT_EQ(references(), expected(row->z));
  EXPECT_EQ(Sent({32, 33}).size(), row->movesZ);
  EXPECT_EQ(bench.peer.Position()[2], 0);
  EXPECT_EQ(bench.peer.Position()[0], PeerCount(Variant(), 10000)) << "X stays";
  EXPECT_EQ(gZarnMachinePos[2], 0);
  EXPECT_EQ(bench.drillView.shown[2], "0.00");

  PlaceMachine(bench.peer, {10000, 10000, 2000, 0, 0});
  bench.peer.ClearLogs();
  BohrenReferenceRun(15, err);
  EXPECT_EQ(err, 0);
  ASSERT_TRUE(bench.peer.WaitIdle());
  EXPECT_EQ(references(), expected(row->home));
  EXPECT_EQ(Sent({32, 33}).size(), row->movesHome);
  for (size_t axis = 0; axis < 3; ++axis) {
    EXPECT_EQ(bench.peer.Position()[axis], 0) << "axis " << axis;
    EXPECT_EQ(gZarnMachinePos[axis], 0) << "axis " << axis;
    EXPECT_EQ(bench.drillView.shown[axis], "0.00") << "axis " << axis;
  }
  EXPECT_TRUE(bench.Violations().empty()) << ::testing::PrintToString(bench.Violations());
}

// A key while the typed move or the reference run moves the machine (the
// window sends the mode's key stop): the motion stops where it is, the
// mode's own stop follows (outputs off, the stick to be centred again), the
// command ends without an error, the host keeps and shows where the
// controller stopped, and no stop is left for the mode's loop to take as
// the end of its job.
TEST_P(DrillingRoads, AKeyDuringTheTypedMoveOrTheReferenceRunStopsItWithTheModesStop) {
  struct Command {
    const char* name;
    bool typedMove;
    void (*run)(int16_t& err);
  };
  const Command commands[] = {
      {"typed move", true, [](int16_t& err) { BohrenMoveAxes(1, 0, 0, 50000, 0, 0, 0, err); }},
      {"reference run", false, [](int16_t& err) { BohrenReferenceRun(15, err); }},
  };
  for (const Command& c : commands) {
    SCOPED_TRACE(c.name);
    PeerConfig scale;
    // The moves take the time of their rates.
    scale.feedTimeScale = 1;
    Start(scale);
    // Relay 1 on and the stick free: the mode's own stop switches the one
    // off and makes the other wait for the stick to be centred.
    gZarnOutputFlags = 254;
    int16_t relayErr = -1;
    BohrenSendOutputState(relayErr);
    ASSERT_EQ(relayErr, 0);
    ASSERT_TRUE(bench.peer.RelaysOn()[0]);
    gBohrState = 0;
    std::atomic<bool> asked{false};
    std::thread key([&] {
      for (int i = 0; i < 2000 && !bench.peer.MotionRunning(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      std::this_thread::sleep_for(std::chrono::milliseconds(40));
      asked = bench.peer.MotionRunning();
      BohrenAskKeyStop();
    });
    gManualBusy = -1;
    int16_t err = -1;
    c.run(err);
    gManualBusy = 0;
    key.join();
    ASSERT_TRUE(asked) << "the key came while the machine moved";
    EXPECT_EQ(err, 0);
    ASSERT_TRUE(bench.peer.WaitIdle());
    EXPECT_FALSE(bench.peer.MotionRunning());
    EXPECT_FALSE(ZarnStopRequested());
    EXPECT_EQ(gBohrState, -1);
    for (bool on : bench.peer.RelaysOn()) EXPECT_FALSE(on);
    const std::array<int32_t, 5> at = bench.peer.Position();
    for (size_t axis = 0; axis < 3; ++axis) {
      EXPECT_EQ(gZarnMachinePos[axis], HostOf(Variant(), at[axis])) << "axis " << axis;
    }
    EXPECT_EQ(bench.drillView.shown[0], Fixed2(gZarnMachinePos[0]));
    EXPECT_EQ(bench.drillView.shown[2], Fixed2(-gZarnMachinePos[2]));
    if (c.typedMove) {
      EXPECT_GT(at[0], PeerCount(Variant(), 10000)) << "X went out";
      EXPECT_LT(at[0], PeerCount(Variant(), 50000)) << "and stopped on its way";
    }
    EXPECT_TRUE(bench.Violations().empty()) << ::testing::PrintToString(bench.Violations());
    bench.drillView.reported.clear();
  }
}

INSTANTIATE_TEST_SUITE_P(Generations, DrillingRoads, ::testing::ValuesIn(DrillGenerations()), DrillGenerationName);

// The machine thread's stop (its close) while the newest generation's typed
// move runs in the mode's job: the link's wait takes it and stops the move,
// and the mode still leaves with its leaving steps (full travel, outputs
// off), as it does when that stop comes between two commands.
TEST(DrillingNewestRoads, TheMachineThreadsStopDuringATypedMoveStillEndsTheMode) {
  DrillBench bench;
  bench.StartVariant(kDrillNewest);
  PeerConfig c = bench.peer.Config();
  c.feedTimeScale = 1;
  bench.peer.SetConfig(c);
  PlaceMachine(bench.peer, {10000, 10000, 2000, 0, 0});
  DrillingSession session;
  const auto job = StartWorkerThread([&] { session.Run(100); });
  DrillingRequest move{DrillingRequest::kMove, 1, 0};
  move.x = 50000;
  session.Post(move);
  for (int i = 0; i < 2000 && !bench.peer.MotionRunning(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  const bool moving = bench.peer.MotionRunning();
  RequestZarnStop(ZarnStopKind::kStop);
  for (int i = 0; i < 2500 && session.Running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  const bool ended = !session.Running();
  // Whatever went wrong, the job is ended before the test goes on.
  if (!ended) session.Leave();
  job->Join();
  ASSERT_TRUE(moving) << "the typed move ran";
  EXPECT_TRUE(ended) << "the mode's job went on after the machine thread's stop";
  ASSERT_TRUE(bench.peer.WaitIdle());
  EXPECT_FALSE(bench.peer.MotionRunning());
  EXPECT_LT(bench.peer.Position()[0], 100000) << "the move stopped on its way";
  std::vector<uint8_t> limits;
  EXPECT_TRUE(bench.peer.LastParams(52, limits)) << "the leaving steps ran";
  for (bool on : bench.peer.RelaysOn()) EXPECT_FALSE(on);
  EXPECT_TRUE(bench.Violations().empty()) << ::testing::PrintToString(bench.Violations());
}

// Every variant of the mode's own list has its row in these tests.
TEST(DrillGenerationRows, EveryVariantOfTheModeIsPlayedByAController) {
  for (const DrillGeneration& g : DrillGenerations()) {
    SCOPED_TRACE(g.name);
    EXPECT_NE(g.flags, 0);
    EXPECT_EQ(BohrenVariantOf(g.flags), g.variant);
    EXPECT_EQ(BohrenVariantOf(g.connecting), g.variant);
  }
}

}  // namespace drilling_roads
