// Roughing a profile: the level cuts, height ranges, quadrant codes and
// points at a height, the layer roughing with its pre-passes, single pass,
// middle layers and last pass, the band roughing of the linker, and the
// cleanup of the result.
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
  Profile p;
  const auto* prev = points.begin();
  for (const auto* it = prev + 1; it != points.end(); prev = it, ++it)
    p.push_back(MakePathSegment(kSegLine, prev->first, prev->second, it->first, it->second));
  return p;
}

std::string Text(const PathSegmentRecord& r) {
  return std::to_string(r.kind) + " (" + std::to_string(r.startX) + "," + std::to_string(r.startY) + ")->(" +
         std::to_string(r.endX) + "," + std::to_string(r.endY) + ")";
}

std::vector<std::string> Texts(const Profile& p, int32_t last) {
  std::vector<std::string> out;
  for (int32_t i = 0; i <= last; ++i) out.push_back(Text(p[static_cast<size_t>(i)]));
  return out;
}

struct Result {
  Profile path;
  int32_t last = 0;
  int16_t singlePass = 0;
  int16_t error = 0;
};

RoughingParams Params(int32_t step, bool force = false, int32_t clearance = 50, int32_t approach = 10) {
  RoughingParams p;
  p.clearance = clearance;
  p.approach = approach;
  p.startLevel = 0;
  p.step = step;
  p.forcePrePasses = force;
  return p;
}

Result Layers(Profile profile, const RoughingParams& params) {
  Result r;
  r.path = std::move(profile);
  r.last = static_cast<int32_t>(r.path.size()) - 1;
  SchruppenContour(r.path, r.last, params, r.singlePass, r.error);
  return r;
}

Result Bands(Profile profile, const RoughingParams& params) {
  Result r;
  r.path = std::move(profile);
  r.last = static_cast<int32_t>(r.path.size()) - 1;
  SchruppenContourLinked(r.path, r.last, params, r.singlePass, r.error);
  return r;
}

// The profile's height at x, for profiles of lines whose x grows.
double HeightAt(const Profile& p, double x) {
  x = std::clamp(x, static_cast<double>(p.front().startX), static_cast<double>(p.back().endX));
  for (const PathSegmentRecord& s : p)
    if (x >= s.startX && x <= s.endX && s.endX != s.startX)
      return s.startY + (s.endY - s.startY) * (x - s.startX) / (s.endX - s.startX);
  return -1e9;
}

// A wavy turning contour of n lines between about 2 and 12 mm deep.
Profile Wave(int32_t n) {
  Profile p;
  int32_t x = 0, y = -200;
  for (int32_t i = 1; i <= n; ++i) {
    const int32_t nx = i * 4000 / n;
    const int32_t ny = -700 - static_cast<int32_t>(500 * std::sin(i * 0.09) * std::cos(i * 0.021));
    p.push_back(MakePathSegment(kSegLine, x, y, nx, ny));
    x = nx, y = ny;
  }
  return p;
}

// ---- Geometry.

TEST(RoughingGeometryTest, LevelCutsReportAVertexOnceAndHorizontalLinesTheirStart) {
  const Profile v = Lines({{0, 0}, {500, -400}, {1000, 0}});
  CutList cuts;
  ASSERT_EQ(roughing::FindLevelCuts(v, 1, cuts, -100), 1);
  EXPECT_EQ(cuts[0].x, 125);
  EXPECT_EQ(cuts[1].x, 875);
  ASSERT_EQ(roughing::FindLevelCuts(v, 1, cuts, -400), 0) << "the bottom vertex once, from the segment starting there";
  EXPECT_EQ(cuts[0].segment, 1);
  EXPECT_EQ(cuts[0].x, 500);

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
  CutList cuts;
  ASSERT_EQ(roughing::FindLevelCuts(up, 0, cuts, 300), 0);
  EXPECT_EQ(cuts[0].x, 100);  // 500 - sqrt(500^2 - 300^2)
  // Counterclockwise down the left side: (0, 0) to (500, -500) about (500, 0).
  const Profile down{MakePathSegment(kSegArcCcw, 0, 0, 500, -500, 500, 0)};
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
  roughing::GetProfileHeightRange(p, b, a, high, low);
  EXPECT_EQ(high, 100) << "the arc's top between the two positions, in either order";
  EXPECT_EQ(low, -50);
  EXPECT_EQ(roughing::GetHighestBetween(p, a, b, 500), 500) << "raised to the floor";
  LevelCutRecord onArc = a;
  onArc.segment = 1, onArc.x = 200, onArc.y = 100;
  LevelCutRecord alsoOnArc = onArc;
  alsoOnArc.x = 300, alsoOnArc.y = 0;
  roughing::GetProfileHeightRange(p, onArc, alsoOnArc, high, low);
  EXPECT_EQ(high, 100) << "on one segment only the two heights count";
}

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
  PathSegmentRecord arc = MakePathSegment(kSegArcCcw, -500, 0, 0, -500, 0, 0);
  arc.quadrantCode = 3;
  EXPECT_EQ(roughing::PointAtHeight(arc, 0, -300).x, -400);
}

// ---- Layer roughing.

TEST(LayerRoughingTest, PrePassesReachTheTopExactly) {
  const Result r = Layers(Lines({{0, -250}, {500, -600}, {1000, -250}}), Params(100));
  ASSERT_EQ(r.error, 0);
  const std::vector<std::string> texts = Texts(r.path, r.last);
  const std::vector<std::string> expected = {
      "1 (0,0)->(0,-100)",       "1 (0,-100)->(1000,-100)", "4 (1000,-100)->(1000,-50)", "5 (1000,-50)->(0,-50)",
      "4 (0,-50)->(0,-90)",      "1 (0,-100)->(0,-200)",    "1 (0,-200)->(1000,-200)", "4 (1000,-200)->(1000,-150)",
      "5 (1000,-150)->(0,-150)", "4 (0,-150)->(0,-190)",    "1 (0,-200)->(0,-250)",    "1 (0,-250)->(1000,-250)",
      "4 (1000,-250)->(1000,-200)",
  };
  ASSERT_GE(texts.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + 13), expected);
  EXPECT_EQ(r.path[static_cast<size_t>(r.last)].kind, kSegRapidSecond);
  EXPECT_EQ(r.path[static_cast<size_t>(r.last)].endY, -250 + 50) << "the last retract ends above the whole profile";
}

TEST(LayerRoughingTest, AFlatProfileGetsOnlyItsPrePasses) {
  const Result r = Layers(Lines({{0, -130}, {1000, -130}}), Params(100));
  ASSERT_EQ(r.error, 0);
  EXPECT_EQ(r.singlePass, -1);
  EXPECT_EQ(Texts(r.path, r.last),
            (std::vector<std::string>{"1 (0,0)->(0,-100)", "1 (0,-100)->(1000,-100)", "4 (1000,-100)->(1000,-50)",
                                      "5 (1000,-50)->(0,-50)", "4 (0,-50)->(0,-90)", "1 (0,-100)->(0,-130)",
                                      "1 (0,-130)->(1000,-130)", "4 (1000,-130)->(1000,-80)"}));
  const Result above = Layers(Lines({{0, 20}, {1000, 20}}), Params(100));
  EXPECT_EQ(above.last, -1) << "flat, at or above 0, no pre-passes asked for: nothing";
  EXPECT_EQ(above.singlePass, -1);
}

TEST(LayerRoughingTest, AProfileWithinOneStepIsOneContourPass) {
  const Result r = Layers(Lines({{0, -20}, {500, -60}, {1000, -20}}), Params(100));
  ASSERT_EQ(r.error, 0);
  EXPECT_EQ(r.singlePass, -1);
  EXPECT_EQ(Texts(r.path, r.last),
            (std::vector<std::string>{"4 (0,50)->(0,10)", "1 (0,10)->(0,-20)", "1 (0,-20)->(500,-60)",
                                      "1 (500,-60)->(1000,-20)", "4 (1000,-20)->(1000,30)"}));
}

TEST(LayerRoughingTest, AVeeIsFollowedDownItsFlanksAndFinishedAtTheBottom) {
  const Profile v = Lines({{0, 0}, {500, -400}, {1000, 0}});
  const Result r = Layers(v, Params(100));
  ASSERT_EQ(r.error, 0);
  EXPECT_EQ(r.singlePass, 0);
  const std::vector<std::string> texts = Texts(r.path, r.last);
  const std::vector<std::string> firstTwoLayers = {
      // first layer: down the left flank, across, up the right flank
      "4 (0,50)->(0,10)", "1 (0,10)->(0,0)", "1 (0,0)->(125,-100)", "1 (125,-100)->(875,-100)",
      "1 (875,-100)->(1000,0)", "4 (1000,0)->(1000,100)",
      // second layer: onto the left cut of the layer above, down, across, up to the right cut
      "5 (1000,100)->(125,100)", "4 (125,100)->(125,-90)", "1 (125,-90)->(125,-100)", "1 (125,-100)->(250,-200)",
      "1 (250,-200)->(750,-200)", "1 (750,-200)->(875,-100)",
      // its retract, raised by the next layer's approach to clear where the tool stood
      "4 (875,-100)->(875,0)"};
  ASSERT_GE(texts.size(), firstTwoLayers.size());
  EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + 13), firstTwoLayers);
  // The last pass finishes the bottom below the last layer (-300).
  const std::vector<std::string> tail(texts.end() - 3, texts.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"1 (375,-300)->(500,-400)", "1 (500,-400)->(625,-300)",
                                            "4 (625,-300)->(625,50)"}));
}

TEST(LayerRoughingTest, NoMoveGoesBelowTheProfile) {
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

TEST(LayerRoughingTest, CleanupTurnsTinyArcsIntoLinesAndDropsDegenerateOnes) {
  // Within one step: the single pass copies the profile, so the cleanup
  // sees its arcs.
  Profile p{MakePathSegment(kSegLine, 0, -10, 100, -10), MakePathSegment(kSegArcCcw, 100, -10, 104, -14, 100, -14),
            MakePathSegment(kSegArcCw, 104, -14, 104, -14, 104, -20),
            MakePathSegment(kSegArcCcw, 104, -14, 300, -14, 202, -14),
            MakePathSegment(kSegLine, 300, -14, 600, -30)};
  const Result r = Layers(p, Params(200));
  ASSERT_EQ(r.error, 0);
  EXPECT_EQ(Texts(r.path, r.last),
            (std::vector<std::string>{"4 (0,50)->(0,10)", "1 (0,10)->(0,-10)", "1 (0,-10)->(100,-10)",
                                      "1 (100,-10)->(104,-14)", "3 (104,-14)->(300,-14)", "1 (300,-14)->(600,-30)",
                                      "4 (600,-30)->(600,40)"}));
}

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

TEST(BandRoughingTest, AHumpAboveABandIsLiftedOverFromItsExitToItsReentry) {
  const Result r = Bands(Lines({{0, -150}, {300, -150}, {400, -50}, {500, -150}, {1000, -150}}), Params(100, true));
  ASSERT_EQ(r.error, 0);
  EXPECT_EQ(r.singlePass, 0);
  EXPECT_EQ(Texts(r.path, r.last),
            (std::vector<std::string>{
                // band 0 .. -100: the profile starts below it
                "4 (0,50)->(0,10)", "1 (0,10)->(0,-100)", "1 (0,-100)->(350,-100)", "1 (350,-100)->(400,-50)",
                "1 (400,-50)->(450,-100)", "1 (450,-100)->(1000,-100)",
                // band -100 .. -200, the last: the hump's retract rises to its top plus the clearance
                "4 (1000,-100)->(1000,0)", "5 (1000,0)->(0,0)", "4 (0,0)->(0,-90)", "1 (0,-90)->(0,-150)",
                "1 (0,-150)->(300,-150)", "1 (300,-150)->(350,-100)", "4 (350,-100)->(350,0)", "5 (350,0)->(450,0)",
                "4 (450,0)->(450,-90)", "1 (450,-90)->(450,-100)", "1 (450,-100)->(500,-150)",
                "1 (500,-150)->(1000,-150)", "4 (1000,-150)->(1000,0)"}));
}

TEST(BandRoughingTest, QuadrantCodesTravelIntoTheResult) {
  // A bowl: a line down, a counterclockwise quarter under to the bottom,
  // a line up.
  Profile p{MakePathSegment(kSegLine, 0, 0, 200, -300), MakePathSegment(kSegArcCcw, 200, -300, 400, -500, 400, -300),
            MakePathSegment(kSegLine, 400, -500, 1000, 0)};
  const Result r = Bands(p, Params(150, true));
  ASSERT_EQ(r.error, 0);
  bool sawArc = false;
  for (int32_t i = 0; i <= r.last; ++i)
    if (r.path[static_cast<size_t>(i)].kind == kSegArcCcw) {
      sawArc = true;
      EXPECT_EQ(r.path[static_cast<size_t>(i)].quadrantCode, 3);
    }
  EXPECT_TRUE(sawArc);
}

}  // namespace
