// The spool layer's arithmetic without a controller: the look-ahead junction
// test and buffer, the segment planner against the plain scans it stands
// for, the arc recurrence, chord angles and directions.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "core/geometry/angles.h"
#include "machine/spool/arc_math.h"
#include "machine/spool/look_ahead.h"
#include "machine/spool/spool_arcs.h"
#include "machine/spool/spool_moves.h"
#include "machine/spool/spool_stream.h"
#include "machine/state.h"
#include "spool_fixture.h"

namespace {

class SpoolPlanningTest : public ::testing::Test {
 protected:
  SpoolPlanningTest() : bench(LinkWire::kChannel) {}
  void SetUp() override {
    SetUpSpoolMachine(0x2417);
    gZarnStepPos = {40000, 40000, 8000, 0, 0};
    UpdateZarnStepPositions();
  }
  LinkBench bench;  // the ports and state resets of the link tests
};

MoveSegmentRecord Segment(int32_t dx, int32_t dy) {
  MoveSegmentRecord r;
  r.state = 1;
  r.axisMask = static_cast<int16_t>((dx ? 1 : 0) | (dy ? 2 : 0));
  r.xSteps = dx;
  r.ySteps = dy;
  r.angleXY = CalcVectorAngle(dx, dy);
  return r;
}

TEST_F(SpoolPlanningTest, JunctionJoinsWithinTheAngleOnly) {
  struct Case {
    double turnDegrees;
    bool joins;
  } cases[] = {{0, true}, {9, true}, {11, false}, {355, true}, {349, false}, {90, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.turnDegrees);
    gLookAheadPending = Segment(10000, 0);
    const double a = c.turnDegrees * std::acos(-1.0) / 180;
    const MoveSegmentRecord next = Segment(static_cast<int32_t>(std::lround(10000 * std::cos(a))),
                                           static_cast<int32_t>(std::lround(10000 * std::sin(a))));
    EXPECT_EQ(CanJoinZarnSegments(next), c.joins);
  }
  gLookAheadPending = Segment(1000, 0);
  EXPECT_FALSE(CanJoinZarnSegments(Segment(-1000, 0))) << "X reversing";
  EXPECT_TRUE(CanJoinZarnSegments(Segment(500, 0)));
  EXPECT_FALSE(CanJoinZarnSegments(Segment(0, 1000))) << "no common axis";
}

TEST_F(SpoolPlanningTest, BufferGrowsPastItsFirst1024SegmentsKeepingThem) {
  gLookAheadActive = -1;
  ResetZarnLookAhead();
  int16_t err = 0;
  // Collinear feed moves join, so nothing is spooled until the flush.
  for (int i = 1; i <= 1026 && err == 0; ++i) SpoolZarnLinearMove(1, -1, 1, 10 + i % 3, 0, 0, 0, err);
  ASSERT_EQ(err, 0);
  EXPECT_EQ(gLookAheadLast, 1024);
  EXPECT_EQ(gLookAheadCapacity, 2046);
  EXPECT_GE(gLookAheadBuffer.size(), 2047u);
  for (int i = 0; i <= gLookAheadLast; ++i) {
    const int expected = static_cast<int>(std::floor((10 + (i + 1) % 3) / 0.25 + 0.5));
    ASSERT_EQ(gLookAheadBuffer[static_cast<size_t>(i)].leadSteps, expected) << i;
  }
  EXPECT_EQ(gSpoolPacketCount, 0);
  gLookAheadActive = 0;
}

// The planner as the plain scans over the level table.
void ScanPlan(int32_t& start, int32_t& top, int32_t& end, int32_t length, bool halve, int32_t& constant,
              int16_t& sl, int16_t& tl, int16_t& el) {
  const int last = gZarnLevelLast - 1;
  const auto& v = gZarnLevelSpeeds;
  const auto& st = gZarnLevelSteps;
  const int64_t a = halve ? length / 2 : length;
  int s = 0;
  for (int i = 0; i <= last && v[static_cast<size_t>(i)] <= start; ++i) s = i;
  start = v[static_cast<size_t>(s)];
  int t = s;
  int64_t up = 0;
  if (start != top) {
    for (int i = s; i <= last && v[static_cast<size_t>(i)] <= top; ++i) t = i;
    for (int i = s; i < t; ++i) up += st[static_cast<size_t>(i)];
    if (up > a) {
      int64_t sum = 0;
      int k = -1;
      int64_t ksum = 0;
      for (int i = s; i <= last; ++i) {
        if (sum + st[static_cast<size_t>(i)] > a) break;
        sum += st[static_cast<size_t>(i)];
        k = i;
        ksum = sum;
      }
      if (k >= 0 && k != 0) {
        t = k + 1;
        up = ksum;
      } else {
        t = s;
        up = 0;
      }
    }
  }
  top = v[static_cast<size_t>(t)];
  int e = t;
  int64_t down = 0;
  if (top > end) {
    for (int i = t; i >= 1 && v[static_cast<size_t>(i)] >= end; --i) e = i;
    for (int i = e; i < t; ++i) down += st[static_cast<size_t>(i)];
    if (down > a) {
      int64_t sum = 0;
      int k = -1;
      int64_t ksum = 0;
      for (int i = t - 1; i >= 0; --i) {
        if (sum + st[static_cast<size_t>(i)] > a) break;
        sum += st[static_cast<size_t>(i)];
        k = i;
        ksum = sum;
      }
      if (k >= 0) {
        e = k;
        down = ksum;
      } else {
        e = t;
        down = 0;
      }
    }
    end = v[static_cast<size_t>(e)];
  } else {
    end = top;
  }
  constant = static_cast<int32_t>(length - down - up);
  sl = static_cast<int16_t>(s);
  tl = static_cast<int16_t>(t);
  el = static_cast<int16_t>(e);
}

TEST_F(SpoolPlanningTest, SegmentPlanEqualsThePlainScans) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int32_t> speed(0, 90000), length(0, 60000);
  for (int n = 0; n < 3000; ++n) {
    int32_t s1 = speed(random), t1 = speed(random), e1 = speed(random);
    if (n % 5 == 0) t1 = s1;
    const int32_t len = n % 7 == 0 ? length(random) / 100 : length(random);
    const bool halve = n % 3 != 0;
    int32_t s2 = s1, t2 = t1, e2 = e1, c1 = 0, c2 = 0;
    int16_t a1 = 0, b1 = 0, d1 = 0, a2 = 0, b2 = 0, d2 = 0;
    PlanZarnSegmentSpeeds(s1, t1, e1, len, halve, c1, a1, b1, d1);
    ScanPlan(s2, t2, e2, len, halve, c2, a2, b2, d2);
    ASSERT_EQ(std::tie(s1, t1, e1, c1, a1, b1, d1), std::tie(s2, t2, e2, c2, a2, b2, d2)) << n;
  }
}

TEST_F(SpoolPlanningTest, ArcRecurrenceReachesTheQuadrantEnd) {
  // G03 in X-Y from (r, 0) around the centre: X runs negative, Y positive.
  struct Case {
    int32_t radius, steps;
  } cases[] = {{10, 14}, {1, 1}, {1000, 1414}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.radius);
    std::array<int32_t, 3> pos{0, 0, 0};
    RunZarnStepArcPattern(1, 0x12, 0x1A, 0, c.radius, c.radius, c.radius - 1, c.steps, true, pos);
    EXPECT_EQ(pos, (std::array<int32_t, 3>{-c.radius, c.radius, 0}));
  }
  std::array<int32_t, 3> pos{5, 5, 5};
  RunZarnStepArcPattern(1, 0x12, 0x1A, 0, 10, 10, 9, 0, true, pos);
  EXPECT_EQ(pos, (std::array<int32_t, 3>{5, 5, 5})) << "step count 0 takes no step";
  RunZarnStepArcPattern(1, 0x13, 0x1A, 0, 10, 10, 9, 14, true, pos);
  EXPECT_EQ(pos, (std::array<int32_t, 3>{5, 5, 5})) << "plane 3 takes no step";
  // X-Z arc with Z outside the run: only X moves.
  RunZarnStepArcPattern(1, 0x21, 0x26, 0, 10, 10, 9, 14, false, pos);
  EXPECT_EQ(pos[1], 5);
  EXPECT_EQ(pos[2], 5);
  EXPECT_NE(pos[0], 5);
}

TEST(SpoolArcMath, ChordAnglesDivideFortyFiveDegrees) {
  struct Case {
    double radius, angle;
  } cases[] = {{1, 45000}, {13, 45000}, {14, 22500}, {50, 22500}, {100, 15000},
               {1000, 5000}, {10000, 1500}, {100000, 500}, {0.5, 1}, {0.25, 1}};
  for (const Case& c : cases) EXPECT_EQ(GetArcChordAngle(c.radius), c.angle) << c.radius;
}

TEST(SpoolArcMath, DirectionsInThousandthsOfADegree) {
  struct Case {
    int32_t dx, dy, angle;
  } cases[] = {{1, 0, 0},          {0, 1, 90000},       {-1, 0, 180000}, {0, -1, 270000},
               {1, 1, 45000},      {-1, -1, 225000},    {1, -1, 315000}, {2, 1, 26565}};
  for (const Case& c : cases) EXPECT_EQ(GetVectorAngle360000(c.dx, c.dy), c.angle) << c.dx << "," << c.dy;
  EXPECT_EQ(ArcCosOrZero(1), 0);
  EXPECT_EQ(ArcCosOrZero(-1), 0);
  EXPECT_NEAR(ArcCosOrZero(0), std::acos(0.0), 1e-12);
  EXPECT_NEAR(ArcCosOrZero(-0.5), std::acos(-0.5), 1e-12);
  EXPECT_EQ(MaxDoubleByValue(2, 3), 3);
  EXPECT_EQ(MaxDoubleByValue(3, 2), 3);
}

TEST_F(SpoolPlanningTest, RefusedMovesSpoolNothing) {
  int16_t err = 0;
  gZarnFeatureFlags = 0x2416;  // no fourth axis
  gZarnSpindleOn = -1;
  SpoolZarnLinearMove(9, -1, 1, 100, 0, 0, 10, err);
  EXPECT_EQ(err, 18);
  EXPECT_EQ(gSpoolPacketCount, 0);
  EXPECT_EQ(gZarnOutputFlags, 255) << "the spindle output stays";
  gZarnFeatureFlags = 0x2417;
  // Nothing to move: the target is where the spooled moves end, or below half a step.
  SpoolZarnLinearMove(3, 0, 1, gZarnSpoolPos[0], gZarnSpoolPos[1], 0, 0, err);
  EXPECT_EQ(err, 0);
  SpoolZarnLinearMove(1, -1, 1, 0, 0, 0, 0, err);
  EXPECT_EQ(err, 0);
  gAxisTravelPerStep[0] = 1;
  SpoolZarnLinearMove(1, -1, 1, 0, 0, 0, 0, err);
  EXPECT_EQ(gSpoolPacketCount, 0);
  EXPECT_EQ(gZarnStepPos[0], 40000);
  // A chord arc whose start lies on its centre.
  SpoolZarnArcChords(2, 1, 100, 100, 100, 100, 100, 100, err);
  EXPECT_EQ(err, kZarnArcWithoutRadius);
}

}  // namespace
