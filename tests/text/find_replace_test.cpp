// Find and replace over a plain text with a selection.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/editors/find_replace.h"

namespace {

TEST(FindReplaceTest, FindHonoursRangeCaseAndWholeWords) {
  struct Case {
    std::u16string text, what;
    // The range is half-open and counts from the start of the text: in "xxab" the match covers 2
    // to 4, so an end of 3 rejects it.
    int32_t start, end;
    int options;
    // An index into the whole text, not relative to start: "abab" searched from 1 gives 2. It is
    // -1 when nothing matches, and also for an empty search text.
    int32_t found;
  } cases[] = {
      {u"xx AB", u"ab", 0, 5, 0, 3},
      {u"xx AB", u"ab", 0, 5, kFindMatchCase, -1},
      {u"xx ab", u"ab", 0, 5, kFindMatchCase, 3},
      {u"abc ab", u"ab", 0, 6, kFindWholeWord, 4},
      {u"abc", u"ab", 0, 3, kFindWholeWord, -1},
      {u"ÄB äb", u"äb", 0, 5, 0, 0},
      // A match must lie wholly inside the range.
      {u"xxab", u"ab", 0, 3, 0, -1},
      {u"abab", u"ab", 1, 4, 0, 2},
      {u"ab", u"", 0, 2, 0, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FindInText(c.text, c.what, c.start, c.end, c.options), c.found)
        << std::string(c.what.begin(), c.what.end()) << " options " << c.options;
}

TEST(FindReplaceTest, FindNextGoesFromTheCaretAndWraps) {
  PlainFindTarget box(u"x ab ab ab");
  std::vector<int32_t> selected;
  // Three matches and four rounds, so the last round has to wrap from 8 back to 2.
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(FindNext(box, u"ab", 0));
    selected.push_back(box.SelStart());
    EXPECT_EQ(box.SelLength(), 2);
  }
  EXPECT_EQ(selected, (std::vector<int32_t>{2, 5, 8, 2}));
  // Nothing found: the selection stays.
  EXPECT_FALSE(FindNext(box, u"zz", 0));
  // Still the match at 2 that the wrapped fourth round selected.
  EXPECT_EQ(box.SelStart(), 2);
  EXPECT_EQ(box.SelLength(), 2);
}

TEST(FindReplaceTest, ReplaceReplacesTheSelectionAndFindsTheNext) {
  PlainFindTarget box(u"ab ab");
  box.Select(0, 2);
  ASSERT_TRUE(ReplaceAndFindNext(box, u"ab", u"xyz", 0));
  EXPECT_EQ(box.PlainText(), u"xyz ab");
  // The replacement is one character longer than the match, so the second "ab" has moved from 3 to
  // 4.
  EXPECT_EQ(box.SelStart(), 4);
  // An empty selection replaces nothing, it only searches.
  box.Select(0, 0);
  // True here reports the match found at 4, although nothing was replaced.
  ASSERT_TRUE(ReplaceAndFindNext(box, u"ab", u"Q", 0));
  EXPECT_EQ(box.PlainText(), u"xyz ab");
  EXPECT_EQ(box.SelStart(), 4);
}

TEST(FindReplaceTest, ReplaceAllReplacesEveryOldMatchOnce) {
  struct Case {
    const char* name;
    std::u16string text, what, with;
    // Splits the work: matches from the caret on come first, then those before it. With caret 6
    // and "abcd", the wrapped part ends at 6, but replacing its first match pushes the second to 5
    // to 7, so that end has to move with the growth.
    int32_t caret;
    std::u16string result;
    int32_t count;
  } cases[] = {
      {"caret in the middle", u"ab ab ab", u"ab", u"X", 3, u"X X X", 3},
      {"replacement holds the search text", u"a a a", u"a", u"aa", 0, u"aa aa aa", 3},
      {"longer replacement near the end", u"ab ab ab", u"ab", u"abcd", 0, u"abcd abcd abcd", 3},
      {"wrapped part grows", u"ab ab ab", u"ab", u"abcd", 6, u"abcd abcd abcd", 3},
      {"shorter replacement", u"abc abc", u"abc", u"", 0, u" ", 2},
      {"nothing", u"ab", u"zz", u"y", 0, u"ab", 0},
  };
  for (const Case& c : cases) {
    PlainFindTarget box(c.text);
    box.Select(c.caret, 0);
    EXPECT_EQ(ReplaceAll(box, c.what, c.with, 0), c.count) << c.name;
    EXPECT_EQ(box.PlainText(), c.result) << c.name;
  }
}

TEST(FindReplaceTest, ReplaceAllGoesBehindTheCaretFirst) {
  // The order shows in a replacement that counts: each replaced match is
  // selected in turn.
  class Recording final : public FindTarget {
   public:
    PlainFindTarget inner{u"ab1 ab2 ab3"};
    // Start of each replaced match, in the text as it stood just before that replacement.
    std::vector<int32_t> at;
    const std::u16string& PlainText() const override { return inner.PlainText(); }
    int32_t SelStart() const override { return inner.SelStart(); }
    int32_t SelLength() const override { return inner.SelLength(); }
    void Select(int32_t s, int32_t l) override { inner.Select(s, l); }
    void ReplaceSelection(const std::u16string& t) override {
      // Recorded before forwarding, because the replacement may move the selection.
      at.push_back(inner.SelStart());
      inner.ReplaceSelection(t);
    }
  } box;
  box.Select(4, 0);
  EXPECT_EQ(ReplaceAll(box, u"ab", u"X", 0), 3);
  // From caret 4 the middle match goes first; it shrinks by one, so the last moves from 8 to 7,
  // and the search then wraps to 0.
  EXPECT_EQ(box.at, (std::vector<int32_t>{4, 7, 0}));
  EXPECT_EQ(box.PlainText(), u"X1 X2 X3");
}

}  // namespace
