// The speed and ramp rules of the direct moves, as tables, without a wire:
// base speed and caps, angle blanking, speed factors and the lead's share,
// step rates, the three ramp kinds and the shown path speed, per generation.
// Rows with axis factor 0.5 are a machine with unit scale 2 (0.25 mm/100 per
// step at two machine units per 1/100 mm).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "machine/cycles/cycle_state.h"
#include "machine/cycles/move_speed.h"
#include "machine/link/ramps.h"
#include "machine/settings_names.h"
#include "machine/state.h"
#include "startup/ramp_table.h"

namespace {

using G = ZarnGeneration;

class MoveSpeedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetStartupState();
    ResetMachineState();
    BuildZarnRampTable();
    gSpeedFactorAll = 100;
    gSpeedFactorZ = 100;
    gSpeedFactorU = 100;
    gAngleWindowFrom = 40000;  // no blanking unless a row asks for it
    gAngleWindowTo = 40000;
    gMoveStartFeed = 2000;     // no ramp unless a row asks for it
  }
  void TearDown() override {
    ResetMachineState();
    ResetStartupState();
  }
};

// A move of the given step counts (X, Y, Z, U) at axis factor f for X, Y, Z.
ZarnSpeedInput Move(G gen, bool feed, int32_t x, int32_t y, int32_t z = 0, int32_t u = 0, float f = 1) {
  ZarnSpeedInput in;
  in.generation = gen;
  in.feedMove = feed;
  in.feed = gZarnFeed;
  const int32_t c[4] = {x, y, z, u};
  int lead = 0;
  double squares = 0;
  for (int i = 0; i < 4; ++i) {
    if (c[i]) in.mask = static_cast<int16_t>(in.mask | (1 << i));
    if (c[i] > c[lead]) lead = i;
    in.length[i] = gen == G::kOldest ? static_cast<float>(c[i])
                   : i < 3           ? static_cast<float>(c[i]) * f
                                     : static_cast<float>(c[i]) * gAxisTravelPerStep[3];
    squares += static_cast<double>(in.length[i]) * in.length[i];
  }
  in.lead = lead;
  in.leadCount = c[lead];
  in.halfCount = c[lead] / 2;
  in.leadLength = in.length[lead];
  in.pathLength = static_cast<float>(std::sqrt(squares));
  in.pathLengthOldest = std::sqrt(squares);
  int k = 0;
  for (int i = 0; i < 4 && k < 3; ++i)
    if (i != lead) {
      in.angle[k++] = c[i] ? static_cast<int32_t>(std::floor(std::atan2(c[i], c[lead]) * 18000 / 3.1415929794311523 + 0.5)) : 0;
    }
  return in;
}

TEST_F(MoveSpeedTest, BaseSpeedCapsSharesAndStepRates) {
  struct Row {
    const char* what;
    G gen;
    bool feed;
    float feedValue;
    int16_t twoAxisCap;
    int16_t zFactor;
    int32_t x, y, z;
    float factor;
    int32_t top;  // the lead's step rate (newest: before the level planner)
  };
  const Row rows[] = {
      {"table: the two-axis cap 250 under feed 300, then the 45 degree share", G::kTable, true, 300, 250, 100, 100, 100, 0, 1, 176},
      {"table: feed 300 under a cap of 500", G::kTable, true, 300, 500, 100, 100, 100, 0, 1, 212},
      {"table: one axis at factor 0.5 (unit scale 2)", G::kTable, true, 300, 250, 100, 400, 0, 0, 0.5f, 600},
      {"table: the step rate is capped at 1000", G::kTable, true, 400, 250, 100, 400, 0, 0, 0.25f, 1000},
      {"newest: one axis, factor 1", G::kNewest, true, 60, 250, 100, 500, 0, 0, 1, 60},
      {"newest: feed 120 at factor 0.5 (unit scale 2)", G::kNewest, true, 120, 250, 100, 500, 0, 0, 0.5f, 240},
      {"linear: a Z share of 100 above its factor 50", G::kLinear, true, 200, 250, 50, 100, 0, 100, 1, 70},
      {"newest: rapid at the one-axis cap, factor 0.5", G::kNewest, false, 0, 250, 100, 600, 0, 0, 0.5f, 1600},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    gZarnFeed = r.feedValue;
    gCutMaxFeed = {400, r.twoAxisCap, 400, 400};
    gRapidMaxFeed = {800, 800, 800, 800};
    gSpeedFactorZ = r.zFactor;
    gAxisTravelPerStep = {r.factor, r.factor, r.factor, 7.5f};
    ZarnSpeedPlan plan;
    PlanZarnMoveSpeed(Move(r.gen, r.feed, r.x, r.y, r.z, 0, r.factor), plan);
    if (r.gen == G::kNewest)
      EXPECT_EQ(plan.plannedTop, r.top * 10);
    else
      EXPECT_EQ(plan.topRate, r.top);
  }
}

TEST_F(MoveSpeedTest, AngleBlankingOnlyAboveItsStartFeed) {
  gAngleWindowFrom = 4000;
  gAngleWindowTo = 5000;
  gAngleWindowPercent = 50;
  gAngleWindowStartFeed = 100;
  gCutMaxFeed = {400, 400, 400, 400};
  gAxisTravelPerStep = {1, 1, 1, 7.5f};
  struct Row {
    float feed;
    int32_t x, y;
    int32_t top;
  };
  // 45 degrees: 250 blanked to 125, then the share of the diagonal (1/sqrt 2).
  const Row rows[] = {{250, 100, 100, 88}, {100, 100, 100, 70}, {250, 100, 20, 245}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.feed);
    gZarnFeed = r.feed;
    ZarnSpeedPlan plan;
    PlanZarnMoveSpeed(Move(G::kTable, true, r.x, r.y), plan);
    EXPECT_EQ(plan.topRate, r.top);
  }
}

TEST_F(MoveSpeedTest, NewestRampStartsAtEightTimesTheStartFeed) {
  gMoveStartFeed = 10;
  BuildZarnLevelTable(3);
  struct Row {
    float feed;
    float factor;
    int32_t start, top;
  };
  // V 60 stays below 8 x 10: no ramp; V 200 climbs from 80. The unit-scale-2
  // rows reach the same V from half the feed at factor 0.5.
  const Row rows[] = {{60, 1, 600, 600}, {200, 1, 800, 2000}, {30, 0.5f, 600, 600}, {100, 0.5f, 800, 2000},
                      {400, 0.5f, 800, 8000}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.feed);
    gZarnFeed = r.feed;
    gCutMaxFeed = {1000, 1000, 1000, 1000};
    gAxisTravelPerStep = {r.factor, r.factor, r.factor, 7.5f};
    ZarnSpeedPlan plan;
    PlanZarnMoveSpeed(Move(G::kNewest, true, 20000, 0, 0, 0, r.factor), plan);
    EXPECT_EQ(plan.plannedStart, r.start);
    EXPECT_EQ(plan.plannedTop, r.top);
    EXPECT_EQ(plan.endLevel, plan.startLevel);
  }
}

TEST_F(MoveSpeedTest, LinearRampFitsIntoHalfTheMove) {
  gMoveStartFeed = 10;
  struct Row {
    int32_t v, half;
    int32_t top, start;
    int16_t mode;
  };
  const Row rows[] = {
      {40, 20, 29, 10, 0},    // 31 ramp steps >= 20: 20 + 10 - 1 = 29, odd
      {40, 21, 29, 10, 0},    // 30 is even: 29
      {40, 100, 40, 10, 0},   // fits
      {8, 100, 8, 8, 3},      // at or below the start feed: no ramp
      {40, 1, 9, 9, 3},       // 1 + 10 - 1 = 10, even: 9, below the start feed
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.v) + " " + std::to_string(r.half));
    ZarnSpeedPlan plan;
    int32_t v = r.v;
    PlanZarnLinearRamp(v, r.half, plan);
    EXPECT_EQ(v, r.top);
    EXPECT_EQ(plan.startRate, r.start);
    EXPECT_EQ(plan.rampMode, r.mode);
  }
  // The same through the planner: 40 per step at factor 0.5, lead 40 steps.
  gZarnFeed = 20;
  gCutMaxFeed = {400, 400, 400, 400};
  gAxisTravelPerStep = {0.5f, 0.5f, 0.5f, 7.5f};
  ZarnSpeedPlan plan;
  PlanZarnMoveSpeed(Move(G::kLinear, true, 40, 0, 0, 0, 0.5f), plan);
  EXPECT_EQ(plan.topRate, 29);
  EXPECT_EQ(plan.rampMode, 0);
}

TEST_F(MoveSpeedTest, OldestGeneration) {
  gCutMaxFeed = {400, 400, 400, 400};
  {
    SCOPED_TRACE("rapid setting 500: 4500 capped at 3500 on XY, command 32");
    gZarnRapidSetting = 500;
    ZarnSpeedPlan plan;
    PlanZarnMoveSpeed(Move(G::kOldest, false, 1000, 10), plan);
    EXPECT_TRUE(plan.fastRapid);
    EXPECT_EQ(plan.fastRapidFrequency, 3500);
    EXPECT_EQ(plan.topRate, 178);
    EXPECT_EQ(plan.startRate, 1);
    EXPECT_EQ(plan.rampMode, 0);
    PlanZarnMoveSpeed(Move(G::kOldest, false, 100, 10), plan);
    EXPECT_EQ(plan.topRate, 49) << "the half count 50, made odd";
    PlanZarnMoveSpeed(Move(G::kOldest, false, 2, 1), plan);
    EXPECT_EQ(plan.topRate, 1) << "a two-step move keeps a rate";
  }
  {
    SCOPED_TRACE("a slow rapid setting stays a ramped move 33");
    gZarnRapidSetting = 100;  // R 50, F 1700
    ZarnSpeedPlan plan;
    PlanZarnMoveSpeed(Move(G::kOldest, false, 1000, 0), plan);
    EXPECT_FALSE(plan.fastRapid);
    EXPECT_EQ(plan.topRate, 170);
    EXPECT_EQ(plan.startRate, 100);
    EXPECT_EQ(plan.rampSteps, 71);
  }
  {
    SCOPED_TRACE("cutting: V 200 in 100 steps ramps from 100 to 149");
    gZarnFeed = 200;
    ZarnSpeedPlan plan;
    PlanZarnMoveSpeed(Move(G::kOldest, true, 100, 0), plan);
    EXPECT_EQ(plan.topRate, 149);
    EXPECT_EQ(plan.startRate, 100);
    EXPECT_EQ(plan.rampSteps, 50);
    EXPECT_EQ(plan.rampMode, 0);
    EXPECT_EQ(plan.realFeed, 149);
  }
  {
    SCOPED_TRACE("cutting is capped at 250");
    gZarnFeed = 900;
    ZarnSpeedPlan plan;
    PlanZarnMoveSpeed(Move(G::kOldest, true, 10000, 0), plan);
    EXPECT_EQ(plan.topRate, 250);
  }
}

TEST_F(MoveSpeedTest, DecimalGenerationKeepsTwoDecimals) {
  gMoveStartFeed = 40;
  gCutMaxFeed = {400, 400, 400, 400};
  struct Row {
    float feed;
    float factor;
    int32_t speed;
    int16_t divisor;
    int16_t mode;
    float shown;
  };
  // 0.5 at factor 1: rate 50 -> speed 2 / divisor 4. At factor 0.5 (unit
  // scale 2) 0.5 becomes 1.0: rate 100 -> 2 / 2. Above the start feed the
  // rate is whole and ramped.
  const Row rows[] = {{0.5f, 1, 2, 4, 3, 0.5f}, {0.5f, 0.5f, 2, 2, 3, 0.5f}, {100, 1, 100, 1, 0, 100}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.feed);
    gZarnFeed = r.feed;
    gAxisTravelPerStep = {r.factor, r.factor, r.factor, 7.5f};
    ZarnSpeedPlan plan;
    PlanZarnMoveSpeed(Move(G::kDecimal, true, 10000, 0, 0, 0, r.factor), plan);
    EXPECT_EQ(plan.speed, r.speed);
    EXPECT_EQ(plan.divisor, r.divisor);
    EXPECT_EQ(plan.rampMode, r.mode);
    EXPECT_TRUE(plan.realFeedThreeDecimals);
    EXPECT_FLOAT_EQ(plan.realFeed, r.shown);
  }
}

TEST_F(MoveSpeedTest, TinySpeedFactorStillGivesAStepRate) {
  gSpeedFactorAll = 5;
  gRapidMaxFeed = {10, 10, 10, 10};
  for (G gen : {G::kNewest, G::kTable, G::kLinear}) {
    ZarnSpeedPlan plan;
    PlanZarnMoveSpeed(Move(gen, false, 1000, 0), plan);
    EXPECT_EQ(plan.speed, 1) << static_cast<int>(gen);
  }
}

TEST_F(MoveSpeedTest, GenerationFromCapabilities) {
  struct Row {
    int32_t flags;
    G gen;
  };
  const Row rows[] = {{0x3E83, G::kNewest}, {0x2004, G::kNewest}, {0x0147, G::kDecimal}, {0x0E17, G::kTable},
                      {0x0021, G::kLinear}, {0x0061, G::kLinear}, {0x0003, G::kOldest}, {0x0040, G::kOldest}};
  for (const Row& r : rows) EXPECT_EQ(ZarnGenerationOf(r.flags), r.gen) << std::hex << r.flags;
}

}  // namespace
