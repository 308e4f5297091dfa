// Ramp tables and the ramp planners: the newest generation's level table from
// its quarter sine and its upload, the older scale upload, and the planners'
// edge cases over the real tables.
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "link_fixture.h"
#include "core/state.h"
#include "machine/link/function_state.h"
#include "machine/link/protocol.h"
#include "machine/link/ramps.h"
#include "machine/settings_names.h"
#include "machine/state.h"
#include "startup/ramp_table.h"

namespace {

constexpr int32_t kNewest = 0x3E83;
constexpr int32_t kIntermediate = 0x0E17;

class RampUploadTest : public ::testing::Test {
 protected:
  RampUploadTest() : bench(LinkWire::kChannel) {}
  LinkBench bench;
};

TEST_F(RampUploadTest, NewestUploadSendsTheSineLevelsOfItsAcceleration) {
  gAxisTravelPerStep = {0.25f, 0.25f, 0.25f, 7.5f};
  bench.StartAs(kNewest);
  int16_t err = -1;
  UploadZarnRampTable(0, err);
  ASSERT_EQ(err, 0);
  EXPECT_EQ(gZarnLevelTime, 120);
  EXPECT_EQ(gZarnLevelLast, 509);  // 512 samples, the two slowest have no 16-bit divider
  ASSERT_EQ(gZarnLevelSpeeds.size(), 510u);
  EXPECT_EQ(gZarnLevelDividers[0], 48702);
  EXPECT_EQ(gZarnLevelSpeeds[0], 490);
  EXPECT_EQ(gZarnLevelSteps[0], 59);
  EXPECT_EQ(gZarnLevelSpeeds.back(), 80000);
  EXPECT_EQ(gZarnLevelDividers.back(), 300);
  ASSERT_TRUE(bench.peer.WaitIdle());
  std::vector<uint8_t> params;
  ASSERT_TRUE(bench.peer.LastParams(237, params));
  ASSERT_EQ(params.size(), 2u + 4 * 510);
  EXPECT_EQ(HexBytes({params.begin(), params.begin() + 6}), "01 FD BE 3E 00 3B");
  EXPECT_EQ(bench.peer.LevelTableProblem(), "");
  EXPECT_TRUE(bench.Violations().empty()) << ::testing::PrintToString(bench.Violations());
}

TEST_F(RampUploadTest, OlderUploadSendsOneFactorByteAndRescalesTheHostTable) {
  BuildZarnRampTable();
  bench.StartAs(kIntermediate);
  struct Case {
    int16_t level;
    const char* wire;
    int32_t divisor;
  };
  for (const Case& k : {Case{0, "FF", 1}, Case{7, "80", 128}, Case{9, "00", 256}}) {
    SCOPED_TRACE(k.level);
    bench.peer.ClearLogs();
    int16_t err = -1;
    UploadZarnRampTable(k.level, err);
    ASSERT_EQ(err, 0);
    ASSERT_TRUE(bench.peer.WaitIdle());
    EXPECT_EQ(DecodedCommands(bench.peer), std::string("237: ") + k.wire + "\n");
    EXPECT_EQ(gZarnRampTable[0].cumulative, gZarnRampTable[0].step / k.divisor + 1);
    EXPECT_EQ(gZarnRampTable[1000].cumulative - gZarnRampTable[999].cumulative,
              gZarnRampTable[1000].step / k.divisor + 1);
  }
}

TEST_F(RampUploadTest, ControllerWithoutRampsGetsNothing) {
  bench.StartAs(0x0003);
  int16_t err = 0;
  UploadZarnRampTable(2, err);
  EXPECT_EQ(err, kZarnMissingFunction);
  ASSERT_TRUE(bench.peer.WaitIdle());
  EXPECT_EQ(bench.peer.BytesFromHost(), 0u);
}

TEST(RampTables, SampleCountFollowsTheFinestAxisAndATurningMachineHasNoY) {
  ResetMachineState();
  gZarnFeatureFlags = kNewest;
  gMoveRampIndex = 0;
  // Y alone is coarse: a milling machine takes its samples, a lathe not.
  gAxisTravelPerStep = {0.125f, 0.5f, 0.125f, 7.5f};
  gMachineIsLathe = 0;
  BuildZarnLevelTable(0);
  const int16_t milling = gZarnLevelLast;
  gMachineIsLathe = 1;
  BuildZarnLevelTable(0);
  const int16_t lathe = gZarnLevelLast;
  gMachineIsLathe = 0;
  EXPECT_GT(milling, lathe);
  EXPECT_LE(milling, 1023);  // at most 1024 samples
  for (size_t i = 1; i < gZarnLevelSpeeds.size(); ++i) EXPECT_GE(gZarnLevelSpeeds[i], gZarnLevelSpeeds[i - 1]);
  ResetMachineState();
}

// The planner over the level table of AxisFactor 0.25 and level 0.
class RampPlanTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetMachineState();
    gAxisTravelPerStep = {0.25f, 0.25f, 0.25f, 7.5f};
    BuildZarnLevelTable(0);
  }
  void TearDown() override { ResetMachineState(); }
  // Steps to climb from level a to level b.
  static int32_t Climb(int a, int b) {
    int32_t sum = 0;
    for (int i = a; i < b; ++i) sum += gZarnLevelSteps[static_cast<size_t>(i)];
    return sum;
  }
};

TEST_F(RampPlanTest, EqualSpeedsRunTheWholeMoveConstantAndUnsnapped) {
  int32_t start = 1234, target = 1234, constant = -1;
  int16_t a = 0, b = -1, c = -1;
  PlanZarnRampSegment(start, target, 5000, constant, a, b, c);
  EXPECT_EQ(constant, 5000);
  EXPECT_EQ(start, 1234);
  EXPECT_EQ(target, 1234);
  EXPECT_EQ(b, a);
  EXPECT_EQ(c, a);
}

TEST_F(RampPlanTest, ExactlyTwiceTheClimbHasNoConstantPartAndOneStepLessIsShort) {
  int32_t start = 490, target = 20000, constant = -1;
  int16_t a = 0, top = 0, end = 0;
  PlanZarnRampSegment(start, target, 1000000, constant, a, top, end);
  const int32_t climb = Climb(a, top);
  const int16_t fullTop = top;

  start = 490, target = 20000, a = 0;
  PlanZarnRampSegment(start, target, 2 * climb, constant, a, top, end);
  EXPECT_EQ(constant, 0);
  EXPECT_EQ(top, fullTop);
  EXPECT_EQ(target, gZarnLevelSpeeds[static_cast<size_t>(fullTop)]);
  EXPECT_EQ(end, a);

  start = 490, target = 20000, a = 0;
  PlanZarnRampSegment(start, target, 2 * climb - 1, constant, a, top, end);
  EXPECT_LT(top, fullTop);
  EXPECT_EQ(constant, 2 * climb - 1 - 2 * Climb(a, top));
}

TEST_F(RampPlanTest, AShortMoveWhoseFirstLevelIsTooLongRunsAtTheStartLevel) {
  int32_t start = 490, target = 20000, constant = -1;
  int16_t a = 0, top = -1, end = -1;
  const int32_t length = gZarnLevelSteps[0];  // half of it holds no level
  PlanZarnRampSegment(start, target, length, constant, a, top, end);
  EXPECT_EQ(constant, length);
  EXPECT_EQ(top, 0);
  EXPECT_EQ(target, gZarnLevelSpeeds[0]);
}

TEST_F(RampPlanTest, WithoutALevelTableTheMoveRunsConstant) {
  ResetMachineState();
  int32_t start = 490, target = 20000, constant = -1;
  int16_t a = 3, top = -1, end = -1;
  PlanZarnRampSegment(start, target, 700, constant, a, top, end);
  EXPECT_EQ(constant, 700);
  EXPECT_EQ(top, 3);
  EXPECT_EQ(end, 3);
}

// The plan as the straight scans over the levels describe it.
void ScanPlan(int32_t& startSpeed, int32_t& targetSpeed, int32_t length, int32_t& constant, int16_t& a,
              int16_t& top, int16_t& end) {
  const int last = gZarnLevelLast - 1;
  const auto& sp = gZarnLevelSpeeds;
  const auto& st = gZarnLevelSteps;
  for (int i = 0; i <= last && sp[static_cast<size_t>(i)] <= startSpeed; ++i) a = static_cast<int16_t>(i);
  if (startSpeed == targetSpeed) {
    top = end = a;
    constant = length;
    return;
  }
  startSpeed = sp[static_cast<size_t>(a)];
  top = a;
  for (int i = a; i <= last && sp[static_cast<size_t>(i)] <= targetSpeed; ++i) top = static_cast<int16_t>(i);
  targetSpeed = sp[static_cast<size_t>(top)];
  int32_t ramp = 0;
  for (int i = a; i < top; ++i) ramp += st[static_cast<size_t>(i)];
  const double half = length / 2.0;
  if (half > ramp) {
    constant = static_cast<int32_t>(std::nearbyint((half - ramp) * 2));
  } else if (half == ramp) {
    constant = 0;
  } else {
    int w = -1;
    int32_t sum = 0, m = 0;
    for (int i = a; i <= last && sum + st[static_cast<size_t>(i)] <= half; ++i) {
      sum += st[static_cast<size_t>(i)];
      w = i;
      m = sum;
    }
    if (w <= 0) {
      constant = length;
      top = a;
    } else {
      constant = length - 2 * m;
      top = static_cast<int16_t>(std::min(w + 1, last));
    }
    targetSpeed = sp[static_cast<size_t>(top)];
  }
  end = a;
}

TEST_F(RampPlanTest, SearchesAgreeWithTheStraightScans) {
  uint32_t seed = 12345;
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xFFFFFF; };
  for (int16_t level : {0, 4, 8}) {
    BuildZarnLevelTable(level);
    for (int n = 0; n < 20000; ++n) {
      const int32_t s0 = static_cast<int32_t>(next() % 90000), t0 = static_cast<int32_t>(next() % 90000);
      const int32_t length = static_cast<int32_t>(next() % (n % 2 ? 300 : 300000));
      const int16_t a0 = static_cast<int16_t>(next() % 5);
      int32_t s1 = s0, t1 = n % 7 == 0 ? s0 : t0, c1 = -1, s2 = s1, t2 = t1, c2 = -1;
      int16_t a1 = a0, b1 = -1, e1 = -1, a2 = a0, b2 = -1, e2 = -1;
      PlanZarnRampSegment(s1, t1, length, c1, a1, b1, e1);
      ScanPlan(s2, t2, length, c2, a2, b2, e2);
      ASSERT_EQ(std::make_tuple(s1, t1, c1, a1, b1, e1), std::make_tuple(s2, t2, c2, a2, b2, e2))
          << "level " << level << " start " << s0 << " target " << t0 << " length " << length;
    }
  }
}

TEST(RampSearch, FindZarnRampIndexLowersTheEndLevelUntilTheClimbFits) {
  ResetStartupState();
  BuildZarnRampTable();
  ScaleZarnRampTable(255);
  struct Case {
    int16_t start, end;
    int32_t length;
    int16_t expected;
  };
  const int32_t climb10 = gZarnRampTable[10].cumulative - gZarnRampTable[2].cumulative;
  for (const Case& k : {Case{2, 10, 0, 2}, Case{5, 5, 0, 5}, Case{8, 3, 0, 3}, Case{2, 10, climb10, 10},
                        Case{2, 10, climb10 - 1, 9}}) {
    int16_t end = k.end;
    FindZarnRampIndex(k.start, end, k.length);
    EXPECT_EQ(end, k.expected) << k.start << " " << k.end << " " << k.length;
  }
  ResetStartupState();
}

TEST(RampConverters, SplitZarnRateFactorsCrossesEachRoundingBoundary) {
  struct Case {
    int32_t rate;
    int16_t hundreds, divisor;
  };
  const Case cases[] = {{7, 7, 100},   {255, 13, 5},      {1234, 123, 10}, {249, 249, 100}, {250, 5, 2},
                        {2499, 25, 1}, {2500, 25, 1},     {12499, 125, 1}, {12500, 125, 1}, {0, 2, 200},
                        {-5, 2, 200}};
  for (const Case& k : cases) {
    int16_t h = 0, d = 0;
    SplitZarnRateFactors(k.rate, h, d);
    EXPECT_EQ(h, k.hundreds) << k.rate;
    EXPECT_EQ(d, k.divisor) << k.rate;
  }
}

TEST(RampConverters, DividersNeverDivideByZero) {
  int32_t d = 0;
  ComputeZarnStepDivider(0, d);
  EXPECT_EQ(d, 65535);  // speed 1: 299,520, limited
  ComputeZarnStepDivider(10, d);
  EXPECT_EQ(d, 29952);
  ComputeZarnPulseDivider(0, d);
  EXPECT_EQ(d, 4680);
  // 12,000,000 / 80 would not fit the wire's 16 bits: the slowest that does.
  EXPECT_EQ(ComputeZarnSpindleStepDivider(0), 65535);
  EXPECT_EQ(ComputeZarnSpindleStepDivider(3), 50000);
  EXPECT_EQ(ComputeZarnSpindleStepDivider(1500), 100);
}

}  // namespace
