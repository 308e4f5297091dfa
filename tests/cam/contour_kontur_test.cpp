// Contours and islands on drawings built in code, with 8-record blocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "cam/geometry/kontur.h"
#include "cam/geometry/state.h"
#include "core/state.h"
#include "core/stores/record_access.h"
#include "core/stores/stores.h"
#include "core/stores/undo_point.h"
#include "files/state.h"
#include "geometry_fixture.h"
#include "platform/temp_blocks.h"

namespace {

class KonturTest : public GeometryTest {
 protected:
  // The engine's part of a command: undo point, then the routine.
  void Generate(int32_t picked, int16_t expectedError = 0) {
    SetUndoPoint();
    int16_t error = 0;
    GenerateKontur(picked, error);
    EXPECT_EQ(error, expectedError);
  }
  // Live records of contour k in store order.
  std::vector<ElementRecord> Members(int32_t k) {
    std::vector<ElementRecord> out;
    for (const ElementRecord& r : Snapshot())
      if (r.deleted == kElementPresent && r.contourId == k) out.push_back(r);
    return out;
  }
  // A square of four lines with a gap (dx, dy) at its closing corner.
  int32_t Square(int32_t dx, int32_t dy) {
    const int32_t first = Line(0, 0, 1000, 0);
    Line(1000, 0, 1000, 1000);
    Line(1000, 1000, 0, 1000);
    Line(0, 1000, dx, dy);
    return first;
  }
};

TEST_F(KonturTest, ChainJoinsWithinTheToleranceAndNotAtIt) {
  const struct {
    int32_t dx, dy;
    bool joins;
  } cases[] = {{2, 2, true}, {-2, 2, true}, {0, 0, true}, {3, 0, false}, {0, 3, false}, {-3, -2, false}};
  for (const auto& c : cases) {
    ResetCoreState();
    SizeRecordStoreBlocks();
    gElementStore.blockLength = 8;
    OpenElementStore();
    ui.boxes.clear();
    const int32_t first = Square(c.dx, c.dy);
    const std::vector<ElementRecord> before = Snapshot();
    const int32_t deletedBefore = gDeletedElementCount;
    SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
    Generate(first, c.joins ? 0 : kErrOpenContour);
    if (c.joins) {
      ASSERT_EQ(Members(gMaxContourId).size(), 4u) << c.dx << "," << c.dy;
      EXPECT_EQ(view.selectedElement, 5);
    } else {
      // Exactly as before: nothing appended, nothing deleted, no marks.
      const std::vector<ElementRecord> after = Snapshot();
      ASSERT_EQ(after.size(), before.size());
      for (size_t k = 0; k < after.size(); ++k) EXPECT_TRUE(SameGeometry(after[k], before[k])) << k;
      EXPECT_EQ(gDeletedElementCount, deletedBefore);
      ASSERT_EQ(ui.boxes.size(), 1u);
      EXPECT_EQ(ui.boxes[0].prompt, "Kontur nicht geschlossen.");
    }
  }
}

TEST_F(KonturTest, ContourStandsInChainOrderWithLinesMetAtTheirEndSwapped) {
  // Drawn in a scrambled order and direction across blocks.
  Line(0, 0, 1000, 0);            // 1, picked
  Line(0, 1000, 1000, 1000);      // 2: top, reversed
  Line(500, 500, 600, 600);       // 3: loose
  Line(1000, 1000, 1000, 0);      // 4: right, reversed
  Line(0, 1000, 0, 0);            // 5: left
  Generate(1);
  const auto m = Members(gMaxContourId);
  ASSERT_EQ(m.size(), 4u);
  const int32_t expected[][4] = {{0, 0, 1000, 0}, {1000, 0, 1000, 1000}, {1000, 1000, 0, 1000}, {0, 1000, 0, 0}};
  for (size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(m[k].contourSeq, static_cast<int32_t>(k + 1));
    EXPECT_EQ((std::array<int32_t, 4>{m[k].x1, m[k].y1, m[k].x2, m[k].y2}),
              (std::array<int32_t, 4>{expected[k][0], expected[k][1], expected[k][2], expected[k][3]}));
  }
  EXPECT_EQ(ElementAt(3).deleted, kElementPresent);
  EXPECT_EQ(ElementAt(2).deleted, kElementDeletedUndoable);
  for (const ElementRecord& r : Snapshot()) EXPECT_EQ(r.state, 0);
}

TEST_F(KonturTest, PolygonMetAtItsLastPointStandsReversedAndRenumbered) {
  Line(0, 0, 1000, 0);
  Run(kElPolygon, {{0, 0}, {0, 1000}, {1000, 1000}, {1000, 0}});
  Generate(1);
  const auto m = Members(gMaxContourId);
  ASSERT_EQ(m.size(), 4u);
  EXPECT_EQ(m[1].type, kElPolygon);
  EXPECT_EQ((std::array<int32_t, 3>{m[1].runSeq, m[2].runSeq, m[3].runSeq}), (std::array<int32_t, 3>{1, 2, 3}));
  EXPECT_EQ((std::array<int32_t, 4>{m[1].x1, m[1].y1, m[1].x2, m[1].y2}), (std::array<int32_t, 4>{1000, 0, 1000, 1000}));
  EXPECT_EQ((std::array<int32_t, 4>{m[3].x1, m[3].y1, m[3].x2, m[3].y2}), (std::array<int32_t, 4>{0, 1000, 0, 0}));
}

TEST_F(KonturTest, OfTwoTouchingCandidatesTheLowerIndexWinsAndOtherLayersNeverJoin) {
  Line(0, 0, 1000, 0);                 // 1 picked
  Line(1000, 0, 0, 0, 2);              // 2 other layer, would close at once
  Line(1000, 0, 500, 800);             // 3 wins
  Line(1000, 0, 0, 0);                 // 4 touches too
  Line(500, 800, 0, 0);                // 5 closes
  Generate(1);
  const auto m = Members(gMaxContourId);
  ASSERT_EQ(m.size(), 3u);
  EXPECT_EQ(m[1].x2, 500);
  EXPECT_EQ(ElementAt(4).deleted, kElementPresent);
  EXPECT_EQ(ElementAt(2).deleted, kElementPresent);
}

TEST_F(KonturTest, ClosedElementsAndClosedRunsBecomeContoursAtOnce) {
  const int32_t circle = Circle(0, 0, 500);
  const int32_t run = Run(kElPolygon, {{0, 0}, {100, 0}, {100, 100}, {0, 0}});
  Generate(circle);
  EXPECT_EQ(Members(gMaxContourId).size(), 1u);
  EXPECT_EQ(view.copyPaints, 0);  // no highlight
  Generate(run + 1);
  const auto m = Members(gMaxContourId);
  ASSERT_EQ(m.size(), 3u);
  EXPECT_EQ(m[2].contourSeq, 3);
}

TEST_F(KonturTest, ArcsJoinByTheirComputedEnds) {
  // A half circle from (1000, 0) clockwise over -y to (-1000, 0), closed by a line.
  Arc(0, 0, 1000, 0.0f, 3.141593f);
  Line(-1000, 0, 1000, 0);
  Generate(1);
  EXPECT_EQ(Members(gMaxContourId).size(), 2u);
}

TEST_F(KonturTest, DissolvingAnOuterContourFreesItsTwoIslands) {
  const int32_t outer = Circle(0, 0, 5000);
  const int32_t island1 = Circle(1000, 0, 300);
  const int32_t island2 = Circle(-1000, 0, 300);
  Generate(outer);
  const int32_t outerIndex = gElementCount - 1;
  gOuterKonturNo = gMaxContourId;
  Generate(island1);
  const int32_t i1 = gElementCount - 1;
  Generate(island2);
  const int32_t i2 = gElementCount - 1;
  int16_t error = 0;
  for (const int32_t island : {i1, i2}) {
    SetUndoPoint();
    AssignInsel(island, error);
    ASSERT_EQ(error, 0);
  }
  // Assigning again changes nothing.
  const int32_t count = gElementCount;
  SetUndoPoint();
  AssignInsel(gElementCount - 1, error);
  EXPECT_EQ(gElementCount, count);

  SetUndoPoint();
  DissolveKontur(outerIndex, error);
  ASSERT_EQ(error, 0);
  int islands = 0, free = 0;
  for (const ElementRecord& r : Snapshot()) {
    if (r.deleted != kElementPresent) continue;
    EXPECT_EQ(r.islandOf, 0);
    if (r.contourId > 0) ++islands;
    else ++free;
  }
  EXPECT_EQ(islands, 2);
  EXPECT_EQ(free, 1);
  EXPECT_EQ(view.suspended, 1);
  EXPECT_EQ(view.resumed, 1);
}

TEST_F(KonturTest, RenumberingGivesCopiesFreshNumbersAndRelinksTheirIslands) {
  const int32_t outer = Circle(0, 0, 5000);
  Generate(outer);
  const int32_t outerNo = gMaxContourId;
  gOuterKonturNo = outerNo;
  Generate(Circle(100, 0, 300));
  int16_t error = 0;
  SetUndoPoint();
  AssignInsel(gElementCount - 1, error);
  // Copies of the outer contour and its island appended, as a copy command does.
  std::vector<ElementRecord> live;
  for (const ElementRecord& r : Snapshot())
    if (r.deleted == kElementPresent) live.push_back(r);
  ASSERT_EQ(live.size(), 2u);
  const int32_t first = gElementCount;
  for (ElementRecord r : live) AppendElement(r);
  RenumberKonturenInRange(first, gElementCount - 1);
  const ElementRecord outerCopy = ElementAt(first), islandCopy = ElementAt(first + 1);
  EXPECT_NE(outerCopy.contourId, outerNo);
  EXPECT_GT(outerCopy.contourId, outerNo);
  EXPECT_EQ(outerCopy.islandOf, 0);
  EXPECT_NE(islandCopy.contourId, live[1].contourId);
  EXPECT_EQ(islandCopy.islandOf, outerCopy.contourId);
  // The copied-from records keep theirs.
  EXPECT_EQ(live[1].islandOf, outerNo);
}

TEST_F(KonturTest, RangeOfAFreeElementIsEmptyAndAContourRangeCrossesBlocks) {
  const int32_t free = Line(0, 0, 5, 5);
  int32_t first = 0, last = 0;
  int16_t error = 0;
  FindKonturRange(free, first, last, error);
  EXPECT_EQ(first, free + 1);
  EXPECT_EQ(last, free);
  // A 12-gon of lines in a shuffled order: the contour spans blocks.
  std::vector<std::array<int32_t, 4>> edges;
  for (int k = 0; k < 12; ++k) {
    const double a = k * 3.141592653589793 / 6, b = (k + 1) * 3.141592653589793 / 6;
    edges.push_back({static_cast<int32_t>(std::lround(10000 * std::cos(a))),
                     static_cast<int32_t>(std::lround(10000 * std::sin(a))),
                     static_cast<int32_t>(std::lround(10000 * std::cos(b))),
                     static_cast<int32_t>(std::lround(10000 * std::sin(b)))});
  }
  std::mt19937 rng(7);
  std::shuffle(edges.begin() + 1, edges.end(), rng);
  const int32_t picked = gElementCount;
  for (size_t k = 0; k < edges.size(); ++k) {
    const auto& e = edges[k];
    if (k % 2) Line(e[2], e[3], e[0], e[1]);
    else Line(e[0], e[1], e[2], e[3]);
  }
  Generate(picked);
  FindKonturRange(gElementCount - 5, first, last, error);
  EXPECT_EQ(first, gUndoMark);
  EXPECT_EQ(last, gElementCount - 1);
  EXPECT_EQ(last - first + 1, 12);
}

// A contour whose later records cannot be brought in from the store file:
// the range is not known, which must not pass for a range found.
TEST_F(KonturTest, RangeWhoseNextBlockCannotBeReadIsAnError) {
  // Twelve lines round a square (three a side), one closed chain.
  const int32_t corners[5][2] = {{0, 0}, {3000, 0}, {3000, 3000}, {0, 3000}, {0, 0}};
  const int32_t picked = gElementCount;
  for (int side = 0; side < 4; ++side)
    for (int k = 0; k < 3; ++k) {
      const int32_t* a = corners[side];
      const int32_t* b = corners[side + 1];
      Line(a[0] + (b[0] - a[0]) * k / 3, a[1] + (b[1] - a[1]) * k / 3, a[0] + (b[0] - a[0]) * (k + 1) / 3,
           a[1] + (b[1] - a[1]) * (k + 1) / 3);
    }
  Generate(picked);
  const int32_t first = gUndoMark;
  ASSERT_LT(first / gElementStore.blockLength, (gElementCount - 1) / gElementStore.blockLength)
      << "the contour must span blocks";
  // Enough records behind it that its blocks leave memory, then its first
  // block brought back alone, and the store file gone.
  for (int32_t k = 0; k < 3 * gElementStore.blockLength; ++k) Line(0, 0, k + 1, 0);
  ASSERT_LE(gElementStore.blocksInMemory, 2);
  int16_t error = 0;
  ASSERT_NE(SeekElement(first, error), nullptr);
  CloseTempFile(gElementStore.tempFileHandle, 0, 0, 0);
  int32_t from = 0, to = 0;
  FindKonturRange(first, from, to, error);
  gElementStore.tempFileHandle = 0;
  EXPECT_NE(error, 0);
}

TEST_F(KonturTest, RefusedGrowthLeavesTheDrawingAsItWasWithOneMessage) {
  // Seven lines of a closed chain fill the first block and a part of the next.
  for (int k = 0; k < 7; ++k) Line(k * 100, 0, (k + 1) * 100, 0);
  Line(700, 0, 0, 0);
  const std::vector<ElementRecord> before = Snapshot();
  RefuseGrowth();
  ui.boxes.clear();
  Generate(1, -1);
  const std::vector<ElementRecord> after = Snapshot();
  ASSERT_EQ(after.size(), before.size());
  for (size_t k = 0; k < after.size(); ++k) EXPECT_TRUE(SameGeometry(after[k], before[k])) << k;
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].prompt, "Zeichnungsteilspeicher voll !!");

  // And the dissolve of a contour built while there was room.
  AllowGrowth();
  Generate(1);
  SetUndoPoint();
  const std::vector<ElementRecord> built = Snapshot();
  RefuseGrowth();
  ui.boxes.clear();
  int16_t error = 0;
  DissolveKontur(gElementCount - 1, error);
  EXPECT_EQ(error, -1);
  const std::vector<ElementRecord> again = Snapshot();
  ASSERT_EQ(again.size(), built.size());
  for (size_t k = 0; k < again.size(); ++k) EXPECT_TRUE(SameGeometry(again[k], built[k])) << k;
  EXPECT_EQ(ui.boxes.size(), 1u);
}

TEST_F(KonturTest, HighlightSelectsTheWholeIslandGroupFromAnIsland) {
  Generate(Circle(0, 0, 5000));
  const int32_t outerIndex = gElementCount - 1;
  gOuterKonturNo = gMaxContourId;
  Generate(Circle(100, 0, 300));
  int16_t error = 0;
  SetUndoPoint();
  AssignInsel(gElementCount - 1, error);
  const int32_t island = gElementCount - 1;
  view.drawn.clear();
  int32_t element = island;
  HighlightKontur(element);
  EXPECT_EQ(element, island);
  EXPECT_EQ(ElementAt(outerIndex).state, -1);
  EXPECT_EQ(ElementAt(island).state, -1);
  EXPECT_GE(view.drawn.size(), 2u);
  for (const auto& d : view.drawn) EXPECT_TRUE(d.selected);
  // Deleting the outer contour frees the island.
  SetUndoPoint();
  DeleteKontur(outerIndex, error);
  EXPECT_EQ(ElementAt(outerIndex).deleted, kElementDeletedUndoable);
  EXPECT_EQ(ElementAt(gElementCount - 1).islandOf, 0);
}

}  // namespace
