// The one list of command codes: the check every reader's table passes at
// compile time, and the list's words against the DIN interpreter's coding.
#include "core/records/command_codes.h"

#include <gtest/gtest.h>

#include <charconv>
#include <vector>

namespace {

// Feeds the table check intact and damaged copies of the command list, then tests the list itself:
// its words against an independent coding, the lookup by word and the writer bits. The check needs
// no more of a reader's row than a code member, so this type has nothing else. Rows are copied in
// list order, because the check compares positions as well as codes.
struct TestRow {
  int16_t code;
};

std::vector<TestRow> WholeTable() {
  std::vector<TestRow> rows;
  for (const CommandCodeRow& row : kCommandCodes) rows.push_back({row.code});
  return rows;
}

TEST(CommandCodesTest, AReaderTableWithOneRowPerCodePasses) {
  EXPECT_EQ(CodeWithoutRow(WholeTable()), kEveryCodeHasItsRow);
}

TEST(CommandCodesTest, EveryDroppedRowIsNamed) {
  // Dropping row i moves the later ones up, so the first mismatch is at i and the missing code is
  // reported, not the one now in its place. For the last row the table simply ends too early.
  for (size_t i = 0; i < kCommandCodeCount; ++i) {
    std::vector<TestRow> rows = WholeTable();
    rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(i));
    EXPECT_EQ(CodeWithoutRow(rows), kCommandCodes[i].code) << "row " << i;
  }
}

TEST(CommandCodesTest, ARowOfNoListedCodeOrOutOfPlaceIsNamed) {
  struct Case {
    const char* what;
    void (*change)(std::vector<TestRow>&);
    int16_t named;
  };
  // A surplus row is named by its own code, a missing or misplaced one by the code the list
  // expects there. After the swap, position 20 holds row 21's code, but row 20's is named.
  const Case cases[] = {
      {"an unlisted code among the others", [](std::vector<TestRow>& r) { r.insert(r.begin() + 4, {4}); }, 4},
      {"an unlisted code after the last", [](std::vector<TestRow>& r) { r.push_back({9999}); }, 9999},
      {"a code twice", [](std::vector<TestRow>& r) { r.insert(r.begin() + 10, r[10]); }, kCommandCodes[10].code},
      {"two rows swapped", [](std::vector<TestRow>& r) { std::swap(r[20], r[21]); }, kCommandCodes[20].code},
      {"no rows at all", [](std::vector<TestRow>& r) { r.clear(); }, kCommandCodes[0].code},
  };
  for (const Case& c : cases) {
    std::vector<TestRow> rows = WholeTable();
    c.change(rows);
    EXPECT_EQ(CodeWithoutRow(rows), c.named) << c.what;
  }
}

// The DIN interpreter gives a G word its number and an M word 100 plus its
// number, except M76 (500) and M80 to M84 (325, 310, 311, 322, 323); G54
// with a zero-point number is 2054.
int16_t CodeOfWordAsCoded(std::string_view word, bool numbered) {
  // Parsing starts behind the letter, so the word must not be empty; leading zeros vanish, and
  // "G01" gives 1.
  int n = 0;
  std::from_chars(word.data() + 1, word.data() + word.size(), n);
  // The same word G54 stands for two codes: 54 plain and 2000 + 54 = 2054 with a zero-point
  // number.
  if (word[0] == 'G') return static_cast<int16_t>(numbered ? 2000 + n : n);
  switch (n) {
    case 76: return 500;
    case 80: return 325;
    case 81: return 310;
    case 82: return 311;
    case 83: return 322;
    case 84: return 323;
    default: return static_cast<int16_t>(100 + n);
  }
}

TEST(CommandCodesTest, EachWordIsCodedAsTheInterpreterCodesIt) {
  for (const CommandCodeRow& row : kCommandCodes) {
    // A row without a word has nothing to compare, and the coding function reads the first letter
    // unchecked.
    if (row.word.empty()) continue;
    EXPECT_EQ(row.code, CodeOfWordAsCoded(row.word, row.code == 2054)) << row.word;
  }
}

TEST(CommandCodesTest, AWordFindsItsCodeAndAnUnknownOneNone) {
  // The match is exact: a missing leading zero or a small letter finds nothing, and an empty word
  // gives -1 as well.
  const struct {
    std::string_view word;
    int16_t code;
  } cases[] = {{"G00", 0}, {"G54", 54}, {"M76", 500}, {"M84", 323}, {"M98", 198},
               {"G1054", -1}, {"M99", -1}, {"G1", -1}, {"", -1}, {"g01", -1}};
  for (const auto& c : cases) EXPECT_EQ(CommandCodeOfWord(c.word), c.code) << c.word;
}

TEST(CommandCodesTest, AWriterIsAskedByItsBit) {
  EXPECT_TRUE(CodeWrittenBy(21, kByToolProgram));
  EXPECT_FALSE(CodeWrittenBy(21, kByDin));
  EXPECT_TRUE(CodeWrittenBy(2054, kByDin));
  EXPECT_FALSE(CodeWrittenBy(2054, kByToolProgram));
  EXPECT_TRUE(CodeWrittenBy(324, kByLinker));
  // Code 4 is not in the list, and -1 is what a failed word lookup returns; both count as written
  // by nobody.
  EXPECT_FALSE(CodeWrittenBy(4, kByDin));
  EXPECT_FALSE(CodeWrittenBy(-1, kByDin));
}

}  // namespace
