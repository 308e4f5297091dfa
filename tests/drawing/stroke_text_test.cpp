// Single-stroke texts: glyph placement and scale, the OEM lookup, multi-line
// alignment, width and line extraction, the font fallback, and what the
// element painter adds around texts.
#include <gtest/gtest.h>

#include "core/text/stroke_text.h"
#include "drawing/display/painters/stroke_text_painter.h"
#include "drawing_fixture.h"
#include "painter_rigs.h"

namespace {

class StrokeTextTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    InstallTestStrokeFont();
    Frame(1000, 1000, 0, 0, 0.01f);
  }
  // The pen moves (the dots) of the log as (x, y).
  std::vector<std::pair<int64_t, int64_t>> Moves() const {
    std::vector<std::pair<int64_t, int64_t>> v;
    for (const RecordedCall& c : frame.log.Named("DrawVarPointVE")) v.emplace_back(c.Int(0), c.Int(1));
    return v;
  }
  int32_t AddText(const std::string& text) {
    gTextTable[static_cast<size_t>(gTextCount)] = text;
    return gTextCount++;
  }
};

TEST_F(StrokeTextTest, GlyphsScaleByHeightOverDesignHeightAndAdvanceWithSpacing) {
  // Height 500 in a font of design height 20: s = 25. A's advance 10 and a
  // spacing of 2 put B round(12 * 25) = 300 to the right.
  DrawStrokeTextLine(1000, 2000, "AB", 0, 0.0f, 0.0f, 500, 2, 0, kRed);
  EXPECT_EQ(Moves(), (std::vector<std::pair<int64_t, int64_t>>{{1000, 2500}, {1300, 2500}}));
  const auto strokes = frame.log.Named("WinLongLine");
  ASSERT_EQ(strokes.size(), 2u);
  EXPECT_EQ(strokes[0].ToString(), "WinLongLine(1000, 2500, 1000, 2000, 255)");
  EXPECT_EQ(strokes[1].ToString(), "WinLongLine(1300, 2500, 1300, 2000, 255)");
}

TEST_F(StrokeTextTest, MirrorFlagsTurnTheOffsetsBack) {
  struct Case {
    int16_t mirror;
    std::pair<int64_t, int64_t> secondMove;
  };
  for (const Case& c : {Case{0, {1300, 2500}}, Case{1, {700, 2500}}, Case{2, {1300, 1500}}, Case{3, {700, 1500}}}) {
    SCOPED_TRACE(c.mirror);
    frame.log.Clear();
    DrawStrokeTextLine(1000, 2000, "AB", 0, 0.0f, 0.0f, 500, 2, c.mirror, kRed);
    ASSERT_EQ(Moves().size(), 2u);
    EXPECT_EQ(Moves()[1], c.secondMove);
  }
}

TEST_F(StrokeTextTest, UmlautUsesItsOemGlyphAndControlCodesTheBlank) {
  // a-umlaut is 0x84 in the OEM code page: glyph 100, advance 7.
  DrawStrokeTextLine(0, 0, "\xC3\xA4" "A", 0, 0.0f, 0.0f, 20, 0, 0, kRed);
  ASSERT_EQ(Moves().size(), 2u);
  EXPECT_EQ(Moves()[1].first, 7);
  EXPECT_EQ(GetStrokeTextWidth("\x84", 0, 0.0f, 20, 5), 7) << "one character: its spacing does not count";
  EXPECT_EQ(GetStrokeTextWidth(std::string("\tB", 2), 0, 0.0f, 40, 1), 2 * (10 + 1 + 12));
}

TEST_F(StrokeTextTest, AFontThatIsNotLoadedFallsBackToTheDefault) {
  DrawStrokeTextLine(0, 0, "A", 7, 0.0f, 0.0f, 20, 0, 0, kRed);
  EXPECT_EQ(Moves().size(), 1u);
  gStrokeFontCount = 0;
  frame.log.Clear();
  DrawStrokeTextLine(0, 0, "A", 0, 0.0f, 0.0f, 20, 0, 0, kRed);
  EXPECT_TRUE(frame.log.calls.empty());
}

TEST_F(StrokeTextTest, GetTextLineCountsCrLfLines) {
  const std::string text = "a\r\n\r\nb";
  EXPECT_EQ(GetTextLine(1, text), "a");
  EXPECT_EQ(GetTextLine(2, text), "");
  EXPECT_EQ(GetTextLine(3, text), "b");
  EXPECT_EQ(GetTextLine(4, text), "");
  EXPECT_EQ(GetTextLine(0, text), "");
  EXPECT_EQ(GetTextLine(1, ""), "");
  EXPECT_EQ(GetTextLine(2, "x\r\ny\r\n"), "y");
}

TEST_F(StrokeTextTest, MultiLineBlocksAlignInTheirBox) {
  struct Case {
    int16_t flags;
    int32_t boxHeight;
    std::vector<int64_t> tops;  // y of each line's top (its glyphs' first move)
  };
  // Three lines of pitch 600 (B = 1800) in a box from y = 10000 down.
  const Case cases[] = {
      {0, 2400, {10000, 9400, 8800}},
      {8, 2400, {9700, 9100, 8500}},   // centred: 300 below the top
      {4, 2400, {9400, 8800, 8200}},   // bottom
      {12, 3000, {10000, 8800, 7600}}, // justified: the gap 1200 shared out
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    ElementRecord r = Element(kElStrokeLabelMulti, 0, 10000, 5000, c.boxHeight);
    r.refIndex = AddText("A\r\nA\r\nA");
    r.size = 3;
    r.value104 = 500;
    r.value108 = 600;
    r.plane = c.flags;
    frame.log.Clear();
    DrawStrokeTextMultiLine(r, kRed);
    std::vector<int64_t> tops;
    for (const auto& m : Moves()) tops.push_back(m.second);
    EXPECT_EQ(tops, c.tops);
  }
}

TEST_F(StrokeTextTest, OneLineBlockCentresByTheFrameAndNeverSharesAGap) {
  // One line of pitch 600 in a frame 2401 high: centred, its top lies
  // floor((2401 - 600) / 2) = 900 below the frame top and the baseline the
  // text height below that; vertically justified, one line stays at the top.
  struct Case {
    int16_t flags;
    int64_t top;
  } cases[] = {{8, 10000 - 900}, {12, 10000}};
  for (const Case& c : cases) {
    ElementRecord r = Element(kElStrokeLabelMulti, 0, 10000, 5000, 2401);
    r.refIndex = AddText("A");
    r.size = 1;
    r.value104 = 500;
    r.value108 = 600;
    r.plane = c.flags;
    frame.log.Clear();
    DrawStrokeTextMultiLine(r, kRed);
    ASSERT_EQ(Moves().size(), 1u) << c.flags;
    EXPECT_EQ(Moves()[0].second, c.top) << c.flags;
    const auto strokes = frame.log.Named("WinLongLine");
    ASSERT_EQ(strokes.size(), 1u);
    EXPECT_EQ(strokes[0].Int(3), c.top - 500) << "the baseline";
  }
}

TEST_F(StrokeTextTest, MultiLineHorizontalAlignment) {
  struct Case {
    int16_t flags;
    std::string text;
    std::vector<int64_t> xs;
  };
  // Height 20 (s = 1): "A" is 10 wide, "AA" 20.
  const Case cases[] = {
      {0, "A", {0}}, {1, "A", {90}}, {2, "A", {45}}, {3, "A", {0}}, {3, "AA", {0, 90}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    ElementRecord r = Element(kElStrokeLabelMulti, 0, 1000, 100, 100);
    r.refIndex = AddText(c.text);
    r.size = 1;
    r.value104 = 20;
    r.value108 = 30;
    r.plane = c.flags;
    frame.log.Clear();
    DrawStrokeTextMultiLine(r, kRed);
    std::vector<int64_t> xs;
    for (const auto& m : Moves()) xs.push_back(m.first);
    EXPECT_EQ(xs, c.xs);
  }
}

TEST_F(StrokeTextTest, StrokeTextsNeedAFontAndTextsOnArcsKeepTheirMarkers) {
  gStrokeFontCount = 0;
  ElementRecord one = Element(kElStrokeLabel, 100, 100, 500, 0);
  one.refIndex = AddText("A");
  Paint(Append(one));
  EXPECT_TRUE(frame.log.calls.empty()) << "not even its point marker";
  ElementRecord arc = Element(kElStrokeOnArc, 1500, 500, 500, 500);
  arc.refIndex = AddText("Bogen");
  arc.angle1 = 1.5f;
  arc.angle2 = 0.5f;
  arc.value104 = 300;
  arc.word112 = 2;
  arc.textFlags = 4;
  arc.textAlign = 1;
  arc.plane = 16;
  Paint(Append(arc));
  EXPECT_TRUE(frame.log.Named("WinLongLine").empty()) << "no font, no glyphs";
  EXPECT_EQ(frame.log.Named("SetPixel").size(), 18u) << "markers at the start point and the centre";
}

TEST_F(StrokeTextTest, RichTextFrameInTheAuxiliaryColourWhenHelpLinesShow) {
  gLayerColors[10] = 0x00FF00;
  ElementRecord r = Element(kElRichLabel, 100, 900, 400, 300);
  r.refIndex = AddText("{\\rtf1 x}");
  r.size = 250;
  r.plane = 2;
  const int32_t i = Append(r);
  Paint(i);
  EXPECT_TRUE(frame.log.Named("WinLongRectText").empty());
  gShowHelpLines = -1;
  frame.log.Clear();
  Paint(i);
  EXPECT_EQ(Calls(), "WinLongRectText(100, 900, 400, 300, 0, 0, 65280, -12505, 1)\n");
  Paint(i, gSelectionColor);
  EXPECT_EQ(frame.log.Named("WinLongRectText").back().Int(6), gSelectionColor) << "highlighted with the element";
}

TEST_F(StrokeTextTest, TextsOnArcsShowTheArcTheyFollowAsAnAuxiliaryLine) {
  // Start point 300 across and 400 up from the centre: radius 500. The arc is
  // dotted like every auxiliary line (0xCF27 = -12505 as a 16-bit word), one
  // pixel wide, in layer 10's colour or with the element when highlighted.
  gLayerColors[10] = 0x00FF00;
  for (int16_t type : {kElTrueTypeOnArc, kElStrokeOnArc}) {
    SCOPED_TRACE(type);
    ElementRecord r = Element(type, 800, 900, 500, 500);
    r.refIndex = AddText(type == kElStrokeOnArc ? "Bogen" : "");
    r.angle1 = 1.5f;
    r.angle2 = 0.5f;
    r.value104 = 300;
    const int32_t i = Append(r);
    gShowHelpLines = 0;
    frame.log.Clear();
    Paint(i);
    EXPECT_TRUE(frame.log.Named("WinLongArcVE").empty()) << "auxiliary lines hidden";
    gShowHelpLines = -1;
    struct Case {
      int32_t paint;
      const char* arc;
    } cases[] = {
        {-1, "WinLongArcVE(500, 500, 500, 65280, 0.5, 1.5, -12505, 1)"},
        {gSelectionColor, nullptr},
    };
    for (const Case& c : cases) {
      frame.log.Clear();
      Paint(i, c.paint);
      const auto arcs = frame.log.Named("WinLongArcVE");
      ASSERT_EQ(arcs.size(), 1u);
      const std::string expected =
          c.arc ? c.arc
                : "WinLongArcVE(500, 500, 500, " + std::to_string(gSelectionColor) + ", 0.5, 1.5, -12505, 1)";
      EXPECT_EQ(arcs[0].ToString(), expected);
    }
  }
}

}  // namespace
