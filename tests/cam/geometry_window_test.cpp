// Window selection of the symbol and scaling commands, and the symbol
// buffer's extents.
#include <gtest/gtest.h>

#include "cam/geometry/state.h"
#include "cam/geometry/window_select.h"
#include "core/geometry/angles.h"
#include "core/geometry/drawing_limits.h"
#include "core/state.h"
#include "core/stores/stores.h"
#include "geometry_fixture.h"

namespace {

class WindowTest : public GeometryTest {
 protected:
  std::vector<int32_t> Selected() {
    std::vector<int32_t> out;
    for (int32_t i = 1; i < gElementCount; ++i)
      if (ElementAt(i).state == -1) out.push_back(i);
    return out;
  }
  // Appends r to the symbol buffer (record 1 is the header).
  void Symbol(const ElementRecord& r) {
    if (gSymbolRecordCount == 0) gSymbolRecordCount = 2;
    int16_t slot = 0, block = 0, full = 0;
    SeekSymbolRecord(gSymbolRecordCount, slot, block, -1, full);
    ASSERT_EQ(full, 0);
    gSymbolStore[slot] = r;
    gSymbolStore.MarkCurrentBlockChanged();
    ++gSymbolRecordCount;
  }
  std::array<int32_t, 4> Extents() {
    std::array<int32_t, 4> box{kLimitsEmptyMin, kLimitsEmptyMin, kLimitsEmptyMax, kLimitsEmptyMax};
    int16_t error = 0;
    CalcSymbolBufferExtents(box[0], box[1], box[2], box[3], error);
    EXPECT_EQ(error, 0);
    return box;
  }
};

TEST_F(WindowTest, ReferencePointsOnTheBorderAndRunsByTheirFirstRecord) {
  const int32_t border = Line(1000, 0, 5000, 5000);        // first point on the right edge
  const int32_t crossing = Line(-100, 500, 2000, 500);     // crosses, first point outside
  const int32_t run = Run(kElPolygon, {{0, 1000}, {9000, 9000}, {-9000, 0}});  // top-left corner
  const int32_t outRun = Run(kElPolygon, {{-5, 5}, {500, 500}});
  const int32_t hidden = Line(10, 10, 20, 20, 3);
  gLayerFlags[3] = 1;  // visible, not selectable
  const int32_t tenth = Line(10, 10, 20, 20, 10);
  ElementRecord text = Base(kElStrokeLabel);
  text.x1 = text.y1 = 100;
  AppendElement(text);
  ElementRecord inContour = Base(kElLine);
  inContour.x1 = 300, inContour.contourId = 4, inContour.contourSeq = 1;
  AppendElement(inContour);
  MarkElementsInsideWindow(1000, 1000, 0, 0);
  EXPECT_EQ(Selected(), (std::vector<int32_t>{border, run, run + 1}));
  (void)crossing, (void)outRun, (void)hidden, (void)tenth;
  EXPECT_GE(view.copyPaints, 1);
  EXPECT_EQ(view.drawn.size(), 3u);
}

TEST_F(WindowTest, OneMemberOfAPlacedSymbolSelectsTheWholeSymbol) {
  Line(5000, 5000, 6000, 6000);
  std::vector<int32_t> group;
  for (int k = 0; k < 10; ++k) {  // across blocks; only the seventh lies in the window
    ElementRecord r = Base(kElLine);
    r.x1 = k == 6 ? 50 : 9000 + k, r.y1 = 50;
    r.groupSeq = k + 1;
    group.push_back(AppendElement(r));
  }
  Line(9000, 50, 10, 10);  // after the symbol, outside
  MarkElementsInsideWindow(0, 0, 100, 100);
  EXPECT_EQ(Selected(), group);
}

TEST_F(WindowTest, PicturesOnlyWhileScalingAndAZeroWindowChangesNothing) {
  ElementRecord pic = Base(kElPicture);
  pic.x1 = pic.y1 = 10;
  pic.groupSeq = 3;  // alone whatever its group
  const int32_t picture = AppendElement(pic);
  const int32_t line = Line(20, 20, 30, 30);
  MarkElementsInsideWindow(0, 0, 100, 100);
  EXPECT_EQ(Selected(), (std::vector<int32_t>{line}));
  view.cadFunction = kCadFunctionScale;
  MarkElementsInsideWindow(0, 0, 100, 100);
  EXPECT_EQ(Selected(), (std::vector<int32_t>{picture, line}));
  MarkElementsInsideWindow(0, 0, 0, 100);
  MarkElementsInsideWindow(0, 5, 100, 5);
  EXPECT_EQ(Selected(), (std::vector<int32_t>{picture, line}));
}

TEST_F(WindowTest, SymbolExtentsByTrueOutlines) {
  EXPECT_EQ(Extents(), (std::array<int32_t, 4>{kLimitsEmptyMin, kLimitsEmptyMin, kLimitsEmptyMax, kLimitsEmptyMax}));
  ElementRecord dot = Base(kElCircle);
  dot.x1 = dot.x2 = 700, dot.y1 = dot.y2 = -300;  // radius 0
  Symbol(dot);
  EXPECT_EQ(Extents(), (std::array<int32_t, 4>{700, -300, 700, -300}));

  gSymbolRecordCount = 0;
  // An arc of radius 1000 about the origin from 45 to 135 degrees (stored
  // clockwise from 135 to 45): its ends and the quadrant point at 90 only.
  ElementRecord arc = Base(kElArc);
  arc.x2 = arc.y2 = 0;
  arc.x1 = -707, arc.y1 = 707;
  arc.angle1 = 3.0f * kPiSingle / 4.0f, arc.angle2 = kPiSingle / 4.0f;
  Symbol(arc);
  const auto box = Extents();
  EXPECT_EQ(box[3], 1000);
  EXPECT_EQ(box[1], 707);
  EXPECT_EQ(box[0], -707);
  EXPECT_EQ(box[2], 707);
}

TEST_F(WindowTest, SymbolCurveRunsAddControlPointsAndCurveOncePerRun) {
  for (int k = 0; k < 9; ++k) {  // a 9-record curve across blocks
    ElementRecord r = Base(kElCurveInterpolation);
    r.x1 = k * 100, r.y1 = (k % 2) * 500, r.x2 = (k + 1) * 100, r.y2 = ((k + 1) % 2) * 500;
    r.runSeq = k + 1;
    Symbol(r);
  }
  ElementRecord rect = Base(kElRectangle);
  rect.x1 = 2000, rect.y1 = 0, rect.x2 = 100, rect.y2 = 300, rect.angle1 = 0, rect.angle2 = kHalfPiSingle;
  Symbol(rect);
  EXPECT_EQ(Extents(), (std::array<int32_t, 4>{0, 0, 2100, 500}));
}

}  // namespace
