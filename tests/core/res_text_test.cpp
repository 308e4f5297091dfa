// Resource texts: the compiled table, the placeholder formatters and their
// mismatch boxes, and a scan that every literal id the sources use has a row.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "core/text/res_text.h"
#include "core/state.h"
#include "core/stores/stores.h"
#include "core/text/text_ids.h"
#include "support/recording_ui.h"
#include "support/test_folders.h"
#include "support/build_paths.h"

namespace {

// Looks up texts by number, fills their placeholders and checks both the returned text and the
// message boxes raised on a mismatch. The fixture resets the core state before each test and
// records boxes instead of showing them, so an empty list means nothing was reported. Two further
// tests work without the fixture: one compares the table with its source file row by row, the
// other searches the program sources for literal numbers that have no row.
class ResTextTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetCoreState(); }
  TestFolders folders;
  RecordingUi ui;
};

TEST_F(ResTextTest, LoadsEntriesWithLineFeedsAndBlanksKept) {
  EXPECT_EQ(LoadResText(texts::kErrorTitle), "%1 Fehler");
  EXPECT_EQ(LoadResText(texts::kUnknownErrorCode), "Unbekannter Fehler aufgetreten\n\nFehlercode : %1");
  EXPECT_EQ(LoadResText(4110), "Zeichnungsteilspeicher voll !!");
  // The one entry whose backslash and n are two characters of the text.
  EXPECT_NE(LoadResText(texts::kMeasureToolAxisNote).find("\\n Achse"), std::string::npos);
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(ResTextTest, UnknownIdGivesEmptyTextAndIsReported) {
  folders.CopyProgramDataFile("RUNTIME.ERR");
  EXPECT_FALSE(HasResText(5999));
  EXPECT_EQ(LoadResText(5999), "");
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].title, "talvo75 Fehler");
  EXPECT_EQ(ui.boxes[0].flags, kMbIconExclamation);
  EXPECT_FALSE(ui.boxes[0].prompt.empty());
}

TEST_F(ResTextTest, PrependBlank) {
  // Blanks at both ends go first, then one is put in front, so an empty text becomes a single
  // blank.
  EXPECT_EQ(PrependBlank("  5.00 "), " 5.00");
  EXPECT_EQ(PrependBlank(""), " ");
}

// The box line is compared only with what follows the first line break of the prompt; the text
// number before it is checked separately.
struct FormatCase {
  const char* entry;
  std::vector<std::string> texts;
  const char* result;
  const char* boxLine;  // nullptr: no box
};

TEST_F(ResTextTest, FormatResText1ReplacesTheFirstPlaceholderOnly) {
  EXPECT_EQ(FormatResText1(texts::kErrorTitle, "talvo75"), "talvo75 Fehler");
  struct Case {
    const char* entry;
    const char* text;
    const char* result;
  };
  const Case cases[] = {
      {"[Umschalt+F%1]", "3", "[Umschalt+F3]"},
      {"Zeile : %1", "12", "Zeile : 12"},
      {"%1 / %1", "x", "x / %1"},
      {"%12 vorn", "a", "a vorn"},  // the whole run of digits is the placeholder
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    // The entry is passed in directly, so these cases need no row in the table.
    EXPECT_EQ(FormatText1(1, c.entry, c.text), c.result);
  }
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(ResTextTest, FormatResTextNSelectsByNumberAndReportsMismatches) {
  // The digit picks the text, so %2 takes the second one wherever it stands. Too few or doubled
  // placeholders leave the whole entry unchanged, while a number without a text only leaves that
  // placeholder standing. Doubles are counted in pairs: two equal ones give 1, three give 3. More
  // placeholders than texts raise no box, and a % without a digit is plain text.
  const FormatCase cases[] = {
      {"Teil Nr %1  Layer %2", {"7", "3"}, "Teil Nr 7  Layer 3", nullptr},
      {"%2 vor %1", {"a", "b"}, "b vor a", nullptr},
      {"%1 %2 %3", {"a", "b"}, "a b %3", nullptr},
      {"100% sicher: %1", {"ja"}, "100% sicher: ja", nullptr},
      {"Maßstab %1 : %2", {"1", "2", "3"}, "Maßstab %1 : %2", "1 placeholder is missing !!"},
      {"ohne", {"a", "b"}, "ohne", "2 placeholders are missing !!"},
      {"%1 und %1", {"a", "b"}, "%1 und %1", "1 placeholder is double !!"},
      {"%1 %1 %1", {"a", "b", "c"}, "%1 %1 %1", "3 placeholders are double !!"},
      {"%0 und %1", {"a", "b"}, "%0 und a", "Placeholder '%0' has no text !!"},
      {"%1 und %7", {"a", "b"}, "a und %7", "Placeholder '%7' has no text !!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    // All cases share one recorder, so boxes of the case before must go first.
    ui.boxes.clear();
    EXPECT_EQ(FormatTextN(1, c.entry, c.texts), c.result);
    if (c.boxLine) {
      ASSERT_EQ(ui.boxes.size(), 1u);
      EXPECT_EQ(ui.boxes[0].title, "talvo75 - Error");
      EXPECT_EQ(ui.boxes[0].flags, kMbOk | kMbIconStop);
      EXPECT_EQ(ui.boxes[0].prompt.substr(ui.boxes[0].prompt.find('\n') + 1), c.boxLine);
      // rfind with position 0 can match only at the start, which makes this a prefix check.
      EXPECT_EQ(ui.boxes[0].prompt.rfind("Text number :", 0), 0u);
    } else {
      EXPECT_TRUE(ui.boxes.empty());
    }
  }
}

TEST_F(ResTextTest, MissingPlaceholderInFormatResText1IsReported) {
  // 4110 has no placeholder.
  EXPECT_EQ(FormatResText1(4110, "x"), "Zeichnungsteilspeicher voll !!");
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].prompt, "Text number :4110\nPlaceholder '%1' is missing !!");
}

TEST_F(ResTextTest, UnknownIdInFormatterReportsOnceAndDoesNotRecurse) {
  folders.CopyProgramDataFile("RUNTIME.ERR");
  EXPECT_EQ(FormatResText2(5999, "a", "b"), "");
  // The lookup's runtime error, then the formatter's mismatch on the empty entry.
  ASSERT_EQ(ui.boxes.size(), 2u);
  // Two texts against no placeholder in the empty entry make 2 missing.
  EXPECT_EQ(ui.boxes[1].prompt, "Text number :5999\n2 placeholders are missing !!");
}

// The table the program reads holds every row of texts.tsv (number, tab, name,
// tab, text) with its text byte for byte, "\n" and "\\" read as escapes.
TEST(ResTextTable, EveryRowOfTheFileReadsBackAsItsText) {
  // Binary mode keeps the bytes as they are, without line-end translation.
  std::ifstream in(std::string(TestSourceDir()) + "/resources/texts.tsv", std::ios::binary);
  ASSERT_TRUE(in);
  std::string line;
  int rows = 0;
  std::set<int32_t> ids;
  while (std::getline(in, line)) {
    const size_t tab1 = line.find('\t');
    const size_t tab2 = line.find('\t', tab1 + 1);
    // This also catches a line without any tab: tab1 + 1 then wraps to 0 and the second search
    // fails too.
    ASSERT_NE(tab2, std::string::npos) << line;
    const int32_t id = std::stoi(line.substr(0, tab1));
    std::string expected;
    for (size_t i = tab2 + 1; i < line.size(); ++i) {
      // Only these two escapes are decoded; a backslash before another character stays. Skipping
      // the second character matters: two backslashes and an n give one backslash and an n, not a
      // line feed.
      if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == 'n' || line[i + 1] == '\\')) {
        expected += line[i + 1] == 'n' ? '\n' : '\\';
        ++i;
      } else {
        expected += line[i];
      }
    }
    ++rows;
    ids.insert(id);
    ASSERT_TRUE(HasResText(id)) << id;
    EXPECT_EQ(LoadResText(id), expected) << id;
  }
  // The set drops repeated ids, so a duplicate makes it smaller than the row count.
  EXPECT_EQ(rows, static_cast<int>(ids.size())) << "an id stands twice";
  // A file cut short would otherwise pass, as each remaining row still matches.
  EXPECT_GT(rows, 2000);
}

TEST(ResTextTable, EveryLiteralIdInTheSourcesHasAnEntry) {
  // The second group is the number or the constant's name. Calls that pass a variable do not match
  // and stay unchecked.
  const std::regex call(R"((LoadResText|FormatResText1|FormatResText2|FormatResTextN)\s*\(\s*(\d+|texts::k\w+))");
  std::set<std::string> missing;
  int calls = 0;
  for (const char* area : {"src", "app"}) {
    for (const auto& e : std::filesystem::recursive_directory_iterator(std::string(TestSourceDir()) + "/" + area)) {
      const auto ext = e.path().extension();
      if (ext != ".cpp" && ext != ".h") continue;
      std::ifstream in(e.path());
      std::stringstream text;
      text << in.rdbuf();
      const std::string s = text.str();
      for (std::sregex_iterator it(s.begin(), s.end(), call), end; it != end; ++it) {
        ++calls;
        // A name is checked by the compiler; a number by this test.
        if ((*it)[2].str().rfind("texts::", 0) == 0) continue;
        const int32_t id = std::stoi((*it)[2]);
        // Misses are collected rather than failed at once, so one run lists them all.
        if (!HasResText(id)) missing.insert(e.path().filename().string() + ": " + (*it)[2].str());
      }
    }
  }
  // Without this a pattern or folder that finds nothing would pass unnoticed.
  EXPECT_GT(calls, 0);
  std::string list;
  for (const auto& m : missing) list += m + "\n";
  EXPECT_TRUE(missing.empty()) << "ids without an entry in resources/texts.tsv:\n" << list;
}

}  // namespace
