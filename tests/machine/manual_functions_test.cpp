// Zero points, the fixed moves, jog rows and speeds, the waits and the
// machine error texts of manual control.
#include <gtest/gtest.h>

#include <thread>

#include "core/mode_state.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "link_fixture.h"
#include "machine/link/link_env.h"
#include "machine/manual/jog.h"
#include "machine/manual/manual_state.h"
#include "machine/manual/manual_waits.h"
#include "machine/manual/mdi_executor.h"
#include "machine/manual/zero_points.h"
#include "machine/operator_question.h"
#include "machine/settings_names.h"
#include "machine/state.h"

namespace {

// Googletest builds a new fixture, and with it a new bench, for each test. The bench is
// constructed before SetUp runs, so the state and feature flags set here have the last word. The
// machine state itself is global, so a test sets the values it depends on.
class ManualFunctionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetManualControlState();
    gZarnFeatureFlags = 0x0117;
  }
  LinkBench bench{LinkWire::kChannel};
};

// The entry holds the difference to entry 1, not the machine position: X 2500 - 1000 = 1500, Y
// 3000 - 1000 = 2000, Z 4000 - 500 = 3500.
TEST_F(ManualFunctionsTest, TakingThePositionIntoZeroPointFiveStoresItsOffsetFromEntryOne) {
  gZeroPointTable[1] = {1000, 1000, 500, 0, 0, "Basis"};
  gCurrentZeroPointNo = 5;
  gZarnMachinePos = {2500, 3000, 4000, 0, 0};
  gWorkZeroX = 2500, gWorkZeroY = 3000, gWorkZeroZ = 4000;
  StoreActiveZeroPoint(7);
  EXPECT_EQ(gZeroPointTable[5].x, 1500);
  EXPECT_EQ(gZeroPointTable[5].y, 2000);
  EXPECT_EQ(gZeroPointTable[5].z, 3500);
}

// Entry 1 is the base and is not added to itself: selecting it gives X 1000. Selecting 3 gives the
// sum, X 1000 + 10 = 1010 and U 40 + 4 = 44.
TEST_F(ManualFunctionsTest, SelectingAZeroPointAddsItsEntryToTheBaseOnAllFourAxes) {
  gZeroPointTable[1] = {1000, 2000, 300, 40, 0, "Basis"};
  gZeroPointTable[3] = {10, 20, 30, 4, 0, "Spannstelle 3"};
  int16_t err = 0;
  SelectWorkZeroPoint(1, false, err);
  EXPECT_EQ((std::array<int32_t, 4>{gWorkZeroX, gWorkZeroY, gWorkZeroZ, gWorkZeroU}),
            (std::array<int32_t, 4>{1000, 2000, 300, 40}));
  SelectWorkZeroPoint(3, false, err);
  EXPECT_EQ((std::array<int32_t, 4>{gWorkZeroX, gWorkZeroY, gWorkZeroZ, gWorkZeroU}),
            (std::array<int32_t, 4>{1010, 2020, 330, 44}));
  EXPECT_EQ(gLastPosZ, 330);
  EXPECT_EQ(bench.view.texts["lblRefNum(0)"], "3");
  EXPECT_EQ(bench.view.texts["lblRefText"], "Spannstelle 3");
  // A number past the last entry is refused and the earlier selection stays.
  SelectWorkZeroPoint(21, false, err);
  EXPECT_EQ(gCurrentZeroPointNo, 3);
}

// Position and zeroZ are in 1/100 mm, and Z counts downwards: position 970 over a zero at 1000 is
// 0.30 mm above it. The moves are listed in the order they must be sent, with distances relative
// to the work zero point.
struct ApproachCase {
  const char* name;
  std::array<int32_t, 5> position;
  int32_t zeroZ;
  std::vector<std::string> moves;
};

// In the recorded calls the first number selects the axes (4 is Z, 3 is X with Y) and the third is
// 1 for feed, 0 for rapid. Away from the zero point, Z first rises to machine height 0, written as
// minus zeroZ, so X and Y travel with the tool up. For a zero at 5000 it then goes down rapidly to
// 50 above and feeds the rest; for one at 80 it feeds the whole way; for one at 0 the lift has
// already reached the height and no last move follows.
TEST_F(ManualFunctionsTest, MoveToWorkZeroPointChoosesItsMovesByHeight) {
  const std::vector<ApproachCase> cases = {
      {"0.30 mm above: feed only", {3000, 4000, 970, 0, 0}, 1000, {"StreamZarnMove(4,0,1,0,0,0,0)"}},
      {"0.60 mm above: rapid to 0.50, then feed", {3000, 4000, 940, 0, 0}, 1000, {"StreamZarnMove(4,0,0,0,0,-50,0)", "StreamZarnMove(4,0,1,0,0,0,0)"}},
      {"below the zero point: rapid up", {3000, 4000, 1100, 0, 0}, 1000, {"StreamZarnMove(4,0,0,0,0,0,0)"}},
      {"away, zero 0.8 mm down", {100, 100, 500, 0, 0}, 80, {"StreamZarnMove(4,0,0,0,0,-80,0)", "StreamZarnMove(3,0,0,0,0,0,0)", "StreamZarnMove(4,0,1,0,0,0,0)"}},
      {"away, zero at the switch", {100, 100, 500, 0, 0}, 0, {"StreamZarnMove(4,0,0,0,0,0,0)", "StreamZarnMove(3,0,0,0,0,0,0)"}},
      {"away, zero deep", {100, 100, 500, 0, 0}, 5000,
       {"StreamZarnMove(4,0,0,0,0,-5000,0)", "StreamZarnMove(3,0,0,0,0,0,0)", "StreamZarnMove(4,0,0,0,0,-50,0)", "StreamZarnMove(4,0,1,0,0,0,0)"}},
  };
  gUAxisInstalled = 0;
  for (const ApproachCase& c : cases) {
    // The recorder keeps adding calls, so without this a case would also see those of the case
    // before.
    bench.moves.calls.clear();
    gZarnMachinePos = c.position;
    gWorkZeroX = 3000, gWorkZeroY = 4000, gWorkZeroZ = c.zeroZ;
    gZarnFeed = 200;
    int16_t err = 0;
    MoveToWorkZeroPoint(err);
    EXPECT_EQ(err, 0) << c.name;
    EXPECT_EQ(bench.moves.calls, c.moves) << c.name;
    // The approach changes the feed while it runs; after a complete one the operator's value has
    // to be back.
    EXPECT_EQ(gZarnFeed, 200) << c.name;
  }
}

TEST_F(ManualFunctionsTest, AFailedMoveEndsTheApproachWithTheFeedAtFive) {
  gUAxisInstalled = 0;
  gZarnMachinePos = {100, 100, 500, 0, 0};
  gWorkZeroX = 3000, gWorkZeroY = 4000, gWorkZeroZ = 5000;
  gZarnFeed = 200;
  // The index counts from 0, so the second move, the X and Y travel, fails. It is still recorded,
  // which makes two calls; the two Z moves that would follow are not sent.
  bench.moves.failAt = 1;
  int16_t err = 0;
  MoveToWorkZeroPoint(err);
  EXPECT_EQ(err, 35);
  EXPECT_EQ(bench.moves.calls.size(), 2u);
  EXPECT_EQ(gZarnFeed, 5);
}

// Targets are relative to the work zero point: X -1000 is machine position 0, and Y 40000 - 2000 =
// 38000 is the far end of the Y travel. With the lathe flag set the axis mask drops from 3 to 1
// and the Y distance is 0.
TEST_F(ManualFunctionsTest, UnclampPositionOnALatheNeverMovesY) {
  gWorkZeroX = 1000, gWorkZeroY = 2000, gWorkZeroZ = 300;
  gZarnAxisTravel = {60000, 40000, 16000, 4000, 100000};
  int16_t err = 0;
  MoveToUnclampPosition(err);
  gMachineIsLathe = -1;
  MoveToUnclampPosition(err);
  ASSERT_EQ(bench.moves.calls.size(), 4u);
  EXPECT_EQ(bench.moves.calls[1], "StreamZarnMove(3,0,0,-1000,38000,0,0)");
  EXPECT_EQ(bench.moves.calls[3], "StreamZarnMove(1,0,0,-1000,0,0,0)");
}

struct StepCase {
  bool lathe;
  int16_t key;
  int16_t mask;
  int32_t distance;
};

// On a mill keys 38 and 40 step Y (mask 2) by 100, that is 1.00 mm. On a lathe they step the
// controller's Z (mask 4), which is shown as diameter X, so a step of 1.00 mm moves only 50.
TEST_F(ManualFunctionsTest, StepJogOfOneMillimetre) {
  gJogStepIndex = 2;  // 1.00 mm
  const std::vector<StepCase> cases = {
      {false, 39, 1, 100}, {false, 37, 1, -100}, {false, 38, 2, 100}, {false, 40, 2, -100},
      {false, 33, 4, -100}, {false, 34, 4, 100}, {true, 38, 4, 50},   {true, 40, 4, -50},
  };
  for (const StepCase& c : cases) {
    gMachineIsLathe = c.lathe ? -1 : 0;
    const JogRow row = JogRowOf(c.key);
    EXPECT_EQ(row.stepMask, c.mask) << c.key << " lathe " << c.lathe;
    EXPECT_EQ(JogStepDistance(row), c.distance) << c.key << " lathe " << c.lathe;
  }
  gMachineIsLathe = -1;
  EXPECT_FALSE(JogRowOf(33).continuous);  // Page Up only ends a jog on a lathe
  gMachineIsLathe = 0;
  gUAxisInstalled = 0;
  // The key's row depends on the installed axes: without a U axis, 107 is not a jog key at all.
  EXPECT_FALSE(JogRowOf(107).known);
  gCAxisPresent = -1;
  EXPECT_EQ(JogRowOf(106).maxLevel, 3);
}

// JogSpeedValue gives two results, the value returned and the speed to display in its last
// argument; they can differ, as level 1 returns 2 and shows 1. The feature flags decide whether
// gMoveStartFeed limits the returned value: level 5 gives 80 with 0x0004 and 125 with 0x0001.
TEST_F(ManualFunctionsTest, JogSpeedOfALevel) {
  gZarnFeatureFlags = 0x0004;
  gMoveStartFeed = 80;
  gSpeedFactorAll = 100;
  gSpeedFactorZ = 100;
  gAxisTravelPerStep = {0.5f, 0.5f, 0.5f, 7.5f};
  int32_t shown = 0;
  const JogRow right = JogRowOf(39);
  EXPECT_EQ(JogSpeedValue(right, 1, shown), 2);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(JogSpeedValue(right, 5, shown), 80);  // the start feed caps level 5 (125)
  gZarnFeatureFlags = 0x0001;
  EXPECT_EQ(JogSpeedValue(right, 5, shown), 125);
  EXPECT_EQ(shown, 125);
  // Page Up jogs Z, so its speed is asked for with the Z factor changed from 100 to 50.
  gSpeedFactorZ = 50;
  EXPECT_EQ(JogSpeedValue(JogRowOf(33), 3, shown), 8);
}

// Time is read from the manual clock, so the limits measure the wait's own count and not the speed
// of the computer. The key starts at 5 to show that giving up writes 0 into it.
TEST_F(ManualFunctionsTest, TimedRunModeWaitGivesUpAfter1155Ms) {
  ManualClock clock;
  PeerSerialPort port;
  FakeHidBackend hid;
  bench.devices.reset();
  ZarnLinkDevices devices(clock, port, hid);
  gStepTimed = -1;
  const int64_t t0 = clock.now;
  int16_t key = 5;
  WaitForRunModeKey(key);
  EXPECT_EQ(key, 0);
  EXPECT_GT(clock.now - t0, 1155);
  EXPECT_LT(clock.now - t0, 1200);
  EXPECT_EQ(gWaitingForRunModeKey, 0);
}

TEST_F(ManualFunctionsTest, ReturnEndsTheWaitAndAnyStopAbortsIt) {
  PeerConfig c;
  c.finalPauseMs = 0;
  bench.Start(c);
  // The thread answers only once the wait has announced itself through gWaitingForReturn, so the
  // answer cannot come before the wait begins.
  std::thread answer([] {
    while (gWaitingForReturn == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    gPauseAnswer = -1;
  });
  WaitForReturnKey();
  answer.join();
  EXPECT_EQ(bench.view.texts["lblCNC2"], LoadResText(texts::kCancelWithKeyOrClick));
  // The wait uses up the answer; one left standing could end the next wait at once.
  EXPECT_EQ(gPauseAnswer, 0);
  std::thread stop([] {
    while (gWaitingForReturn == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    RequestZarnStop(ZarnStopKind::kStop);
  });
  WaitForReturnKey();
  stop.join();
  EXPECT_EQ(bench.view.texts["lblCNC2"], LoadResText(texts::kResumeWithReturn));
  // A stop request is global and stays pending until taken, so it is removed here before another
  // test runs.
  TakeZarnStopRequest();
}

TEST_F(ManualFunctionsTest, AStopPendingEndsTheTimedWaitAtOnce) {
  PeerConfig c;
  bench.Start(c);
  // Requested before the wait starts: a stop already pending must count as much as one that
  // arrives during it. The 200 tick limit leaves room for a slow computer yet stays far below the
  // 5000 asked for.
  RequestZarnStop(ZarnStopKind::kStop);
  const int64_t t0 = ZarnTickCount();
  WaitTicksOrStop(5000);
  EXPECT_LT(ZarnTickCount() - t0, 200);
  TakeZarnStopRequest();
}

TEST(ManualWindowRules, PointerRectangleAndErrorTexts) {
  // The window's place and size are divided by 15 per pixel: left 1500 / 15 = 100, right (1500 +
  // 3000) / 15 = 300, bottom (1500 + 1500) / 15 = 200. The top is 100 plus 25.
  EXPECT_EQ(ManualWindowClipRect(1500, 1500, 3000, 1500, 15, 15), (CursorClipRect{100, 125, 300, 200}));
  // Starts as true so that the false below shows the call wrote it; further down it is reset to
  // false for the opposite reason.
  bool warning = true;
  EXPECT_EQ(MachineErrorBoxText(0, 12, "ZARN", &warning), "ZARN");
  EXPECT_FALSE(warning);
  EXPECT_EQ(MachineErrorBoxText(1, 12, "t"),
            LoadResText(texts::kStepFailed) + "\n" + FormatResText1(texts::kErrorNumber, "12"));
  // The second argument changes its meaning with the code: here it is the port number, for code 1
  // the error number, and for code 0 it does not appear in the text.
  EXPECT_EQ(MachineErrorBoxText(6, 2, "t"), FormatResText1(texts::kDeviceOnPortIsNoZarn, "2") + "\n" +
                                                LoadResText(texts::kChangePortSetting) + "\n" +
                                                LoadResText(texts::kOrReplugDevices));
  MachineErrorBoxText(7, 0, "t", &warning);
  EXPECT_TRUE(warning);
  EXPECT_EQ(MachineErrorBoxText(101, 0, "t"), LoadResText(texts::kValueOutOfRange));
  warning = false;
  EXPECT_EQ(MachineErrorBoxText(kZarnBoxPositionUnknown, 0, "t", &warning), LoadResText(texts::kPositionNotKnown));
  EXPECT_TRUE(warning);
}

}  // namespace
