// The highlight of the picked element: what is repainted for a run, a curve,
// a symbol under different commands, a zone, and what a call with flag 0
// forgets.
#include <gtest/gtest.h>

#include "drawing/commands/engine.h"
#include "pick_fixture.h"

namespace {

class HighlightTest : public PickTest {
 protected:
  void Highlight(int32_t element, int16_t kind, int32_t fn = 0) {
    gSelectedElement = element;
    gPickKind = kind;
    gCadFunction = fn;
    frame.log.calls.clear();
    HighlightSelectedElement(-1);
  }
};

TEST_F(HighlightTest, AMiddleSegmentLightsTheWholePolygonAndNothingElse) {
  Append(Element(kElLine, 0, 0, 50, 50));
  const int32_t poly = AppendRun(kElPolygon, {{100, 100}, {300, 100}, {300, 300}, {100, 300}});
  AppendRun(kElPolygon, {{600, 600}, {700, 600}});  // the next run
  Highlight(poly + 1, 21);
  const auto lines = HighlightedLines();
  EXPECT_EQ(lines.size(), 3u);
  EXPECT_TRUE(lines.count(Line(100, 100, 300, 100)));
  EXPECT_TRUE(lines.count(Line(300, 100, 300, 300)));
  EXPECT_TRUE(lines.count(Line(300, 300, 100, 300)));
  // The painting went into the persistent image and back to the XOR pen, with
  // the window idle meanwhile and its mode restored.
  EXPECT_EQ(gMainWindowMode, 1);
  EXPECT_EQ(frame.drawMode, kDrawModeXorPen);
  EXPECT_FALSE(frame.autoRedraw);
  EXPECT_EQ(gSelectedElement, poly + 1);
}

TEST_F(HighlightTest, ASymbolIsLitWholeForZudidaButOnlyItsRecordForProperties) {
  Append(Element(kElLine, 0, 0, 50, 50));
  int32_t first = 0;
  for (int k = 0; k < 3; ++k) {
    ElementRecord r = Element(kElLine, 100 * k, 500, 100 * k + 50, 500);
    r.groupSeq = k + 1;
    const int32_t i = Append(r);
    if (k == 0) first = i;
  }
  Append(Element(kElLine, 900, 900, 950, 950));
  Highlight(first + 1, 8, 1063);
  EXPECT_EQ(HighlightedLines().size(), 3u);
  Highlight(first + 1, 7, 1047);
  const auto lines = HighlightedLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines.count(Line(100, 500, 150, 500)));
}

TEST_F(HighlightTest, FlagZeroRepaintsInTheOwnColoursAndForgetsSelectionAndCorner) {
  const int32_t a = Append(Element(kElLine, 100, 100, 200, 100));
  const int32_t b = Append(Element(kElLine, 100, 100, 100, 200));
  gPickKind = 18;
  gPickedCornerFirst = a;
  gPickedCornerSecond = b;
  frame.log.calls.clear();
  HighlightSelectedElement(-1);
  EXPECT_EQ(HighlightedLines().size(), 2u);
  frame.log.calls.clear();
  HighlightSelectedElement(0);
  EXPECT_TRUE(HighlightedLines().empty());
  EXPECT_EQ(gPickedCornerFirst, 0);
  EXPECT_EQ(gPickedCornerSecond, 0);
  // With nothing selected nothing is painted.
  gPickKind = 4;
  frame.log.calls.clear();
  HighlightSelectedElement(-1);
  EXPECT_TRUE(frame.log.calls.empty());
}

TEST_F(HighlightTest, UnhighlightingAZoneRepaintsItsSectionMarkers) {
  ElementRecord zone = Element(kElZoneCircle, 100, 100, 300, 300);
  zone.zoneId = 4;
  const int32_t z = Append(zone);
  ElementRecord marker = Element(kElZoneSection, 500, 100, 700, 100);
  marker.zoneId = 4;
  Append(marker);
  marker.zoneId = 5;
  marker.y1 = marker.y2 = 800;
  Append(marker);
  auto lines = [&](int16_t flag) {
    gSelectedElement = z;
    gPickKind = 21;
    frame.log.calls.clear();
    HighlightSelectedElement(flag);
    int n = 0;
    for (const RecordedCall& c : frame.log.WithoutPixels())
      if (c.name.rfind("WinLong", 0) == 0) ++n;
    return n;
  };
  const int lit = lines(-1);
  const int unlit = lines(0);
  EXPECT_GT(lit, 0);
  EXPECT_GT(unlit, lit);  // the zone's own section marker too, not the other zone's
  EXPECT_EQ(gSelectedElement, 0);
}

}  // namespace
