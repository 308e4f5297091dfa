// The perspective view's rasterisers on small pixel buffers, under simple
// projections whose pixels are easy to foretell.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

#include "core/state.h"
#include "model3d/perspective/perspective_raster.h"
#include "view3d/perspective_projection.h"
#include "view3d/raster_surface.h"

namespace {

using Pixels = std::set<std::pair<int32_t, int32_t>>;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr int32_t kSize = 40;

class PerspectiveRasterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gWorkpieceZeroX = gWorkpieceZeroY = 0;
    gPerspClipLeft = 0, gPerspClipTop = 0, gPerspClipRight = kSize, gPerspClipBottom = kSize;
    gPerspBaseScale = 1, gPerspZoom = 1, gPerspLift = 0;
    TopView();
    pic.Clear();
  }
  void TearDown() override { gWorkpieceZeroX = gWorkpieceZeroY = 0; }
  // x to the right, Y up the screen, Z up as well: a flat element at depth 0
  // lands at sx = x + 1, sy = 39 - y.
  static void TopView() { gPerspXAxisDx = 1, gPerspXAxisDrop = 0, gPerspYAxisDx = 0, gPerspYAxisRise = 1; }
  // x and Y both to the right, only Z up: upright elements show their shape,
  // flat ones collapse onto one row.
  static void FrontView() { gPerspXAxisDx = 1, gPerspXAxisDrop = 0, gPerspYAxisDx = 1, gPerspYAxisRise = 0; }
  Pixels Set() const {
    Pixels out;
    for (int32_t y = 0; y < kSize; ++y)
      for (int32_t x = 0; x < kSize; ++x)
        if (pic.Pixel(x, y) != kWhite) out.insert({x, y});
    return out;
  }
  // The pixels of a circle of radius r about the top view's (cx, cy) whose
  // angle (counterclockwise, y up) lies within [from, to] degrees.
  static Pixels Within(const Pixels& circle, int32_t cx, int32_t cy, double from, double to) {
    Pixels out;
    for (const auto& [x, y] : circle) {
      double a = std::atan2(static_cast<double>((39 - y) - cy), static_cast<double>((x - 1) - cx)) * 180 / M_PI;
      if (a < 0) a += 360;
      if (a >= from - 1e-9 && a <= to + 1e-9) out.insert({x, y});
    }
    return out;
  }
  RasterView3DSurface pic{kSize, kSize, kWhite};
};

TEST_F(PerspectiveRasterTest, SegmentsStepTheirDashCounterPerMajorAndMinorStep) {
  struct Case {
    const char* name;
    int32_t x1, y1, x2, y2;
    int16_t pattern;
    Pixels expected;
  } cases[] = {
      {"one pixel", 5, 5, 5, 5, -1, {{6, 34}}},
      {"solid horizontal", 2, 3, 6, 3, -1, {{3, 36}, {4, 36}, {5, 36}, {6, 36}, {7, 36}}},
      {"0x8888 horizontal: pixels 3, 7, 11", 0, 0, 12, 0, static_cast<int16_t>(0x8888), {{4, 39}, {8, 39}, {12, 39}}},
      // 45 degrees: x is the major axis and k moves twice per step, so
      // every pixel falls on an even count.
      {"45 degrees, even counts", 0, 0, 3, 3, 0x5555, {{1, 39}, {2, 38}, {3, 37}, {4, 36}}},
      {"45 degrees, odd counts", 0, 0, 3, 3, static_cast<int16_t>(0xAAAA), {}},
      {"steep, backwards", 2, 4, 1, 0, -1, {{3, 35}, {3, 36}, {2, 37}, {2, 38}, {2, 39}}},
  };
  for (const Case& c : cases) {
    pic.Clear();
    DrawPerspectiveLine(pic, c.x1, c.y1, c.x2, c.y2, 0, 0, 0, c.pattern, 1);
    EXPECT_EQ(Set(), c.expected) << c.name;
  }
}

TEST_F(PerspectiveRasterTest, FarEndsAreClippedIn32BitsWithoutWrapping) {
  // The same row as a segment that ends at the picture's right edge.
  DrawPerspectiveLine(pic, 30, 10, 100, 10, 0, 0, 0, -1, 1);
  const Pixels nearOnly = Set();
  pic.Clear();
  DrawPerspectiveLine(pic, 30, 10, 2000000000, 10, 0, 0, 0, -1, 1);
  EXPECT_EQ(Set(), nearOnly);
  // Far off to the left and back: the visible part is the whole row.
  pic.Clear();
  DrawPerspectiveLine(pic, -2000000000, 20, 2000000000, 20, 0, 0, 0, -1, 1);
  EXPECT_EQ(Set().size(), static_cast<size_t>(kSize));
  // 65546 would be 10 in 16 bits: nothing lands in the picture.
  pic.Clear();
  DrawPerspectivePointMarker(pic, 65546, 10, 0, 0, 0);
  DrawPerspectiveCircle(pic, 65546, 10, 0, 3, 0, 0, -1, 1);
  DrawPerspectiveLine(pic, 65546, 10, 65550, 12, 0, 0, 0, -1, 1);
  EXPECT_TRUE(Set().empty());
  // A pixel on the right or bottom bound passes the test but lies past the
  // buffer: it is dropped, the rest is drawn.
  pic.Clear();
  DrawPerspectiveLine(pic, 35, 0, 45, 0, 0, 0, 0, -1, 1);
  EXPECT_EQ(Set().size(), 4u);  // x 36 .. 39
}

TEST_F(PerspectiveRasterTest, CirclesAndArcsByOctants) {
  DrawPerspectiveCircle(pic, 10, 10, 0, 0, 0, 0, -1, 1);
  EXPECT_EQ(Set(), (Pixels{{11, 29}}));  // radius 0: the centre only

  pic.Clear();
  DrawPerspectiveCircle(pic, 18, 18, 0, 16, 0, 0, -1, 1);
  const Pixels circle = Set();
  for (const auto& [x, y] : circle) {
    const double r = std::hypot((x - 1) - 18.0, (39 - y) - 18.0);
    EXPECT_NEAR(r, 16, 1.2) << x << "," << y;
  }
  struct Case {
    const char* name;
    float a0, a1;
    double from, to;  // degrees drawn; from > to runs through 0
    Pixels also;      // single end points beyond that range
  } cases[] = {
      {"quarter", 0, static_cast<float>(M_PI / 2), 0, 90, {}},
      {"long way round", static_cast<float>(M_PI / 2), 0, 90, 360, {{35, 21}}},
      {"all but 30 to 40 degrees", static_cast<float>(40 * M_PI / 180), static_cast<float>(30 * M_PI / 180), 40, 30,
       {}},
  };
  const auto inside = [](double a, double from, double to, double slack) {
    if (from <= to) return a >= from + slack && a <= to - slack;
    return a >= from + slack || a <= to - slack;
  };
  for (const Case& c : cases) {
    pic.Clear();
    DrawPerspectiveArc(pic, 18, 18, 0, 16, 0, 0, c.a0, c.a1, -1, 1);
    const Pixels got = Set();
    const Pixels all = Within(circle, 18, 18, 0, 360);
    int32_t missing = 0;
    for (const auto& p : all) {
      const double a = std::atan2(static_cast<double>((39 - p.second) - 18), static_cast<double>((p.first - 1) - 18)) *
                       180 / M_PI;
      const double deg = a < 0 ? a + 360 : a;
      // Well inside the range: drawn; well outside: not, but for the ends.
      if (inside(deg, c.from, c.to, 3)) {
        EXPECT_TRUE(got.count(p)) << c.name << " " << deg;
      }
      if (!inside(deg, c.from, c.to, -3) && !c.also.count(p)) {
        EXPECT_FALSE(got.count(p)) << c.name << " " << deg;
      }
      missing += got.count(p) == 0;
    }
    for (const auto& p : got) EXPECT_TRUE(circle.count(p)) << c.name;
    for (const auto& p : c.also) EXPECT_TRUE(got.count(p)) << c.name;
    EXPECT_GT(missing, 0) << c.name;
  }
}

TEST_F(PerspectiveRasterTest, ArcAnglesAreBroughtIntoOneTurn) {
  struct Case {
    double angle, normalised;
    int16_t octant;
  } cases[] = {
      {0, 0, 0},
      {M_PI / 2, M_PI / 2, 2},  // a hair below the boundary counts above
      {static_cast<float>(2 * M_PI), static_cast<float>(2 * M_PI) - 2 * M_PI, 0},
      {-M_PI / 2, 1.5 * M_PI, 6},
      {2 * M_PI + 0.5, 0.5, 0},
      {-7 * M_PI / 4 - 4 * M_PI, M_PI / 4, 1},
  };
  for (const Case& c : cases) {
    const double n = NormalisePerspectiveAngle(c.angle);
    EXPECT_NEAR(n, c.normalised, 1e-9) << c.angle;
    EXPECT_EQ(PerspectiveArcOctant(n), c.octant) << c.angle;
  }
  EXPECT_EQ(NormalisePerspectiveAngle(NAN), 0);
  // A negative start draws as its angle one turn up.
  DrawPerspectiveArc(pic, 15, 15, 0, 8, 0, 0, static_cast<float>(-M_PI / 2), 0, -1, 1);
  const Pixels negative = Set();
  pic.Clear();
  DrawPerspectiveArc(pic, 15, 15, 0, 8, 0, 0, static_cast<float>(1.5 * M_PI), 0, -1, 1);
  EXPECT_EQ(Set(), negative);
  EXPECT_FALSE(negative.empty());
}

TEST_F(PerspectiveRasterTest, PointMarkersLieFlatOrStandUpright) {
  FrontView();
  DrawPerspectivePointMarker(pic, 10, 15, 5, 0, 0);
  // Flat: all 18 cells at height 5, spread along one row.
  Pixels flat = Set();
  std::set<int32_t> rows;
  for (const auto& p : flat) rows.insert(p.second);
  EXPECT_EQ(rows, (std::set<int32_t>{34}));
  pic.Clear();
  DrawPerspectivePointMarker(pic, 10, 15, 5, 1, 0x0000FF);  // red
  const Pixels upright = Set();
  EXPECT_EQ(upright.size(), 18u);
  rows.clear();
  for (const auto& p : upright) rows.insert(p.second);
  // Rows j = -2 .. 3 at heights 13 .. 18 about the point's y of 15.
  EXPECT_EQ(rows, (std::set<int32_t>{21, 22, 23, 24, 25, 26}));
  EXPECT_EQ(pic.Pixel(16, 24), 0xFF0000u);
}

TEST_F(PerspectiveRasterTest, OriginAndPenWidth) {
  gWorkpieceZeroX = 10, gWorkpieceZeroY = 5;
  DrawPerspectiveLine(pic, 0, 0, 0, 0, -5, 0, 0, -1, 1);
  EXPECT_EQ(Set(), (Pixels{{11, 34}}));  // x + 10, y + 5, depth -5 + 5
  pic.Clear();
  DrawPerspectiveLine(pic, 0, 0, 0, 0, -5, 0, 0, -1, 3);
  EXPECT_EQ(Set().size(), 9u);
}

}  // namespace
