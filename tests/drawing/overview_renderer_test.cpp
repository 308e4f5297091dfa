// The overview renderer: its frame, grid, chuck, type table, the elements it
// leaves out, section lines and their labels, and the view rectangle.
#include <gtest/gtest.h>

#include "core/records/element_kinds.h"
#include "core/state.h"
#include "drawing/state.h"
#include "files/state.h"
#include "overview_fixture.h"
#include "painter_rigs.h"

namespace {

using OverviewRendererTest = OverviewTest;

// The whole log is compared, so the order counts: persistent drawing on, copy pen, clear, then the
// view rectangle with the XOR pen while drawing is still persistent. Persistent drawing goes off
// last and the XOR pen stays set, so strokes made afterwards lie on the screen only and vanish
// when drawn again.
TEST_F(OverviewRendererTest, EmptyDrawingShowsTheViewRectangleInXorAndEndsOnTheScreen) {
  gViewXMin = 1000, gViewYMin = 2000, gViewXMax = 6000, gViewYMax = 5000;
  EXPECT_EQ(Overview(),
            "AutoRedraw(-1)\nDrawMode(13)\nCls(-1)\nDrawMode(7)\n"
            "WinLongLineB(1000, 2000, 6000, 5000, 255)\nAutoRedraw(0)\n");
  EXPECT_EQ(pic.drawMode, kDrawModeXorPen);
  EXPECT_FALSE(pic.autoRedraw);
}

// The grid starts at the first multiple of the step inside the work area, counted from the
// workpiece zero point. With zero at 12345 the left edge is -12345, and rounding up to a multiple
// of 1000 gives -12000. With zero at -500 the edge is 500 and the start is 1000. A step of exactly
// 2.0 pixels is still too fine, 300 x 0.01 = 3 pixels is drawn.
TEST_F(OverviewRendererTest, GridNeedsMoreThanTwoPixelsAndStartsOnMultiplesFromTheOrigin) {
  gGridFlags = 2;
  struct Case {
    int32_t step, zeroX, zeroY;
    const char* grid;  // "" for none
  } cases[] = {
      {200, 0, 0, ""},  // 200 x 0.01 is exactly 2.0 pixels
      {300, 0, 0, "cRasterZeichnen(0, 0, 300, 0, 1)"},
      {1000, 12345, 5250, "cRasterZeichnen(-12000, -5000, 1000, 0, 1)"},
      {1000, -500, 0, "cRasterZeichnen(1000, 0, 1000, 0, 1)"},
  };
  for (const Case& c : cases) {
    gGridStepTable = c.step;
    gWorkpieceZeroX = c.zeroX;
    gWorkpieceZeroY = c.zeroY;
    // The zero point shifts the edges of the work area, so the frame has to be applied again after
    // it changes and before painting.
    UseMachineType(1);
    const std::string calls = Overview();
    if (*c.grid == 0) EXPECT_FALSE(Has(calls, "cRasterZeichnen")) << c.step << "\n" << calls;
    else EXPECT_TRUE(Has(calls, c.grid)) << c.step << "\n" << calls;
  }
  gGridFlags = 0;
  gGridStepTable = 300;
  EXPECT_FALSE(Has(Overview(), "cRasterZeichnen"));
}

// The lines have different lengths, so the log tells which one was painted. Those of 100, 200 and
// 300 must be missing, and the selected one of 400 must be the single line left.
TEST_F(OverviewRendererTest, LeavesOutHiddenLayersDeletedElementsAndOtherSections) {
  ElementRecord hidden = Element(kElLine, 0, 0, 100, 0);
  hidden.layer = 2;
  gLayerFlags[2] = 2;
  Append(hidden);
  for (int16_t deleted : {kElementDeletedUndoable, kElementDeletedFinal}) {
    ElementRecord r = Element(kElLine, 0, 0, 200, 0);
    r.deleted = deleted;
    Append(r);
  }
  ElementRecord other = Element(kElLine, 0, 0, 300, 0);
  other.section = 5;
  Append(other);
  ElementRecord selected = Element(kElLine, 0, 0, 400, 0);
  selected.state = -1;
  Append(selected);
  const std::string calls = Overview();
  EXPECT_EQ(pic.log.Named("WinLongLineVE").size(), 1u) << calls;
  EXPECT_TRUE(Has(calls, "WinLongLineVE(0, 0, 400, 0, 255, -1, 1)")) << "selected ones in their own colour";
}

TEST_F(OverviewRendererTest, StoreErrorEndsTheLoopButTheRectangleIsDrawn) {
  Append(Element(kElLine, 0, 0, 100, 0));
  // One record is appended but the count claims 5000. The loop paints the first, meets the read
  // error on a later one and stops, and the view rectangle, which comes after the loop, must still
  // appear.
  gElementCount = 5000;  // records past the end cannot be read
  const std::string calls = Overview();
  EXPECT_TRUE(Has(calls, "WinLongLineVE(0, 0, 100, 0, 255, -1, 1)")) << calls;
  EXPECT_TRUE(Has(calls, "WinLongLineB(")) << calls;
}

TEST_F(OverviewRendererTest, PlainTypesOfTheTable) {
  ElementRecord rect = Element(kElRectangle, 100, 200, 300, 400);
  rect.angle1 = 0.5f;
  rect.angle2 = 2.0f;
  struct Case {
    ElementRecord r;
    const char* calls;
  } cases[] = {
      {Element(kElCircle, 1000, 0, 0, 0), "WinLongCircleVE(0, 0, 1000, 255, 0, 0, -1, 1)\n"},
      {rect, "WinLongRectVE(100, 200, 300, 400, 0.5, 2, 255, -1, 1)\n"},
      {Element(kElPoint, 5, 6, 0, 0), "DrawVarPointVE(5, 6, 255, 3)\n"},
      {Element(kElEllipse, 300, 300, 0, 0), "WinLongCircleVE(0, 0, 300, 255, 1, 0, -1, 1)\n"},
      {Element(kElEllipse, 0, 0, 0, 0), "WinLongCircleVE(0, 0, 0, 255, 0, 0, -1, 1)\n"},
      {Element(kElEllipse, 400, 100, 0, 0), "WinLongCircleVE(0, 0, 400, 255, 0, 0.25, -1, 1)\n"},
      {Element(kElClamp, 0, 0, 0, 0), nullptr},
      {Element(kElPicture, 0, 0, 10, 10), ""},
      {Element(kElInfoToday, 0, 0, 10, 10), ""},
      {Element(kElZoneRectangle, 0, 0, 10, 10), ""},
      {Element(kElStrokeOnArc, 0, 0, 10, 10), ""},
  };
  // An empty expected text means the type makes no call at all. A null one checks the line count
  // alone: eight, as many as an octagon has. For the ellipses the second point is the centre and
  // the larger half axis becomes the radius, so 400 by 100 gives radius 400 and ratio 100 / 400 =
  // 0.25. Size 0 must give zeros and not a division by zero.
  for (const Case& c : cases) {
    const std::string calls = PaintOne(Append(c.r));
    if (c.calls) EXPECT_EQ(calls, c.calls) << c.r.type;
    else EXPECT_EQ(pic.log.Named("WinLongLineVE").size(), 8u) << c.r.type;
  }
}

TEST_F(OverviewRendererTest, WorkZeroPointSpansTheWorkAreaAtTheOrigin) {
  gWorkpieceZeroX = 10000;
  gWorkpieceZeroY = 5000;
  UseMachineType(1);
  // The element's own point (777, 888) must not show up in the calls. The cross goes through the
  // origin from edge to edge of the 26000 by 32000 area: -10000 + 26000 = 16000 across and -5000 +
  // 32000 = 27000 up.
  const std::string calls = PaintOne(Append(Element(kElWorkZeroPoint, 777, 888, 0, 0)));
  EXPECT_TRUE(Has(calls, "WinLongLineVE(0, -5000, 0, 27000, 255, -1, 1)\n")) << calls;
  EXPECT_TRUE(Has(calls, "WinLongLineVE(-10000, 0, 16000, 0, 255, -1, 1)\n")) << calls;
  // Octagon of radius 370: half side 153.
  EXPECT_TRUE(Has(calls, "WinLongLineVE(-370, -153, -370, 153, 255, -1, 1)")) << calls;
}

TEST_F(OverviewRendererTest, ThreadCrossArcAndMarker) {
  // The first point is the centre and the other two values are diameters: 1001 halves to radius
  // 500 and 801 to radius 400, the fractions dropped. An outside thread has the full circle
  // outside and the arc inside. The arms of the cross reach 600 from the centre, 100 beyond the
  // circle.
  ElementRecord r = Element(kElThread, 1000, 2000, 1001, 801);
  r.value104 = 1;  // outside thread
  const std::string calls = PaintOne(Append(r));
  const int32_t cross = gLayerColors[9];
  const std::string c = std::to_string(cross);
  EXPECT_TRUE(Has(calls, "WinLongLineVE(400, 2000, 1600, 2000, " + c + ", " + std::to_string(gLineDashPatterns[4]) +
                             ", 0)"))
      << calls;
  EXPECT_TRUE(Has(calls, "WinLongCircleVE(1000, 2000, 500, 255, 0, 0, -1, 1)")) << calls;
  EXPECT_TRUE(Has(calls, "WinLongArcVE(1000, 2000, 400, 255,")) << calls;
}

TEST_F(OverviewRendererTest, Polygon3DAlternatesUnlessHighlighted) {
  AppendRun(kEl3DPolygon, {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}});
  const std::string plain = Overview();
  const auto lines = pic.log.Named("WinLongLineVE");
  ASSERT_EQ(lines.size(), 4u) << plain;
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(lines[i].Int(4), i % 2 == 0 ? kRed : gLayerColors[10]) << i;
  // Records 2 and 4 took layer colour 10 in the plain picture. Painted in the selection colour
  // they must not alternate, or a highlighted polygon would show only half its sides as selected.
  for (int32_t i = 1; i <= 4; ++i) {
    pic.log.Clear();
    int16_t slot = 0, block = 0, error = 0;
    SeekElementRecord(i, slot, block, -1, error);
    DrawOverviewElement(pic, slot, gSelectionColor, error);
    EXPECT_EQ(pic.log.Named("WinLongLineVE").at(0).Int(4), gSelectionColor);
  }
}

TEST_F(OverviewRendererTest, SectionLinesSpanTheWorkAreaWithTheirLabels) {
  struct Case {
    int16_t section;
    const char* label;  // nullptr: none
  } cases[] = {{11, "\"1\""}, {10003, "\"Z3\""}, {10, nullptr}, {10000, nullptr}, {1, "\"A\""}, {2, "\"E\""}};
  gCurrentSection = 7;  // a section line is drawn whatever section is current
  for (const Case& c : cases) {
    ElementRecord r = Element(kElSection, 0, 1500, 0, 1500);
    r.section = c.section;
    const std::string calls = PaintOne(Append(r));
    EXPECT_TRUE(Has(calls, "WinLongLineVE(0, 1500, 26000, 1500, 255, " + std::to_string(gLineDashPatterns[2]))) << calls;
    if (c.label) {
      // The label sits at the left edge, 3 below the line: 1500 - 3 = 1497.
      EXPECT_TRUE(Has(calls, "cTextOut(0, 1497,")) << calls;
      EXPECT_TRUE(Has(calls, c.label)) << calls;
    } else {
      EXPECT_FALSE(Has(calls, "cTextOut")) << c.section << calls;
    }
  }
  EXPECT_EQ(pic.foreColor, 0) << "the label colour is put back";
}

// A turning drawing's stock lines (section 0) in the overview: along the
// turning axis across the whole table, whatever their points; a line of
// another section as it lies, solid.
TEST_F(OverviewRendererTest, LatheStockLinesSpanTheTable) {
  gLatheMode = -1;
  const WorkAreaEdges e = CurrentWorkAreaEdges();
  const std::string dashed = std::to_string(gLineDashPatterns[2]), solid = std::to_string(gLineDashPatterns[1]);
  struct Case {
    int16_t latheFlags, section;
    int32_t x1, y1, x2, y2;
  };
  // With lathe flag 0 the turning axis runs along x, with 1 along y. For section 0 only the 1500
  // across the axis survives, and the stored -3000 and 0 give way to the edges of the work area.
  // Section 3 has the same points and must keep all four values.
  const Case cases[] = {{0, 0, -3000, 1500, 0, 1500}, {1, 0, 1500, -3000, 1500, 0}, {0, 3, -3000, 1500, 0, 1500},
                        {1, 3, 1500, -3000, 1500, 0}};
  for (const Case& c : cases) {
    gLatheFlags = c.latheFlags;
    ElementRecord r = Element(kElSection, c.x1, c.y1, c.x2, c.y2);
    r.section = c.section;
    const std::string calls = PaintOne(Append(r));
    std::string want;
    if (c.section != 0)
      want = std::to_string(c.x1) + ", " + std::to_string(c.y1) + ", " + std::to_string(c.x2) + ", " +
             std::to_string(c.y2) + ", 255, " + solid;
    else if (c.latheFlags == 0)
      want = std::to_string(e.xlo) + ", 1500, " + std::to_string(e.xhi) + ", 1500, 255, " + dashed;
    else
      want = "1500, " + std::to_string(e.ylo) + ", 1500, " + std::to_string(e.yhi) + ", 255, " + dashed;
    EXPECT_TRUE(Has(calls, "WinLongLineVE(" + want)) << c.latheFlags << " " << c.section << calls;
  }
  gLatheFlags = 0;
  gLatheMode = 0;
}

TEST_F(OverviewRendererTest, LatheChuckOutlineByStockRadius) {
  gLatheMode = -1;
  gMarkerFlags = 1;
  // The first chuck line climbs from the stock radius to 500 above it: 1500 to 2000 and 1501 to
  // 2001.
  for (auto [radius, reach] : {std::pair{1500, 2000}, std::pair{1501, 2001}}) {
    gStockOuterRadius = radius;
    const std::string calls = Overview();
    EXPECT_TRUE(Has(calls, "WinLongLineVE(3000, " + std::to_string(radius) + ", 2000, " + std::to_string(reach) +
                               ", 65535, -1, 1)"))
        << calls;
    // The opening DrawMode(13) is followed by Cls, so this match needs a second one set directly
    // before a line: the chuck chooses the copy pen itself.
    EXPECT_TRUE(Has(calls, "DrawMode(13)\nWinLongLineVE(")) << calls;
  }
  gMarkerFlags = 0;
  EXPECT_FALSE(Has(Overview(), "65535")) << "no chuck without a workpiece zero point";
  gLatheMode = 0;
}

TEST_F(OverviewRendererTest, StrokeTextsNeedAFontAndShortGlyphsStillAdvance) {
  ElementRecord r = Element(kElStrokeLabel, 1000, 1000, 2000, 0);
  gTextTable[3] = "AB";
  r.refIndex = 3;
  const int32_t i = Append(r);
  gStrokeFontCount = 0;
  // Without a font the label makes no call, although its text is in the table.
  EXPECT_EQ(PaintOne(i), "");
  InstallTestStrokeFont();
  // "A" has fewer than three glyph bytes: it draws nothing but takes its room.
  gStrokeGlyphs[0]['A' - 32].count = 2;
  const std::string calls = PaintOne(i);
  const auto points = pic.log.Named("DrawVarPointVE");
  ASSERT_EQ(points.size(), 1u) << calls;
  // Advance 10 at scale 2000 / 20 = 100: "B" starts 1000 to the right.
  EXPECT_EQ(points[0].Int(0), 2000) << calls;
}

}  // namespace
