// The element painter's calls per element type: markers, strokes, auxiliary
// colour, zone members, runs, arcs with the end angle first, slots and
// ellipses.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "core/geometry/slot_outline.h"
#include "drawing/display/element_painter.h"
#include "drawing/display/frame_markers.h"
#include "drawing_fixture.h"

namespace {

// Green in the colour layout where kRed is 0x0000FF, so red sits in the low byte. The slot test
// expects this value for the auxiliary outline.
constexpr int32_t kLayer10 = 0x0000FF00;  // set by the fixture below
// Dark red in the same layout. Besides being the expected marker colour, it serves as a paint
// colour in the slot test.
constexpr int32_t kSelection = 0x000080;

// The scale of 0.01 set in SetUp makes 100 drawing units one pixel, and y runs upwards in the
// drawing but downwards in the frame. A point (1000, 2000) therefore lands on pixel (10, 1000 -
// 20) = (10, 980).
class ElementPainterTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    // Comes after the base SetUp, which provides the clean state that this entry is added to.
    gLayerColors[10] = kLayer10;
    // 1 pixel per millimetre over a 1000 by 1000 pixel frame from (0, 0).
    Frame(1000, 1000, 0, 0, 0.01f);
  }
  // Centres of the 3 x 3 markers in the log, in pixels.
  std::vector<std::pair<int64_t, int64_t>> MarkerCentres() const {
    std::vector<std::pair<int64_t, int64_t>> centres;
    // A marker's nine SetPixel calls are expected to be consecutive, so the log is cut into groups
    // of nine and the fifth call of a group is the centre. A marker clipped at the frame's edge
    // would shift the groups after it, so the elements in these tests keep their markers inside
    // the frame.
    const auto pixels = frame.log.Named("SetPixel");
    for (size_t i = 0; i + 9 <= pixels.size(); i += 9) {
      EXPECT_EQ(pixels[i].Int(2), kSelection) << "markers are always in the selection colour";
      centres.emplace_back(pixels[i + 4].Int(0), pixels[i + 4].Int(1));
    }
    // The loop ignores an incomplete last group; this check reports it.
    EXPECT_EQ(pixels.size() % 9, 0u);
    return centres;
  }
};

TEST_F(ElementPainterTest, LineMarkerThenStroke) {
  ElementRecord r = Element(kElLine, 1000, 2000, 5000, 2000);
  // The pattern is handed on as a signed 16-bit number: 0xF81F is 63519, and 63519 - 65536 gives
  // the -2017 expected in the call.
  r.linePattern = static_cast<int16_t>(0xF81F);
  r.lineWidth = 2;
  Paint(Append(r));
  EXPECT_EQ(Calls(), "WinLongLineVE(1000, 2000, 5000, 2000, 255, -2017, 2)\n");
  // ASSERT stops the test here when there is no marker, since the next line reads element 0.
  ASSERT_EQ(MarkerCentres().size(), 1u);
  EXPECT_EQ(MarkerCentres()[0], std::make_pair(int64_t{10}, int64_t{980}));
  // The marker comes before the stroke.
  EXPECT_EQ(frame.log.calls.front().name, "SetPixel");
}

TEST_F(ElementPainterTest, ZoneMembersPaintNothing) {
  for (int16_t type : {kElLine, kElPolygon, kElArc, kElCurveInterpolation, kElCurveApproximation, kElFreehand,
                       kElEdgeContour}) {
    SCOPED_TRACE(type);
    ElementRecord r = Element(type, 0, 0, 1000, 1000);
    // Position 1 is where a run gets its marker, so an empty log shows that zoneSection suppresses
    // the marker as well as the stroke.
    r.runSeq = 1;
    r.zoneSection = 4;
    frame.log.Clear();
    Paint(Append(r));
    EXPECT_TRUE(frame.log.calls.empty()) << frame.log.Dump();
  }
}

TEST_F(ElementPainterTest, LatheLineGetsBlackCompanionsOnTheAxisSide) {
  // In lathe mode the line gets two black parallels at a distance of `size`. With y = 1000 and
  // size 500 they lie at 500 and 1500, the lower one first.
  gLatheMode = -1;
  ElementRecord r = Element(kElLine, 0, 1000, 4000, 1000);
  r.size = 500;
  // A non-zero zoneSection keeps an ordinary line from being painted, see ZoneMembersPaintNothing;
  // here the line still has to appear.
  r.zoneSection = 7;  // not looked at on this path
  const int32_t i = Append(r);
  Paint(i);
  EXPECT_EQ(Calls(),
            "WinLongLineVE(0, 1000, 4000, 1000, 255, -1, 1)\n"
            "WinLongLineVE(0, 500, 4000, 500, 0, -1, 1)\n"
            "WinLongLineVE(0, 1500, 4000, 1500, 0, -1, 1)\n");
  frame.log.Clear();
  // With this flag the same distance is applied along x instead of y: the ends 0 and 4000 become
  // -500 and 3500, then 500 and 4500.
  gLatheFlags = 1;
  Paint(i);
  EXPECT_EQ(Calls(),
            "WinLongLineVE(0, 1000, 4000, 1000, 255, -1, 1)\n"
            "WinLongLineVE(-500, 1000, 3500, 1000, 0, -1, 1)\n"
            "WinLongLineVE(500, 1000, 4500, 1000, 0, -1, 1)\n");
}

TEST_F(ElementPainterTest, CircleRectanglePointAndArc) {
  struct Case {
    ElementRecord record;
    const char* calls;
    size_t markers;
  };
  // The first point lies on the circle and the second is its centre, so the radius is the distance
  // between them: the root of 3000² + 4000² is 5000.
  ElementRecord circle = Element(kElCircle, 3000, 4000, 0, 0);
  ElementRecord rect = Element(kElRectangle, 100, 200, 3000, 1500);
  rect.angle1 = 0.5f;
  // A quarter turn more than angle1. The expected text 2.07079625 is the nearest float printed
  // with nine digits.
  rect.angle2 = 2.0707963f;
  ElementRecord point = Element(kElPoint, 700, 800, 0, 0);
  // Clockwise from 90 degrees to 0: the quarter between 0 and 90.
  ElementRecord arc = Element(kElArc, 2000, 3000, 2000, 1000);
  arc.angle1 = 1.5707964f;
  arc.angle2 = 0.0f;
  // The arc has to stay the last case, because the checks after the loop read the markers left in
  // the log by the last pass.
  const Case cases[] = {
      {circle, "WinLongCircleVE(0, 0, 5000, 255, 0, 0, -1, 1)\n", 1},
      {rect, "WinLongRectVE(100, 200, 3000, 1500, 0.5, 2.07079625, 255, -1, 1)\n", 1},
      {point, "DrawVarPointVE(700, 800, 255, 3)\n", 0},
      {arc, "WinLongArcVE(2000, 1000, 2000, 255, 0, 1.57079637, -1, 1)\n", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.calls);
    frame.log.Clear();
    Paint(Append(c.record));
    EXPECT_EQ(Calls(), c.calls);
    // The point element is drawn by DrawVarPointVE alone and sets no marker pixels, hence its
    // count of 0.
    EXPECT_EQ(MarkerCentres().size(), c.markers);
  }
  // The arc's markers: its first point and its centre.
  EXPECT_EQ(MarkerCentres()[0], std::make_pair(int64_t{20}, int64_t{970}));
  // The centre (2000, 1000) becomes pixel (20, 1000 - 10).
  EXPECT_EQ(MarkerCentres()[1], std::make_pair(int64_t{20}, int64_t{990}));
}

// The arc is stored clockwise from angle1 to angle2, and the call receives angle2 first. From 0
// clockwise to 90 degrees is 270 degrees, so the call starts at 1.5707964 and ends at 0.
TEST_F(ElementPainterTest, SwappedArcAnglesPaintTheOtherThreeQuarters) {
  ElementRecord arc = Element(kElArc, 3000, 1000, 1000, 1000);
  arc.angle1 = 0.0f;
  arc.angle2 = 1.5707964f;
  Paint(Append(arc));
  EXPECT_EQ(Calls(), "WinLongArcVE(1000, 1000, 2000, 255, 1.57079637, 0, -1, 1)\n");
}

TEST_F(ElementPainterTest, PolygonRunHasOneMarkerAtItsStart) {
  // Four points give three records, so the run stays open and no side leads back to (500, 500).
  const int32_t first = AppendRun(kElPolygon, {{500, 500}, {1500, 500}, {1500, 1500}, {500, 1500}});
  for (int32_t i = first; i < gElementCount; ++i) Paint(i);
  EXPECT_EQ(Calls(),
            "WinLongLineVE(500, 500, 1500, 500, 255, -1, 1)\n"
            "WinLongLineVE(1500, 500, 1500, 1500, 255, -1, 1)\n"
            "WinLongLineVE(1500, 1500, 500, 1500, 255, -1, 1)\n");
  ASSERT_EQ(MarkerCentres().size(), 1u);
  EXPECT_EQ(MarkerCentres()[0], std::make_pair(int64_t{5}, int64_t{995}));
}

TEST_F(ElementPainterTest, ErasingKeepsTheMarkerInTheSelectionColour) {
  const int32_t i = Append(Element(kElLine, 1000, 1000, 2000, 1000));
  // Painting in the background colour, 0xC0C0C0 or 12632256, erases the stroke. MarkerCentres also
  // checks that the marker's colour did not follow.
  Paint(i, frame.backColor);
  EXPECT_EQ(Calls(), "WinLongLineVE(1000, 1000, 2000, 1000, 12632256, -1, 1)\n");
  EXPECT_EQ(MarkerCentres().size(), 1u);
}

TEST_F(ElementPainterTest, SlotOutlineFollowsTheAuxiliaryColour) {
  gShowHelpLines = -1;
  ElementRecord slot = Element(kElSlot, 1000, 1000, 5000, 1000);
  slot.angle1 = 0.0f;
  slot.angle2 = 1.5707964f;
  const int32_t i = Append(slot);
  std::array<int32_t, 4> xs{}, ys{};
  // The expected corners come from the shared outline function, so this test covers how the
  // painter uses them, not the slot's geometry.
  ComputeSlotOutline(slot, xs, ys);
  struct Case {
    int32_t paint;
    int32_t outline;
  };
  // Only an ordinary paint colour is replaced by layer 10's colour for the outline. Selection and
  // background colours pass through, so highlighting and erasing reach the outline too.
  const Case cases[] = {{kRed, kLayer10}, {kSelection, kSelection}, {frame.backColor, frame.backColor}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.paint);
    frame.log.Clear();
    Paint(i, c.paint);
    const auto lines = frame.log.Named("WinLongLineVE");
    ASSERT_EQ(lines.size(), 6u);  // four outline sides, then the two straight sides
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(lines[k].Int(0), xs[k]);
      EXPECT_EQ(lines[k].Int(1), ys[k]);
      // The modulo closes the outline: side 3 ends at corner 0.
      EXPECT_EQ(lines[k].Int(2), xs[(k + 1) % 4]);
      EXPECT_EQ(lines[k].Int(4), c.outline);
      EXPECT_EQ(lines[k].Int(5), static_cast<int16_t>(0xCF27));
      EXPECT_EQ(lines[k].Int(6), 1);
    }
    // The straight sides keep the paint colour whatever the outline gets, and the two half circles
    // at the ends account for the two arc calls.
    EXPECT_EQ(lines[4].Int(4), c.paint);
    EXPECT_EQ(frame.log.Named("WinLongArcVE").size(), 2u);
  }
  // Without auxiliary lines only the slot itself.
  gShowHelpLines = 0;
  frame.log.Clear();
  Paint(i);
  EXPECT_EQ(frame.log.Named("WinLongLineVE").size(), 2u);
}

TEST_F(ElementPainterTest, EllipseRatiosAndFlatEllipses) {
  struct Case {
    int32_t dx, dy;
    const char* calls;
  };
  // The radius is the longer half-axis and the ratio is shorter to longer, here 1000 / 4000 =
  // 0.25. A wide ellipse passes it as the sixth argument and a tall one as the fifth; equal axes
  // take the tall form with ratio 1.
  const Case cases[] = {
      {4000, 1000, "WinLongCircleVE(5000, 5000, 4000, 255, 0, 0.25, -1, 1)\n"},
      {1000, 4000, "WinLongCircleVE(5000, 5000, 4000, 255, 0.25, 0, -1, 1)\n"},
      {2000, 2000, "WinLongCircleVE(5000, 5000, 2000, 255, 1, 0, -1, 1)\n"},
      // A zero half-axis is the line of the other axis, not a circle.
      {3000, 0, "WinLongLineVE(2000, 5000, 8000, 5000, 255, -1, 1)\n"},
      {0, 3000, "WinLongLineVE(5000, 2000, 5000, 8000, 255, -1, 1)\n"},
      {0, 0, "WinLongCircleVE(5000, 5000, 0, 255, 0, 0, -1, 1)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.calls);
    frame.log.Clear();
    // The second point is the centre and the first is offset from it by both half-axes, so dx and
    // dy are the half-axes themselves.
    Paint(Append(Element(kElEllipse, 5000 + c.dx, 5000 - c.dy, 5000, 5000)));
    EXPECT_EQ(Calls(), c.calls);
    // The marker stands at (p1.x, p2.y).
    ASSERT_EQ(MarkerCentres().size(), 1u);
    EXPECT_EQ(MarkerCentres()[0].first, (5000 + c.dx) / 100);
    EXPECT_EQ(MarkerCentres()[0].second, 1000 - 50);
  }
}

TEST_F(ElementPainterTest, SectionsAndDispatchToOtherPainters) {
  struct Case {
    int16_t type;
    int16_t section;
    bool strokes;
  };
  // Elements of other sections stay unpainted, so section 4 and section 0 are the counterexamples
  // in the table.
  gCurrentSection = 3;
  const Case cases[] = {
      {kElLine, 3, true},
      {kElLine, 4, false},
      {kElRichLabel, 3, true},
      {kElStrokeOnArc, 3, true},
      {kElWorkZeroPoint, 3, true},
      {kElDimRadius, 3, true},
      {kElInfoToday, 3, true},
      {kElZoneRectangle, 3, true},
      {kEl3DInterpolation, 3, false},  // runSeq 0: not the run's first record
      {kElZoneRectangle, 0, false},
      // Model sections are painted whatever their section number.
      {kElSection, 0, true},
      {kElSection, 3, true},
      {kElSymbolHeader, 3, false},
      {kElType33, 3, false},
      {kElType43, 3, false},
      {kElType48, 3, false},
      {54, 3, false},
      {0, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    ElementRecord r = Element(c.type, 0, 0, 1000, 0);
    r.section = c.section;
    frame.log.Clear();
    Paint(Append(r));
    EXPECT_EQ(!frame.log.calls.empty(), c.strokes) << frame.log.Dump();
  }
}

TEST(PointMarkerTest, SizesAndClippingAtTheFrame) {
  // This is a plain TEST without the fixture, so it resets the display state itself.
  ResetDrawingState();
  RecordingBackend log;
  ApplyDrawFrame(100, 80, 0, 10000, 0, 8000, 0.01f);
  struct Case {
    int16_t size;
    int32_t x, y;
    size_t pixels;
  };
  // Sizes 1 to 3 fill a square of 2 * size + 1 pixels a side: 9, 25 and 49 pixels. Centred on
  // pixel (0, 0), size 3 keeps 4 columns by 4 rows, which is 16.
  const Case cases[] = {
      {0, 5000, 4000, 0},  {1, 5000, 4000, 9}, {2, 5000, 4000, 25}, {3, 5000, 4000, 49},
      {5, 5000, 4000, 9},  // any other size is small
      {3, 0, 8000, 16},    // centred on pixel (0, 0): only columns and rows >= 0
      {1, 0, 0, 4},        // centre (0, 80): the bottom row 80 is still inside, 81 is not
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    log.Clear();
    gMarkPointSize = c.size;
    PlotPointMarker(&log, c.x, c.y, 0x80);
    EXPECT_EQ(log.calls.size(), c.pixels);
    // Both upper bounds are inclusive: column 100 and row 80 still count as inside a 100 by 80
    // frame.
    for (const RecordedCall& p : log.calls) {
      EXPECT_GE(p.Int(0), 0);
      EXPECT_LE(p.Int(0), 100);
      EXPECT_GE(p.Int(1), 0);
      EXPECT_LE(p.Int(1), 80);
    }
  }
  // (xMin, yMin) is the pixel (0, heightPx).
  gMarkPointSize = 1;
  log.Clear();
  PlotPointMarker(&log, 0, 0, 0x80);
  // A set, since the order in which the pixels are painted does not matter here.
  std::set<std::pair<int64_t, int64_t>> got;
  for (const RecordedCall& p : log.calls) got.insert({p.Int(0), p.Int(1)});
  EXPECT_EQ(got, (std::set<std::pair<int64_t, int64_t>>{{0, 79}, {1, 79}, {0, 80}, {1, 80}}));
}

TEST_F(ElementPainterTest, OctagonMarkerSides) {
  struct Case {
    int32_t radius, half;
  };
  // Half a side is radius * tan(22.5°): 600 * 0.4142 rounds to 249, and 1 * 0.4142 rounds to 0.
  // Eight sides are drawn even when they shrink to points.
  for (const Case c : {Case{600, 249}, Case{1, 0}, Case{0, 0}}) {
    SCOPED_TRACE(c.radius);
    frame.log.Clear();
    DrawOctagonMarker(1000, 2000, c.radius, kRed);
    const auto lines = frame.log.Named("WinLongLineVE");
    ASSERT_EQ(lines.size(), 8u);
    // The first side is the left one, drawn with rising y: for radius 600 from (400, 1751) to
    // (400, 2249).
    EXPECT_EQ(lines[0].ToString(), "WinLongLineVE(" + std::to_string(1000 - c.radius) + ", " +
                                       std::to_string(2000 - c.half) + ", " + std::to_string(1000 - c.radius) + ", " +
                                       std::to_string(2000 + c.half) + ", 255, -1, 1)");
    // Closed: the last side ends where the first begins.
    EXPECT_EQ(lines[7].Int(2), lines[0].Int(0));
    EXPECT_EQ(lines[7].Int(3), lines[0].Int(1));
  }
}

}  // namespace
