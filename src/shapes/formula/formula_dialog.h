// The logic of the formula dialog frmMathe: the formula and its four range
// fields (each a formula too) checked on OK.
#pragma once
#include <array>
#include <string>

struct FormulaDialogEntry {
  std::string formula;
  std::array<std::string, 4> ranges;  // Xmin, Xmax, Ymin, Ymax
};

struct FormulaDialogCheck {
  enum class Problem { kNone, kEmpty, kBadFormula } problem = Problem::kNone;
  int field = -1;                      // 0 the formula, 1 .. 4 the ranges
  std::array<float, 4> values{};       // Xmin, Xmax, Ymin, Ymax
};

// The first empty field, or the first that cannot be evaluated (a range that
// fails, or a formula whose parentheses do not balance), in the order of the
// window; else the range values.
FormulaDialogCheck CheckFormulaDialog(const FormulaDialogEntry& entry);
