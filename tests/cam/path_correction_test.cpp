// Path correction and corner rounding on a real element store, with the
// real tool-path libraries (their temporary files) and their forcing hooks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "cam/geometry/fillet.h"
#include "cam/geometry/path_correction.h"
#include "cam/toolpaths/state.h"
#include "core/geometry/angles.h"
#include "core/state.h"
#include "core/stores/undo_point.h"
#include "geometry_fixture.h"
#include "platform/pocketlib/pocketlib.h"
#include "startup/state.h"

namespace {

// Runs the contour commands on drawings built in the fixture's element store and reads the store
// back to judge them. A test draws elements, sets inputs such as the side and tool radius, fillet
// radius or chamfer length in globals, passes a 1-based element index by reference and looks at
// what comes back: the error, the index set to 0 on success, the message boxes and the records by
// layer. A corrected or rounded contour stays on its layer while an ungrouped original ends up on
// layer 9. Lengths are in hundredths of a millimetre.
class PathCorrectionTest : public GeometryTest {
 protected:
  void SetUp() override {
    GeometryTest::SetUp();
    ResetToolpathState();
    // The colours differ per layer, so a result that kept a wrong colour shows up: a new contour
    // on layer 1 must carry 101 and an original moved to layer 9 must carry 909.
    gLayerColors[1] = 101;
    gLayerColors[2] = 202;
    gLayerColors[9] = 909;
  }
  void TearDown() override {
    // The forcing hooks belong to the library and not to the fixture, so a result that was forced
    // but not used up would reach the next test if it were left set.
    pocketlib::ForceNextResult(0);
    pocketlib::ForceEmptyResult(false);
    GeometryTest::TearDown();
  }
  // A box (rectangle or slot) with its length along x and its width along y.
  int32_t Box(int16_t type, int32_t x, int32_t y, int32_t length, int32_t width, int16_t layer = 1) {
    ElementRecord r = Base(type, layer);
    // The second pair holds the size, not the opposite corner: Box(kElRectangle, 2000, 0, 800,
    // 400) stores x2 = 800 although the rectangle ends at x = 2800.
    r.x1 = x, r.y1 = y, r.x2 = length, r.y2 = width;
    r.angle1 = 0, r.angle2 = kHalfPiSingle;
    return AppendElement(r);
  }
  int32_t Ellipse(int32_t cx, int32_t cy, int32_t a, int32_t b, int16_t layer = 1) {
    ElementRecord r = Base(kElEllipse, layer);
    // The second pair is the centre and the first is the centre plus the semi-axes, so Ellipse(0,
    // 8000, 1000, 600) stores (1000, 8600) and (0, 8000). Expected values have to be read as such
    // sums.
    r.x1 = cx + a, r.y1 = cy + b, r.x2 = cx, r.y2 = cy;
    return AppendElement(r);
  }
  int32_t Square(int32_t x, int32_t y, int32_t size, int16_t layer = 1) {
    // The sides are appended head to tail and the first index is returned, so in a fresh store
    // they are elements 1 to 4 and the tests can pick one by its number.
    const int32_t first = Line(x, y, x + size, y, layer);
    Line(x + size, y, x + size, y + size, layer);
    Line(x + size, y + size, x, y + size, layer);
    Line(x, y + size, x, y, layer);
    return first;
  }
  void Correct(int32_t& picked, int16_t& error, int16_t side, int32_t radius) {
    // The side and the radius travel through globals, with -1 for inside and 0 for outside. They
    // must be set before the call, and the radius is half the tool diameter.
    gBahnKorrSide = side;
    gBahnKorrToolRadius = radius;
    CorrectContourPath(picked, error);
  }
};

TEST_F(PathCorrectionTest, ElementsChangeTheirOwnSizes) {
  // 20 x 10 mm inside with a 10 mm tool: the 10 mm line through the centre.
  int32_t picked = Box(kElRectangle, 0, 0, 2000, 1000);
  // Starts at a value that is neither success nor an expected error, so the check for 0 proves
  // that the call wrote it.
  int16_t error = -5;
  // The width shrinks to 1000 - 2 * 500 = 0 and the length to 2000 - 2 * 500 = 1000, so the
  // rectangle degenerates into a line from (500, 500) to (1500, 500) and must change its type.
  Correct(picked, error, -1, 500);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(picked, 0);
  std::vector<ElementRecord> result = Live(1);
  ASSERT_EQ(result.size(), 1u);
  EXPECT_EQ(result[0].type, kElLine);
  EXPECT_EQ(result[0].color, 101);
  EXPECT_EQ(std::vector<int32_t>({result[0].x1, result[0].y1, result[0].x2, result[0].y2}),
            std::vector<int32_t>({500, 500, 1500, 500}));
  ASSERT_EQ(Live(9).size(), 1u);
  EXPECT_EQ(Live(9)[0].type, kElRectangle);
  EXPECT_EQ(Live(9)[0].color, 909);

  // A circle of radius 5 mm inside with a 10 mm tool: a point at its centre.
  picked = Circle(5000, 5000, 500, 2);
  // The same limit for a circle: 500 - 500 leaves radius 0, which is written as a point and not
  // refused.
  Correct(picked, error, -1, 500);
  EXPECT_EQ(error, 0);
  result = Live(2);
  ASSERT_EQ(result.size(), 1u);
  EXPECT_EQ(result[0].type, kElPoint);
  EXPECT_EQ(result[0].x1, 5000);
  EXPECT_EQ(result[0].y1, 5000);

  // A slot outside: larger by the diameter each way, same centre, same
  // length minus width.
  picked = Box(kElSlot, 10000, 0, 3000, 1000, 3);
  // Length 3000 + 2 * 200 = 3400 and width 1000 + 2 * 200 = 1400, so the difference stays 2000.
  // The straight part keeps its start at x = 10000 and only y1 moves out by the radius.
  Correct(picked, error, 0, 200);
  result = Live(3);
  ASSERT_EQ(result.size(), 1u);
  EXPECT_EQ(result[0].type, kElSlot);
  EXPECT_EQ(result[0].x2 - result[0].y2, 2000);
  EXPECT_EQ(result[0].x2, 3400);
  EXPECT_EQ(result[0].x1, 10000);  // the corner of the straight part
  EXPECT_EQ(result[0].y1, -200);

  // An ellipse inside: both semi-axes smaller by the radius.
  picked = Ellipse(0, 8000, 1000, 600, 4);
  // The stored point is centre plus semi-axes, hence x1 = 0 + (1000 - 100) = 900 and y1 = 8000 +
  // (600 - 100) = 8500.
  Correct(picked, error, -1, 100);
  result = Live(4);
  ASSERT_EQ(result.size(), 1u);
  EXPECT_EQ(result[0].type, kElEllipse);
  EXPECT_EQ(result[0].x1, 900);
  EXPECT_EQ(result[0].y1, 8500);
}

TEST_F(PathCorrectionTest, AnInsideOffsetLargerThanTheElementIsErrorAndChangesNothing) {
  Circle(5000, 5000, 500);
  Box(kElRectangle, 0, 0, 2000, 1000);
  const std::vector<ElementRecord> before = Snapshot();
  // Radius 600 exceeds both the circle's radius of 500 and half the rectangle's width of 1000. A
  // radius of exactly 500 still gives a point or a line, so the refusal begins above that.
  for (int32_t element : {1, 2}) {
    // Cleared per element, so that the count of one box below belongs to this call alone.
    ui.boxes.clear();
    int32_t picked = element;
    int16_t error = 0;
    Correct(picked, error, -1, 600);
    EXPECT_EQ(error, kErrOffsetTooLarge);
    EXPECT_EQ(ui.boxes.size(), 1u);
    const std::vector<ElementRecord> after = Snapshot();
    ASSERT_EQ(after.size(), before.size());
    for (size_t k = 0; k < after.size(); ++k) {
      EXPECT_TRUE(SameGeometry(after[k], before[k])) << k;
      EXPECT_EQ(after[k].deleted, kElementPresent);
    }
  }
}

TEST_F(PathCorrectionTest, DiameterZeroRewritesEveryTypeUnchangedOnItsLayer) {
  // A braced list is evaluated from left to right, so the elements are stored in this order.
  // Correcting them in the same order lets result[k] be compared with drawn[k].
  const int32_t ids[] = {Circle(0, 0, 500), Box(kElRectangle, 2000, 0, 800, 400), Box(kElSlot, 4000, 0, 900, 300),
                         Ellipse(8000, 0, 700, 300)};
  const std::vector<ElementRecord> drawn = Snapshot();
  for (int32_t id : ids) {
    int32_t picked = id;
    int16_t error = 0;
    Correct(picked, error, -1, 0);
    EXPECT_EQ(error, 0);
  }
  const std::vector<ElementRecord> result = Live(1);
  ASSERT_EQ(result.size(), 4u);
  for (size_t k = 0; k < 4; ++k) EXPECT_TRUE(SameGeometry(result[k], drawn[k])) << k;
  EXPECT_EQ(Live(9).size(), 4u);
}

TEST_F(PathCorrectionTest, AChainWithDiameterZeroIsPassedOnTheContour) {
  Square(0, 0, 2000);
  // Picks a side in the middle of the chain; the whole square has to be found from it.
  int32_t picked = 3;
  int16_t error = 0;
  Correct(picked, error, -1, 0);
  EXPECT_EQ(error, 0);
  const std::vector<ElementRecord> result = Live(1);
  ASSERT_EQ(result.size(), 4u);
  for (const ElementRecord& r : result) {
    EXPECT_EQ(r.type, kElLine);
    // Accepts a side in either direction and from whichever corner the chain starts, since the
    // order of the output is not what is tested here.
    EXPECT_TRUE((r.x1 == 0 || r.x1 == 2000) && (r.y1 == 0 || r.y1 == 2000));
  }
  EXPECT_EQ(Live(9).size(), 4u);
}

TEST_F(PathCorrectionTest, AChainIsOffsetInsideThroughTheLibrariesAndUndoneInOneStep) {
  Square(0, 0, 2000);
  const std::vector<ElementRecord> before = Snapshot();
  int32_t picked = 2;
  int16_t error = 0;
  Correct(picked, error, -1, 200);
  EXPECT_EQ(error, 0);
  const std::vector<ElementRecord> result = Live(1);
  ASSERT_FALSE(result.empty());
  int32_t group = 0;
  for (const ElementRecord& r : result) {
    // The corrected contour is one group, and its members are numbered from 1 without gaps in
    // store order.
    EXPECT_EQ(r.groupSeq, ++group);
    // Only lines are range checked because x2, y2 of an arc is its centre and not an end point.
    // The exact inset is 200 to 1800, with one hundredth of slack for rounding on the way through
    // the libraries.
    if (r.type == kElLine)
      for (int32_t v : {r.x1, r.y1, r.x2, r.y2}) {
        EXPECT_GE(v, 199);
        EXPECT_LE(v, 1801);
      }
  }
  EXPECT_EQ(Live(9).size(), 4u);
  // A single step has to take back both the new contour and the move of the four sides to layer 9.
  RestoreUndoPoint();
  const std::vector<ElementRecord> undone = Live(1);
  ASSERT_EQ(undone.size(), before.size());
  for (size_t k = 0; k < undone.size(); ++k) EXPECT_TRUE(SameGeometry(undone[k], before[k])) << k;
  EXPECT_TRUE(Live(9).empty());
}

TEST_F(PathCorrectionTest, ALibraryFailureShowsItsTextAndWritesNothingCorrected) {
  Square(0, 0, 2000);
  const std::vector<ElementRecord> before = Snapshot();
  // Makes the library report a failure for a contour that is otherwise valid, so the box below
  // must come from the library's result and not from a check of the geometry.
  pocketlib::ForceNextResult(pocketlib::kErrTechValue);
  int32_t picked = 1;
  int16_t error = 0;
  Correct(picked, error, 0, 200);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_NE(ui.boxes[0].prompt.find("Technologie"), std::string::npos);
  const std::vector<ElementRecord> after = Snapshot();
  // An unchanged record count means that nothing was appended, and the loop then makes sure that
  // no original was flagged deleted.
  ASSERT_EQ(after.size(), before.size());
  for (size_t k = 0; k < after.size(); ++k) EXPECT_EQ(after[k].deleted, kElementPresent) << k;
}

TEST_F(PathCorrectionTest, ElementsOnLayerNineOrAboveAreNotCorrected) {
  const int32_t onNine = Circle(0, 0, 500, 9);
  const size_t count = Snapshot().size();
  int32_t picked = onNine;
  int16_t error = 0;
  Correct(picked, error, 0, 200);
  // A refused element keeps its index in picked, whereas a correction that went through sets it to
  // 0.
  EXPECT_EQ(picked, onNine);
  EXPECT_EQ(Snapshot().size(), count);
  EXPECT_EQ(Snapshot()[0].deleted, kElementPresent);
}

TEST_F(PathCorrectionTest, AGroupedElementStaysOnItsLayerWithItsGroupDissolved) {
  const int32_t circle = Circle(0, 0, 1000);
  Line(3000, 0, 4000, 0);
  // Consecutive numbers on neighbouring records make the circle and the line one group. Correcting
  // the circle must dissolve the group for the line as well, or the line would keep number 2
  // without a leader.
  ElementAt(circle).groupSeq = 1;
  ElementAt(circle + 1).groupSeq = 2;
  int32_t picked = circle;
  int16_t error = 0;
  Correct(picked, error, 0, 100);
  EXPECT_EQ(error, 0);
  EXPECT_TRUE(Live(9).empty());
  const std::vector<ElementRecord> result = Live(1);
  ASSERT_EQ(result.size(), 3u);  // the circle, the line, the corrected circle
  for (const ElementRecord& r : result) EXPECT_EQ(r.groupSeq, 0);
  EXPECT_EQ(result[2].type, kElCircle);
  // x1 of a circle is its centre plus its radius, here 0 + 1000 + 100.
  EXPECT_EQ(result[2].x1, 1100);
}

TEST_F(PathCorrectionTest, AStoreThatRefusesToGrowLeavesTheDrawingAsItWas) {
  // Nine lines round a closed shape: their copies need a third block.
  Square(0, 0, 2000);
  Line(5000, 0, 6000, 0);
  Line(5000, 100, 6000, 100);
  Line(5000, 200, 6000, 200);
  Line(5000, 300, 6000, 300);
  Line(5000, 400, 6000, 400);
  const std::vector<ElementRecord> before = Snapshot();
  // Set after drawing, so that the drawing itself fits and it is the command's own writing that
  // runs out of room.
  RefuseGrowth();
  int32_t picked = 1;
  int16_t error = 0;
  RoundContourCorners(picked, true, error);
  // Allowed again before the checks, because a failing ASSERT leaves the test at once and would
  // skip this call.
  AllowGrowth();
  EXPECT_EQ(error, -1);
  EXPECT_EQ(ui.boxes.size(), 1u);
  const std::vector<ElementRecord> after = Snapshot();
  ASSERT_EQ(after.size(), before.size());
  for (size_t k = 0; k < after.size(); ++k) {
    EXPECT_TRUE(SameGeometry(after[k], before[k])) << k;
    EXPECT_EQ(after[k].deleted, kElementPresent) << k;
  }
}

// ---- Rounding a whole contour.

TEST_F(PathCorrectionTest, ARectangleIsRoundedIntoOneGroupOfLinesAndArcs) {
  const int32_t rect = Box(kElRectangle, 0, 0, 2000, 1000);
  gFilletRadius = 200;
  int32_t picked = rect;
  int16_t error = 0;
  RoundContourCorners(picked, true, error);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(picked, 0);
  const std::vector<ElementRecord> result = Live(1);
  ASSERT_EQ(result.size(), 8u);
  int lines = 0, arcs = 0;
  for (size_t k = 0; k < result.size(); ++k) {
    // Lines and arcs share one numbering, 1 to 8, in the order in which they lie in the store.
    EXPECT_EQ(result[k].groupSeq, static_cast<int32_t>(k + 1));
    if (result[k].type == kElLine) ++lines;
    if (result[k].type == kElArc) {
      ++arcs;
      // An arc stores a point on the curve in x1, y1 and its centre in x2, y2, so their distance
      // is the radius. It is rounded because the coordinates are whole numbers.
      EXPECT_EQ(std::lround(std::hypot(result[k].x1 - result[k].x2, result[k].y1 - result[k].y2)), 200);
    }
  }
  EXPECT_EQ(lines, 4);
  EXPECT_EQ(arcs, 4);
  ASSERT_EQ(Live(9).size(), 1u);
  EXPECT_EQ(Live(9)[0].type, kElRectangle);
}

TEST_F(PathCorrectionTest, AClosedPolygonRunIsRoundedOrChamferedAtEveryVertex) {
  // Five points make four records, one for each side, with the last point repeating the first to
  // close the run.
  const int32_t rounded = Run(kElPolygon, {{0, 0}, {2000, 0}, {2000, 2000}, {0, 2000}, {0, 0}}, 1);
  const int32_t chamfered = Run(kElPolygon, {{5000, 0}, {7000, 0}, {7000, 2000}, {5000, 2000}, {5000, 0}}, 2);
  gFilletRadius = 300;
  gChamferLength = 300;
  for (bool round : {true, false}) {
    // Picks the second record of one run and the third of the other, so the command has to find
    // the start of the run by itself.
    int32_t picked = round ? rounded + 1 : chamfered + 2;
    int16_t error = 0;
    RoundContourCorners(picked, round, error);
    EXPECT_EQ(error, 0);
    const std::vector<ElementRecord> result = Live(round ? 1 : 2);
    // Every vertex, the closing one included: four sides and four corners.
    ASSERT_EQ(result.size(), 8u) << round;
    int arcs = 0, bevels = 0;
    for (const ElementRecord& r : result) {
      arcs += r.type == kElArc;
      // The sides are parallel to the axes, so a line that changes in both x and y can only be a
      // bevel.
      bevels += r.type == kElLine && r.x1 != r.x2 && r.y1 != r.y2;
    }
    EXPECT_EQ(round ? arcs : bevels, 4) << round;
  }
}

TEST_F(PathCorrectionTest, AContourOfLinesAndAnArcIsRoundedOnlyWhereTwoLinesMeet) {
  // A D shape: three lines and a half circle closing it.
  Line(0, 0, 0, 2000);
  Line(0, 2000, 1000, 2000);
  Arc(1000, 1000, 1000, kHalfPiSingle, kThreeHalfPiSingle);
  Line(1000, 0, 0, 0);
  // Lines meet at (0, 0) and (0, 2000), which gives two arcs of radius 200. The joints at (1000,
  // 2000) and (1000, 0) touch the half circle and stay as they are, so three arcs remain in total.
  gFilletRadius = 200;
  int32_t picked = 1;
  int16_t error = 0;
  RoundContourCorners(picked, true, error);
  EXPECT_EQ(error, 0);
  int arcs = 0, small = 0;
  for (const ElementRecord& r : Live(1))
    if (r.type == kElArc) {
      ++arcs;
      small += std::lround(std::hypot(r.x1 - r.x2, r.y1 - r.y2)) == 200;
    }
  EXPECT_EQ(arcs, 3);
  EXPECT_EQ(small, 2);
}

TEST_F(PathCorrectionTest, ARadiusTooLargeWritesTheContourUnchangedAndReportsIt) {
  Square(0, 0, 1000);
  for (bool round : {true, false}) {
    ui.boxes.clear();
    // In a right angle a fillet takes its radius from both sides, so two corners would need 1800
    // of a side that is 1000 long.
    gFilletRadius = 900;
    gChamferLength = 1900;
    int32_t picked = 0;
    const std::vector<ElementRecord> all = Snapshot();
    // The first pass rewrites the contour under new indexes, so the second cannot pick element 1
    // again. This finds the first live record of layer 1; index k of the snapshot is element k +
    // 1.
    for (size_t k = 0; k < all.size() && picked == 0; ++k)
      if (all[k].deleted == kElementPresent && all[k].layer == 1) picked = static_cast<int32_t>(k + 1);
    int16_t error = 0;
    RoundContourCorners(picked, round, error);
    EXPECT_EQ(error, round ? kErrFilletMisfit : kErrChamferMisfit);
    EXPECT_EQ(ui.boxes.size(), 1u);
    const std::vector<ElementRecord> result = Live(1);
    ASSERT_EQ(result.size(), 4u);
    for (const ElementRecord& r : result) {
      EXPECT_EQ(r.type, kElLine);
      EXPECT_TRUE((r.x1 == 0 || r.x1 == 1000) && (r.y1 == 0 || r.y1 == 1000));
    }
  }
}

TEST_F(PathCorrectionTest, LayerTenIsLeftAloneAndUndoBringsTheContourBack) {
  const int32_t onTen = Line(0, 0, 1000, 0, 10);
  int32_t picked = onTen;
  int16_t error = 0;
  RoundContourCorners(picked, true, error);
  EXPECT_EQ(picked, onTen);
  EXPECT_EQ(Snapshot().size(), 1u);

  Square(5000, 0, 2000);
  const std::vector<ElementRecord> before = Live(1);
  // The line on layer 10 is element 1 and the square takes 2 to 5, so this is the square's second
  // side.
  picked = 3;
  RoundContourCorners(picked, true, error);
  EXPECT_EQ(Live(1).size(), 8u);
  RestoreUndoPoint();
  const std::vector<ElementRecord> undone = Live(1);
  ASSERT_EQ(undone.size(), before.size());
  for (size_t k = 0; k < undone.size(); ++k) EXPECT_TRUE(SameGeometry(undone[k], before[k])) << k;
  EXPECT_TRUE(Live(9).empty());
}

// ---- The corner of two picked lines.

struct TwoLines {
  const char* name;
  int32_t a[4];
  int32_t b[4];
};

TEST_F(PathCorrectionTest, TwoLinesGiveOneCornerInWhicheverDirectionTheyWereDrawn) {
  // The corner at (0, 0) of a line up the y axis and a line along x.
  const TwoLines cases[] = {
      {"EndToStart", {0, 1000, 0, 0}, {0, 0, 1000, 0}},
      {"StartToStart", {0, 0, 0, 1000}, {0, 0, 1000, 0}},
      {"EndToEnd", {0, 1000, 0, 0}, {1000, 0, 0, 0}},
      {"StartToEnd", {0, 0, 0, 1000}, {1000, 0, 0, 0}},
  };
  gFilletRadius = 200;
  for (const TwoLines& c : cases) {
    SCOPED_TRACE(c.name);
    // gElementCount is the index the next record gets. The records of earlier cases stay in the
    // store, so the two lines are base and base + 1 and the result starts at base + 2.
    const int32_t base = gElementCount;
    int32_t first = Line(c.a[0], c.a[1], c.a[2], c.a[3], 1);
    int32_t second = Line(c.b[0], c.b[1], c.b[2], c.b[3], 2);
    int16_t error = 0;
    JoinTwoLinesCorner(first, second, true, error);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 0);
    std::vector<ElementRecord> made;
    for (int32_t i = base + 2; i < gElementCount; ++i) made.push_back(ElementAt(i));
    ASSERT_EQ(made.size(), 3u);
    for (const ElementRecord& r : made) {
      // The lines lie on layers 1 and 2, and the whole corner takes over layer and colour of the
      // first one picked.
      EXPECT_EQ(r.layer, 1);
      EXPECT_EQ(r.color, 101);
      EXPECT_EQ(r.groupSeq, 0);
    }
    // The result runs one way however the lines were drawn: towards the corner, round the arc, and
    // away. At a right angle the radius 200 is cut from both lines, so they end at (0, 200) and
    // (200, 0) round the centre (200, 200).
    EXPECT_EQ(std::vector<int32_t>({made[0].x1, made[0].y1, made[0].x2, made[0].y2}),
              std::vector<int32_t>({0, 1000, 0, 200}));
    EXPECT_EQ(made[1].type, kElArc);
    EXPECT_EQ(made[1].x2, 200);
    EXPECT_EQ(made[1].y2, 200);
    EXPECT_EQ(std::vector<int32_t>({made[2].x1, made[2].y1, made[2].x2, made[2].y2}),
              std::vector<int32_t>({200, 0, 1000, 0}));
    EXPECT_EQ(ElementAt(base).deleted, kElementDeletedUndoable);
    EXPECT_EQ(ElementAt(base + 1).deleted, kElementDeletedUndoable);
  }
}

TEST_F(PathCorrectionTest, ACornerThatDoesNotFitWritesBothLinesBackAndLayerTenKeepsThePicks) {
  int32_t first = Line(0, 1000, 0, 0);
  int32_t second = Line(0, 0, 300, 0);
  // The first line is 1000 long, but the second has only 300 to give, so the shorter line decides
  // that the bevel does not fit.
  gChamferLength = 800;
  int16_t error = 0;
  JoinTwoLinesCorner(first, second, false, error);
  EXPECT_EQ(error, kErrChamferMisfit);
  const std::vector<ElementRecord> result = Live(1);
  ASSERT_EQ(result.size(), 2u);
  EXPECT_EQ(result[1].x2, 300);

  first = Line(0, 0, 0, 1000, 10);
  second = Line(0, 0, 1000, 0, 10);
  // The command may overwrite its two indexes, so copies are needed to see that they were kept.
  const int32_t a = first, b = second;
  JoinTwoLinesCorner(first, second, true, error);
  EXPECT_EQ(first, a);
  EXPECT_EQ(second, b);
  EXPECT_EQ(ElementAt(a).deleted, kElementPresent);
}

}  // namespace
