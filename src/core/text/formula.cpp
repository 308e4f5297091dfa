// Formula texts. For now the evaluator reads one plain number; the full
// evaluator (operators, functions, constants, X) replaces it.
#include "core/text/formula.h"

#include <cmath>

#include "core/text/number_format.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// True when the whole text is one number: an optional sign, digits with at
// most one point and at least one digit, and an optional exponent (E or D,
// optional sign, digits). The exponent letters are the upper-case ones that
// normalising leaves; a lower-case e is Euler's number.
bool IsPlainNumber(const std::string& s) {
  size_t i = 0;
  const size_t n = s.size();
  if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
  size_t digits = 0;
  while (i < n && IsDigit(s[i])) ++i, ++digits;
  if (i < n && s[i] == '.') {
    ++i;
    while (i < n && IsDigit(s[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < n && (s[i] == 'E' || s[i] == 'D')) {
    ++i;
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    size_t expDigits = 0;
    while (i < n && IsDigit(s[i])) ++i, ++expDigits;
    if (expDigits == 0) return false;
  }
  return i == n;
}

}  // namespace

std::string NormalizeFormulaText(const std::string& text) {
  std::string s;
  s.reserve(text.size());
  for (char c : text) {
    if (c == ' ') continue;
    if (c >= 'a' && c <= 'z' && c != 'e') c = static_cast<char>(c - 'a' + 'A');
    s.push_back(c);
  }
  for (size_t i = 0; i + 1 < s.size(); ++i) {
    if (s[i] == 'e' && (s[i + 1] == 'X' || IsDigit(s[i + 1]))) s[i] = 'E';
  }
  return s;
}

float EvaluateFormulaSingle(const std::string& formula) {
  if (!IsPlainNumber(formula)) return 0;
  const double v = ValNumber(formula);
  constexpr double kSmallest = 1.401298e-45;
  constexpr double kLargest = 3.402823e38;
  const double a = std::fabs(v);
  if (a != 0 && a < kSmallest) return static_cast<float>(std::copysign(kSmallest, v));
  if (a > kLargest) return static_cast<float>(std::copysign(kLargest, v));
  return static_cast<float>(v);
}
