// The tool-path view's model: points, chords of arcs and the preparation.
#include <gtest/gtest.h>

#include <cmath>

#include "view3d/toolpath_model.h"

namespace {

// Builds small tool paths in the model's global arrays and checks the indices, coordinates and
// ranges that result. The first tests stay with the raw data: points are searched or appended, and
// lines and arcs become moves that name raw segments, which in turn name points. The later ones
// call PrepareView3DModel, which sorts the segments by kind, centres the points and resets the
// view state. As the model is shared by all tests, the fixture empties it before and after each
// one, and a test that builds a second path clears it in between.
class ToolPathModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearView3DModel();
    gV3StepMode = 0;
  }
  void TearDown() override { ClearView3DModel(); }
  // Goes from move to raw segment to point, so it holds only before PrepareView3DModel, which
  // empties gV3RawSegments and gives the moves new segment numbers.
  static const View3DPointRecord& From(int32_t move) {
    return gV3Points[static_cast<size_t>(gV3RawSegments[static_cast<size_t>(gV3Moves[move].segment)].fromPoint)];
  }
  static const View3DPointRecord& To(int32_t move) {
    return gV3Points[static_cast<size_t>(gV3RawSegments[static_cast<size_t>(gV3Moves[move].segment)].toPoint)];
  }
};

TEST_F(ToolPathModelTest, PointsAreFoundAmongTheNewest1001) {
  const int32_t first = FindOrAddView3DPoint(1, 2, 3, true);
  EXPECT_EQ(FindOrAddView3DPoint(1, 2, 3, true), first);
  EXPECT_EQ(FindOrAddView3DPoint(1, 2, -0.0 + 3, false), 1);  // no search: appended
  // These take indices 2 to 1001, so the newest 1001 points are 1 to 1001. Point 0 has the same
  // coordinates but lies just outside that window.
  for (int i = 0; i < 1000; ++i) FindOrAddView3DPoint(i + 10, 0, 0, false);
  // Point 1 is exactly the 1001st newest: still found.
  EXPECT_EQ(FindOrAddView3DPoint(1, 2, 3, true), 1);
  FindOrAddView3DPoint(5000, 0, 0, false);
  // Point 5000 took index 1002 and moved the window to 2..1002. The search now misses point 1 and
  // appends a duplicate as 1003.
  EXPECT_EQ(FindOrAddView3DPoint(1, 2, 3, true), 1003);
  EXPECT_EQ(gV3MinX, 1);
  EXPECT_EQ(gV3MaxX, 5000);
  EXPECT_EQ(gV3MinZ, 0);
}

TEST_F(ToolPathModelTest, ConsecutiveMovesSharePoints) {
  AddView3DLineMove(false, 0, 0, 0, 100, 0, 0);
  AddView3DLineMove(true, 100, 0, 0, 100, 200, -50);
  ASSERT_EQ(gV3MoveLast, 1);
  EXPECT_EQ(gV3RawSegments[1].fromPoint, gV3RawSegments[0].toPoint);
  // Three points for two moves: the end of the first is found again as the start of the second.
  EXPECT_EQ(gV3PointLast, 2);
  EXPECT_EQ(gV3RapidIdx, std::vector<int32_t>{0});
  EXPECT_EQ(gV3FeedIdx, std::vector<int32_t>{1});
}

TEST_F(ToolPathModelTest, ChordStepIsTheLargestDivisorOf45DegreesWithinTheTolerance) {
  struct Case {
    double radius;
    // In tenths of a degree: 50 is 5 degrees, nine chords to 45 degrees. At radius 1000 such a
    // chord lies at most 1000 * (1 - cos 2.5°), about 0.95, off the arc; 1.8 degrees at radius
    // 10000 gives about 1.23. Radius 1 is pinned at the finest step, not at the 450 of radius 2.
    int16_t step;
  } cases[] = {{1000, 50}, {10000, 18}, {130, 150}, {2, 450}, {1, 1}};
  for (const Case& c : cases) EXPECT_EQ(ArcChordStepTenthDeg(c.radius), c.step) << c.radius;
}

TEST_F(ToolPathModelTest, AQuarterArcOf10mmIs18ChordsOnTheAbsoluteGrid) {
  // From 2 degrees to 92 degrees about (0, 0): points on multiples of 5 degrees.
  const double a0 = 2 * M_PI / 180, a1 = 92 * M_PI / 180;
  // The ends are rounded to whole units, (999, 35) and (-35, 999), so they lie slightly off the
  // circle of radius 1000. The model must keep them as given; the points between are computed and
  // rounded.
  const int32_t sx = static_cast<int32_t>(std::lround(1000 * std::cos(a0)));
  const int32_t sy = static_cast<int32_t>(std::lround(1000 * std::sin(a0)));
  const int32_t ex = static_cast<int32_t>(std::lround(1000 * std::cos(a1)));
  const int32_t ey = static_cast<int32_t>(std::lround(1000 * std::sin(a1)));
  AddView3DArcMove(true, sx, sy, 0, 0, ex, ey, -100);
  ASSERT_EQ(gV3MoveLast, 18);  // 5, 10, ..., 90: 18 points between, 19 chords
  // The first intermediate point lies at 5 degrees, not 7.
  EXPECT_DOUBLE_EQ(To(0).x, std::floor(1000 * std::cos(5 * 3.14159265358979 / 180) + 0.5));
  EXPECT_DOUBLE_EQ(From(0).x, sx);
  EXPECT_DOUBLE_EQ(To(18).x, ex);
  for (int32_t i = 0; i <= gV3MoveLast; ++i) {
    EXPECT_EQ(gV3Moves[i].kind, 2);
    // Chords count from 1 within an arc; 0 marks a move that is not part of one.
    EXPECT_EQ(gV3Moves[i].chord, i + 1);
    EXPECT_EQ(To(i).z, -100);
    if (i > 0) {
      // The same point index, not merely equal coordinates: neighbouring chords must join without
      // a gap.
      EXPECT_EQ(gV3RawSegments[gV3Moves[i].segment].fromPoint, gV3RawSegments[gV3Moves[i - 1].segment].toPoint);
    }
  }
  ClearView3DModel();
  // Exactly on the grid: 0 to 90 degrees gives 18 chords.
  AddView3DArcMove(true, 1000, 0, 0, 0, 0, 1000, 0);
  // Points between lie at 5 to 85 degrees, 17 of them. The ends are grid points themselves and
  // must not add a chord of zero length.
  EXPECT_EQ(gV3MoveLast, 17);
}

TEST_F(ToolPathModelTest, ClockwiseArcsHaveTheSamePointsInReverse) {
  AddView3DArcMove(true, 1000, 0, 0, 0, 0, 1000, 0);
  std::vector<std::pair<double, double>> ccw;
  for (int32_t i = 0; i <= gV3MoveLast; ++i) ccw.push_back({From(i).x, From(i).y});
  ccw.push_back({To(gV3MoveLast).x, To(gV3MoveLast).y});
  ClearView3DModel();
  // The same quarter with start and end exchanged. Since the points between lie on the absolute
  // grid and not at steps from the start, the coordinates can be compared exactly.
  AddView3DArcMove(false, 0, 1000, 0, 0, 1000, 0, 0);
  std::vector<std::pair<double, double>> cw;
  for (int32_t i = 0; i <= gV3MoveLast; ++i) cw.push_back({From(i).x, From(i).y});
  cw.push_back({To(gV3MoveLast).x, To(gV3MoveLast).y});
  std::reverse(cw.begin(), cw.end());
  EXPECT_EQ(cw, ccw);
}

TEST_F(ToolPathModelTest, SpecialArcs) {
  // Start equal to end: the full circle, 72 chords of 5 degrees.
  AddView3DArcMove(true, 1000, 0, 0, 0, 1000, 0, 0);
  EXPECT_EQ(gV3MoveLast, 71);
  ClearView3DModel();
  // A sweep not above the step: one chord, recorded as a feed line.
  AddView3DArcMove(true, 1000, 0, 0, 0, 999, 30, 0);
  ASSERT_EQ(gV3MoveLast, 0);
  EXPECT_EQ(gV3Moves[0].kind, 1);
  EXPECT_EQ(gV3Moves[0].chord, 0);
  ClearView3DModel();
  // Radius 0: a point, not a division by zero.
  AddView3DArcMove(true, 50, 50, 50, 50, 50, 50, 0);
  ASSERT_EQ(gV3MoveLast, 0);
  EXPECT_EQ(gV3Moves[0].kind, 1);
  EXPECT_EQ(gV3PointLast, 0);
}

TEST_F(ToolPathModelTest, ArcGroupSpansTheChordsOfOneArc) {
  AddView3DLineMove(true, 0, 0, 0, 1000, 0, 0);
  AddView3DArcMove(true, 1000, 0, 0, 0, 0, 1000, 0);  // 18 chords: moves 1..18
  // This arc follows the first directly and is of the same kind, so kind alone would join both
  // into 1..36. The group has to break between 18 and 19.
  AddView3DArcMove(true, 0, 1000, 0, 0, -1000, 0, 0);  // moves 19..36
  int32_t first = 0, last = 0;
  for (const int32_t i : {1, 7, 18}) {
    GetView3DArcGroup(i, first, last);
    EXPECT_EQ(first, 1) << i;
    EXPECT_EQ(last, 18) << i;
  }
  GetView3DArcGroup(19, first, last);
  EXPECT_EQ(first, 19);
  EXPECT_EQ(last, 36);
}

TEST_F(ToolPathModelTest, PreparationOrdersZeroRapidFeedFrameAndTurnsZOver) {
  // With the moves below the box is 100..500, 200..600 and 300..700: 400 along each axis, with its
  // centre at (300, 400, 500).
  AddView3DZeroPoint(100, 200, 300);
  AddView3DLineMove(true, 100, 200, 300, 500, 200, 300);
  AddView3DLineMove(false, 500, 200, 300, 500, 600, 700);
  AddView3DLineMove(true, 500, 600, 700, 100, 200, 300);
  // A value other than the start angle, so that the check for 345 below proves the reset.
  gV3AngleX = 10;
  PrepareView3DModel(400, 301);
  // Three lines for the zero point, one rapid, two feeds and twelve frame edges: 3 + 1 + 2 + 12 =
  // 18 segments.
  EXPECT_EQ(gV3ZeroFirst, 0);
  EXPECT_EQ(gV3ZeroLast, 2);
  EXPECT_EQ(gV3RapidFirst, 3);
  EXPECT_EQ(gV3RapidLast, 3);
  EXPECT_EQ(gV3FeedFirst, 4);
  EXPECT_EQ(gV3FeedLast, 5);
  EXPECT_EQ(gV3FrameFirst, 6);
  EXPECT_EQ(gV3FrameLast, 17);
  ASSERT_EQ(gV3Segments.size(), 18u);
  // Every move names its own segment of the right range.
  EXPECT_EQ(gV3Moves[0].segment, 4);
  EXPECT_EQ(gV3Moves[1].segment, 3);
  EXPECT_EQ(gV3Moves[2].segment, 5);
  for (const View3DMoveRecord& m : gV3Moves) EXPECT_EQ(m.remapped, -1);
  auto pt = [](int32_t seg, bool to) {
    const View3DSegmentRecord& s = gV3Segments[static_cast<size_t>(seg)];
    return gV3Points[static_cast<size_t>(to ? s.toPoint : s.fromPoint)];
  };
  // The zero point's lines run through the box; centred, z reversed.
  const double half[3] = {200, 200, 200};
  EXPECT_DOUBLE_EQ(pt(0, false).x, -half[0]);
  EXPECT_DOUBLE_EQ(pt(0, true).x, half[0]);
  EXPECT_DOUBLE_EQ(pt(0, false).y, -200);
  EXPECT_DOUBLE_EQ(pt(2, false).z, 200);   // min z 300 is up
  EXPECT_DOUBLE_EQ(pt(2, true).z, -200);
  // Frame edge 0: (min, min, min) to (max, min, min); edge 11: corner 5 to 1.
  EXPECT_EQ(gV3Segments[6].kind, -2);
  EXPECT_DOUBLE_EQ(pt(6, false).x, -200);
  EXPECT_DOUBLE_EQ(pt(6, true).x, 200);
  EXPECT_DOUBLE_EQ(pt(17, false).z, -200);
  EXPECT_DOUBLE_EQ(pt(17, true).z, 200);
  EXPECT_DOUBLE_EQ(gV3Extent, std::sqrt(3 * 400.0 * 400.0));
  // The smaller window side over the box's diagonal, 301 / 692.8, so the box fits at any rotation.
  EXPECT_DOUBLE_EQ(gV3Scale, 301 / gV3Extent);
  EXPECT_EQ(gV3CentreX, 200);
  // Half of 301 in whole pixels.
  EXPECT_EQ(gV3CentreY, 150);
  EXPECT_EQ(gV3AngleX, 345);  // the view state starts afresh
  EXPECT_TRUE(gV3RawSegments.empty());
}

TEST_F(ToolPathModelTest, PreparationSetsTheSingleStepStart) {
  struct Case {
    int16_t mode;
    // Modes 2 and 4 start at the last of the three moves, index 2, the others at the first.
    int32_t pos;
  } cases[] = {{0, 0}, {1, 0}, {2, 2}, {3, 0}, {4, 2}};
  for (const Case& c : cases) {
    ClearView3DModel();
    AddView3DLineMove(true, 0, 0, 0, 10, 0, 0);
    AddView3DLineMove(true, 10, 0, 0, 10, 10, 0);
    AddView3DLineMove(true, 10, 10, 0, 0, 0, 0);
    gV3StepMode = c.mode;
    // Outside the list of three moves, so a position left unset would show.
    gV3StepPos = 7;
    PrepareView3DModel(100, 100);
    EXPECT_EQ(gV3StepPos, c.pos) << c.mode;
  }
}

TEST_F(ToolPathModelTest, APathOfOnePointGetsScaleOne) {
  AddView3DZeroPoint(5, 5, 5);
  PrepareView3DModel(400, 300);
  EXPECT_EQ(gV3Extent, 0);
  // The diagonal is 0, so side over diagonal would divide by zero; 1 stands in for it.
  EXPECT_EQ(gV3Scale, 1);
}

}  // namespace
