// Number texts and typed input.
#include "core/text/number_text.h"

#include <charconv>
#include <cmath>

#include "core/drawing_state.h"
#include "core/text/formula.h"
#include "core/text/number_format.h"
#include "core/text/strings.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Steps 1 to 5 and 7 of the fixed-decimal rule, and the compact steps.
enum class Compact { kNone, kOne, kTwo };

std::string FormatFixed(float value, int k, Compact compact) {
  const float scale = k == 1 ? 10.0f : k == 2 ? 100.0f : 1000.0f;
  // A float times a small power of ten is exact in a double, so this is the
  // rounding of the exact value.
  const double n = std::floor(static_cast<double>(value) * static_cast<double>(scale) + 0.5);
  if (!std::isfinite(n)) return n < 0 ? "-%" : "%";
  // Built in one buffer: tables of tens of thousands of values use this.
  char digits[400];
  size_t len = 1;
  digits[0] = '0';
  if (n != 0) len = static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, std::fabs(n),
                                                      std::chars_format::fixed, 0).ptr - digits);
  const size_t places = static_cast<size_t>(k);
  char out[sizeof digits + 8];
  size_t o = 0;
  if (n < 0) out[o++] = '-';
  // More than eight digits carry the overflow mark; fewer than the places
  // and one get leading zeros.
  size_t pad = 0;
  if (len > 8)
    out[o++] = '%';
  else if (len < places + 1)
    pad = places + 1 - len;
  const size_t whole = pad + len - places;
  for (size_t i = 0; i < pad + len; ++i) {
    if (i == whole) out[o++] = '.';
    out[o++] = i < pad ? '0' : digits[i - pad];
  }
  if (compact == Compact::kOne) {
    if (out[o - 1] == '0') o -= 2;
  } else if (compact == Compact::kTwo) {
    if (out[o - 1] == '0') {
      --o;
      if (out[o - 1] == '0') o -= 2;
    }
  }
  return std::string(out, o);
}

}  // namespace

std::string FormatFixed1(float value) { return FormatFixed(value, 1, Compact::kNone); }
std::string FormatFixed2(float value) { return FormatFixed(value, 2, Compact::kNone); }
std::string FormatFixed3(float value) { return FormatFixed(value, 3, Compact::kNone); }
std::string FormatFixed1Compact(float value) { return FormatFixed(value, 1, Compact::kOne); }
std::string FormatFixed2Compact(float value) { return FormatFixed(value, 2, Compact::kTwo); }

std::string FormatMmAsInch(float millimetres) {
  const float inches = static_cast<float>(static_cast<double>(millimetres) / 25.4);
  return FormatFixed3(inches);
}

std::string FormatTenths(int32_t tenths) {
  std::string s = DecimalTextDouble(static_cast<double>(tenths) / 10.0);
  if (s[0] == '.') {
    s.insert(0, "0");
  } else if (s.find('.') == std::string::npos) {
    s += ".0";
  }
  return s;
}

std::string FormatSingleText(float value) {
  std::string s = DecimalTextSingle(value);
  if (s[0] == '.') {
    s.insert(0, "0");
  } else if (s.compare(0, 2, "-.") == 0) {
    s.insert(1, "0");
  }
  return s;
}

// Texts in exponent form (|value| of 1E+07 and more, or below 1E-04) carry no
// usable point; for them the parts are taken from the value itself. Singles
// that large are whole numbers anyway.
int32_t GetIntegerPartOfSingle(float value) {
  if (value == 0 || std::isnan(value)) return 0;
  const double sign = value < 0 ? -1.0 : 1.0;
  const std::string s = DecimalTextSingle(std::fabs(value));
  if (std::isinf(value) || s.find('E') != std::string::npos) {
    return SaturateToInt32(sign * std::trunc(std::fabs(static_cast<double>(value))));
  }
  const size_t p = s.find('.');
  if (p == 0) return 0;
  const double whole = ValNumber(p == std::string::npos ? s : s.substr(0, p));
  return SaturateToInt32(sign * whole);
}

float GetFractionPartOfSingle(float value) {
  if (value == 0 || std::isnan(value)) return 0;
  const double sign = value < 0 ? -1.0 : 1.0;
  if (std::isinf(value)) return 0;
  const std::string s = DecimalTextSingle(std::fabs(value));
  if (s.find('E') != std::string::npos) {
    const double a = std::fabs(static_cast<double>(value));
    return static_cast<float>(sign * (a - std::trunc(a)));
  }
  const size_t p = s.find('.');
  if (p == std::string::npos) return 0;
  return static_cast<float>(sign * ValNumber(s.substr(p)));
}

std::string ValidateNumberText(const std::string& text) {
  const std::string s = TrimBlanks(text);
  if (s.empty()) return "";
  const char first = s[0];
  const bool isSign = first == '+' || first == '-';
  if (!isSign && first != '.' && !IsDigit(first)) return "";
  // Whether a "." may still follow.
  bool pointAllowed = !(first == '.' || (s.size() == 2 && isSign));
  if (s.size() == 1) return IsDigit(first) ? s : "";
  for (size_t i = 1; i < s.size(); ++i) {
    const char c = s[i];
    if (IsDigit(c)) continue;
    if (c == '.' && pointAllowed) {
      pointAllowed = false;
      continue;
    }
    return "";
  }
  return s;
}

std::string DecimalCommaToPoint(const std::string& text) {
  std::string s = text;
  const size_t p = s.find(',');
  if (p != std::string::npos) s[p] = '.';
  return s;
}

double TypedNumber(const std::string& text) { return ValNumber(DecimalCommaToPoint(text)); }

std::string AddLeadingZero(const std::string& text) {
  std::string s = TrimBlanks(text);
  if (!s.empty() && s[0] == '.') {
    s.insert(0, "0");
  } else if (s.size() >= 2 && (s[0] == '-' || s[0] == '+') && s[1] == '.') {
    s.insert(1, "0");
  }
  return s;
}

std::string ExpandSerialPlaceholder(const std::string& text) {
  const size_t p = text.find("*/");
  if (p == std::string::npos || text.size() <= 2) return text;
  const size_t q = text.find("/*", p + 2);
  if (q == std::string::npos) return text;
  std::string number;
  if (q > p + 2) {
    // Our formatter always writes a "." decimal point; the comma step still
    // runs so that the result is the same as from a locale's formatting.
    number = DecimalCommaToPoint(FormatNumberPattern(gSerialCounter, text.substr(p + 2, q - p - 2)));
  } else {
    number = AddLeadingZero(DecimalTextDouble(gSerialCounter));
  }
  if (number.empty()) return text;
  gSerialCounter = gSerialCounter + gSerialStep;
  return text.substr(0, p) + number + text.substr(q + 2);
}

namespace {

// Splits a trimmed text at its first comma into trimmed parts.
void SplitAtComma(const std::string& text, std::string& a, std::string& b) {
  const std::string s = TrimBlanks(text);
  const size_t c = s.find(',');
  if (c == std::string::npos) {
    a = s;
    b.clear();
  } else {
    a = TrimBlanks(s.substr(0, c));
    b = TrimBlanks(s.substr(c + 1));
  }
}

// A typed part as the number text of its formula's value; false when the
// formula cannot be evaluated.
bool EvaluatePart(std::string& part) {
  if (part.empty()) return true;
  std::string formula = NormalizeFormulaText(part);
  double v = EvaluateFormulaSingle(formula);
  if (HasFormulaErrorMark(formula)) {
    part.clear();
    return false;
  }
  if (std::fabs(v) > 2147483647.0) v = v < 0 ? -2147483647.0 : 2147483647.0;
  part = ValidateNumberText(DecimalTextSingle(static_cast<float>(v)));
  return true;
}

}  // namespace

bool ParseCoordinatePairInput(std::string& first, std::string& second, const std::string& typed,
                              const std::string& current) {
  first.clear();
  second.clear();
  std::string currentFirst, currentSecond;
  SplitAtComma(current, currentFirst, currentSecond);
  SplitAtComma(typed, first, second);
  const bool firstOk = EvaluatePart(first);
  const bool secondOk = EvaluatePart(second);
  if (!firstOk || !secondOk) {
    first.clear();
    second.clear();
    return false;
  }
  first = ValidateNumberText(first);
  second = ValidateNumberText(second);
  if (first.empty()) first = ValidateNumberText(currentFirst);
  if (second.empty()) second = ValidateNumberText(currentSecond);
  return true;
}
