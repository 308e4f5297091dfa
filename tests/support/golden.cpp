// The runner of the golden cases.
#include "support/golden.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Reads the text of golden cases as lines and compares an output with its stored expectation.
// MatchesGolden drops lines that start with "#" from both sides, so comments in either never cause
// a mismatch. Line ends don't count either: a trailing "\r" is cut, and a last line reads the same
// with or without its newline. GoldenDiff runs only once the two lists are known to differ.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The failure text for a missing expected file: the command that writes it
// (this program with a filter of the running test) and that the new file is
// to be reviewed before it is committed.
std::string GoldenMissingMessage(const std::string& expectedPath) {
  std::string run = "ZARN_UPDATE_GOLDEN=1 <test program>";
  std::error_code ec;
  // The link names the running program on Linux. Where it can't be read, ec is set and the
  // placeholder command stays.
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) run = "ZARN_UPDATE_GOLDEN=1 " + self.string();
  // Null when no test is running; the command then carries no filter.
  if (const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info())
    run += std::string(" --gtest_filter='") + test->test_suite_name() + "." + test->name() + "'";
  return "no expected output " + expectedPath + "\nTo create it from this output, run\n  " + run +
         "\nand review the new file before committing it: it becomes what the case must give.";
}

}  // namespace

std::vector<std::string> GoldenCases(const std::string& pipelineDir) {
  std::vector<std::string> cases;
  std::error_code ec;
  // With ec given, a folder that can't be opened yields an empty list instead of an exception.
  for (const fs::directory_entry& e : fs::directory_iterator(pipelineDir, ec))
    if (e.is_directory() && fs::exists(e.path() / "input")) cases.push_back(e.path().filename().string());
  // Directory iteration has no fixed order.
  std::sort(cases.begin(), cases.end());
  return cases;
}

bool ReadGoldenLines(const std::string& path, std::vector<std::string>& lines) {
  std::ifstream in(path, std::ios::binary);
  // A missing file leaves the caller's lines untouched; an empty one counts as present and gives
  // no lines.
  if (!in) return false;
  std::ostringstream all;
  all << in.rdbuf();
  lines.clear();
  for (std::string& l : SplitLines(all.str()))
    if (l.empty() || l[0] != '#') lines.push_back(std::move(l));
  return true;
}

std::string GoldenDiff(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  // Longest common subsequence of lines; the files are small.
  const size_t n = a.size(), m = b.size();
  // l[i][j] is the length of the longest common subsequence of a from i on and b from j on. The
  // extra row and column stay 0 as the base, so the table is filled from the end.
  std::vector<std::vector<size_t>> l(n + 1, std::vector<size_t>(m + 1, 0));
  for (size_t i = n; i-- > 0;)
    for (size_t j = m; j-- > 0;) l[i][j] = a[i] == b[j] ? l[i + 1][j + 1] + 1 : std::max(l[i + 1][j], l[i][j + 1]);
  std::string out;
  size_t i = 0, j = 0;
  while (i < n || j < m) {
    if (i < n && j < m && a[i] == b[j]) {
      out += "  " + a[i++] + "\n";
      ++j;
    } else if (j < m && (i == n || l[i][j + 1] >= l[i + 1][j])) {
      // Ties take the "+" line first: {"x"} against {"y"} gives "+ y", then "- x".
      out += "+ " + b[j++] + "\n";
    } else {
      out += "- " + a[i++] + "\n";
    }
  }
  return out;
}

::testing::AssertionResult MatchesGolden(const std::string& caseDir, const std::string& output) {
  const std::string path = caseDir + "/expected";
  if (std::getenv("ZARN_UPDATE_GOLDEN")) {
    // Written as it is, "#" lines included; they are dropped only on reading.
    std::ofstream out(path, std::ios::binary);
    out << output;
    return ::testing::AssertionSuccess() << "wrote " << path;
  }
  std::vector<std::string> expected;
  if (!ReadGoldenLines(path, expected))
    return ::testing::AssertionFailure() << GoldenMissingMessage(path) << "\nThe output was:\n" << output;
  std::vector<std::string> actual;
  for (std::string& l : SplitLines(output))
    if (l.empty() || l[0] != '#') actual.push_back(std::move(l));
  if (expected == actual) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "output differs from " << path << " (- expected, + actual):\n"
                                       << GoldenDiff(expected, actual);
}

std::string GoldenCaseName(const ::testing::TestParamInfo<std::string>& info) {
  std::string name;
  // Test names may hold only letters, digits and underscores, so "a-b" becomes "a_b"; two cases
  // must not differ in such characters alone. The cast is needed because isalnum is undefined for
  // negative char values.
  for (char c : info.param) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}
