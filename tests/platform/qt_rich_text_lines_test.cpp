// The Qt rich-text line engine: lines and their sizes in 1/100 mm, character
// indices of the box, drawing a line turned about its first point, glyph
// outlines, tabs and tab stops.
#include <cmath>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/recording_backend.h"
#include "platform/richtext/rich_text_box.h"
#include "platform_qt/richtext/qt_rich_text_lines.h"

namespace {

// Each test gets its own engine and recorder. Calls pile up in the recorder, so a test that draws
// twice clears it in between.
class QtRichTextLinesTest : public ::testing::Test {
 protected:
  RichTextBox Box(const std::string& text, int32_t marginPixels = 0) {
    RichTextBox box;
    box.SetText(text);
    box.SetRightMargin(marginPixels);
    return box;
  }
  QtRichTextLines lines;
  RecordingBackend device;
};

TEST_F(QtRichTextLinesTest, LinesAndTheirSizes) {
  const RichTextBox box = Box("ab\r\ncdef");
  EXPECT_EQ(lines.LineCount(box), 2);
  int32_t first = 0, count = 0, height = 0, ascent = 0, width = 0, width0 = 0;
  lines.cRtfGetLineSizeG(box, 0, first, count, height, ascent, width0);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(count, 2);
  lines.cRtfGetLineSizeG(box, 1, first, count, height, ascent, width);
  // "ab" takes indices 0 and 1 and the line end 2 and 3, so 'c' is character 4.
  EXPECT_EQ(first, 4) << "a paragraph end counts two characters";
  EXPECT_EQ(count, 4);
  // 10 points are 3.53 mm; the line is somewhat higher.
  EXPECT_GT(height, 353);
  EXPECT_LT(height, 700);
  EXPECT_GT(ascent, 0);
  EXPECT_LT(ascent, height);
  EXPECT_GT(width, width0);
  lines.cRtfGetLineSizeG(box, 2, first, count, height, ascent, width);
  EXPECT_EQ(height, 0);
  EXPECT_EQ(count, 0);
  // The single space allows one break and so two lines. More than two means a word wider than the
  // margin is itself split.
  const std::string longText(60, 'W');
  EXPECT_GT(lines.LineCount(Box(longText + " " + longText, 100)), 2);
}

// The points of the filled rings of a line, in order: FillPolyPolygon's
// arguments are the colour, the ring count, then each ring's count and points.
std::vector<std::pair<int64_t, int64_t>> FilledPoints(const RecordedCall& c) {
  std::vector<std::pair<int64_t, int64_t>> out;
  // Colour and ring count take 0 and 1. With a first ring of three points, its count is at 2, its
  // coordinates at 3 to 8, and the next ring's count at 9, where the inner loop leaves the index.
  size_t at = 2;
  for (int64_t k = 0; k < c.Int(1); ++k) {
    const int64_t n = c.Int(at++);
    for (int64_t i = 0; i < n; ++i, at += 2) out.emplace_back(c.Int(at), c.Int(at + 1));
  }
  return out;
}

// A line is one fill of all its glyphs' rings in the fore colour.
TEST_F(QtRichTextLinesTest, DrawsALineLowersYAndTurnsAboutTheFirstPoint) {
  const RichTextBox box = Box("HO");
  device.foreColor = 0x123456;
  int32_t y = 5000;
  EXPECT_EQ(lines.cRtfDrawSingleLineB(box, &device, 0, 1000, 4000, y, 5000, 0.0f), 1);
  int32_t height = 0, first = 0, count = 0, ascent = 0, width = 0;
  lines.cRtfGetLineSizeG(box, 0, first, count, height, ascent, width);
  // y is passed in and out: it comes back lowered by the line's height, ready for the next line
  // below.
  EXPECT_EQ(y, 5000 - height);
  EXPECT_TRUE(device.Named("WinLongLineVE").empty()) << "no outline";
  const auto fills = device.Named("FillPolyPolygon");
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_EQ(fills[0].Int(0), 0x123456);
  EXPECT_GE(fills[0].Int(1), 3) << "H's ring, O's outer and inner rings";
  const auto flat = FilledPoints(fills[0]);
  ASSERT_FALSE(flat.empty());
  for (const auto& [px, py] : flat) {
    EXPECT_GE(px, 1000 - 5);
    EXPECT_LE(py, 5000);
    EXPECT_GE(py, 5000 - height);
  }
  device.Clear();
  // The first drawing lowered y, so it is set back. Otherwise the turned line would start
  // elsewhere and the points could not be compared.
  y = 5000;
  lines.cRtfDrawSingleLineB(box, &device, 0, 1000, 4000, y, 5000, 1.5707964f);
  const auto turnedFills = device.Named("FillPolyPolygon");
  ASSERT_EQ(turnedFills.size(), 1u);
  const auto turned = FilledPoints(turnedFills[0]);
  ASSERT_EQ(turned.size(), flat.size());
  // Points pair up by index, as both drawings give the rings in the same order. A flat point
  // (1200, 4900) turns to (1100, 5200); the tolerance of 1 allows for rounding to whole units.
  for (size_t i = 0; i < flat.size(); ++i) {
    // (x, y) about (1000, 5000) by 90 degrees: (1000 - (y - 5000), 5000 + (x - 1000)).
    EXPECT_NEAR(turned[i].first, 1000 - (flat[i].second - 5000), 1);
    EXPECT_NEAR(turned[i].second, 5000 + (flat[i].first - 1000), 1);
  }
  y = 5000;
  // A line that does not exist returns 0 and leaves y as it was.
  EXPECT_EQ(lines.cRtfDrawSingleLineB(box, &device, 1, 1000, 4000, y, 5000, 0.0f), 0);
  EXPECT_EQ(y, 5000);
}

TEST_F(QtRichTextLinesTest, GlyphsTabsAndLineEnds) {
  const RichTextBox box = Box("a\tb");
  int32_t advance = 0;
  EXPECT_EQ(lines.cRtfGetTTData(box, 0, advance, 0, 0.0f), 'a');
  EXPECT_GT(advance, 50);
  // DrawTTChar is given no character: it draws the glyph fetched by the cRtfGetTTData call before
  // it, so the order matters.
  lines.DrawTTChar(&device, 1000, 2000, 255);
  const auto plain = device.Named("WinLongLineVE");
  ASSERT_FALSE(plain.empty());
  device.Clear();
  // The 1 asks for a mirrored glyph: x flips about the drawing position, 1030 becoming 970, while
  // y stays.
  lines.cRtfGetTTData(box, 0, advance, 1, 0.0f);
  lines.DrawTTChar(&device, 1000, 2000, 255);
  const auto mirrored = device.Named("WinLongLineVE");
  ASSERT_EQ(mirrored.size(), plain.size());
  for (size_t i = 0; i < plain.size(); ++i) {
    EXPECT_NEAR(mirrored[i].Int(0) - 1000, -(plain[i].Int(0) - 1000), 1);
    EXPECT_EQ(mirrored[i].Int(1), plain[i].Int(1));
  }
  EXPECT_EQ(lines.cRtfGetTTData(box, 1, advance, 0, 0.0f), kRtfCharTab);
  // The text has three characters, so index 3 is just past its end.
  EXPECT_EQ(lines.cRtfGetTTData(box, 3, advance, 0, 0.0f), kRtfCharNone);
  EXPECT_EQ(lines.cRtfGetTTData(Box("a\r\nb"), 1, advance, 0, 0.0f), kRtfCharNone);
}

TEST_F(QtRichTextLinesTest, TabStopsOfTheParagraphOrEveryHalfInch) {
  RichTextBox box = Box("a\tb");
  int32_t first = 0, count = 0, h = 0, a = 0, w = 0;
  // cRtfGetTabPos takes no line number, so the line is measured first, and again once the text has
  // changed.
  lines.cRtfGetLineSizeG(box, 0, first, count, h, a, w);
  int32_t x = 100;
  EXPECT_EQ(lines.cRtfGetTabPos(box, 0, x), 1270);
  EXPECT_EQ(x, 1270);
  // A position exactly on a stop moves on to the next one.
  x = 1270;
  EXPECT_EQ(lines.cRtfGetTabPos(box, 0, x), 2540);
  box.SetTextRTF("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard\\tx2880\\f0\\fs20 a\\tab b\\par}");
  lines.cRtfGetLineSizeG(box, 0, first, count, h, a, w);
  x = 1500;
  // 2880 twips are two inches, 5080 hundredths of a millimetre, counted from the line's left edge
  // at 1000.
  EXPECT_EQ(lines.cRtfGetTabPos(box, 1000, x), 1000 + 5080);
}

}  // namespace
