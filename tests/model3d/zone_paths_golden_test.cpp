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
#include "zone_fixture.h"

namespace {

const std::string kGoldenDir = std::string(ZARN_SOURCE_DIR) + "/tests/golden/zone-paths";

bool SetZoneParam(ZonePathParams& p, const std::string& assignment) {
  const size_t eq = assignment.find('=');
  if (eq == std::string::npos) return false;
  const std::string name = assignment.substr(0, eq), value = assignment.substr(eq + 1);
  if (name == "overlap") p.overlapPercent = std::stof(value);
  else if (name == "scale") p.drawingScale = std::stof(value);
  else {
    const int v = std::stoi(value);
    if (name == "radius") p.toolRadius = v;
    else if (name == "safety") p.safety = v;
    else if (name == "step") p.layerStep = v;
    else if (name == "infeed") p.infeed = v;
    else if (name == "correction") p.pathCorrection = static_cast<int16_t>(v);
    else if (name == "kind") p.machiningKind = static_cast<int16_t>(v);
    else if (name == "arc") p.arcDirection = static_cast<int16_t>(v);
    else if (name == "factor") p.unitFactor = static_cast<int16_t>(v);
    else if (name == "lathe") p.latheMode = static_cast<int16_t>(v);
    else return false;
  }
  return true;
}

class ZonePathsGoldenTest : public ZoneTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(ZonePathsGoldenTest, WritesTheExpectedRecords) {
  const std::string dir = kGoldenDir + "/" + GetParam();
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadGoldenLines(dir + "/input", lines));
  ASSERT_EQ(AddElements(lines), "") << "element line not understood";
  std::string run;
  int32_t zone = 0;
  bool storeFull = false;
  for (const std::string& line : lines) {
    std::istringstream in(line);
    std::string word;
    if (!(in >> word) || word == "element") continue;
    std::vector<std::string> args;
    for (std::string a; in >> a;) args.push_back(a);
    if (word == "param") {
      for (const std::string& a : args) ASSERT_TRUE(SetZoneParam(params, a)) << line;
    } else if (word == "zone" && args.size() == 1) {
      zone = std::stoi(args[0]);
    } else if (word == "run" && args.size() == 1) {
      run = args[0];
    } else if (word == "keep-profile") {
      params.roughing = &KeepProfileRoughing;
    } else if (word == "store-full") {
      storeFull = true;
    } else if ((word == "full-after-record" || word == "abort-after-record") && args.size() == 1) {
      const int32_t k = std::stoi(args[0]);
      const bool full = word == "full-after-record";
      pump.when = [k] { return gProgramRecordIndex >= k; };
      pump.action = [full] {
        if (full) gProgramStoreHasRoom = 0;
        else LatchUserAbortPress();
      };
    } else {
      FAIL() << "input line not understood: " << line;
    }
  }
  ASSERT_GT(zone, 0) << "no zone line";
  TakeZone(zone);
  gLinkAppendIndex = 0;
  gProgramRecordIndex = -1;
  if (storeFull) gProgramStoreHasRoom = 0;
  // The linker's own records (the technology change) see the same tool.
  gStepFactor = params.unitFactor;
  gLinkToolRadius = params.toolRadius * params.unitFactor;
  int16_t error = 0;
  if (run == "rect") LinkRectZonePaths(params, error);
  else if (run == "lengthwise") LinkRectZoneLengthwiseRows(params, -1, error);
  else if (run == "rotated") LinkCircleZoneRotatedPaths(params, error);
  else if (run == "rings-in") LinkCircleZoneRowPaths(params, -1, error);
  else if (run == "rings-out") LinkCircleZoneRowPaths(params, 0, error);
  else FAIL() << "no run line";
  std::string out = WrittenList();
  out += "result " + std::to_string(error) + "\n";
  out += "position " + std::to_string(gLinkPosX) + "," + std::to_string(gLinkPosY) + "\n";
  EXPECT_TRUE(MatchesGolden(dir, out));
}

INSTANTIATE_TEST_SUITE_P(Cases, ZonePathsGoldenTest, ::testing::ValuesIn(GoldenCases(kGoldenDir)), GoldenCaseName);

}  // namespace
