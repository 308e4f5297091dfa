// The line normaliser, the tokenizer and the number parser, each on a table
// of lines.
#include <gtest/gtest.h>

#include "machine/run/nc_tokens.h"

namespace {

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
    if (c.line.find(';') != std::string::npos && e.find(';') != std::string::npos && e.find("G61") == std::string::npos) {
      EXPECT_EQ(e.find(';'), c.line.find(';')) << "comment column of " << c.line;
    }
  }
}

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
      for (size_t i = 0; i < c.words.size(); ++i) EXPECT_EQ(t.words[i + 1], c.words[i]);
    }
  }
}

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
    float value = -999;
    int16_t invalid = 0;
    ParseNumericText(text, value, invalid);
    EXPECT_EQ(invalid, c.valid ? 0 : -1) << c.text;
    if (c.valid) EXPECT_FLOAT_EQ(value, c.value) << c.text;
    else EXPECT_EQ(value, -999) << c.text;
  }
  std::string padded = " 12.5 ";
  float v = 0;
  int16_t invalid = 0;
  ParseNumericText(padded, v, invalid);
  EXPECT_EQ(padded, "12.5");
}

}  // namespace
