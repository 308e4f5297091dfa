// Code-page conversion at the file boundary and the UTF-8 check.
#include <gtest/gtest.h>

#include "platform/codepage.h"

namespace {

TEST(CodepageTest, UmlautsBothWays) {
  struct Case {
    const char* utf8;
    const char* ansi;
    const char* oem;
  };
  const Case cases[] = {
      {"äöüÄÖÜß", "\xE4\xF6\xFC\xC4\xD6\xDC\xDF", "\x84\x94\x81\x8E\x99\x9A\xE1"},
      {"Ø 12,5 mm 90°", "\xD8 12,5 mm 90\xB0", "\x9D 12,5 mm 90\xF8"},
      {"µm ±0,1", "\xB5m \xB1" "0,1", "\xE6m \xF1" "0,1"},
      {"plain ASCII [x]=1", "plain ASCII [x]=1", "plain ASCII [x]=1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(Utf8ToAnsi(c.utf8), c.ansi);
    EXPECT_EQ(AnsiToUtf8(c.ansi), c.utf8);
    EXPECT_EQ(Utf8ToOem(c.utf8), c.oem);
    EXPECT_EQ(OemToUtf8(c.oem), c.utf8);
  }
  EXPECT_EQ(Utf8ToAnsi("5 €"), "5 \x80");
}

TEST(CodepageTest, EveryOemByteAndEveryDefinedAnsiByteRoundTrips) {
  for (int b = 1; b < 256; ++b) {
    SCOPED_TRACE(b);
    const std::string one(1, static_cast<char>(b));
    EXPECT_EQ(Utf8ToOem(OemToUtf8(one)), one);
    if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D) continue;  // unassigned in 1252
    EXPECT_EQ(Utf8ToAnsi(AnsiToUtf8(one)), one);
  }
}

TEST(CodepageTest, UnmappableAndBrokenTextBecomesQuestionMarks) {
  struct Case {
    const char* name;
    std::string in, out;
    std::string (*convert)(const std::string&);
  };
  const Case cases[] = {
      {"character outside 1252", "a\xCE\xA9" "b", "a?b", Utf8ToAnsi},    // Omega
      {"four-byte character", "a\xF0\x9F\x98\x80" "b", "a?b", Utf8ToAnsi},
      {"euro is not in 850", "5 \xE2\x82\xAC", "5 ?", Utf8ToOem},
      // A broken sequence costs its own bytes only, not the text behind it.
      {"lead byte without continuation", "a\xC3(b", "a?(b", Utf8ToAnsi},
      {"sequence cut by the end", "ab\xE2\x82", "ab??", Utf8ToAnsi},
      {"stray continuation byte", "a\x80z", "a?z", Utf8ToOem},
      {"unassigned 1252 byte", "a\x81z", "a?z", AnsiToUtf8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.convert(c.in), c.out);
  }
}

TEST(CodepageTest, IsValidUtf8RejectsEveryIllFormedSequence) {
  struct Case {
    std::string bytes;
    bool valid;
  };
  const Case cases[] = {
      {"", true},
      {"abc", true},
      {"Größe", true},
      {"\xE2\x82\xAC", true},                // euro
      {"\xF4\x8F\xBF\xBF", true},            // U+10FFFF
      {"Gr\xF6\xDF" "e", false},             // ANSI
      {"\xC3", false},                       // cut short
      {"\xE2\x82", false},
      {"\xC3\x28", false},                   // bad continuation
      {"\xC0\x80", false},                   // overlong NUL ("À€" in ANSI)
      {"\xE0\x80\xAF", false},               // overlong
      {"\xED\xA0\x80", false},               // surrogate
      {"\xF4\x90\x80\x80", false},           // above U+10FFFF
      {"\xF8\x88\x80\x80\x80", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    EXPECT_EQ(IsValidUtf8(c.bytes), c.valid);
  }
  // Data-file lines: UTF-8 stays, anything else is read as ANSI.
  EXPECT_EQ(DataFileLineToUtf8("Größe"), "Größe");
  EXPECT_EQ(DataFileLineToUtf8("Gr\xF6\xDF" "e"), "Größe");
  EXPECT_EQ(DataFileLineToUtf8("\xC0\x80"), "À€");
}

// A text file's form by its bytes, its text, and the same text written back
// in that form byte for byte.
TEST(CodepageTest, TextFilesReadAndWriteInTheirForm) {
  using F = TextFileForm;
  const struct {
    const char* what;
    std::string bytes;
    F form;
    std::string text;
  } cases[] = {
      {"OEM umlauts", "fr\x84sen\r\n", F::kCodePage, "fräsen\r\n"},
      {"ASCII", "G01 X1\r\n", F::kCodePage, "G01 X1\r\n"},
      {"UTF-8 without a mark", "fr\xC3\xA4sen\r\n", F::kUtf8, "fräsen\r\n"},
      {"UTF-8 after a mark", "\xEF\xBB\xBF" "fr\xC3\xA4sen", F::kUtf8WithMark, "fräsen"},
      {"a mark alone", "\xEF\xBB\xBF", F::kUtf8WithMark, ""},
      {"OEM that is no UTF-8", "\x99l \xC3(", F::kCodePage, "Öl ├("},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(TextFileFormOf(c.bytes), c.form);
    EXPECT_EQ(TextFileToUtf8(c.bytes, true), c.text);
    EXPECT_EQ(Utf8ToTextFile(c.text, c.form), c.bytes);
  }
  // After a mark, bytes that are no UTF-8 are code-page text without it.
  EXPECT_EQ(TextFileFormOf("\xEF\xBB\xBF\x99l"), F::kCodePage);
  EXPECT_EQ(TextFileToUtf8("\xEF\xBB\xBF\x99l", true), "Öl");
  EXPECT_EQ(TextFileToUtf8("\xEF\xBB\xBF\xD6l", false), "Öl");
}

}  // namespace
