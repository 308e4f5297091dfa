// The case-insensitive searches: start rules, character positions in UTF-8
// texts and the case folding beyond ASCII.
#include <gtest/gtest.h>

#include "core/text/text_search.h"

namespace {

struct SearchCase {
  int16_t start;
  const char* text;
  const char* find;
  int16_t expected;
};

TEST(TextSearchTest, ForwardSearch) {
  const SearchCase cases[] = {
      {1, "X,Y", ",", 2},
      {1, "xABCx", "abc", 2},
      {1, "xabcx", "ABC", 2},
      {3, "a.b.c", ".", 4},   // at or after the start
      {4, "a.b.c", ".", 4},
      {5, "a.b.c", ".", 0},   // past the last possible position
      {0, "X,Y", ",", 0},     // start 0 or negative finds nothing
      {-1, "X,Y", ",", 0},
      {1, "", ",", 0},
      {1, "X,Y", "", 0},
      {1, "ab", "abc", 0},    // find longer than the text
      {1, "abc", "abc", 1},
      {1, "abc", "abd", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " / " + c.find + " from " + std::to_string(c.start));
    EXPECT_EQ(FindTextNoCase(c.start, c.text, c.find), c.expected);
  }
}

TEST(TextSearchTest, BackwardSearch) {
  const SearchCase cases[] = {
      {-1, "C:\\a\\b.txt", "\\", 5},   // the last of two backslashes
      {10, "C:\\a\\b.txt", "\\", 5},   // start = length: the same
      {4, "C:\\a\\b.txt", "\\", 3},
      {3, "a.b.c", ".", 2},            // begins at or before the start
      {4, "a.b.c", ".", 4},
      {1, "a.b.c", ".", 0},
      {100, "a.b.c", ".", 4},          // beyond the end: from the last position
      {-1, "abcABC", "abc", 4},
      {-2, "a.b.c", ".", 0},           // a negative start other than -1
      {0, "a.b.c", ".", 0},
      {-1, "ab", "abc", 0},
      {-1, "", ".", 0},
      {-1, "a.b", "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " / " + c.find + " from " + std::to_string(c.start));
    EXPECT_EQ(FindTextNoCaseBackward(c.start, c.text, c.find), c.expected);
  }
}

TEST(TextSearchTest, PositionsCountCharactersNotBytes) {
  EXPECT_EQ(FindTextNoCase(1, "äöü,x", ","), 4);
  EXPECT_EQ(FindTextNoCase(2, "Größe", "E"), 5);
  EXPECT_EQ(FindTextNoCaseBackward(-1, "Maß.Maß", "maß"), 5);
  EXPECT_EQ(FindTextNoCaseBackward(4, "Maß.Maß", "maß"), 1);
  // The start is a character position too.
  EXPECT_EQ(FindTextNoCase(4, "äää,", ","), 4);
  EXPECT_EQ(FindTextNoCase(5, "äää,", ","), 0);
}

TEST(TextSearchTest, FoldsLatinLettersWithoutLocale) {
  const SearchCase cases[] = {
      {1, "Straße MÜLLER", "müller", 8},
      {1, "ÄÖÜ", "äöü", 1},
      {1, "ÉCOLE", "école", 1},
      {1, "Ÿ", "ÿ", 1},           // the Latin-1 small letter whose capital is in Extended-A
      {1, "ŁÓDŹ", "łódź", 1},     // Extended-A pairs with odd capitals
      {1, "ŠKODA", "škoda", 1},
      {1, "ĀĒĪ", "āēī", 1},       // and with even capitals
      {1, "×", "÷", 0},           // signs, not letters
      {1, "STRASSE", "straße", 0},  // no length-changing folds
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " / " + c.find);
    EXPECT_EQ(FindTextNoCase(c.start, c.text, c.find), c.expected);
    EXPECT_EQ(FindTextNoCaseBackward(-1, c.text, c.find), c.expected);
  }
}

TEST(TextSearchTest, StrayBytesCountAsOneCharacterEach) {
  EXPECT_EQ(FindTextNoCase(1, "\xFF\xC3X", "x"), 3);
  EXPECT_EQ(FindTextNoCase(1, "a\xFF", "\xFF"), 2);
  EXPECT_EQ(FindTextNoCase(1, "a\xC3", "\xC3\xA4"), 0);  // a truncated ä is not an ä
}

TEST(TextSearchTest, PositionsBeyondTheSixteenBitRangeAreNotFound) {
  const std::string text = std::string(40000, 'a') + "x";
  EXPECT_EQ(FindTextNoCase(1, text, "x"), 0);
  EXPECT_EQ(FindTextNoCaseBackward(-1, text, "x"), 0);
  EXPECT_EQ(FindTextNoCaseBackward(-1, "x" + text, "x"), 1);
  EXPECT_EQ(FindTextNoCase(32767, std::string(32766, 'a') + "x" + text, "X"), 32767);
}

}  // namespace
