// Roughing a profile: the level cuts, height ranges, quadrant codes and
// points at a height, and properties of both roughing routines. The
// hand-worked paths (pre-passes, single pass, layers, last pass, cleanup,
// bands) are golden cases in tests/golden/roughing/.
#include "cam/toolpaths/roughing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using roughing::CutList;
using roughing::LevelCutRecord;
using roughing::Profile;

// A chain of straight segments through the points.
Profile Lines(std::initializer_list<std::pair<int32_t, int32_t>> points) {
  // The list must hold at least one point, because the loop starts at begin() + 1. Consecutive
  // points share an end, so n points give n - 1 segments: three points make the two flanks of a V.
  Profile p;
  const auto* prev = points.begin();
  for (const auto* it = prev + 1; it != points.end(); prev = it, ++it)
    p.push_back(MakePathSegment(kSegLine, prev->first, prev->second, it->first, it->second));
  return p;
}

// Kind and end points alone go into the text. Centre and quadrant code are left out, so two arcs
// that differ just there read the same.
std::string Text(const PathSegmentRecord& r) {
  return std::to_string(r.kind) + " (" + std::to_string(r.startX) + "," + std::to_string(r.startY) + ")->(" +
         std::to_string(r.endX) + "," + std::to_string(r.endY) + ")";
}

// Takes the index of the last record, not a count: 1 gives two texts, -1 an empty list.
std::vector<std::string> Texts(const Profile& p, int32_t last) {
  std::vector<std::string> out;
  for (int32_t i = 0; i <= last; ++i) out.push_back(Text(p[static_cast<size_t>(i)]));
  return out;
}

// What a roughing routine leaves behind. `last` is the index of the final record in `path`, so
// readers loop to it inclusively and do not go by path.size().
struct Result {
  Profile path;
  int32_t last = 0;
  int16_t singlePass = 0;
  int16_t error = 0;
};

// Lengths are in 1/100 mm, so the default clearance of 50 is half a millimetre. The start level is
// fixed at 0, and the test profiles lie at or below it.
RoughingParams Params(int32_t step, bool force = false, int32_t clearance = 50, int32_t approach = 10) {
  RoughingParams p;
  p.clearance = clearance;
  p.approach = approach;
  p.startLevel = 0;
  p.step = step;
  p.forcePrePasses = force;
  return p;
}

// The routine rewrites the path and `last` in place. Taking the profile by value leaves the
// caller's copy as it was, to compare the result against.
Result Layers(Profile profile, const RoughingParams& params) {
  Result r;
  r.path = std::move(profile);
  r.last = static_cast<int32_t>(r.path.size()) - 1;
  SchruppenContour(r.path, r.last, params, r.singlePass, r.error);
  return r;
}

// The same harness for the linker's routine. The tests here call it with forced pre-passes, while
// Layers runs without them.
Result Bands(Profile profile, const RoughingParams& params) {
  Result r;
  r.path = std::move(profile);
  r.last = static_cast<int32_t>(r.path.size()) - 1;
  SchruppenContourLinked(r.path, r.last, params, r.singlePass, r.error);
  return r;
}

// The profile's height at x, for profiles of lines whose x grows.
double HeightAt(const Profile& p, double x) {
  // A path point may stand left or right of the profile; it is measured against the height of the
  // nearer end. For a profile from x = 0, -0.5 becomes 0.
  x = std::clamp(x, static_cast<double>(p.front().startX), static_cast<double>(p.back().endX));
  for (const PathSegmentRecord& s : p)
    if (x >= s.startX && x <= s.endX && s.endX != s.startX)
      return s.startY + (s.endY - s.startY) * (x - s.startX) / (s.endX - s.startX);
  // Reached when no sloping or flat segment covers x. The value is far below the depths used here,
  // so a "not below the profile" check cannot fail on it.
  return -1e9;
}

// A wavy turning contour of n lines between about 2 and 12 mm deep.
Profile Wave(int32_t n) {
  Profile p;
  int32_t x = 0, y = -200;
  for (int32_t i = 1; i <= n; ++i) {
    // Worked out from i instead of adding a step, so rounding does not pile up and the last line
    // ends at exactly 4000. With n = 200 each line is 20 wide; n above 4000 would repeat an x.
    const int32_t nx = i * 4000 / n;
    const int32_t ny = -700 - static_cast<int32_t>(500 * std::sin(i * 0.09) * std::cos(i * 0.021));
    p.push_back(MakePathSegment(kSegLine, x, y, nx, ny));
    x = nx, y = ny;
  }
  return p;
}

// ---- Geometry.

TEST(RoughingGeometryTest, LevelCutsReportAVertexOnceAndHorizontalLinesTheirStart) {
  // The flanks fall and rise 400 over 500, so height -100 is met at 500 * 100 / 400 = 125 and at
  // 500 + 500 * 300 / 400 = 875. FindLevelCuts returns the index of the last cut: 1 means two
  // cuts, 0 one, -1 none.
  const Profile v = Lines({{0, 0}, {500, -400}, {1000, 0}});
  CutList cuts;
  ASSERT_EQ(roughing::FindLevelCuts(v, 1, cuts, -100), 1);
  EXPECT_EQ(cuts[0].x, 125);
  EXPECT_EQ(cuts[1].x, 875);
  ASSERT_EQ(roughing::FindLevelCuts(v, 1, cuts, -400), 0) << "the bottom vertex once, from the segment starting there";
  EXPECT_EQ(cuts[0].segment, 1);
  EXPECT_EQ(cuts[0].x, 500);

  // A staircase whose tread lies exactly at the level asked for. Three segments touch height -200,
  // yet two cuts come back: the tread's start at x = 0 and the start of the drop at x = 300.
  const Profile step = Lines({{0, 0}, {0, -200}, {300, -200}, {300, -300}});
  ASSERT_EQ(roughing::FindLevelCuts(step, 2, cuts, -200), 1);
  EXPECT_EQ(cuts[0].segment, 1) << "the horizontal line at the level reports its start";
  EXPECT_EQ(cuts[0].x, 0);
  EXPECT_EQ(cuts[1].segment, 2);
  EXPECT_EQ(roughing::FindLevelCuts(step, 2, cuts, 50), -1);
}

TEST(RoughingGeometryTest, ArcCutsOnTheSideTheArcPasses) {
  // A clockwise quarter from the left over the top: (0, 0) to (500, 500) about (500, 0).
  const Profile up{MakePathSegment(kSegArcCw, 0, 0, 500, 500, 500, 0)};
  // Height 300 meets the full circle at 500 - 400 and 500 + 400. The quarter ends at x = 500, so
  // 100 is on it and 900 is not.
  CutList cuts;
  ASSERT_EQ(roughing::FindLevelCuts(up, 0, cuts, 300), 0);
  EXPECT_EQ(cuts[0].x, 100);  // 500 - sqrt(500^2 - 300^2)
  // Counterclockwise down the left side: (0, 0) to (500, -500) about (500, 0).
  const Profile down{MakePathSegment(kSegArcCcw, 0, 0, 500, -500, 500, 0)};
  // Half the chord is sqrt(500^2 - 400^2) = 300, giving 200 and 800; the quarter on the left side
  // holds just 200.
  ASSERT_EQ(roughing::FindLevelCuts(down, 0, cuts, -400), 0);
  EXPECT_EQ(cuts[0].x, 200);
}

TEST(RoughingGeometryTest, HeightRangesTakeInTheArcTops) {
  // A line up, a clockwise half circle over the top, a line down.
  Profile p{MakePathSegment(kSegLine, 0, 0, 100, 0), MakePathSegment(kSegArcCw, 100, 0, 300, 0, 200, 0),
            MakePathSegment(kSegLine, 300, 0, 400, -50)};
  LevelCutRecord a, b;
  a.segment = 0, a.x = 0, a.y = 0;
  b.segment = 2, b.x = 400, b.y = -50;
  int32_t high = 0, low = 0;
  // The later position is passed first on purpose: the range must not depend on the order. Neither
  // position touches the arc's top, which is centre height 0 plus radius 100.
  roughing::GetProfileHeightRange(p, b, a, high, low);
  EXPECT_EQ(high, 100) << "the arc's top between the two positions, in either order";
  EXPECT_EQ(low, -50);
  EXPECT_EQ(roughing::GetHighestBetween(p, a, b, 500), 500) << "raised to the floor";
  // Both positions now lie on segment 1, so there is no segment between them whose top could be
  // added. The 100 comes from the first position's own height.
  LevelCutRecord onArc = a;
  onArc.segment = 1, onArc.x = 200, onArc.y = 100;
  LevelCutRecord alsoOnArc = onArc;
  alsoOnArc.x = 300, alsoOnArc.y = 0;
  roughing::GetProfileHeightRange(p, onArc, alsoOnArc, high, low);
  EXPECT_EQ(high, 100) << "on one segment only the two heights count";
}

// Result 0 stands for arcs without extent: equal ends, or a centre on the start point. The "chord"
// in the names is |dx| + |dy|, so 500,0 to 496,4 counts 4 + 4 = 8. In the cases, sums of 8 give 1
// and sums of 9 and 10 give 2.
TEST(RoughingGeometryTest, ArcCheck) {
  struct Case {
    const char* what;
    int32_t x1, y1, cx, cy, x2, y2;
    int16_t expected;
  } cases[] = {
      {"radius 4, distinct ends", 4, 0, 0, 0, 0, 4, 1},
      {"radius 4, equal ends", 4, 0, 0, 0, 4, 0, 0},
      {"centre on the point", 7, 7, 7, 7, 0, 0, 0},
      {"radius 500, chord 8", 500, 0, 0, 0, 496, 4, 1},
      {"radius 500, chord 9", 500, 0, 0, 0, 495, 4, 2},
      {"radius 5, wide sweep", 5, 0, 0, 0, -5, 0, 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(roughing::CheckArcSegment(c.x1, c.y1, c.cx, c.cy, c.x2, c.y2), c.expected) << c.what;
}

// The code is the quadrant of the arc's start as seen from its centre. A start on an axis belongs
// to the quadrant the arc moves into: from (0, 5) a clockwise arc goes right into 1, a
// counterclockwise one left into 2.
TEST(RoughingGeometryTest, QuadrantCodesAndPointsAtAHeight) {
  struct Case {
    int16_t kind;
    int32_t x1, y1, cx, cy;
    int16_t code;
  } cases[] = {
      {kSegArcCw, 10, 5, 0, 0, 1},  {kSegArcCw, 10, -5, 0, 0, 4},  {kSegArcCw, 0, 5, 0, 0, 1},
      {kSegArcCw, 0, -5, 0, 0, 3},  {kSegArcCw, -10, -5, 0, 0, 3}, {kSegArcCw, -10, 0, 0, 0, 2},
      {kSegArcCcw, 10, 0, 0, 0, 1}, {kSegArcCcw, 10, -5, 0, 0, 4}, {kSegArcCcw, 0, 5, 0, 0, 2},
      {kSegArcCcw, 0, -5, 0, 0, 4}, {kSegArcCcw, -10, 5, 0, 0, 2}, {kSegArcCcw, -10, 0, 0, 0, 3},
  };
  for (const Case& c : cases) {
    Profile p{MakePathSegment(kSegLine, 0, 0, 1, 1), MakePathSegment(c.kind, c.x1, c.y1, 0, 0, c.cx, c.cy)};
    // A leftover code on a line must be cleared to 0, not just skipped.
    p[0].quadrantCode = 7;
    roughing::AssignArcQuadrants(p, 1);
    EXPECT_EQ(p[0].quadrantCode, 0);
    EXPECT_EQ(p[1].quadrantCode, c.code) << c.kind << " from (" << c.x1 << "," << c.y1 << ")";
  }

  const PathSegmentRecord line = MakePathSegment(kSegLine, 0, 0, 3, -2);
  EXPECT_EQ(roughing::PointAtHeight(line, 4, -1).x, 2) << "1.5 rounds half up";
  EXPECT_EQ(roughing::PointAtHeight(line, 4, -1).segment, 4);
  const LevelCutRecord beyond = roughing::PointAtHeight(line, 4, -9);
  EXPECT_EQ(beyond.x, 3) << "a height the segment never reaches gives its end";
  EXPECT_EQ(beyond.y, -2);
  // The height fits x = -400 and x = 400, as sqrt(500^2 - 300^2) = 400. The arc runs through
  // quadrant 3, lower left, so the negative one is right. The code is set by hand because
  // AssignArcQuadrants has not run here.
  PathSegmentRecord arc = MakePathSegment(kSegArcCcw, -500, 0, 0, -500, 0, 0);
  arc.quadrantCode = 3;
  EXPECT_EQ(roughing::PointAtHeight(arc, 0, -300).x, -400);
}

// ---- Layer roughing.

TEST(LayerRoughingTest, NoMoveGoesBelowTheProfile) {
  // A plain V, two valleys of unequal depth, a ridge between two flat floors, and a long wave. In
  // each of them x grows from line to line, as HeightAt needs.
  const std::vector<Profile> profiles = {
      Lines({{0, 0}, {500, -400}, {1000, 0}}),
      Lines({{0, -50}, {200, -450}, {400, -100}, {600, -420}, {800, -30}, {1000, -60}}),
      Lines({{0, -300}, {300, -300}, {400, -50}, {500, -300}, {1000, -300}}),
      Wave(200),
  };
  for (size_t k = 0; k < profiles.size(); ++k) {
    for (const bool linked : {false, true}) {
      const Result r = linked ? Bands(profiles[k], Params(70, true)) : Layers(profiles[k], Params(70));
      ASSERT_EQ(r.error, 0) << k;
      ASSERT_GE(r.last, 0);
      for (int32_t i = 0; i <= r.last; ++i) {
        const PathSegmentRecord& s = r.path[static_cast<size_t>(i)];
        for (const auto& [x, y] : {std::pair{s.startX, s.startY}, std::pair{s.endX, s.endY}})
          // Cuts are rounded to the grid, so on a steep flank a point may
          // stand half a unit beside the profile.
          EXPECT_GE(y, std::min(HeightAt(profiles[k], x - 0.5), HeightAt(profiles[k], x + 0.5)) - 1)
              << "profile " << k << (linked ? " bands" : " layers") << ", record " << i << ": " << Text(s);
      }
      EXPECT_EQ(r.path[static_cast<size_t>(r.last)].kind, kSegRapidSecond);
    }
  }
}

// A step of 0 or less makes no progress downward. Both routines must then report kRoughingNoCut
// and hand the two lines back with `last` still 1.
TEST(LayerRoughingTest, ABadStepOrAMissedFirstLayerLeavesTheProfile) {
  const Profile v = Lines({{0, 0}, {500, -400}, {1000, 0}});
  for (const int32_t step : {0, -5}) {
    for (const bool linked : {false, true}) {
      const Result r = linked ? Bands(v, Params(step, true)) : Layers(v, Params(step));
      EXPECT_EQ(r.error, kRoughingNoCut);
      EXPECT_EQ(r.last, 1);
      EXPECT_EQ(Texts(r.path, r.last), Texts(v, 1));
    }
  }
}

// ---- Band roughing.

TEST(BandRoughingTest, QuadrantCodesTravelIntoTheResult) {
  // A bowl: a line down, a counterclockwise quarter under to the bottom,
  // a line up.
  Profile p{MakePathSegment(kSegLine, 0, 0, 200, -300), MakePathSegment(kSegArcCcw, 200, -300, 400, -500, 400, -300),
            MakePathSegment(kSegLine, 400, -500, 1000, 0)};
  // The arc starts level with its centre on the left and turns downward, so its code is 3. Steps
  // of 150 cut the 500 deep bowl several times, and each arc piece in the result must carry that
  // code.
  const Result r = Bands(p, Params(150, true));
  ASSERT_EQ(r.error, 0);
  bool sawArc = false;
  for (int32_t i = 0; i <= r.last; ++i)
    if (r.path[static_cast<size_t>(i)].kind == kSegArcCcw) {
      // Without this flag the test would pass on a path that holds no arc at all.
      sawArc = true;
      EXPECT_EQ(r.path[static_cast<size_t>(i)].quadrantCode, 3);
    }
  EXPECT_TRUE(sawArc);
}

}  // namespace
