// Blank trimming, ASCII upper case and the short date.
#include "core/text/strings.h"

#include <gtest/gtest.h>

namespace {

// Checks the string helpers with literal inputs and the short date by its shape alone, as its
// value changes daily.
TEST(Strings, TrimmingTouchesOnlyBlanks) {
  struct Case {
    const char* in;
    const char* both;
    const char* trailing;
  };
  // Tabs are not blanks here: they stay and shield the blank before them.
  const Case cases[] = {
      {"", "", ""},           {"   ", "", ""},           {"  a b  ", "a b", "  a b"},
      {"\tx \t", "\tx \t", "\tx \t"}, {"x", "x", "x"}, {" Ä ", "Ä", " Ä"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TrimBlanks(c.in), c.both) << '"' << c.in << '"';
    EXPECT_EQ(TrimTrailingBlanks(c.in), c.trailing) << '"' << c.in << '"';
  }
}

TEST(Strings, UpperCaseChangesOnlyAsciiLetters) {
  EXPECT_EQ(UpperAscii("Teil_2d.cad"), "TEIL_2D.CAD");
  EXPECT_EQ(UpperAscii("/ini:über"), "/INI:üBER");  // UTF-8 bytes stay as they are
  // These four signs border the ASCII letter ranges, so a bound off by one would change them.
  EXPECT_EQ(UpperAscii("az{`@["), "AZ{`@[");
}

TEST(Strings, ShortDateIsDayMonthYear) {
  const std::string d = TodayShortDate();
  ASSERT_EQ(d.size(), 10u);
  EXPECT_EQ(d[2], '.');
  EXPECT_EQ(d[5], '.');
}

}  // namespace
