// The direct move output against the controller peer: what each call sends
// (decoded by the peer's own layouts), what it refuses with nothing sent,
// the spindle around U moves, the backlash move, the five-axis move, arcs,
// lines with switching points, synchronised moves and the tool outputs.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "core/state.h"
#include "core/stores/record_access.h"
#include "core/stores/stores.h"
#include "core/techno_state.h"
#include "machine/cycles/arc_output.h"
#include "machine/cycles/cycle_state.h"
#include "machine/cycles/move_output.h"
#include "machine/cycles/switch_point_line.h"
#include "machine/cycles/sync_move.h"
#include "machine/cycles/tool_output.h"
#include "machine/link/function_state.h"
#include "machine/link/outputs.h"
#include "machine/settings_names.h"
#include "machine/spool/spool_state.h"
#include "machine/state.h"
#include "move_fixture.h"
#include "platform/temp_blocks.h"

namespace {

using ::testing::ElementsAre;

std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

class MoveOutputTest : public ::testing::Test {
 protected:
  MoveBench bench;
};

TEST_F(MoveOutputTest, NothingToMoveSendsNothingAndKeepsTheTarget) {
  for (int32_t flags : {kMoveNewest, kMoveTable, kMoveOldest}) {
    SCOPED_TRACE(flags);
    bench.StartAs(flags, {10000, 10000, 2000, 0, 0});
    int16_t err = -1;
    StreamZarnMove(15, 1, 1, 0, 0, 0, 0, err);  // relative zero
    EXPECT_EQ(err, 0);
    gWorkZeroX = 4000;
    StreamZarnMove(1, 0, 1, 6000, 11, 22, 33, err);  // absolute, already there
    EXPECT_EQ(err, 0);
    EXPECT_EQ(gZarnLastTarget[0], 6000);
    EXPECT_EQ(gZarnLastTarget[3], 33);
    // Z alone while Z moves are off.
    gZarnWithZAxis = 0;
    StreamZarnMove(4, 1, 1, 0, 0, 500, 0, err);
    EXPECT_EQ(err, 0);
    EXPECT_EQ(bench.peer.BytesFromHost(), 0u);
  }
}

TEST_F(MoveOutputTest, RefusedMovesSendNothing) {
  struct Row {
    const char* what;
    int32_t flags;
    int16_t mask;
    int32_t x, z, u, c;
    int16_t err;
  };
  // The machine stands at X 10000, Z 2000, U 0, C 0 with travel X 60000,
  // Z 16000, U 4000, C up to 100000.
  const Row rows[] = {
      {"U without the fourth axis", kMoveLinear & ~1, 8, 0, 0, 100, 0, 18},
      {"X below 0", kMoveNewest, 1, -10001, 0, 0, 0, 1},
      {"X and Z beyond the travel", kMoveTable, 5, 50001, 14001, 0, 0, 5},
      {"X below 0 and U beyond its travel", kMoveNewest, 9, -10001, 0, 4001, 0, 133},
      {"C below its lowest position", kMoveNewest, 0x20, 0, 0, 0, -2000000, 203},
      {"X below 0 and C beyond", kMoveNewest, 0x21, -10001, 0, 0, 100001, 204},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    bench.StartAs(r.flags, {10000, 10000, 2000, 0, 0});
    int16_t err = 0;
    if (r.mask & 0x20)
      StreamZarnMoveMulti(r.mask, 1, 1, r.x, 0, r.z, r.u, r.c, err);
    else
      StreamZarnMove(r.mask, 1, 1, r.x, 0, r.z, r.u, err);
    EXPECT_EQ(err, r.err);
    EXPECT_EQ(bench.peer.BytesFromHost(), 0u);
  }
}

TEST_F(MoveOutputTest, TheLeadingAxisAndItsCountsPerGeneration) {
  // X 200, Y 200 and Z 100 machine units: 400, 400, 200 steps at factor 0.5
  // (the oldest generation counts machine units). X leads on the tie.
  struct Row {
    int32_t flags;
    const char* expected;
  };
  const Row rows[] = {
      {kMoveNewest, "lead=400 other1=400 other2=200"},
      {kMoveTable, "lead=400 other1=400 other2=200"},
      {kMoveOldest, "lead=200 half=100 other1=200 other2=100"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.flags);
    bench.StartAs(r.flags, {10000, 10000, 2000, 0, 0});
    gSpeedFactorZ = 100;
    int16_t err = 0;
    StreamZarnMove(7, 1, 1, 200, 200, 100, 0, err);
    ASSERT_EQ(err, 0);
    const std::vector<std::string> d = bench.Decoded();
    ASSERT_FALSE(d.empty());
    EXPECT_NE(d.back().find(r.expected), std::string::npos) << d.back();
    EXPECT_NE(d.back().find("code=9 "), std::string::npos) << d.back();
    EXPECT_EQ(bench.peer.Position()[0], (r.flags == kMoveOldest ? 10000 : 20000) + (r.flags == kMoveOldest ? 200 : 400));
  }
}

TEST_F(MoveOutputTest, ThreeAxesDropOneThatRoundsToNoStep) {
  bench.StartAs(kMoveNewest);
  gAxisTravelPerStep = {0.5f, 0.5f, 8, 7.5f};
  int16_t err = 0;
  StreamZarnMove(5, 1, 1, 100, 0, 3, 0, err);  // Z: Int(3 / 8 + 0.5) = 0 steps
  ASSERT_EQ(err, 0);
  const std::vector<std::string> d = bench.Decoded();
  ASSERT_EQ(d.size(), 1u);
  EXPECT_NE(d[0].find("mask=17 "), std::string::npos) << d[0];  // X and the Z-on bit only
}

TEST_F(MoveOutputTest, CuttingAtExactly1000IsARapidOnTheOlderGenerations) {
  for (int32_t flags : {kMoveLinear, kMoveOldest}) {
    SCOPED_TRACE(flags);
    bench.StartAs(flags);
    gRapidMaxFeed = {300, 300, 300, 300};
    gZarnRapidSetting = 100;
    gZarnFeed = 1000;
    int16_t err = 0;
    StreamZarnMove(1, 1, 1, 2000, 0, 0, 0, err);
    ASSERT_EQ(err, 0);
    gZarnFeed = 999;
    StreamZarnMove(1, 1, 1, 2000, 0, 0, 0, err);
    ASSERT_EQ(err, 0);
    const std::vector<std::string> d = bench.Decoded();
    ASSERT_EQ(d.size(), 2u);
    EXPECT_NE(d[0], d[1]) << "rapid and cutting differ in their rates";
    // The linear rapid runs at the rapid maximum / factor 0.5 = 600, the
    // oldest at its rapid setting (F 1700: rate 170).
    EXPECT_NE(d[0].find(flags == kMoveLinear ? "top=600" : "top=170"), std::string::npos) << d[0];
  }
}

TEST_F(MoveOutputTest, UMoveSwitchesTheSpindleOffAndOnAgain) {
  bench.StartAs(kMoveNewest);
  gZarnSpindleOn = -1;
  gZarnOutputFlags = static_cast<int16_t>(0xFF & ~0x40);
  const int64_t before = bench.clock.NowMs();
  int16_t err = 0;
  StreamZarnMove(8, 1, 0, 0, 0, 0, 100, err);
  ASSERT_EQ(err, 0);
  EXPECT_GE(bench.clock.NowMs() - before, 495);
  const std::vector<std::string> d = bench.Decoded();
  ASSERT_EQ(d.size(), 3u) << Joined(d);
  EXPECT_EQ(d[0].substr(0, 3), "40 ");
  EXPECT_EQ(d[1].substr(0, 3), "65 ");
  EXPECT_EQ(d[2].substr(0, 3), "40 ");
  EXPECT_EQ(gZarnSpindleOn, -1);
  EXPECT_TRUE(bench.peer.RelaysOn()[6]) << "relay 7 is the spindle on the newest generation";
}

TEST_F(MoveOutputTest, FailedUMoveLeavesTheSpindleOff) {
  struct Row {
    const char* what;
    int32_t u;
    bool noAck;
    int16_t err;
  };
  const Row rows[] = {{"X out of travel", 100, false, 1}, {"missing acknowledge", 100, true, 118}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    bench.StartAs(kMoveNewest);
    gZarnSpindleOn = -1;
    gZarnOutputFlags = static_cast<int16_t>(0xFF & ~0x40);
    if (r.noAck) bench.peer.Inject({PeerFault::kNoAck, 65, false, {0x77}});
    int16_t err = 0;
    StreamZarnMove(9, 1, 0, r.noAck ? 10 : -20000, 0, 0, r.u, err);
    EXPECT_EQ(err, r.err);
    EXPECT_EQ(gZarnSpindleOn, 0);
    EXPECT_FALSE(bench.peer.RelaysOn()[6]);
  }
}

TEST_F(MoveOutputTest, BacklashOnlyForTheAxesThatReverse) {
  bench.StartAs(kMoveNewest);
  gAxisBacklash = {20, 20, 20};
  gZarnLastAxisDirection = {0, -1, 0};
  int16_t err = 0;
  StreamZarnMove(7, 1, 1, -100, -100, 100, 0, err);
  ASSERT_EQ(err, 0);
  EXPECT_THAT(gZarnLastAxisDirection, ElementsAre(-1, -1, 0));
  const std::vector<std::string> d = bench.Decoded();
  ASSERT_EQ(d.size(), 2u) << Joined(d);
  // 20 machine units of X at factor 0.5: 40 steps, X alone, negative.
  EXPECT_NE(d[0].find("209 code=9 mask=17 "), std::string::npos) << d[0];
  EXPECT_NE(d[0].find("directions=1 lead=40 other1=0 other2=0"), std::string::npos) << d[0];
  EXPECT_EQ(d[1].substr(0, 3), "33 ");
  // The same directions again: no backlash move; a zero backlash stores the
  // direction and sends nothing.
  bench.peer.ClearLogs();
  StreamZarnMove(1, 1, 1, -100, 0, 0, 0, err);
  gAxisBacklash = {0, 0, 0};
  StreamZarnMove(1, 1, 1, 100, 0, 0, 0, err);
  ASSERT_EQ(err, 0);
  EXPECT_EQ(gZarnLastAxisDirection[0], 0);
  const std::vector<std::string> again = bench.Decoded();
  ASSERT_EQ(again.size(), 2u) << Joined(again);
  EXPECT_EQ(again[0].substr(0, 3), "33 ");
  EXPECT_EQ(again[1].substr(0, 3), "33 ");
}

TEST_F(MoveOutputTest, BacklashIsOnlyForTheNewestGeneration) {
  bench.StartAs(kMoveTable);
  gAxisBacklash = {20, 20, 20};
  gZarnLastAxisDirection = {0, 0, 0};
  int16_t err = -1;
  StreamZarnBufferFill(7, -1, -1, -1, err);
  EXPECT_EQ(err, 0);
  EXPECT_THAT(gZarnLastAxisDirection, ElementsAre(0, 0, 0));
  EXPECT_EQ(bench.peer.BytesFromHost(), 0u);
}

TEST_F(MoveOutputTest, FiveAxisMoves) {
  bench.StartAs(kMoveNewest, {10000, 10000, 2000, 0, 400});
  gWorkZeroC = 400;
  int16_t err = 0;
  MoveZarnAbsoluteMulti(0x20, 0, 0, 0, 0, 0, 1000, err);
  ASSERT_EQ(err, 0);
  EXPECT_EQ(gZarnLastTarget[4], 600);
  EXPECT_EQ(bench.peer.Position()[4], 1000);
  StreamZarnMoveMulti(0x21, 1, 0, 150, 0, 0, 0, 300, err);  // X 300 steps, C 300: X leads
  ASSERT_EQ(err, 0);
  const std::vector<std::string> d = bench.Decoded();
  ASSERT_EQ(d.size(), 2u) << Joined(d);
  EXPECT_NE(d[0].find("67 code=111 mask=48 "), std::string::npos) << d[0];
  EXPECT_NE(d[0].find("lead=600 other1=0 other2=0 other3=0 other4=0"), std::string::npos) << d[0];
  EXPECT_NE(d[1].find("67 code=99 mask=49 "), std::string::npos) << d[1];
  EXPECT_NE(d[1].find("lead=300 other1=0 other2=0 other3=0 other4=300"), std::string::npos) << d[1];
}

TEST_F(MoveOutputTest, ServoSwitchedOnOnlyForAPassingCMove) {
  bench.StartAs(kMoveNewest);
  gZarnCAxisType = 0;
  gHighPowerCAxis.activated = -1;
  gZarnCServoPending = -1;
  int16_t err = 0;
  StreamZarnMoveMulti(0x20, 1, 0, 0, 0, 0, 0, -2000000, err);
  EXPECT_EQ(err, 203);
  EXPECT_EQ(bench.peer.BytesFromHost(), 0u) << "the travel check comes first";
  EXPECT_EQ(gZarnCServoPending, -1);
  StreamZarnMoveMulti(0x20, 1, 0, 0, 0, 0, 0, 500, err);
  ASSERT_EQ(err, 0);
  const std::vector<std::string> d = bench.Decoded();
  ASSERT_EQ(d.size(), 2u) << Joined(d);
  EXPECT_EQ(d[0], "132: 01");
  EXPECT_EQ(gZarnCServoPending, 0);
}

TEST_F(MoveOutputTest, ArcFieldsOnTheOlderGenerations) {
  // X/Z plane: axis code a 0, b 2, c 1; octant first X, second Z, start
  // quadrant 1 (second axis negative).
  struct Row {
    const char* what;
    int32_t flags;
    int16_t withZ;
    int16_t probe;
    const char* expected;
  };
  const Row rows[] = {
      {"Z moves off leave the Z bit out", kMoveTable, 0, 0, "34 code=30 mask=1 "},
      {"Z moves on", kMoveTable, -1, 0, "34 code=30 mask=21 "},
      {"oldest: bytes for the rates", kMoveOldest, -1, 0, "34 code=30 mask=21 ramp="},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    bench.StartAs(r.flags);
    gZarnWithZAxis = r.withZ;
    gZarnM71Active = r.probe;
    int16_t err = 0;
    StreamZarnPathBuffered(0, 0 * 16 + 2 * 4 + 1, 0 * 64 + 2 * 16 + 1, 100, 0, 100, 0, 157, err);
    ASSERT_EQ(err, 0);
    const std::vector<std::string> d = bench.Decoded();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].rfind(r.expected, 0), 0u) << d[0];
    EXPECT_NE(d[0].find("arc=34 dirA=0 dirB=255 steps=157 radius=100"), std::string::npos) << d[0];
  }
  // X/Y plane with probe mode: code 27 becomes 135 and the mask gains 0x14.
  bench.StartAs(kMoveTable);
  gZarnM71Active = -1;
  int16_t err = 0;
  StreamZarnPathBuffered(0, 0 * 16 + 1 * 4 + 2, 0 * 64 + 1 * 16, 100, 0, 100, 0, 157, err);
  ASSERT_EQ(err, 0);
  EXPECT_EQ(bench.Decoded()[0].rfind("34 code=135 mask=23 ", 0), 0u) << bench.Decoded()[0];
  // A stop request pending at entry: nothing, no error.
  bench.peer.ClearLogs();
  gZarnAbortRequested = -1;
  StreamZarnPathBuffered(0, 6, 16, 100, 0, 100, 0, 157, err);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(bench.peer.BytesFromHost(), 0u);
}

TEST_F(MoveOutputTest, SwitchPointLine) {
  bench.StartAs(kMoveTable);
  gAddTechnoPoints[3] = {};
  gAddTechnoPoints[3].flags = 1;
  gAddTechnoPoints[3].relaysAtPosition = 0xFE;
  gAddTechnoPoints[3].position = 50;
  gAddTechnoPoints[3].relaysAfterWait = 0xFF;
  gAddTechnoPoints[3].waitTime = 7;
  gAddTechnoPoints[4] = gAddTechnoPoints[3];
  gAddTechnoPoints[4].flags = 4;  // a probe point: skipped without a probe
  int16_t mask = 3, rel = 1, sel = 201, first = 3, last = 4, err = 0;
  int32_t x = 100, y = 100;
  RunZarnSwitchPointLine(mask, rel, sel, x, y, first, last, err);
  ASSERT_EQ(err, 0);
  const std::vector<std::string> d = bench.Decoded();
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0].rfind("72 code=156 mask=19 ", 0), 0u) << d[0];
  EXPECT_NE(d[0].find("lead=200 other=200 | events=1 out=254 at=100 out2=255 value=7 | end=0"), std::string::npos)
      << d[0];
  // First index above the last: only the end mark.
  bench.peer.ClearLogs();
  first = 5;
  x = -100;
  RunZarnSwitchPointLine(mask, rel, sel, x, y, first, last, err);
  ASSERT_EQ(err, 0);
  EXPECT_NE(bench.Decoded()[0].find("other=200 | end=0"), std::string::npos) << bench.Decoded()[0];
  // Relative zero: nothing.
  bench.peer.ClearLogs();
  x = y = 0;
  RunZarnSwitchPointLine(mask, rel, sel, x, y, first, last, err);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(bench.peer.BytesFromHost(), 0u);
}

TEST_F(MoveOutputTest, CommandsAControllerLacksAreRefused) {
  // The line with switching points and the synchronised move would run as
  // nothing at all on these controllers: they report the missing function.
  for (int32_t flags : {kMoveNewest, kMoveLinear, kMoveOldest, kMoveTable & ~0x100}) {
    SCOPED_TRACE(flags);
    bench.StartAs(flags);
    int16_t mask = 3, rel = 1, sel = 201, first = 0, last = -1, err = 0;
    int32_t x = 100, y = 100;
    RunZarnSwitchPointLine(mask, rel, sel, x, y, first, last, err);
    EXPECT_EQ(err, 18);
    if (!(flags & 0x2004)) {
      RunZarnSyncMove(1, 1, 0, 100, 0, 0, 400, err);
      EXPECT_EQ(err, 18);
    }
    EXPECT_EQ(bench.peer.BytesFromHost(), 0u);
  }
  bench.StartAs(kMoveDecimal);
  int16_t err = 0;
  RunZarnSyncMove(1, 1, 0, 100, 0, 0, 400, err);
  EXPECT_EQ(err, 18);
}

TEST_F(MoveOutputTest, SynchronisedMove) {
  struct Row {
    int32_t flags;
    const char* expected;
  };
  // X 50 machine units = 100 steps over 400 lead steps.
  const Row rows[] = {{kMoveTable, "76 zero=0 mask=17 directions=0 lead=400 x=100 y=0 z=0"},
                      {kMoveNewest, "76 mask=17 directions=0 lead=400 x=100 y=0 z=0"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.flags);
    bench.StartAs(r.flags);
    int16_t err = 0;
    RunZarnSyncMove(1, 1, 0, 50, 0, 0, -400, err);
    ASSERT_EQ(err, 0);
    EXPECT_EQ(bench.Decoded().at(0), r.expected);
    EXPECT_EQ(bench.peer.Position()[0], 20100);
    bench.peer.ClearLogs();
    RunZarnSyncMove(1, 1, 0, 50, 0, 0, 0, err);
    EXPECT_EQ(err, 179);
    RunZarnSyncMove(5, 1, 0, -20000, 0, 20000, 400, err);
    EXPECT_EQ(err, 5);
    EXPECT_EQ(bench.peer.BytesFromHost(), 0u);
  }
}

TEST_F(MoveOutputTest, IntervalRequests) {
  bench.StartAs(kMoveTable);
  gZarnIntervalMask = 1;
  struct Row {
    int16_t state;
    std::vector<std::string> sent;
    int16_t phase;
  };
  const std::string pattern = "pattern=" + std::to_string(EncodeZarnOutputByte(254));
  const Row rows[] = {
      {1, {}, 0},
      {2, {}, 0},
      {5, {"55 " + pattern, "40 outputs=" + std::to_string(EncodeZarnOutputByte(255))}, 0},
      {6, {"54 " + pattern}, 3},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.state);
    bench.peer.ClearLogs();
    gZarnCycleOutputState = r.state;
    int16_t err = -1;
    UpdateZarnToolState(err);
    ASSERT_EQ(err, 0);
    EXPECT_EQ(gZarnCycleOutputState, r.state & ~3);
    EXPECT_EQ(gZarnToolOutputState, r.phase);
    EXPECT_EQ(bench.Decoded(), r.sent);
  }
}

TEST_F(MoveOutputTest, DosingOutput) {
  bench.StartAs(kMoveTable);
  gDosingRelayMask = 2;
  gSuckBackRelayMask = 4;
  gDosingOffWait = 2;
  gSuckBackDuration = 3;
  gSuckBackRetract = 500;
  gWorkZeroZ = 3000;  // the machine stands 1000 below the work zero; the retract ends 500 above it
  gZarnOutputFlags = 255;
  int16_t err = 0;
  SwitchZarnToolOutput(0, err);  // already off: nothing, no wait
  EXPECT_EQ(err, 0);
  EXPECT_EQ(bench.peer.BytesFromHost(), 0u);

  gZarnOutputFlags = static_cast<int16_t>(255 & ~2);
  gDosingOptions = 1;
  const int64_t start = bench.clock.NowMs();
  SwitchZarnToolOutput(0, err);
  ASSERT_EQ(err, 0);
  EXPECT_GE(bench.clock.NowMs() - start, 110 + 165);
  std::vector<std::string> kinds;
  for (const std::string& d : bench.Decoded()) kinds.push_back(d.substr(0, 2));
  // Output (dosing off), Z up to 500 above the work zero, suck-back on, off.
  EXPECT_THAT(kinds, ElementsAre("40", "33", "40", "40"));
  EXPECT_EQ(gZarnOutputFlags, 255);
}

TEST_F(MoveOutputTest, SpooledToolAndSpindleBytes) {
  // Only the byte writers' results matter here: the stream is not open, so
  // the bytes collect in the packet.
  struct Row {
    const char* what;
    int32_t flags;
    std::function<void(int16_t&)> call;
    std::vector<uint8_t> bytes;
  };
  const Row rows[] = {
      {"dwell of 4 ticks", kMoveTable, [](int16_t& e) { SpoolZarnDwell(4, e); }, {41, 0, 0, 4}},
      {"start at 1500 from standstill, start speed 200", kMoveTable,
       [](int16_t& e) {
         gTurnStartSpeed = 200;
         SetZarnSpindleSpooled(1500, 0, e);
       },
       {236, 0, 59, 0, 200, 5, 220, 0}},
      {"speed change 1000 to 800", kMoveTable,
       [](int16_t& e) {
         gZarnSpindleAxisOn = -1;
         gZarnSpindleAxisSpeed = 1000;
         SetZarnSpindleSpooled(800, 0, e);
       },
       {60, 3, 32, 255}},
      {"running speed and direction: nothing", kMoveTable,
       [](int16_t& e) {
         gZarnSpindleAxisOn = -1;
         gZarnSpindleAxisSpeed = 1000;
         SetZarnSpindleSpooled(1000, 0, e);
       },
       {}},
      {"newest: speed 0 stops the spindle axis", kMoveNewest,
       [](int16_t& e) {
         gZarnSpindleAxisOn = -1;
         gZarnSpindleAxisSpeed = 1000;
         SetZarnSpindleSpooled(0, 0, e);
       },
       {61}},
      {"mask index 3", kMoveTable, [](int16_t& e) { SendZarnBitMask239Spooled(3, e); }, {239, 248}},
      {"mask index 8", kMoveTable, [](int16_t& e) { SendZarnBitMask239Spooled(8, e); }, {239, 0}},
      {"mask while the spindle axis runs", kMoveTable,
       [](int16_t& e) {
         gZarnSpindleAxisOn = -1;
         SendZarnBitMask239Spooled(3, e);
       },
       {}},
      {"interval times, newest", kMoveNewest, [](int16_t& e) { SendZarnCode53Spooled(e); }, {53, 0, 90, 0, 91, 2, 133}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    bench.StartAs(r.flags);
    ResetSpoolState();
    gZarnSpindleAxisOn = 0;
    gZarnSpindleAxisSpeed = 0;
    int16_t err = -1;
    r.call(err);
    EXPECT_EQ(err, 0);
    std::vector<uint8_t> got(gSpoolPacket.begin() + 1, gSpoolPacket.begin() + 1 + gSpoolPacketCount);
    EXPECT_EQ(got, r.bytes);
  }
}

TEST_F(MoveOutputTest, InputWaits) {
  bench.StartAs(kMoveTable);
  gInputOpenTexts[1] = "Warte bis Schalter 2 offen";
  gInputClosedTexts[3] = "Warte bis Schalter 4 geschlossen";
  ProgramRecord r;
  int16_t err = 0;
  for (int16_t bad : {0, 6}) {
    r.param1 = bad;
    ShowZarnWaitStatus(r, err);
    EXPECT_EQ(err, 65);
  }
  EXPECT_EQ(bench.peer.BytesFromHost(), 0u);
  struct Row {
    int16_t input;
    int32_t open;
    uint8_t port;  // the port byte the peer reports
  };
  // Input 2 open: bit 16 set; input 4 closed reads as bit 128 set (inverted).
  const Row rows[] = {{2, 1, 0x10}, {4, 0, 0x00}};
  for (const Row& k : rows) {
    SCOPED_TRACE(k.input);
    bench.peer.SetReadReply(48, {k.port});
    r.param1 = k.input;
    r.axisMask = k.open;
    bench.statusMessages.clear();
    ShowZarnWaitStatus(r, err);
    EXPECT_EQ(err, 0);
    ASSERT_EQ(bench.statusMessages.size(), 2u);
    EXPECT_EQ(bench.statusMessages[0].first, 4);
    EXPECT_EQ(bench.statusMessages[1], (std::pair<int16_t, std::string>{3, ""}));
    EXPECT_EQ(bench.view.texts["lblCNC1"], "CNC - Maschine läuft");
  }
}

// The wait of a program record waits on the input that record names, read
// back from the store's file; a record the store cannot bring back (its file
// gone) is refused with 19 and nothing is waited on, though the block in
// memory holds another wait at the same place.
TEST_F(MoveOutputTest, AWaitRecordIsReadFromItsOwnBlockOrRefused) {
  bench.StartAs(kMoveTable);
  bench.folders.CopyProgramDataFile("RUNTIME.ERR");
  gInputOpenTexts[1] = "Warte bis Schalter 2 offen";
  gInputClosedTexts[2] = "Warte bis Schalter 3 geschlossen";
  // Smallest blocks, two in memory: the third block pushes the first out.
  constexpr int32_t kBlock = 256;
  gProgramStore.blockLength = kBlock;
  gProgramStore.blocksInMemory = 2;
  OpenProgramStore();
  constexpr int16_t kIndex = 7;
  int32_t end = 0;
  for (int32_t i = 0; i < 2 * kBlock + 10; ++i) {
    ProgramRecord p;
    p.code = 115;
    p.param1 = i == kIndex ? 3 : 2;  // input 3 closed here, input 2 open elsewhere
    p.axisMask = i == kIndex ? 0 : 1;
    ASSERT_TRUE(AppendStoreRecord(gProgramStore, end, p));
  }
  ASSERT_EQ(gProgramStore.currentBlock, 2);

  struct Row {
    const char* what;
    bool pullFile;
    int16_t err;
    std::vector<std::pair<int16_t, std::string>> status;
  };
  const Row rows[] = {
      {"read back from the file", false, 0, {{4, "Warte bis Schalter 3 geschlossen"}, {3, ""}}},
      // Only the store's own report: no wait shown.
      {"the file gone", true, 19, {{5, "Dateiname oder Dateinummer falsch"}}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // Block 2 current, block 1 held and changed, block 0 only in the file.
    SeekStoreRecord(gProgramStore, kBlock)->x = 1;
    gProgramStore.MarkCurrentBlockChanged();
    ASSERT_NE(SeekStoreRecord(gProgramStore, 2 * kBlock), nullptr);
    if (r.pullFile) CloseTempFile(gProgramStore.tempFileHandle, 0, 0, 0);
    bench.ui.boxes.clear();
    bench.statusMessages.clear();
    bench.view.texts.erase("lblCNC1");
    // The port byte ends either wait at once: input 2 open, input 3 closed.
    bench.peer.SetReadReply(48, {0x10});
    const size_t sent = bench.peer.BytesFromHost();
    int16_t err = -1;
    RunZarnWaitForSwitch(kIndex, err);
    EXPECT_EQ(err, r.err);
    EXPECT_EQ(bench.statusMessages, r.status);
    if (r.pullFile) {
      EXPECT_EQ(bench.peer.BytesFromHost(), sent);
      EXPECT_EQ(bench.view.texts.count("lblCNC1"), 0u);
      EXPECT_EQ(bench.ui.boxes.size(), 1u);  // the store told the user why
      gProgramStore.tempFileHandle = 0;       // closed already
    } else {
      EXPECT_GT(bench.peer.BytesFromHost(), sent);
      EXPECT_TRUE(bench.ui.boxes.empty());
    }
  }
  CloseProgramStore();
}

}  // namespace

namespace {

TEST_F(MoveOutputTest, SpooledSynchronisedMoveAdvancesTheCounters) {
  bench.StartAs(kMoveTable);
  ResetSpoolState();
  gZarnSpoolPos = gZarnMachinePos;
  const std::array<int32_t, 5> steps = gZarnStepPos;
  int16_t err = 0;
  // Refused: 179 (lead below the X count) and 1 (X beyond its end) spool
  // nothing and leave the counters.
  RunZarnSyncMoveSpooled(1, 1, 0, 50, 0, 0, 10, err);
  EXPECT_EQ(err, 179);
  RunZarnSyncMoveSpooled(1, 1, 0, -20000, 0, 0, 400, err);
  EXPECT_EQ(err, 1);
  EXPECT_EQ(gSpoolPacketCount, 0);
  EXPECT_EQ(gZarnStepPos, steps);
  // X 5 machine units back (10 steps) and the fourth axis over 400 lead steps.
  RunZarnSyncMoveSpooled(9, 1, 0, -5, 0, 0, -400, err);
  ASSERT_EQ(err, 0);
  const std::vector<uint8_t> got(gSpoolPacket.begin() + 1, gSpoolPacket.begin() + 1 + gSpoolPacketCount);
  EXPECT_EQ(got, (std::vector<uint8_t>{76, 0, 17, 1, 0, 1, 144, 0, 0, 10, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(gZarnStepPos[0], steps[0] - 10);
  EXPECT_EQ(gZarnStepPos[3], steps[3] + 400);
  EXPECT_EQ(gZarnSpoolPos[0], gZarnMachinePos[0] - 5);
}

}  // namespace
