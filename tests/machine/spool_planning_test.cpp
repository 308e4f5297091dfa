// The spool layer's arithmetic without a controller: the look-ahead junction
// test and buffer, the segment planner against the plain scans it stands
// for, the arc recurrence, chord angles and directions.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>

#include "core/geometry/angles.h"
#include "core/geometry/vector_angle.h"
#include "machine/cycles/cycle_common.h"
#include "machine/link/function_state.h"
#include "machine/link/ramps.h"
#include "machine/settings_names.h"
#include "machine/spool/arc_math.h"
#include "machine/spool/look_ahead.h"
#include "machine/spool/spool_arcs.h"
#include "machine/spool/spool_moves.h"
#include "machine/spool/spool_state.h"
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

// The junction rule as it is stated: the directions of the step vectors in
// single precision, their difference wrapped into 0..2 pi, failing strictly
// between the angle and 360 degrees minus it.
bool AngleRuleJoins(const MoveSegmentRecord& p, const MoveSegmentRecord& n, float degrees) {
  const double pi = 3.1415929794311523;
  const float low = static_cast<float>(degrees / 180.0 * pi), high = static_cast<float>((360 - degrees) / 180.0 * pi);
  const int a = p.axisMask & 7, b = n.axisMask & 7;
  if ((a & b) == 0) return false;
  const int u = a | b;
  if (u == 1) return (p.xSteps < 0) == (n.xSteps < 0);
  if (u == 2) return (p.ySteps < 0) == (n.ySteps < 0);
  if (u == 4) return (p.zSteps < 0) == (n.zSteps < 0);
  auto fails = [&](int32_t px, int32_t py, int32_t nx, int32_t ny) {
    const float d = AddAnglesRad(CalcVectorAngle(nx, ny), -CalcVectorAngle(px, py));
    return d > low && d < high;
  };
  if ((u == 3 || u == 7) && fails(p.xSteps, p.ySteps, n.xSteps, n.ySteps)) return false;
  if ((u == 5 || u == 7) && fails(p.xSteps, p.zSteps, n.xSteps, n.zSteps)) return false;
  if ((u == 6 || u == 7) && fails(p.ySteps, p.zSteps, n.ySteps, n.zSteps)) return false;
  return true;
}

MoveSegmentRecord Segment3(int32_t dx, int32_t dy, int32_t dz) {
  MoveSegmentRecord r = Segment(dx, dy);
  r.zSteps = dz;
  r.axisMask = static_cast<int16_t>(r.axisMask | (dz ? 4 : 0));
  return r;
}

// Products of the step vectors decide the turns away from the limit; every
// decision must be the angle rule's, above all at the limit itself, for
// long and short vectors, in every plane and for other limits.
TEST_F(SpoolPlanningTest, JunctionByProductsDecidesAsTheAngleRule) {
  std::mt19937 random(96);
  std::uniform_real_distribution<double> unit(0, 1);
  const double pi = std::acos(-1.0);
  for (float degrees : {10.0f, 0.0f, 0.01f, 2.5f, 45.0f, 89.99f, 90.0f, 135.0f, 180.0f, 200.0f, -5.0f}) {
    SCOPED_TRACE(degrees);
    gLookAheadAngle = degrees;
    ResetZarnLookAhead();
    int disagreements = 0;
    for (int n = 0; n < 40000; ++n) {
      // Lengths from a step to millions of steps; turns spread over the
      // circle, or within a few millionths of a radian of the limit.
      const double scale = std::pow(10.0, unit(random) * 7);
      const double from = unit(random) * 2 * pi;
      const double edge = (degrees * pi / 180) * (unit(random) < 0.5 ? 1 : -1);
      double turn = n % 2 ? unit(random) * 2 * pi : edge + (unit(random) - 0.5) * 2e-5 * (n % 4 == 1 ? 1 : 1000);
      auto component = [&](double a, bool cosine) {
        return static_cast<int32_t>(std::lround(scale * (cosine ? std::cos(a) : std::sin(a))));
      };
      MoveSegmentRecord p, q;
      switch (n % 5) {
        case 0:  // XZ plane
          p = Segment3(component(from, true), 0, component(from, false));
          q = Segment3(component(from + turn, true), 0, component(from + turn, false));
          break;
        case 1:  // all three axes, or one of them missing in a plane
          p = Segment3(component(from, true), component(from, false), component(from * 3, false));
          q = Segment3(component(from + turn, true), component(from + turn, false), n % 3 ? 0 : component(turn, true));
          break;
        default:
          p = Segment(component(from, true), component(from, false));
          q = Segment(component(from + turn, true), component(from + turn, false));
      }
      gLookAheadPending = p;
      if (CanJoinZarnSegments(q) != AngleRuleJoins(p, q, degrees) && ++disagreements <= 5)
        ADD_FAILURE() << p.xSteps << " " << p.ySteps << " " << p.zSteps << " -> " << q.xSteps << " " << q.ySteps
                      << " " << q.zSteps;
    }
    EXPECT_EQ(disagreements, 0);
  }
  gLookAheadAngle = 10;
  ResetZarnLookAhead();
}

// The shortcuts of the angle window against the exact angle, at and next to
// both edges.
TEST_F(SpoolPlanningTest, AngleWindowShortcutsAgreeWithTheAngle) {
  std::mt19937 random(9);
  std::uniform_real_distribution<double> unit(0, 1);
  const double pi = 3.1415929794311523;
  struct Window {
    int32_t from, to;
  } windows[] = {{4000, 5000}, {0, 9000}, {1, 2}, {4500, 4500}, {-100, 3000}, {6000, 9500}, {0, 0}};
  const auto saved = gSettings;
  for (const Window& w : windows) {
    gAngleWindowFrom = w.from;
    gAngleWindowTo = w.to;
    SCOPED_TRACE(w.from);
    for (int n = 0; n < 20000; ++n) {
      const int32_t lead = 1 + static_cast<int32_t>(unit(random) * (n % 3 ? 20000 : 5000000));
      const int32_t edge = n % 2 ? w.from : w.to;
      const double hundredths = n % 5 ? edge + (unit(random) - 0.5) * 2 : unit(random) * 9000;
      const int32_t other = std::max<int32_t>(1, static_cast<int32_t>(std::lround(lead * std::tan(hundredths * pi / 18000))));
      const int32_t a = GetVectorAngle36000(lead, other);
      ASSERT_EQ(ZarnStepsInAngleWindow(lead, other), a >= w.from && a <= w.to) << lead << " " << other;
    }
  }
  gSettings = saved;
}

// The look-ahead's own preparation of a feed segment against the plain move
// of the newest generation, which spools the same block: same fields, step
// counters, ramp start and displayed feed, over settings and moves that take
// every branch of the speed rule (window, shares, Z switched off, limits).
TEST_F(SpoolPlanningTest, LookAheadSegmentIsPreparedAsThePlainMove) {
  // Each row changes settings the previous row's moves were prepared with,
  // so that what a preparation keeps from its settings must follow them
  // (the start feed of 200 makes the ramp start the top speed; level 0 a
  // table of other steps); the last rows change one setting at a time.
  struct Settings {
    float feed;
    int16_t withZ;
    int16_t factorAll, factorZ, windowStart;
    float xFactor;
    int16_t startFeed, cutMax, level;
  } settings[] = {{200, -1, 100, 100, 80, 0.25f, 80, 400, 3},  {400, -1, 80, 30, 80, 0.25f, 200, 400, 3},
                  {1000, 0, 100, 100, 20, 0.25f, 80, 300, 5},  {37.5f, -1, 150, 50, 500, 0.1f, 5, 400, 0},
                  {5, -1, 100, 10, 0, 1.0f, 80, 400, 8},       {250, 0, 60, 100, 80, 0.3f, 80, 120, 3},
                  {200, -1, 100, 100, 80, 0.25f, 80, 400, 3},  {200, -1, 100, 100, 80, 0.25f, 50, 400, 3},
                  {200, -1, 100, 100, 80, 0.25f, 50, 400, 6},  {200, -1, 100, 100, 80, 0.25f, 50, 400, 2},
                  {200, -1, 100, 100, 80, 0.25f, 50, 150, 2},  {200, -1, 100, 100, 80, 0.25f, 50, 150, 6},
                  {200, -1, 80, 100, 80, 0.25f, 50, 150, 6},   {200, -1, 80, 100, 80, 0.5f, 50, 150, 6},
                  {120, -1, 80, 100, 80, 0.5f, 50, 150, 6}};
  std::mt19937 random(42);
  // Medium lengths lie around the ramp's climb, so that a climb kept from
  // another level table would plan some of them differently.
  std::uniform_int_distribution<int32_t> axes(1, 7), small(-400, 400), medium(-4000, 4000), large(-30000, 30000);
  int handedOver = 0;
  const auto saved = gSettings;
  gAxisBacklash = {0, 0, 0};  // no play blocks between the plain moves
  PeerConfig peer;
  peer.flags = 0x2417;
  bench.Start(peer);  // the packet looks for replies while it fills
  int16_t level = 3;  // the fixture's level table
  for (const Settings& c : settings) {
    SCOPED_TRACE(c.feed);
    gZarnFeed = c.feed;
    gZarnWithZAxis = c.withZ;
    gSpeedFactorAll = c.factorAll;
    gSpeedFactorZ = c.factorZ;
    gAngleWindowStartFeed = c.windowStart;
    gAxisTravelPerStep[0] = c.xFactor;
    gMoveStartFeed = c.startFeed;
    gCutMaxFeed[0] = c.cutMax;
    if (c.level != level) BuildZarnLevelTable(c.level);
    level = c.level;
    UpdateZarnStepPositions();
    for (int n = 0; n < 400; ++n) {
      const int16_t mask = static_cast<int16_t>(axes(random));
      const int16_t relative = n % 3 ? -1 : 0;
      auto value = [&](int i) {
        const int32_t d = n % 4 == 0 ? large(random) : n % 4 == 1 ? medium(random) : small(random);
        return relative ? d : gZarnSpoolPos[static_cast<size_t>(i)] + d;
      };
      const int32_t x = value(0), y = value(1), z = value(2) / 8;
      const auto stepPos = gZarnStepPos;
      const auto prevPos = gZarnPrevStepPos;
      const auto spoolPos = gZarnSpoolPos;
      bench.view.events.clear();
      PreparedZarnMove m;
      int16_t errA = 0;
      const bool handed = PrepareZarnLookAheadMove(ZarnMoveUnits::kHundredths, mask, relative, 1, x, y, z, 0, m, errA);
      UpdateZarnStepPositions();
      const auto stepA = gZarnStepPos, spoolA = gZarnSpoolPos;
      const auto prevA = gZarnPrevStepPos;
      const int32_t rampStartA = gZarnRampStartSpeed;
      const auto eventsA = bench.view.events;

      gZarnStepPos = stepPos;
      gZarnPrevStepPos = prevPos;
      gZarnSpoolPos = spoolPos;
      bench.view.events.clear();
      gSpoolPacket.fill(0);
      gSpoolPacketCount = 0;
      gLookAheadActive = 0;
      int16_t errB = 0;
      SpoolZarnLinearMove(mask, relative, 1, x, y, z, 0, errB);
      ASSERT_EQ(errA, errB) << n;
      ASSERT_EQ(handed, gSpoolPacketCount == 22) << n;
      EXPECT_EQ(stepA, gZarnStepPos) << n;
      EXPECT_EQ(prevA, gZarnPrevStepPos) << n;
      EXPECT_EQ(spoolA, gZarnSpoolPos) << n;
      EXPECT_EQ(eventsA, bench.view.events) << n;
      if (!handed) continue;
      ++handedOver;
      EXPECT_EQ(rampStartA, gZarnRampStartSpeed) << n;
      ZarnSpoolBlock b;
      b.Byte(m.command);
      b.Byte(m.leadCode);
      b.Byte(m.recordMask);
      b.Int24(m.constantSteps);
      b.Int16(m.startLevel);
      b.Int16(m.topLevel);
      b.Int16(m.endLevel);
      b.Byte(m.directionBits);
      for (int k = 0; k < 3; ++k) b.Int24(m.stepCounts[k]);
      ASSERT_EQ(std::vector<uint8_t>(b.bytes, b.bytes + b.count),
                std::vector<uint8_t>(gSpoolPacket.begin() + 1, gSpoolPacket.begin() + 23))
          << n;
    }
  }
  gSpoolPacket.fill(0);
  gSpoolPacketCount = 0;
  gSettings = saved;
  BuildZarnLevelTable(3);
  EXPECT_GT(handedOver, 1500);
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

// The arc recurrence taken in runs must end exactly where stepping every
// step ends, from every kind of start: quadrant starts, starts inside an
// octant as the cycles compute them, starts past the diagonal, starts off
// the circle or with an error term that does not fit, many turns.
struct ArcWalkCase {
  const char* name;
  int16_t direction, planeWord, axisWord;
  int32_t y0, x0, radius, errorTerm, steps;
  bool withZ = true;
};

// The error term the cycles give a start (x, y) on a circle of radius r.
int32_t FittingTerm(int32_t x, int32_t y, int32_t r) {
  return static_cast<int32_t>(int64_t{x} - 1 - (int64_t{x} * x + int64_t{y} * y - int64_t{r} * r));
}

int32_t CircleSteps(int32_t r) { return 4 * static_cast<int32_t>(std::nearbyint(r * 1.414214)); }

void ExpectSameEnd(const ArcWalkCase& c) {
  std::array<int32_t, 3> taken{7, -3, 11}, walked = taken;
  RunZarnStepArcPattern(c.direction, c.planeWord, c.axisWord, c.y0, c.x0, c.radius, c.errorTerm, c.steps, c.withZ,
                        taken);
  WalkZarnStepArcPattern(c.direction, c.planeWord, c.axisWord, c.y0, c.x0, c.radius, c.errorTerm, c.steps, c.withZ,
                         walked);
  EXPECT_EQ(taken, walked) << c.name << ": r " << c.radius << ", start (" << c.x0 << ", " << c.y0 << "), term "
                           << c.errorTerm << ", " << c.steps << " steps, direction " << c.direction;
}

TEST(SpoolArcWalk, RunsEndWhereEveryStepEnds) {
  const ArcWalkCase cases[] = {
      {"G03 quadrant", 1, 0x12, 0x1A, 0, 10, 10, 9, 14},
      {"G03 quadrant, large", 1, 0x12, 0x1A, 0, 40000, 40000, 39999, 56569},
      {"G02 quadrant", 0, 0x12, 0x1B, 0, 500, 500, 499, 707},
      {"G03 full circle", 1, 0x12, 0x1A, 0, 1000, 1000, 999, CircleSteps(1000)},
      {"G02 full circle", 0, 0x12, 0x1B, 0, 1000, 1000, 999, CircleSteps(1000)},
      {"full circle r 1", 1, 0x12, 0x1A, 0, 1, 1, 0, CircleSteps(1)},
      {"full circle r 2", 0, 0x12, 0x1B, 0, 2, 2, 1, CircleSteps(2)},
      {"full circle r 3", 1, 0x12, 0x1A, 0, 3, 3, 2, CircleSteps(3)},
      {"full circle r 40000", 1, 0x12, 0x1A, 0, 40000, 40000, 39999, CircleSteps(40000)},
      {"G02 full circle r 2,900,000", 0, 0x12, 0x1B, 0, 2900000, 2900000, 2899999, CircleSteps(2900000)},
      {"one step", 1, 0x12, 0x1A, 0, 300, 300, 299, 1},
      {"to the diagonal", 1, 0x12, 0x1A, 0, 300, 300, 299, 212},
      {"just past the diagonal", 0, 0x12, 0x1B, 0, 300, 300, 299, 214},
      {"start inside the octant", 1, 0x12, 0x1A, 600, 800, 1000, FittingTerm(800, 600, 1000), 2500},
      {"start past the diagonal", 0, 0x12, 0x1B, 800, 600, 1000, FittingTerm(600, 800, 1000), 3000},
      {"start outside the circle", 1, 0x12, 0x1A, 0, 1003, 1000, FittingTerm(1003, 0, 1000), 5000},
      {"start inside the circle", 0, 0x12, 0x1B, 100, 950, 1000, FittingTerm(950, 100, 1000), 5000},
      {"error term off by 7", 1, 0x12, 0x1A, 200, 900, 1000, FittingTerm(900, 200, 1000) + 7, 4000},
      {"error term off by -7", 0, 0x12, 0x1B, 200, 900, 1000, FittingTerm(900, 200, 1000) - 7, 4000},
      {"many turns r 3", 1, 0x12, 0x1A, 0, 3, 3, 2, 1000001},
      {"many turns r 57", 0, 0x12, 0x1B, 10, 56, 57, FittingTerm(56, 10, 57), 16000000},
      {"X-Z plane", 1, 0x21, 0x26, 0, 700, 700, 699, 3000},
      {"X-Z plane, Z outside the run", 0, 0x21, 0x27, 0, 700, 700, 699, 3000, false},
      {"Y-Z plane", 1, 0x24, 0x6A, 0, 700, 700, 699, 3961},
      {"negative axes", 0, 0x12, 0x1B ^ 0x02, 0, 5000, 5000, 4999, 12000},
  };
  for (const ArcWalkCase& c : cases) ExpectSameEnd(c);
}

TEST(SpoolArcWalk, CycleArcsEndWhereEveryStepEnds) {
  // Partial arcs as the cycles code them, both senses, all around.
  for (int32_t r : {1, 2, 5, 37, 400, 9999, 123456}) {
    for (int k = 0; k < 16; ++k) {
      const double a = k * 0.3927 + 0.1;
      const int32_t i = static_cast<int32_t>(std::lround(-r * std::cos(a)));
      const int32_t j = static_cast<int32_t>(std::lround(-r * std::sin(a)));
      for (float sweep : {0.2f, 1.6f, 3.5f, 6.2f}) {
        for (bool ccw : {false, true}) {
          ZarnStepArc arc;
          if (!FinishZarnStepArc(i, j, r, sweep, ccw, arc)) continue;
          ExpectSameEnd({"cycle arc", arc.direction, 0x12, static_cast<int16_t>(ccw ? 0x1A : 0x1B), arc.startA,
                         arc.startB, arc.radius, arc.decision, arc.steps});
        }
      }
    }
  }
}

TEST(SpoolArcWalk, RandomArcsEndWhereEveryStepEnds) {
  std::mt19937 random(29);
  std::uniform_int_distribution<int32_t> radius(1, 3000), byte(0, 255), sense(0, 1), jitter(-2, 2);
  std::uniform_real_distribution<double> angle(0, 1.5707963);
  for (int n = 0; n < 4000; ++n) {
    const int32_t r = radius(random);
    const double a = angle(random);
    const int32_t x = std::max(0, static_cast<int32_t>(std::lround(r * std::cos(a))) + jitter(random));
    const int32_t y = std::max(0, static_cast<int32_t>(std::lround(r * std::sin(a))) + jitter(random));
    const int32_t term = FittingTerm(x, y, r) + (n % 9 == 0 ? jitter(random) * 3 : 0);
    const int16_t plane = static_cast<int16_t>((byte(random) % 3) | (byte(random) % 4) << 2 | (byte(random) % 4) << 4);
    const int32_t steps = 1 + static_cast<int32_t>(random() % static_cast<uint32_t>(12 * r));
    ExpectSameEnd({"random arc", static_cast<int16_t>(sense(random)), plane, static_cast<int16_t>(byte(random)), y, x,
                   r, term, steps, n % 2 == 0});
    if (HasFailure()) return;
  }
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
