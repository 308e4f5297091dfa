// Number texts and typed input: the fixed-decimal formatters, the splitters,
// the typed-number checks, the serial placeholder and the coordinate pairs.
#include <gtest/gtest.h>

#include <limits>

#include "core/text/number_text.h"
#include "core/state.h"

namespace {

// The row holds a float, so the expected text belongs to the float nearest the literal, which
// matters wherever a literal looks like an exact half.
struct FormatCase {
  float value;
  const char* expected;
};

// The formatter comes in as a plain function pointer, so it must take exactly one float and return
// std::string.
void ExpectAll(std::string (*format)(float), std::initializer_list<FormatCase> cases) {
  for (const auto& c : cases) {
    // std::to_string prints six decimals, enough to tell the rows apart: 1.5e-5f shows as
    // 0.000015.
    SCOPED_TRACE(std::string(c.expected) + " from " + std::to_string(c.value));
    EXPECT_EQ(format(c.value), c.expected);
  }
}

// The rows fit floor(value * 100 + 0.5): 0.125 gives 13 and "0.13", -0.125 gives -12 and "-0.12".
// The sign follows the rounded number, so -0.004 becomes a plain "0.00". The % mark goes between
// sign and digits once the text has more than eight digits, decimals included.
TEST(NumberTextTest, FormatFixed2) {
  ExpectAll(FormatFixed2, {
                              {0.0f, "0.00"},
                              {-0.0f, "0.00"},
                              {0.004f, "0.00"},
                              {-0.004f, "0.00"},      // no minus sign
                              {-0.006f, "-0.01"},
                              {0.125f, "0.13"},       // halves round up ...
                              {-0.125f, "-0.12"},     // ... toward plus infinity
                              {0.5f, "0.50"},
                              {12.3f, "12.30"},
                              {-12.3f, "-12.30"},
                              {999999.5f, "999999.50"},  // 8 digits, no mark
                              {1234567.5f, "%1234567.50"},
                              {-1234567.5f, "-%1234567.50"},
                              {1e12f, "%999999995904.00"},  // the float's exact value
                          });
}

// The scaling must not happen in float precision: -0.05f * 10 would round to exactly -0.5 there
// and give zero, while the true product lies just below -0.5 and must round to -1, that is "-0.1".
TEST(NumberTextTest, FormatFixed1And3) {
  ExpectAll(FormatFixed1, {{0.04f, "0.0"},
                           {0.25f, "0.3"},
                           {-0.25f, "-0.2"},
                           {0.05f, "0.1"},
                           {-0.05f, "-0.1"},  // the float lies just beyond -0.05
                           {2.5f, "2.5"},
                           {-7.0f, "-7.0"},
                           {12345678.0f, "%12345678.0"}});
  ExpectAll(FormatFixed3, {{1.0005f, "1.000"},   // the float lies just below 1.0005
                           {0.0625f, "0.063"},   // an exact half
                           {-0.0625f, "-0.062"},
                           {0.001f, "0.001"},
                           {12.0f, "12.000"}});
}

// Rounding comes first, then trailing decimal zeros go, and the point with them if no decimals are
// left; zeros of the whole part stay, as in "100". The mark is decided before trimming: 1234567
// has seven digits, but its two decimals make nine, so it keeps the %.
TEST(NumberTextTest, CompactForms) {
  ExpectAll(FormatFixed1Compact, {{0.04f, "0"}, {2.5f, "2.5"}, {12.0f, "12"}, {-3.0f, "-3"}, {0.0f, "0"}});
  ExpectAll(FormatFixed2Compact, {{10.0f, "10"},
                                  {10.5f, "10.5"},
                                  {0.1f, "0.1"},
                                  {12.3f, "12.3"},
                                  {12.0f, "12"},
                                  {12.05f, "12.05"},
                                  {-0.5f, "-0.5"},
                                  {0.0f, "0"},
                                  {100.0f, "100"},
                                  {1234567.0f, "%1234567"}});
}

// With no digits to show, the mark stands alone; only negative infinity adds a sign.
TEST(NumberTextTest, FormatFixedOfNonFiniteValuesIsTheMark) {
  EXPECT_EQ(FormatFixed2(std::numeric_limits<float>::infinity()), "%");
  EXPECT_EQ(FormatFixed2(-std::numeric_limits<float>::infinity()), "-%");
  EXPECT_EQ(FormatFixed2(std::numeric_limits<float>::quiet_NaN()), "%");
  // The widest float keeps all its digits.
  EXPECT_EQ(FormatFixed1(std::numeric_limits<float>::max()).substr(0, 8), "%3402823");
}

TEST(NumberTextTest, FormatMmAsInch) {
  ExpectAll(FormatMmAsInch, {{25.4f, "1.000"}, {0.0f, "0.000"}, {1.0f, "0.039"}, {-50.8f, "-2.000"}, {12.7f, "0.500"}});
}

// The zero before the point is written for 5 but not for -5, and the rows pin both forms. The
// smallest int32_t has no positive counterpart, so negating it in 32 bits would overflow; its row
// covers that edge.
TEST(NumberTextTest, FormatTenths) {
  const struct {
    int32_t tenths;
    const char* expected;
  } cases[] = {
      {5, "0.5"}, {10, "1.0"}, {123, "12.3"}, {0, "0.0"}, {-10, "-1.0"}, {-5, "-.5"}, {-123, "-12.3"},
      {2147483647, "214748364.7"}, {-2147483647 - 1, "-214748364.8"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tenths);
    EXPECT_EQ(FormatTenths(c.tenths), c.expected);
  }
}

// Here the zero before the point is kept, at most seven significant digits appear, and 1e7 and
// 1.5e-5 switch to an exponent of two digits while 0.001 stays plain.
TEST(NumberTextTest, FormatSingleText) {
  ExpectAll(FormatSingleText, {{12.25f, "12.25"},
                               {0.5f, "0.5"},
                               {-0.5f, "-0.5"},
                               {0.0f, "0"},
                               {0.1f, "0.1"},
                               {-0.001f, "-0.001"},
                               {3.141593f, "3.141593"},
                               {1e7f, "1E+07"},
                               {1.5e-5f, "1.5E-05"}});
}

// Both parts carry the sign of the value, so they add up to it again: -2.75 gives -2 and -0.75.
// Whole parts beyond int32_t stop at its limits with a zero fraction, and NaN gives zero for both.
TEST(NumberTextTest, SplitsSinglesThroughTheirDecimalText) {
  const struct {
    float value;
    int32_t whole;
    float fraction;
  } cases[] = {
      {2.3f, 2, 0.3f},  // the decimal fraction, not the binary remainder
      {-2.75f, -2, -0.75f},
      {0.0f, 0, 0.0f},
      {-0.0f, 0, 0.0f},
      {0.5f, 0, 0.5f},
      {-0.25f, 0, -0.25f},
      {7.0f, 7, 0.0f},
      {-7.5f, -7, -0.5f},
      {123456.1f, 123456, 0.1f},
      {1234567.1f, 1234567, 0.0f},  // the float is 1234567.125: seven digits show no fraction
      {9999999.0f, 9999999, 0.0f},
      // Exponent forms: split from the value.
      {12345678.0f, 12345678, 0.0f},
      {-12345678.0f, -12345678, 0.0f},
      {1e-5f, 0, 1e-5f},
      {-1e-5f, 0, -1e-5f},
      {1e10f, 2147483647, 0.0f},
      {-1e10f, -2147483647 - 1, 0.0f},
      {std::numeric_limits<float>::infinity(), 2147483647, 0.0f},
      {std::numeric_limits<float>::quiet_NaN(), 0, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(GetIntegerPartOfSingle(c.value), c.whole);
    // This comparison is exact, so 2.3 must yield the very float 0.3f. Zeros of either sign
    // compare equal, so the sign of a zero fraction is not checked.
    EXPECT_EQ(GetFractionPartOfSingle(c.value), c.fraction);
  }
  // Plain subtraction gives about 0.29999995, while 0.3f is about 0.30000001.
  EXPECT_NE(GetFractionPartOfSingle(2.3f), 2.3f - 2.0f);
}

// An accepted text comes back trimmed but otherwise as typed, so "007" and "5." are not
// normalised. It needs at least one digit, at most one point and at most one sign, in front.
TEST(NumberTextTest, ValidateNumberText) {
  for (const char* ok : {"5", "-5", "+5", "5.", ".5", "-.5", "12.5", "-5.", "+.5", "0", "007", "55"}) {
    SCOPED_TRACE(ok);
    EXPECT_EQ(ValidateNumberText(ok), ok);
  }
  // The empty string is the refusal, so a caller cannot tell blank input from bad input. A comma
  // is refused too and has to become a point beforehand. The last row has bytes above 0x7F, which
  // are negative where char is signed.
  for (const char* bad : {"", "   ", ".", "-", "+", "-.", "+.", "1.2.3", "--5", "5-", "1e5", "1,5", "..5", ".5.",
                          "1 2", "a", "5a", "-5.5.", "\xC3\xA4"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(ValidateNumberText(bad), "");
  }
  EXPECT_EQ(ValidateNumberText("  12.5  "), "12.5");
  EXPECT_EQ(ValidateNumberText(" -.5"), "-.5");
}

// A field of one number: "0,5" as typed on a German keyboard is 0.5, never
// 0 or 5; the first comma only, the rest as Val reads it.
TEST(NumberTextTest, TypedNumberTakesTheDecimalComma) {
  // Unlike ValidateNumberText, this reading refuses nothing: it takes the number at the front and
  // gives 0 if there is none. "1.5,6" becomes "1.5.6" and stops at the second point, giving 1.5;
  // "1 000,5" becomes "1 000.5", and the blank is skipped.
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"0,5", 0.5}, {"0.5", 0.5}, {" -1,25 mm", -1.25}, {",5", 0.5}, {"12", 12},  {"1,5,6", 1.5},
      {"1.5,6", 1.5}, {"", 0},    {"abc", 0},          {"2,5E2", 250}, {"1 000,5", 1000.5},
  };
  for (const auto& c : cases) EXPECT_EQ(TypedNumber(c.text), c.value) << c.text;
}

TEST(NumberTextTest, CommaAndLeadingZero) {
  EXPECT_EQ(DecimalCommaToPoint("1,5"), "1.5");
  EXPECT_EQ(DecimalCommaToPoint("1,5,6"), "1.5,6");
  EXPECT_EQ(DecimalCommaToPoint("15"), "15");
  EXPECT_EQ(DecimalCommaToPoint(""), "");
  // The zero goes in only where a point follows the optional sign directly. Nothing is validated:
  // "abc" and "-" pass through, and "." becomes "0.".
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {".5", "0.5"}, {" .5 ", "0.5"}, {"-.5", "-0.5"}, {"+.5", "+0.5"}, {"5", "5"},
      {"-5.", "-5."}, {"", ""},       {".", "0."},     {"-", "-"},      {"abc", "abc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(AddLeadingZero(c.text), c.expected);
  }
}

// The counter and step are globals, so the state is reset on both sides of each test to keep one
// test's numbers out of the next.
class SerialPlaceholderTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetCoreState(); }
  void TearDown() override { ResetCoreState(); }
};

TEST_F(SerialPlaceholderTest, ReplacesTheFirstPlaceholderAndAdvances) {
  const struct {
    const char* text;
    // The counter keeps its fraction even when the format rounds it away: 2.5 prints as "3", and
    // the next value is 3.5, not 4.
    double counter, step;
    const char* expected;
    double after;
  } cases[] = {
      {"Nr. */000/*", 7, 1, "Nr. 007", 8},
      {"*//*A", 7, 1, "7A", 8},
      {"X*//*", 7, 1, "X7", 8},
      {"Nr. */000", 7, 1, "Nr. */000", 7},        // no closing mark
      {"Nr. 7", 7, 1, "Nr. 7", 7},                // no placeholder
      {"*/", 7, 1, "*/", 7},
      {"*/*", 7, 1, "*/*", 7},                    // the marks may not share the slash
      {"/**/", 7, 1, "/**/", 7},                  // closing mark before the opening one
      {"a*/0/*b*/0/*c", 7, 1, "a7b*/0/*c", 8},    // only the first
      {"*//*", 0.5, 0.25, "0.5", 0.75},           // empty format: decimal text with a leading zero
      {"*//*", -0.5, 1, "-0.5", 0.5},
      {"*//*", 1e15, 1, "1E+15", 1e15 + 1},
      {"*/0.00/*", 2.5, 1, "2.50", 3.5},
      {"*/0/*", 2.5, 1, "3", 3.5},                // halves away from zero
      {"*/\"\"/*", 7, 1, "*/\"\"/*", 7},          // a format that writes nothing
      {"*/#/*", 0, 1, "*/#/*", 0},
      {"Stück */00/* ä", 7, 2, "Stück 07 ä", 9},
      {"*/\"S-\"000/*", 42, 1, "S-042", 43},
      // The comma step of the platform's formatting turns the first
      // grouping comma into a point.
      {"*/#,##0/*", 1234, 1, "1.234", 1235},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    gSerialCounter = c.counter;
    gSerialStep = c.step;
    const std::string text = c.text;
    EXPECT_EQ(ExpandSerialPlaceholder(text), c.expected);
    // The argument must keep its placeholder, since the same text is expanded again for the next
    // number.
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(gSerialCounter, c.after);
    EXPECT_EQ(gSerialStep, c.step);
  }
}

TEST_F(SerialPlaceholderTest, EveryCallTakesTheNextNumber) {
  gSerialCounter = 1;
  gSerialStep = 1;
  // The stored text keeps the placeholder; storing an expanded result instead would freeze its
  // number.
  const std::string stored = "Teil */000/*";
  EXPECT_EQ(ExpandSerialPlaceholder(stored), "Teil 001");
  EXPECT_EQ(ExpandSerialPlaceholder(stored), "Teil 002");
  EXPECT_EQ(ExpandSerialPlaceholder(stored), "Teil 003");
  EXPECT_EQ(gSerialCounter, 4);
}

// The typed text is split at its first comma, so a decimal comma cannot be used here: "12,5" means
// 12 and 5. Each part is evaluated as a formula, and an empty part takes the matching part of the
// current pair. Results are written without the zero before the point, so 0.5 becomes ".5".
TEST(NumberTextTest, ParseCoordinatePairInput) {
  const struct {
    const char* typed;
    const char* current;
    const char* first;
    const char* second;
  } cases[] = {
      {"12.5,30", "1,2", "12.5", "30"},
      {",30", "12.5,7", "12.5", "30"},        // only the second
      {"12.5", "1,2", "12.5", "2"},           // only the first
      {"12.5,", "1,2", "12.5", "2"},
      {"", "1,2", "1", "2"},                  // nothing typed: the current parts
      {"  ", " 1 , 2 ", "1", "2"},
      {"abc", "1,2", "0", "2"},               // letters that name nothing count as 0
      {"2*(3+4),10/4", "", "14", "2.5"},
      {" 3 , 4 ", "", "3", "4"},
      {"0.5", "", ".5", ""},                  // the decimal text of the value
      {"-0.5,+7", "", "-.5", "7"},
      {"1E3,2e3", "", "1000", "2000"},
      {"007", "", "7", ""},
      {"1.5,2.5,3.5", "", "1.5", "2.5"},      // the rest after the first comma is one part
      {"1E10,1E-5", "1,2", "1", "2"},         // no plain decimal text: current parts
      {"1E30", "5,6", "5", "6"},
      {"", "x,y", "", ""},                    // current parts are checked, not evaluated
      {"", ".5,", ".5", ""},
      {"", "7", "7", ""},
      {"", ",", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("typed '") + c.typed + "' current '" + c.current + "'");
    // The outputs start with a text no row expects, which shows that they are overwritten even
    // when the result is empty.
    std::string first = "old", second = "old";
    // True does not promise two numbers: with nothing typed and "x,y" as the current pair, both
    // texts come back empty.
    EXPECT_TRUE(ParseCoordinatePairInput(first, second, c.typed, c.current));
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(second, c.second);
  }
}

// One failing part refuses the whole pair. "1/0,5" splits into 1/0 and 5; the division fails, and
// the good 5 is dropped as well. The current pair "7,8" does not step in, because it only replaces
// parts that are empty or have no plain decimal text.
TEST(NumberTextTest, ATypedFormulaThatFailsIsRefusedNotReadAsZero) {
  for (const char* typed : {"1/0,5", "5,(2", "1,2)"}) {
    SCOPED_TRACE(typed);
    std::string first = "old", second = "old";
    EXPECT_FALSE(ParseCoordinatePairInput(first, second, typed, "7,8"));
    EXPECT_EQ(first, "");
    EXPECT_EQ(second, "");
  }
}

}  // namespace
