// The stroke glyph painter on a device: the slant, the mirror flags and the
// printer's line.
#include <gtest/gtest.h>

#include "core/geometry/stroke_fonts.h"
#include "core/state.h"
#include "platform/recording_backend.h"
#include "text/stroke_glyphs.h"

namespace {

class StrokeGlyphsTest : public ::testing::Test {
 protected:
  // Design height 20; every glyph a move to (0, 0), the top left corner, and
  // a stroke to (10, 20) on the baseline; advance 10.
  void SetUp() override {
    ResetStrokeFontState();
    gStrokeFont[0].designHeight = 20;
    gStrokeBytes[0] = {10, 0, 128, 128, 10, 20};
    for (auto& g : gStrokeGlyphs[0]) g = {0, 0, 0, 6, 10};
    gStrokeFontCount = 1;
    gDefaultStrokeFont = 0;
  }
  void TearDown() override { ResetStrokeFontState(); }
  RecordingBackend dev;
};

TEST_F(StrokeGlyphsTest, SlantShiftsByTheHeightAndKeepsTheAdvance) {
  // Scale 10: the top left corner lies 200 above the baseline; 45 degrees
  // move it 200 to the right. The second glyph starts 100 on, as unslanted.
  DrawStrokeCharsOn(&dev, 1000, 2000, 0, "AA", 0, 0.0f, 0.7853982f, 200, 0, 0, 255);
  const auto dots = dev.Named("DrawVarPointVE");
  ASSERT_EQ(dots.size(), 2u);
  EXPECT_EQ(dots[0].Int(0), 1200);
  EXPECT_EQ(dots[0].Int(1), 2200);
  EXPECT_EQ(dots[1].Int(0), 1300);
  const auto lines = dev.Named("WinLongLine");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].Int(2), 1100) << "a point on the baseline does not move";
}

TEST_F(StrokeGlyphsTest, BothMirrorBitsAreAHalfTurnAboutTheBasePoint) {
  RecordingBackend turned;
  DrawStrokeCharsOn(&dev, 1000, 2000, 0, "AB", 0, 0.0f, 0.2f, 200, 3, 3, 255);
  DrawStrokeCharsOn(&turned, 1000, 2000, 0, "AB", 0, 3.1415927f, 0.2f, 200, 3, 0, 255);
  ASSERT_EQ(dev.calls.size(), turned.calls.size());
  for (size_t i = 0; i < dev.calls.size(); ++i) EXPECT_EQ(dev.calls[i].ToString(), turned.calls[i].ToString());
}

TEST_F(StrokeGlyphsTest, PrinterLineTakesUtf8AndPrintsNothingForAnEmptyText) {
  PrintStrokeTextLine(&dev, 0, 0, "", 0, 0.0f, 0.0f, 200, 0, 0, 255);
  EXPECT_TRUE(dev.calls.empty());
  PrintStrokeTextLine(&dev, 0, 0, "\xC3\xA4" "A", 0, 0.0f, 0.0f, 200, 0, 0, 255);
  EXPECT_EQ(dev.Named("DrawVarPointVE").size(), 2u) << "one character a glyph";
}

}  // namespace
