// Normalising, substituting and evaluating formula texts.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

#include "core/text/formula.h"

namespace {

// Case carries meaning after normalising: a lower-case e is Euler's number, an upper-case E an
// exponent. So "2e3", with digits on both sides, becomes "2E3" (2000). Blanks are dropped, and the
// bytes of an umlaut pass unchanged while the b after it is upper-cased.
TEST(FormulaTest, NormalizeFormulaText) {
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {"exp(x)", "EXP(X)"},
      {"2e3", "2E3"},
      {"2 * e", "2*e"},        // Euler's number stays lower case
      {"e", "e"},
      {"ex", "EX"},            // x is upper-cased first
      {"sec(x)", "SeC(X)"},    // an e before another letter is the constant
      {"1e-5", "1e-5"},        // an e before a sign is the constant too
      {"E+5", "E+5"},
      {" 1 + 2 ", "1+2"},
      {"abcdfz", "ABCDFZ"},
      {"äb", "äB"},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(NormalizeFormulaText(c.text), c.expected);
  }
}

// The value of a normalised formula, and whether it carried the error mark.
struct Evaluated {
  double value;
  bool failed;
};
// EvaluateFormula reports a failure by putting % in front of the text it was given, so it works on
// a copy here and the original stays for comparison: "1/0" must come back as "%1/0", and even "%5"
// as "%%5".
Evaluated Evaluate(const std::string& formula) {
  std::string text = formula;
  const double v = EvaluateFormula(text);
  const bool failed = HasFormulaErrorMark(text);
  EXPECT_EQ(text, failed ? "%" + formula : formula) << "only the mark may change the caller's text";
  return {v, failed};
}

TEST(FormulaTest, EvaluatesOperatorsInTheirPrecedence) {
  const struct {
    const char* text;
    double expected;
  } cases[] = {
      {"5", 5},          {"-5", -5},       {"+5", 5},          {".5", 0.5},       {"12.25", 12.25},
      {"1E3", 1000},     {"1D3", 1000},    {"2.5E-3*2", 0.005}, {"", 0},           {"0.1+0.2", 0.3},
      {"2^3^2", 64},     {"-3^2", 9},      {"2-3^2", -7},      {"2*-3^2", 18},    {"10-2-3", 5},
      {"2^-1", 0.5},     {"1E-5+1", 1.00001}, {"1E+2+1", 101},  {"7\\2", 3},      {"7.5\\2", 4},
      {"7MOD3", 1},      {"-7MOD3", -1},   {"3>2", -1},        {"2>3", 0},        {"3=3", -1},
      {"2<3", -1},       {"(3>2)*5", -5},  {"5AND3", 1},       {"5OR3", 7},       {"NOT0", -1},
      {"NOT-1", 0},      {"1OR2AND3", 3},  {"3!", 6},          {"0!", 1},         {"((2))", 2},
      {"(+2)", 2},       {"(3+4)^2/7", 7}, {"5*", 5},          {"5=", 5},         {"1--2", 3},
      {"1+-2", -1},      {"\"AB\"<\"B\"", -1}, {"\"B\"=\"B\"", -1}, {"\"B\">\"C\"", 0},
      // A name the table does not have reads as the shorter one and a letter.
      {"COSH(2)", 1},    {"ABC", 0},       {"2.5,3.5", 2.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const Evaluated e = Evaluate(c.text);
    EXPECT_FALSE(e.failed);
    // The comparison allows four units in the last place, which "0.1+0.2" needs because its sum in
    // doubles is not exactly the double 0.3.
    EXPECT_DOUBLE_EQ(e.value, c.expected);
  }
}

TEST(FormulaTest, EvaluatesFunctionsAndConstants) {
  const double pi = 3.14159265358979323846;
  const struct {
    const char* text;
    double expected;
  } cases[] = {
      {"PI", pi},
      {"2*e", 5.43656365691809},
      {"SIN(COS(0))", 0.841470984807897},
      {"ARCTANH(0.5)", 0.549306144334055},
      {"ARCSIN(1)", 1.5707963267949},
      {"ARCCOT(1)", 0.785398163397448},
      {"ARCSEC(2)", 1.0471975511966},
      {"ARCCSC(2)", 0.523598775598299},
      {"ARCCOS(0)", 1.57079637050629},  // offset by pi/2 as a single
      {"SQR(16)+ABS(-2)", 6},
      {"CLG(1000)", 3},
      {"EXP(0)*LOG(EXP(2))", 2},
      {"SIN2", 0.909297426825682},  // without parentheses the argument is one number
      {"170!", 7.25741561530799e306},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const Evaluated e = Evaluate(NormalizeFormulaText(c.text));
    EXPECT_FALSE(e.failed);
    // The tolerance is relative because the values reach from about 0.5 to 7E306. At 1e-14 it
    // still tells the expected ARCCOS(0), 1.57079637, from pi/2 as a double, 1.57079633.
    EXPECT_NEAR(e.value, c.expected, std::fabs(c.expected) * 1e-14);
  }
}

// A missing left operand fails ("*2"), although a missing right one is accepted elsewhere ("5*" is
// 5). "5\0.4" divides by zero once 0.4 is rounded, 171! is beyond the range of a double, and 3E10
// is beyond a 32-bit integer.
TEST(FormulaTest, FailuresGiveZeroAndTheMark) {
  const char* cases[] = {"1/0",  "5MOD0", "1+(2/0)", "(2",       "2)",      "171!",   "12345!",
                         "LOG(0)", "SQR(-1)", "ARCCOSH(0.5)", "CSC(0)", "^2", "*2",  "=2",
                         "%5",   "AND1",  "EXP(1000)", "5\\0.4", "3E10AND1", "NOT(3E10)", ")2("};
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    const Evaluated e = Evaluate(text);
    EXPECT_TRUE(e.failed);
    // No partial result may survive: "1+(2/0)" gives 0, not the 1 already read.
    EXPECT_EQ(e.value, 0);
  }
}

TEST(FormulaTest, DeepNestingFailsWithTheMarkInsteadOfExhaustingTheStack) {
  const auto nested = [](int depth) { return std::string(depth, '(') + "1" + std::string(depth, ')'); };
  // The limit itself is still allowed; only deeper nesting fails.
  EXPECT_FALSE(Evaluate(nested(kMaxFormulaNesting)).failed);
  EXPECT_TRUE(Evaluate(nested(300)).failed);
  EXPECT_TRUE(Evaluate(nested(100000)).failed);
  // A long formula that is not deep is evaluated.
  std::string sum = "1";
  // Builds 501 ones in 1001 characters, so a limit on length or on the number of terms, instead of
  // on open parentheses, would show up here.
  for (int i = 0; i < 500; ++i) sum += "+1";
  EXPECT_EQ(Evaluate(sum).value, 501);
}

// The X in the name EXP must stay. A positive number brings a leading blank in place of its sign,
// and a negative one its minus without parentheses: X^2 at -3 becomes "-3^2", which is 9 only
// because the sign binds before the power.
TEST(FormulaTest, SubstitutesTheVariable) {
  EXPECT_EQ(SubstituteFormulaX("EXP(X)*X", 0.5f), "EXP( .5)* .5");
  EXPECT_EQ(SubstituteFormulaX("X+X", -3.0f), "-3+-3");
  EXPECT_EQ(SubstituteFormulaX("X", 2.0f), " 2");
  const struct {
    const char* formula;
    float x;
    double expected;
  } cases[] = {{"-X^2", 0.5f, 0.25}, {"0-X^2", 0.5f, -0.25}, {"X^2", -3.0f, 9}, {"2*SIN(PI/4)", 0, 1.4142135623731}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.formula);
    EXPECT_NEAR(Evaluate(SubstituteFormulaX(NormalizeFormulaText(c.formula), c.x)).value, c.expected, 1e-12);
  }
}

TEST(FormulaTest, Helpers) {
  EXPECT_EQ(FormulaParenBalance("((a)"), 1);
  // Matches do not overlap: "aaaa" holds "aa" twice, not three times.
  EXPECT_EQ(CountSubstring("aaaa", "aa"), 2);
  EXPECT_EQ(CountSubstring("", "a"), 0);
  EXPECT_EQ(CountSubstring("a", "aa"), 0);
  // Positions count from 1, which leaves 0 free for "not found"; the inner pair closes at 6, the
  // outer at 7.
  EXPECT_EQ(FindClosingParen("(1+(2))*3"), 7);
  EXPECT_EQ(FindClosingParen("(1"), 0);
  EXPECT_EQ(StripFormulaBlanks(" 1 +\t2\n"), "1+2");
  EXPECT_EQ(FirstCharCode(""), -1);
  EXPECT_EQ(FirstCharCode("A"), 65);
  EXPECT_EQ(Factorial(0), 1);
  EXPECT_EQ(Factorial(5), 120);
}

float Single(const std::string& formula) {
  std::string text = formula;
  return EvaluateFormulaSingle(text);
}

// A value other than zero must not become zero or infinity as a single: 1E-50 would turn into 0 in
// a plain conversion, but gives the smallest single with its sign kept.
TEST(FormulaTest, ClampsIntoTheSingleRange) {
  EXPECT_EQ(Single("0"), 0.0f);
  const float tiny = 1.401298e-45f;
  // Slightly below FLT_MAX, and compared exactly, so clamping to FLT_MAX would not match.
  const float huge = 3.402823e38f;
  EXPECT_EQ(Single("1E-50"), tiny);
  EXPECT_EQ(Single("-1E-50"), -tiny);
  EXPECT_EQ(Single("1E39"), huge);
  EXPECT_EQ(Single("-1E39"), -huge);
  EXPECT_EQ(Single("1E999"), huge);
  EXPECT_EQ(Single("3E38"), 3e38f);  // in range: unchanged
  EXPECT_EQ(Single("1E-40"), 1e-40f);
}

}  // namespace
