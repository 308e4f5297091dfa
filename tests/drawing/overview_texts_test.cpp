// The overview's rich-text painters over a recording line engine: where the
// lines start in the box, where they stop, and where each glyph goes when
// the text is turned and mirrored.
#include <cmath>
#include <gtest/gtest.h>

#include "core/ports.h"
#include "core/records/element_record.h"
#include "core/stores/store_state.h"
#include "drawing/state.h"
#include "drawing/overview/overview_texts.h"
#include "overview_fixture.h"
#include "support/test_ports.h"

namespace {

// Every line 500 high with its base line 400 below the top, three
// characters: a glyph, a tab, a glyph, each glyph 300 wide.
class RecordingLines final : public RichTextLines {
 public:
  int32_t LineCount(const RichTextBox&) override { return lines; }
  int16_t cRtfDrawSingleLineB(const RichTextBox&, DrawDevice*, int32_t line, int32_t xLeft, int32_t, int32_t& y,
                              int32_t y0, float) override {
    if (line >= lines) return 0;
    drawn.push_back(std::to_string(line) + "@" + std::to_string(y) + " " + std::to_string(xLeft) + "," +
                    std::to_string(y0));
    y -= 500;
    return 1;
  }
  void cRtfGetLineSizeG(const RichTextBox&, int32_t line, int32_t& first, int32_t& count, int32_t& height,
                        int32_t& ascent, int32_t& width) override {
    first = line * 10;
    count = emptyLines ? 0 : 3;
    height = 500;
    ascent = 400;
    width = 900;
  }
  int16_t cRtfGetTTData(const RichTextBox&, int32_t character, int32_t& advance, int16_t, float) override {
    advance = 300;
    return character % 10 == 1 ? kRtfCharTab : 'x';
  }
  void DrawTTChar(DrawDevice*, int32_t x, int32_t y, int32_t colour) override {
    glyphs.push_back({x, y});
    colours.push_back(colour);
  }
  int32_t cRtfGetTabPos(const RichTextBox&, int32_t lineStartX, int32_t& x) override { return x = lineStartX + 1000; }
  int32_t cRtfGetTotalTextHeight(const RichTextBox&) override { return 500 * lines; }
  int32_t cRtfGetTotalTextHeightG(const RichTextBox&) override { return 500 * lines; }

  int32_t lines = 3;
  bool emptyLines = false;
  std::vector<std::string> drawn;
  std::vector<std::pair<int32_t, int32_t>> glyphs;
  std::vector<int32_t> colours;
};

class OverviewTextsTest : public OverviewTest {
 protected:
  RecordingLines lines;
  ScopedPort<RichTextLines> scope{RichTextLinesPort(), &lines};
};

TEST_F(OverviewTextsTest, StartOfTheTextInItsBox) {
  EXPECT_EQ(RtfStartY(5000, 2000, 801, 0), 5000);
  EXPECT_EQ(RtfStartY(5000, 2000, 800, 1), 3800);
  EXPECT_EQ(RtfStartY(5000, 2001, 800, 2), 4400);  // Int(1201 / 2) = 600
}

TEST_F(OverviewTextsTest, LabelLinesStopAtTheBottomOfTheWorkArea) {
  // Type 1's frame runs from y = 0: the line that would start at 0 is left out.
  DrawOverviewRtfText(pic, 100, 1000, 3000, 2000, 0.0f, "{\\rtf1 x}", 1000, 0, kRed);
  EXPECT_EQ(lines.drawn, (std::vector<std::string>{"0@1000 100,1000", "1@500 100,1000"}));
  EXPECT_EQ(pic.foreColor, kRed);
  lines.drawn.clear();
  DrawOverviewRtfText(pic, 100, 9000, 3000, 2000, 0.0f, "", 1000, 0, kRed);
  EXPECT_EQ(lines.drawn.size(), 3u) << "all lines, then the engine has no more";
}

TEST_F(OverviewTextsTest, EngravingStopsAtTheBoxsLowerLimitAndSkipsTabs) {
  // Box 800 high: lines start at 5000 and 4500, the third at 4000 is below
  // the limit 4200.
  DrawOverviewRtfEngraving(pic, 1000, 5000, 3000, 800, 0.0f, "", 800, 0, kRed, 0);
  ASSERT_EQ(lines.glyphs.size(), 4u);
  // First glyph at the line start on the base line, the tab jumps to 1000
  // from the start, the next glyph goes there.
  EXPECT_EQ(lines.glyphs[0], std::make_pair(1000, 4600));
  EXPECT_EQ(lines.glyphs[1], std::make_pair(2000, 4600));
  EXPECT_EQ(lines.glyphs[2], std::make_pair(1000, 4100));
  EXPECT_EQ(lines.colours[0], kRed);
  lines.glyphs.clear();
  lines.emptyLines = true;
  DrawOverviewRtfEngraving(pic, 1000, 5000, 3000, 800, 0.0f, "", 800, 0, kRed, 0);
  EXPECT_TRUE(lines.glyphs.empty());
}

TEST_F(OverviewTextsTest, GlyphsTurnAboutTheFirstPointAndMirror) {
  struct Case {
    float angle;
    int16_t mirror;
    std::pair<int32_t, int32_t> second;  // the glyph after the tab
  } cases[] = {
      {0.0f, 0, {2000, 4600}},
      {0.0f, 1, {0, 4600}},      // offset (1000, -400): x turned back
      {0.0f, 2, {2000, 5400}},   // y turned back
      {0.0f, 3, {0, 5400}},
      {1.5707964f, 0, {1400, 6000}},  // (1000, -400) turned by 90 degrees: (400, 1000)
  };
  for (const Case& c : cases) {
    lines.glyphs.clear();
    lines.lines = 1;
    DrawOverviewRtfEngraving(pic, 1000, 5000, 3000, 800, c.angle, "", 800, 0, kRed, c.mirror);
    ASSERT_EQ(lines.glyphs.size(), 2u);
    EXPECT_EQ(lines.glyphs[1], c.second) << c.angle << " " << c.mirror;
  }
}

// A rich-text element of the drawing in the overview: its text in its own
// colour, and its frame beside it only while help lines are shown.
TEST_F(OverviewTextsTest, TheOverviewPaintsARichTextElementsTextAndItsFrameOnlyWithHelpLines) {
  struct Case {
    const char* what;
    int16_t type;
    int16_t help;
  } cases[] = {
      {"label", kElRichLabel, 0},
      {"label with help lines", kElRichLabel, -1},
      {"engraving", kElRichEngraving, 0},
      {"engraving with help lines", kElRichEngraving, -1},
  };
  gTextTable[2] = "{\\rtf1 Gravur}";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gShowHelpLines = c.help;
    ElementRecord r = Element(c.type, 1000, 5000, 3000, 800);
    r.refIndex = 2;
    r.size = 800;
    r.color = kRed;
    const int32_t index = Append(r);
    lines.drawn.clear();
    lines.glyphs.clear();
    lines.colours.clear();
    pic.foreColor = 0;
    const std::string calls = PaintOne(index);
    EXPECT_EQ(Has(calls, "WinLongRectText(1000, 5000, 3000, 800"), c.help != 0) << calls;
    if (c.type == kElRichLabel) {
      EXPECT_FALSE(lines.drawn.empty()) << "the label's lines";
      EXPECT_EQ(pic.foreColor, kRed);
    } else {
      ASSERT_FALSE(lines.glyphs.empty()) << "the engraving's glyphs";
      EXPECT_EQ(lines.glyphs[0], std::make_pair(1000, 4600));
      EXPECT_EQ(lines.colours[0], kRed);
    }
  }
  gShowHelpLines = 0;
}

}  // namespace
