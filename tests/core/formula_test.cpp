// Normalising formula texts and the plain-number evaluator with its clamping.
#include <gtest/gtest.h>

#include <cfloat>

#include "core/text/formula.h"

namespace {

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

TEST(FormulaTest, EvaluatesOnePlainNumber) {
  const struct {
    const char* text;
    float expected;
  } cases[] = {
      {"5", 5.0f},
      {"-5", -5.0f},
      {"+5", 5.0f},
      {".5", 0.5f},
      {"5.", 5.0f},
      {"12.25", 12.25f},
      {"1E3", 1000.0f},
      {"1D3", 1000.0f},
      {"2.5E-3", 0.0025f},
      {"1E+30", 1e30f},
      {"0", 0.0f},
      // Anything that is not one number gives 0.
      {"", 0.0f},
      {".", 0.0f},
      {"-", 0.0f},
      {"ABC", 0.0f},
      {"1+2", 0.0f},
      {"1E", 0.0f},
      {"1e5", 0.0f},  // a lower-case e is not the exponent letter
      {"5 ", 0.0f},
      {"1.2.3", 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(EvaluateFormulaSingle(c.text), c.expected);
  }
}

TEST(FormulaTest, ClampsIntoTheSingleRange) {
  const float tiny = 1.401298e-45f;
  const float huge = 3.402823e38f;
  EXPECT_EQ(EvaluateFormulaSingle("1E-50"), tiny);
  EXPECT_EQ(EvaluateFormulaSingle("-1E-50"), -tiny);
  EXPECT_EQ(EvaluateFormulaSingle("1E39"), huge);
  EXPECT_EQ(EvaluateFormulaSingle("-1E39"), -huge);
  EXPECT_EQ(EvaluateFormulaSingle("1E999"), huge);
  EXPECT_EQ(EvaluateFormulaSingle("3E38"), 3e38f);  // in range: unchanged
  EXPECT_EQ(EvaluateFormulaSingle("1E-40"), 1e-40f);
}

}  // namespace
