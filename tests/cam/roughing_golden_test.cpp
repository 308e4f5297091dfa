// Roughing as golden traces: every folder under tests/golden/roughing/ holds
// a profile with the roughing's parameters ("input") and the path it becomes
// ("expected": the result line, then one line per path segment).
//
// Input lines ("#" lines are comments; an unknown word fails the case):
//   routine layers|bands          layer roughing, or the linker's band roughing
//   clearance|approach|start|step <value>   the parameters (1/100 mm)
//   force 0|1                     pre-passes even for a profile at or above 0
//   line <sx> <sy> <ex> <ey>      a straight profile segment
//   arc cw|ccw <sx> <sy> <ex> <ey> <cx> <cy>   an arc of the profile
#include <gtest/gtest.h>

#include <sstream>

#include "cam/toolpaths/roughing.h"
#include "support/golden.h"

namespace {

const std::string kGoldenDir = std::string(ZARN_SOURCE_DIR) + "/tests/golden/roughing";

std::string SegmentLine(const PathSegmentRecord& s) {
  std::string out = std::to_string(s.kind) + " (" + std::to_string(s.startX) + "," + std::to_string(s.startY) +
                    ")->(" + std::to_string(s.endX) + "," + std::to_string(s.endY) + ")";
  if (s.kind == kSegArcCw || s.kind == kSegArcCcw)
    out += " c(" + std::to_string(s.centreX) + "," + std::to_string(s.centreY) + ")";
  if (s.quadrantCode != 0) out += " q" + std::to_string(s.quadrantCode);
  return out;
}

class RoughingGoldenTest : public ::testing::TestWithParam<std::string> {};

TEST_P(RoughingGoldenTest, WritesTheExpectedPath) {
  const std::string dir = kGoldenDir + "/" + GetParam();
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadGoldenLines(dir + "/input", lines));
  RoughingParams params;
  std::vector<PathSegmentRecord> profile;
  bool bands = false;
  for (const std::string& line : lines) {
    std::istringstream in(line);
    std::string word;
    if (!(in >> word)) continue;
    int32_t v[6] = {};
    if (word == "routine") {
      std::string which;
      in >> which;
      ASSERT_TRUE(which == "layers" || which == "bands") << line;
      bands = which == "bands";
    } else if (word == "clearance" || word == "approach" || word == "start" || word == "step" || word == "force") {
      ASSERT_TRUE(static_cast<bool>(in >> v[0])) << line;
      if (word == "clearance") params.clearance = v[0];
      else if (word == "approach") params.approach = v[0];
      else if (word == "start") params.startLevel = v[0];
      else if (word == "step") params.step = v[0];
      else params.forcePrePasses = v[0] != 0;
    } else if (word == "line") {
      ASSERT_TRUE(static_cast<bool>(in >> v[0] >> v[1] >> v[2] >> v[3])) << line;
      profile.push_back(MakePathSegment(kSegLine, v[0], v[1], v[2], v[3]));
    } else if (word == "arc") {
      std::string sense;
      ASSERT_TRUE(static_cast<bool>(in >> sense >> v[0] >> v[1] >> v[2] >> v[3] >> v[4] >> v[5])) << line;
      ASSERT_TRUE(sense == "cw" || sense == "ccw") << line;
      profile.push_back(
          MakePathSegment(sense == "cw" ? kSegArcCw : kSegArcCcw, v[0], v[1], v[2], v[3], v[4], v[5]));
    } else {
      FAIL() << "input line not understood: " << line;
    }
  }
  ASSERT_FALSE(profile.empty());
  int32_t last = static_cast<int32_t>(profile.size()) - 1;
  int16_t singlePass = 0, error = 0;
  if (bands) SchruppenContourLinked(profile, last, params, singlePass, error);
  else SchruppenContour(profile, last, params, singlePass, error);
  std::string out = "error " + std::to_string(error) + " single " + std::to_string(singlePass) + " last " +
                    std::to_string(last) + "\n";
  for (int32_t i = 0; i <= last; ++i) out += SegmentLine(profile[static_cast<size_t>(i)]) + "\n";
  EXPECT_TRUE(MatchesGolden(dir, out));
}

INSTANTIATE_TEST_SUITE_P(Cases, RoughingGoldenTest, ::testing::ValuesIn(GoldenCases(kGoldenDir)), GoldenCaseName);

}  // namespace
