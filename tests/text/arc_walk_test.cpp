// The walk along the arc: arc frame, alignment, placement, direction, tabs,
// control characters, half-angles, the spacing angle of stroke texts and the
// total angles, over a scripted layout so every number can be worked out.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/geometry/stroke_fonts.h"
#include "core/state.h"
#include "text/arc_text_walk.h"
#include "text/state.h"

namespace {

// Line 0 of a scripted text: codes and advances, tab stops every 1000.
class ScriptedLine final : public ArcLineMeasure {
 public:
  struct Ch {
    int16_t code;
    int32_t advance;
  };
  std::vector<Ch> chars;
  int32_t height = 500, ascent = 400;
  int calls = 0;

  void Line(int32_t& first, int32_t& count, int32_t& h, int32_t& a) override {
    ++calls;
    first = 10;  // the line's characters need not start at 0
    count = static_cast<int32_t>(chars.size());
    h = height;
    a = ascent;
  }
  int16_t Char(int32_t index, int32_t& advance) override {
    ++calls;
    const Ch& c = chars.at(static_cast<size_t>(index - 10));
    advance = c.advance;
    return c.code;
  }
  int32_t TabStopAfter(int32_t x) override {
    ++calls;
    return (x / 1000 + 1) * 1000;
  }
};

struct Recorder final : ArcGlyphSink {
  std::vector<PlacedGlyph> glyphs;
  void Glyph(const PlacedGlyph& g) override { glyphs.push_back(g); }
};

float Rad(int32_t centiDegrees) { return static_cast<float>(HundredthDegToRad(centiDegrees)); }

std::vector<PlacedGlyph> Walk(ScriptedLine& line, int32_t s, int32_t e, int16_t flags, int32_t radius = 10000) {
  Recorder r;
  WalkRtfArcLine(line, 0, 0, 0, radius, Rad(s), Rad(e), flags, r);
  return r.glyphs;
}

int32_t Gap(int32_t a, int32_t b) { return ((a - b) % 36000 + 36000) % 36000; }

TEST(ArcWalkTest, MiddleOfTheArcRunsClockwiseFromStartToEnd) {
  struct Case {
    int32_t s, e, m;
  } cases[] = {{27000, 9000, 18000}, {9000, 27000, 0}, {4500, 4500, 22500}, {0, 9000, 22500}, {9000, 0, 4500}};
  for (const Case& c : cases) {
    ArcTextWalk walk(0, 0, 0, 1000, Rad(c.s), Rad(c.e), 0, 0, 0);
    EXPECT_EQ(walk.middle(), c.m) << c.s << " to " << c.e;
  }
}

TEST(ArcWalkTest, FirstGlyphSitsItsHalfAngleFromTheStartOnTheBaselineCircle) {
  ScriptedLine line;
  line.chars = {{'A', 1000}};
  const auto g = Walk(line, 9000, 0, 0);
  ASSERT_EQ(g.size(), 1u);
  // h = floor(atan(500 / 10000) x 18000 / pi + 0.5) = 286; Rb = 10000 + 500 - 400.
  EXPECT_EQ(g[0].rotation, 36000 - 286);
  EXPECT_EQ(g[0].x, 5);
  EXPECT_EQ(g[0].y, 10112);
  EXPECT_EQ(g[0].index, 10);
  EXPECT_EQ(g[0].code, 'A');
}

TEST(ArcWalkTest, AlignmentThreeAndPlacementTwelveLayOutAsZero) {
  ScriptedLine line;
  line.chars = {{'A', 1000}, {'B', 700}, {'C', 1200}};
  const auto plain = Walk(line, 9000, 0, 0);
  const auto odd = Walk(line, 9000, 0, 3 | 12);
  ASSERT_EQ(plain.size(), odd.size());
  for (size_t i = 0; i < plain.size(); ++i) {
    EXPECT_EQ(plain[i].x, odd[i].x);
    EXPECT_EQ(plain[i].y, odd[i].y);
    EXPECT_EQ(plain[i].rotation, odd[i].rotation);
  }
}

TEST(ArcWalkTest, StartingAngleByAlignmentAndDirection) {
  // Two glyphs of 1000: half-angle 286 each, the total 2 x 572 = 1144.
  ScriptedLine line;
  line.chars = {{'A', 1000}, {'B', 1000}};
  EXPECT_EQ(ArcLineAngle(line, 10000.0), 1144);
  struct Case {
    const char* name;
    int16_t flags;
    int32_t firstCentre;  // the first glyph's angle P
  } cases[] = {
      {"left, clockwise: from S", 0, 9000 - 286},
      {"right, clockwise: ends at E", 1, 0 + 1144 - 286},
      {"centred, clockwise: on M", 2, 4500 + 572 - 286},
      {"left, counter-clockwise: from E", 16, 0 + 286},
      {"right, counter-clockwise: ends at S", 17, 9000 - 1144 + 286},
      {"centred, counter-clockwise", 18, 4500 - 572 + 286},
  };
  for (const Case& c : cases) {
    const auto g = Walk(line, 9000, 0, c.flags);
    ASSERT_EQ(g.size(), 2u) << c.name;
    const bool ccw = (c.flags & 16) != 0;
    const int32_t p = (g[0].rotation + (ccw ? -9000 : 9000) + 36000) % 36000;
    EXPECT_EQ(p, c.firstCentre) << c.name;
    EXPECT_EQ(Gap(ccw ? g[1].rotation : g[0].rotation, ccw ? g[0].rotation : g[1].rotation), 572) << c.name;
  }
}

TEST(ArcWalkTest, PlacementChangesTheRadiiOfAnglesAndBaseline) {
  struct Case {
    int16_t flags;
    double ra, rb;
  } cases[] = {
      {0, 10000, 10100}, {4, 9500, 9600}, {8, 9750, 9850}, {16, 10000, 10400}, {4 | 16, 9500, 9900}};
  for (const Case& c : cases) {
    ArcTextWalk walk(0, 0, 0, 10000, Rad(9000), 0, c.flags, 500, 400);
    EXPECT_EQ(walk.placementRadius(), c.ra) << c.flags;
    EXPECT_EQ(walk.baselineRadius(), c.rb) << c.flags;
  }
  // Inside, the same text takes a larger angle.
  ScriptedLine line;
  line.chars = {{'A', 1000}, {'B', 1000}};
  const auto out = Walk(line, 9000, 0, 0), in = Walk(line, 9000, 0, 4);
  EXPECT_GT(Gap(in[0].rotation, in[1].rotation), Gap(out[0].rotation, out[1].rotation));
}

TEST(ArcWalkTest, TabMovesTheAngleWithoutAGlyphAndControlCharactersDoNothing) {
  ScriptedLine line;
  // A glyph to 1000, a tab to the stop at 2000 (as wide as a glyph), a glyph.
  line.chars = {{'A', 1000}, {9, 0}, {'B', 1000}};
  auto g = Walk(line, 9000, 0, 0);
  ASSERT_EQ(g.size(), 2u);
  EXPECT_EQ(g[1].index, 12);
  EXPECT_EQ(Gap(g[0].rotation, g[1].rotation), 4 * 286);
  EXPECT_EQ(ArcLineAngle(line, 10000.0), 3 * 572) << "the tab counts in the total";
  // The library's other tab code, and a control character that takes no room.
  line.chars = {{'A', 1000}, {-2, 0}, {'B', 1000}};
  EXPECT_EQ(Gap(Walk(line, 9000, 0, 0)[0].rotation, Walk(line, 9000, 0, 0)[1].rotation), 4 * 286);
  line.chars = {{'A', 1000}, {5, 800}, {-1, 800}, {'B', 1000}};
  g = Walk(line, 9000, 0, 0);
  ASSERT_EQ(g.size(), 2u);
  EXPECT_EQ(Gap(g[0].rotation, g[1].rotation), 2 * 286);
  EXPECT_EQ(ArcLineAngle(line, 10000.0), 2 * 572);
}

TEST(ArcWalkTest, TotalAngleRoundsWholeAnglesOfTruncatedHalvesUnlikeTheWalk) {
  ScriptedLine line;
  line.chars = {{'A', 1001}, {'B', 1001}};
  // Total: trunc(1001 / 2) = 500 gives 572 a glyph; the walk's half of
  // 500.5 gives 287, so its glyphs lie 574 apart.
  EXPECT_EQ(ArcLineAngle(line, 10000.0), 1144);
  const auto g = Walk(line, 9000, 0, 0);
  EXPECT_EQ(Gap(g[0].rotation, g[1].rotation), 574);
}

TEST(ArcWalkTest, TextLongerThanItsArcWrapsThroughZero) {
  ScriptedLine line;
  line.chars.assign(6, {'A', 1000});
  const auto g = Walk(line, 500, 0, 0);
  ASSERT_EQ(g.size(), 6u);
  int32_t p = 500 - 286;
  for (const PlacedGlyph& one : g) {
    EXPECT_GE(one.rotation, 0);
    EXPECT_LT(one.rotation, 36000);
    EXPECT_EQ(one.rotation, ((p - 9000) % 36000 + 36000) % 36000);
    p = ((p - 572) % 36000 + 36000) % 36000;
  }
}

TEST(ArcWalkTest, ZeroRadiiPlaceNothing) {
  ScriptedLine line;
  line.chars = {{'A', 1000}};
  EXPECT_TRUE(Walk(line, 9000, 0, 0, 0).empty());
  EXPECT_EQ(line.calls, 0) << "an arc of radius 0 asks the layout nothing";
  line.height = 10000;  // inside: the band's inner edge on the centre
  EXPECT_TRUE(Walk(line, 9000, 0, 4).empty());
  line.height = 5000;  // centred on the arc: half the band
  EXPECT_TRUE(Walk(line, 9000, 0, 8, 2500).empty());
  line.chars.clear();
  line.height = 500;
  EXPECT_TRUE(Walk(line, 9000, 0, 0).empty()) << "an empty line";
  EXPECT_EQ(ArcLineAngle(line, 10000.0), 0);
}

class StrokeArcTest : public ::testing::Test {
 protected:
  // Design height 20, deepest descender 5, every glyph 10 wide, "B" 12.
  void SetUp() override {
    ResetStrokeFontState();
    gStrokeFont[0].designHeight = 20;
    gStrokeFont[0].fullHeight = 25;
    gStrokeBytes[0] = {10, 0, 128, 128, 0, 20};
    for (auto& g : gStrokeGlyphs[0]) g = {0, 0, 0, 6, 10};
    gStrokeGlyphs[0]['B' - 32].advance = 12;
    gStrokeFontCount = 1;
    gDefaultStrokeFont = 0;
  }
  void TearDown() override { ResetStrokeFontState(); }

  std::vector<PlacedGlyph> Walk(const std::string& text, int16_t flags, int16_t font = 0, int16_t spacing = 4) {
    Recorder r;
    WalkStrokeTextOnArc(0, 0, 0, 10000, Rad(9000), 0, 200, font, spacing, 3, flags, text, r);
    return r.glyphs;
  }
};

TEST_F(StrokeArcTest, SpacingAngleFollowsEveryGlyphAndTheTotalSubtractsItOnce) {
  // Scale 10: a glyph of 100 has the half-angle 29 and the whole angle 57 of
  // its half 50; the spacing 4 gives trunc(2) x 10 = 20, the angle 23.
  EXPECT_EQ(GetStrokeTextArcAngle(10000.0, 0.0f, 200, 4, 0, "AAA"), 3 * 57 + 2 * 23);
  EXPECT_EQ(GetStrokeTextArcAngle(10000.0, 0.3f, 200, 4, 0, "AAA"), 3 * 57 + 2 * 23) << "the slant does not enter";
  EXPECT_EQ(GetStrokeTextArcAngle(10000.0, 0.0f, 200, 4, 0, ""), 0);
  const auto g = Walk("AAA", 0);
  ASSERT_EQ(g.size(), 3u);
  EXPECT_EQ(g[0].rotation, 36000 - 29);
  EXPECT_EQ(Gap(g[0].rotation, g[1].rotation), 29 + 23 + 29);
  EXPECT_EQ(g[2].mirror, 3);
  EXPECT_EQ(g[1].code, 'A');
  // Right-aligned: the text ends at E with the spacing after its last glyph.
  const auto right = Walk("AAA", 1);
  EXPECT_EQ((right[0].rotation + 9000) % 36000, 3 * 57 + 2 * 23 - 29);
}

TEST_F(StrokeArcTest, BaselineUsesTheFullHeightAndControlCodesAreSpaces) {
  ArcTextWalk walk(0, 0, 0, 10000, Rad(9000), 0, 0, 250, 200);
  EXPECT_EQ(walk.baselineRadius(), 10050);
  const auto g = Walk("A\tB", 0);
  ASSERT_EQ(g.size(), 3u) << "a character below 32 is laid out as the space glyph";
  EXPECT_EQ(g[1].code, '\t');
  EXPECT_TRUE(Walk("", 0).empty());
  EXPECT_EQ(Walk("AB", 0, 7).size(), 2u) << "a font that is not loaded falls back to the default";
  gStrokeFontCount = 0;
  EXPECT_TRUE(Walk("AB", 0).empty());
}

}  // namespace
