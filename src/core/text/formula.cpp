// The formula evaluator: rewriting the text one operation at a time, as the
// header describes. Every intermediate value goes through its number text, so
// each step keeps at most 15 significant digits (0.1+0.2 gives exactly 0.3).
#include "core/text/formula.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "core/text/number_format.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsExponentLetter(char c) { return c == 'D' || c == 'E'; }

// Positions in a formula are 16-bit numbers in the stored form.
constexpr size_t kMaxFormulaLength = 32767;

struct Constant {
  std::string_view name;
  std::string_view value;
};
constexpr std::array<Constant, 2> kConstants{{
    {"PI", "3.14159265358979323846"},
    {"e", "2.71828182845904523536"},
}};

// A name that contains another comes before it.
constexpr std::array<std::string_view, 29> kFunctions{
    "ARCSINH", "ARCCOSH", "ARCTANH", "ARCSECH", "ARCCSCH", "ARCCOTH", "ARCSIN", "ARCCOS",
    "ARCSEC",  "ARCCSC",  "ARCCOT",  "SINH",    "TANH",    "SECH",    "CSCH",   "COTH",
    "SEC",     "CSC",     "COT",     "SIN",     "COS",     "TAN",     "ATN",    "LOG",
    "EXP",     "SQR",     "CLG",     "ABS",     "NOT"};

// pi/2 as a single, taken as a double: the arc cosine is offset by it.
constexpr double kHalfPiSingle = 1.5707963705062866;

std::string NumberText(double v) { return DecimalTextDouble(v); }

// The text is one number: its leading number's text, alone or after one "+".
bool IsNumberText(const std::string& t) {
  const std::string n = NumberText(ValNumber(t));
  return t == n || (t.size() == n.size() + 1 && t[0] == '+' && t.compare(1, std::string::npos, n) == 0);
}

// The nearest 32-bit integer, a half going to the even one; false outside.
bool ToInt32(double v, int64_t& out) {
  const double r = RoundHalfEven(v);
  if (!(r >= -2147483648.0 && r <= 2147483647.0)) return false;
  out = static_cast<int64_t>(r);
  return true;
}

bool FunctionValue(std::string_view name, double x, double& v) {
  const auto ex = [&] { return std::exp(x); };
  const auto emx = [&] { return std::exp(-x); };
  const double sgn = x > 0 ? 1 : (x < 0 ? -1 : 0);
  if (name == "ARCSINH") v = std::log(x + std::sqrt(x * x + 1));
  else if (name == "ARCCOSH") v = std::log(x + std::sqrt(x * x - 1));
  else if (name == "ARCTANH") v = std::log((1 + x) / (1 - x)) / 2;
  else if (name == "ARCSECH") v = std::log((std::sqrt(1 - x * x) + 1) / x);
  else if (name == "ARCCSCH") v = std::log((sgn * std::sqrt(x * x + 1) + 1) / x);
  else if (name == "ARCCOTH") v = std::log((x + 1) / (x - 1)) / 2;
  else if (name == "ARCSIN") v = std::atan(x / std::sqrt(1 - x * x));
  else if (name == "ARCCOS") v = kHalfPiSingle - std::atan(x / std::sqrt(1 - x * x));
  else if (name == "ARCSEC") v = std::acos(1 / x);
  else if (name == "ARCCSC") v = std::asin(1 / x);
  else if (name == "ARCCOT") v = std::acos(-1.0) / 2 - std::atan(x);
  else if (name == "SINH") v = (ex() - emx()) / 2;
  else if (name == "TANH") v = (ex() - emx()) / (ex() + emx());
  else if (name == "SECH") v = 2 / (ex() + emx());
  else if (name == "CSCH") v = 2 / (ex() - emx());
  else if (name == "COTH") v = (ex() + emx()) / (ex() - emx());
  else if (name == "SEC") v = 1 / std::cos(x);
  else if (name == "CSC") v = 1 / std::sin(x);
  else if (name == "COT") v = 1 / std::tan(x);
  else if (name == "SIN") v = std::sin(x);
  else if (name == "COS") v = std::cos(x);
  else if (name == "TAN") v = std::tan(x);
  else if (name == "ATN") v = std::atan(x);
  else if (name == "LOG") {
    if (x <= 0) return false;
    v = std::log(x);
  } else if (name == "EXP") v = ex();
  else if (name == "SQR") {
    if (x < 0) return false;
    v = std::sqrt(x);
  } else if (name == "CLG") {
    if (x <= 0) return false;
    v = std::log(x) / std::log(10.0);
  } else if (name == "ABS") v = std::fabs(x);
  else {  // NOT
    int64_t n = 0;
    if (!ToInt32(x, n)) return false;
    v = static_cast<double>(-n - 1);
  }
  return std::isfinite(v);
}

class Evaluation {
 public:
  explicit Evaluation(int depth) : depth_(depth) {}

  // The value of the text, rewriting it; false when it cannot be evaluated.
  bool Run(std::string& t, double& result) {
    if (depth_ > kMaxFormulaNesting || t.size() > kMaxFormulaLength) return false;
    ReplaceConstants(t);
    std::transform(t.begin(), t.end(), t.begin(),
                   [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; });
    if (CountSubstring(t, "(") != CountSubstring(t, ")") || FirstCharCode(t) == kFormulaErrorMark) return false;
    done_ = false;
    if (!Parentheses(t)) return false;
    if (IsNumberText(t)) return Finish(t, result);
    const bool ok = Functions(t) && Factorials(t) && FoldSigns(t) && Powers(t) && Multiplicative(t) &&
                    Additive(t) && Comparisons(t) && Logical(t);
    if (!ok) return false;
    return Finish(t, result);
  }

 private:
  bool Finish(const std::string& t, double& result) {
    result = ValNumber(t);
    return true;
  }

  static void ReplaceConstants(std::string& t) {
    for (const Constant& c : kConstants) {
      for (;;) {
        const size_t p = t.find(c.name);
        if (p == std::string::npos) break;
        if (std::count(t.begin(), t.begin() + static_cast<std::ptrdiff_t>(p), '"') % 2 == 1) break;
        t.replace(p, c.name.size(), c.value);
      }
    }
  }

  // Rule A: where the left operand of the operator at opPos begins.
  static size_t LeftOperandStart(const std::string& t, size_t opPos) {
    size_t i = opPos;
    bool signMarked = false;
    bool exponentTaken = false;
    while (i > 0) {
      const char c = t[i - 1];
      if (IsDigit(c) || c == '.') {
        --i;
      } else if (IsExponentLetter(c)) {
        if (exponentTaken) break;
        exponentTaken = true;
        signMarked = false;
        --i;
      } else if (c == '+' || c == '-') {
        if (signMarked) break;
        if (i - 1 == 0) {
          --i;
          break;
        }
        const char before = t[i - 2];
        if (IsDigit(before) || before == '.') break;  // an operator, not a sign
        signMarked = true;
        --i;
      } else {
        break;
      }
    }
    return i;
  }

  static double LeftOperand(const std::string& t, size_t start, size_t opPos) {
    return start == opPos ? 0.0 : ValNumber(t.substr(start, opPos - start));
  }

  // Rule B: the right operand's value and where the rest after it begins.
  static size_t RightOperandEnd(const std::string& t, size_t start, double& v) {
    const std::string r = start < t.size() ? t.substr(start) : std::string();
    v = ValNumber(r);
    if (r == NumberText(v)) return t.size();
    size_t i = start;
    const size_t n = t.size();
    if (i < n && (t[i] == '+' || t[i] == '-')) {
      const bool agrees = t[i] == '-' ? v < 0 : !(v < 0);
      if (!agrees) return start;
      ++i;
    }
    bool point = false;
    bool exponent = false;
    while (i < n) {
      const char c = t[i];
      if (IsDigit(c)) {
        ++i;
      } else if (c == '.') {
        if (point) break;
        point = true;
        ++i;
      } else if (IsExponentLetter(c)) {
        if (exponent) break;
        exponent = true;
        ++i;
        if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
      } else {
        break;
      }
    }
    return i;
  }

  // Puts the value's number text in place of [from, to); false for a value
  // that is not a finite number.
  static bool Replace(std::string& t, size_t from, size_t to, double value) {
    if (!std::isfinite(value)) return false;
    t.replace(from, to - from, NumberText(value));
    return true;
  }

  bool Parentheses(std::string& t) {
    size_t from = 0;
    for (;;) {
      const size_t open = t.find('(', from);
      if (open == std::string::npos) return true;
      const int32_t close = FindClosingParen(t.substr(open));
      if (close == 0) return false;
      const size_t closePos = open + static_cast<size_t>(close) - 1;
      std::string inner = t.substr(open + 1, closePos - open - 1);
      double v = 0;
      if (IsNumberText(inner)) {
        v = ValNumber(inner);
      } else {
        Evaluation nested(depth_ + 1);
        if (!nested.Run(inner, v)) return false;
      }
      if (!Replace(t, open, closePos + 1, v)) return false;
      from = open + 1;
    }
  }

  bool Functions(std::string& t) {
    for (std::string_view name : kFunctions) {
      for (;;) {
        const size_t p = t.find(name);
        if (p == std::string::npos) break;
        double x = 0;
        const size_t end = RightOperandEnd(t, p + name.size(), x);
        double v = 0;
        if (!FunctionValue(name, x, v)) return false;
        t.replace(p, end - p, NumberText(v));
      }
    }
    return true;
  }

  static bool Factorials(std::string& t) {
    for (;;) {
      const size_t bang = t.find('!');
      if (bang == std::string::npos) return true;
      size_t first = bang;
      while (first > 0 && IsDigit(t[first - 1])) {
        if (bang - first == 4) return false;  // a fifth digit
        --first;
      }
      const double n = ValNumber(t.substr(first));
      if (n > 170) return false;
      if (!Replace(t, first, bang + 1, Factorial(static_cast<int16_t>(n)))) return false;
    }
  }

  static bool FoldSigns(std::string& t) {
    bool folded = false;
    for (;;) {
      size_t p = t.find("++");
      if (p != std::string::npos) {
        t.replace(p, 2, "+ ");
      } else if ((p = t.find("-+")) != std::string::npos) {
        t.replace(p, 2, "- ");
      } else if ((p = t.find("--")) != std::string::npos) {
        t.replace(p, 2, "+ ");
      } else {
        break;
      }
      folded = true;
    }
    if (folded) t.erase(std::remove(t.begin(), t.end(), ' '), t.end());
    return true;
  }

  // Applies a binary operator at opPos whose right operand starts at
  // rightStart; done_ is set when the text has become the result.
  template <typename Op>
  bool Apply(std::string& t, size_t opPos, size_t rightStart, Op op) {
    const size_t start = LeftOperandStart(t, opPos);
    const double a = LeftOperand(t, start, opPos);
    double b = 0;
    const size_t end = RightOperandEnd(t, rightStart, b);
    double v = 0;
    if (!op(a, b, v) || !Replace(t, start, end, v)) return false;
    done_ = t == NumberText(v);
    return true;
  }

  bool Powers(std::string& t) {
    while (!done_) {
      const size_t p = t.find('^');
      if (p == std::string::npos) return true;
      if (p == 0) return false;
      if (!Apply(t, p, p + 1, [](double a, double b, double& v) {
            v = std::pow(a, b);
            return true;
          }))
        return false;
    }
    return true;
  }

  bool Multiplicative(std::string& t) {
    while (!done_) {
      size_t p = std::string::npos;
      char kind = 0;
      for (const auto& [pattern, k] : {std::pair{"*", '*'}, {"/", '/'}, {"\\", '\\'}, {"MOD", 'M'}}) {
        const size_t q = t.find(pattern);
        if (q < p) p = q, kind = k;
      }
      if (p == std::string::npos || p + 1 == t.size()) return true;
      if (p == 0) return false;
      const size_t rightStart = kind == 'M' ? p + 3 : p + 1;
      const bool ok = Apply(t, p, rightStart, [kind](double a, double b, double& v) {
        if (kind == '*') {
          v = a * b;
          return true;
        }
        if (b == 0) return false;
        if (kind == '/') {
          v = a / b;
          return true;
        }
        int64_t ia = 0, ib = 0;
        if (!ToInt32(a, ia) || !ToInt32(b, ib) || ib == 0) return false;
        v = static_cast<double>(kind == '\\' ? ia / ib : ia % ib);
        return true;
      });
      if (!ok) return false;
    }
    return true;
  }

  bool Additive(std::string& t) {
    while (!done_) {
      const size_t n = t.size();
      size_t plus = n;
      for (size_t i = 1; i < n; ++i) {
        if (t[i] == '+' && !IsExponentLetter(t[i - 1])) {
          plus = i;
          break;
        }
      }
      size_t minus = n;
      size_t i = 0;
      if (n > 0 && t[0] == '-') {
        if (NumberText(ValNumber(t)).size() == n) {
          done_ = true;
          return true;
        }
        i = 1;
      }
      for (; i < n; ++i) {
        if (t[i] == '-' && i > 0 && IsDigit(t[i - 1])) {
          minus = i;
          break;
        }
      }
      const size_t p = std::min(plus, minus);
      if (p == n) return true;
      const bool add = t[p] == '+';
      if (!Apply(t, p, p + 1, [add](double a, double b, double& v) {
            v = add ? a + b : a - b;
            return true;
          }))
        return false;
    }
    return true;
  }

  bool Comparisons(std::string& t) {
    while (!done_) {
      const size_t p = std::min({t.find('='), t.find('>'), t.find('<')});
      if (p == std::string::npos || p + 1 == t.size()) return true;
      if (p == 0) return false;
      const char op = t[p];
      const auto holds = [op](int c) { return op == '=' ? c == 0 : (op == '>' ? c > 0 : c < 0); };
      if (t[p - 1] == '"') {
        if (p < 2) return false;
        const size_t openLeft = t.rfind('"', p - 2);
        const size_t rightStart = p + 2;
        if (openLeft == std::string::npos || rightStart > t.size()) return false;
        const size_t closeRight = t.find('"', rightStart);
        if (closeRight == std::string::npos) return false;
        const std::string left = t.substr(openLeft + 1, p - 1 - (openLeft + 1));
        const std::string right = t.substr(rightStart, closeRight - rightStart);
        const int c = left.compare(right);
        const double v = holds(c) ? -1 : 0;
        t.replace(openLeft, closeRight + 1 - openLeft, NumberText(v));
        done_ = t == NumberText(v);
        continue;
      }
      if (!Apply(t, p, p + 1, [&](double a, double b, double& v) {
            v = holds(a == b ? 0 : (a > b ? 1 : -1)) ? -1 : 0;
            return true;
          }))
        return false;
    }
    return true;
  }

  bool Logical(std::string& t) {
    if (done_) return true;
    for (const auto& op : {std::pair{std::string_view("AND"), true}, {std::string_view("OR"), false}}) {
      // Plain names, not a structured binding: clang before 16 cannot capture one.
      const std::string_view name = op.first;
      const bool isAnd = op.second;
      for (;;) {
        const size_t p = t.find(name);
        if (p == std::string::npos) break;
        if (p == 0) return false;
        const bool ok = Apply(t, p, p + name.size(), [isAnd](double a, double b, double& v) {
          int64_t ia = 0, ib = 0;
          if (!ToInt32(a, ia) || !ToInt32(b, ib)) return false;
          const auto x = static_cast<int32_t>(ia), y = static_cast<int32_t>(ib);
          v = static_cast<double>(isAnd ? (x & y) : (x | y));
          return true;
        });
        if (!ok) return false;
      }
    }
    return true;
  }

  int depth_;
  bool done_ = false;
};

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

std::string SubstituteFormulaX(const std::string& formula, float x) {
  const std::string value = StrNumberSingle(x);
  std::string out;
  out.reserve(formula.size() + 8);
  for (size_t i = 0; i < formula.size(); ++i) {
    const bool ofExp = i >= 1 && formula.compare(i - 1, 3, "EXP") == 0;
    if (formula[i] == 'X' && !ofExp) {
      out += value;
    } else {
      out.push_back(formula[i]);
    }
  }
  return out;
}

double EvaluateFormula(std::string& formula) {
  std::string work = StripFormulaBlanks(formula);
  double v = 0;
  Evaluation evaluation(0);
  if (!evaluation.Run(work, v) || !std::isfinite(v)) {
    formula.insert(formula.begin(), kFormulaErrorMark);
    return 0;
  }
  return v;
}

float EvaluateFormulaSingle(std::string& formula) {
  const double v = EvaluateFormula(formula);
  constexpr double kSmallest = 1.401298e-45;
  constexpr double kLargest = 3.402823e38;
  const double a = std::fabs(v);
  if (a < kSmallest) return static_cast<float>(v == 0 ? 0.0 : std::copysign(kSmallest, v));
  if (a > kLargest) return static_cast<float>(std::copysign(kLargest, v));
  return static_cast<float>(v);
}

bool HasFormulaErrorMark(const std::string& formula) {
  return !formula.empty() && formula[0] == kFormulaErrorMark;
}

int16_t FormulaParenBalance(const std::string& text) {
  return static_cast<int16_t>(std::count(text.begin(), text.end(), '(') - std::count(text.begin(), text.end(), ')'));
}

int32_t CountSubstring(const std::string& text, const std::string& pattern) {
  if (text.empty() || pattern.empty() || pattern.size() > text.size()) return 0;
  int32_t n = 0;
  for (size_t p = text.find(pattern); p != std::string::npos; p = text.find(pattern, p + pattern.size())) ++n;
  return n;
}

int32_t FindClosingParen(const std::string& text) {
  int depth = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '(') {
      ++depth;
    } else if (text[i] == ')') {
      if (--depth == 0) return static_cast<int32_t>(i + 1);
    }
  }
  return 0;
}

std::string StripFormulaBlanks(const std::string& text) {
  std::string s;
  s.reserve(text.size());
  for (char c : text) {
    if (static_cast<unsigned char>(c) > 32) s.push_back(c);
  }
  return s;
}

int FirstCharCode(const std::string& text) {
  return text.empty() ? -1 : static_cast<unsigned char>(text[0]);
}

double Factorial(int16_t n) {
  double f = 1;
  for (int i = 2; i <= n; ++i) f *= i;
  return f;
}
