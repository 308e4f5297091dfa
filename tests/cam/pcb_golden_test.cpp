// Golden cases of the board commands: every folder under tests/golden/pcb/
// holds a drawing in "input" ("element <type> field=value ...", "layer n
// flags", "pcb layer pad track", "scale s") and the commands to run on it
// ("tool 1061", "tool 1062", "tool 1063 <layer mask>", in order); "expected"
// holds every element afterwards, one per line, and each tool's error.
#include <gtest/gtest.h>

#include <sstream>

#include "cam/pcb/pcb_commands.h"
#include "cam/ports.h"
#include "core/state.h"
#include "files/state.h"
#include "geometry_fixture.h"
#include "startup/drawing_defaults.h"
#include "support/element_text.h"
#include "support/golden.h"

namespace {

const std::string kDir = std::string(ZARN_SOURCE_DIR) + "/tests/golden/pcb";

class ScaledView final : public GeometryViewHooks {
 public:
  float DrawingScale() override { return scale; }
  int16_t LineDashPattern(int16_t) override { return -1; }
  float scale = 1.0f;
};

class PcbGolden : public GeometryTest, public ::testing::WithParamInterface<std::string> {
 protected:
  std::string Dir() const { return kDir + "/" + GetParam(); }
  ScaledView scaled;
  ScopedPort<GeometryViewHooks> scope{GeometryViewPort(), &scaled};
};

TEST_P(PcbGolden, ElementsAsExpected) {
  const auto defaults = PcbLayerOptionDefaults();
  for (size_t i = 0; i < defaults.size(); ++i) gPcbLayerOptions[i] = {defaults[i].first, defaults[i].second};
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadGoldenLines(Dir() + "/input", lines));
  std::string out;
  for (const std::string& line : lines) {
    std::istringstream in(line);
    std::string word;
    in >> word;
    ElementRecord e;
    if (word.empty()) continue;
    if (ParseElementText(line, e)) {
      AppendElement(e);
    } else if (word == "layer") {
      size_t n = 0;
      in >> n >> gLayerFlags.at(n);
    } else if (word == "pcb") {
      size_t n = 0;
      in >> n >> gPcbLayerOptions.at(n).value1 >> gPcbLayerOptions.at(n).value2;
    } else if (word == "scale") {
      in >> scaled.scale;
    } else if (word == "tool") {
      int tool = 0, mask = 0;
      in >> tool >> mask;
      int16_t error = 0;
      if (tool == 1061) GeneratePadsAndTracks(error);
      else if (tool == 1062) MergePcbOutlines(error);
      else if (tool == 1063) GenerateLayerPolygons(static_cast<int16_t>(mask), error);
      else FAIL() << line;
      out += "tool " + std::to_string(tool) + " error " + std::to_string(error) + "\n";
    } else {
      FAIL() << "unknown input line: " << line;
    }
  }
  for (int32_t i = 1; i < gElementCount; ++i) out += std::to_string(i) + " " + ElementText(ElementAt(i)) + "\n";
  EXPECT_TRUE(MatchesGolden(Dir(), out));
}

INSTANTIATE_TEST_SUITE_P(Cases, PcbGolden, ::testing::ValuesIn(GoldenCases(kDir)), GoldenCaseName);

}  // namespace
