// Cuts of lines and circles for trim and extend: the cases the commands rely
// on, the classifiers as tables, and properties over random lines and arcs.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "cam/geometry/intersections.h"
#include "cam/geometry/state.h"
#include "core/state.h"
#include "geometry_fixture.h"

namespace {

// Builds lines and arcs in the element store, cuts them pairwise and reads the result from the
// global cut points and flags. The cut routines work on carriers, meaning the endless line and the
// full circle, so a cut may lie outside the drawn element; LinePointPosition and ArcPointPosition
// then tell where a point lies on the element itself. Fixed tables pin the special cases, and a
// random test measures each cut's distance from both carriers.
class IntersectTest : public GeometryTest {
 protected:
  // Distance of p from the carrier through a and b.
  static double LineDistance(double ax, double ay, double bx, double by, double px, double py) {
    // The cross product divided by the length of a-b is the perpendicular distance. The points a
    // and b must differ, or this divides by zero.
    const double dx = bx - ax, dy = by - ay;
    return std::abs(dy * (px - ax) - dx * (py - ay)) / std::hypot(dx, dy);
  }
  static double CircleDistance(double cx, double cy, double r, double px, double py) {
    return std::abs(std::hypot(px - cx, py - cy) - r);
  }
};

TEST_F(IntersectTest, LineWithLine) {
  struct Case {
    const char* name;
    int32_t a[4], b[4];
    int16_t found;
    int32_t x, y;
  };
  // In the first two rows the sloped line reaches x = 700 at y = 333 * 700 / 1000 = 233.1, stored
  // as 233. Swapping the two lines must not change the cut.
  const Case cases[] = {
      {"vertical and sloped meet at the vertical's x", {0, 0, 1000, 333}, {700, -50, 700, 900}, -1, 700, 233},
      {"sloped and vertical, the other way round", {700, -50, 700, 900}, {0, 0, 1000, 333}, -1, 700, 233},
      {"crossing", {0, 0, 100, 100}, {0, 100, 100, 0}, -1, 50, 50},
      {"parallel", {0, 0, 100, 100}, {0, 10, 100, 110}, 0, 0, 0},
      {"collinear", {0, 0, 100, 100}, {200, 200, 300, 300}, 0, 0, 0},
      {"both vertical", {5, 0, 5, 100}, {9, 0, 9, 100}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int32_t l1 = Line(c.a[0], c.a[1], c.a[2], c.a[3]);
    int32_t l2 = Line(c.b[0], c.b[1], c.b[2], c.b[3]);
    gCutPoint1X = gCutPoint1Y = 0;
    // 7 here and 5 for found are values no row expects, so an output the routine fails to set, or
    // a flag it touches, shows up.
    gSingleCutFlag = 7, gDoubleCutFlag = 7;
    int16_t found = 5;
    IntersectLineWithLine(l1, l2, found);
    EXPECT_EQ(found, c.found);
    if (c.found != 0) {
      EXPECT_EQ(gCutPoint1X, c.x);
      EXPECT_EQ(gCutPoint1Y, c.y);
    }
    EXPECT_EQ(gSingleCutFlag, 7);  // the line routine leaves the flags
  }
}

TEST_F(IntersectTest, LineWithArcCasesAndFlags) {
  // The arc runs from 0.5 down to 0.2 radians, yet the secant y = 0 cuts its circle at angles 0
  // and pi. Two cuts are still expected, because the whole circle counts.
  int32_t arc = Arc(0, 0, 1000, 0.5f, 0.2f);
  struct Case {
    const char* name;
    int32_t l[4];
    int16_t found, single, dbl;
  };
  const Case cases[] = {
      {"secant: two cuts", {-2000, 0, 2000, 0}, -1, 0, -1},
      {"passes at a distance", {-2000, 1500, 2000, 1600}, 0, 0, 0},
      {"vertical touching: D exactly 0", {1000, -500, 1000, 500}, -1, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int32_t line = Line(c.l[0], c.l[1], c.l[2], c.l[3]);
    int16_t found = 5;
    IntersectLineWithArc(line, arc, found);
    EXPECT_EQ(found, c.found);
    EXPECT_EQ(gSingleCutFlag, c.single);
    EXPECT_EQ(gDoubleCutFlag, c.dbl);
  }
}

// A line that ends on the circle and touches it there: whatever the rounded
// discriminant comes out as, the one cut is that end.
TEST_F(IntersectTest, TangentAtALineEndGivesThatEnd) {
  int32_t arc = Arc(300, -200, 5000, 0.1f, 0.0f);
  int negatives = 0, positives = 0;
  for (int k = 0; k < 72; ++k) {
    // The extra 0.013 radians keeps the tangent off the vertical: even at k = 0 the line's ends
    // differ by about 39 in x, so the slope below can be formed.
    const double t = k * 5.0 * 3.141592653589793 / 180 + 0.013;
    const int32_t tx = 300 + static_cast<int32_t>(std::lround(5000 * std::cos(t)));
    const int32_t ty = -200 + static_cast<int32_t>(std::lround(5000 * std::sin(t)));
    const int32_t qx = tx + static_cast<int32_t>(std::lround(-3000 * std::sin(t)));
    const int32_t qy = ty + static_cast<int32_t>(std::lround(3000 * std::cos(t)));
    // The touching end is given once as the line's first point and once as its second, since
    // either may be the tangent end.
    for (const bool endFirst : {true, false}) {
      int32_t line = endFirst ? Line(tx, ty, qx, qy) : Line(qx, qy, tx, ty);
      int16_t found = 5;
      IntersectLineWithArc(line, arc, found);
      SCOPED_TRACE(k);
      EXPECT_EQ(found, -1);
      EXPECT_EQ(gSingleCutFlag, -1);
      EXPECT_EQ(gDoubleCutFlag, 0);
      EXPECT_EQ(gCutPoint1X, tx);
      EXPECT_EQ(gCutPoint1Y, ty);
      // What the discriminant alone would have said, for the record.
      const double m = static_cast<double>(ty - qy) / (tx - qx);
      const double b = (static_cast<double>(qy) * tx - static_cast<double>(ty) * qx) / (tx - qx);
      // With y = m * x + b put into the circle about (300, -200), kk is b minus the centre's y and
      // h is the middle between the two roots. The sign of d would then mean two cuts or none.
      const double kk = b + 200, h = (300 - kk * m) / (m * m + 1);
      const double d = h * h + (5000.0 * 5000 - kk * kk - 300.0 * 300) / (m * m + 1);
      negatives += d < 0;
      positives += d > 0;
    }
  }
  // Rounding the ends to whole units pushes d to either side of 0. Both signs must occur, or the
  // test would not show that the end is found in both situations.
  EXPECT_GT(negatives, 0);
  EXPECT_GT(positives, 0);
}

TEST_F(IntersectTest, ArcWithArc) {
  struct Case {
    const char* name;
    int32_t c1x, c1y, r1, c2x, c2y, r2;
    int16_t found, unique, single, dbl;
    size_t boxes;
  };
  // Both flags are -1 for two rows without a cut, so the flags mean something only after found has
  // been checked. unique drops to 0 for equal circles alone; concentric circles of different
  // radius give no message.
  const Case cases[] = {
      {"touching circles: one cut", 0, 0, 100, 200, 0, 100, -1, -1, -1, 0, 0},
      {"touching one above the other", 0, 0, 100, 0, 300, 200, -1, -1, -1, 0, 0},
      {"crossing", 0, 0, 100, 100, 50, 100, -1, -1, 0, -1, 0},
      {"apart", 0, 0, 100, 500, 500, 100, 0, -1, 0, 0, 0},
      {"on one circle", 10, 10, 100, 10, 10, 100, 0, 0, -1, -1, 1},
      {"concentric", 10, 10, 100, 10, 10, 50, 0, -1, -1, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Start angles 0: the radii are exact.
    int32_t a = Arc(c.c1x, c.c1y, c.r1, 0.0f, 0.5f);
    int32_t b = Arc(c.c2x, c.c2y, c.r2, 0.0f, 2.0f);
    ui.boxes.clear();
    int16_t found = 5, unique = 5;
    IntersectArcWithArc(a, b, found, unique);
    EXPECT_EQ(found, c.found);
    EXPECT_EQ(unique, c.unique);
    EXPECT_EQ(gSingleCutFlag, c.single);
    EXPECT_EQ(gDoubleCutFlag, c.dbl);
    ASSERT_EQ(ui.boxes.size(), c.boxes);
    if (c.boxes == 1) {
      EXPECT_EQ(ui.boxes[0].prompt, "Die Bögen liegen auf einem Kreis.");
    }
  }
  int32_t a = Arc(0, 0, 100, 0.0f, 0.5f), b = Arc(200, 0, 100, 0.0f, 2.0f);
  int16_t found = 0, unique = 0;
  IntersectArcWithArc(a, b, found, unique);
  EXPECT_EQ(gCutPoint1X, 100);
  EXPECT_EQ(gCutPoint1Y, 0);
}

TEST_F(IntersectTest, PickNearerCutPointOrdersTheCuts) {
  struct Case {
    int32_t px, py;
    int32_t first[2], second[2];
  };
  for (const Case& c : {Case{0, 0, {10, 0}, {100, 0}}, Case{95, 0, {100, 0}, {10, 0}},
                        Case{55, 0, {100, 0}, {10, 0}}}) {  // equally far: they trade places
    gCutPoint1X = 10, gCutPoint1Y = 0, gCutPoint2X = 100, gCutPoint2Y = 0;
    // The first cut is passed in and the second is reached through the globals. A swap therefore
    // changes all four coordinates.
    PickNearerCutPoint(c.px, c.py, gCutPoint1X, gCutPoint1Y);
    EXPECT_EQ(gCutPoint1X, c.first[0]);
    EXPECT_EQ(gCutPoint2X, c.second[0]);
  }
}

TEST_F(IntersectTest, LinePointPositionTable) {
  struct Case {
    int32_t s[4], p[2];
    int16_t code;
  };
  // Code 2 is an end, 0 between the ends, 1 beyond the second point and -1 before the first. On a
  // line that is not vertical x alone decides, so (150, 77) is 1 although it lies off the line. On
  // a vertical line a different x gives -1.
  const Case cases[] = {
      {{0, 0, 100, 0}, {0, 0}, 2},     {{0, 0, 100, 0}, {100, 0}, 2},  {{0, 0, 100, 0}, {50, 0}, 0},
      {{0, 0, 100, 0}, {-5, 0}, -1},   {{0, 0, 100, 0}, {150, 77}, 1}, {{100, 0, 0, 0}, {-5, 0}, 1},
      {{5, 0, 5, 100}, {5, 50}, 0},    {{5, 0, 5, 100}, {5, 120}, 1},  {{5, 0, 5, 100}, {6, 50}, -1},
      {{5, 0, 5, 100}, {5, -1}, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(LinePointPosition(c.s[0], c.s[1], c.s[2], c.s[3], c.p[0], c.p[1]), c.code);
}

TEST_F(IntersectTest, ArcPointPositionTable) {
  // A clockwise arc from 90 degrees (first point) down to 0 (end point).
  struct Case {
    int32_t x, y;
    int16_t code;
  };
  for (const Case& c : {Case{0, 100, 1}, Case{100, 0, 1}, Case{71, 71, 0}, Case{-71, 71, -1}, Case{0, -100, -1},
                        Case{71, -71, -1}}) {
    int32_t x = c.x, y = c.y;
    // Here 1 stands for an end point, 0 for a point inside the arc and -1 for one outside. These
    // codes differ from those of LinePointPosition.
    EXPECT_EQ(ArcPointPosition(0, 100, 100, 0, 0, 0, 100, 1.570796f, 0.0f, x, y), c.code) << c.x << "," << c.y;
  }
  // A gap across 0: from 30 degrees clockwise to 300.
  int32_t x = 100, y = 0;
  // Clockwise from 30 to 300 degrees the arc covers 90 degrees and passes 0, so angle 0 is inside
  // although it is not between 300 and 30 as plain numbers.
  EXPECT_EQ(ArcPointPosition(87, 50, 50, -87, 0, 0, 100, 0.5235988f, 5.235988f, x, y), 0);
  x = 0, y = 100;
  EXPECT_EQ(ArcPointPosition(87, 50, 50, -87, 0, 0, 100, 0.5235988f, 5.235988f, x, y), -1);
}

TEST_F(IntersectTest, RandomCutsLieOnBothCarriers) {
  // The fixed seed gives the same cases on each run with the same standard library, so a failing k
  // can be repeated.
  std::mt19937 rng(25);
  std::uniform_int_distribution<int32_t> coord(-20000, 20000);
  std::uniform_int_distribution<int32_t> radius(50, 15000);
  int lineCuts = 0, arcCuts = 0, circleCuts = 0;
  for (int k = 0; k < 400; ++k) {
    SCOPED_TRACE(k);
    // Line and circle.
    const int32_t cx = coord(rng), cy = coord(rng), r = radius(rng);
    const int32_t ax = coord(rng), ay = coord(rng), bx = coord(rng), by = coord(rng);
    if (ax == bx && ay == by) continue;
    int32_t arc = Arc(cx, cy, r, 1.0f, 0.5f);
    const ElementRecord& ar = ElementAt(arc);
    // The arc keeps its start point in whole units, so its real radius differs slightly from r.
    // The distances are measured against the radius the record yields.
    const double rr = std::hypot(ar.x1 - cx, ar.y1 - cy);
    int32_t line = Line(ax, ay, bx, by);
    int16_t found = 5;
    IntersectLineWithArc(line, arc, found);
    if (found == -1 && gDoubleCutFlag == 0 && gSingleCutFlag == -1) {
      EXPECT_LE(LineDistance(ax, ay, bx, by, gCutPoint1X, gCutPoint1Y), 1.0);
      EXPECT_LE(CircleDistance(cx, cy, std::round(rr), gCutPoint1X, gCutPoint1Y), 1.0);
      ++arcCuts;
    } else if (found == -1 && gSingleCutFlag == 0) {
      for (const auto& [x, y] : {std::pair{gCutPoint1X, gCutPoint1Y}, std::pair{gCutPoint2X, gCutPoint2Y}}) {
        EXPECT_LE(LineDistance(ax, ay, bx, by, x, y), 1.0);
        EXPECT_LE(CircleDistance(cx, cy, std::round(rr), x, y), 1.0);
      }
      ++arcCuts;
      // The nearer cut comes first after PickNearerCutPoint.
      const int32_t px = coord(rng), py = coord(rng);
      const double d1 = std::hypot(gCutPoint1X - px, gCutPoint1Y - py);
      const double d2 = std::hypot(gCutPoint2X - px, gCutPoint2Y - py);
      PickNearerCutPoint(px, py, gCutPoint1X, gCutPoint1Y);
      EXPECT_LE(std::hypot(gCutPoint1X - px, gCutPoint1Y - py), std::hypot(gCutPoint2X - px, gCutPoint2Y - py));
      EXPECT_DOUBLE_EQ(std::min(d1, d2), std::hypot(gCutPoint1X - px, gCutPoint1Y - py));
    } else if (found == 0) {
      // Without a cut the centre must be farther from the line than the radius, less one unit for
      // rounding.
      EXPECT_GT(LineDistance(ax, ay, bx, by, cx, cy), rr - 1.0);
    }
    // Two lines at a clear angle.
    const int32_t qx = coord(rng), qy = coord(rng), sx = coord(rng), sy = coord(rng);
    // The remainder by pi makes a line and its reverse count as the same direction. Pairs closer
    // than 0.35 radians, about 20 degrees, are left out.
    const double angle = std::abs(std::remainder(std::atan2(by - ay, bx - ax) - std::atan2(sy - qy, sx - qx), 3.141592653589793));
    if ((qx != sx || qy != sy) && angle > 0.35 && angle < 2.8) {
      int32_t other = Line(qx, qy, sx, sy);
      found = 5;
      IntersectLineWithLine(line, other, found);
      ASSERT_EQ(found, -1);
      if (std::abs(gCutPoint1X) < 60000 && std::abs(gCutPoint1Y) < 60000) {
        EXPECT_LE(LineDistance(ax, ay, bx, by, gCutPoint1X, gCutPoint1Y), 1.0);
        EXPECT_LE(LineDistance(qx, qy, sx, sy, gCutPoint1X, gCutPoint1Y), 1.0);
        ++lineCuts;
      }
    }
    // Two circles.
    const int32_t dx = coord(rng), dy = coord(rng), r2 = radius(rng);
    int32_t arc2 = Arc(dx, dy, r2, 2.0f, 1.0f);
    const double rr2 = std::hypot(ElementAt(arc2).x1 - dx, ElementAt(arc2).y1 - dy);
    int16_t unique = 5;
    found = 5;
    IntersectArcWithArc(arc, arc2, found, unique);
    if (found == -1 && gSingleCutFlag == 0) {
      for (const auto& [x, y] : {std::pair{gCutPoint1X, gCutPoint1Y}, std::pair{gCutPoint2X, gCutPoint2Y}}) {
        EXPECT_LE(CircleDistance(cx, cy, rr, x, y), 1.0);
        EXPECT_LE(CircleDistance(dx, dy, rr2, x, y), 1.0);
      }
      ++circleCuts;
    }
  }
  // The branches above check nothing when no cut is found, so these minimum counts keep the test
  // from passing empty.
  EXPECT_GT(lineCuts, 50);
  EXPECT_GT(arcCuts, 50);
  EXPECT_GT(circleCuts, 30);
}

}  // namespace
