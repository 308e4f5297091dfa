// The CNC editor's limits: lines counted as the editor counts them, whole or
// in pieces, the limits themselves, files measured against them (with a text
// already held) and the refusal's message.
#include <gtest/gtest.h>

#include <cstdio>

#include "core/state.h"
#include "core/stores/stores.h"
#include "core/text/cnc_program_size.h"
#include "support/recording_ui.h"
#include "support/test_folders.h"

namespace {

// Checks how CNC text is counted in bytes, lines and longest line, and how those counts and whole
// files compare with the editor's limits. Each test starts from a reset core state, with its own
// file folder and a UI that records message boxes instead of showing them. Counting comes first,
// then the limits on ready-made sizes, then files, where the size of a text already held is added
// to what the file brings. The refusal box is a separate call, so measuring alone must leave the
// recorded boxes empty.
class CncProgramSizeTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetCoreState(); }
  // A file of `bytes` bytes that are all a hole: nothing of it is written.
  std::string SparseFile(const std::string& name, int64_t bytes) {
    const std::string path = folders.WriteFile(name, "");
    // Mode r+b opens only an existing file, so the empty one has to be written first.
    std::FILE* f = std::fopen(path.c_str(), "r+b");
    EXPECT_NE(f, nullptr);
    // One byte at offset bytes - 1 gives the file its exact size, so bytes must be at least 1. The
    // gap before it reads as zero bytes, which hold no line end: the whole file is one line.
    EXPECT_EQ(std::fseek(f, static_cast<long>(bytes - 1), SEEK_SET), 0);
    EXPECT_NE(std::fputc('G', f), EOF);
    std::fclose(f);
    return path;
  }
  TestFolders folders;
  RecordingUi ui;
};

TEST_F(CncProgramSizeTest, LinesAreCountedAsTheEditorCountsThem) {
  struct Case {
    const char* text;
    int64_t lines, longest;
  };
  // CR, LF and CR LF each end one line, and the text after the last end counts as a line even when
  // empty. In "a\r\r\nbcd" the first CR ends "a", the CR LF ends an empty line, and "bcd" is the
  // third line and the longest.
  const Case cases[] = {
      {"", 1, 0},           {"G1", 1, 2},       {"G1\n", 2, 2},     {"G1\r\n", 2, 2},   {"G1\rX2", 2, 2},
      {"a\r\r\nbcd", 3, 3}, {"\n\n", 3, 0},     {"\r\n\r\n", 3, 0}, {"ab\ncdef\r\ng", 3, 4},
  };
  for (const Case& c : cases) {
    const CncTextSize size = MeasureCncText(c.text);
    EXPECT_EQ(size.bytes, static_cast<int64_t>(std::string(c.text).size())) << c.text;
    EXPECT_EQ(size.lines, c.lines) << c.text;
    EXPECT_EQ(size.longestLine, c.longest) << c.text;
  }
}

// A CR LF or a line cut between two pieces counts as in the whole text.
TEST_F(CncProgramSizeTest, PiecesCountLikeTheWholeText) {
  const std::string text = "N10 G01\r\nX2\rY3\n\r\nlong line here\r\n";
  const CncTextSize whole = MeasureCncText(text);
  // Both ends are included, so one piece is empty at cut 0 and at the full size. Cut 8 falls
  // between the first CR and its LF.
  for (size_t cut = 0; cut <= text.size(); ++cut) {
    CncTextSize size;
    // Carried from the first piece to the second: without it the LF after cut 8 would end another
    // line, giving 7 instead of 6.
    bool crPending = false;
    CountCncText(std::string_view(text).substr(0, cut), size, crPending);
    CountCncText(std::string_view(text).substr(cut), size, crPending);
    EXPECT_EQ(size.bytes, whole.bytes) << cut;
    EXPECT_EQ(size.lines, whole.lines) << cut;
    EXPECT_EQ(size.longestLine, whole.longestLine) << cut;
  }
}

TEST_F(CncProgramSizeTest, EachLimitHoldsUpToItsValue) {
  struct Case {
    const char* what;
    CncTextSize size;
    bool fits;
  };
  // The limits are inclusive, and each refused size exceeds just one of them. The overlong line
  // also needs as many bytes, still far below the byte limit.
  const Case cases[] = {
      {"at every limit", {kCncEditorMaxBytes, kCncEditorMaxLines, kCncEditorMaxLineBytes, 0}, true},
      {"one byte more", {kCncEditorMaxBytes + 1, 1, 10, 0}, false},
      {"one line more", {100, kCncEditorMaxLines + 1, 10, 0}, false},
      {"a line one byte longer", {kCncEditorMaxLineBytes + 1, 1, kCncEditorMaxLineBytes + 1, 0}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(CncTextFitsEditor(c.size), c.fits) << c.what;
}

TEST_F(CncProgramSizeTest, FilesAreMeasuredWithTheTextTheEditorHolds) {
  // Three line ends make four lines, but the first joins the held text's last line, so this file
  // adds three.
  const std::string small = folders.WriteFile("klein.znc", "d\r\no\r\nG01 X1\r\n");
  const std::string oneLine = folders.WriteFile("zeile.znc", "G01");
  EXPECT_TRUE(CncFileFitsEditor(small));
  EXPECT_TRUE(CncFileFitsEditor(folders.root() + "/fehlt.znc")) << "the reader reports a missing file";
  // An exact byte count passes the first limit, yet 48 MB without a line end is far beyond 65536
  // bytes in a line.
  EXPECT_FALSE(CncFileFitsEditor(SparseFile("genau.znc", kCncEditorMaxBytes)))
      << "bytes within the limit, but all in one line";
  EXPECT_FALSE(CncFileFitsEditor(SparseFile("gross.znc", kCncEditorMaxBytes + 1)));

  // The file goes on after what the editor holds: its first line joins the
  // held text's last one.
  struct Case {
    const char* what;
    CncTextSize held;
    const std::string& path;
    bool fits;
  };
  // The fourth size value is the length of the held text's unfinished line. "G01" adds 3 bytes to
  // it: 65533 + 3 = 65536 still fits, 65534 + 3 does not.
  const Case cases[] = {
      {"lines up to the limit", {10, kCncEditorMaxLines - 3, 5, 0}, small, true},
      {"one line beyond", {10, kCncEditorMaxLines - 2, 5, 0}, small, false},
      {"bytes up to the limit", {kCncEditorMaxBytes - 3, 1, 5, 0}, oneLine, true},
      {"one byte beyond", {kCncEditorMaxBytes - 2, 1, 5, 0}, oneLine, false},
      {"the open line grows to the limit", {10, 1, 0, kCncEditorMaxLineBytes - 3}, oneLine, true},
      {"the open line grows beyond", {10, 1, 0, kCncEditorMaxLineBytes - 2}, oneLine, false},
  };
  for (const Case& c : cases) EXPECT_EQ(CncFileFitsEditor(c.path, c.held), c.fits) << c.what;
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(CncProgramSizeTest, TheRefusalNamesTheLimits) {
  ShowCncProgramTooLarge();
  ASSERT_EQ(ui.boxes.size(), 1u);
  // The numbers are written out here, not taken from the limit constants, so a changed limit that
  // reaches the message needs a new text here.
  EXPECT_EQ(ui.boxes[0].prompt,
            "Datei wurde nicht geladen,\nsie ist zu groß für den CNC-Editor !\n\n"
            "Der Editor fasst höchstens 48 MB in 1200000 Zeilen\nmit je höchstens 65536 Zeichen.");
  EXPECT_EQ(ui.boxes[0].flags, kMbIconExclamation);
  EXPECT_EQ(ui.boxes[0].title, "talvo75 Fehler");
}

}  // namespace
