// The ruler: where its ticks start, when millimetre ticks and fine labels
// appear, the label texts and how a label's strokes are placed.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "drawing/display/ruler.h"
#include "drawing_fixture.h"

namespace {

class RulerTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    // One font whose every glyph is a single upright stroke from the top line
    // to the base line; design height 60, advance 20.
    ResetStrokeFontState();
    gStrokeFont[0].designHeight = 60;
    gStrokeBytes[0] = {20, 0, 128, 128, 0, 60};
    for (auto& g : gStrokeGlyphs[0]) g = {0, 0, 0, 6, 20};
    gStrokeFontCount = 1;
    gDefaultStrokeFont = 0;
    SetView(2300, 0, 0.01f);
  }
  // A window of 10000 by 10000 from (x0, y0), frame height 100 pixels.
  void SetView(int32_t x0, int32_t y0, float scale) {
    gViewXMin = x0;
    gViewYMin = y0;
    gViewXMax = x0 + 10000;
    gViewYMax = y0 + 10000;
    gViewScale = scale;
    gFrameHeightPx = 100;
  }
  // Pixel columns of the bottom ticks of a length (12, 7 or 5).
  std::vector<int64_t> BottomTicks(int64_t length) const {
    std::vector<int64_t> xs;
    for (const RecordedCall& c : frame.log.Named("WinLongLineDirect"))
      if (c.Int(0) == c.Int(2) && c.Int(1) == 100 && c.Int(3) == 100 - length) xs.push_back(c.Int(0));
    return xs;
  }
  std::vector<int64_t> LeftTicks(int64_t length) const {
    std::vector<int64_t> ys;
    for (const RecordedCall& c : frame.log.Named("WinLongLineDirect"))
      if (c.Int(0) == 0 && c.Int(2) == length && c.Int(1) == c.Int(3)) ys.push_back(c.Int(1));
    return ys;
  }
  // Upright label strokes (6 pixels): their count.
  size_t LabelStrokes() const {
    size_t n = 0;
    for (const RecordedCall& c : frame.log.Named("WinLongLineDirect"))
      if ((c.Int(0) == c.Int(2) && c.Int(3) - c.Int(1) == 6) || (c.Int(1) == c.Int(3) && c.Int(2) - c.Int(0) == 6))
        ++n;
    return n;
  }
};

TEST_F(RulerTest, FirstCentimetreTickKeepsClearOfTheEdge) {
  struct Case {
    int32_t xmin;
    int64_t firstTick;  // drawing x
  };
  for (const Case c : {Case{2300, 3000}, Case{2900, 4000}, Case{3000, 4000}, Case{-2350, -2000}}) {
    SCOPED_TRACE(c.xmin);
    frame.log.Clear();
    SetView(c.xmin, 0, 0.01f);
    DrawRuler();
    const auto ticks = BottomTicks(12);
    ASSERT_FALSE(ticks.empty());
    EXPECT_EQ(ticks.front(), static_cast<int64_t>(std::nearbyint((c.firstTick - c.xmin) * 0.01)));
    EXPECT_EQ(ticks[1] - ticks[0], 10);
    // Every tick is black, solid and thin.
    for (const RecordedCall& t : frame.log.Named("WinLongLineDirect")) {
      EXPECT_EQ(t.Int(4), 0);
      EXPECT_EQ(t.Int(5), -1);
      EXPECT_EQ(t.Int(6), 1);
    }
  }
  EXPECT_EQ(FirstMultipleAbove(2300, 1000), 3000);
  EXPECT_EQ(FirstMultipleAbove(3000, 1000), 4000);
  EXPECT_EQ(FirstMultipleAbove(-2300, 1000), -2000);
  EXPECT_EQ(FirstMultipleAbove(-2350, 100), -2300);
}

TEST_F(RulerTest, TicksUpToTheWindowsLastUnit) {
  SetView(0, 0, 0.01f);
  DrawRuler();
  // From 1000 to 9000 every 1000 (10000 is the window's edge, left out).
  EXPECT_EQ(BottomTicks(12).size(), 9u);
  EXPECT_EQ(BottomTicks(7).size(), 18u);  // every 500 from 1000 to 9500
  EXPECT_EQ(LeftTicks(12).front(), 100 - 10);
  EXPECT_EQ(LeftTicks(7).size(), 18u);
}

TEST_F(RulerTest, MillimetreTicksAndLabelSpacingByScale) {
  struct Case {
    float scale;
    bool millimetres;
    size_t labels;  // along one edge
  };
  // The window is 10000 wide: labels every 1000 from the first tick, or every
  // 5000 from the first multiple above the minimum.
  const Case cases[] = {{0.038f, false, 9}, {0.0381f, true, 9}, {0.031f, false, 1}, {0.0311f, false, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    frame.log.Clear();
    SetView(0, 0, c.scale);
    DrawRuler();
    EXPECT_EQ(!BottomTicks(5).empty(), c.millimetres);
    // A label " 10" is three glyphs of one stroke, on both edges.
    EXPECT_EQ(LabelStrokes(), 2 * c.labels * 3);
  }
}

TEST_F(RulerTest, MillimetreTicksStartPastTheLabels) {
  struct Case {
    float scale;
    int64_t offset;  // k, hundredths
  };
  for (const Case c : {Case{0.05f, 200}, Case{0.1f, 100}, Case{0.14f, 0}, Case{0.2f, 0}}) {
    SCOPED_TRACE(c.scale);
    frame.log.Clear();
    SetView(-2350, 0, c.scale);
    DrawRuler();
    const auto ticks = BottomTicks(5);
    ASSERT_FALSE(ticks.empty());
    const int64_t first = -2300 + c.offset;
    EXPECT_EQ(ticks.front(), static_cast<int64_t>(std::nearbyint((first + 2350) * c.scale)));
  }
}

TEST_F(RulerTest, LabelTexts) {
  EXPECT_EQ(RulerLabelText(1000), " 10");
  EXPECT_EQ(RulerLabelText(1250), " 12.5");
  EXPECT_EQ(RulerLabelText(-2000), "-20");
  EXPECT_EQ(RulerLabelText(0), " 0");
  gDrawingScale = 2.0f;
  EXPECT_EQ(RulerLabelText(1000), " 20");
}

TEST_F(RulerTest, LabelStrokesHorizontalAndVertical) {
  DrawRulerLabel(6, 50, "12", 0);
  // s = 6 / 60; each glyph advances round((20 + 10) * s) = 3 pixels.
  EXPECT_EQ(Calls(),
            "WinLongLineDirect(6, 44, 6, 50, 0, -1, 1)\n"
            "WinLongLineDirect(9, 44, 9, 50, 0, -1, 1)\n");
  frame.log.Clear();
  // Vertical labels read upwards; their letters stand 6 pixels to the left.
  DrawRulerLabel(40, 94, "12", 1);
  EXPECT_EQ(Calls(),
            "WinLongLineDirect(34, 94, 40, 94, 0, -1, 1)\n"
            "WinLongLineDirect(34, 91, 40, 91, 0, -1, 1)\n");
  frame.log.Clear();
  DrawRulerLabel(6, 50, "", 0);
  EXPECT_TRUE(frame.log.calls.empty());
}

TEST_F(RulerTest, NothingWithoutAStrokeFont) {
  gStrokeFontCount = 0;
  DrawRuler();
  DrawRulerLabel(6, 50, " 10", 0);
  EXPECT_TRUE(frame.log.calls.empty());
}

}  // namespace
