// The look-ahead's lines along X or Y alone: the record an append leaves
// pending against the prepared move it stands for, the block a lone segment
// becomes against the segment planner, each over settings changed one at a
// time between moves; and the positions taken back from the step counters.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <random>
#include <tuple>
#include <vector>

#include "machine/link/function_state.h"
#include "machine/link/ramps.h"
#include "machine/settings_names.h"
#include "machine/spool/feed_segment.h"
#include "machine/spool/look_ahead.h"
#include "machine/spool/spool_moves.h"
#include "machine/spool/spool_state.h"
#include "machine/spool/spool_stream.h"
#include "machine/state.h"
#include "spool_fixture.h"

namespace {

auto AxisLineFields(const MoveSegmentRecord& r) {
  return std::make_tuple(r.state, r.command, r.leadCode, r.axisMask, r.directionBits, r.startSpeed, r.topSpeed,
                         r.endSpeed, r.startLevel, r.topLevel, r.endLevel, r.constantSteps, r.leadSteps,
                         r.secondSteps, r.thirdSteps, r.fourthSteps, r.nominalStart, r.nominalTop, r.nominalEnd,
                         r.xSteps, r.ySteps, r.zSteps, r.endLimit, r.topLimit, r.startLimit);
}

// The settings a one-axis line reads. Each row changes one of them from the
// row before (the level table by its ramp level), so that whatever the
// append keeps from earlier settings must follow every one.
struct AxisLineSettings {
  float feed;
  int16_t startFeed, cutMax, factorAll, withZ;
  float xFactor, yFactor;
  int16_t level;
};
const AxisLineSettings kAxisLineRows[] = {
    {200, 80, 400, 100, -1, 0.25f, 0.25f, 3},  // short moves run at the start level
    {200, 80, 400, 100, -1, 0.25f, 0.25f, 6},  // another level table
    {200, 50, 400, 100, -1, 0.25f, 0.25f, 6},  // another start level
    {200, 200, 400, 100, -1, 0.25f, 0.25f, 6},  // ramp start = top: no climb at all
    {200, 200, 150, 100, -1, 0.25f, 0.25f, 6},  // a lower speed limit
    {200, 80, 150, 60, -1, 0.25f, 0.25f, 6},   // the overall factor
    {37.5f, 80, 150, 60, -1, 0.25f, 0.25f, 6},  // another feed
    {37.5f, 80, 150, 60, 0, 0.25f, 0.25f, 6},  // Z not in the run
    {37.5f, 80, 150, 60, 0, 0.3f, 0.25f, 6},   // X's travel per step no power of two
    {37.5f, 80, 150, 60, 0, 0.3f, 0.5f, 6},    // Y's another power of two
    {37.5f, 80, 150, 60, 0, 0.3f, 0.5f, 0},    // level table of level 0
    {1000, 80, 400, 100, -1, 0.25f, 0.25f, 8},
};

class SpoolAxisLineTest : public ::testing::Test {
 protected:
  SpoolAxisLineTest() : bench(LinkWire::kChannel) {}
  void SetUp() override {
    SetUpSpoolMachine(0x2417);
    gAxisBacklash = {0, 0, 0};
    gZarnStepPos = {400000, 400000, 8000, 0, 0};
    gZarnAxisTravel = {1000000, 1000000, 8000, 4000, 100000};
    UpdateZarnStepPositions();
    PeerConfig peer;
    peer.flags = 0x2417;
    bench.Start(peer);  // the packet looks for replies while it fills
    saved = gSettings;
  }
  void TearDown() override {
    gSettings = saved;
    BuildZarnLevelTable(3);
    gLookAheadActive = 0;
    ResetZarnLookAhead();
    gSpoolPacket.fill(0);
    gSpoolPacketCount = 0;
  }
  void Apply(const AxisLineSettings& c, int16_t& level) {
    gZarnFeed = c.feed;
    gMoveStartFeed = c.startFeed;
    gCutMaxFeed[0] = c.cutMax;
    gSpeedFactorAll = c.factorAll;
    gZarnWithZAxis = c.withZ;
    gAxisTravelPerStep[0] = c.xFactor;
    gAxisTravelPerStep[1] = c.yFactor;
    if (c.level != level) BuildZarnLevelTable(c.level);
    level = c.level;
  }
  // Mostly lines along X or Y alone, of every length from none to far past
  // the climb, now and then one along two axes or with Z.
  std::array<int32_t, 3> RandomMove(std::mt19937& random, int n) {
    std::uniform_int_distribution<int32_t> tiny(-3, 3), small(-400, 400), medium(-4000, 4000), large(-30000, 30000);
    const int32_t d = n % 4 == 0 ? tiny(random) : n % 4 == 1 ? small(random) : n % 4 == 2 ? medium(random) : large(random);
    if (n % 9 == 8) return {d, small(random), 0};
    if (n % 11 == 10) return {d, 0, tiny(random)};
    return n % 2 ? std::array<int32_t, 3>{0, d, 0} : std::array<int32_t, 3>{d, 0, 0};
  }
  LinkBench bench;
  SettingsSections saved;
};

// The record an append leaves pending is the one FillZarnSegmentRecord
// makes of the prepared move, with the same step counters, positions,
// ramp start and displays, relative and absolute, whatever was pending.
TEST_F(SpoolAxisLineTest, PendingRecordIsThePreparedMove) {
  std::mt19937 random(7);
  int16_t level = 3;
  int compared = 0;
  for (const AxisLineSettings& c : kAxisLineRows) {
    SCOPED_TRACE(testing::Message() << "row feed " << c.feed << " level " << c.level << " x " << c.xFactor);
    Apply(c, level);
    UpdateZarnStepPositions();
    for (int n = 0; n < 300; ++n) {
      const auto d = RandomMove(random, n);
      const int16_t relative = n % 3 ? -1 : 0;
      const int32_t x = relative ? d[0] : gZarnSpoolPos[0] + d[0];
      const int32_t y = relative ? d[1] : gZarnSpoolPos[1] + d[1];
      const int32_t z = relative ? d[2] : gZarnSpoolPos[2] + d[2];
      const int16_t mask = static_cast<int16_t>((d[0] ? 1 : 0) | (d[1] ? 2 : 0) | (d[2] ? 4 : 0) | (n % 7 ? 0 : 3));
      const auto stepPos = gZarnStepPos;
      const auto prevPos = gZarnPrevStepPos;
      const auto spoolPos = gZarnSpoolPos;

      bench.view.events.clear();
      PreparedZarnMove m;
      int16_t errA = 0;
      const bool handed = PrepareZarnLookAheadMove(ZarnMoveUnits::kHundredths, mask, relative, 1, x, y, z, 0, m, errA);
      UpdateZarnStepPositions();
      MoveSegmentRecord expected;
      FillZarnSegmentRecord(expected, m);
      const auto stepA = gZarnStepPos;
      const auto prevA = gZarnPrevStepPos;
      const auto spoolA = gZarnSpoolPos;
      const int32_t rampStartA = gZarnRampStartSpeed;
      const auto eventsA = bench.view.events;

      gZarnStepPos = stepPos;
      gZarnPrevStepPos = prevPos;
      gZarnSpoolPos = spoolPos;
      bench.view.events.clear();
      gLookAheadActive = -1;
      ResetZarnLookAhead();  // nothing pending: the new segment only waits
      int16_t errB = 0;
      SpoolZarnLinearMove(mask, relative, 1, x, y, z, 0, errB);
      gLookAheadActive = 0;
      ASSERT_EQ(errA, errB) << n;
      EXPECT_EQ(stepA, gZarnStepPos) << n;
      EXPECT_EQ(prevA, gZarnPrevStepPos) << n;
      EXPECT_EQ(spoolA, gZarnSpoolPos) << n;
      EXPECT_EQ(eventsA, bench.view.events) << n;
      EXPECT_EQ(gSpoolPacketCount, 0) << n;
      if (!handed) {
        EXPECT_EQ(gLookAheadPending.state, 0) << n;
        continue;
      }
      ++compared;
      EXPECT_EQ(rampStartA, gZarnRampStartSpeed) << n;
      EXPECT_EQ(AxisLineFields(expected), AxisLineFields(gLookAheadPending)) << n;
    }
  }
  EXPECT_GT(compared, 2500);
}

// A lone segment (the pending one, which the next does not join) goes out
// as the block of its plan: PlanZarnSegmentSpeeds from its nominal speeds,
// also where the level table or a setting changed between the append that
// prepared it and the one that sends it.
TEST_F(SpoolAxisLineTest, LoneSegmentIsSentAsItsPlan) {
  std::mt19937 random(11);
  std::uniform_int_distribution<int32_t> length(1, 3000);
  gLookAheadActive = -1;
  ResetZarnLookAhead();
  int16_t level = 3;
  int sent = 0;
  for (size_t row = 0; row < std::size(kAxisLineRows); ++row) {
    SCOPED_TRACE(row);
    for (int n = 0; n < 200; ++n) {
      // The row's settings come in between two appends of a zig-zag.
      if (n == 1) Apply(kAxisLineRows[row], level);
      const MoveSegmentRecord p = gLookAheadPending;
      // Along X, then Y, then back: each turns by 90 degrees, so none joins.
      const int32_t l = n % 5 == 0 ? length(random) : length(random) % 40 + 1;
      const int32_t sign = (n / 2) % 2 ? -1 : 1;
      const int32_t dx = n % 2 ? 0 : sign * l, dy = n % 2 ? sign * l : 0;
      gSpoolPacket.fill(0);
      gSpoolPacketCount = 0;
      int16_t err = 0;
      SpoolZarnLinearMove(3, -1, 1, dx, dy, 0, 0, err);
      ASSERT_EQ(err, 0) << n;
      if (p.state != 1) {
        EXPECT_EQ(gSpoolPacketCount, 0) << n;
        continue;
      }
      int32_t start = p.nominalStart * 10, top = p.nominalTop * 10, end = p.nominalEnd * 10, constant = 0;
      int16_t sl = p.startLevel, tl = 0, el = 0;
      PlanZarnSegmentSpeeds(start, top, end, p.leadSteps, !(start == top || end == top), constant, sl, tl, el);
      ZarnSpoolBlock b;
      b.Byte(p.command);
      b.Byte(p.leadCode);
      b.Byte(p.axisMask);
      b.Int24(constant);
      b.Int16(sl);
      b.Int16(tl);
      b.Int16(el);
      b.Byte(p.directionBits);
      b.Int24(p.leadSteps);
      b.Int24(p.secondSteps);
      b.Int24(p.thirdSteps);
      ASSERT_EQ(gSpoolPacketCount, 22) << n;
      EXPECT_EQ(std::vector<uint8_t>(b.bytes, b.bytes + b.count),
                std::vector<uint8_t>(gSpoolPacket.begin() + 1, gSpoolPacket.begin() + 23))
          << n;
      ++sent;
    }
  }
  EXPECT_GT(sent, 2000);
}

// The positions from the step counters, as each axis is rounded on its own,
// where X, Y and Z (and U and C) are taken together: all inside, one of them
// beyond its travel or below zero, factors of either sign.
TEST(SpoolPositions, EachAxisAsRoundedOnItsOwn) {
  const auto savedSettings = gSettings;
  auto expectedOf = [](const std::array<int32_t, 5>& before) {
    std::array<int32_t, 5> out = before;
    for (size_t i = 0; i < 5; ++i) {
      const double h = i < 3 ? std::floor(static_cast<double>(gZarnStepPos[i]) * gAxisTravelPerStep[i] + 0.5)
                             : gZarnStepPos[i];
      if (std::abs(h) <= gZarnAxisTravel[i]) out[i] = static_cast<int32_t>(h);
    }
    return out;
  };
  struct Case {
    std::array<int32_t, 5> steps;
    std::array<float, 2> xy;
  } cases[] = {
      {{4000, 8002, 6, 10, -20}, {0.25f, 0.25f}},          // all within
      {{-6, 8002, 6, 10, -20}, {0.25f, 0.25f}},            // X below zero: rounded down
      {{4000, 900000, 6, 10, -20}, {0.25f, 0.25f}},        // Y beyond its travel, X still taken
      {{900000, 8002, 6, 10, -20}, {0.25f, 0.25f}},        // X beyond
      {{4000, 8002, 6, 5000, -20}, {0.25f, 0.25f}},        // U beyond, C still taken
      {{4000, 8002, 6, 10, -200000}, {0.25f, 0.25f}},      // C beyond
      {{std::numeric_limits<int32_t>::min(), 3, 6, 10, 0}, {0.25f, 0.25f}},
      {{5, 7, 6, 10, 0}, {-0.25f, 0.1f}},                  // a negative factor: below zero
      {{5, 7, 6, 10, 0}, {0.3f, 0.1f}},                    // factors no power of two
      {{5, 7, 40000, 10, 0}, {0.25f, 0.25f}},              // Z beyond its travel, X and Y still taken
      {{5, 7, -9, 10, 0}, {0.25f, 0.25f}},                 // Z below zero
      {{2000000000, 7, 6, 10, 0}, {4.0f, 0.25f}},          // X's product beyond 32 bits
      {{-2000000000, 7, 6, 10, 0}, {4.0f, 0.25f}},         // and below
      {{5, 7, 6, 10, 0}, {std::numeric_limits<float>::quiet_NaN(), 0.25f}},  // a factor not a number
  };
  gZarnAxisTravel = {100000, 100000, 8000, 4000, 100000};
  gAxisTravelPerStep[2] = 0.25f;
  for (const Case& c : cases) {
    gZarnStepPos = c.steps;
    gAxisTravelPerStep[0] = c.xy[0];
    gAxisTravelPerStep[1] = c.xy[1];
    const std::array<int32_t, 5> before = {-1, -2, -3, -4, -5};
    gZarnSpoolPos = before;
    const auto expected = expectedOf(before);
    UpdateZarnStepPositions();
    EXPECT_EQ(expected, gZarnSpoolPos) << c.steps[0] << " " << c.steps[1] << " " << c.xy[0];
  }
  gSettings = savedSettings;
  gZarnStepPos = {};
  gZarnSpoolPos = {};
}

// The speed levels of a ramp from their definition: samples of a quarter
// sine up to 80,000 steps per second (256 per 0.125 of the coarsest travel
// per step, at most 1,024), those the 47,923,200 Hz timer can
// divide down to, each rounded to tens and held for the level time (steps
// = speed x time).
struct SineLevels {
  std::vector<int32_t> speeds, steps;
};
SineLevels QuarterSineLevels(float coarsestTravel, int32_t levelMs) {
  SineLevels l;
  const int32_t n = std::min<int32_t>(static_cast<int32_t>(std::nearbyint(coarsestTravel / 0.125 * 256)), 1024);
  for (int32_t i = 1; i < n; ++i) {
    const double d = std::nearbyint(80000 * std::sin(static_cast<double>(3.141593f) / 2 * i / (n - 1)));
    if (d < 1 || std::nearbyint(47923200 / (2 * d)) > 65535) continue;
    const int32_t speed = static_cast<int32_t>(std::nearbyint(d / 10) * 10);
    l.speeds.push_back(speed);
    l.steps.push_back(static_cast<int32_t>(std::nearbyint(speed * levelMs / 1000.0)));
  }
  return l;
}

// A line along X and Y climbs from the fastest level not above its start
// speed to the fastest not above its cruise on the lead axis, and runs the
// rest of its steps at the top: planned on the level table of the moment,
// also when a new travel per step gives a table of another size between
// two lines.
TEST_F(SpoolAxisLineTest, TwoAxisLineClimbsTheQuarterSine) {
  gAngleWindowStartFeed = 30000;  // no angle window: the cruise is the feed's share
  gCutMaxFeed[1] = 1000;
  gSpeedFactorAll = 100;
  gZarnFeed = 100;  // per mm of path; the lead axis Y runs 4/5 of it
  gMoveStartFeed = 10;
  gZarnWithZAxis = -1;
  gAxisTravelPerStep[2] = 0.25f;
  gLookAheadActive = -1;
  struct Case {
    float travel;  // X and Y, 1/100 mm per step
    int32_t leadSteps, cruise;  // steps of Y for 40 mm; its steps per second in tens of the feed
  };
  for (const Case& c : {Case{0.25f, 16000, 320}, Case{0.5f, 8000, 160}, Case{0.25f, 16000, 320}}) {
    SCOPED_TRACE(c.travel);
    gAxisTravelPerStep[0] = gAxisTravelPerStep[1] = c.travel;
    BuildZarnLevelTable(3);  // 60 ms a level
    const SineLevels l = QuarterSineLevels(std::max(c.travel, 0.25f), 60);  // Z: 0.25
    // The last level is never chosen.
    auto lastNotAbove = [&](int32_t speed) {
      int k = 0;
      for (int i = 0; i + 1 < static_cast<int>(l.speeds.size()); ++i)
        if (l.speeds[static_cast<size_t>(i)] <= speed) k = i;
      return k;
    };
    const int sl = lastNotAbove(10 * std::min(c.cruise, 8 * 10));
    const int tl = lastNotAbove(10 * c.cruise);
    int32_t climb = 0;
    for (int k = sl; k < tl; ++k) climb += l.steps[static_cast<size_t>(k)];
    ASSERT_LT(2 * climb, c.leadSteps);  // the line reaches its top

    ResetZarnLookAhead();
    int16_t err = 0;
    AppendZarnLookAheadLine(3, -1, 1, 3000, 4000, 0, 0, err);
    ASSERT_EQ(err, 0);
    const MoveSegmentRecord& p = gLookAheadPending;
    EXPECT_EQ(p.leadSteps, c.leadSteps);
    EXPECT_EQ(p.secondSteps, c.leadSteps * 3 / 4);
    EXPECT_EQ(p.startLevel, sl);
    EXPECT_EQ(p.topLevel, tl);
    EXPECT_EQ(p.topSpeed, l.speeds[static_cast<size_t>(tl)]);
    EXPECT_EQ(p.startSpeed, l.speeds[static_cast<size_t>(sl)]);
    EXPECT_EQ(p.constantSteps, c.leadSteps - 2 * climb);
    EXPECT_EQ(p.nominalTop, l.speeds[static_cast<size_t>(tl)] / 10);
  }
}

}  // namespace
