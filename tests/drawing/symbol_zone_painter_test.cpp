// Symbols, threads, grooves, zones, model sections, the lathe auxiliary axis
// and the 3D types as the element painter paints them.
#include <gtest/gtest.h>

#include <array>

#include "core/geometry/slot_outline.h"
#include "drawing_fixture.h"
#include "painter_rigs.h"

namespace {

// Paints one element at a time and compares the recorded drawing calls with the expected ones,
// argument by argument. The two layer colours are distinct, so the log shows which layer a line
// took its colour from: 0x112233 appears as 1122867 and 0x00FF00 as 65280. The log grows with
// every paint, so tests that paint more than once clear it in between or look at its last entry.
// Several elements take their ends from the view limits set in SetUp, and the tests move these
// limits to show that a repaint follows them.
constexpr int32_t kLayer9 = 0x112233, kLayer10 = 0x00FF00;

class SymbolZonePainterTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    gLayerColors[9] = kLayer9;
    gLayerColors[10] = kLayer10;
    Frame(1000, 1000, 0, 0, 0.01f);
    // At a scale of 0.01, 1000 pixels cover 100000 units, so these limits match the frame above.
    gViewXMin = 0, gViewYMin = 0, gViewXMax = 100000, gViewYMax = 100000;
  }
};

TEST_F(SymbolZonePainterTest, ThreadKeepsItsCrossInLayer9WhenErased) {
  // The outer diameter 1001 gives radius 500, rounded down, and the inner 800 gives 400.
  ElementRecord r = Element(kElThread, 5000, 5000, 1001, 800);
  r.value104 = 1;  // outside thread
  r.lineWidth = 2;
  const int32_t i = Append(r);
  // Painting in the background colour erases: circle and arc come out in 12632256 (0xC0C0C0),
  // while the cross keeps layer 9's colour. The arc runs from 170 degrees round to 100, which
  // leaves a gap of 70.
  Paint(i, frame.backColor);
  EXPECT_EQ(Calls(),
            "WinLongLineVE(4400, 5000, 5600, 5000, 1122867, -3641, 1)\n"
            "WinLongLineVE(5000, 4400, 5000, 5600, 1122867, -3641, 1)\n"
            "WinLongCircleVE(5000, 5000, 500, 12632256, 0, 0, -1, 2)\n"
            "WinLongArcVE(5000, 5000, 400, 12632256, 2.96706009, 1.7453295, -1, 1)\n");
  frame.log.Clear();
  Paint(i, gSelectionColor);
  // Highlighting, unlike erasing, does reach the cross; argument 4 of the line call is its colour.
  EXPECT_EQ(frame.log.Named("WinLongLineVE")[0].Int(4), gSelectionColor);
  // An inside thread swaps circle and arc.
  r.value104 = 0;
  frame.log.Clear();
  Paint(Append(r));
  EXPECT_EQ(frame.log.Named("WinLongCircleVE")[0].Int(2), 400);
  EXPECT_EQ(frame.log.Named("WinLongArcVE")[0].Int(2), 500);
}

TEST_F(SymbolZonePainterTest, WorkZeroPointShowsItsOctagonOnlyInTheFullView) {
  // The odd coordinates 777 and 888 must not show up: the first line runs along x = 0 over the
  // whole view height.
  const int32_t i = Append(Element(kElWorkZeroPoint, 777, 888, 0, 0));
  // The octagon depends on the current scale being equal to the full view's. Equal scales give two
  // axis lines and eight sides; at 0.02 against 0.01 the two axis lines remain.
  gViewScale = gFullViewScale = 0.01f;
  Paint(i);
  EXPECT_EQ(frame.log.Named("WinLongLineVE").size(), 2u + 8u);
  EXPECT_EQ(frame.log.Named("WinLongLineVE")[0].ToString(), "WinLongLineVE(0, 0, 0, 100000, 255, -1, 1)");
  EXPECT_TRUE(frame.log.Named("SetPixel").empty()) << "no point marker";
  frame.log.Clear();
  gViewScale = 0.02f;
  Paint(i);
  EXPECT_EQ(frame.log.Named("WinLongLineVE").size(), 2u);
}

TEST_F(SymbolZonePainterTest, GroovesLeaveTheSideTheirFlagChoosesOpen) {
  ElementRecord r = Element(kElParting, 1000, 1000, 2000, 500);
  r.angle1 = 0.0f;
  r.angle2 = 1.5707964f;
  for (const int16_t side : {0, 1}) {
    SCOPED_TRACE(side);
    r.word112 = side;
    frame.log.Clear();
    Paint(Append(r));
    const auto lines = frame.log.Named("WinLongLineVE");
    ASSERT_EQ(lines.size(), 3u);
    std::array<int32_t, 4> xs{}, ys{};
    // The corners come from the same outline function, so this test checks the order in which they
    // are joined, not their positions.
    ComputeSlotOutline(r, xs, ys);
    // Flag clear: 0-3-2-1, open between 1 and 0; set: 0-1-2-3, open between 3 and 0.
    const size_t end = side == 0 ? 1 : 3;
    EXPECT_EQ(lines[0].Int(0), xs[0]);
    EXPECT_EQ(lines[2].Int(2), xs[end]);
    EXPECT_EQ(lines[2].Int(3), ys[end]);
  }
}

TEST_F(SymbolZonePainterTest, RectangularZoneFrameFirstInLayer10) {
  ElementRecord r = Element(kElZoneRectangle, 100, 200, 3000, 4000);
  // The log shows patterns as signed 16-bit words, so 0xF81F reads -2017. The solid layer 10 frame
  // has to be painted first, or it would cover the element's own pattern.
  r.linePattern = static_cast<int16_t>(0xF81F);
  Paint(Append(r));
  EXPECT_EQ(Calls(),
            "WinLongRectVE(100, 200, 3000, 4000, 0, 0, 65280, -1, 1)\n"
            "WinLongRectVE(100, 200, 3000, 4000, 0, 0, 255, -2017, 1)\n");
}

TEST_F(SymbolZonePainterTest, PolygonSegmentsAlternateWithLayer10) {
  const int32_t first = AppendRun(kEl3DPolygon, {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}});
  std::vector<int64_t> own, lit;
  // Five points make four segments; the last point only closes the outline and is not painted by
  // itself. Each segment is painted alone, so its colour cannot come from the one painted just
  // before.
  for (int32_t i = first; i < first + 4; ++i) {
    frame.log.Clear();
    Paint(i);
    own.push_back(frame.log.Named("WinLongLineVE")[0].Int(4));
    frame.log.Clear();
    Paint(i, gSelectionColor);
    lit.push_back(frame.log.Named("WinLongLineVE")[0].Int(4));
  }
  EXPECT_EQ(own, (std::vector<int64_t>{kRed, kLayer10, kRed, kLayer10}));
  // The parentheses build a vector of four equal entries: a highlight overrides the alternation on
  // every segment.
  EXPECT_EQ(lit, std::vector<int64_t>(4, gSelectionColor));
}

TEST_F(SymbolZonePainterTest, ModelSectionLabelsByCode) {
  struct Case {
    int16_t code;
    const char* label;  // nullptr: none
    int64_t height;
  };
  // Numbered labels are 800 high and the letters 1000. Code 10001 gives "Z1", while 10000 has no
  // number left over and draws its line without a label.
  const Case cases[] = {{11, "1", 800}, {10001, "Z1", 800}, {1, "A", 1000}, {2, "E", 1000}, {10000, nullptr, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    ElementRecord r = Element(kElSection, 0, 5000, 0, 5000);
    r.section = c.code;
    frame.log.Clear();
    Paint(Append(r));
    ASSERT_EQ(frame.log.Named("WinLongLineVE").size(), 1u);
    const auto labels = frame.log.Named("cTextOut");
    if (!c.label) {
      EXPECT_TRUE(labels.empty());
      continue;
    }
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].Text(4), c.label);
    EXPECT_EQ(labels[0].Int(2), c.height);
    EXPECT_EQ(labels[0].Int(1), 5000 - 3);
    EXPECT_EQ(frame.foreColor, 0) << "the text colour comes back";
  }
  // In the sectional view the labelled lines give way to the guide lines.
  gModelSectionalView = -1;
  ElementRecord guide = Element(kElSection, 2500, 0, 0, 0);
  // The guide line keeps its x of 2500 and spans the full view height, though both its y values
  // are 0.
  guide.section = -1000;
  frame.log.Clear();
  Paint(Append(guide));
  EXPECT_EQ(Calls(), "WinLongLineVE(2500, 100000, 2500, 0, 255, -2017, 1)\n");
  ElementRecord labelled = Element(kElSection, 0, 5000, 0, 5000);
  labelled.section = 11;
  frame.log.Clear();
  Paint(Append(labelled));
  EXPECT_TRUE(frame.log.calls.empty());
}

// In a turning drawing a section-0 line (the stock's) runs along the turning
// axis from view edge to view edge, whatever its points, and a zoom or scroll
// carries it to the new edges; any other section as it lies, solid.
TEST_F(SymbolZonePainterTest, LatheStockLinesSpanTheView) {
  gLatheMode = -1;
  struct Case {
    int16_t latheFlags, section;
    ElementRecord r;
    const char* full;      // the view 0..100000 both ways
    const char* scrolled;  // the view -2000..2000 by 500..900
  };
  // With flags 0 the stock line keeps y = 1300 and takes its x ends from the view; with flags 1 it
  // keeps x = 1300 and takes its y ends. Section 3 keeps its own points, so its full and scrolled
  // texts are the same.
  const Case cases[] = {
      {0, 0, Element(kElSection, -3000, 1300, 0, 1300), "WinLongLineVE(0, 1300, 100000, 1300, 255, -2017, 1)\n",
       "WinLongLineVE(-2000, 1300, 2000, 1300, 255, -2017, 1)\n"},
      {1, 0, Element(kElSection, 1300, -3000, 1300, 0), "WinLongLineVE(1300, 0, 1300, 100000, 255, -2017, 1)\n",
       "WinLongLineVE(1300, 500, 1300, 900, 255, -2017, 1)\n"},
      {0, 3, Element(kElSection, -3000, 1300, 0, 1300), "WinLongLineVE(-3000, 1300, 0, 1300, 255, -1, 1)\n",
       "WinLongLineVE(-3000, 1300, 0, 1300, 255, -1, 1)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "flags " << c.latheFlags << " section " << c.section);
    gLatheFlags = c.latheFlags;
    // The previous case leaves the view scrolled, so each case has to set the full view again.
    gViewXMin = 0, gViewYMin = 0, gViewXMax = 100000, gViewYMax = 100000;
    ElementRecord r = c.r;
    r.section = c.section;
    const int32_t i = Append(r);
    frame.log.Clear();
    Paint(i);
    EXPECT_EQ(Calls(), c.full);
    // The same element is painted again without being changed, so the new ends must be worked out
    // during the paint.
    gViewXMin = -2000, gViewXMax = 2000, gViewYMin = 500, gViewYMax = 900;
    frame.log.Clear();
    Paint(i);
    EXPECT_EQ(Calls(), c.scrolled);
  }
  gLatheFlags = 0;
  gLatheMode = 0;
}

TEST_F(SymbolZonePainterTest, LatheAuxiliaryAxisSpansTheView) {
  // The values 1000 and 3000 appear as y positions of the two outer lines. The rectangle between
  // them has its long sides at 1500 and 2500, a quarter of the distance in from each. The axis
  // itself comes last, at y = 0 and in the element's own colour.
  const int32_t i = Append(Element(kElTurningAxis, 1000, 0, 3000, 0));
  Paint(i);
  EXPECT_EQ(Calls(),
            "WinLongLineVE(0, 1500, 100000, 1500, 1122867, -30584, 1)\n"
            "WinLongLineVE(0, 1500, 0, 2500, 1122867, -30584, 1)\n"
            "WinLongLineVE(0, 2500, 100000, 2500, 1122867, -30584, 1)\n"
            "WinLongLineVE(100000, 1500, 100000, 2500, 1122867, -30584, 1)\n"
            "WinLongLineVE(0, 1000, 100000, 1000, 1122867, -2017, 1)\n"
            "WinLongLineVE(0, 3000, 100000, 3000, 1122867, -2017, 1)\n"
            "WinLongLineVE(0, 0, 100000, 0, 255, -2017, 1)\n");
  // After a scroll the repaint reaches the new edges.
  gViewXMin = 20000, gViewXMax = 60000;
  frame.log.Clear();
  Paint(i);
  // The last recorded line is the axis, which now starts at 20000 and ends at 60000.
  EXPECT_EQ(frame.log.Named("WinLongLineVE").back().ToString(), "WinLongLineVE(20000, 0, 60000, 0, 255, -2017, 1)");
}

}  // namespace
