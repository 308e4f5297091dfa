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
#include "support/verb_table.h"
#include "support/build_paths.h"

namespace {

const std::string kDir = std::string(TestSourceDir()) + "/tests/golden/pcb";

class ScaledView final : public GeometryViewHooks {
 public:
  float DrawingScale() override { return scale; }
  int16_t LineDashPattern(int16_t) override { return -1; }
  float scale = 1.0f;
};

// The board commands by tool number; mask is the layer mask of 1063.
struct PcbTool {
  int number;
  void (*run)(int16_t mask, int16_t& error);
};
constexpr PcbTool kPcbTools[] = {
    {1061, [](int16_t, int16_t& error) { GeneratePadsAndTracks(error); }},
    {1062, [](int16_t, int16_t& error) { MergePcbOutlines(error); }},
    {1063, [](int16_t mask, int16_t& error) { GenerateLayerPolygons(mask, error); }},
};

class PcbGolden : public GeometryTest, public ::testing::WithParamInterface<std::string> {
 protected:
  std::string Dir() const { return kDir + "/" + GetParam(); }
  ScaledView scaled;
  ScopedPort<GeometryViewHooks> scope{GeometryViewPort(), &scaled};

  // The lines besides the elements; false from a handler when its line does
  // not fit. A tool line adds its error to out.
  using Verb = VerbRow<bool (*)(PcbGolden&, std::istringstream&, std::string& out)>;
  static const Verb* FindPcbVerb(const std::string& word) {
    static constexpr Verb kVerbs[] = {
        {"layer",
         [](PcbGolden&, std::istringstream& in, std::string&) {
           size_t n = 0;
           in >> n >> gLayerFlags.at(n);
           return true;
         }},
        {"pcb",
         [](PcbGolden&, std::istringstream& in, std::string&) {
           size_t n = 0;
           in >> n >> gPcbLayerOptions.at(n).value1 >> gPcbLayerOptions.at(n).value2;
           return true;
         }},
        {"scale",
         [](PcbGolden& t, std::istringstream& in, std::string&) {
           in >> t.scaled.scale;
           return true;
         }},
        {"tool",
         [](PcbGolden&, std::istringstream& in, std::string& out) {
           int tool = 0, mask = 0;
           in >> tool >> mask;
           for (const PcbTool& row : kPcbTools) {
             if (row.number != tool) continue;
             int16_t error = 0;
             row.run(static_cast<int16_t>(mask), error);
             out += "tool " + std::to_string(tool) + " error " + std::to_string(error) + "\n";
             return true;
           }
           return false;
         }},
    };
    static_assert(VerbsUnique(kVerbs));
    return FindVerb(kVerbs, word);
  }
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
      continue;
    }
    const Verb* verb = FindPcbVerb(word);
    ASSERT_NE(verb, nullptr) << "unknown input line: " << line;
    ASSERT_TRUE(verb->handler(*this, in, out)) << line;
  }
  for (int32_t i = 1; i < gElementCount; ++i) out += std::to_string(i) + " " + ElementText(ElementAt(i)) + "\n";
  EXPECT_TRUE(MatchesGolden(Dir(), out));
}

INSTANTIATE_TEST_SUITE_P(Cases, PcbGolden, ::testing::ValuesIn(GoldenCases(kDir)), GoldenCaseName);

}  // namespace
