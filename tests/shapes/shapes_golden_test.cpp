// Generated geometry as golden cases: every folder under tests/golden/shapes/
// holds the parameters of one generator run ("input") and the elements it
// wrote ("expected"): type, layer, points, run number, dash pattern, and the
// angles of arcs.
//
// Input lines ("#" lines are comments; an unknown word fails the case):
//   element <type> <field>=<value> ...    a drawing element (index 1, 2, ...)
//   layer <n>                             the current layer
//   gear external|internal <module> <teeth> <resolution> <diameter> <x> <y>
//   rack horizontal|vertical <module> <teeth> <x> <y>
//   hatch <picked index> <spacing> <direction> <layer choice>
//   curve <formula> <x1> <y1> <x2> <y2> <xmin> <ymin> <xmax> <ymax>
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "core/ports.h"
#include "core/state.h"
#include "drawing/display/curve_painter.h"
#include "files/state.h"
#include "shapes/formula/formula_curve.h"
#include "shapes/gears/gear_generators.h"
#include "shapes/hatch/contour_hatching.h"
#include "shapes/state.h"
#include "shapes_fixture.h"
#include "support/element_text.h"
#include "support/golden.h"
#include "support/verb_table.h"
#include "support/build_paths.h"

namespace {

const std::string kGoldenDir = std::string(TestSourceDir()) + "/tests/golden/shapes";

class DashView final : public GeometryViewHooks {
 public:
  int16_t LineDashPattern(int16_t type) override { return static_cast<int16_t>(0x100 + type); }
};

std::string Written(const ElementRecord& r) {
  std::string s = ElementText(r);
  char dash[16];
  std::snprintf(dash, sizeof dash, " dash %d", r.linePattern);
  s += dash;
  if (r.type == kElArc) {
    char angles[64];
    std::snprintf(angles, sizeof angles, " angles %.4f %.4f", r.angle1, r.angle2);
    s += angles;
  }
  return s;
}

class ShapesGoldenTest : public ShapesTest, public ::testing::WithParamInterface<std::string> {
 protected:
  DashView dashes;
  ScopedPort<GeometryViewHooks> dashScope{GeometryViewPort(), &dashes};

  // A verb of the input: the elements a case starts from and the current
  // layer (not traced), or a generator run with its status (traced with the
  // elements it wrote). false from a handler when the line does not parse.
  struct Verb {
    std::string_view verb;
    bool traced;
    bool (*handler)(ShapesGoldenTest&, std::istringstream&, const std::string& line, int16_t& status);
  };
  static const Verb* FindShapesVerb(const std::string& word) {
    static constexpr Verb kVerbs[] = {
        {"element", false,
         [](ShapesGoldenTest& t, std::istringstream&, const std::string& line, int16_t&) {
           ElementRecord e;
           if (!ParseElementText(line, e)) return false;
           t.AppendElement(e);
           return true;
         }},
        {"layer", false,
         [](ShapesGoldenTest&, std::istringstream& in, const std::string&, int16_t&) {
           in >> gCurrentLayer;
           return true;
         }},
        {"gear", true,
         [](ShapesGoldenTest&, std::istringstream& in, const std::string&, int16_t& status) {
           std::string kind;
           int32_t x = 0, y = 0;
           in >> kind >> gGearModule >> gGearToothCount >> gGearResolution >> gGearDiameter >> x >> y;
           status = kind == "internal" ? GenerateInternalGear(x, y, ElementRecord{})
                                       : GenerateExternalGear(x, y, ElementRecord{});
           return true;
         }},
        {"rack", true,
         [](ShapesGoldenTest&, std::istringstream& in, const std::string&, int16_t& status) {
           std::string kind;
           int32_t x = 0, y = 0;
           in >> kind >> gGearModule >> gGearToothCount >> x >> y;
           gRackHorizontal = kind == "vertical" ? 0 : -1;
           status = GenerateGearRack(x, y, ElementRecord{});
           return true;
         }},
        {"hatch", true,
         [](ShapesGoldenTest&, std::istringstream& in, const std::string&, int16_t& status) {
           int32_t picked = 0;
           in >> picked >> gHatchSpacing >> gHatchDirection >> gHatchLayerChoice;
           status = HatchPickedContour(picked, 511, ElementRecord{}).status;
           return true;
         }},
        {"curve", true,
         [](ShapesGoldenTest&, std::istringstream& in, const std::string&, int16_t& status) {
           std::string formula;
           FormulaFrame f;
           in >> formula >> f.x1 >> f.y1 >> f.x2 >> f.y2 >> f.xmin >> f.ymin >> f.xmax >> f.ymax;
           status = DrawFormulaCurve(formula, f, ElementRecord{});
           return true;
         }},
    };
    static_assert(VerbsUnique(kVerbs));
    return FindVerb(kVerbs, word);
  }
};

TEST_P(ShapesGoldenTest, WritesTheExpectedElements) {
  const std::string dir = kGoldenDir + "/" + GetParam();
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadGoldenLines(dir + "/input", lines));
  ScopedPort<CurveBuilder> curves{CurveBuilderPort(), &LibraryCurves()};
  std::string out;
  for (const std::string& line : lines) {
    std::istringstream in(line);
    std::string word;
    if (!(in >> word)) continue;
    const int32_t first = gElementCount;
    int16_t status = 0;
    const Verb* verb = FindShapesVerb(word);
    ASSERT_NE(verb, nullptr) << "unknown word: " << line;
    ASSERT_TRUE(verb->handler(*this, in, line, status)) << line;
    if (!verb->traced) continue;
    out += line + ": status " + std::to_string(status) + ", " + std::to_string(gElementCount - first) + " elements\n";
    for (const ElementRecord& r : ElementsFrom(first)) out += "  " + Written(r) + "\n";
  }
  EXPECT_TRUE(MatchesGolden(dir, out));
}

INSTANTIATE_TEST_SUITE_P(Cases, ShapesGoldenTest, ::testing::ValuesIn(GoldenCases(kGoldenDir)), GoldenCaseName);

}  // namespace
