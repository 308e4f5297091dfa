// Glyph outlines as contours: the segment count every caller sizes by, the
// flattening that must give exactly that count, and the box nesting that
// tells outer contours, holes and pocket groups apart.
#include <gtest/gtest.h>

#include <vector>

#include "cam/toolpaths/glyph_outlines.h"
#include "toolpath_outline_source.h"

namespace {

constexpr int16_t C = kOutlineControl, E = kOutlineCurveEnd;

struct Outline {
  std::vector<OutlineContourRecord> contours;
  std::vector<OutlinePointRecord> points;
};

Outline Of(const std::vector<std::vector<OutlinePointRecord>>& rings) {
  Outline o;
  for (const auto& r : rings) {
    o.contours.push_back({static_cast<int16_t>(o.points.size()), static_cast<int16_t>(r.size())});
    o.points.insert(o.points.end(), r.begin(), r.end());
  }
  return o;
}

int16_t Count(const Outline& o) {
  return CountTextOutlinePoints(o.contours.data(), o.points.data(), static_cast<int16_t>(o.contours.size() - 1),
                                static_cast<int16_t>(o.points.size() - 1));
}

FlatGlyph Flat(const Outline& o, int32_t x = 0, int32_t y = 0, float scale = 1.0f) {
  FlatGlyph g;
  g.bound = Count(o);
  FlattenOutline(o.contours, o.points, x, y, scale, g);
  return g;
}

Outline Letter(char c) {
  ScriptedTextOutlines source;
  return Of(source.glyphs.at(c).contours);
}

struct CountCase {
  const char* name;
  std::vector<OutlinePointRecord> ring;
  int16_t expected;
};

TEST(GlyphOutlineCount, CountsStepsAndCurvePiecesPerContour) {
  const std::vector<CountCase> cases = {
      {"four straight points", {P(0, 0), P(100, 0), P(100, 100), P(0, 0)}, 4},
      // Legs 300 and 400: floor(700 / 50) = 14 segments.
      {"long quadratic piece", {P(0, 0), P(300, 0, C), P(300, 400, E)}, 1 + 14},
      // Legs 50 and 60: at least four.
      {"short quadratic piece", {P(0, 0), P(50, 0, C), P(50, 60, E)}, 1 + 4},
      // Two control points in a row: the step counts 2 whatever its length.
      {"control after control", {P(0, 0), P(1000, 0, C), P(1000, 1000, C), P(0, 1000, E), P(0, 0)}, 1 + 2 + 2},
      {"one point", {P(5, 5)}, 1},
      // Ending on a control point: read as a straight step, nothing past it.
      {"ends on a control point", {P(0, 0), P(100, 0), P(200, 0, C)}, 3},
  };
  for (const CountCase& c : cases) EXPECT_EQ(Count(Of({c.ring})), c.expected) << c.name;
}

TEST(GlyphOutlineFlattening, GivesExactlyTheCountedSegments) {
  for (char letter : {'O', 'i', 'B', 'D', '.'}) {
    const Outline o = Letter(letter);
    const FlatGlyph g = Flat(o);
    int32_t segments = 0;
    for (const SegmentRange& r : g.ranges) segments += r.count;
    EXPECT_EQ(segments + static_cast<int32_t>(o.contours.size()), Count(o)) << letter;
    // Each contour is a closed chain: every segment starts where the one
    // before it ended, and the last ends on the first's start.
    for (const SegmentRange& r : g.ranges) {
      for (int32_t s = r.first + 1; s < r.first + r.count; ++s) {
        EXPECT_EQ(g.segs[s].startX, g.segs[s - 1].endX) << letter;
        EXPECT_EQ(g.segs[s].startY, g.segs[s - 1].endY) << letter;
      }
      EXPECT_EQ(g.segs[r.first + r.count - 1].endX, g.segs[r.first].startX) << letter;
      EXPECT_EQ(g.segs[r.first + r.count - 1].endY, g.segs[r.first].startY) << letter;
    }
  }
}

TEST(GlyphOutlineFlattening, CurvePiecesPerHalfMillimetreOfControlPolygon) {
  // 1.5 mm of control polygon: floor(150 / 50) = 3, raised to 4; 10 mm: 20.
  EXPECT_EQ(Flat(Of({{P(0, 0), P(75, 0, C), P(75, 75, E)}})).ranges[0].count, 4);
  EXPECT_EQ(Flat(Of({{P(0, 0), P(500, 0, C), P(500, 500, E)}})).ranges[0].count, 20);
  // A straight contour gives one segment less than it has points.
  EXPECT_EQ(Flat(Of({{P(0, 0), P(100, 0), P(100, 100), P(0, 100), P(0, 0)}})).ranges[0].count, 4);
}

TEST(GlyphOutlineFlattening, AddsTheOriginAndScalesOnlyWhenAsked) {
  const Outline square = Of({{P(0, 0), P(100, 0), P(100, 100), P(0, 0)}});
  const FlatGlyph moved = Flat(square, 1000, -500);
  EXPECT_EQ(moved.segs[0].startX, 1000);
  EXPECT_EQ(moved.segs[0].startY, -500);
  EXPECT_EQ(moved.segs[0].endX, 1100);
  const FlatGlyph doubled = Flat(square, 1000, -500, 2.0f);
  EXPECT_EQ(doubled.segs[0].startX, 2000);
  EXPECT_EQ(doubled.segs[0].endX, 2200);
  EXPECT_EQ(doubled.segs[0].startY, -1000);
}

std::vector<int16_t> Enclosing(const Outline& o) {
  const FlatGlyph g = Flat(o);
  std::vector<int16_t> counts;
  CountEnclosingContours(g.ranges, g.segs, counts, g.lastContour);
  return counts;
}

TEST(GlyphOutlineNesting, CountsTheBoxesAroundEachContour) {
  EXPECT_EQ(Enclosing(Letter('O')), (std::vector<int16_t>{0, 1}));
  EXPECT_EQ(Enclosing(Letter('i')), (std::vector<int16_t>{0, 0}));
  EXPECT_EQ(Enclosing(Letter('B')), (std::vector<int16_t>{0, 1, 1}));
  // Equal boxes lie inside each other; boxes touching at an edge do not.
  const std::vector<OutlinePointRecord> a{P(0, 0), P(100, 0), P(100, 100), P(0, 100), P(0, 0)};
  EXPECT_EQ(Enclosing(Of({a, a})), (std::vector<int16_t>{1, 1}));
  const std::vector<OutlinePointRecord> b{P(100, 0), P(200, 0), P(200, 100), P(100, 100), P(100, 0)};
  EXPECT_EQ(Enclosing(Of({a, b})), (std::vector<int16_t>{0, 0}));
  // Equal on three sides and inside on the fourth: contained.
  const std::vector<OutlinePointRecord> c{P(0, 0), P(50, 0), P(50, 100), P(0, 100), P(0, 0)};
  EXPECT_EQ(Enclosing(Of({a, c})), (std::vector<int16_t>{0, 1}));
}

std::vector<std::vector<int16_t>> Groups(const Outline& o) {
  const FlatGlyph g = Flat(o);
  std::vector<ContourNestingRecord> nesting;
  NestOutlineContours(g.ranges, g.segs, nesting, g.lastContour);
  return OutlinePocketGroups(nesting);
}

std::vector<OutlinePointRecord> Box(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  return {P(x0, y0), P(x1, y0), P(x1, y1), P(x0, y1), P(x0, y0)};
}

TEST(GlyphOutlineNesting, GroupsEachOuterContourWithItsHoles) {
  using G = std::vector<std::vector<int16_t>>;
  EXPECT_EQ(Groups(Letter('O')), (G{{0, 1}}));
  EXPECT_EQ(Groups(Letter('i')), (G{{0}, {1}}));
  EXPECT_EQ(Groups(Letter('B')), (G{{0, 1, 2}}));
  // An island inside a hole is an outer contour with holes of its own.
  EXPECT_EQ(Groups(Of({Box(0, 0, 1000, 1000), Box(100, 100, 900, 900), Box(200, 200, 800, 800),
                       Box(300, 300, 700, 700)})),
            (G{{0, 1}, {2, 3}}));
}

TEST(GlyphOutlineNesting, AHoleTheBoxesGiveNoParentStaysWithTheLetter) {
  // Two overlapping holes B and C inside A, and H inside both: H has depth 3
  // but no contour of depth 2 above it. It must still be a hole of A, or its
  // inside would be cleared away with the letter.
  const Outline o = Of({Box(0, 0, 1000, 1000), Box(100, 100, 700, 900), Box(300, 100, 900, 900),
                        Box(350, 300, 650, 700)});
  using G = std::vector<std::vector<int16_t>>;
  EXPECT_EQ(Groups(o), (G{{0, 1, 2, 3}}));
}

}  // namespace
