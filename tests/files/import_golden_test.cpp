// Golden cases of the DXF and HPGL imports: every folder under
// tests/golden/dxf-import/ and tests/golden/hpgl-import/ holds a file
// "input" (written by scripts/gen-import-corpus) and, in "expected", the
// imported elements one per line and the boxes shown. DXF cases import with
// layers by number or colour name on a table large enough for no fit.
#include <gtest/gtest.h>

#include "core/state.h"
#include "files/dxf/dxf_import.h"
#include "files/hpgl/hpgl_import.h"
#include "import_fixture.h"
#include "startup/state.h"
#include "support/golden.h"
#include "support/build_paths.h"

namespace {

const std::string kDxfDir = std::string(TestSourceDir()) + "/tests/golden/dxf-import";
const std::string kHpglDir = std::string(TestSourceDir()) + "/tests/golden/hpgl-import";

class ImportGolden : public ImportTest, public ::testing::WithParamInterface<std::string> {
 protected:
  std::string Run(bool hpgl) {
    const std::string dir = Dir(hpgl);
    gStrokeFontCount = 1;
    host.areaWidth = host.areaHeight = 1e9f;
    gHpglImportInch = 0;
    const std::string input = dir + "/input";
    if (hpgl) ImportHpglFile(input, 1);
    else ImportDxfFile(input);
    std::string out;
    for (const std::string& line : Dump(true)) out += line + "\n";
    for (const RecordedBox& b : ui.boxes) {
      std::string prompt;
      for (char c : b.prompt) prompt += c == '\n' ? std::string("|") : std::string(1, c);
      out += "box " + prompt + "\n";
    }
    if (hpgl && !ui.panels[kPanelPrompt].empty()) out += "status " + ui.panels[kPanelPrompt] + "\n";
    return out;
  }
  std::string Dir(bool hpgl) const { return (hpgl ? kHpglDir : kDxfDir) + "/" + GetParam(); }
};

class DxfImportGolden : public ImportGolden {};
class HpglImportGolden : public ImportGolden {};

TEST_P(DxfImportGolden, ElementsAsExpected) { EXPECT_TRUE(MatchesGolden(Dir(false), Run(false))); }
TEST_P(HpglImportGolden, ElementsAsExpected) { EXPECT_TRUE(MatchesGolden(Dir(true), Run(true))); }

INSTANTIATE_TEST_SUITE_P(Cases, DxfImportGolden, ::testing::ValuesIn(GoldenCases(kDxfDir)), GoldenCaseName);
INSTANTIATE_TEST_SUITE_P(Cases, HpglImportGolden, ::testing::ValuesIn(GoldenCases(kHpglDir)), GoldenCaseName);

}  // namespace
