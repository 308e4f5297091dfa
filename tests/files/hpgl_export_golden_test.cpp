// Golden cases of the HPGL plot writer: every folder under
// tests/golden/hpgl-export/ holds the drawing in "input" ("view xmin ymin
// xmax ymax", "layer n flags", "section n", "element <type> field=value ...")
// and in "expected" the plot, broken after every "PU;" and pen selection for
// reading (the file itself has no line ends).
#include <gtest/gtest.h>

#include <sstream>

#include "core/state.h"
#include "files/files_fixture.h"
#include "files/hpgl/hpgl_export.h"
#include "support/element_text.h"
#include "string_sink.h"
#include "support/golden.h"
#include "support/verb_table.h"
#include "support/build_paths.h"

namespace {

const std::string kDir = std::string(TestSourceDir()) + "/tests/golden/hpgl-export";

// The view the plot is made of, besides the elements.
constexpr VerbRow<void (*)(std::istringstream&)> kViewSettings[] = {
    {"view", [](std::istringstream& in) { in >> gViewXMin >> gViewYMin >> gViewXMax >> gViewYMax; }},
    {"layer",
     [](std::istringstream& in) {
       size_t n = 0;
       in >> n >> gLayerFlags.at(n);
     }},
    {"section", [](std::istringstream& in) { in >> gCurrentSection; }},
};
static_assert(VerbsUnique(kViewSettings));

class HpglExportGolden : public FilesTest, public ::testing::WithParamInterface<std::string> {
 protected:
  std::string Dir() const { return kDir + "/" + GetParam(); }
  // The drawing of the input; "" or the line that could not be read.
  std::string Load() {
    std::vector<std::string> lines;
    if (!ReadGoldenLines(Dir() + "/input", lines)) return "no input";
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
      const auto* setting = FindVerb(kViewSettings, word);
      if (setting == nullptr) return line;
      setting->handler(in);
    }
    return "";
  }
};

TEST_P(HpglExportGolden, PlotAsExpected) {
  ASSERT_EQ(Load(), "");
  StringSink sink;
  int16_t error = 0;
  HpglExportContext c = CurrentHpglExportContext();
  c.showProgress = false;
  ASSERT_TRUE(WriteHpglFile(c, sink, error));
  EXPECT_EQ(error, 0);
  std::string shown;
  for (size_t i = 0; i < sink.bytes.size(); ++i) {
    shown += sink.bytes[i];
    const bool pen = i >= 3 && sink.bytes.compare(i - 3, 2, "SP") == 0 && sink.bytes[i] == ';';
    if (sink.bytes[i] == ';' && (pen || sink.bytes.compare(i - 2, 3, "PU;") == 0)) shown += '\n';
  }
  if (shown.empty() || shown.back() != '\n') shown += '\n';
  EXPECT_TRUE(MatchesGolden(Dir(), shown));
}

INSTANTIATE_TEST_SUITE_P(Cases, HpglExportGolden, ::testing::ValuesIn(GoldenCases(kDir)), GoldenCaseName);

}  // namespace
