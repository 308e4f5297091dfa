// The drawing library's frame mapping and curve maths.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/draw_library.h"

namespace {

// The frame mapping is set through free functions and outlives a test. Resetting it in TearDown
// also covers tests that stop at a failed assertion.
class DrawLibraryTest : public ::testing::Test {
 protected:
  void TearDown() override { ResetDrawFrameMapping(); }
};

TEST_F(DrawLibraryTest, FrameMappingRoundsHalvesToEven) {
  // The scale is 1/64 pixel per unit, exact in binary, so the halves below are true halves. The
  // window is 20000 by 32000 units, which makes 312.5 by 500 pixels; 312.5 rounds to the even 312.
  SetDrawFrame(312, 500, -1000, 19000, -500, 31500, 0.015625f);
  struct Case {
    int32_t x, y, px, py;
  };
  // Pixel y counts downwards while y in the window counts upwards: 96 units above the lower edge
  // are 1.5 pixels, which gives 498 of 500.
  const Case cases[] = {
      {-1000, -500, 0, 500},     // the window's corner is the bottom left pixel
      {19000, 31500, 312, 0},
      {-1000 + 32, -500, 0, 500},   // 0.5 pixel rounds to the even 0
      {-1000 + 96, -500 + 96, 2, 498},  // 1.5 rounds to 2
      {-1000 + 160, -500, 2, 500},  // 2.5 rounds to 2
  };
  for (const Case& c : cases) {
    // No case expects -1, so an output left unwritten fails the comparison.
    int32_t px = -1, py = -1;
    MillimeterToPixel(c.x, c.y, px, py);
    EXPECT_EQ(px, c.px) << c.x;
    EXPECT_EQ(py, c.py) << c.y;
  }
  int32_t x = 0, y = 0;
  // The way back: 156 * 64 - 1000 = 8984, and (500 - 250) * 64 - 500 = 15500.
  PixelToMillimeter(x, y, 156, 250);
  EXPECT_EQ(x, 8984);
  EXPECT_EQ(y, 15500);
  // Far outside the frame the pixel saturates instead of wrapping round.
  SetDrawFrame(100, 100, 0, 5, 0, 5, 20.0f);
  int32_t px = 0, py = 0;
  // 2000000000 * 20 is far beyond 32 bits. A wrapped result could land inside the frame or turn
  // negative, so the test only asks for a value past the edge.
  MillimeterToPixel(2000000000, -2000000000, px, py);
  EXPECT_GT(px, 100);
  EXPECT_GT(py, 100);
}

TEST_F(DrawLibraryTest, ZeroScaleInverseGivesTheCorner) {
  SetDrawFrame(100, 100, 300, 400, 500, 600, 0.0f);
  int32_t x = 0, y = 0;
  // A scale of zero has no inverse; the result is the lower x and y of the window instead of a
  // division by zero.
  PixelToMillimeter(x, y, 50, 50);
  EXPECT_EQ(x, 300);
  EXPECT_EQ(y, 500);
}

// Fills the nodes from index 0, unlike Interp below, which starts at 1.
std::vector<ApproximationNode> Nodes(const std::vector<std::pair<int, int>>& pts) {
  std::vector<ApproximationNode> n;
  for (auto [x, y] : pts) n.push_back({double(x), double(y)});
  return n;
}

TEST_F(DrawLibraryTest, ApproximationStartsAndEndsAtTheEndsAndStaysInside) {
  const auto nodes = Nodes({{0, 0}, {1000, 3000}, {3000, 3000}, {4000, 0}, {6000, 1000}});
  // 40 segments have 41 points, and the return value is the index of the last one. The third
  // argument is the last node's index, here 4 for five nodes.
  std::vector<CurvePoint> out(41);
  ASSERT_EQ(CalcApproximation(nodes, out, 4, 40), 40);
  EXPECT_EQ(out[0].x, 0);
  EXPECT_EQ(out[0].y, 0);
  EXPECT_EQ(out[40].x, 6000);
  EXPECT_EQ(out[40].y, 1000);
  for (const CurvePoint& p : out) {
    // The limits are the smallest and largest coordinates of the control points.
    EXPECT_GE(p.x, 0);
    EXPECT_LE(p.x, 6000);
    EXPECT_GE(p.y, 0);
    EXPECT_LE(p.y, 3000);
  }
  // It does not pass through the inner control points.
  EXPECT_TRUE(std::none_of(out.begin(), out.end(), [](const CurvePoint& p) { return p.x == 1000 && p.y == 3000; }));
  // The same polygon gives the same points.
  std::vector<CurvePoint> again(41);
  CalcApproximation(nodes, again, 4, 40);
  for (size_t i = 0; i < out.size(); ++i) {
    EXPECT_EQ(again[i].x, out[i].x);
    EXPECT_EQ(again[i].y, out[i].y);
  }
}

TEST_F(DrawLibraryTest, ApproximationOfTwoPointsIsTheEvenlyDividedLine) {
  const auto nodes = Nodes({{0, 0}, {1000, -500}});
  std::vector<CurvePoint> out(11);
  ASSERT_EQ(CalcApproximation(nodes, out, 1, 10), 10);
  for (int i = 0; i <= 10; ++i) {
    EXPECT_EQ(out[i].x, 100 * i);
    EXPECT_EQ(out[i].y, -50 * i);
  }
}

TEST_F(DrawLibraryTest, ApproximationNeverWritesPastItsArray) {
  const auto nodes = Nodes({{0, 0}, {1000, 1000}, {2000, 0}});
  std::vector<CurvePoint> buffer(10, CurvePoint{-7, -7});
  // Five slots hold the points 0 to 4, so the 100 segments asked for are cut to 4. The -7 behind
  // them lies outside the curve's range and would show a stray write.
  EXPECT_EQ(CalcApproximation(nodes, std::span(buffer).first(5), 2, 100), 4);
  for (size_t i = 5; i < buffer.size(); ++i) EXPECT_EQ(buffer[i].x, -7);
}

// CalcInterpolation takes its nodes from index 1, so element 0 stays a filler and the vector is
// one longer than the number of points passed along with it.
std::vector<InterpolationNode> Interp(const std::vector<std::pair<int, int>>& pts) {
  std::vector<InterpolationNode> n(pts.size() + 1);
  for (size_t k = 0; k < pts.size(); ++k) {
    n[k + 1].x = pts[k].first;
    n[k + 1].y = pts[k].second;
  }
  return n;
}

TEST_F(DrawLibraryTest, InterpolationPassesThroughTheControlPoints) {
  const std::vector<std::pair<int, int>> pts = {{0, 0}, {1000, 2000}, {3000, 2500}, {4000, 0}};
  const auto nodes = Interp(pts);
  std::vector<CurvePoint> out(400);
  // Total chord length about 6798; a step of 20 gives about 340 segments.
  const int16_t s = CalcInterpolation(nodes, out, 4, 20.0f);
  ASSERT_GT(s, 300);
  ASSERT_LT(s, 400);
  EXPECT_EQ(out[0].x, 0);
  EXPECT_EQ(out[s].x, 4000);
  EXPECT_EQ(out[s].y, 0);
  // The curve is only sampled, about every 20 units, so a control point may lie some 10 units from
  // the nearest sample; 15 leaves room for rounding.
  for (auto [x, y] : pts) {
    double best = 1e9;
    for (int16_t i = 0; i <= s; ++i) best = std::min(best, std::hypot(out[i].x - x, out[i].y - y));
    EXPECT_LT(best, 15.0) << x << "," << y;
  }
}

TEST_F(DrawLibraryTest, InterpolationSegmentsClampToTheArray) {
  const auto nodes = Interp({{0, 0}, {5000, 0}, {5000, 5000}});
  std::vector<CurvePoint> buffer(20, CurvePoint{-7, -7});
  // Chords of 10000 units at a step of 1 ask for about 10000 segments, but nine slots allow 8. The
  // curve gets coarser and still ends at the last control point.
  EXPECT_EQ(CalcInterpolation(nodes, std::span(buffer).first(9), 3, 1.0f), 8);
  EXPECT_EQ(buffer[8].x, 5000);
  EXPECT_EQ(buffer[8].y, 5000);
  for (size_t i = 9; i < buffer.size(); ++i) EXPECT_EQ(buffer[i].x, -7);
}

TEST_F(DrawLibraryTest, InterpolationOfRepeatedAndEqualPoints) {
  // Repeated neighbours carry no chord; the curve is still finite.
  const auto nodes = Interp({{0, 0}, {0, 0}, {1000, 0}, {1000, 0}, {2000, 1000}});
  std::vector<CurvePoint> out(100);
  const int16_t s = CalcInterpolation(nodes, out, 5, 50.0f);
  ASSERT_GT(s, 0);
  EXPECT_EQ(out[s].x, 2000);
  // The control points reach y = 1000; the limit allows some overshoot but catches a curve thrown
  // off by a chord of length zero.
  for (int16_t i = 0; i <= s; ++i) EXPECT_LT(std::abs(out[i].y), 2000);
  // All points equal: the point, three segments a side.
  const auto same = Interp({{7, 9}, {7, 9}, {7, 9}});
  // Length and step are both zero here, so the count cannot come from dividing them: two sides of
  // three segments give 6.
  EXPECT_EQ(CalcInterpolation(same, out, 3, 0.0f), 6);
  EXPECT_EQ(out[6].x, 7);
  EXPECT_EQ(out[6].y, 9);
}

}  // namespace
