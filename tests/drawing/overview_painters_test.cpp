// The overview's curve, octagon, slot and dimension painters.
#include <gtest/gtest.h>

#include "core/state.h"
#include "drawing/overview/overview_painters.h"
#include "drawing/state.h"
#include "overview_fixture.h"

namespace {

using OverviewPaintersTest = OverviewTest;

// The expected count is the larger of two rules. A straight run of 10,000 gives 10,000 / 100 = 100
// segments. The closed square is 600 long and would give only 6, so its 4 records at 3 segments
// apiece decide: 12.
TEST_F(OverviewPaintersTest, CurveSegmentsFollowTheControlPolygon) {
  struct Case {
    std::vector<std::pair<int32_t, int32_t>> points;
    size_t segments;
  } cases[] = {
      {{{0, 0}, {10000, 0}}, 100},                             // round(10,000 / 100)
      {{{0, 0}, {150, 0}, {150, 150}, {0, 150}, {0, 0}}, 12},  // 600 long: 3 x 4 records
  };
  for (const Case& c : cases) {
    for (int16_t type : {kElCurveInterpolation, kElCurveApproximation}) {
      // Runs pile up in the store over the loops, so the painter is handed the index of the run
      // just appended, and the log is cleared to count that run alone.
      const int32_t first = AppendRun(type, c.points);
      pic.log.Clear();
      int16_t error = 0;
      DrawOverviewCurve(pic, first, kRed, error);
      EXPECT_EQ(error, 0);
      EXPECT_EQ(pic.log.Named("WinLongLineVE").size(), c.segments) << type << " " << c.points.size();
    }
  }
}

TEST_F(OverviewPaintersTest, HelpLinesDrawTheControlPolygonFirst) {
  gShowHelpLines = -1;
  const int32_t first = AppendRun(kElCurveInterpolation, {{0, 0}, {150, 0}, {150, 150}, {0, 150}, {0, 0}});
  int16_t error = 0;
  pic.log.Clear();
  DrawOverviewCurve(pic, first, kRed, error);
  const auto lines = pic.log.Named("WinLongLineVE");
  // The square's 4 sides come first, in layer colour 10 and dash pattern 7, then the same 12 curve
  // segments as without help lines. Index 4 is therefore the first curve segment, in the colour
  // passed in.
  ASSERT_EQ(lines.size(), 4u + 12u);
  EXPECT_EQ(lines[0].ToString(), "WinLongLineVE(0, 0, 150, 0, " + std::to_string(gLayerColors[10]) + ", " +
                                     std::to_string(gLineDashPatterns[7]) + ", 1)");
  EXPECT_EQ(lines[4].Int(4), kRed);
}

TEST_F(OverviewPaintersTest, Interpolation3DAlternatesItsSegments) {
  const int32_t first = AppendRun(kEl3DInterpolation, {{0, 0}, {10000, 0}});
  int16_t error = 0;
  pic.log.Clear();
  DrawOverview3DInterpolation(pic, first, kRed, error);
  const auto lines = pic.log.Named("WinLongLineVE");
  ASSERT_EQ(lines.size(), 100u);
  // Segments with an even index take the passed colour, those with an odd one layer colour 10.
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(lines[i].Int(4), i % 2 == 0 ? kRed : gLayerColors[10]) << i;
}

TEST_F(OverviewPaintersTest, OctagonHalfSides) {
  // The radius reaches to the middle of a side, not to a corner, so half a side is radius x
  // tan(22.5 degrees): 370 x 0.41421 = 153.26, giving 153, and 600 x 0.41421 = 248.5, giving 249.
  // Radius 0 still makes eight lines, all without length.
  for (auto [radius, half] : {std::pair{370, 153}, std::pair{600, 249}, std::pair{222, 92}, std::pair{0, 0}}) {
    pic.log.Clear();
    DrawOverviewOctagon(pic, 0, 0, radius, kRed);
    const auto lines = pic.log.Named("WinLongLineVE");
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0].ToString(), "WinLongLineVE(" + std::to_string(-radius) + ", " + std::to_string(-half) + ", " +
                                       std::to_string(-radius) + ", " + std::to_string(half) + ", 255, -1, 1)");
  }
}

TEST_F(OverviewPaintersTest, SlotOppositeAngleAndFullCircle) {
  ElementRecord r = Element(kElSlot, 0, 0, 1000, 1000);  // L = W: one full circle
  r.angle1 = 0.0f;
  r.angle2 = 4.0f;
  pic.log.Clear();
  DrawOverviewSlot(pic, r, kRed, 0);
  const auto arcs = pic.log.Named("WinLongArcVE");
  ASSERT_EQ(arcs.size(), 2u);
  // The opposite angle is 4 + pi = 7.141593, past a full turn, so one turn is taken off.
  EXPECT_NEAR(arcs[0].Float(5), 0.858408f, 1e-6f);  // 7.141593 - 6.283185
  EXPECT_EQ(arcs[0].Int(0), arcs[1].Int(0));
  EXPECT_EQ(arcs[0].Int(1), arcs[1].Int(1));
  const auto sides = pic.log.Named("WinLongLineVE");
  ASSERT_EQ(sides.size(), 2u);
  EXPECT_EQ(sides[0].Int(0), sides[0].Int(2)) << "straight sides of length 0";
}

TEST_F(OverviewPaintersTest, DimensionOfValueZeroHasNoTextAndNoMarker) {
  // 500 long: shorter than the needed room of 600, so the outside form.
  ElementRecord r = Element(kElDimHorizontal, 1000, 2000, 1500, 1000);
  r.measure = 0;
  r.value104 = 250;
  pic.log.Clear();
  DrawOverviewDimension(pic, r, kRed);
  EXPECT_TRUE(pic.log.Named("cTextOut").empty());
  EXPECT_TRUE(pic.log.Named("SetPixel").empty()) << "no point marker in the overview";
  const auto lines = pic.log.Named("WinLongLineVE");
  ASSERT_EQ(lines.size(), 3u);
  // The line runs 600 past both measured ends: 1000 - 600 = 400 and 1500 + 600 = 2100.
  EXPECT_EQ(lines[0].ToString(), "WinLongLineVE(400, 2000, 2100, 2000, 255, -1, 1)");
  EXPECT_EQ(pic.log.Named("DrawArrow").size(), 2u);
  r.measure = 1234;
  pic.log.Clear();
  DrawOverviewDimension(pic, r, kRed);
  EXPECT_EQ(pic.log.Named("cTextOut").size(), 1u);
  ElementRecord info = Element(kElInfoToday, 0, 0, 0, 0);
  pic.log.Clear();
  DrawOverviewDimension(pic, info, kRed);
  EXPECT_TRUE(pic.log.calls.empty());
}

}  // namespace
