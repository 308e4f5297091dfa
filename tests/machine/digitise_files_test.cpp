// The files of digitising: surface point lines, names and folders of the
// save steps, the binary STL of a height grid and of a rotation scan.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

#include "core/text/res_text.h"
#include "machine/digitise/digitise_state.h"
#include "machine/digitise/point_files.h"
#include "machine/digitise/rotation_stl.h"
#include "support/test_folders.h"

namespace {

uint32_t U32(const std::string& b, size_t at) {
  uint32_t v = 0;
  std::memcpy(&v, b.data() + at, 4);
  return v;
}

float F32(const std::string& b, size_t at) {
  float v = 0;
  std::memcpy(&v, b.data() + at, 4);
  return v;
}

// The normal of facet k (from 0).
std::array<float, 3> Normal(const std::string& b, size_t k) {
  const size_t at = 84 + 50 * k;
  return {F32(b, at), F32(b, at + 4), F32(b, at + 8)};
}

std::vector<SurfacePointRecord> SerpentineGrid(int32_t a, int32_t b, int32_t height) {
  // a points per line along X, b lines along Y, serpentine.
  std::vector<SurfacePointRecord> p;
  for (int32_t j = 0; j < b; ++j)
    for (int32_t i = 0; i < a; ++i) p.push_back({0, (j % 2 == 0 ? i : a - 1 - i) * 100, j * 100, height});
  return p;
}

TEST(DigitisePointFileTest, LinesInMillimetresWithoutTrailingZeros) {
  struct Case {
    SurfacePointRecord p;
    int indent;
    const char* line;
  } cases[] = {
      {{0, 1250, -305, 0}, 0, "12.5, -3.05, 0"},
      {{0, 100, 5, -100}, 0, "1, 0.05, -1"},
      {{0, 1250, -305, 0}, 14, "              12.5, -3.05, 0"},
  };
  for (const Case& c : cases) EXPECT_EQ(SurfacePointLine(c.p, c.indent), c.line);
}

TEST(DigitisePointFileTest, FileHasCrLfLinesAndReplacesTheOldOne) {
  TestFolders folders;
  const std::string path = folders.temp() + "/points.txt";
  std::ofstream(path) << "an older and much longer file than the new one\n";
  const std::vector<SurfacePointRecord> points{{0, 1250, -305, 0}, {0, 100, 5, -100}, {0, 7, 7, 7}};
  int16_t rt = 0;
  ASSERT_TRUE(WriteSurfacePointFile(path, points, 1, 14, rt));
  EXPECT_EQ(ReadWholeFile(path), "              12.5, -3.05, 0\r\n              1, 0.05, -1\r\n");
  // A folder that does not exist: a runtime error, nothing written.
  EXPECT_FALSE(WriteSurfacePointFile(folders.temp() + "/none/x.txt", points, 2, 0, rt));
  EXPECT_EQ(rt, 76);
}

TEST(DigitisePointFileTest, ExtensionsAndFolders) {
  struct Case {
    const char* name;
    const char* ext;
    const char* result;
  } cases[] = {
      {"/a/KeinName", ".txt", "/a/KeinName.txt"}, {"/a/teil.TXT", ".txt", "/a/teil.TXT"},
      {"/a/teil.stl", ".txt", "/a/teil.stl.txt"}, {"/a/teil", ".stl", "/a/teil.stl"},
      {"/a/teil.StL", ".stl", "/a/teil.StL"},
  };
  for (const Case& c : cases) EXPECT_EQ(WithExtension(c.name, c.ext), c.result) << c.name;
  EXPECT_EQ(FolderOfPath("/data/stl/teil.stl"), "/data/stl");
  EXPECT_EQ(FolderOfPath("teil.stl"), "");
}

TEST(DigitiseStlTest, HeaderIsEightyBytesPaddedWithZeros) {
  TestFolders folders;
  const std::string path = folders.temp() + "/g.stl";
  int16_t rt = 0;
  ASSERT_TRUE(WriteSurfaceGridStl(1, 5, SerpentineGrid(1, 5, 0), path, rt));
  const std::string b = ReadWholeFile(path);
  ASSERT_EQ(b.size(), 84u);  // one point per line: no facets
  EXPECT_EQ(U32(b, 80), 0u);
  const std::string text = StlHeaderText();
  ASSERT_LT(text.size(), 80u);
  EXPECT_EQ(b.substr(0, text.size()), text);
  EXPECT_EQ(text.rfind(std::string("Binary STL-File by ") + kProductName + ", ", 0), 0u);
  for (size_t i = text.size(); i < 80; ++i) EXPECT_EQ(b[i], '\0');
  // A text of one character is padded all the same.
  std::vector<uint8_t> bytes(80, 0xAA);
  StringToByteArray("x", bytes, 1, 0);
  EXPECT_EQ(bytes[0], 'x');
  EXPECT_EQ(bytes[79], 0);
}

// The three fill modes, and what leaves the array as it was.
TEST(DigitiseStlTest, StringToByteArrayModes) {
  using Bytes = std::vector<uint8_t>;
  struct Case {
    const char* name;
    std::string text;
    int16_t mode;
    Bytes before, after;
  };
  const Case cases[] = {
      {"0 short text", "AB", 0, Bytes(4, 0xAA), {65, 66, 0xAA, 0xAA}},
      {"0 long text", "ABCDE", 0, Bytes(3, 0xAA), {65, 66, 67}},
      {"1 padded", "AB", 1, Bytes(4, 0xAA), {65, 66, 0, 0}},
      {"1 cut", "ABCDE", 1, Bytes(3, 0xAA), {65, 66, 67}},
      {"2 resized down", "ABC", 2, Bytes(6, 0xAA), {65, 66, 67}},
      {"2 resized up", "ABC", 2, Bytes{}, {65, 66, 67}},
      {"2 ANSI code", "\xc3\x84x", 2, Bytes{}, {0xC4, 'x'}},
      {"empty text", "", 1, Bytes(2, 0xAA), Bytes(2, 0xAA)},
      {"empty text 2", "", 2, Bytes(2, 0xAA), Bytes(2, 0xAA)},
      {"other mode", "AB", 3, Bytes(2, 0xAA), Bytes(2, 0xAA)},
  };
  for (const Case& c : cases) {
    Bytes bytes = c.before;
    StringToByteArray(c.text, bytes, c.mode, 0);
    EXPECT_EQ(bytes, c.after) << c.name;
  }
}

TEST(DigitiseStlTest, GridFacetsPointUpAndCountMatches) {
  TestFolders folders;
  struct Case {
    int32_t a, b;
    uint32_t facets;
  } cases[] = {{3, 2, 4}, {2, 3, 4}, {11, 11, 200}, {1, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.a << "x" << c.b);
    const std::string path = folders.temp() + "/grid.stl";
    int16_t rt = 0;
    // Lines run along the longer side: a x b points as the area writes them.
    std::vector<SurfacePointRecord> pts = c.a >= c.b ? SerpentineGrid(c.a, c.b, 0) : SerpentineGrid(c.b, c.a, 0);
    if (c.a < c.b)
      for (auto& p : pts) std::swap(p.x, p.y);
    ASSERT_TRUE(WriteSurfaceGridStl(c.a, c.b, pts, path, rt));
    const std::string b = ReadWholeFile(path);
    EXPECT_EQ(U32(b, 80), c.facets);
    ASSERT_EQ(b.size(), 84u + 50u * c.facets);
    for (size_t k = 0; k < c.facets; ++k) {
      const auto n = Normal(b, k);
      EXPECT_FLOAT_EQ(n[2], 1.0f) << "facet " << k;
      EXPECT_EQ(b[84 + 50 * k + 48], '\0');
    }
  }
}

TEST(DigitiseStlTest, DegenerateFacetIsWrittenWithZeroNormal) {
  TestFolders folders;
  const std::string path = folders.temp() + "/line.stl";
  // 2 x 2 points: the corners of the first facet on one line.
  std::vector<SurfacePointRecord> pts{{0, 0, 0, 0}, {0, 100, 0, 0}, {0, 0, 100, 0}, {0, 200, 0, 0}};
  int16_t rt = 0;
  ASSERT_TRUE(WriteSurfaceGridStl(2, 2, pts, path, rt));
  const std::string b = ReadWholeFile(path);
  ASSERT_EQ(U32(b, 80), 2u);
  ASSERT_EQ(b.size(), 184u);
  const auto n = Normal(b, 0);
  EXPECT_EQ(n[0], 0.0f);
  EXPECT_EQ(n[1], 0.0f);
  EXPECT_EQ(n[2], 0.0f);
}

TEST(DigitiseStlTest, FailedWriteKeepsTheOldFile) {
  TestFolders folders;
  const std::string path = folders.temp() + "/keep.stl";
  std::ofstream(path) << "old";
  StlFile file;
  ASSERT_TRUE(BeginStlFile(path, 3, file));
  FacetTriangle t{};
  WriteStlFacet(file, t, 0, 0, 100);
  int16_t rt = 0;
  // Fewer facets than announced: the file is not put in place.
  EXPECT_FALSE(EndStlFile(file, rt));
  EXPECT_EQ(ReadWholeFile(path), "old");
}

// Rows of n points at the given heights, one per angle step of 36000 / rows.
std::vector<RotationScanRecord> Scan(int32_t rows, int32_t n, int32_t height) {
  std::vector<RotationScanRecord> g;
  for (int32_t r = 0; r < rows; ++r)
    for (int32_t j = 0; j < n; ++j) {
      const int32_t pos = (r % 2 == 0 ? j : n - 1 - j) * 1000;
      g.push_back({r, pos, height, r * (36000 / rows)});
    }
  return g;
}

TEST(DigitiseRotationGridTest, ClosingRowKeepsTheSerpentine) {
  for (int32_t rows : {4, 5}) {
    SCOPED_TRACE(rows);
    std::vector<RotationScanRecord> g = Scan(rows, 3, 500);
    AppendClosingRotationRow(g, rows);
    ASSERT_EQ(g.size(), static_cast<size_t>(3 * (rows + 1)));
    // The closing row continues the serpentine: its first point lies where
    // the last scanned row ended.
    const RotationScanRecord& lastScanned = g[static_cast<size_t>(3 * rows - 1)];
    EXPECT_EQ(g[static_cast<size_t>(3 * rows)].position, lastScanned.position);
    for (int j = 0; j < 3; ++j) {
      EXPECT_EQ(g[static_cast<size_t>(3 * rows + j)].row, rows);
      EXPECT_EQ(g[static_cast<size_t>(3 * rows + j)].angle, 0);
    }
  }
}

TEST(DigitiseRotationGridTest, HeightsBecomeRadiiAboutTheAxis) {
  const std::vector<RotationScanRecord> g{{0, 0, 0, 0}, {0, 100, -300, 0}, {0, 200, 500, 9000}};
  std::vector<RotationPointRecord> p;
  ConvertRotationGridToCartesian(g, p);
  EXPECT_FLOAT_EQ(p[0].z, 1.0f);  // height 0: radius 0.01 mm
  EXPECT_FLOAT_EQ(p[1].z, -300.0f);  // below the zero: the far side
  EXPECT_NEAR(p[2].y, 500.0f, 0.01);
  EXPECT_NEAR(p[2].z, 0.0f, 0.01);
  EXPECT_FLOAT_EQ(p[2].x, 200.0f);
}

TEST(DigitiseRotationGridTest, CylinderNormalsPointOutwardAndCapsAlongTheAxis) {
  TestFolders folders;
  std::vector<RotationScanRecord> g = Scan(4, 3, 500);
  AppendClosingRotationRow(g, 4);
  std::vector<RotationPointRecord> p, startRing, endRing;
  ConvertRotationGridToCartesian(g, p);
  ExtractRotationEndRings(2000, 0, p, startRing, endRing);
  ASSERT_EQ(startRing.size(), 4u);
  ASSERT_EQ(endRing.size(), 4u);
  std::vector<CapFacetRecord> startCap, endCap;
  BuildStartCapFacets(startCap, startRing);
  BuildEndCapFacets(endCap, endRing);
  const std::string path = folders.temp() + "/cyl.stl";
  int16_t rt = 0;
  ASSERT_TRUE(WriteRotationGridStl(3, 5, p, path, rt, startCap, endCap));
  const std::string b = ReadWholeFile(path);
  ASSERT_EQ(U32(b, 80), 24u);  // 16 mantle facets and 4 per cap
  ASSERT_EQ(b.size(), 84u + 24u * 50u);
  for (size_t k = 0; k < 16; k += 2) {
    // Facet 1 of every cell: outward means along its own centre's radius.
    const size_t at = 84 + 50 * k + 12;
    const float cy = (F32(b, at + 4) + F32(b, at + 16) + F32(b, at + 28)) / 3;
    const float cz = (F32(b, at + 8) + F32(b, at + 20) + F32(b, at + 32)) / 3;
    const auto n = Normal(b, k);
    EXPECT_GT(n[1] * cy + n[2] * cz, 0) << "facet " << k;
  }
  for (size_t k = 16; k < 20; ++k) EXPECT_NEAR(Normal(b, k)[0], -1.0f, 1e-5);
  for (size_t k = 20; k < 24; ++k) EXPECT_NEAR(Normal(b, k)[0], 1.0f, 1e-5);
}

}  // namespace
