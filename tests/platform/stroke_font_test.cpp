// The shared decoder of stroke-font glyph bytes and the QFN parser, on
// hand-made bytes and on real files in a temporary folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <tuple>
#include <vector>

#include "platform/stroke_font.h"

namespace {

using Bytes = std::vector<uint8_t>;

struct Visit {
  int x, y;
  bool draw;
  bool operator==(const Visit&) const = default;
};

std::vector<Visit> Walk(const Bytes& glyph) {
  std::vector<Visit> out;
  ForEachStrokePoint(glyph.data(), glyph.size(), [&](int x, int y, bool draw) { out.push_back({x, y, draw}); });
  return out;
}

// A QFN file: design height, two unread bytes, then one entry per glyph.
Bytes Qfn(int16_t height, const std::vector<Bytes>& glyphs) {
  Bytes b = {static_cast<uint8_t>(height & 0xFF), static_cast<uint8_t>((height >> 8) & 0xFF), 0xAA, 0xBB};
  for (const Bytes& g : glyphs) {
    b.push_back(static_cast<uint8_t>(g.size() & 0xFF));
    b.push_back(static_cast<uint8_t>(g.size() >> 8));
    b.insert(b.end(), g.begin(), g.end());
  }
  return b;
}

TEST(StrokeDecoder, PairsMoveDrawOrEndTheGlyph) {
  struct Case {
    uint8_t b1, b2;
    StrokeStep step;
    int x, y;
  };
  const Case cases[] = {
      {128, 128, StrokeStep::kMove, 0, 0},   {191, 191, StrokeStep::kMove, 63, 63},
      {130, 170, StrokeStep::kMove, 2, 42},  {0, 0, StrokeStep::kDraw, 0, 0},
      {63, 50, StrokeStep::kDraw, 63, 50},   {64, 10, StrokeStep::kEnd, 0, 0},
      {127, 10, StrokeStep::kEnd, 0, 0},     {192, 10, StrokeStep::kEnd, 0, 0},
      {255, 10, StrokeStep::kEnd, 0, 0},
  };
  for (const Case& c : cases) {
    int x = 0, y = 0;
    EXPECT_EQ(DecodeStrokePair(c.b1, c.b2, x, y), c.step) << int(c.b1);
    if (c.step != StrokeStep::kEnd) {
      EXPECT_EQ(x, c.x) << int(c.b1);
      EXPECT_EQ(y, c.y) << int(c.b1);
    }
  }
}

TEST(StrokeDecoder, WalkSkipsAdvanceStopsAtEndPairAndAtTheLastByte) {
  // Advance 20, unread byte, move to (1, 2), draw to (10, 40), end pair, a
  // draw that must not be seen.
  EXPECT_EQ(Walk({20, 99, 129, 130, 10, 40, 64, 0, 5, 5}),
            (std::vector<Visit>{{1, 2, false}, {10, 40, true}}));
  // An odd byte count: the last byte is not half a pair.
  EXPECT_EQ(Walk({20, 0, 129, 130, 7}), (std::vector<Visit>{{1, 2, false}}));
  EXPECT_TRUE(Walk({20, 0}).empty());
  EXPECT_TRUE(Walk({20}).empty());
  EXPECT_TRUE(Walk({}).empty());
}

TEST(QfnParser, EntriesFollowOneAnotherFromCharacter32) {
  const Bytes space = {12, 0};
  const Bytes bang = {8, 0, 132, 128, 4, 40};
  QfnFont f;
  const Bytes file = Qfn(50, {space, {}, bang});
  ParseQfn(file.data(), file.size(), f);
  EXPECT_EQ(f.designHeight, 50);
  EXPECT_EQ(f.glyphs[0].count, 2);
  EXPECT_EQ(f.glyphs[0].advance, 12);
  EXPECT_EQ(f.glyphs[0].start, 0);
  // An entry of count 0 takes its two bytes and yields an empty glyph.
  EXPECT_EQ(f.glyphs[1].count, 0);
  EXPECT_EQ(f.glyphs[1].advance, 0);
  EXPECT_EQ(f.glyphs[2].start, 2);
  EXPECT_EQ(f.glyphs[2].count, 6);
  EXPECT_EQ(f.glyphs[2].advance, 8);
  EXPECT_EQ(f.bytes, (Bytes{12, 0, 8, 0, 132, 128, 4, 40}));
  for (size_t k = 3; k < kStrokeGlyphCount; ++k) EXPECT_EQ(f.glyphs[k].count, 0) << k;
}

TEST(QfnParser, MalformedDataStopsSafely) {
  QfnFont f;
  // Empty and too short for a design height.
  ParseQfn(nullptr, 0, f);
  EXPECT_EQ(f.designHeight, 0);
  EXPECT_TRUE(f.bytes.empty());
  const Bytes one = {7};
  ParseQfn(one.data(), one.size(), f);
  EXPECT_EQ(f.designHeight, 0);

  // A count past the end of the data: that glyph stays empty, reading ends.
  Bytes cut = Qfn(40, {{10, 0, 129, 129}});
  cut.push_back(200);  // count 200 ...
  cut.push_back(0);
  cut.push_back(5);    // ... but one byte follows
  ParseQfn(cut.data(), cut.size(), f);
  EXPECT_EQ(f.glyphs[0].count, 4);
  EXPECT_EQ(f.glyphs[1].count, 0);
  EXPECT_EQ(f.glyphs[1].advance, 0);
  EXPECT_EQ(f.bytes.size(), 4u);

  // A count of 32768 and above is just a count past the data.
  Bytes huge = Qfn(40, {});
  huge.push_back(0x00);
  huge.push_back(0x80);
  huge.insert(huge.end(), 100, 1);
  ParseQfn(huge.data(), huge.size(), f);
  EXPECT_EQ(f.glyphs[0].count, 0);

  // More than 224 entries: the reading stops after the 224th.
  std::vector<Bytes> many(300, Bytes{3, 0});
  const Bytes big = Qfn(40, many);
  ParseQfn(big.data(), big.size(), f);
  EXPECT_EQ(f.glyphs[kStrokeGlyphCount - 1].count, 2);
  EXPECT_EQ(f.bytes.size(), 2u * kStrokeGlyphCount);

  // A lone byte after the last entry cannot be a count.
  Bytes tail = Qfn(40, {{3, 0}});
  tail.push_back(9);
  ParseQfn(tail.data(), tail.size(), f);
  EXPECT_EQ(f.glyphs[0].count, 2);
  EXPECT_EQ(f.glyphs[1].count, 0);
}

class QfnFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("qfn-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                                    "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::string Write(const std::string& name, const Bytes& bytes) {
    const auto p = dir / name;
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                             static_cast<std::streamsize>(bytes.size()));
    return p.string();
  }
  std::filesystem::path dir;
};

TEST_F(QfnFolder, ReadsOnlyTheFirst32000Bytes) {
  Bytes big(40000, 1);
  const std::string path = Write("BIG.QFN", big);
  Bytes data;
  ASSERT_TRUE(ReadQfnFileBytes(path, data));
  EXPECT_EQ(data.size(), kQfnMaxBytes);
  EXPECT_FALSE(ReadQfnFileBytes((dir / "NONE.QFN").string(), data));
  EXPECT_TRUE(data.empty());
}

TEST_F(QfnFolder, ListsQfnFilesInAnyCaseWithoutHiddenOnesOrFolders) {
  Write("ZARN.QFN", Bytes(10, 0));
  Write("abc.qfn", Bytes(3, 0));
  Write("Mixed.Qfn", Bytes(1, 0));
  Write(".hidden.QFN", Bytes(1, 0));
  Write("notes.txt", Bytes(1, 0));
  Write("QFN", Bytes(1, 0));
  std::filesystem::create_directories(dir / "folder.QFN");
  std::vector<std::tuple<std::string, int64_t>> found;
  for (const auto& f : ListQfnFiles(dir.string())) found.emplace_back(f.name, f.size);
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, (std::vector<std::tuple<std::string, int64_t>>{{"Mixed.Qfn", 1}, {"ZARN.QFN", 10}, {"abc.qfn", 3}}));
  EXPECT_TRUE(ListQfnFiles((dir / "missing").string()).empty());
}

}  // namespace
