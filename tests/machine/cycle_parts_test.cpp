// The pieces the milling cycles are built of: step-coded arc parameters, the
// full circle, ring radii, the argument checks, turned points, the ellipse,
// helices and ring passes, and the return move's feed.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <sstream>

#include "cycle_fixture.h"
#include "machine/cycles/circle_cycles.h"
#include "machine/cycles/cycle_checks.h"
#include "machine/cycles/cycle_common.h"
#include "machine/cycles/cycle_state.h"
#include "machine/cycles/helix_cycles.h"
#include "machine/cycles/milling_records.h"
#include "machine/cycles/slot_cycles.h"
#include "machine/settings_names.h"
#include "machine/state.h"
#include "startup/state.h"

namespace {

class CyclePartsTest : public CycleTest {
 protected:
  void SetUp() override {
    CycleTest::SetUp();
    gAxisTravelPerStep = {1, 1, 1, 7.5f};
  }
};

std::string ArcText(const ZarnStepArc& a) {
  return "dir=" + std::to_string(a.direction) + " a=" + std::to_string(a.startA) + " b=" +
         std::to_string(a.startB) + " r=" + std::to_string(a.radius) + " d=" + std::to_string(a.decision) +
         " n=" + std::to_string(a.steps);
}

TEST_F(CyclePartsTest, StepArcsOfQuartersHalvesAndFullCircles) {
  struct Case {
    const char* what;
    int32_t i, j, dA, dB;
    bool ccw;
    const char* expected;
  };
  // r = 1000 steps: a quarter is round(1000 x 1.414214) = 1414 steps.
  const Case cases[] = {
      {"clockwise quarter from +Y to +X", 0, -1000, 1000, 0, false, "dir=0 a=0 b=1000 r=1000 d=999 n=1414"},
      {"counterclockwise quarter from +X to +Y", -1000, 0, 0, 1000, true, "dir=1 a=0 b=1000 r=1000 d=999 n=1414"},
      {"counterclockwise half from +X to -X", -1000, 0, -1000, 0, true, "dir=1 a=0 b=1000 r=1000 d=999 n=2828"},
      {"end on the start: a full circle", -1000, 0, 1000, 0, true, "dir=1 a=0 b=1000 r=1000 d=999 n=5656"},
      {"clockwise full circle", -1000, 0, 1000, 0, false, "dir=0 a=0 b=1000 r=1000 d=999 n=5656"},
  };
  for (const Case& c : cases) {
    ZarnStepArc arc;
    ASSERT_EQ(ComputeZarnStepArc(c.i, c.j, c.dA, c.dB, c.ccw, arc), 0) << c.what;
    EXPECT_EQ(ArcText(arc), c.expected) << c.what;
  }
}

TEST_F(CyclePartsTest, StepArcWhoseCentreIsOnTheStartIsRefused) {
  gAxisTravelPerStep[0] = 4;  // offsets of 1 unit are a quarter step
  ZarnStepArc arc;
  EXPECT_EQ(ComputeZarnStepArc(1, 1, 100, 0, true, arc), 29);
  EXPECT_EQ(ComputeZarnStepArc(2, 0, 100, 0, true, arc), 0) << "half a step rounds up to one";
}

TEST_F(CyclePartsTest, FullCircleInStepsAtUnitScaleTwo) {
  gStepFactor = 2;
  gAxisTravelPerStep[0] = 0.5f;
  const ZarnStepArc cw = ZarnFullCircle(250, -1);
  EXPECT_EQ(ArcText(cw), "dir=0 a=0 b=500 r=500 d=499 n=2828");
  EXPECT_EQ(cw.axisCode, 18);
  EXPECT_EQ(cw.octantCode, 27);
  const ZarnStepArc ccw = ZarnFullCircle(250, 0);
  EXPECT_EQ(ccw.direction, 1);
  EXPECT_EQ(ccw.octantCode, 26);
}

TEST_F(CyclePartsTest, FirstRingBaseAndRings) {
  struct Case {
    int16_t scale;
    int32_t band, span, stepover;
    std::vector<int32_t> rings;
  };
  const Case cases[] = {
      // band below one stepover: the first ring at s, then the span
      {1, 300, 400, 540, {400}},
      {1, 500, 900, 540, {540, 900}},
      // remainder of at most 0.1 mm joins the first ring
      {1, 1090, 1090, 540, {550, 1090}},
      // a larger remainder makes a ring of its own
      {1, 1100, 1100, 540, {20, 560, 1100}},
      // at unit scale 2 the remainder limit is 20 units
      {2, 1100, 1100, 540, {560, 1100}},
      // a band of whole stepovers starts at 0
      {1, 1080, 1180, 540, {540, 1080, 1180}},
  };
  for (const Case& c : cases) {
    gStepFactor = c.scale;
    const int32_t base = CycleFirstRingBase(c.band, c.stepover);
    EXPECT_EQ(CycleRings(base, c.span, c.stepover), c.rings) << "band " << c.band << " scale " << c.scale;
  }
}

TEST_F(CyclePartsTest, ChecksRefuseAtTheirMoment) {
  struct Case {
    const char* what;
    ZarnCycleCheck got;
    int16_t error;
    bool afterRetract;
  };
  const Case cases[] = {
      {"arc radius 3 over", CheckZarnArcRecord(0, -1000, 1000, -1000, 1003), 0, false},
      {"arc radius 3 under", CheckZarnArcRecord(0, -1000, 1000, -1000, 997), 0, false},
      {"arc radius 4 over", CheckZarnArcRecord(0, -1000, 1000, -1000, 1004), 44, false},
      {"arc radius 4 under", CheckZarnArcRecord(0, -1000, 1000, -1000, 996), 44, false},
      {"arc centre on the start", CheckZarnArcRecord(0, 0, 0, 0, 0), 29, false},
      {"pocket radius below tool", CheckZarnCircularPocket(299, 500, 100, 300, 0), 78, true},
      {"pocket tool radius 0", CheckZarnCircularPocket(500, 500, 100, 0, 0), 77, true},
      {"pocket without infeed", CheckZarnCircularPocket(500, 500, 0, 100, 0), 19, false},
      {"pocket without infeed, dosing", CheckZarnCircularPocket(500, 500, 0, 100, -1), 0, false},
      {"pocket without infeed or depth", CheckZarnCircularPocket(500, 0, 0, 100, 0), 0, false},
      {"stepped tool radius 0", CheckZarnSteppedCircularPocket(500, 300, 600, 200, 100, 0, 0), 77, false},
      {"stepped second radius below tool", CheckZarnSteppedCircularPocket(500, 99, 600, 200, 100, 100, 0), 78,
       false},
      {"stepped without infeed below the step", CheckZarnSteppedCircularPocket(500, 300, 600, 0, 0, 100, 0), 19,
       false},
      {"contour radius below tool", CheckZarnOffsetCycle(99, 500, 200, 100, 100, 0), 78, false},
      {"contour without infeed, pre-pass only", CheckZarnOffsetCycle(500, 0, 200, 0, 100, 0), 19, false},
      {"slot contour of no length and negative width", CheckZarnSlotContour(0, -3, 500, 100, 0), 78, false},
      {"slot contour of no centre distance", CheckZarnSlotContour(800, 800, 500, 100, 0), 78, false},
      {"slot pocket wider than long", CheckZarnSlotPocket(1000, 1002, 500, 100, 100, 0), 130, false},
      {"slot pocket narrower than the tool", CheckZarnSlotPocket(2000, 399, 500, 100, 200, 0), 130, false},
      {"slot pocket exactly the tool", CheckZarnSlotPocket(2000, 400, 500, 100, 200, 0), 0, false},
      {"slot pocket tool radius 0", CheckZarnSlotPocket(2000, 400, 500, 100, 0, 0), 77, false},
      {"rectangle of no size", CheckZarnRectangleOutline(0, 0, 500, 100, 0), 78, false},
      {"rectangle line", CheckZarnRectangleOutline(0, 500, 500, 100, 0), 0, false},
      {"pocket 300 tool radius 0", CheckZarnRotatedRecord(1000, 600, 500, 100, 0, 0), 77, false},
      {"pocket 300 short side exactly 2r", CheckZarnRotatedRecord(2000, 600, 500, 100, 300, 0), 0, false},
      {"pocket 300 short side 2r - 1", CheckZarnRotatedRecord(2000, 599, 500, 100, 300, 0), 130, true},
      {"ellipse axis 0", CheckZarnEllipseOutline(1000, 0, 500, 100, 0), 78, false},
      {"elliptic pocket half axis equals tool", CheckZarnEllipsePocket(3000, 601, 500, 100, 300, 0), 78, false},
      {"elliptic pocket half axis above tool", CheckZarnEllipsePocket(3000, 602, 500, 100, 300, 0), 0, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.got.error, c.error) << c.what;
    if (c.error != 0) {
      EXPECT_EQ(c.got.afterRetract, c.afterRetract) << c.what;
    }
  }
}

TEST_F(CyclePartsTest, ThreadChecks) {
  ThreadMillingArgs inside;
  inside.majorDiameter = 2000;
  inside.minorDiameter = 1700;
  inside.lead = 250;
  inside.radialStep = 60;
  inside.toolRadius = 400;
  struct Case {
    const char* what;
    void (*change)(ThreadMillingArgs&);
    int16_t error;
    bool afterRetract;
  };
  const Case cases[] = {
      {"valid", [](ThreadMillingArgs&) {}, 0, false},
      {"tool radius 0", [](ThreadMillingArgs& a) { a.toolRadius = 0; }, 77, false},
      {"chamfer without chamfer tool", [](ThreadMillingArgs& a) { a.chamferMode = 1; }, 77, false},
      {"no lead", [](ThreadMillingArgs& a) { a.lead = 0; }, 19, false},
      {"no radial step", [](ThreadMillingArgs& a) { a.radialStep = 0; }, 19, false},
      {"no radial step, nothing to step", [](ThreadMillingArgs& a) { a.radialStep = 0, a.minorDiameter = 2000; }, 0,
       false},
      {"chamfer that cannot reach its end",
       [](ThreadMillingArgs& a) { a.chamferMode = 2, a.chamferToolRadius = 300, a.chamferStep = 0; }, 19, false},
      {"core below the tool radius", [](ThreadMillingArgs& a) { a.toolRadius = 851; }, 78, true},
      {"outside thread, core below tool radius is fine",
       [](ThreadMillingArgs& a) { a.toolRadius = 851, a.threadFlags = 1; }, 0, false},
  };
  for (const Case& c : cases) {
    ThreadMillingArgs a = inside;
    c.change(a);
    const ZarnCycleCheck got = CheckZarnThreadMilling(a);
    EXPECT_EQ(got.error, c.error) << c.what;
    EXPECT_EQ(got.afterRetract, c.afterRetract) << c.what;
  }
}

TEST_F(CyclePartsTest, WholeListCheckTakesTheRecordsFields) {
  ProgramRecord r;
  ASSERT_TRUE(ParseCycleRecord("302 x=0 y=0 z=500 value1=400 value2=500 param2=0 param3=200", r));
  EXPECT_EQ(CheckZarnMillingRecord(r, 0).error, 19);
  EXPECT_EQ(CheckZarnMillingRecord(r, -1).error, 0);
  ASSERT_TRUE(ParseCycleRecord("304 z=500 u=300 value1=400 value2=200 param1=500 param2=100 param3=0", r));
  EXPECT_EQ(CheckZarnMillingRecord(r, 0).error, 77);
  ASSERT_TRUE(ParseCycleRecord("321 z=3000 u=600 value1=400 param2=100 param3=300", r));
  EXPECT_EQ(CheckZarnMillingRecord(r, 0).error, 78);
  ASSERT_TRUE(ParseCycleRecord("203 x=0 y=0 z=100 u=0 value1=100", r));
  EXPECT_EQ(CheckZarnMillingRecord(r, 0).error, 29);
  ASSERT_TRUE(ParseCycleRecord("800 z=2000 u=1700 value1=0 param2=60 param3=400", r));
  EXPECT_EQ(CheckZarnMillingRecord(r, 0).error, 19);
  EXPECT_FALSE(IsZarnMillingRecord(303));
  EXPECT_TRUE(IsZarnMillingRecord(319));
}

TEST_F(CyclePartsTest, TurnedPointsAreReflectedThroughTheCentre) {
  gRotationCentreX = 1000;
  gRotationCentreY = 500;
  int32_t x = 0, y = 0;
  RotatePointAroundCentre(1010, 503, 0.0f, x, y);
  EXPECT_EQ(x, 990);
  EXPECT_EQ(y, 497);
  // A quarter turn of the reflected offset (-10, -3) gives (3, -10).
  RotatePointAroundCentre(1010, 503, 1.570796f, x, y);
  EXPECT_EQ(x, 1003);
  EXPECT_EQ(y, 490);
  RecordingMotion port;
  int16_t err = 0;
  StreamZarnRotatedMove(port, 3, 0, 1, 1010, 503, 0.0f, err);
  ASSERT_EQ(port.lines.size(), 1u);
  EXPECT_EQ(port.lines[0], "feed XY 990 497");
}

TEST_F(CyclePartsTest, EllipseHas73PointsClosingOnTheFirst) {
  gRotationCentreX = 0;
  gRotationCentreY = 0;
  for (int16_t reverse : {int16_t{0}, int16_t{1}}) {
    RecordingMotion port;
    int16_t err = 0;
    StreamZarnEllipse(port, 0, 0, 1000, 500, reverse, 0, 0.0f, err);
    ASSERT_EQ(err, 0);
    ASSERT_EQ(port.lines.size(), 73u);
    EXPECT_EQ(port.lines.front(), "feed XY -1000 0");
    EXPECT_EQ(port.lines.back(), port.lines.front());
    // The second point 5 degrees on: reflected, so forward (reverse 0) lands
    // below the X axis and backward above it.
    EXPECT_EQ(port.lines[1], reverse ? "feed XY -996 44" : "feed XY -996 -44") << reverse;
  }
}

TEST_F(CyclePartsTest, HelicalCircleGoesEvenlyDownAndEndsOnItsStart) {
  struct Case {
    int32_t z0, z1;
    int16_t reverse;
  };
  for (const Case& c : {Case{0, 200, 0}, Case{100, 100, 1}, Case{300, -50, 0}}) {
    RecordingMotion port;
    port.expandHelices = true;
    int16_t err = 0;
    port.HelicalCircle(900, 1000, 1000, 1000, c.z0, c.z1, c.reverse, err);
    ASSERT_EQ(err, 0);
    ASSERT_GT(port.lines.size(), 8u);
    EXPECT_EQ(port.lines.back(), "feed XYZ 900 1000 " + std::to_string(c.z1));
    // Z never steps back and no chord point repeats.
    int32_t previous = c.z0;
    std::set<std::string> seen;
    for (const std::string& l : port.lines) {
      int32_t x = 0, y = 0, z = 0;
      ASSERT_EQ(std::sscanf(l.c_str(), "feed XYZ %d %d %d", &x, &y, &z), 3) << l;
      EXPECT_TRUE(c.z1 >= c.z0 ? z >= previous : z <= previous) << l;
      previous = z;
      EXPECT_TRUE(seen.insert(std::to_string(x) + " " + std::to_string(y)).second) << l;
    }
  }
}

TEST_F(CyclePartsTest, ThreadHelixTurnsAndPartTurn) {
  struct Case {
    const char* what;
    int32_t z0, z1, lead;
    int16_t left;
    std::vector<std::string> checkpoints;  // moves onto the start or the end, in order
    std::string last;
  };
  const Case cases[] = {
      {"2.5 leads down: two turns, then half a turn to the opposite point", 0, 250, 100, 0,
       {"feed XYZ 1100 1000 100", "feed XYZ 1100 1000 200"}, "feed XYZ 900 1000 250"},
      {"going up reaches z0 - k after each turn", 0, -200, 100, -1,
       {"feed XYZ 1100 1000 -100", "feed XYZ 1100 1000 -200"}, "feed XYZ 1100 1000 -200"},
  };
  for (const Case& c : cases) {
    RecordingMotion port;
    port.expandHelices = true;
    int16_t err = 0;
    port.ThreadHelix(1100, 1000, 1000, 1000, c.z0, c.z1, c.lead, c.left, err);
    ASSERT_EQ(err, 0) << c.what;
    std::vector<std::string> onStart;
    for (const std::string& l : port.lines)
      if (l.rfind("feed XYZ 1100 1000 ", 0) == 0) onStart.push_back(l);
    EXPECT_EQ(onStart, c.checkpoints) << c.what;
    EXPECT_EQ(port.lines.back(), c.last) << c.what;
  }
  RecordingMotion none;
  none.expandHelices = true;
  int16_t err = 0;
  none.ThreadHelix(1100, 1000, 1000, 1000, 300, 300, 100, 0, err);
  EXPECT_EQ(err, 0);
  EXPECT_TRUE(none.lines.empty()) << "no depth, no move";
}

TEST_F(CyclePartsTest, RingPassesEndOnTheEndRadius) {
  struct Case {
    int32_t start, end, tool;
    int16_t outside;
    std::vector<std::string> feeds;
  };
  const Case cases[] = {
      {500, 500, 300, 0, {"feed XY 1500 1000"}},
      {300, 1400, 300, 0, {"feed XY 1300 1000", "feed XY 1840 1000", "feed XY 2380 1000", "feed XY 2400 1000"}},
      {1400, 300, 300, -1, {"feed XY 2400 1000", "feed XY 1860 1000", "feed XY 1320 1000", "feed XY 1300 1000"}},
  };
  for (const Case& c : cases) {
    RecordingMotion port;
    int16_t err = 0;
    RunZarnRingPasses(port, 1000, 1000, c.start, c.end, c.tool, 0, c.outside, err);
    ASSERT_EQ(err, 0);
    std::vector<std::string> feeds;
    size_t arcs = 0;
    for (const std::string& l : port.lines) {
      if (l.rfind("feed", 0) == 0) feeds.push_back(l);
      if (l.rfind("arc", 0) == 0) ++arcs;
    }
    EXPECT_EQ(feeds, c.feeds) << c.start << " -> " << c.end;
    EXPECT_EQ(arcs, c.feeds.size());
  }
}

TEST_F(CyclePartsTest, ReturnMoveRaisesTheFeedAndRestoresIt) {
  struct Case {
    float feed;
    int32_t flags;
    bool spooled;
    const char* expected;
  };
  const Case cases[] = {
      {1000, 0, false, "rapid XY 10 20"},
      {1000, 0x4, false, "feed XY 10 20 @400"},
      {1000, 0, true, "feed XY 10 20 @400"},
      {50, 0, false, "feed XY 10 20 @200"},
  };
  for (const Case& c : cases) {
    gZarnFeed = c.feed;
    gZarnFeatureFlags = c.flags;
    gCutMaxFeed[0] = 400;
    RecordingMotion port(c.spooled);
    int16_t err = 0;
    CycleReturnXY(port, 10, 20, err);
    ASSERT_EQ(port.lines.size(), 1u);
    EXPECT_EQ(port.lines[0], c.expected) << c.feed << " " << c.flags << " " << c.spooled;
    EXPECT_EQ(gZarnFeed, c.feed);
  }
  // The whole-number form: round(4 x 12.6) = 50.
  gZarnFeed = 12.6f;
  gZarnFeatureFlags = 0;
  RecordingMotion port;
  int16_t err = 0;
  CycleReturnXYWholeFeed(port, 1, 2, err);
  EXPECT_EQ(port.lines.at(0), "feed XY 1 2 @50");
}

TEST_F(CyclePartsTest, SteppedPocketReturnsToWhereTheNextPassGoesDown) {
  // The outer circle takes the helical entry (helix radius 80), the inner
  // one's span of 50 does not: the step depth's last pass returns to the
  // centre, where the inner stage plunges, the others to the helix start.
  CycleCase c = ParseCycleCase({"axis-factor 1", "feed 12.6", "helix on 40",
                                "record 304 x=3000 y=3000 z=1200 u=250 value1=700 value2=300 param1=500 "
                                "param2=200 param3=200 value3=0 axisMask=65536"});
  ASSERT_EQ(c.error, "");
  for (bool spooled : {false, true}) {
    std::istringstream out(RunCycleCase(c, spooled));
    const std::string helixStart = spooled ? "3080 3000" : "2920 3000";
    std::vector<std::string> downAndBack;
    for (std::string l; std::getline(out, l);)
      if (l.rfind("helix", 0) == 0 || l.rfind("feed Z", 0) == 0 || l.find(" @") != std::string::npos ||
          l.rfind("->", 0) == 0)
        downAndBack.push_back(l);
    const std::vector<std::string> expected = {
        "feed Z 0",
        "helix " + helixStart + " about 3000 3000 z 0 -> 200 rev=1",
        "feed XY " + helixStart + " @50.4",
        "helix " + helixStart + " about 3000 3000 z 200 -> 300 rev=1",
        "feed XY 3000 3000 @50.4",
        "feed Z 500",
        "feed XY 3000 3000 @50",
        "feed Z 700",
        "feed XY 3000 3000 @50",
        "-> 0",
    };
    EXPECT_EQ(downAndBack, expected) << (spooled ? "spooled" : "direct");
  }
}

TEST_F(CyclePartsTest, ArcRecordStartsWhereItsRunStands) {
  // The direct form starts from the reported position, the spooled twin
  // from where the stream leads.
  ProgramRecord r;
  ASSERT_TRUE(ParseCycleRecord("202 x=0 y=-1000 z=1000 u=0 value1=1000 param3=3 param2=27 axisMask=18", r));
  gZarnMachinePos = {0, 1000, 0, 0, 0};
  gZarnSpoolPos = {-4, 1000, 0, 0, 0};
  RecordingMotion direct;
  int16_t err = 0;
  RunZarnArcRecord(direct, r, err);
  EXPECT_EQ(err, 0);
  RecordingMotion spooled(true);
  RunZarnArcRecord(spooled, r, err);
  EXPECT_EQ(err, 44) << "4 units off from where the stream stands";
  EXPECT_TRUE(spooled.lines.empty());
}

}  // namespace
