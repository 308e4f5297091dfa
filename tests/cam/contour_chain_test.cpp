// Contour chains, their move to layer 9, the contour buffer and the result
// elements, on drawings built in code with 8-record blocks.
#include <gtest/gtest.h>

#include <random>

#include "cam/geometry/contour_chain.h"
#include "cam/geometry/element_edit.h"
#include "cam/geometry/state.h"
#include "core/geometry/angles.h"
#include "core/state.h"
#include "core/stores/stores.h"
#include "core/stores/undo_point.h"
#include "geometry_fixture.h"
#include "startup/state.h"

namespace {

using Seg = std::array<int32_t, 5>;  // kind, start x, start y, end x, end y

class ChainTest : public GeometryTest {
 protected:
  // The chain steps of a command up to the filled buffer.
  std::vector<Seg> Buffer(int32_t picked, bool rectangles = false) {
    SetUndoPoint();
    gUndoKind = 1;
    ResetAllElementStates();
    CurvePoint s{}, e{};
    bool closed = false;
    int16_t error = 0;
    const int32_t count0 = gElementCount;
    EXPECT_TRUE(MarkContourChain(picked, s, e, closed, rectangles, error));
    MoveChainToLayer9(count0, error);
    FillContourBuffer(count0, s, e, closed, rectangles, error);
    EXPECT_EQ(error, 0);
    std::vector<Seg> out;
    for (int32_t k = 0; k < gContourBufferCount; ++k) {
      const PathSegmentRecord& r = gContourBuffer[static_cast<size_t>(k)];
      out.push_back({r.kind, r.startX, r.startY, r.endX, r.endY});
    }
    return out;
  }
};

TEST_F(ChainTest, OpenChainInAnyOrderIsWrittenFromItsBackwardEndThroughThePick) {
  // Points of a zigzag; every line drawn in a shuffled order, every other reversed.
  const std::vector<std::pair<int32_t, int32_t>> p = {{0, 0}, {1000, 0}, {1000, 1000}, {2000, 1000},
                                                      {2000, 2000}, {3000, 2000}, {3000, 3000}};
  std::vector<size_t> order = {0, 1, 2, 3, 4, 5};
  std::mt19937 rng(11);
  std::shuffle(order.begin(), order.end(), rng);
  int32_t picked = 0;
  for (size_t n = 0; n < order.size(); ++n) {
    const size_t k = order[n];
    if (k == 2) picked = Line(p[2].first, p[2].second, p[3].first, p[3].second);  // in its own direction
    else if (n % 2) Line(p[k + 1].first, p[k + 1].second, p[k].first, p[k].second);
    else Line(p[k].first, p[k].second, p[k + 1].first, p[k + 1].second);
  }
  Line(5000, 5000, 6000, 6000);  // loose
  const int32_t originals = gElementCount - 1;
  const std::vector<Seg> buffer = Buffer(picked);
  ASSERT_EQ(buffer.size(), 6u);
  for (size_t k = 0; k < 6; ++k)
    EXPECT_EQ(buffer[k], (Seg{kSegLine, p[k].first, p[k].second, p[k + 1].first, p[k + 1].second})) << k;
  // The drawn geometry went to layer 9 as copies; the loose line stayed.
  int onLayer9 = 0;
  for (int32_t i = 1; i < gElementCount; ++i) {
    const ElementRecord& r = ElementAt(i);
    if (i <= originals - 1) {
      EXPECT_EQ(r.deleted, kElementDeletedUndoable) << i;
    }
    if (i > originals) {
      EXPECT_EQ(r.layer, 9);
      EXPECT_EQ(r.color, gLayerColors[9]);
      EXPECT_EQ(r.state, 0);  // written
      ++onLayer9;
    }
  }
  EXPECT_EQ(onLayer9, 6);
  EXPECT_EQ(ElementAt(originals).deleted, kElementPresent);
}

TEST_F(ChainTest, ArcsAreWrittenInTheirOwnSenseOrReversed) {
  // A half circle clockwise from (1000, 0) to (-1000, 0) about the origin,
  // closed by a line drawn from (1000, 0) to (-1000, 0): the line is picked.
  const int32_t line = Line(1000, 0, -1000, 0);
  Arc(0, 0, 1000, 0.0f, 3.141593f);
  const std::vector<Seg> buffer = Buffer(line);
  ASSERT_EQ(buffer.size(), 2u);
  // Closed: the first marked copy in its own direction, then the arc met at its end.
  EXPECT_EQ(buffer[0], (Seg{kSegLine, 1000, 0, -1000, 0}));
  EXPECT_EQ(buffer[1], (Seg{kSegArcCcw, -1000, 0, 1000, 0}));
}

TEST_F(ChainTest, PolygonRunsAndElementsOnOtherLayersOrDeleted) {
  const int32_t first = Run(kElPolygon, {{0, 0}, {100, 0}, {100, 100}});
  Line(100, 100, 0, 100, 2);  // other layer: never taken
  const int32_t gone = Line(100, 100, 50, 300);
  ElementAt(gone).deleted = kElementDeletedFinal;
  gElementStore.MarkCurrentBlockChanged();
  const std::vector<Seg> buffer = Buffer(first + 1);
  ASSERT_EQ(buffer.size(), 2u);
  EXPECT_EQ(buffer[0], (Seg{kSegLine, 0, 0, 100, 0}));
  EXPECT_EQ(buffer[1], (Seg{kSegLine, 100, 0, 100, 100}));
}

TEST_F(ChainTest, ChainEndsMeetWithinTheTolerance) {
  for (const int32_t gap : {2, 3}) {
    ResetCoreState();
    SizeRecordStoreBlocks();
    gElementStore.blockLength = 8;
    OpenElementStore();
    const int32_t a = Line(0, 0, 1000, 0);
    Line(1000 + gap, 0, 1000, 1000);
    CurvePoint s{}, e{};
    bool closed = false;
    int16_t error = 0;
    ASSERT_TRUE(MarkContourChain(a, s, e, closed, false, error));
    EXPECT_EQ(ElementAt(2).state, gap == 2 ? -1 : 0) << gap;
  }
}

TEST_F(ChainTest, CurveRunsAreFlattenedFromWhicheverEndMeets) {
  // The test curve builder returns the control polygon: the segments are its edges.
  const int32_t line = Line(0, 0, 0, 500);
  Run(kElCurveInterpolation, {{300, 500}, {300, 300}, {300, 300}, {0, 0}});  // met at its end
  Run(kElCurveApproximation, {{0, 500}, {150, 800}, {300, 500}});             // met at its start
  const std::vector<Seg> buffer = Buffer(line);
  ASSERT_EQ(buffer.size(), 5u);
  EXPECT_EQ(buffer[0], (Seg{kSegLine, 0, 0, 0, 500}));
  EXPECT_EQ(buffer[1], (Seg{kSegLine, 0, 500, 150, 800}));
  EXPECT_EQ(buffer[2], (Seg{kSegLine, 150, 800, 300, 500}));
  // Reversed: from (0, 0) over the doubled point, which gives no zero-length segment.
  EXPECT_EQ(buffer[3], (Seg{kSegLine, 300, 500, 300, 300}));
  EXPECT_EQ(buffer[4], (Seg{kSegLine, 300, 300, 0, 0}));
}

TEST_F(ChainTest, RectangleIsAClosedChainOfItsFourCorners) {
  ElementRecord r = Base(kElRectangle);
  r.x1 = 100, r.y1 = 200, r.x2 = 300, r.y2 = 400, r.angle1 = 0, r.angle2 = kHalfPiSingle;
  const int32_t rect = AppendElement(r);
  const std::vector<Seg> buffer = Buffer(rect, true);
  ASSERT_EQ(buffer.size(), 4u);
  EXPECT_EQ(buffer[0], (Seg{kSegLine, 100, 200, 400, 200}));
  EXPECT_EQ(buffer[3], (Seg{kSegLine, 100, 600, 100, 200}));
}

TEST_F(ChainTest, GroupedMembersDissolveTheirGroup) {
  ElementRecord a = Base(kElLine), b = Base(kElLine), c = Base(kElLine);
  a.x2 = 100, a.groupSeq = 1;
  b.x1 = 500, b.x2 = 600, b.groupSeq = 2;  // not in the chain
  c.x1 = 100, c.x2 = 100, c.y2 = 100, c.groupSeq = 3;
  AppendElement(a);
  AppendElement(b);
  AppendElement(c);
  Buffer(1);
  const ElementRecord copyB = ElementAt(5);
  EXPECT_EQ(copyB.layer, 1);
  EXPECT_EQ(copyB.groupSeq, 0);
  EXPECT_EQ(ElementAt(4).layer, 9);
  EXPECT_EQ(ElementAt(6).layer, 9);
  EXPECT_EQ(ElementAt(2).deleted, kElementDeletedUndoable);
}

TEST_F(ChainTest, ResultListBecomesOneNumberedGroupOfLinesAndArcs) {
  const std::vector<PathSegmentRecord> list = {
      {kSegLine, 0, 0, 0, 0, 0, 0, 1000, 0},
      {kSegArcCw, 0, 0, 1000, 0, 1000, 500, 1000, 1000},
      {kSegArcCcw, 0, 0, 1000, 1000, 1000, 500, 1000, 0},
      {kSegPocketCircle, 0, 0, 5, 5, 0, 0, 0, 0},  // passed over
  };
  gCurrentSection = 4;
  int16_t error = 0;
  const int32_t first = gElementCount;
  AppendSegmentsAsElements(list, 3, 3, 777, true, error);
  ASSERT_EQ(gElementCount, first + 3);
  EXPECT_EQ(gPartCounter, 3);
  const ElementRecord l = ElementAt(first), a = ElementAt(first + 1), b = ElementAt(first + 2);
  EXPECT_EQ(l.type, kElLine);
  EXPECT_EQ((std::array<int32_t, 3>{l.groupSeq, a.groupSeq, b.groupSeq}), (std::array<int32_t, 3>{1, 2, 3}));
  EXPECT_EQ(l.layer, 3);
  EXPECT_EQ(l.color, 777);
  EXPECT_EQ(l.section, 4);
  EXPECT_EQ(l.linePattern, -1);
  EXPECT_EQ(a.type, kElArc);
  EXPECT_EQ(a.x1, 1000);
  EXPECT_EQ(a.y1, 0);
  EXPECT_EQ(a.angle1, kThreeHalfPiSingle);
  EXPECT_EQ(a.angle2, kHalfPiSingle);
  // Counterclockwise: stored from its end point.
  EXPECT_EQ(b.x1, 1000);
  EXPECT_EQ(b.y1, 0);
  const CurvePoint end = ArcEndPoint(b);
  EXPECT_EQ(end.x, 1000);
  EXPECT_EQ(end.y, 1000);
  std::vector<PathSegmentRecord> read;
  int32_t last = 0;
  gContourBufferCount = 0;
  ReadContourBuffer(read, last);
  EXPECT_EQ(last, -1);
  EXPECT_EQ(read.size(), 1u);
}

TEST_F(ChainTest, RefusedGrowthLeavesTheDrawingAsItWas) {
  // Nine lines: their copies need a third block.
  for (int k = 0; k < 9; ++k) Line(k * 100, 0, (k + 1) * 100, 0);
  SetUndoPoint();
  const std::vector<ElementRecord> before = Snapshot();
  RefuseGrowth();
  ui.boxes.clear();
  CurvePoint s{}, e{};
  bool closed = false;
  int16_t error = 0;
  const int32_t count0 = gElementCount;
  gUndoKind = 1;
  ASSERT_TRUE(MarkContourChain(1, s, e, closed, false, error));
  MoveChainToLayer9(count0, error);
  EXPECT_EQ(error, -1);
  ResetAllElementStates();
  const std::vector<ElementRecord> after = Snapshot();
  ASSERT_EQ(after.size(), before.size());
  for (size_t k = 0; k < after.size(); ++k) EXPECT_TRUE(SameGeometry(after[k], before[k])) << k;
  EXPECT_EQ(ui.boxes.size(), 1u);
}

}  // namespace
