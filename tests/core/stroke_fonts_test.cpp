// Loading the single-stroke fonts of the program folder: fixtures built here,
// and the fonts the build generates.
#include <gtest/gtest.h>

#include <vector>

#include "core/state.h"
#include "core/stores/stores.h"
#include "core/geometry/stroke_fonts.h"
#include "platform/codepage.h"
#include "support/test_folders.h"

namespace {

using Bytes = std::vector<uint8_t>;

std::string Qfn(int16_t height, const std::vector<Bytes>& glyphs) {
  std::string b = {static_cast<char>(height & 0xFF), static_cast<char>((height >> 8) & 0xFF), 0, 0};
  for (const Bytes& g : glyphs) {
    b.push_back(static_cast<char>(g.size() & 0xFF));
    b.push_back(static_cast<char>(g.size() >> 8));
    b.append(g.begin(), g.end());
  }
  return b;
}

class StrokeFontsTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetCoreState(); }
  void TearDown() override { ResetCoreState(); }
  void Font(const std::string& name, const std::string& bytes) { folders.WriteFile("program/" + name, bytes); }
  const StrokeGlyphRecord& Glyph(int font, int k) { return gStrokeGlyphs[static_cast<size_t>(font)][static_cast<size_t>(k)]; }
  TestFolders folders;
};

TEST_F(StrokeFontsTest, NoFontLeavesEmptyTablesWithOneRecord) {
  LoadQfnFonts();
  EXPECT_EQ(gStrokeFontCount, 0);
  EXPECT_EQ(gDefaultStrokeFont, 0);
  EXPECT_EQ(gStrokeFont.size(), 1u);
  EXPECT_EQ(gStrokeGlyphs.size(), 1u);
}

TEST_F(StrokeFontsTest, NamesSortWithoutCaseAndZarnIsTheDefault) {
  Font("ZARN.QFN", Qfn(50, {{10, 0}}));
  Font("abc.qfn", Qfn(40, {{7, 0}}));
  Font("Beta.Qfn", Qfn(30, {{5, 0}}));
  Font(".hidden.QFN", Qfn(30, {}));
  LoadQfnFonts();
  ASSERT_EQ(gStrokeFontCount, 3);
  EXPECT_EQ(TrimmedStrokeFontName(0), "ABC");
  EXPECT_EQ(TrimmedStrokeFontName(1), "BETA");
  EXPECT_EQ(TrimmedStrokeFontName(2), "ZARN");
  EXPECT_EQ(gStrokeFont[0].name.size(), kStrokeFontNameLength);
  EXPECT_EQ(gDefaultStrokeFont, 2);
  // Each font got its own file, whatever the case of its name on disk.
  EXPECT_EQ(gStrokeFont[0].designHeight, 40);
  EXPECT_EQ(gStrokeFont[1].designHeight, 30);
  EXPECT_EQ(gStrokeFont[2].designHeight, 50);
  EXPECT_EQ(Glyph(0, 0).advance, 7);
  EXPECT_EQ(Glyph(2, 0).advance, 10);
  // The byte areas are as long as the longest file.
  EXPECT_EQ(gStrokeBytes[0].size(), Qfn(50, {{10, 0}}).size());
}

TEST_F(StrokeFontsTest, WithoutZarnTheFirstFontIsTheDefault) {
  Font("ZZZ.QFN", Qfn(50, {}));
  Font("MMM.QFN", Qfn(50, {}));
  LoadQfnFonts();
  EXPECT_EQ(gStrokeFontCount, 2);
  EXPECT_EQ(gDefaultStrokeFont, 0);
  EXPECT_EQ(TrimmedStrokeFontName(0), "MMM");
}

TEST_F(StrokeFontsTest, GlyphAndFontExtents) {
  const Bytes abovePoints = {20, 0, 130, 138, 12, 20};           // y 10 and 20, above H = 50
  const Bytes deep = {22, 0, 128, 178, 5, 63, 9, 30};             // y 50, 63, 30
  const Bytes endsEarly = {9, 0, 129, 140, 64, 0, 3, 63};         // end pair hides y = 63
  const Bytes tooShort = {5, 0};                                  // advance only
  Font("ZARN.QFN", Qfn(50, {tooShort, {}, abovePoints, deep, endsEarly}));
  LoadQfnFonts();
  ASSERT_EQ(gStrokeFontCount, 1);
  // Advance only: no points, the base line gives top and bottom 0.
  EXPECT_EQ(Glyph(0, 0).top, 0);
  EXPECT_EQ(Glyph(0, 0).bottom, 0);
  EXPECT_EQ(Glyph(0, 0).advance, 5);
  EXPECT_EQ(Glyph(0, 1).count, 0);
  EXPECT_EQ(Glyph(0, 1).advance, 0);
  // All points above the base line: top 40, bottom 0.
  EXPECT_EQ(Glyph(0, 2).top, 40);
  EXPECT_EQ(Glyph(0, 2).bottom, 0);
  // A point at y = 63 with H = 50 reaches 13 below the base line.
  EXPECT_EQ(Glyph(0, 3).top, 20);
  EXPECT_EQ(Glyph(0, 3).bottom, -13);
  // A pair with first byte 64 ends the glyph though bytes follow.
  EXPECT_EQ(Glyph(0, 4).top, 38);
  EXPECT_EQ(Glyph(0, 4).bottom, 0);
  EXPECT_EQ(Glyph(0, 4).start, 2 + 0 + 6 + 8);
  EXPECT_EQ(Glyph(0, 4).count, 8);
  for (int k = 5; k < kStrokeGlyphCount; ++k) {
    EXPECT_EQ(Glyph(0, k).count, 0);
    EXPECT_EQ(Glyph(0, k).top, 0);
  }
  EXPECT_EQ(gStrokeFont[0].top, 40);
  EXPECT_EQ(gStrokeFont[0].bottom, -13);
  EXPECT_EQ(gStrokeFont[0].fullHeight, 63);
  EXPECT_EQ(gStrokeFont[0].designHeight, 50);
}

TEST_F(StrokeFontsTest, MalformedFilesLoadWithoutHarm) {
  Font("EMPTY.QFN", "");
  std::string cut = Qfn(50, {{10, 0, 129, 129}});
  cut += std::string("\xF0\x00\x05", 3);  // a count past the data
  Font("CUT.QFN", cut);
  // Glyphs beyond the first 32,000 bytes are missing.
  std::vector<Bytes> big(224, Bytes(200, 1));
  for (auto& g : big) g[0] = 9;
  Font("LONG.QFN", Qfn(50, big));
  LoadQfnFonts();
  ASSERT_EQ(gStrokeFontCount, 3);
  ASSERT_EQ(TrimmedStrokeFontName(0), "CUT");
  EXPECT_EQ(Glyph(0, 0).count, 4);
  EXPECT_EQ(Glyph(0, 1).count, 0);
  ASSERT_EQ(TrimmedStrokeFontName(1), "EMPTY");
  EXPECT_EQ(gStrokeFont[1].designHeight, 0);
  EXPECT_EQ(Glyph(1, 0).count, 0);
  ASSERT_EQ(TrimmedStrokeFontName(2), "LONG");
  // (32000 - 4) / 202 entries fit whole.
  const int whole = (32000 - 4) / 202;
  EXPECT_EQ(Glyph(2, whole - 1).count, 200);
  EXPECT_EQ(Glyph(2, whole).count, 0);
  EXPECT_EQ(Glyph(2, whole).advance, 0);
  EXPECT_EQ(gStrokeBytes[2].size(), 32000u);
}

// The fonts the build makes from the Hershey fonts.
TEST_F(StrokeFontsTest, GeneratedFontsLoadWithLettersAndUmlauts) {
  for (const char* name : {"ZARN.QFN", "DUPLEX.QFN", "SCRIPT.QFN"}) folders.CopyProgramDataFile(name);
  LoadQfnFonts();
  ASSERT_EQ(gStrokeFontCount, 3);
  EXPECT_EQ(TrimmedStrokeFontName(0), "DUPLEX");
  EXPECT_EQ(TrimmedStrokeFontName(1), "SCRIPT");
  EXPECT_EQ(TrimmedStrokeFontName(2), "ZARN");
  EXPECT_EQ(gDefaultStrokeFont, 2);
  const std::string oem = Utf8ToOem("AZaz09ÄÖÜäöüß°");
  for (int f = 0; f < 3; ++f) {
    const int H = gStrokeFont[static_cast<size_t>(f)].designHeight;
    EXPECT_GT(H, 30) << f;
    EXPECT_LT(H, 63) << f;
    EXPECT_GT(Glyph(f, 0).advance, 0) << "space of font " << f;
    for (unsigned char c : oem) {
      const StrokeGlyphRecord& g = Glyph(f, c - 32);
      EXPECT_GE(g.count, 6) << "font " << f << " character " << int(c);
      EXPECT_GT(g.advance, 0) << "font " << f << " character " << int(c);
      EXPECT_GT(g.top, 0) << "font " << f << " character " << int(c);
    }
    // Capitals stand on the base line; "g" reaches below it.
    EXPECT_EQ(Glyph(f, 'E' - 32).bottom, 0) << f;
    EXPECT_LT(Glyph(f, 'g' - 32).bottom, 0) << f;
    // The umlaut's dots reach above its base letter.
    EXPECT_GT(Glyph(f, static_cast<unsigned char>(oem[6]) - 32).top, Glyph(f, 'A' - 32).top) << f;
  }
}

}  // namespace
