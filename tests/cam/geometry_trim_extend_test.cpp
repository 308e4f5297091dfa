// Trim and extend of lines and arcs: the one-element routines, the pairs at
// one cut and at the nearer of two, and the store running out between the
// two elements of a pair.
#include <gtest/gtest.h>

#include <cmath>

#include "cam/geometry/intersections.h"
#include "cam/geometry/state.h"
#include "cam/geometry/trim_extend.h"
#include "core/state.h"
#include "core/stores/stores.h"
#include "core/stores/undo_point.h"
#include "geometry_fixture.h"

namespace {

constexpr float kPi = 3.1415927f;

class TrimExtendTest : public GeometryTest {
 protected:
  void Cuts(int32_t x1, int32_t y1, int32_t x2 = 0, int32_t y2 = 0) {
    gCutPoint1X = x1, gCutPoint1Y = y1, gCutPoint2X = x2, gCutPoint2Y = y2;
  }
  // The line or arc last appended (the changed copy).
  const ElementRecord& Last() { return ElementAt(gElementCount - 1); }
};

TEST_F(TrimExtendTest, TwoCrossingLinesTrimmedToTheirCrossing) {
  int32_t a = Line(0, 0, 100, 100), b = Line(0, 100, 100, 0);
  SetUndoPoint();
  int16_t found = 0;
  IntersectLineWithLine(a, b, found);
  int32_t ax = 100, ay = 100, bx = 0, by = 100;  // a picked at its second end, b at its first
  int16_t flag = 0;
  const int32_t n = gElementCount;
  TrimLinePairToCut(a, ax, ay, b, bx, by, flag);
  EXPECT_EQ(flag, 0);
  ASSERT_EQ(gElementCount, n + 2);
  EXPECT_EQ(ElementAt(n).x1, 0);
  EXPECT_EQ(ElementAt(n).x2, 50);
  EXPECT_EQ(ElementAt(n).y2, 50);
  EXPECT_EQ(ElementAt(n + 1).x1, 50);
  EXPECT_EQ(ElementAt(n + 1).y1, 50);
  EXPECT_EQ(ElementAt(n + 1).x2, 100);
  EXPECT_EQ(ElementAt(a).deleted, 1);
  EXPECT_EQ(ElementAt(b).deleted, 1);
  EXPECT_EQ(gUndoKind, 1);
  // One undo step brings both back.
  RestoreUndoPoint();
  EXPECT_EQ(gElementCount, n);
  EXPECT_EQ(ElementAt(a).deleted, 0);
  EXPECT_EQ(ElementAt(b).deleted, 0);
}

TEST_F(TrimExtendTest, PairRulesAtOneCut) {
  struct Case {
    const char* name;
    int32_t l1[4], l2[4];
    bool extend;
    int32_t changed;        // records appended
    int32_t first[4];       // the first copy's points, when any
  };
  const Case cases[] = {
      {"trim where the cut is an end of one line: nothing", {0, 0, 100, 0}, {50, 0, 50, 100}, false, 0, {}},
      {"trim with the cut on one line's extension: nothing", {0, 0, 40, 0}, {50, -50, 50, 50}, false, 0, {}},
      {"extend before line 1 and beyond line 2: both", {100, 0, 200, 0}, {50, -200, 50, -100}, true, 2,
       {50, 0, 200, 0}},
      {"extend where one ends at the cut: only the other", {100, 0, 200, 0}, {50, -200, 50, 0}, true, 1,
       {50, 0, 200, 0}},
      {"extend where the other contains the cut: nothing", {100, 0, 200, 0}, {50, -200, 50, 200}, true, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int32_t a = Line(c.l1[0], c.l1[1], c.l1[2], c.l1[3]);
    int32_t b = Line(c.l2[0], c.l2[1], c.l2[2], c.l2[3]);
    SetUndoPoint();
    int16_t found = 0, flag = 0;
    IntersectLineWithLine(a, b, found);
    const int32_t n = gElementCount;
    int32_t ax = c.l1[0], ay = c.l1[1], bx = c.l2[0], by = c.l2[1];
    if (c.extend) ExtendLinePairToCut(a, b, flag);
    else TrimLinePairToCut(a, ax, ay, b, bx, by, flag);
    ASSERT_EQ(gElementCount - n, c.changed);
    if (c.changed > 0) {
      EXPECT_EQ(ElementAt(n).x1, c.first[0]);
      EXPECT_EQ(ElementAt(n).y1, c.first[1]);
      EXPECT_EQ(ElementAt(n).x2, c.first[2]);
      EXPECT_EQ(ElementAt(n).y2, c.first[3]);
    }
    if (c.changed == 2) {
      EXPECT_EQ(ElementAt(n + 1).x2, 50);
      EXPECT_EQ(ElementAt(n + 1).y2, 0);
    }
  }
}

TEST_F(TrimExtendTest, ArcPickedAwayFromItsStartMovesItsEndAngle) {
  // A clockwise arc from 90 degrees to 0 about the origin, radius 1000.
  int32_t arc = Arc(0, 0, 1000, kPi / 2, 0.0f);
  Cuts(707, 707);
  SetUndoPoint();
  int32_t px = 1000, py = 0;
  int16_t err = 0;
  ShortenArcEndToCut(arc, px, py, err);
  ASSERT_EQ(gElementCount, arc + 2);
  EXPECT_EQ(Last().x1, 0);
  EXPECT_EQ(Last().y1, 1000);
  EXPECT_FLOAT_EQ(Last().angle1, kPi / 2);
  EXPECT_NEAR(Last().angle2, kPi / 4, 1e-3);

  // Picked at its start: the start point and angle move.
  int32_t again = gElementCount - 1;
  SetUndoPoint();
  px = 0, py = 1000;
  Cuts(500, 866);
  ShortenArcEndToCut(again, px, py, err);
  EXPECT_EQ(Last().x1, 500);
  EXPECT_EQ(Last().y1, 866);
  EXPECT_NEAR(Last().angle1, kPi / 3, 1e-3);
  EXPECT_NEAR(Last().angle2, kPi / 4, 1e-3);
}

TEST_F(TrimExtendTest, OneElementDecisions) {
  struct Case {
    const char* name;
    void (*routine)(int32_t&, int32_t&, int32_t&, int16_t&);
    int32_t cut1[2], cut2[2], pick[2];
    int32_t changed;
    int32_t end[4];  // the copy's points
  };
  // The line (0, 0) - (100, 0).
  const Case cases[] = {
      {"shorten: cut beyond the ends", ShortenLineEndToCut, {150, 0}, {}, {100, 0}, 0, {}},
      {"shorten: cut at an end", ShortenLineEndToCut, {100, 0}, {}, {100, 0}, 0, {}},
      {"shorten at the second end", ShortenLineEndToCut, {40, 0}, {}, {100, 0}, 1, {0, 0, 40, 0}},
      {"shorten: a pick at neither end moves the second", ShortenLineEndToCut, {40, 0}, {}, {70, 3}, 1,
       {0, 0, 40, 0}},
      {"shorten at the first end", ShortenLineEndToCut, {40, 0}, {}, {0, 0}, 1, {40, 0, 100, 0}},
      {"lengthen on the cut's side, whatever was picked", LengthenLineEndToCut, {-50, 0}, {}, {100, 0}, 1,
       {-50, 0, 100, 0}},
      {"shorten to the nearer: the end lies there already", ShortenLineEndToNearerCut, {101, 0}, {60, 0}, {100, 0},
       1, {0, 0, 60, 0}},
      {"lengthen to the nearer: both beyond", LengthenLineEndToNearerCut, {150, 0}, {300, 0}, {100, 0}, 1,
       {0, 0, 150, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int32_t line = Line(0, 0, 100, 0);
    SetUndoPoint();
    Cuts(c.cut1[0], c.cut1[1], c.cut2[0], c.cut2[1]);
    int32_t px = c.pick[0], py = c.pick[1];
    int16_t err = 0;
    c.routine(line, px, py, err);
    EXPECT_EQ(err, 0);
    ASSERT_EQ(gElementCount - line - 1, c.changed);
    if (c.changed == 1) {
      EXPECT_EQ(Last().x1, c.end[0]);
      EXPECT_EQ(Last().y1, c.end[1]);
      EXPECT_EQ(Last().x2, c.end[2]);
      EXPECT_EQ(Last().y2, c.end[3]);
    }
  }
}

TEST_F(TrimExtendTest, LengthenArcToNearerCutRefusesSilently) {
  int32_t arc = Arc(0, 0, 1000, kPi / 2, 0.0f);
  SetUndoPoint();
  Cuts(1000, 0, 707, 707);  // nearer at the arc's end, farther on the arc
  int32_t px = 1000, py = 0;
  int16_t err = 0;
  ui.boxes.clear();
  LengthenArcEndToNearerCut(arc, px, py, err);
  EXPECT_EQ(err, -1);
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_EQ(gElementCount, arc + 1);
}

TEST_F(TrimExtendTest, ShortenArcToNearerCutWithEqualDistancesChangesNothing) {
  int32_t arc = Arc(0, 0, 1000, kPi / 2, 0.0f);
  SetUndoPoint();
  // Both cuts on the arc, cut 1 halfway: as far from the pick as from the other end.
  Cuts(707, 707, 866, 500);
  int32_t px = 1000, py = 0;
  int16_t err = 0;
  ShortenArcEndToNearerCut(arc, px, py, err);
  EXPECT_EQ(gElementCount, arc + 1);
}

TEST_F(TrimExtendTest, NearerCutLineShortenedArcLengthened) {
  // The line y = 500 crosses the circle of radius 1000 twice, at x = +-866;
  // the arc runs clockwise from 0 to 300 degrees: both cuts lie in its gap.
  int32_t line = Line(-2000, 500, 2000, 500);
  int32_t arc = Arc(0, 0, 1000, 0.0f, 5.235988f);
  SetUndoPoint();
  int16_t found = 0;
  IntersectLineWithArc(line, arc, found);
  ASSERT_EQ(gSingleCutFlag, 0);
  int32_t lx = -2000, ly = 500;
  PickNearerCutPoint(lx, ly, gCutPoint1X, gCutPoint1Y);
  EXPECT_EQ(gCutPoint1X, -866);
  int32_t ax = 1000, ay = 0;
  int16_t flag = 0;
  const int32_t n = gElementCount;
  TrimExtendLineArcAtNearerCut(line, lx, ly, arc, ax, ay, flag);
  ASSERT_EQ(gElementCount, n + 2);
  EXPECT_EQ(ElementAt(n).x1, -866);  // the line's picked first end
  EXPECT_EQ(ElementAt(n).x2, 2000);
  EXPECT_EQ(ElementAt(n + 1).x1, -866);  // the arc's start moved there
  EXPECT_EQ(ElementAt(n + 1).y1, 500);

  // Two lines are not a pair of this routine: nothing, the undo kind stays.
  int32_t l2 = Line(0, -10, 0, 10);
  SetUndoPoint();
  gUndoKind = 0;
  TrimExtendLineArcAtNearerCut(line, lx, ly, l2, ax, ay, flag);
  EXPECT_EQ(gUndoKind, 0);
  EXPECT_EQ(gElementCount, gUndoMark);
}

TEST_F(TrimExtendTest, StoreFullAtTheSecondElementLeavesThePairAsItWas) {
  // The first copy fills the last slot of the block; the second needs growth.
  while (gElementCount % 8 != 5) Line(9, 9, 9, 9, 2);
  int32_t a = Line(0, 0, 100, 100), b = Line(0, 100, 100, 0);
  SetUndoPoint();
  ASSERT_EQ(gElementCount % 8, 7);
  int16_t found = 0;
  IntersectLineWithLine(a, b, found);
  const std::vector<ElementRecord> before = Snapshot();
  const int32_t deleted = gDeletedElementCount;
  RefuseGrowth();
  ui.boxes.clear();
  int32_t ax = 100, ay = 100, bx = 0, by = 100;
  int16_t flag = 0;
  TrimLinePairToCut(a, ax, ay, b, bx, by, flag);
  EXPECT_EQ(flag, -1);
  const std::vector<ElementRecord> after = Snapshot();
  ASSERT_EQ(after.size(), before.size());
  for (size_t k = 0; k < after.size(); ++k) EXPECT_TRUE(SameGeometry(after[k], before[k])) << k;
  EXPECT_EQ(gDeletedElementCount, deleted);
  EXPECT_EQ(ui.boxes.size(), 1u);
}

TEST_F(TrimExtendTest, ExtendArcPairMovesOnlyTheArcWithTheCutInItsGap) {
  // Arc 1 runs clockwise from 90 to 45 degrees about (0, 0); arc 2 starts at
  // (1000, 0) about (2000, 0). The circles touch at (1000, 0), which lies in
  // arc 1's gap and on arc 2's start: only arc 1 reaches out to it.
  int32_t a = Arc(0, 0, 1000, kPi / 2, kPi / 4);
  int32_t b = Arc(2000, 0, 1000, kPi, kPi / 2);
  SetUndoPoint();
  int16_t found = 0, unique = 0;
  IntersectArcWithArc(a, b, found, unique);
  ASSERT_EQ(gSingleCutFlag, -1);
  ASSERT_EQ(gDoubleCutFlag, 0);
  int32_t x1 = 707, y1 = 707, x2 = 1000, y2 = 0;  // arc 1 picked at its end, arc 2 at its start
  int16_t flag = 0;
  const int32_t n = gElementCount;
  ExtendArcPairToCut(a, x1, y1, b, x2, y2, flag);
  ASSERT_EQ(gElementCount, n + 1);
  EXPECT_EQ(ElementAt(n).x1, 0);
  EXPECT_EQ(ElementAt(n).angle2, 0.0f);
}

TEST_F(TrimExtendTest, PickAtSecondPoint) {
  int32_t arc = Arc(10, 20, 100, 1.0f, 0.5f);
  int32_t x = 10, y = 20;
  int16_t result = 0;
  IsPickAtSecondPoint(arc, x, y, result);
  EXPECT_EQ(result, -1);
  x = 11;
  IsPickAtSecondPoint(arc, x, y, result);
  EXPECT_EQ(result, 0);
}

TEST_F(TrimExtendTest, PointOnArcAtAngle) {
  int32_t px = 30, py = 40, cx = 0, cy = 0, x = 0, y = 0;
  float a = 0;
  PointOnArcAtAngle(px, py, cx, cy, a, x, y);
  EXPECT_EQ(x, 50);
  EXPECT_EQ(y, 0);
  px = cx = 7, py = cy = 9;
  a = 1.0f;
  PointOnArcAtAngle(px, py, cx, cy, a, x, y);
  EXPECT_EQ(x, 7);
  EXPECT_EQ(y, 9);
}

}  // namespace
