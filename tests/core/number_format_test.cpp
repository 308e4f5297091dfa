// The shared number forms: decimal texts of doubles and singles, the
// settings-file form, Val-style reading, rounding, and the digit-placeholder
// formatter.
#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <limits>
#include <vector>

#include "core/text/number_format.h"
#include "support/process_locale.h"

namespace {

TEST(NumberFormatTest, DecimalTextOfDoubles) {
  const struct {
    double value;
    const char* expected;
  } cases[] = {
      {0.0, "0"},
      {-0.0, "0"},
      {5, "5"},
      {-5, "-5"},
      {0.5, ".5"},
      {-0.5, "-.5"},
      {1.25, "1.25"},
      {100, "100"},
      {0.1, ".1"},
      {1.0 / 3.0, ".333333333333333"},
      {2.0 / 3.0, ".666666666666667"},
      {-2.0 / 3.0, "-.666666666666667"},
      {0.1 + 0.2, ".3"},                         // 15 digits hide the binary noise
      {123456789012345.0, "123456789012345"},    // the widest plain whole number
      {1e14, "100000000000000"},
      {1e15, "1E+15"},
      {999999999999999.9, "1E+15"},              // rounding decides the form
      {1234567890123456.0, "1.23456789012346E+15"},
      {1234567890123465.0, "1.23456789012347E+15"},  // an exact half rounds away from zero
      {-1234567890123465.0, "-1.23456789012347E+15"},
      {0.0001, ".0001"},                         // plain from 1E-04 on
      {0.00012345, ".00012345"},
      {0.00001, "1E-05"},
      {0.000015, "1.5E-05"},
      {-0.000015, "-1.5E-05"},
      {1e100, "1E+100"},
      {1.5e-300, "1.5E-300"},
      {5e-324, "4.94065645841247E-324"},
      {DBL_MAX, "1.79769313486232E+308"},
      {std::numeric_limits<double>::infinity(), "inf"},
      {-std::numeric_limits<double>::infinity(), "-inf"},
      {std::nan(""), "nan"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(DecimalTextDouble(c.value), c.expected);
  }
}

TEST(NumberFormatTest, DecimalTextOfSingles) {
  const struct {
    float value;
    const char* expected;
  } cases[] = {
      {0.0f, "0"},
      {0.1f, ".1"},            // the float's own noise is below 7 digits
      {0.3f, ".3"},
      {-2.75f, "-2.75"},
      {3.141593f, "3.141593"},
      {1.0005f, "1.0005"},
      {9999999.0f, "9999999"},
      {1e7f, "1E+07"},
      {12345678.0f, "1.234568E+07"},
      {1234566.5f, "1234567"},          // exact halves round away from zero
      {-1234566.5f, "-1234567"},
      {0.00048828125f, ".0004882813"},  // 2^-11, an exact half at the 8th digit
      {0.0001f, ".0001"},               // the float lies below 1E-04 but shows as it
      {0.00001f, "1E-05"},
      {1.401298e-45f, "1.401298E-45"},
      {FLT_MAX, "3.402823E+38"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(DecimalTextSingle(c.value), c.expected);
  }
}

TEST(NumberFormatTest, IndependentOfTheProcessLocale) {
  const char* old = std::setlocale(LC_ALL, nullptr);
  const std::string saved = old ? old : "C";
  if (!std::setlocale(LC_ALL, kGermanLocale)) ZARN_SKIP_WITHOUT_LOCALE(kGermanLocale);
  EXPECT_EQ(DecimalTextDouble(1.25), "1.25");
  EXPECT_EQ(StrNumberSingle(0.5f), " .5");
  EXPECT_EQ(ValNumber("1.5"), 1.5);
  EXPECT_EQ(ValNumber("1,5"), 1.0);
  EXPECT_EQ(FormatNumberPattern(1234.5, "#,##0.00"), "1,234.50");
  std::setlocale(LC_ALL, saved.c_str());
}

TEST(NumberFormatTest, SettingsFileFormsCarryTheLeadingBlank) {
  EXPECT_EQ(StrNumberDouble(5), " 5");
  EXPECT_EQ(StrNumberDouble(-5), "-5");
  EXPECT_EQ(StrNumberDouble(0.5), " .5");
  EXPECT_EQ(StrNumberDouble(1.25), " 1.25");
  EXPECT_EQ(StrNumberDouble(0), " 0");
  EXPECT_EQ(StrNumberDouble(-0.0), " 0");
  EXPECT_EQ(StrNumberDouble(1e20), " 1E+20");
  EXPECT_EQ(StrNumberSingle(0.1f), " .1");
  EXPECT_EQ(StrNumberSingle(-0.5f), "-.5");
  EXPECT_EQ(StrNumberInteger(7), " 7");
  EXPECT_EQ(StrNumberInteger(-3), "-3");
  EXPECT_EQ(StrNumberInteger(0), " 0");
  EXPECT_EQ(StrNumberInteger(int64_t{-2147483648LL}), "-2147483648");
}

TEST(NumberFormatTest, ValReadsTheLeadingNumber) {
  const double kMax = std::numeric_limits<double>::max();
  const struct {
    const char* text;
    double expected;
    bool noNumber = false;  // the text does not start with one
  } cases[] = {
      {"5", 5},
      {" 5", 5},
      {" .5", 0.5},
      {"-5", -5},
      {"+.5", 0.5},
      {"-.5", -0.5},
      {"5.", 5},
      {"1,5", 1},              // a comma ends the number
      {"  12.5abc", 12.5},
      {" 1 2 3", 123},         // blanks inside the number are skipped
      {"\t7\n8", 78},
      {"- 5", -5},
      {"1E3", 1000},
      {"1e3", 1000},
      {"1D3", 1000},
      {"2.5E-3", 0.0025},
      {"1E+2", 100},
      {"1 E 2", 100},
      {"1E", 1},               // an exponent letter without digits is not read
      {"1E+", 1},
      {"1.2.3", 1.2},
      {"0.1", 0.1},
      {"0.30000000000000004", 0.1 + 0.2},
      {"123456789012345678901234567890", 123456789012345678901234567890.0},
      {"0000.000125", 0.000125},
      {"", 0, true},
      {"abc", 0, true},
      {".", 0, true},
      {"-", 0, true},
      {"--5", 0, true},
      {"+-5", 0, true},
      {"-0", 0},
      {"E5", 0, true},
      {"1E999", kMax},
      {"-1E999", -kMax},
      {"1E-999", 0},
      {"1E99999999999999999999", kMax},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ValNumber(c.text), c.expected);
    double v = 7;
    EXPECT_EQ(ReadLeadingNumber(c.text, v), !c.noNumber);
    EXPECT_EQ(v, c.expected);
  }
  EXPECT_FALSE(std::signbit(ValNumber("-0")));
}

TEST(NumberFormatTest, ValReadsBackWhatStrWrites) {
  const double doubles[] = {0, 5, -5, 0.5, -0.5, 1.25, 1.0 / 3.0, 123456789012345.0, 1e-5, -2.5e-7, 1e300, 4.2e-310};
  for (double v : doubles) {
    SCOPED_TRACE(StrNumberDouble(v));
    // Exact for values of at most 15 digits; otherwise within the 15 digits shown.
    EXPECT_EQ(DecimalTextDouble(ValNumber(StrNumberDouble(v))), DecimalTextDouble(v));
  }
  // Seven digits give back the same text; floats typed with at most six
  // digits also come back exactly.
  const float singles[] = {0.1f, 0.3f, -2.75f, 3.14159f, 1e7f, 1e-5f, 12345678.0f, 1.401298e-45f, FLT_MAX};
  for (float v : singles) {
    SCOPED_TRACE(StrNumberSingle(v));
    const float back = static_cast<float>(ValNumber(StrNumberSingle(v)));
    EXPECT_EQ(DecimalTextSingle(back), DecimalTextSingle(v));
    if (std::fabs(v) < 1e30f && std::fabs(v) > 1e-30f && v != 12345678.0f) {
      EXPECT_EQ(back, v);
    }
  }
}

TEST(NumberFormatTest, RoundHalfEvenAndWholePart) {
  const struct {
    double value;
    double even;
    double whole;
  } cases[] = {
      {0.5, 0, 0},     {1.5, 2, 1},    {2.5, 2, 2},     {3.5, 4, 3},    {2.4, 2, 2},
      {2.6, 3, 2},     {-0.5, 0, -1},  {-1.5, -2, -2},  {-2.5, -2, -3}, {-2.6, -3, -3},
      {-2.3, -2, -3},  {7, 7, 7},      {0.49999999999999994, 0, 0},     {4503599627370497.0, 4503599627370497.0, 4503599627370497.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(RoundHalfEven(c.value), c.even);
    EXPECT_EQ(WholePart(c.value), c.whole);
  }
}

// Against the rounding by floor and remainder, signs of zero included, over
// ties, near-ties, the ends of the exact range and values that are not numbers.
TEST(NumberFormatTest, RoundHalfEvenMatchesFloorRounding) {
  const auto reference = [](double v) {
    if (!std::isfinite(v)) return v;
    const double f = std::floor(v);
    const double rest = v - f;
    if (rest > 0.5) return f + 1;
    if (rest < 0.5) return f;
    return std::fmod(f, 2.0) == 0 ? f : f + 1;
  };
  std::vector<double> values = {0.0, -0.0, 0.3, -0.3, 0.5, -0.5, 0.7, -0.7, 1e-300, -1e-300,
                                4503599627370495.5, -4503599627370495.5, 4503599627370496.0, -4503599627370496.0,
                                2251799813685247.5, -2251799813685248.5, 1e300, -1e300,
                                std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
  for (int i = -2000; i <= 2000; ++i) {
    const double half = i + 0.5;
    for (double v : {half, std::nextafter(half, 1e9), std::nextafter(half, -1e9), i * 0.01, i * 123.456789})
      values.push_back(v);
  }
  for (double v : values) {
    SCOPED_TRACE(v);
    const double r = RoundHalfEven(v), e = reference(v);
    EXPECT_EQ(r, e);
    EXPECT_EQ(std::signbit(r), std::signbit(e));
  }
  EXPECT_TRUE(std::isnan(RoundHalfEven(std::nan(""))));
}

TEST(NumberFormatTest, SaturatesIntoIntegerRanges) {
  EXPECT_EQ(SaturateToInt32(3e9), 2147483647);
  EXPECT_EQ(SaturateToInt32(-3e9), -2147483647 - 1);
  EXPECT_EQ(SaturateToInt32(-123), -123);
  EXPECT_EQ(SaturateToInt32(std::nan("")), 0);
  EXPECT_EQ(SaturateToInt32(std::numeric_limits<double>::infinity()), 2147483647);
  EXPECT_EQ(SaturateToInt16(40000), 32767);
  EXPECT_EQ(SaturateToInt16(-40000), -32768);
  EXPECT_EQ(SaturateToInt16(1234), 1234);
  EXPECT_EQ(SaturateToInt16(std::nan("")), 0);
}

TEST(NumberFormatTest, FormatNumberPattern) {
  const struct {
    double value;
    const char* pattern;
    const char* expected;
  } cases[] = {
      {7, "000", "007"},
      {1234, "000", "1234"},            // more digits than placeholders
      {7, "#", "7"},
      {0, "#", ""},
      {0, "0", "0"},
      {1234567, "#,##0", "1,234,567"},
      {123, "#,##0", "123"},
      {1234.5, "#,##0.00", "1,234.50"},
      {999.996, "#,##0.00", "1,000.00"},  // the carry reaches a new group
      {2.5, "0", "3"},                  // halves away from zero
      {-2.5, "0", "-3"},
      {0.125, "0.00", "0.13"},
      {1.005, "0.00", "1.01"},          // rounded on the 15-digit decimal
      {-0.001, "0.00", "0.00"},         // no sign when it rounds to zero
      {0.5, "#.##", ".5"},
      {0.5, ".00", ".50"},
      {12.5, ".0", "12.5"},             // integer digits without placeholders
      {5, "0.#", "5."},
      {7, "0.000", "7.000"},
      {7.25, "0.0#", "7.25"},
      {7.2, "0.0#", "7.2"},
      {12, "\"Nr. \"000", "Nr. 012"},
      {12, "Nr. 000", "Nr12. 000"},     // an unquoted point is the decimal point
      {12, "\"No\" 0", "No 12"},
      {12, "\"0#;,.\"0", "0#;,.12"},    // specials inside quotes are literal
      {12, "\\#0", "#12"},
      {1234, "00-00", "12-34"},
      {5, "00-00", "00-05"},
      {123456, "00-00", "1234-56"},
      {-5, "0;(0)", "(5)"},
      {5, "0;(0)", "5"},
      {0, "0;(0);\"null\"", "null"},
      {-5, "0;", "-5"},                 // an empty section falls back to the first
      {1e20, "0", "100000000000000000000"},
      {3.14159, "0.00000000000000000000", "3.14159000000000000000"},
      {7, "0 €", "7 €"},
      {7, "\\€0", "€7"},
      {7, "abc", "abc"},                // no placeholder: only the literals
      {-7, "abc", "-abc"},
      // Malformed patterns format safely.
      {7, "", ""},
      {7, "\"\"", ""},
      {7, "0\"abc", "7abc"},            // unterminated quote
      {7, "0\\", "7"},                  // trailing backslash
      {7, "\\", ""},
      {7, ";;;", ""},                   // an empty first section shows nothing
      {7, ",0", ",7"},                  // a comma before any digit is literal
      {7, "0..0", "7..0"},
      {7, "\xFF\xC3", "\xFF\xC3"},
      {7, "\\\xC3", "\xC3"},            // an escaped truncated sequence
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.pattern) + " of " + std::to_string(c.value));
    EXPECT_EQ(FormatNumberPattern(c.value, c.pattern), c.expected);
  }
  EXPECT_EQ(FormatNumberPattern(std::numeric_limits<double>::infinity(), "0"), "");
  EXPECT_EQ(FormatNumberPattern(std::nan(""), "0"), "");
}

}  // namespace
