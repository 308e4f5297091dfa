// Tangent points from an outside point and parallel offsets: the two
// routines the two-circle tangents are built from.
#include <gtest/gtest.h>

#include <cmath>

#include "cam/geometry/tangent_lines.h"
#include "core/geometry/arc_centre_fit.h"
#include "platform/richtext/twips.h"

namespace {

// Checks integer geometry helpers against tables of hand-computed results, plus a unit conversion.
// The tangent, offset and centre-fit routines answer by overwriting the coordinate variables
// passed to them, so each loop pass makes fresh locals from its row and compares them after the
// call. Side 0 means left of the direction of travel and -1 means right.
TEST(TangentLines, PointAtRadiusBeside) {
  struct Case {
    const char* name;
    int32_t px, py, cx, cy;
    float r;
    int16_t side;
    int16_t found;
    int32_t x, y;
  };
  const Case cases[] = {
      // From (2000, 0) to the circle r 1000 about the origin: the tangent
      // touches at 60 degrees either side.
      {"left of centre->point", 2000, 0, 0, 0, 1000, 0, -1, 500, 866},
      {"right of centre->point", 2000, 0, 0, 0, 1000, -1, -1, 500, -866},
      {"turned with the point", 0, 2000, 0, 0, 1000, 0, -1, -866, 500},
      {"about another centre", 3000, 1000, 1000, 1000, 1000, -1, -1, 1500, 134},
      {"point on the circle", 1000, 0, 0, 0, 1000, 0, 0, 7, 7},
      {"point inside", 10, 10, 0, 0, 1000, -1, 0, 7, 7},
  };
  for (const Case& c : cases) {
    // The 7s are sentinels: in the two rows without a tangent, found is 0 and x and y must come
    // back untouched.
    int32_t x = 7, y = 7;
    EXPECT_EQ(ComputePointAtRadiusBeside(x, y, c.px, c.py, c.cx, c.cy, c.r, c.side), c.found) << c.name;
    EXPECT_NEAR(x, c.x, 1) << c.name;
    EXPECT_NEAR(y, c.y, 1) << c.name;
    if (c.found == 0) continue;
    // The radius to the point stands square on the tangent.
    const double dot = double(x - c.cx) * (c.px - x) + double(y - c.cy) * (c.py - y);
    // Dividing by both lengths gives the cosine of the angle, so the tolerance doesn't depend on
    // size. First row: 500*1500 - 866*866 = 44, over 1000*1732, is about 0.00003; whole-number
    // coordinates keep it from being exactly 0.
    EXPECT_NEAR(dot / (c.r * std::hypot(c.px - x, c.py - y)), 0.0, 2e-3) << c.name;
  }
}

TEST(TangentLines, OffsetLineParallel) {
  struct Case {
    const char* name;
    int32_t line[4];
    float d;
    int16_t side;
    int32_t moved[4];
  };
  // The last row fixes the rounding: 1414 along the unit normal (-0.7071, 0.7071) is 999.8 each
  // way, and exact equality demands 1000, so cutting off the fraction would fail. The row with
  // equal ends has no direction to be left of and is still given a defined result.
  const Case cases[] = {
      {"along x, to the left is up", {0, 0, 5000, 0}, 1000, 0, {0, 1000, 5000, 1000}},
      {"along x, to the right is down", {0, 0, 5000, 0}, 1000, -1, {0, -1000, 5000, -1000}},
      {"along -y, to the left is +x", {0, 0, 0, -300}, 200, 0, {200, 0, 200, -300}},
      {"a point moves up", {40, 40, 40, 40}, 100, 0, {40, 140, 40, 140}},
      {"diagonal", {0, 0, 1000, 1000}, 1414, 0, {-1000, 1000, 0, 2000}},
  };
  for (const Case& c : cases) {
    int32_t x1 = c.line[0], y1 = c.line[1], x2 = c.line[2], y2 = c.line[3];
    OffsetLineParallel(x1, y1, x2, y2, c.d, c.side);
    EXPECT_EQ(x1, c.moved[0]) << c.name;
    EXPECT_EQ(y1, c.moved[1]) << c.name;
    EXPECT_EQ(x2, c.moved[2]) << c.name;
    EXPECT_EQ(y2, c.moved[3]) << c.name;
  }
}

// The arc texts and the arc command share the centre fit.
TEST(ArcCentreFit, Cases) {
  struct Case {
    const char* name;
    int32_t c[2];
    int32_t centre[2];
  };
  // The chord runs from (0, 0) to (8000, 0), so its bisector is x = 4000. The click (3000, 4000)
  // lies 5000 from the start, and sqrt(5000² - 4000²) = 3000 gives the height. The click (0, 3000)
  // is nearer than the half chord of 4000, where that root would be negative.
  const Case cases[] = {
      {"equidistant click is the centre", {4000, 3000}, {4000, 3000}},
      {"radii within 2 keep the click", {4001, 3000}, {4001, 3000}},
      {"moved onto the bisector at the start's distance", {3000, 4000}, {4000, 3000}},
      {"the mirror image below the chord", {3000, -4000}, {4000, -3000}},
      {"no more than half the chord: its middle", {0, 3000}, {4000, 0}},
  };
  for (const Case& c : cases) {
    int32_t mx = c.c[0], my = c.c[1];
    FitArcCentre(0, 0, 8000, 0, mx, my);
    EXPECT_EQ(mx, c.centre[0]) << c.name;
    EXPECT_EQ(my, c.centre[1]) << c.name;
  }
}

TEST(Twips, HundredthsOfMillimetres) {
  EXPECT_EQ(HundredthsMmToTwips(10000), 5669);
  EXPECT_EQ(HundredthsMmToTwips(127), 72);
  EXPECT_EQ(HundredthsMmToTwips(0), 0);
  EXPECT_EQ(HundredthsMmToTwips(1), 1);  // 0.567 rounds up
}

}  // namespace
