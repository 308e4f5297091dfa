// The contour library: golden cases (tests/golden/contourlib/<case>/ with
// "param", the parameter file with $IN and $OUT for the two files, "input",
// the input exchange file, and "expected", the output file or "rc <code>"),
// its return codes, and the closing properties of its three functions.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/contourlib/contourlib.h"
#include "support/golden.h"
#include "support/build_paths.h"

namespace {

const std::string kGoldenDir = std::string(TestSourceDir()) + "/tests/golden/contourlib";

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void Spit(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

std::string Replace(std::string s, const std::string& from, const std::string& to) {
  for (size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size())) s.replace(p, from.size(), to);
  return s;
}

class Files : public ::testing::Test {
 protected:
  std::string dir = ::testing::TempDir() + "contourlib_" + std::to_string(::getpid());
  std::string in, out, param;
  void SetUp() override {
    std::filesystem::create_directories(dir);
    in = dir + "/in.cad";
    out = dir + "/out.cad";
    param = dir + "/param.tmp";
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  int32_t Run(const std::string& function, const std::string& extra, const std::string& input) {
    Spit(in, input);
    Spit(param, "[CAD-parameter]\r\nEingabedatei=" + in + "\r\nAusgabedatei=" + out + "\r\nFunktion=" + function +
                    "\r\n" + extra);
    return contourlib::_cadfdb(param.c_str());
  }
  // The output's segments as (start, end) pairs.
  std::vector<std::array<double, 4>> Segments() {
    std::vector<std::array<double, 4>> segs;
    std::istringstream s(Slurp(out));
    std::string line;
    while (std::getline(s, line)) {
      std::istringstream l(line);
      std::string layer, code;
      l >> layer >> code;
      double v[6] = {0, 0, 0, 0, 0, 0};
      const int n = code == "505" ? 4 : 6;
      for (int i = 0; i < n; ++i) l >> v[i];
      segs.push_back(code == "505" ? std::array<double, 4>{v[0], v[1], v[2], v[3]}
                                   : std::array<double, 4>{v[0], v[1], v[4], v[5]});
    }
    return segs;
  }
};

class ContourGolden : public Files, public ::testing::WithParamInterface<std::string> {};

TEST_P(ContourGolden, MatchesExpected) {
  const std::string caseDir = kGoldenDir + "/" + GetParam();
  Spit(in, Slurp(caseDir + "/input"));
  const std::string text = Slurp(caseDir + "/param");
  Spit(param, Replace(Replace(text, "$IN", in), "$OUT", out));
  const int32_t rc = contourlib::_cadfdb(param.c_str());
  // The chaining callers name the input file as the output.
  const std::string written = text.find("Ausgabedatei=$IN") != std::string::npos ? in : out;
  const std::string result = rc == 0 ? Slurp(written) : "rc " + std::to_string(rc) + "\n";
  EXPECT_TRUE(MatchesGolden(caseDir, Replace(result, "\r\n", "\n")));
}

INSTANTIATE_TEST_SUITE_P(ContourLibrary, ContourGolden, ::testing::ValuesIn(GoldenCases(kGoldenDir)),
                         GoldenCaseName);

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream s(text);
  std::string line;
  while (std::getline(s, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// A segment line's values as a reader of the file gets them.
contourlib::Segment Values(const std::string& line) {
  std::istringstream l(line);
  std::string code;
  contourlib::Segment s;
  l >> s.layer >> code;
  s.kind = code == "505" ? 1 : code == "507" ? 2 : 3;
  if (s.kind == 1) l >> s.x1 >> s.y1 >> s.x2 >> s.y2;
  else l >> s.x1 >> s.y1 >> s.cx >> s.cy >> s.x2 >> s.y2;
  return s;
}

bool IsSegmentLine(const std::string& line) {
  std::istringstream l(line);
  std::string layer, code;
  l >> layer >> code;
  return code == "505" || code == "507" || code == "508";
}

// The runs in memory give what the file road gives: the same code, the same
// lines, and values equal to the output file's numbers read back.
TEST_P(ContourGolden, RunsInMemoryGiveTheFileRoadsResult) {
  const std::string caseDir = kGoldenDir + "/" + GetParam();
  const std::string input = Slurp(caseDir + "/input"), text = Slurp(caseDir + "/param");
  Spit(in, input);
  Spit(param, Replace(Replace(text, "$IN", in), "$OUT", out));
  const int32_t rc = contourlib::_cadfdb(param.c_str());
  const std::string written = Slurp(text.find("Ausgabedatei=$IN") != std::string::npos ? in : out);
  std::vector<std::string> params;
  for (const std::string& l : Lines(text))
    if (l.rfind("Eingabedatei=", 0) != 0 && l.rfind("Ausgabedatei=", 0) != 0) params.push_back(l);
  std::vector<std::string> lines;
  EXPECT_EQ(contourlib::RunLines(params, Lines(input), lines), rc);
  std::vector<contourlib::Segment> segs, result;
  for (const std::string& l : Lines(input))
    if (IsSegmentLine(l)) segs.push_back(Values(l));
  EXPECT_EQ(contourlib::Run(params, segs, result), rc);
  if (rc != 0) return;
  EXPECT_EQ(lines, Lines(written));
  ASSERT_EQ(result.size(), Lines(written).size());
  for (size_t i = 0; i < result.size(); ++i) {
    const contourlib::Segment e = Values(Lines(written)[i]), &g = result[i];
    EXPECT_EQ(g.layer, e.layer) << i;
    EXPECT_EQ(g.kind, e.kind) << i;
    for (auto [a, b] : {std::pair{g.x1, e.x1}, {g.y1, e.y1}, {g.cx, e.cx}, {g.cy, e.cy}, {g.x2, e.x2}, {g.y2, e.y2}})
      EXPECT_EQ(a, b) << i;
  }
}

TEST(AsWritten, IsTheNumberTheFileCarries) {
  for (const double v : {0.0, -0.0, 12.34, -0.05, 1.0 / 3, 123456.789012345678, 2.5e-7, -1e20, 21474836.47}) {
    const std::string t = contourlib::FormatExchangeNumber(v);
    EXPECT_EQ(contourlib::AsWritten(v), std::strtod(t.c_str(), nullptr)) << t;
    EXPECT_FALSE(std::signbit(contourlib::AsWritten(v)) && contourlib::AsWritten(v) == 0);
  }
  EXPECT_EQ(contourlib::AsWritten(std::nan("")), 0);
}

TEST_F(Files, ReturnCodesNameTheFaultyFile) {
  EXPECT_EQ(contourlib::_cadfdb((dir + "/missing.tmp").c_str()), contourlib::kErrParamUnreadable);
  Spit(param, "Funktion=Verfolge\r\n");
  EXPECT_EQ(contourlib::_cadfdb(param.c_str()), contourlib::kErrParamMalformed);
  EXPECT_EQ(Run("Drehen", "", ""), contourlib::kErrParamMalformed);
  EXPECT_EQ(Run("Verfolge", "FANGRAD=-1\r\n", ""), contourlib::kErrValue);
  EXPECT_EQ(Run("Lin_verd", "TOL=abc\r\n", ""), contourlib::kErrValue);
  EXPECT_EQ(Run("Verfolge", "", "2 505 1 2 x 4\r\n"), contourlib::kErrInputMalformed);
  EXPECT_EQ(Run("Verfolge", "", "2 507 1 2 3\r\n"), contourlib::kErrInputMalformed);
  std::filesystem::remove(in);
  Spit(param, "[CAD-Parameter]\r\nEingabedatei=" + in + "\r\nAusgabedatei=" + out + "\r\nFunktion=Verfolge\r\n");
  EXPECT_EQ(contourlib::_cadfdb(param.c_str()), contourlib::kErrInputUnreadable);
  Spit(in, "");
  Spit(param, "[cad-parameter]\r\nEingabedatei=" + in + "\r\nAusgabedatei=" + dir + "/no/such/out.cad\r\nFunktion=Verfolge\r\n");
  EXPECT_EQ(contourlib::_cadfdb(param.c_str()), contourlib::kErrOutputUnwritable);
  EXPECT_NE(contourlib::ErrorText(contourlib::kErrOutputUnwritable).find("Ausgabedatei"), std::string::npos);
}

TEST_F(Files, EmptyInputSucceedsEmptyAndHooksForceResults) {
  EXPECT_EQ(Run("Verfolge", "", "2 512\r\n2 513\r\n"), 0);
  EXPECT_EQ(Slurp(out), "");
  contourlib::ForceNextResult(-3);
  EXPECT_EQ(Run("Verfolge", "", "2 505 0 0 1 0\r\n"), -3);
  contourlib::ForceNextResult(0);
  contourlib::ForceEmptyResult(true);
  EXPECT_EQ(Run("Verfolge", "", "2 505 0 0 1 0\r\n"), 0);
  EXPECT_EQ(Slurp(out), "");
  contourlib::ForceEmptyResult(false);
}

std::string Square(double gap) {
  // Four sides of 10 mm, each ending gap short of the next corner.
  return "3 505 0 0 " + std::to_string(10 - gap) + " 0\r\n3 505 10 0 10 " + std::to_string(10 - gap) +
         "\r\n3 505 10 10 " + std::to_string(gap) + " 10\r\n3 505 0 10 0 " + std::to_string(gap) + "\r\n";
}

bool Closed(const std::vector<std::array<double, 4>>& segs) {
  if (segs.empty()) return false;
  for (size_t i = 1; i < segs.size(); ++i)
    if (segs[i][0] != segs[i - 1][2] || segs[i][1] != segs[i - 1][3]) return false;
  return segs.front()[0] == segs.back()[2] && segs.front()[1] == segs.back()[3];
}

TEST_F(Files, TracingClosesGapsWithinTheSnapRadiusOnly) {
  ASSERT_EQ(Run("Verfolge", "FANGRAD= .02\r\nLAYERMODUS=1\r\n", Square(0.015)), 0);
  auto segs = Segments();
  ASSERT_EQ(segs.size(), 4u);
  EXPECT_TRUE(Closed(segs));
  // The ends meet where the carriers cut: the square's own corners.
  for (const auto& s : segs) {
    EXPECT_TRUE(std::fabs(s[0]) < 1e-9 || std::fabs(s[0] - 10) < 1e-9) << s[0];
    EXPECT_TRUE(std::fabs(s[1]) < 1e-9 || std::fabs(s[1] - 10) < 1e-9) << s[1];
  }
  EXPECT_EQ(Slurp(out).substr(0, 6), "3 505 ");
  ASSERT_EQ(Run("Verfolge", "FANGRAD= .02\r\nLAYERMODUS=1\r\n", Square(0.03)), 0);
  segs = Segments();
  ASSERT_EQ(segs.size(), 4u);
  EXPECT_FALSE(Closed(segs));
  for (size_t i = 1; i < segs.size(); ++i)
    EXPECT_FALSE(segs[i][0] == segs[i - 1][2] && segs[i][1] == segs[i - 1][3]);
}

TEST_F(Files, TracingDropsOnlyPointLikeLines) {
  // A line centred on the origin is a real 10 mm line; a line whose two ends
  // coincide away from the origin has no length and takes no part.
  ASSERT_EQ(Run("Verfolge", "FANGRAD= .02\r\n", "2 505 -5 0 5 0\r\n2 505 3 3 3 3\r\n"), 0);
  const auto segs = Segments();
  ASSERT_EQ(segs.size(), 1u);
  EXPECT_DOUBLE_EQ(std::fabs(segs[0][0] - segs[0][2]), 10.0);
  EXPECT_DOUBLE_EQ(segs[0][1], 0.0);
  EXPECT_DOUBLE_EQ(segs[0][3], 0.0);
}

TEST_F(Files, ClosedContoursStayClosedThroughEveryFunction) {
  // A closed polygon of 72 points on a circle, with a little noise.
  std::string input;
  double px = 20, py = 0;
  for (int k = 1; k <= 72; ++k) {
    const double a = 2 * M_PI * k / 72, r = 20 + (k % 3 == 0 ? 0.004 : 0);
    double x = std::round(r * std::cos(a) * 1e4) / 1e4, y = std::round(r * std::sin(a) * 1e4) / 1e4;
    if (k == 72) { x = 20; y = 0; }
    input += "2 505 " + contourlib::FormatExchangeNumber(px) + " " + contourlib::FormatExchangeNumber(py) + " " +
             contourlib::FormatExchangeNumber(x) + " " + contourlib::FormatExchangeNumber(y) + "\r\n";
    px = x;
    py = y;
  }
  struct Case { const char* function; const char* extra; };
  for (const Case& c : {Case{"Lin_verd", "TOL= .1\r\nBogenaufl= 0\r\n"}, Case{"Kreis_verd", "TOL= .02\r\n"},
                        Case{"Verfolge", "FANGRAD= .02\r\n"}}) {
    ASSERT_EQ(Run(c.function, c.extra, input), 0) << c.function;
    const auto segs = Segments();
    EXPECT_TRUE(Closed(segs)) << c.function;
    if (std::string(c.function) == "Kreis_verd") {
      EXPECT_LT(segs.size(), 8u);
    }
    if (std::string(c.function) == "Lin_verd") {
      EXPECT_LT(segs.size(), 72u);
    }
  }
}

TEST(ExchangeNumbers, AreWrittenWithoutLeadingZerosOrTrailingOnes) {
  struct Case { double v; const char* text; };
  for (const Case& c : {Case{12.5, "12.5"}, Case{0.75, ".75"}, Case{-0.05, "-.05"}, Case{1, "1"}, Case{0, "0"},
                        Case{-0.0, "0"}, Case{1234567.125, "1234567.125"}, Case{6.1e-17, "6.1E-17"},
                        Case{0.07, ".07"}})
    EXPECT_EQ(contourlib::FormatExchangeNumber(c.v), c.text) << c.v;
  EXPECT_EQ(contourlib::FormatExchangeNumber(static_cast<double>(0.1f), 7), ".1");
}

}  // namespace
