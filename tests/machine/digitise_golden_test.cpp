// Golden digitising runs: tests/golden/digitise/<case>/input names the
// controller generation, the workpiece and the settings; expected holds the
// points measured and the file written (a point file as its lines, an STL
// as its count and facets in mm).
//
// input lines:
//   generation table|newest
//   surface <a> <b> <c>      height a + x / b + y / c over the work (units; 0 drops a term)
//   setting <name> <value>   kind, lengthX, lengthY, resolutionX, resolutionY, startX,
//                            angleStep, sectionLength, sectionStep, sectionAxis
//   answer <n>               continue/save/cancel answer of sections and points
//   filter <n>               the save dialog's filter (1 point file, 2 STL)
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <sstream>

#include "digitise_fixture.h"
#include "machine/digitise/digitise.h"
#include "support/golden.h"
#include "support/verb_table.h"
#include "support/build_paths.h"

namespace {

const std::string kDigitiseGoldenDir = std::string(TestSourceDir()) + "/tests/golden/digitise";

std::string Mm(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", std::fabs(v) < 0.005f ? 0.0f : v);
  return buf;
}

// The STL as text: the count, then per facet the normal and the vertices.
std::string StlText(const std::string& b) {
  std::ostringstream out;
  if (b.size() < 84) return "stl short\n";
  uint32_t n = 0;
  std::memcpy(&n, b.data() + 80, 4);
  out << "stl facets " << n << " bytes " << b.size() << "\n";
  for (size_t k = 0; k < n && 84 + 50 * (k + 1) <= b.size(); ++k) {
    float v[12];
    std::memcpy(v, b.data() + 84 + 50 * k, sizeof v);
    out << "facet n " << Mm(v[0]) << " " << Mm(v[1]) << " " << Mm(v[2]);
    for (int i = 0; i < 3; ++i) out << " v " << Mm(v[3 + 3 * i]) << " " << Mm(v[4 + 3 * i]) << " " << Mm(v[5 + 3 * i]);
    out << "\n";
  }
  return out.str();
}

// The digitising settings a case may give, by name.
constexpr VerbRow<void (*)(DigitiseSettings&, double)> kDigitiseSettings[] = {
    {"kind", PutNumber<&DigitiseSettings::kind>},
    {"lengthX", PutNumber<&DigitiseSettings::lengthX>},
    {"lengthY", PutNumber<&DigitiseSettings::lengthY>},
    {"resolutionX", PutNumber<&DigitiseSettings::resolutionX>},
    {"resolutionY", PutNumber<&DigitiseSettings::resolutionY>},
    {"startX", PutNumber<&DigitiseSettings::startX>},
    {"angleStep", PutNumber<&DigitiseSettings::angleStep>},
    {"sectionLength", PutNumber<&DigitiseSettings::sectionLength>},
    {"sectionStep", PutNumber<&DigitiseSettings::sectionStep>},
    {"sectionAxis", PutNumber<&DigitiseSettings::sectionAxis>},
};
static_assert(VerbsUnique(kDigitiseSettings));

class DigitiseGoldenTest : public DigitiseRunTest, public ::testing::WithParamInterface<std::string> {
 protected:
  // The machine and the workpiece, read before the bench starts.
  int32_t flags = kMoveTable;
  int32_t a = 0, b = 0, c = 0;

  // A verb of the input: read before the bench starts (the machine) or
  // after (the run's settings and answers).
  enum class Phase { kMachine, kRun };
  struct Verb {
    std::string_view verb;
    Phase phase;
    void (*handler)(DigitiseGoldenTest&, std::istringstream&);
  };

  void Apply(const std::vector<std::string>& lines, Phase phase) {
    static constexpr Verb kVerbs[] = {
        {"generation", Phase::kMachine,
         [](DigitiseGoldenTest& t, std::istringstream& in) {
           std::string g;
           in >> g;
           t.flags = g == "newest" ? kMoveNewest : kMoveTable;
         }},
        // surface A B C: the workpiece's height A + x / B + y / C.
        {"surface", Phase::kMachine, [](DigitiseGoldenTest& t, std::istringstream& in) { in >> t.a >> t.b >> t.c; }},
        {"setting", Phase::kRun,
         [](DigitiseGoldenTest&, std::istringstream& in) {
           std::string name;
           int32_t v = 0;
           in >> name >> v;
           const auto* setting = FindVerb(kDigitiseSettings, name);
           if (setting == nullptr) ADD_FAILURE() << "unknown setting " << name;
           else setting->handler(gDigitise, v);
         }},
        {"answer", Phase::kRun,
         [](DigitiseGoldenTest& t, std::istringstream& in) {
           int32_t v = 0;
           in >> v;
           t.host.answer = static_cast<int16_t>(v);
         }},
        {"filter", Phase::kRun,
         [](DigitiseGoldenTest& t, std::istringstream& in) {
           int32_t v = 0;
           in >> v;
           t.bench.ui.fileFilterIndex = v;
         }},
    };
    static_assert(VerbsUnique(kVerbs));
    for (const std::string& l : lines) {
      std::istringstream in(l);
      std::string word;
      if (!(in >> word)) continue;
      const Verb* verb = FindVerb(kVerbs, word);
      if (verb == nullptr) ADD_FAILURE() << "input line not understood: " << l;
      else if (verb->phase == phase) verb->handler(*this, in);
    }
  }
};

TEST_P(DigitiseGoldenTest, Case) {
  const std::string dir = kDigitiseGoldenDir + "/" + GetParam();
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadGoldenLines(dir + "/input", lines));
  Apply(lines, Phase::kMachine);
  Start(flags, [a = a, b = b, c = c](int32_t x, int32_t y) { return a + (b ? x / b : 0) + (c ? y / c : 0); });
  Apply(lines, Phase::kRun);
  const std::string path = bench.folders.temp() + "/KeinName";
  bench.ui.ScriptFiles({path});
  int16_t err = 0;
  RunDigitiseKind(err);
  std::ostringstream out;
  out << "error " << err << "\n";
  for (const auto& [kind, count] : host.asked) out << "asked " << kind << " count " << count << "\n";
  // The section save takes the name as chosen; the area saves add the extension.
  std::string txt = ReadWholeFile(path + ".txt");
  if (txt.empty()) txt = ReadWholeFile(path);
  const std::string stl = ReadWholeFile(path + ".stl");
  if (!txt.empty()) {
    std::istringstream in(txt);
    for (std::string l; std::getline(in, l);) {
      if (!l.empty() && l.back() == '\r') l.pop_back();
      out << "txt |" << l << "|\n";
    }
  }
  if (!stl.empty()) out << StlText(stl);
  EXPECT_TRUE(MatchesGolden(dir, out.str()));
}

INSTANTIATE_TEST_SUITE_P(Cases, DigitiseGoldenTest, ::testing::ValuesIn(GoldenCases(kDigitiseGoldenDir)),
                         GoldenCaseName);

}  // namespace
