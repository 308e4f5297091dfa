// Labels and engraving texts over a scripted line engine: where the block
// starts in its frame, where each glyph of a turned or mirrored line lands,
// tabs, empty lines, the measured heights and the layout box afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ports.h"
#include "platform/recording_backend.h"
#include "support/test_ports.h"
#include "text/layout_cache.h"
#include "text/rtf_text_elements.h"
#include "text/state.h"

namespace {

constexpr int32_t kRed = 255;

// Lines `lines` of height 500, ascent 400, width 900; each line has the
// characters glyph (300 wide), tab, glyph; the paragraph alignment is the
// box's, so the test sets it through the RTF.
class ScriptedLines final : public RichTextLines {
 public:
  int32_t LineCount(const RichTextBox&) override { return lines; }
  int16_t cRtfDrawSingleLineB(const RichTextBox& box, DrawDevice* hdc, int32_t line, int32_t xLeft, int32_t xRight,
                              int32_t& y, int32_t y0, float) override {
    boxText = box.Text();
    if (line >= lines || line >= stopAt) return 0;
    drawn.push_back(std::to_string(line) + "@" + std::to_string(y) + " " + std::to_string(xLeft) + ".." +
                    std::to_string(xRight) + " about " + std::to_string(y0) + " in " +
                    std::to_string(hdc->foreColor));
    y -= 500;
    return 1;
  }
  void cRtfGetLineSizeG(const RichTextBox&, int32_t line, int32_t& first, int32_t& count, int32_t& height,
                        int32_t& ascent, int32_t& width) override {
    first = line * 10;
    count = line == emptyLine ? 0 : 3;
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
  int32_t cRtfGetTabPos(const RichTextBox&, int32_t lineStartX, int32_t& x) override {
    return x = lineStartX + ((x - lineStartX) / 1000 + 1) * 1000;
  }
  int32_t cRtfGetTotalTextHeight(const RichTextBox&) override { return measured; }
  int32_t cRtfGetTotalTextHeightG(const RichTextBox&) override { return measured; }

  int32_t lines = 3, emptyLine = -1, stopAt = 99, measured = 1500;
  std::string boxText;
  std::vector<std::string> drawn;
  std::vector<std::pair<int32_t, int32_t>> glyphs;
  std::vector<int32_t> colours;
};

const std::string kRtf = "{\\rtf1 abc}";
const std::string kCentred = "{\\rtf1 \\qc abc\\par}";
const std::string kRight = "{\\rtf1 \\qr abc\\par}";

class RtfTextElementsTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetTextState(); }
  void TearDown() override { ResetTextState(); }
  ScriptedLines lines;
  ScopedPort<RichTextLines> scope{RichTextLinesPort(), &lines};
  RecordingBackend dev;
};

TEST_F(RtfTextElementsTest, CommittedLabelStartsByItsVerticalAlignment) {
  // Frame 2000 high, text measuring 1500.
  struct Case {
    int16_t align;
    int32_t top;
  } cases[] = {{0, 5000}, {1, 4500}, {2, 4750}, {7, 5000}};
  for (const Case& c : cases) {
    lines.drawn.clear();
    EXPECT_EQ(DrawRtfTextMeasured(&dev, 100, 5000, 3000, 2000, 0.0f, kRtf, c.align, kRed), 1500);
    ASSERT_FALSE(lines.drawn.empty());
    EXPECT_EQ(lines.drawn[0], std::to_string(0) + "@" + std::to_string(c.top) + " 100..3100 about 5000 in 255")
        << c.align;
  }
  // A block taller than the frame, centred: y - floor(-1.5) = y + 2.
  EXPECT_EQ(RtfTextBlockTop(5000, 2000, 2003, 2), 5002);
  EXPECT_EQ(rtbTemp.Text(), "") << "the layout box is emptied";
}

TEST_F(RtfTextElementsTest, LabelRepaintUsesTheStoredHeightAndStopsWhereTheLibraryDoes) {
  DrawRtfTextElement(&dev, 100, 5000, 3000, 2000, 0.0f, kRtf, 1000, 1, kRed);
  EXPECT_EQ(lines.drawn, (std::vector<std::string>{"0@4000 100..3100 about 5000 in 255",
                                                   "1@3500 100..3100 about 5000 in 255",
                                                   "2@3000 100..3100 about 5000 in 255"}));
  EXPECT_EQ(lines.boxText, "abc") << "the text was in the box while it was drawn";
  lines.drawn.clear();
  lines.stopAt = 0;
  DrawRtfTextElement(&dev, 100, 5000, 3000, 2000, 0.0f, kRtf, 1000, 0, kRed);
  EXPECT_TRUE(lines.drawn.empty());
  EXPECT_EQ(rtbTemp.Text(), "");
  EXPECT_EQ(rtbTemp.RightMargin(), 0);
}

TEST_F(RtfTextElementsTest, EngravingGlyphsLandOnTheBaselineAndTabsCountFromTheFrameEdge) {
  lines.lines = 1;
  for (const std::string& rtf : {kRtf, kCentred, kRight}) {
    lines.glyphs.clear();
    DrawRtfTextElementRotated(&dev, 1000, 5000, 3000, 2000, 0.0f, rtf, 500, 0, kRed, 0);
    ASSERT_EQ(lines.glyphs.size(), 2u) << rtf;
    // Pen start: left 1000, centred 1000 + floor(2100 / 2), right 1000 + 2100.
    const int32_t start = rtf == kCentred ? 2050 : rtf == kRight ? 3100 : 1000;
    EXPECT_EQ(lines.glyphs[0], std::make_pair(start, 4600)) << "at (xcur, ycur - asc)";
    // The tab goes to the next stop counted from x0 = 1000, whatever the alignment.
    const int32_t stop = 1000 + ((start + 300 - 1000) / 1000 + 1) * 1000;
    EXPECT_EQ(lines.glyphs[1].first, stop) << rtf;
  }
  EXPECT_EQ(lines.colours[0], kRed);
}

TEST_F(RtfTextElementsTest, EngravingTurnsAndMirrorsAboutTheFrameCorner) {
  lines.lines = 1;
  struct Case {
    float angle;
    int16_t mirror;
    std::pair<int32_t, int32_t> first, second;
  } cases[] = {
      {0.0f, 0, {1000, 4600}, {2000, 4600}},
      {0.0f, 1, {1000, 4600}, {0, 4600}},
      {0.0f, 2, {1000, 5400}, {2000, 5400}},  // reflected upward about the frame's top edge
      {0.0f, 3, {1000, 5400}, {0, 5400}},     // both: a half-turn about the corner
      {1.5707964f, 0, {1400, 5000}, {1400, 6000}},
  };
  for (const Case& c : cases) {
    lines.glyphs.clear();
    DrawRtfTextElementRotated(&dev, 1000, 5000, 3000, 2000, c.angle, kRtf, 500, 0, kRed, c.mirror);
    ASSERT_EQ(lines.glyphs.size(), 2u);
    EXPECT_EQ(lines.glyphs[0], c.first) << c.angle << " " << c.mirror;
    EXPECT_EQ(lines.glyphs[1], c.second) << c.angle << " " << c.mirror;
  }
}

TEST_F(RtfTextElementsTest, EngravingLinesStopAtTheBottomLimitAndEmptyLinesKeepTheirPlace) {
  lines.lines = 5;
  lines.emptyLine = 1;
  // Top alignment in a frame 1200 high: lines at 5000, 4500 (empty), 4000;
  // 3500 lies below 5000 - 1200.
  int32_t m = DrawRtfTextRotatedMeasured(&dev, 1000, 5000, 3000, 1200, 0.0f, kRtf, 0, kRed, 0);
  EXPECT_EQ(m, 1500);
  ASSERT_EQ(lines.glyphs.size(), 4u);
  EXPECT_EQ(lines.glyphs[2], std::make_pair(1000, 3600));
  // Bottom alignment with a block taller than the frame: the repaint limit
  // is ystart - h, the commit limit the frame's bottom edge.
  lines.glyphs.clear();
  DrawRtfTextElementRotated(&dev, 1000, 5000, 3000, 1200, 0.0f, kRtf, 2500, 1, kRed, 0);
  // ystart = 5000 + 2500 - 1200 = 6300, limit 5100: lines at 6300, 5800 (empty), 5300.
  EXPECT_EQ(lines.glyphs.size(), 4u);
  lines.glyphs.clear();
  lines.measured = 2500;
  m = DrawRtfTextRotatedMeasured(&dev, 1000, 5000, 3000, 1200, 0.0f, kRtf, 1, kRed, 0);
  // At commit the limit is 3800: lines down to 4300 are drawn.
  EXPECT_EQ(lines.glyphs.size(), 8u);
  EXPECT_EQ(rtbTemp.Text(), "");
}

TEST_F(RtfTextElementsTest, RepaintReadsAnUnchangedTextOnce) {
  ClearRtfLayoutCache();
  for (int i = 0; i < 5; ++i) DrawRtfTextElement(&dev, 100, 5000, 3000, 2000, 0.0f, kRtf, 1000, 0, kRed);
  EXPECT_EQ(RtfLayoutCacheReads(), 1u);
  DrawRtfTextElement(&dev, 100, 5000, 3000, 2000, 0.0f, kCentred, 1000, 0, kRed);
  EXPECT_EQ(RtfLayoutCacheReads(), 2u) << "a changed text is read again";
}

}  // namespace
