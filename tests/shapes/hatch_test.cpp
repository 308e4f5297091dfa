// Hatching picked contours: following the contour, the scan-line family and
// the pairing of crossings.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "core/state.h"
#include "files/state.h"
#include "shapes/hatch/contour_hatching.h"
#include "shapes/state.h"
#include "startup/state.h"
#include "shapes_fixture.h"

namespace {

// Builds contours from elements, hatches them from one picked element and checks the lines that
// were appended. Hatch notes the element count before it calls HatchPickedContour, and HatchLines
// returns what was added since, so the contour itself is not among the results. Spacing, direction
// and layer choice are globals that a test sets before the call. The last tests skip the contour
// following: they hand segments to the scan-line generator, or to the collecting and pairing of
// crossings. Coordinates are hundredths of a millimetre.
class HatchTest : public ShapesTest {
 protected:
  // Layer 9 gets a colour of its own and the current layer is another one, so a line on the wrong
  // layer or in the wrong colour shows up.
  void SetUp() override {
    ShapesTest::SetUp();
    gLayerColors[9] = 909;
    gCurrentLayer = 3;
  }
  int32_t Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    return AppendElement(Make(kElLine, x1, y1, x2, y2));
  }
  // A polygon run through the points (sequence numbers 1, 2, ...).
  int32_t Polygon(const std::vector<std::pair<int32_t, int32_t>>& p) {
    // n points give n - 1 parts, so a closed contour has to repeat its first point at the end. The
    // index of the first part is returned as the one to pick.
    int32_t first = 0;
    for (size_t i = 0; i + 1 < p.size(); ++i) {
      ElementRecord r = Make(kElPolygon, p[i].first, p[i].second, p[i + 1].first, p[i + 1].second);
      r.runSeq = static_cast<int32_t>(i + 1);
      const int32_t index = AppendElement(r);
      if (i == 0) first = index;
    }
    return first;
  }
  HatchOutcome Hatch(int32_t picked) {
    first_ = gElementCount;
    // The mask 511 has its nine lowest bits set. A test that needs another mask calls
    // HatchPickedContour itself and must set first_ beforehand.
    return HatchPickedContour(picked, 511, ElementRecord{});
  }
  std::vector<ElementRecord> HatchLines() { return ElementsFrom(first_); }

  int32_t first_ = 0;
};

TEST_F(HatchTest, ARectangleGetsVerticalLinesOnLayerNineBetweenItsLongSides) {
  ElementRecord rect = Make(kElRectangle, 0, 0, 10000, 5000);
  // The second side runs along angle2, so a quarter turn sets the rectangle upright: x 0 to 10000,
  // y 0 to 5000.
  rect.angle2 = static_cast<float>(std::numbers::pi / 2);
  const int32_t picked = AppendSelected(rect);
  // An arbitrary mark that must come through the hatch unchanged.
  gProgramAppendIndex = 5;
  gProgramOutdated = 0;
  const HatchOutcome outcome = Hatch(picked);
  EXPECT_EQ(outcome.status, 0);
  const std::vector<ElementRecord> lines = HatchLines();
  ASSERT_EQ(lines.size(), 10u);
  for (size_t i = 0; i < lines.size(); ++i) {
    // Ten spacings of 1000 fit the width of 10000, and the family is centred, so it starts half a
    // spacing in: 500, 1500, up to 9500.
    const int32_t x = 500 + 1000 * static_cast<int32_t>(i);
    EXPECT_EQ(lines[i].type, kElLine);
    EXPECT_EQ(lines[i].layer, 9);
    EXPECT_EQ(lines[i].color, 909);
    EXPECT_EQ(lines[i].linePattern, -1);
    EXPECT_EQ(std::vector<int32_t>({lines[i].x1, lines[i].y1, lines[i].x2, lines[i].y2}),
              std::vector<int32_t>({x, 0, x, 5000}));
  }
  // The program list is not used as scratch; new elements make it outdated.
  EXPECT_EQ(gProgramAppendIndex, 5);
  EXPECT_NE(gProgramOutdated, 0);
  EXPECT_EQ(ElementAt(picked).state, 0) << "a hatch clears the selection";
}

TEST_F(HatchTest, FourSeparateLinesCloseWhicheverSideIsPicked) {
  // Drawn in mixed directions.
  const int32_t sides[] = {Line(0, 0, 10000, 0), Line(10000, 10000, 10000, 0), Line(10000, 10000, 0, 10000),
                           Line(0, 0, 0, 10000)};
  for (const int32_t picked : sides) {
    SCOPED_TRACE(picked);
    Hatch(picked);
    ASSERT_EQ(HatchLines().size(), 10u);
    // The fourth line of the family: 500 + 3 x 1000.
    EXPECT_EQ(HatchLines()[3].x1, 3500);
    EXPECT_EQ(HatchLines()[3].y1, 0);
    EXPECT_EQ(HatchLines()[3].y2, 10000);
    gElementCount = first_;  // the hatch of the next pick replaces this one
  }
}

TEST_F(HatchTest, AnArcDrawnAgainstTheChainIsFollowedBackwards) {
  // The picked line ends at (0, 0), which is the end point of the arc and not its start. The chain
  // can go on only if the arc is run from its end back to its start.
  const int32_t picked = Line(0, 10000, 0, 0);
  // Clockwise from the top, through the right half, to the bottom.
  ElementRecord arc = Make(kElArc, 0, 10000, 0, 5000);
  // An arc keeps its start in x1, y1 and its centre in x2, y2, here a radius of 5000 around (0,
  // 5000).
  arc.angle1 = static_cast<float>(std::numbers::pi / 2);
  arc.angle2 = static_cast<float>(-std::numbers::pi / 2);
  AppendElement(arc);
  Hatch(picked);
  const std::vector<ElementRecord> lines = HatchLines();
  ASSERT_EQ(lines.size(), 5u);
  for (size_t i = 0; i < lines.size(); ++i) {
    const int32_t x = 500 + 1000 * static_cast<int32_t>(i);
    // Half the chord at x, with 25e6 as the radius squared. At x = 500 it is about 4974.9, so the
    // line runs from y = 25 to 9975.
    const double h = std::sqrt(25e6 - static_cast<double>(x) * x);
    EXPECT_EQ(lines[i].x1, x);
    EXPECT_EQ(lines[i].y1, static_cast<int32_t>(std::nearbyint(5000 - h)));
    EXPECT_EQ(lines[i].y2, static_cast<int32_t>(std::nearbyint(5000 + h)));
  }
}

TEST_F(HatchTest, AGapOfTwoHundredthsStillClosesAndOneOfThreeLeavesItOpen) {
  for (const int32_t gap : {2, 3}) {
    SCOPED_TRACE(gap);
    // Empties the store for the next gap, since elements start at index 1.
    gElementCount = 1;
    // The last point stops short of the first by the gap, measured along y.
    const int32_t picked = Polygon({{0, 0}, {10000, 0}, {10000, 10000}, {0, 10000}, {0, gap}});
    ElementAt(picked).state = -1;
    const HatchOutcome outcome = Hatch(picked);
    // An open contour is no error: the status stays 0 and the selection is cleared as for a closed
    // one, but no line is written.
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(HatchLines().size(), gap == 2 ? 10u : 0u);
    EXPECT_EQ(ElementAt(picked).state, 0);
  }
}

TEST_F(HatchTest, AtABranchTheLowestIndexIsFollowedAndADeadEndLeavesTheContourOpen) {
  // From (10000, 0) two lines lead on. The square would close over the second, but the search does
  // not come back from the dead end to try it.
  const int32_t picked = Line(0, 0, 10000, 0);
  Line(10000, 0, 20000, 5000);  // lower index, leads nowhere
  Line(10000, 0, 10000, 10000);
  Line(10000, 10000, 0, 10000);
  Line(0, 10000, 0, 0);
  Hatch(picked);
  EXPECT_TRUE(HatchLines().empty());
}

TEST_F(HatchTest, ACircleOrSlotIsHatchedAloneAndLinesTouchingItAreIgnored) {
  // Start point (10000, 5000) and centre (5000, 5000) give a box 10000 wide, hence ten lines. The
  // next line begins exactly at the circle's start point and must not be taken as a continuation.
  const int32_t circle = AppendElement(Make(kElCircle, 10000, 5000, 5000, 5000));
  Line(10000, 5000, 20000, 5000);
  Hatch(circle);
  EXPECT_EQ(HatchLines().size(), 10u);

  // A slot 100 mm long overall and 20 mm wide along x.
  ElementRecord slot = Make(kElSlot, 1000, 0, 10000, 2000);
  slot.angle2 = static_cast<float>(std::numbers::pi / 2);
  const int32_t s = AppendElement(slot);
  Hatch(s);
  const std::vector<ElementRecord> lines = HatchLines();
  ASSERT_FALSE(lines.empty());
  for (const ElementRecord& l : lines) {
    EXPECT_GE(l.x1, 0);
    EXPECT_LE(l.x1, 10000);
    EXPECT_GE(l.y1, 0);
    EXPECT_LE(l.y2, 2000);
  }
}

TEST_F(HatchTest, ATouchingCornerNoLongerJoinsTwoInsideStretchesAcrossTheOutside) {
  // Two prongs; the floor between them rises to a point that touches y = 50 mm.
  const int32_t picked = Polygon({{0, 0}, {10000, 0}, {10000, 10000}, {7000, 10000}, {7000, 3000}, {5000, 5000},
                                  {3000, 3000}, {3000, 10000}, {0, 10000}, {0, 0}});
  gHatchDirection = 1;
  gHatchSpacing = 2000;  // scan lines at y = 90, 70, 50, 30, 10 mm
  Hatch(picked);
  std::vector<std::vector<int32_t>> at50;
  for (const ElementRecord& l : HatchLines())
    if (l.y1 == 5000) at50.push_back({l.x1, l.x2});
  EXPECT_EQ(at50, (std::vector<std::vector<int32_t>>{{0, 3000}, {7000, 10000}}));
}

TEST_F(HatchTest, DiagonalFamiliesRunAtFortyFiveAndHundredThirtyFiveDegrees) {
  ElementRecord rect = Make(kElRectangle, 0, 0, 10000, 10000);
  rect.angle2 = static_cast<float>(std::numbers::pi / 2);
  const int32_t picked = AppendElement(rect);
  for (const int16_t direction : {2, 3}) {
    SCOPED_TRACE(direction);
    gHatchDirection = direction;
    Hatch(picked);
    const std::vector<ElementRecord> lines = HatchLines();
    ASSERT_GT(lines.size(), 5u);
    for (const ElementRecord& l : lines) {
      EXPECT_LT(l.x1, l.x2) << "drawn from left to right";
      const int32_t dx = l.x2 - l.x1, dy = l.y2 - l.y1;
      // Ends are rounded to whole units, so each difference can be off by one and the two together
      // by two.
      EXPECT_NEAR(std::abs(dx), std::abs(dy), 2);
      // Direction 2 rises to the right and 3 falls. As lines run from left to right, the sign of
      // dy tells them apart.
      EXPECT_EQ(dy > 0, direction == 2);
    }
    gElementCount = first_;
  }
}

TEST_F(HatchTest, ASpacingOutsideItsRangeWritesNothing) {
  ElementRecord rect = Make(kElRectangle, 0, 0, 10000, 5000);
  rect.angle2 = static_cast<float>(std::numbers::pi / 2);
  const int32_t picked = AppendElement(rect);
  // Positive values are refused too: 9 is too fine and 100000 too coarse.
  for (const int32_t spacing : {0, 9, 100000, -1000}) {
    gHatchSpacing = spacing;
    const HatchOutcome outcome = Hatch(picked);
    EXPECT_TRUE(outcome.badSpacing);
    EXPECT_TRUE(HatchLines().empty());
  }
}

TEST_F(HatchTest, AnOpenPickOrOneOutsideTheLayerMaskWritesNothing) {
  const int32_t open = Line(0, 0, 10000, 0);
  Hatch(open);
  EXPECT_TRUE(HatchLines().empty());
  ElementRecord rect = Make(kElRectangle, 0, 0, 10000, 5000, 4);
  rect.angle2 = static_cast<float>(std::numbers::pi / 2);
  const int32_t onFour = AppendElement(rect);
  first_ = gElementCount;
  // The rectangle is closed and would be hatched under the mask 511, but the three bits of 0x7 do
  // not take in layer 4.
  HatchPickedContour(onFour, 0x7, ElementRecord{});
  EXPECT_TRUE(HatchLines().empty());
}

TEST_F(HatchTest, TheLayerChoicePutsTheLinesOnTheCurrentLayer) {
  ElementRecord rect = Make(kElRectangle, 0, 0, 10000, 5000);
  rect.angle2 = static_cast<float>(std::numbers::pi / 2);
  const int32_t picked = AppendElement(rect);
  // Choice 1 selects the current layer, which SetUp made 3; without it the lines go to layer 9.
  // The colour follows the layer that was chosen.
  gHatchLayerChoice = 1;
  gLayerColors[3] = 303;
  Hatch(picked);
  ASSERT_FALSE(HatchLines().empty());
  EXPECT_EQ(HatchLines()[0].layer, 3);
  EXPECT_EQ(HatchLines()[0].color, 303);
}

TEST_F(HatchTest, TheGridCentresTheLinesOnTheBox) {
  // The lines are centred on the box, not on the origin. The last box is 500 wide, less than one
  // spacing of 1000, and gets its line at (100 + 600) / 2 = 350.
  const struct {
    int32_t xmin, xmax;
    std::vector<int32_t> xs;
  } cases[] = {
      {0, 10000, {500, 1500, 2500, 3500, 4500, 5500, 6500, 7500, 8500, 9500}},
      {0, 2000, {500, 1500}},
      {100, 600, {350}},  // narrower than the spacing: one line through the middle
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.xmax);
    // A segment lists its start, its centre and its end; straight ones leave the centre at zero.
    const std::vector<HatchSegment> box{{HatchSegmentKind::kStraight, c.xmin, 0, 0, 0, c.xmax, 0},
                                        {HatchSegmentKind::kStraight, c.xmax, 0, 0, 0, c.xmax, 100},
                                        {HatchSegmentKind::kStraight, c.xmax, 100, 0, 0, c.xmin, 100},
                                        {HatchSegmentKind::kStraight, c.xmin, 100, 0, 0, c.xmin, 0}};
    HatchBox bounds;
    // The bounds are not derived from the segments here, so two opposite corners are added by
    // hand.
    bounds.Add(c.xmin, 0);
    bounds.Add(c.xmax, 100);
    first_ = gElementCount;
    const HatchOutcome outcome = GenerateHatchScanLines(box, bounds, ElementRecord{});
    std::vector<int32_t> xs;
    for (const ElementRecord& l : HatchLines()) xs.push_back(l.x1);
    EXPECT_EQ(outcome.linesWritten, static_cast<int32_t>(c.xs.size()));
    EXPECT_EQ(xs, c.xs);
  }
}

TEST(HatchScanLineTest, CornersCountOnceAndTouchesGiveNoLine) {
  const auto lines = [](const std::vector<HatchSegment>& segments, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    std::vector<HatchCrossing> crossings;
    EXPECT_EQ(CollectScanLineCrossings(segments, x1, y1, x2, y2, crossings), 0);
    std::vector<HatchLine> out;
    // The flag marks a vertical scan line, where x is the same for all crossings and only y can
    // order them.
    PairScanLineCrossings(crossings, x1 == x2, out);
    std::vector<std::vector<int32_t>> flat;
    for (const HatchLine& l : out) flat.push_back({l.x1, l.y1, l.x2, l.y2});
    return flat;
  };
  // A diamond cut through its left and right corners.
  const std::vector<HatchSegment> diamond{{HatchSegmentKind::kStraight, 5000, 0, 0, 0, 10000, 5000},
                                          {HatchSegmentKind::kStraight, 10000, 5000, 0, 0, 5000, 10000},
                                          {HatchSegmentKind::kStraight, 5000, 10000, 0, 0, 0, 5000},
                                          {HatchSegmentKind::kStraight, 0, 5000, 0, 0, 5000, 0}};
  // Each of these corners belongs to two sides and is met twice. Counted once, they leave x = 0
  // and x = 10000, which make one line.
  EXPECT_EQ(lines(diamond, -1000, 5000, 11000, 5000), (std::vector<std::vector<int32_t>>{{0, 5000, 10000, 5000}}));
  // Only touching its top corner.
  EXPECT_TRUE(lines(diamond, -1000, 10000, 11000, 10000).empty());
  // A circle touched by a vertical line.
  const std::vector<HatchSegment> circle{{HatchSegmentKind::kCircle, 1000, 0, 0, 0, 0, 0}};
  // The radius is 1000, so x = 1000 is a tangent: one touching point and no inside stretch.
  EXPECT_TRUE(lines(circle, 1000, 2000, 1000, -2000).empty());
  // The scan line runs downwards, but the hatch line comes out from the lower y to the higher.
  EXPECT_EQ(lines(circle, 0, 2000, 0, -2000), (std::vector<std::vector<int32_t>>{{0, -1000, 0, 1000}}));
}

TEST(HatchScanLineTest, MoreCrossingsThanTheBufferHoldsStopTheLine) {
  std::vector<HatchSegment> comb;
  // Each stroke crosses y = 0 once, so the number of strokes is the number of crossings. 1100 are
  // refused with status 34, 1000 still fit.
  for (int32_t i = 0; i < 1100; ++i)
    comb.push_back({HatchSegmentKind::kStraight, i * 10, -100, 0, 0, i * 10 + 5, 100});
  std::vector<HatchCrossing> crossings;
  EXPECT_EQ(CollectScanLineCrossings(comb, -10, 0, 20000, 0, crossings), 34);
  comb.resize(1000);
  // The vector still holds what the refused call left in it; a size of 1000 shows that collecting
  // starts afresh.
  EXPECT_EQ(CollectScanLineCrossings(comb, -10, 0, 20000, 0, crossings), 0);
  EXPECT_EQ(crossings.size(), 1000u);
}

}  // namespace
