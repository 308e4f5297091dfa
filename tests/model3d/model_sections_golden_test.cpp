// Model sections as golden traces: every folder under
// tests/golden/model-sections/ holds a model drawing and one command
// ("input") and what the command makes of it ("expected"): the section
// lines of the model afterwards and the profile elements each section
// received.
//
// Input lines ("#" lines are comments; an unknown word fails the case):
//   element <type> <field>=<value> ...     a drawing element (index 1, 2, ...)
//   distribute <count>                     new sections: <count> spread between A and E
//   interpolate <from> <to> <count index> <kind> <options 1..8> [<lower> <upper>]
//                                          the interpolation with frmSchnittInter's
//                                          list indexes; linear: the guide lines
//   curve <row> <upper mm> <lower mm>      a free-curve row as the editor leaves it
//   copy <source> <target> <lower> <upper> <options 1..8>
//                                          one profile copy into the target section
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>

#include "core/state.h"
#include "drawing/commands/service_steps.h"
#include "drawing/pointer/state.h"
#include "model3d/sections/model_sections.h"
#include "model3d/sections/section_commands.h"
#include "model3d/sections/section_copy.h"
#include "sections_fixture.h"
#include "support/element_text.h"
#include "support/golden.h"
#include "support/verb_table.h"
#include "support/build_paths.h"

namespace {

const std::string kGoldenDir = std::string(TestSourceDir()) + "/tests/golden/model-sections";

bool ReadOptions(std::istream& in, LayerOptions& options) {
  std::string text;
  if (!(in >> text)) return false;
  std::istringstream list(text);
  std::string item;
  for (size_t layer = 1; layer <= 8; ++layer) {
    if (!std::getline(list, item, ',')) return false;
    options[layer] = static_cast<int16_t>(std::stoi(item));
  }
  return true;
}

class ModelSectionsGoldenTest : public ModelSectionTest, public ::testing::WithParamInterface<std::string> {
 protected:
  std::string Output(int32_t firstNew) {
    std::string out = "section lines:\n";
    CollectModelSections(gModelSectionList);
    for (int32_t k = 1; k <= gModelSectionCount; ++k) {
      const ElementRecord& r = ElementAt(gModelSectionList[static_cast<size_t>(k)]);
      out += "  " + SectionLongName(r.section) + " y=" + std::to_string(r.y1) + " layer=" + std::to_string(r.layer) +
             " pattern=" + std::to_string(r.linePattern) + " view=" + std::to_string(r.viewCode) + "\n";
    }
    std::map<int32_t, std::string> received;
    for (int32_t i = firstNew; i < gElementCount; ++i) {
      const ElementRecord r = ElementAt(i);
      if (r.deleted != kElementPresent || r.type == kElSection) continue;
      received[r.section] += "  " + ElementText(r) + "\n";
    }
    for (const auto& [section, lines] : received) out += SectionLongName(section) + " received:\n" + lines;
    return out;
  }

  // The commands a case runs, one row each; false from a handler when its
  // line does not parse. "element" and "curve" lines are read before.
  using Verb = VerbRow<bool (*)(ModelSectionsGoldenTest&, std::istringstream&, int16_t& error)>;
  static const Verb* FindCommand(const std::string& word) {
    static constexpr Verb kVerbs[] = {
        {"distribute",
         [](ModelSectionsGoldenTest&, std::istringstream& in, int16_t& error) {
           int16_t count = 0;
           if (!(in >> count)) return false;
           MeasureModelLimits(kLimitsTopView);
           UpdateModelSectionFrame(0, error);
           DistributeModelSections(count, error);
           return true;
         }},
        {"interpolate",
         [](ModelSectionsGoldenTest& t, std::istringstream& in, int16_t& error) {
           InterpolationDialog& d = t.dialogs.interpolation;
           if (!(in >> d.from >> d.to >> d.count >> d.kind) || !ReadOptions(in, d.options)) return false;
           int32_t lower = 0, upper = 0;
           in >> lower >> upper;
           RunSectionInterpolation(error);
           if (SectionInterpolationWaiting()) {
             gModelLowerLineY = lower;
             gModelUpperLineY = upper;
             HeightLimitsClick();
             ResumeSectionInterpolation();
           }
           return true;
         }},
        {"copy",
         [](ModelSectionsGoldenTest& t, std::istringstream& in, int16_t& error) {
           int32_t source = 0, target = 0, lower = 0, upper = 0;
           LayerOptions options{};
           if (!(in >> source >> target >> lower >> upper) || !ReadOptions(in, options)) return false;
           ElementRecord targetLine = t.Live(kElSection, target).at(0);
           if (!CopySectionToTarget(static_cast<int16_t>(source), static_cast<int16_t>(target), targetLine, lower,
                                    upper, options, error))
             t.dialogs.messages.push_back("skipped " + SectionLongName(target));
           return true;
         }},
    };
    static_assert(VerbsUnique(kVerbs));
    return FindVerb(kVerbs, word);
  }
};

TEST_P(ModelSectionsGoldenTest, MakesTheExpectedSectionsAndProfiles) {
  const std::string dir = kGoldenDir + "/" + GetParam();
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadGoldenLines(dir + "/input", lines));
  ASSERT_EQ(AddElements(lines), "") << "element line not understood";
  const int32_t firstNew = gElementCount;
  std::vector<std::pair<int32_t, std::pair<double, double>>> curve;
  for (const std::string& line : lines) {
    std::istringstream in(line);
    std::string word;
    if ((in >> word) && word == "curve") {
      int32_t row = 0;
      double up = 0, low = 0;
      ASSERT_TRUE(in >> row >> up >> low) << line;
      curve.push_back({row, {up, low}});
    }
  }
  dialogs.editCurve = [&](FreeCurveEditor& e) {
    for (const auto& [row, range] : curve) {
      ASSERT_LE(row, e.Count());
      e.Rows()[static_cast<size_t>(row)].upper = static_cast<int32_t>(std::nearbyint(range.first * 100 * e.Scale()));
      e.Rows()[static_cast<size_t>(row)].lower = static_cast<int32_t>(std::nearbyint(range.second * 100 * e.Scale()));
    }
  };
  for (const std::string& line : lines) {
    std::istringstream in(line);
    std::string word;
    if (!(in >> word) || word == "element" || word == "curve") continue;
    int16_t error = 0;
    const Verb* verb = FindCommand(word);
    ASSERT_NE(verb, nullptr) << "unknown line: " << line;
    ASSERT_TRUE(verb->handler(*this, in, error)) << line;
    if (error != 0) dialogs.messages.push_back("error " + std::to_string(error));
  }
  std::string out = Output(firstNew);
  for (const std::string& m : dialogs.messages) out += "message: " + m + "\n";
  EXPECT_TRUE(MatchesGolden(dir, out));
}

INSTANTIATE_TEST_SUITE_P(Cases, ModelSectionsGoldenTest, ::testing::ValuesIn(GoldenCases(kGoldenDir)),
                         GoldenCaseName);

}  // namespace
