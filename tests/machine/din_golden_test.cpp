// DIN programs as golden traces: every folder under tests/golden/din/ holds
// the machine values and the editor text in "input" and the program list (or
// the error and its line) in "expected". Included files lie beside them.
#include <sstream>

#include "core/state.h"
#include "din_fixture.h"
#include "machine/run/din_state.h"
#include "machine/settings_names.h"
#include "machine/state.h"
#include "startup/state.h"
#include "support/golden.h"
#include "support/verb_table.h"
#include "support/build_paths.h"

namespace {

const std::string kDinGoldenDir = std::string(TestSourceDir()) + "/tests/golden/din";

// The machine values a case sets, one row per key.
using DinSetting = VerbRow<bool (*)(std::istream&)>;
constexpr DinSetting kDinSettings[] = {
    {"lathe", ReadValue<gMachineIsLathe>},
    {"unit-scale", ReadValue<gStepFactor>},
    {"axis-factors", ReadEach<gAxisTravelPerStep>},
    {"c-factor", ReadValue<gZarnCAxisAnglePerStep>},
    {"feed-max", ReadValue<gCutMaxFeed[0]>},
    {"fonts", ReadValue<gStrokeFontCount>},
    {"probe", ReadValue<gProbeInstalled>},
    {"sensor", ReadValue<gToolLengthSensorMounted>},
    {"tool-change", ReadValue<gToolChangerOn>},
    {"u-axis", ReadValue<gUAxisInstalled>},
    {"u-kind", ReadValue<gUAxisUse>},
    {"spindle-max", ReadValue<gTurnMaxSpeed>},
};
static_assert(VerbsUnique(kDinSettings));

// "key values" lines up to the line "text"; every line after it is the
// editor's. Returns the line not understood, or "".
std::string ApplyDinInput(const std::vector<std::string>& lines, std::string& program) {
  bool inText = false;
  std::vector<std::string> editor;
  for (const std::string& line : lines) {
    if (inText) {
      editor.push_back(line);
      continue;
    }
    std::istringstream in(line);
    std::string key;
    if (!(in >> key)) continue;
    if (key == "text") {
      inText = true;
      continue;
    }
    const DinSetting* setting = FindVerb(kDinSettings, key);
    if (setting == nullptr || !setting->handler(in)) return line;
  }
  for (size_t i = 0; i < editor.size(); ++i) program += (i ? "\n" : "") + editor[i];
  return std::string();
}

class DinGoldenTest : public DinTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(DinGoldenTest, ProgramListMatches) {
  const std::string dir = kDinGoldenDir + "/" + GetParam();
  std::vector<std::string> input;
  ASSERT_TRUE(ReadGoldenLines(dir + "/input", input));
  std::string program;
  ASSERT_EQ(ApplyDinInput(input, program), "") << "input line not understood";
  gCncFolder = dir;
  gListFolder = dir;
  const int16_t err = Compile(program);
  EXPECT_TRUE(MatchesGolden(dir, DinTrace(err)));
}

INSTANTIATE_TEST_SUITE_P(Cases, DinGoldenTest, ::testing::ValuesIn(GoldenCases(kDinGoldenDir)), GoldenCaseName);

}  // namespace
