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

namespace {

const std::string kDinGoldenDir = std::string(ZARN_SOURCE_DIR) + "/tests/golden/din";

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
    bool ok = true;
    if (key == "text") inText = true;
    else if (key == "lathe") ok = static_cast<bool>(in >> gMachineIsLathe);
    else if (key == "unit-scale") ok = static_cast<bool>(in >> gStepFactor);
    else if (key == "axis-factors")
      for (float& f : gAxisTravelPerStep) ok = ok && static_cast<bool>(in >> f);
    else if (key == "c-factor") ok = static_cast<bool>(in >> gZarnCAxisAnglePerStep);
    else if (key == "feed-max") ok = static_cast<bool>(in >> gCutMaxFeed[0]);
    else if (key == "fonts") ok = static_cast<bool>(in >> gStrokeFontCount);
    else if (key == "probe") ok = static_cast<bool>(in >> gProbeInstalled);
    else if (key == "sensor") ok = static_cast<bool>(in >> gToolLengthSensorMounted);
    else if (key == "tool-change") ok = static_cast<bool>(in >> gToolChangerOn);
    else if (key == "u-axis") ok = static_cast<bool>(in >> gUAxisInstalled);
    else if (key == "u-kind") ok = static_cast<bool>(in >> gUAxisUse);
    else if (key == "spindle-max") ok = static_cast<bool>(in >> gTurnMaxSpeed);
    else return line;
    if (!ok) return line;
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
