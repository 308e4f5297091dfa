// Golden cases: tests/golden/<pipeline>/<case>/ holds "input" and "expected"
// as readable text. A pipeline's test runs every case folder, turns the input
// into its output and compares it with "expected", showing a line diff on a
// mismatch. ZARN_UPDATE_GOLDEN=1 writes "expected" from the output instead,
// for every case the run reaches: give it a filter of the cases meant, and
// review what it wrote before committing it.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

// The case folders of a pipeline folder, sorted by name.
std::vector<std::string> GoldenCases(const std::string& pipelineDir);

// The lines of a case file without "#" comment lines and without line ends;
// false when the file is missing.
bool ReadGoldenLines(const std::string& path, std::vector<std::string>& lines);

// Compares output with <caseDir>/expected; when that is missing, the failure
// names the command that writes it.
::testing::AssertionResult MatchesGolden(const std::string& caseDir, const std::string& output);

// A line diff: "  " same, "- " only in expected, "+ " only in actual.
std::string GoldenDiff(const std::vector<std::string>& expected, const std::vector<std::string>& actual);

// For parameterised tests: the case name as the test's name.
std::string GoldenCaseName(const ::testing::TestParamInfo<std::string>& info);
