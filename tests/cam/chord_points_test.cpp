// Chord polygons of arcs, circles and ellipses, the angle functions on their
// grids, and the chord element writers.
#include <gtest/gtest.h>

#include <cmath>

#include "cam/geometry/chord_elements.h"
#include "core/geometry/angles.h"
#include "core/geometry/chord_points.h"
#include "core/state.h"
#include "geometry_fixture.h"

namespace {

// Checks how curves become chords: the step for a radius, the point lists for circles, arcs and
// ellipses, the angle conversions, and the writers that turn chords into elements. Steps are in
// tenths of a degree and shrink as the radius grows, except that radius 0 gets the finest step, 1.
// Point lists hold both ends, so a full circle has 3600 / step + 1 points. The tolerance is a
// global, so the step tests set it to 1 themselves. The element writers append to the drawing
// store and leave their last element for the caller to commit.
TEST(ChordStep, TellingRadiiGiveTheirStep) {
  const struct {
    float radius;
    int16_t step;
  } cases[] = {{0, 1},      {1, 450},     {10, 450},    {50, 225},    {100, 150},   {200, 90},
               {500, 50},   {1000, 50},   {2000, 30},   {5000, 18},   {10000, 15},  {20000, 10},
               {50000, 6},  {100000, 5},  {200000, 3},  {1000000, 1}};
  gChordTolerance = 1;
  for (const auto& c : cases) EXPECT_EQ(GetArcChordStepTenthDeg(c.radius), c.step) << "radius " << c.radius;
}

TEST(ChordStep, EveryRadiusGivesADivisorOf450AndItsCircleCloses) {
  gChordTolerance = 1;
  std::vector<ChordPointRecord> points;
  for (int32_t r = 1; r <= 1000000; ++r) {
    const int16_t step = GetArcChordStepTenthDeg(static_cast<float>(r));
    // A divisor of 450 also divides 900 and 3600, so quarter points fall on the grid and the
    // circle closes without a shorter last chord: step 18 gives 200 chords.
    ASSERT_TRUE(step >= 1 && step <= 450 && 450 % step == 0) << "radius " << r << " step " << step;
    // The circles themselves on a sample of the radii.
    if (r <= 3000 || r % 9973 == 0) {
      // The centre lies off the origin, so the end points also prove that the shift is added back.
      CircleToChordPoints(r + 17, -5, 17, -5, -1, points);
      ASSERT_EQ(points.size(), static_cast<size_t>(3600 / step + 1)) << r;
      ASSERT_EQ(points.front(), (ChordPointRecord{r + 17, -5}));
      ASSERT_EQ(points.back(), (ChordPointRecord{r + 17, -5}));
    }
  }
}

TEST(ChordPoints, CirclesOfTheSmallestRadii) {
  std::vector<ChordPointRecord> points;
  CircleToChordPoints(500, 700, 500, 700, -1, points);
  // Start and centre coincide: radius 0 has step 1, hence 3600 chords whose points all fall on the
  // centre.
  ASSERT_EQ(points.size(), 3601u);
  for (const auto& p : points) ASSERT_EQ(p, (ChordPointRecord{500, 700}));

  CircleToChordPoints(501, 700, 500, 700, -1, points);
  // Radius 1 has step 450: eight chords, nine points, and index 2 is at 90 degrees.
  ASSERT_EQ(points.size(), 9u);
  EXPECT_EQ(points.front(), (ChordPointRecord{501, 700}));
  EXPECT_EQ(points[2], (ChordPointRecord{500, 701}));  // counterclockwise: +y after a quarter
  EXPECT_EQ(points.back(), (ChordPointRecord{501, 700}));
}

TEST(ChordPoints, ClockwiseCircleIsTheCounterclockwiseOneReversed) {
  std::vector<ChordPointRecord> ccw, cw;
  CircleToChordPoints(1300, 200, 300, 200, -1, ccw);
  CircleToChordPoints(1300, 200, 300, 200, 0, cw);
  ASSERT_EQ(ccw.size(), cw.size());
  EXPECT_TRUE(std::equal(ccw.begin(), ccw.end(), cw.rbegin()));
  // Clockwise from +x goes to -y first.
  EXPECT_LT(cw[1].y, 200);
}

TEST(ChordPoints, ArcWithinOneStepGivesItsTwoPoints) {
  std::vector<ChordPointRecord> points;
  for (const int16_t direction : {int16_t{-1}, int16_t{0}}) {
    // Radius 10: step 45 degrees; a 30 degree arc either way round.
    const int32_t y2 = direction == -1 ? 5 : -5;
    ArcToChordPoints(10, 0, 0, 0, 9, y2, direction, points);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0], (ChordPointRecord{10, 0}));
    EXPECT_EQ(points[1], (ChordPointRecord{9, y2}));
    // Start and end in one direction: span 0.
    ArcToChordPoints(1000, 0, 0, 0, 2000, 0, direction, points);
    // Equal directions count as no turn, not as a full circle. The end is at distance 2000
    // although the radius is 1000; its direction alone decides the span.
    ASSERT_EQ(points.size(), 2u);
  }
}

TEST(ChordPoints, IntermediateArcPointsLieOnMultiplesOfTheStep) {
  // Radius 20000 gives a step of 10 tenths: an arc from 1 to 16 tenths of a
  // degree has one point at 10 tenths.
  const auto at = [](double tenths) {
    const double a = tenths * 3.141592653589793 / 1800.0;
    return ChordPointRecord{static_cast<int32_t>(std::lround(20000 * std::cos(a))),
                            static_cast<int32_t>(std::lround(20000 * std::sin(a)))};
  };
  const ChordPointRecord p1 = at(1), p2 = at(16);
  std::vector<ChordPointRecord> points;
  ArcToChordPoints(p1.x, p1.y, 0, 0, p2.x, p2.y, -1, points);
  ASSERT_EQ(points.size(), 3u);
  EXPECT_EQ(points[0], p1);
  // The grid point at 10 tenths is 1 degree: 20000 * cos is 19996.95 and 20000 * sin is 349.05,
  // rounded to whole units.
  EXPECT_EQ(points[1], (ChordPointRecord{19997, 349}));
  EXPECT_EQ(points[2], p2);
  // Clockwise from p2 to p1: the same points reversed, the radius from p1.
  ArcToChordPoints(p2.x, p2.y, 0, 0, p1.x, p1.y, 0, points);
  ASSERT_EQ(points.size(), 3u);
  EXPECT_EQ(points[0], p2);
  EXPECT_EQ(points[2], p1);
}

TEST(ChordPoints, ChordSettingsAreForcedToTolerance1) {
  gChordTolerance = 10;
  gChordFixedStepOn = -1;
  std::vector<ChordPointRecord> points;
  ArcToChordPoints(1000, 0, 0, 0, 0, 1000, -1, points);
  // The call overwrites both globals and does not put them back, so code running afterwards sees 1
  // and 0 instead of the caller's 10 and -1.
  EXPECT_EQ(gChordTolerance, 1);
  EXPECT_EQ(gChordFixedStepOn, 0);
  // Radius 1000: step 5 degrees, 90 degrees: 17 points between the ends.
  EXPECT_EQ(points.size(), 19u);
}

TEST(ChordPoints, EllipseHas73PointsFromThePositiveXVertex) {
  std::vector<ChordPointRecord> points;
  for (const int16_t direction : {int16_t{0}, int16_t{1}}) {
    // The first point is a corner of the surrounding box, not a point on the curve: |-400 - 100| =
    // 500 and |900 - 200| = 700, signs dropped.
    EllipseToChordPoints(-400, 900, 100, 200, direction, points);  // semi-axes 500 and 700
    ASSERT_EQ(points.size(), 73u);
    EXPECT_EQ(points.front(), (ChordPointRecord{600, 200}));
    EXPECT_EQ(points.back(), (ChordPointRecord{600, 200}));
    // 72 chords of 5 degrees put index 18 at a quarter turn, y = 200 + 700 or 200 - 700. Direction
    // 0 goes to +y first here, whereas for circles 0 is clockwise.
    EXPECT_EQ(points[18], (ChordPointRecord{100, direction == 0 ? 900 : -500}));
  }
}

TEST(ChordAngles, DirectionsAndConversions) {
  const struct {
    int32_t dx, dy, hundredths;
    int16_t tenths;
  } cases[] = {{0, 0, 0, 0},          {-5, 0, 18000, 1800}, {0, -5, 27000, 2700}, {0, 7, 9000, 900},
               {10, 10, 4500, 450},   {-10, 10, 13500, 1350}, {-10, -10, 22500, 2250}, {10, -10, 31500, 3150},
               {100000, -1, 0, 0}};
  // The last case lies just below 360 degrees and would round up to 36000; it must come out as 0,
  // so results stay below a full turn.
  for (const auto& c : cases) {
    EXPECT_EQ(GetAngleHundredthDeg(c.dx, c.dy), c.hundredths) << c.dx << "," << c.dy;
    EXPECT_EQ(GetAngleTenthDeg(c.dx, c.dy), c.tenths) << c.dx << "," << c.dy;
  }
  EXPECT_EQ(TenthDegreesToRadians(0), 0.0f);
  // Whole turns drop out and negative angles are brought up into the positive range: -900 becomes
  // 2700 and 3700 becomes 100.
  EXPECT_EQ(TenthDegreesToRadians(3600), 0.0f);
  EXPECT_EQ(TenthDegreesToRadians(-3600), 0.0f);
  EXPECT_EQ(TenthDegreesToRadians(900), kHalfPiSingle);
  EXPECT_EQ(TenthDegreesToRadians(1800), kPiSingle);
  EXPECT_EQ(TenthDegreesToRadians(-900), kThreeHalfPiSingle);
  EXPECT_EQ(TenthDegreesToRadians(3700), 100.0f * kPiSingle / 1800.0f);
}

class ChordElementsTest : public GeometryTest {};

TEST_F(ChordElementsTest, CircleChordsFormOneRunOrLinesAndLeaveTheLastUncommitted) {
  // With 1 the chords are numbered 1 to 72 as one run; with 0 they stay single lines whose runSeq
  // is 0.
  for (const int32_t inc : {1, 0}) {
    ElementRecord t = Base(inc ? kElPolygon : kElLine);
    t.x1 = 1100, t.y1 = 100, t.x2 = 100, t.y2 = 100;  // radius 1000: 72 chords
    const int32_t start = gElementCount;
    int16_t error = 0;
    CircleToChordElements(t, inc, error);
    ASSERT_EQ(error, 0);
    // Step 50 makes 72 chords, but the count has risen by 71: the last waits for CommitNewElement,
    // and without that call the circle would stay open.
    EXPECT_EQ(gElementCount, start + 71);
    CommitNewElement();
    EXPECT_EQ(ElementAt(start).runSeq, inc);
    EXPECT_EQ(ElementAt(start + 71).runSeq, 72 * inc);
    EXPECT_EQ(ElementAt(start).x1, 1100);
    EXPECT_LT(ElementAt(start).y2, 100);  // clockwise
    EXPECT_EQ(ElementAt(start + 71).x2, 1100);
    EXPECT_EQ(ElementAt(start + 71).y2, 100);
    for (int32_t i = start; i < start + 71; ++i) ASSERT_EQ(ElementAt(i).x2, ElementAt(i + 1).x1);
  }
}

TEST_F(ChordElementsTest, AnArcWithinOneStepBecomesOneLineNumbered1) {
  ElementRecord t = Base(kElPolygon);
  t.x2 = 0, t.y2 = 0, t.x1 = 10, t.y1 = 0;  // radius 10: step 45 degrees
  // Taken clockwise from 0, this end angle is 0.5 radians away, about 28.6 degrees and so less
  // than one step.
  t.angle1 = 0.0f, t.angle2 = -0.5f + 6.283185f;
  const int32_t start = gElementCount;
  int16_t error = 0;
  ArcToChordElements(t, 1, error);
  CommitNewElement();
  ASSERT_EQ(gElementCount, start + 1);
  // The template asks for a polygon, but a single chord is written as a line.
  EXPECT_EQ(ElementAt(start).type, kElLine);
  EXPECT_EQ(ElementAt(start).runSeq, 1);
  EXPECT_EQ(ElementAt(start).x1, 10);
}

}  // namespace
