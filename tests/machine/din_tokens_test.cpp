// The line normaliser, the tokenizer and the number parser, each on a table
// of lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "machine/run/nc_tokens.h"

namespace {

// Blanks between words shrink to one, and the blanks this frees are put in front of the semicolon.
// In "m03  s1000 ;abc" the semicolon stands at index 11; with one blank after M03 the words end at
// 9, so two blanks follow to reach 11 again. Tabs behind a label stay, and the text after G61
// keeps its case.
TEST(DinLineFormat, NormalisesWordsAndKeepsTheCommentColumn) {
  struct Case {
    std::string line, expected;
  };
  const Case cases[] = {
      {"g1   x10\ty5", "G1 X10 Y5"},
      {"m03  s1000 ;abc", "M03 S1000  ;abc"},
      {"start g01 x1", "Start G01 X1"},
      {"g61 abc Def", "G61 abc Def"},
      {"G61 abc ;xyz", "G61 abc"},
      {"   ; comment  kept", "   ; comment  kept"},
      {"", ""},
      {"x10 y20", "X10 Y20"},
      {"m", "M"},
      {"g23 Sub.znc", "G23 Sub.znc"},
      {"n10\t\tg01  x1   ;c", "N10\t\tG01 X1    ;c"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatCncLine(c.line, static_cast<int16_t>(c.line.size())), c.expected) << c.line;
    const std::string& e = c.expected;
    // G61 rows are left out because there the comment is cut off: "G61 abc ;xyz" becomes "G61
    // abc", so no column remains to compare.
    if (c.line.find(';') != std::string::npos && e.find(';') != std::string::npos && e.find("G61") == std::string::npos) {
      EXPECT_EQ(e.find(';'), c.line.find(';')) << "comment column of " << c.line;
    }
  }
}

// A count of -1 marks a line with nothing to run: empty, blank or comment, even with a label in
// front of the comment. A label alone gives 0. A one-digit G1 becomes G01 when words follow, but
// stays G1 on its own. A semicolon opens a comment after a blank, not inside a word, so "X10;feed"
// is one word.
TEST(NcTokenizer, SplitsLabelsCommandsAndWords) {
  struct Case {
    std::string line, label, command;
    std::vector<std::string> words;  // slots 1.., or slot 0 for a text word
    int16_t count;
    bool textWord = false;
  };
  const Case cases[] = {
      {"", "", "", {}, -1},
      {"    ", "", "", {}, -1},
      {"; note", "", "", {}, -1},
      {"N10 ;note", "", "", {}, -1},
      {"G1 X10 Y-2.5", "", "G01", {"X10", "Y-2.5"}, 2},
      {"G1", "", "G1", {}, 0},
      {"N10 G01 X5", "N10", "G01", {"X5"}, 1},
      {"N10", "", "", {}, 0},
      {"X10 Y20", "", "X10", {"Y20"}, 1},
      {"g01 x10", "", "", {}, 0},
      {"G01 X10 ;feed", "", "G01", {"X10"}, 1},
      {"G01 X10;feed", "", "G01", {"X10;feed"}, 1},
      {"G61 Hello ; x", "", "G61", {"Hello ; x"}, 1, true},
      {"M17 abc ;x", "", "M17", {"abc"}, 1, true},
      {"M17 ;x", "", "M17", {""}, 1, true},
      {"GOTO G20 X", "GOTO", "G20", {"X"}, 1},
      {"G01\tX1\x01Y2", "", "G01", {"X1", "Y2"}, 2},
  };
  // The same object serves all rows, so leftovers of one line show up in the next: "M17 ;x" comes
  // right after "M17 abc ;x" and must give an empty text, not "abc".
  NcLineTokens t;
  for (const Case& c : cases) {
    TokenizeCncLine(c.line, t);
    SCOPED_TRACE(c.line);
    EXPECT_EQ(t.label, c.label);
    EXPECT_EQ(t.command, c.command);
    EXPECT_EQ(t.count, c.count);
    EXPECT_FALSE(t.overflow);
    if (c.textWord) {
      EXPECT_EQ(t.words[0], c.words[0]);
    } else {
      EXPECT_EQ(t.words[0], "");
      // Ordinary words start at slot 1, since slot 0 is kept for the text word of G61 and M17;
      // entry i of the row is therefore compared with slot i + 1.
      for (size_t i = 0; i < c.words.size(); ++i) EXPECT_EQ(t.words[i + 1], c.words[i]);
    }
  }
}

// Ten words fit in slots 1 to 10. An eleventh sets overflow while the count stays at 10 and J10 is
// not overwritten. The third line shows that the flag is cleared by the next call and that a
// comment does not count as a word.
TEST(NcTokenizer, ReportsWordsBeyondTheTenth) {
  NcLineTokens t;
  TokenizeCncLine("G01 A1 B2 C3 D4 E5 F6 G7 H8 I9 J10", t);
  EXPECT_EQ(t.count, 10);
  EXPECT_FALSE(t.overflow);
  TokenizeCncLine("G01 A1 B2 C3 D4 E5 F6 G7 H8 I9 J10 K11 L12", t);
  EXPECT_EQ(t.count, 10);
  EXPECT_EQ(t.words[10], "J10");
  EXPECT_TRUE(t.overflow);
  TokenizeCncLine("G01 A1 B2 C3 D4 E5 F6 G7 H8 I9 J10 ;K11", t);
  EXPECT_FALSE(t.overflow);
}

// Cutting goes downwards, not towards zero: 12.345 is 1234.5 hundredths and gives 12.34, while
// -12.341 is -1234.1, goes down to -1235 and gives -12.35. Eight characters are the limit, so
// 12345678 passes and 123456789 does not.
TEST(NcNumbers, AcceptsTheDialectsNumbersAndCutsToTwoDecimals) {
  struct Case {
    std::string text;
    bool valid;
    float value;
  };
  const Case cases[] = {
      {"5", true, 5},          {"5.", true, 5},          {"-.5", true, -0.5f},   {"12.345", true, 12.34f},
      {"-12.341", true, -12.35f}, {"7.", true, 7},       {"-.05", true, -0.05f}, {"0.29", true, 0.29f},
      {"12345678", true, 12345678}, {" 12.5 ", true, 12.5f}, {".", false, 0},   {"+", false, 0},
      {"+.", false, 0},        {"--5", false, 0},        {"1.2.3", false, 0},    {"1e5", false, 0},
      {"1 2", false, 0},       {"123456789", false, 0},  {"", false, 0},         {"a", false, 0},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    // A refused text must leave the caller's value alone, so -999 has to survive.
    float value = -999;
    int16_t invalid = 0;
    ParseNumericText(text, value, invalid);
    EXPECT_EQ(invalid, c.valid ? 0 : -1) << c.text;
    if (c.valid) EXPECT_FLOAT_EQ(value, c.value) << c.text;
    else EXPECT_EQ(value, -999) << c.text;
  }
  // The text is passed by reference and comes back without its outer blanks.
  std::string padded = " 12.5 ";
  float v = 0;
  int16_t invalid = 0;
  ParseNumericText(padded, v, invalid);
  EXPECT_EQ(padded, "12.5");
}

// The number rules written out the long way (checks first, then the digits),
// as the reference for the parser's single pass.
bool ReferenceNumber(std::string_view t, float& value, double& hundredths) {
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  const size_t n = t.size();
  // Sign and point count towards the eight characters, so the mantissa below has at most eight
  // digits and cannot overflow.
  if (n == 0 || n > 8) return false;
  const char first = t[0];
  if (!digit(first) && first != '+' && first != '-' && first != '.') return false;
  if (n == 1 && !digit(first)) return false;
  // With two characters, a leading sign or point needs a digit behind it ("-5", ".5"), which
  // refuses "+." and "..".
  if (n == 2 && (digit(first) ? !(digit(t[1]) || t[1] == '.') : !digit(t[1]))) return false;
  bool point = first == '.';
  for (size_t i = 1; i < n; ++i) {
    if (digit(t[i])) continue;
    if (t[i] != '.' || point) return false;
    point = true;
  }
  int64_t mantissa = 0;
  // -1 means no point seen yet; from the point on, the digits are counted.
  int decimals = -1;
  for (char ch : t) {
    if (ch == '.') decimals = 0;
    else if (digit(ch)) {
      mantissa = mantissa * 10 + (ch - '0');
      if (decimals >= 0) ++decimals;
    }
  }
  hundredths = static_cast<double>(mantissa) * 100.0 / std::pow(10.0, std::max(decimals, 0));
  // More than two decimals take a single division by the rest: "12.345" is 12345 / 10 = 1234.5.
  if (decimals > 2) hundredths = static_cast<double>(mantissa) / std::pow(10.0, decimals - 2);
  if (first == '-') hundredths = -hundredths;
  value = std::floor(static_cast<float>(hundredths)) / 100.0f;
  return true;
}

// All texts of one to four characters over the alphabet are tried, 7 + 49 + 343 + 2401 = 2800,
// where 'x' plays the foreign character. Longer ones are drawn at random from a fixed seed, so a
// failure repeats on the next run.
TEST(NcNumbers, SinglePassAgreesWithTheRulesOnEveryShortText) {
  const std::string alphabet = "059.+-x";
  std::vector<std::string> texts = {"", "12345678", "-1234567", "99999999", "9999999.", ".0000001", "-.000001",
                                    "1.234567", "-0", "-0.00", "+0.", "-.0", "123456789"};
  std::vector<std::string> level = {""};
  for (int len = 1; len <= 4; ++len) {
    std::vector<std::string> next;
    for (const std::string& t : level)
      for (char c : alphabet) next.push_back(t + c);
    texts.insert(texts.end(), next.begin(), next.end());
    level = std::move(next);
  }
  uint32_t seed = 12345;
  for (int i = 0; i < 20000; ++i) {
    std::string t;
    // Lengths run from 5 to 9, so some texts exceed the limit of eight.
    const int len = 5 + static_cast<int>((seed = seed * 1103515245u + 12345u) >> 16) % 5;
    for (int k = 0; k < len; ++k) t += alphabet[((seed = seed * 1103515245u + 12345u) >> 16) % 6];  // no 'x'
    texts.push_back(t);
  }
  for (const std::string& t : texts) {
    SCOPED_TRACE(t);
    float value = -999, expectedValue = -999;
    double hundredths = -999, expectedHundredths = -999;
    const bool ok = ParseNumericView(t, value, hundredths);
    ASSERT_EQ(ok, ReferenceNumber(t, expectedValue, expectedHundredths));
    if (!ok) continue;
    EXPECT_EQ(value, expectedValue);
    // -0 and 0 compare equal, so the sign that "-0" leaves behind needs its own check.
    EXPECT_EQ(std::signbit(value), std::signbit(expectedValue));
    EXPECT_DOUBLE_EQ(hundredths, expectedHundredths);
  }
}

// A line the normaliser would not change in its words is split as it stands:
// for every line that does not need formatting, its words and those of its
// normal form are the same. The lines are drawn from DIN words, blanks, tabs,
// control characters, lower case, comments and text words.
TEST(DinLineFormat, LinesThatNeedNoFormattingSplitAsTheirNormalForm) {
  // The first eleven pieces, up to F20, need no normalising; the random choice below relies on
  // that order.
  const std::vector<std::string> pieces = {"G01", "G1", "G02", "M03", "N10", "X1.5", "Y-2", "Z.5", "I5", "J-2.50",
                                           "F20", "LBL", "AB", "G23", "G61", "M17", "X", "x5", "g01", ";c", ";",
                                           "1", ".", "\xc3\xa9", "G6", "1G94"};
  const std::vector<std::string> gaps = {" ", "  ", "\t", " \t ", "\x01", ""};
  uint32_t seed = 99;
  const auto next = [&seed](size_t n) { return static_cast<size_t>((seed = seed * 1103515245u + 12345u) >> 16) % n; };
  int plain = 0;
  NcLineTokens direct, normal;
  for (int i = 0; i < 30000; ++i) {
    std::string line = next(4) == 0 ? gaps[next(gaps.size())] : "";
    const size_t words = next(9);
    for (size_t k = 0; k < words; ++k) {
      // Mostly words a program has, now and then one that needs the normaliser.
      line += next(5) == 0 ? pieces[next(pieces.size())] : pieces[next(11)];
      if (k + 1 < words) line += next(5) == 0 ? gaps[next(gaps.size())] : " ";
    }
    // Drawing from the first four gaps keeps the control character and the empty gap off the line
    // end.
    if (next(6) == 0) line += gaps[next(4)];
    SCOPED_TRACE(line);
    bool trigger = false;
    // The unsigned type matters: the bytes of a UTF-8 letter are above 127 and would be negative,
    // thus below 32, in a signed char.
    for (unsigned char c : line) trigger |= (c < 32 && c != '\t') || c == ';' || (c >= 'a' && c <= 'z');
    ASSERT_EQ(CncLineNeedsFormatting(line), trigger);
    if (trigger) continue;
    ++plain;
    TokenizeCncLine(line, direct);
    TokenizeCncLine(FormatCncLine(line, static_cast<int16_t>(line.size())), normal);
    EXPECT_EQ(direct.label, normal.label);
    EXPECT_EQ(direct.command, normal.command);
    EXPECT_EQ(direct.words, normal.words);
    EXPECT_EQ(direct.count, normal.count);
    EXPECT_EQ(direct.overflow, normal.overflow);
  }
  // Guards against a loop that skips nearly all lines and so compares next to nothing.
  EXPECT_GT(plain, 10000);
  // 40000 characters do not fit the int16_t length that FormatCncLine takes, so such a line counts
  // as needing formatting although its characters are plain.
  EXPECT_TRUE(CncLineNeedsFormatting(std::string(40000, 'X')));
}

}  // namespace
