// The zone path builders as golden traces: every folder under
// tests/golden/zone-paths/ holds a zone with its sections and contents and
// the technology values ("input"), and the ProgramRecords the builder writes
// with its result ("expected").
//
// Input lines ("#" lines are comments; an unknown word fails the case):
//   element <type> <field>=<value> ...   a drawing element (index 1, 2, ...)
//   param <name>=<value> ...             overlap, radius, safety, step, infeed,
//                                        correction, kind, arc, factor, scale, lathe
//                                        (lengths in 1/100 mm)
//   zone <index>                         the zone element the linker hands over
//   run rect | lengthwise | rotated | rings-in | rings-out
//   keep-profile                         the roughing gives its input back
//   store-full                           the program store has no room at the start
//   full-after-record <n>                the program store stops growing once record n is
//                                        written (seen at the next row end)
//   abort-after-record <n>               ESC pressed once record n is written (likewise)
#include <gtest/gtest.h>

#include <sstream>

#include "cam/linker/state.h"
#include "core/services/user_abort.h"
#include "core/state.h"
#include "startup/state.h"
#include "model3d/zonepaths/circle_zone_paths.h"
#include "model3d/zonepaths/rect_zone_paths.h"
#include "support/golden.h"
#include "support/verb_table.h"
#include "zone_fixture.h"
#include "support/build_paths.h"

namespace {

const std::string kGoldenDir = std::string(TestSourceDir()) + "/tests/golden/zone-paths";

// The "param" names: the two ratios as decimals, the rest whole numbers.
constexpr VerbRow<void (*)(ZonePathParams&, const std::string&)> kZoneParams[] = {
    {"overlap", PutText<&ZonePathParams::overlapPercent>},
    {"scale", PutText<&ZonePathParams::drawingScale>},
    {"radius", PutText<&ZonePathParams::toolRadius>},
    {"safety", PutText<&ZonePathParams::safety>},
    {"step", PutText<&ZonePathParams::layerStep>},
    {"infeed", PutText<&ZonePathParams::infeed>},
    {"correction", PutText<&ZonePathParams::pathCorrection>},
    {"kind", PutText<&ZonePathParams::machiningKind>},
    {"arc", PutText<&ZonePathParams::arcDirection>},
    {"factor", PutText<&ZonePathParams::unitFactor>},
    {"lathe", PutText<&ZonePathParams::latheMode>},
};
static_assert(VerbsUnique(kZoneParams));

bool SetZoneParam(ZonePathParams& p, const std::string& assignment) {
  const size_t eq = assignment.find('=');
  if (eq == std::string::npos) return false;
  const auto* param = FindVerb(kZoneParams, assignment.substr(0, eq));
  if (param == nullptr) return false;
  param->handler(p, assignment.substr(eq + 1));
  return true;
}

// The builders a case may run.
constexpr VerbRow<void (*)(ZonePathParams&, int16_t& error)> kZoneRuns[] = {
    {"rect", [](ZonePathParams& p, int16_t& error) { LinkRectZonePaths(p, error); }},
    {"lengthwise", [](ZonePathParams& p, int16_t& error) { LinkRectZoneLengthwiseRows(p, -1, error); }},
    {"rotated", [](ZonePathParams& p, int16_t& error) { LinkCircleZoneRotatedPaths(p, error); }},
    {"rings-in", [](ZonePathParams& p, int16_t& error) { LinkCircleZoneRowPaths(p, -1, error); }},
    {"rings-out", [](ZonePathParams& p, int16_t& error) { LinkCircleZoneRowPaths(p, 0, error); }},
};
static_assert(VerbsUnique(kZoneRuns));

// What the verbs of a case set.
struct ZoneCase {
  ZonePathParams& params;
  CountingEventPump& pump;
  const VerbRow<void (*)(ZonePathParams&, int16_t&)>* run = nullptr;
  int32_t zone = 0;
  bool storeFull = false;
};

// Stops the store from growing (full) or presses ESC once record k is written.
void AfterRecord(ZoneCase& c, int32_t k, bool full) {
  c.pump.when = [k] { return gProgramRecordIndex >= k; };
  c.pump.action = [full] {
    if (full) gProgramStoreHasRoom = 0;
    else LatchUserAbortPress();
  };
}

// The verbs besides "element", with the number of words each takes (-1 any);
// false from a handler when a word does not fit.
struct ZoneVerb {
  std::string_view verb;
  int args;
  bool (*handler)(ZoneCase&, const std::vector<std::string>& args);
};
constexpr ZoneVerb kZoneVerbs[] = {
    {"param", -1,
     [](ZoneCase& c, const std::vector<std::string>& args) {
       for (const std::string& a : args)
         if (!SetZoneParam(c.params, a)) return false;
       return true;
     }},
    {"zone", 1,
     [](ZoneCase& c, const std::vector<std::string>& args) {
       c.zone = std::stoi(args[0]);
       return true;
     }},
    {"run", 1,
     [](ZoneCase& c, const std::vector<std::string>& args) {
       c.run = FindVerb(kZoneRuns, args[0]);
       return c.run != nullptr;
     }},
    {"keep-profile", -1,
     [](ZoneCase& c, const std::vector<std::string>&) {
       c.params.roughing = &KeepProfileRoughing;
       return true;
     }},
    {"store-full", -1,
     [](ZoneCase& c, const std::vector<std::string>&) {
       c.storeFull = true;
       return true;
     }},
    {"full-after-record", 1,
     [](ZoneCase& c, const std::vector<std::string>& args) {
       AfterRecord(c, std::stoi(args[0]), true);
       return true;
     }},
    {"abort-after-record", 1,
     [](ZoneCase& c, const std::vector<std::string>& args) {
       AfterRecord(c, std::stoi(args[0]), false);
       return true;
     }},
};
static_assert(VerbsUnique(kZoneVerbs));

class ZonePathsGoldenTest : public ZoneTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(ZonePathsGoldenTest, WritesTheExpectedRecords) {
  const std::string dir = kGoldenDir + "/" + GetParam();
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadGoldenLines(dir + "/input", lines));
  ASSERT_EQ(AddElements(lines), "") << "element line not understood";
  ZoneCase c{params, pump};
  for (const std::string& line : lines) {
    std::istringstream in(line);
    std::string word;
    if (!(in >> word) || word == "element") continue;
    std::vector<std::string> args;
    for (std::string a; in >> a;) args.push_back(a);
    const ZoneVerb* verb = FindVerb(kZoneVerbs, word);
    const bool fits = verb != nullptr && (verb->args < 0 || args.size() == static_cast<size_t>(verb->args));
    ASSERT_TRUE(fits && verb->handler(c, args)) << "input line not understood: " << line;
  }
  ASSERT_GT(c.zone, 0) << "no zone line";
  ASSERT_NE(c.run, nullptr) << "no run line";
  TakeZone(c.zone);
  gLinkAppendIndex = 0;
  gProgramRecordIndex = -1;
  if (c.storeFull) gProgramStoreHasRoom = 0;
  // The linker's own records (the technology change) see the same tool.
  gStepFactor = params.unitFactor;
  gLinkToolRadius = params.toolRadius * params.unitFactor;
  int16_t error = 0;
  c.run->handler(params, error);
  std::string out = WrittenList();
  out += "result " + std::to_string(error) + "\n";
  out += "position " + std::to_string(gLinkPosX) + "," + std::to_string(gLinkPosY) + "\n";
  EXPECT_TRUE(MatchesGolden(dir, out));
}

INSTANTIATE_TEST_SUITE_P(Cases, ZonePathsGoldenTest, ::testing::ValuesIn(GoldenCases(kGoldenDir)), GoldenCaseName);

}  // namespace
