// Formula dialog checks.
#include "shapes/formula/formula_dialog.h"

#include "core/text/formula.h"

// Works through the fields in window order and returns at the first problem, so later fields stay
// unchecked. Ranges are normalised and evaluated to numbers, while the main formula is only tested
// for content and balanced parentheses.
FormulaDialogCheck CheckFormulaDialog(const FormulaDialogEntry& entry) {
  FormulaDialogCheck check;
  using Problem = FormulaDialogCheck::Problem;
  if (entry.formula.empty()) return {Problem::kEmpty, 0, {}};
  for (int i = 0; i < 4; ++i) {
    const std::string& text = entry.ranges[static_cast<size_t>(i)];
    if (text.empty()) return {Problem::kEmpty, i + 1, {}};
    std::string formula = NormalizeFormulaText(text);
    check.values[static_cast<size_t>(i)] = EvaluateFormulaSingle(formula);
    if (HasFormulaErrorMark(formula)) return {Problem::kBadFormula, i + 1, {}};
  }
  if (FormulaParenBalance(NormalizeFormulaText(entry.formula)) != 0) return {Problem::kBadFormula, 0, {}};
  return check;
}
