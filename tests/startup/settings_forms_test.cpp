// The written and read forms of settings values.
#include <gtest/gtest.h>

#include <cfloat>

#include "startup/settings/settings_io.h"

namespace {

// A number that is not negative gets a blank where the minus would stand, and a zero before the
// decimal point is dropped: 0.5 gives " .5".
TEST(SettingsFormsTest, NumbersAreWrittenWithTheirSignPlace) {
  EXPECT_EQ(IntText(5), " 5");
  EXPECT_EQ(IntText(-5), "-5");
  EXPECT_EQ(IntText(0), " 0");
  EXPECT_EQ(SingleText(0.5f), " .5");
  EXPECT_EQ(SingleText(0.01f), " .01");
  EXPECT_EQ(SingleText(1.25f), " 1.25");
  EXPECT_EQ(DoubleText(-0.25), "-.25");
  EXPECT_EQ(WordFlagText(-1), "True");
  EXPECT_EQ(WordFlagText(0), "False");
  // The first value keeps its sign place, while later ones are trimmed and joined with one blank:
  // " 15" and " 9" give " 15 9", not two blanks.
  EXPECT_EQ(ListText({IntText(15), IntText(9)}), " 15 9");
  EXPECT_EQ(ListText({IntText(-1), IntText(-2), " x "}), "-1 -2 x");
  EXPECT_EQ(ListText({WordFlagText(0), IntText(7)}), "False 7");
  EXPECT_EQ(ListText({IntText(1), ""}), " 1 ");  // an empty last value leaves a blank
  EXPECT_EQ(NumberedKey("File", 1), "File 1");
  EXPECT_EQ(NumberedKey("ZeroPoint", 20), "ZeroPoint 20");
}

// Each text goes through the 16-bit and the 32-bit parser. Where fits16 is false, value16 is only
// a filler and is not compared.
TEST(SettingsFormsTest, IntegersRoundHalfToEvenOrTakeTheWholePartAndMustBeNumbersThatFit) {
  struct Case {
    const char* text;
    IntConversion conversion;
    bool fits16;
    int16_t value16;
    bool fits32;
  };
  // Whole part means rounding down, so "-0.5" gives -1. Blanks inside a number are skipped ("1 2"
  // is 12), while a comma or a letter ends it. The range is checked after rounding: "32767.5"
  // becomes 32768, which no longer fits 16 bits but fits 32.
  const Case cases[] = {
      {"2.5", kRounded, true, 2, true},      {"3.5", kRounded, true, 4, true},
      {"-2.5", kRounded, true, -2, true},    {"2.6", kRounded, true, 3, true},
      {"-0.5", kWholePart, true, -1, true},  {"7.9", kWholePart, true, 7, true},
      {" .5", kRounded, true, 0, true},      {"1,5", kRounded, true, 1, true},
      {"abc", kRounded, false, 0, false},    {"1 2", kRounded, true, 12, true},
      {"NaN", kRounded, false, 0, false},    {"-", kWholePart, false, 0, false},
      {"", kRounded, false, 0, false},       {"2 mm", kRounded, true, 2, true},
      {"32767", kRounded, true, 32767, true}, {"32767.5", kRounded, false, 0, true},
      {"-32768", kRounded, true, -32768, true}, {"-32768.6", kRounded, false, 0, true},
      {"1E10", kRounded, false, 0, false},   {"-2147483648", kWholePart, false, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The 99 is a marker: a failed parse must leave the output as it was. For 32 bits only success
    // or failure is compared.
    int16_t v16 = 99;
    EXPECT_EQ(ParseInt16(c.text, c.conversion, v16), c.fits16);
    EXPECT_EQ(v16, c.fits16 ? c.value16 : 99);
    int32_t v32 = 99;
    EXPECT_EQ(ParseInt32(c.text, c.conversion, v32), c.fits32);
  }
}

TEST(SettingsFormsTest, RealsFlagsAndWordFlags) {
  float f = 0;
  EXPECT_TRUE(ParseSingle(" .5", f));
  EXPECT_EQ(f, 0.5f);
  EXPECT_TRUE(ParseSingle("0.01", f));
  EXPECT_EQ(f, 0.01f);
  // 1E39 is beyond the range of a float (about 3.4E38), so the parse fails and the 7 must survive.
  f = 7;
  EXPECT_FALSE(ParseSingle("1E39", f));
  EXPECT_EQ(f, 7);
  EXPECT_FALSE(ParseSingle("zehn", f));
  EXPECT_EQ(f, 7);
  double d = 0;
  EXPECT_TRUE(ParseDouble("57", d));
  EXPECT_EQ(d, 57);
  for (const char* text : {"NaN", "inf", "x", ""}) {
    SCOPED_TRACE(text);
    d = 3;
    EXPECT_FALSE(ParseDouble(text, d));
    EXPECT_EQ(d, 3);
  }
  int16_t number = 5;
  // Any value other than zero counts as set, without rounding first: 0.1 gives -1, although it
  // would round to 0.
  EXPECT_TRUE(ParseFlag("0.1", number));
  EXPECT_EQ(number, -1);
  EXPECT_TRUE(ParseFlag(" 0", number));
  EXPECT_EQ(number, 0);
  number = 5;
  EXPECT_FALSE(ParseFlag("x", number));
  EXPECT_EQ(number, 5);
  int16_t flag = 5;
  // Word flags take words, not numbers, so "1" is refused. The German words are accepted in
  // different letter case.
  EXPECT_FALSE(ParseWordFlag("1", flag));
  EXPECT_EQ(flag, 5);
  EXPECT_TRUE(ParseWordFlag("Wahr", flag));
  EXPECT_EQ(flag, -1);
  EXPECT_TRUE(ParseWordFlag("FALSCH", flag));
  EXPECT_EQ(flag, 0);
}

}  // namespace
