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
#include "support/verb_table.h"
#include "support/build_paths.h"

namespace {

const std::string kGoldenDir = std::string(TestSourceDir()) + "/tests/golden/roughing";

std::string SegmentLine(const PathSegmentRecord& s) {
  std::string out = std::to_string(s.kind) + " (" + std::to_string(s.startX) + "," + std::to_string(s.startY) +
                    ")->(" + std::to_string(s.endX) + "," + std::to_string(s.endY) + ")";
  if (s.kind == kSegArcCw || s.kind == kSegArcCcw)
    out += " c(" + std::to_string(s.centreX) + "," + std::to_string(s.centreY) + ")";
  if (s.quadrantCode != 0) out += " q" + std::to_string(s.quadrantCode);
  return out;
}

// What a case builds: the routine, its parameters and the profile.
struct RoughingCase {
  RoughingParams params;
  std::vector<PathSegmentRecord> profile;
  bool bands = false;
};

// One parameter given as a whole number.
template <auto Field>
bool Param(RoughingCase& c, std::istringstream& in) {
  int32_t v = 0;
  if (!(in >> v)) return false;
  c.params.*Field = static_cast<typename MemberOf<decltype(Field)>::FieldType>(v);
  return true;
}

// The verbs of a case, one row each; false when the line's words do not fit.
constexpr VerbRow<bool (*)(RoughingCase&, std::istringstream&)> kRoughingVerbs[] = {
    {"routine",
     [](RoughingCase& c, std::istringstream& in) {
       std::string which;
       in >> which;
       c.bands = which == "bands";
       return which == "layers" || which == "bands";
     }},
    {"clearance", Param<&RoughingParams::clearance>},
    {"approach", Param<&RoughingParams::approach>},
    {"start", Param<&RoughingParams::startLevel>},
    {"step", Param<&RoughingParams::step>},
    {"force",
     [](RoughingCase& c, std::istringstream& in) {
       int32_t v = 0;
       if (!(in >> v)) return false;
       c.params.forcePrePasses = v != 0;
       return true;
     }},
    {"line",
     [](RoughingCase& c, std::istringstream& in) {
       int32_t v[4] = {};
       if (!(in >> v[0] >> v[1] >> v[2] >> v[3])) return false;
       c.profile.push_back(MakePathSegment(kSegLine, v[0], v[1], v[2], v[3]));
       return true;
     }},
    {"arc",
     [](RoughingCase& c, std::istringstream& in) {
       std::string sense;
       int32_t v[6] = {};
       if (!(in >> sense >> v[0] >> v[1] >> v[2] >> v[3] >> v[4] >> v[5])) return false;
       if (sense != "cw" && sense != "ccw") return false;
       c.profile.push_back(
           MakePathSegment(sense == "cw" ? kSegArcCw : kSegArcCcw, v[0], v[1], v[2], v[3], v[4], v[5]));
       return true;
     }},
};
static_assert(VerbsUnique(kRoughingVerbs));

class RoughingGoldenTest : public ::testing::TestWithParam<std::string> {};

TEST_P(RoughingGoldenTest, WritesTheExpectedPath) {
  const std::string dir = kGoldenDir + "/" + GetParam();
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadGoldenLines(dir + "/input", lines));
  RoughingCase c;
  for (const std::string& line : lines) {
    std::istringstream in(line);
    std::string word;
    if (!(in >> word)) continue;
    const auto* verb = FindVerb(kRoughingVerbs, word);
    ASSERT_TRUE(verb != nullptr && verb->handler(c, in)) << "input line not understood: " << line;
  }
  RoughingParams& params = c.params;
  std::vector<PathSegmentRecord>& profile = c.profile;
  const bool bands = c.bands;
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
