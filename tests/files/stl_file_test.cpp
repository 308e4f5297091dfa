// STL exchange: kind detection, both readers, the import's placement and
// zone element, the writers, number forms and line-end normalisation.
#include "files/stl_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

#include "core/records/byte_io.h"
#include "core/state.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "files/file_commands.h"
#include "files/files_fixture.h"
#include "files/line_ends.h"
#include "files/state.h"
#include "startup/state.h"
#include "support/test_folders.h"

namespace {

// The members are in the order of a binary STL record, so BinaryStl can copy n and v as raw bytes.
// Changing their order or type changes the test files.
struct Facet {
  float n[3];
  float v[3][3];
};

// std::to_string gives six fixed decimals, so 10 is written as "10.000000". Test values that need
// more digits than that would not survive the ASCII form.
std::string AsciiFacet(const Facet& f, const std::string& eol = "\r\n") {
  std::string s = "facet normal " + std::to_string(f.n[0]) + " " + std::to_string(f.n[1]) + " " +
                  std::to_string(f.n[2]) + eol + "  outer loop" + eol;
  for (const auto& v : f.v)
    s += "    vertex " + std::to_string(v[0]) + " " + std::to_string(v[1]) + " " + std::to_string(v[2]) + eol;
  return s + "  endloop" + eol + "endfacet" + eol;
}

// Builds 80 header bytes, a little-endian facet count and 50 bytes per facet, so two facets make
// 84 + 100 = 184 bytes. The floats are copied in the host's byte order, which matches STL on a
// little-endian host.
std::string BinaryStl(const std::vector<Facet>& facets, size_t extra = 0) {
  std::string s(80, 'h');
  uint8_t n[4];
  PutI32LE(n, static_cast<int32_t>(facets.size()));
  s.append(reinterpret_cast<char*>(n), 4);
  for (const Facet& f : facets) {
    // The normal and the vertices fill 12 + 36 = 48 bytes. The zero initialisation supplies the
    // last two, the attribute bytes of the record.
    char b[50] = {};
    std::memcpy(b, f.n, 12);
    std::memcpy(b + 12, f.v, 36);
    s.append(b, 50);
  }
  // The extra bytes are not counted in the facet count, so any value but 0 makes the length
  // disagree with the header.
  return s + std::string(extra, '\0');
}

// Together the two facets span x 10 to 60, y 20 to 45 and z -5 to 15, a box of 50 by 25 by 20. The
// sizes and positions expected in the tests below follow from these numbers.
const Facet kLow{{0, 0, 1}, {{10, 20, -5}, {60, 20, -5}, {10, 45, 15}}};
const Facet kHigh{{0, 0, -1}, {{60, 45, 15}, {10, 45, 15}, {60, 20, -5}}};

class StlFileTest : public FilesTest {
 protected:
  std::string Write(const std::string& name, const std::string& bytes) { return folders.WriteFile(name, bytes); }
  // Returns the record added last, by value, so a test can change it without touching the store.
  // There must be at least one element, or the index becomes -1.
  ElementRecord LastElement() { return Element(gElementCount - 1); }
};

TEST_F(StlFileTest, DetectionByTheFirstPiecesOrTheExactLength) {
  struct Case {
    const char* name;
    std::string bytes;
    int16_t kind;
  };
  // The same text is found on the fifth CR LF line but not on the sixth, while with bare LF it is
  // found even on the tenth. This one also has leading blanks and mixed case, which must not
  // matter.
  const std::string fifthCrLf = "a\r\nb\r\nc\r\nd\r\n  Facet Normal 0 0 1\r\n";
  const std::string sixthCrLf = "a\r\nb\r\nc\r\nd\r\ne\r\nfacet normal 0 0 1\r\n";
  const std::string tenthLf = "1\n2\n3\n4\n5\n6\n7\n8\n9\nfacet normal 0 0 1\n";
  const Case cases[] = {
      {"fifth", fifthCrLf, kStlAscii},
      {"sixth", sixthCrLf, kStlNone},
      {"tenth", tenthLf, kStlAscii},
      {"binary", BinaryStl({kLow, kHigh}), kStlBinary},
      {"trailing", BinaryStl({kLow}, 1), kStlNone},
      {"short", std::string(84, '\0'), kStlNone},
  };
  // "trailing" is 135 bytes where one facet needs 134. "short" has a count of 0 and so exactly the
  // 84 bytes that count calls for, yet it must not pass as binary.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DetectStlFileKind(Write(std::string(c.name) + ".stl", c.bytes)), c.kind);
  }
  // A path that cannot be opened gives the same answer as a file of neither kind, so a caller
  // cannot tell the two apart by this result.
  EXPECT_EQ(DetectStlFileKind(Path("missing.stl")), kStlNone);
}

TEST_F(StlFileTest, ImportMovesTheModelToTheOriginAndFramesIt) {
  gCurrentLayer = 3;
  // Both kinds carry the same facets and must give identical triangles and zones, so one set of
  // expectations serves both readers.
  for (const int16_t kind : {kStlAscii, kStlBinary}) {
    SCOPED_TRACE(kind);
    const std::string bytes =
        kind == kStlAscii ? "solid x\r\n" + AsciiFacet(kLow) + AsciiFacet(kHigh) + "endsolid x\r\n" : BinaryStl({kLow, kHigh});
    // Taken anew in each pass, because the second import appends behind the triangles of the
    // first.
    const int32_t first = gTriangleCount;
    ImportStlModel(kind, Write("m.stl", bytes), 100, 200, -1);
    ASSERT_EQ(gTriangleCount, first + 2);
    const TriangleRecord t = Triangle(first);
    // The model is shifted by its lowest x and y and its highest z: (10, 20, -5) becomes (10 - 10,
    // 20 - 20, -5 - 15) = (0, 0, -20). The top of the model therefore lies at z = 0.
    EXPECT_EQ(t.x1, 0.0f);
    EXPECT_EQ(t.y1, 0.0f);
    EXPECT_EQ(t.z1, -20.0f);
    EXPECT_EQ(t.nz, 1.0f) << "normals stay";
    const ElementRecord z = LastElement();
    EXPECT_EQ(z.type, kElZoneStl);
    EXPECT_EQ(z.layer, 3);
    EXPECT_EQ(z.color, gLayerColors[3]);
    EXPECT_EQ(z.x1, 100);
    EXPECT_EQ(z.y1, 200);
    // The zone's size is in hundredths: the x extent of 50 becomes 5000 and the y extent of 25
    // becomes 2500.
    EXPECT_EQ(z.x2, 5000);
    EXPECT_EQ(z.y2, 2500);
    EXPECT_EQ(z.triFirst, first);
    // triLast is inclusive, so two triangles end at first + 1.
    EXPECT_EQ(z.triLast, first + 1);
    EXPECT_EQ(z.stlScaleX, 1.0f);
    EXPECT_FLOAT_EQ(z.angle2, 1.570796f);
    EXPECT_EQ(z.word112, 250);
    // The import must also update the current zone element, not only the stored record.
    EXPECT_EQ(gCurrentZoneElement.triFirst, first);
  }
}

// More facets than the reader takes from the file at a time, and than the
// triangle store's first block holds where blocks are small: every facet
// lands in order, none twice, none left out at a piece's edge.
TEST_F(StlFileTest, ALongBinaryFileReadsEveryFacetInOrder) {
  constexpr int kFacets = 5003;
  std::vector<Facet> facets;
  for (int k = 0; k < kFacets; ++k) {
    // Facet k carries its own number as x, so a lost, doubled or swapped facet shows at once. The
    // lowest x and y and the highest z are all 0, so the import's shift changes nothing and the
    // stored values can be compared exactly.
    const float x = static_cast<float>(k);
    facets.push_back(Facet{{0, 0, 1}, {{x, 0, 0}, {x + 1, 0, 0}, {x, 1, -1}}});
  }
  const int32_t first = gTriangleCount;
  ImportStlModel(kStlBinary, Write("long.stl", BinaryStl(facets)), 0, 0, -1);
  ASSERT_EQ(gTriangleCount, first + kFacets);
  for (int k = 0; k < kFacets; ++k) {
    const TriangleRecord t = Triangle(first + k);
    ASSERT_EQ(t.x1, static_cast<float>(k)) << k;
    ASSERT_EQ(t.x2, static_cast<float>(k + 1)) << k;
    ASSERT_EQ(t.z3, -1.0f) << k;
  }
  EXPECT_EQ(LastElement().triLast, first + kFacets - 1);
}

TEST_F(StlFileTest, WidthRoundsToWholeHundredths) {
  // 12.346 is 1234.6 hundredths and must become 1235, 12.344 is 1234.4 and must become 1234.
  // Cutting off the fraction would give 1234 for both, so the first pair tells rounding from
  // truncation.
  for (const auto& [extent, width] : {std::pair{12.346f, 1235}, std::pair{12.344f, 1234}}) {
    const Facet f{{0, 0, 1}, {{0, 0, 0}, {extent, 0, 0}, {0, 1, 0}}};
    ImportStlModel(kStlBinary, Write("w.stl", BinaryStl({f})), 0, 0, 0);
    EXPECT_EQ(LastElement().x2, width) << extent;
  }
}

TEST_F(StlFileTest, AsciiReaderSkipsDegenerateFacetsAndSplitsAFourthVertex) {
  const std::string text =
      "solid s\n"
      "facet normal 0 0 1\n vertex 0 0 0\n vertex 0 0 0\n vertex 1 1 0\nendfacet\n"  // two equal vertices
      "FACET NORMAL 1 2 3\n VERTEX 0 0 0\n VERTEX 1 0 0\n VERTEX 0 1 0\n VERTEX 5 5 5\n VERTEX 6 5 5\n VERTEX 5 6 5\n"
      "endsolid s\n";
  StlExtents e;
  int16_t error = 0;
  // The reader is called directly, without the import's shift, so the coordinates and extents
  // below are those of the text.
  ReadAsciiStlTriangles(Write("a.stl", text), e, error);
  EXPECT_EQ(error, 0);
  // The first facet is dropped for its equal vertices. The second has six vertices, which make two
  // triangles: vertices 1 to 3 and vertices 4 to 6.
  ASSERT_EQ(gTriangleCount, 2);
  EXPECT_EQ(Triangle(1).nx, 1.0f) << "the fourth vertex starts a triangle with the same normal";
  EXPECT_EQ(Triangle(1).x1, 5.0f);
  EXPECT_EQ(e.maxZ, 5.0f);
  EXPECT_EQ(e.minX, 0.0f);
}

// Opened by the user, a file that gives no model says so; the zone
// conversion's own imports (placing 0) say nothing.
TEST_F(StlFileTest, AFileWithoutProperTrianglesLeavesNothingAndSaysSo) {
  const int32_t elements = gElementCount;
  // The first two vertices are equal, so the facet has no area and is skipped without counting as
  // damaged.
  const Facet flat{{0, 0, 1}, {{1, 1, 1}, {1, 1, 1}, {2, 2, 2}}};
  const struct {
    const char* name;
    int16_t kind;
    std::string path;
    int16_t placing;
    std::string box;  // empty: no box
  } cases[] = {
      {"only flat facets", kStlBinary, Write("d.stl", BinaryStl({flat})), -1,
       FormatResText1(texts::kNothingRead, "d.stl")},
      {"an empty binary file", kStlBinary, Write("e.stl", BinaryStl({})), -1,
       FormatResText1(texts::kNothingRead, "e.stl")},
      {"an empty ASCII file", kStlAscii, Write("a.stl", "solid x\r\nendsolid x\r\n"), -1,
       FormatResText1(texts::kNothingRead, "a.stl")},
      {"neither kind", kStlNone, Write("n.stl", "nothing"), -1, FormatResText1(texts::kNothingRead, "n.stl")},
      {"a file that is not there", kStlNone, folders.root() + "/gone.stl", -1,
       FormatResText1(texts::kCannotLoadNamedFile, folders.root() + "/gone.stl")},
      {"the zone conversion's own file", kStlBinary, Write("z.stl", BinaryStl({flat})), 0, ""},
  };
  // The box names just the file when it was read without result, but the full path when the file
  // is missing.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Boxes collect across imports, so the list is emptied before each case for the count of one
    // to hold.
    ui.boxes.clear();
    ImportStlModel(c.kind, c.path, 0, 0, c.placing);
    EXPECT_EQ(gTriangleCount, 0);
    EXPECT_EQ(gElementCount, elements);
    if (c.box.empty()) {
      EXPECT_TRUE(ui.boxes.empty());
    } else {
      ASSERT_EQ(ui.boxes.size(), 1u);
      EXPECT_EQ(ui.boxes[0].prompt, c.box);
    }
  }
}

TEST_F(StlFileTest, FacetsNoDrawingCanHoldAreSkipped) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // All coordinates here are finite: a value can be a valid float and still be out of reach. The
  // infinite and NaN facets below cover what is no finite number at all.
  const Facet far{{0, 0, 1}, {{0, 0, 0}, {1.0e7f, 0, 0}, {0, 1, 0}}};
  const Facet huge{{0, 0, 1}, {{0, 0, 0}, {4.8e26f, 0, 0}, {0, 1, 0}}};
  const Facet infinite{{0, 0, 1}, {{0, 0, 0}, {1, 0, 0}, {0, inf, 0}}};
  const Facet notANumber{{0, 0, 1}, {{0, 0, nan}, {1, 0, 0}, {0, 1, 0}}};
  ImportStlModel(kStlBinary, Write("far.stl", BinaryStl({kLow, far, huge, infinite, notANumber})), 0, 0, -1);
  ASSERT_EQ(gTriangleCount, 1) << "only the facet within reach is kept";
  EXPECT_EQ(LastElement().type, kElZoneStl);
  // The width is 60 - 10 = 50, or 5000 hundredths. Had a refused facet entered the extents before
  // being dropped, the zone would be far wider.
  EXPECT_EQ(LastElement().x2, 5000) << "the zone frames the kept facet alone";
  ASSERT_EQ(ui.boxes.size(), 1u);
  // The four refused facets are counted together and reported in a single box.
  EXPECT_EQ(ui.boxes[0].prompt, FormatResText1(texts::kNotTaken, "4 " + LoadResText(texts::kDamagedFacets)));
}

// A vertex word that is no number ("vertex 0 0 blah") would read as 0: the
// facet is refused as damaged, and the closing box says how many were. A
// normal that is no number, and a facet with two equal vertices, are no
// damage to say.
TEST_F(StlFileTest, AFacetWithAWordThatIsNoNumberIsRefusedAndCounted) {
  const std::string good = "facet normal 0 0 1\n vertex 0 0 0\n vertex 10 0 0\n vertex 0 10 0\nendfacet\n";
  const std::string top = "facet normal 0 0 1\n vertex 0 0 5\n vertex 10 0 5\n vertex 0 10 5\nendfacet\n";
  // Only the third vertex varies, so each case puts its odd word into an otherwise valid facet.
  const auto facet = [](const std::string& third) {
    return "facet normal 0 0 1\n vertex 0 0 0\n vertex 10 0 0\n vertex " + third + "\nendfacet\n";
  };
  const std::string one = LoadResText(texts::kDamagedFacet), many = LoadResText(texts::kDamagedFacets);
  const struct {
    const char* name;
    std::string body;
    int32_t kept;
    std::string box;  // empty: no box
  } cases[] = {
      {"a word for z", good + facet("0 0 blah") + top, 2, FormatResText1(texts::kNotTaken, "1 " + one)},
      {"a decimal comma, a unit, nan", good + facet("0,5 10 0") + facet("0 10mm 0") + facet("nan 10 0"), 1,
       FormatResText1(texts::kNotTaken, "3 " + many)},
      {"every facet damaged", facet("blah 0 0") + facet("0 blah 0"), 0,
       FormatResText1(texts::kNothingRead, "w.stl") + "\n\n" + FormatResText1(texts::kNotTaken, "2 " + many)},
      {"a normal that is no number", "facet normal nan nan nan\n vertex 0 0 0\n vertex 10 0 0\n vertex 0 10 0\n", 1,
       ""},
      {"numbers in every form", good + facet("1e1 +2.5 -.5"), 2, ""},
      {"two equal vertices", good + facet("0 0 0"), 1, ""},
  };
  // A refused facet does not end the reading: in the first case the facet behind it is still kept.
  // When nothing is left, both messages share one box, parted by an empty line.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Sets the store back to empty, so that the count after the import is the number of facets
    // kept in this case alone.
    gTriangleCount = 0;
    ui.boxes.clear();
    ImportStlModel(kStlAscii, Write("w.stl", "solid w\n" + c.body + "endsolid w\n"), 0, 0, -1);
    EXPECT_EQ(gTriangleCount, c.kept);
    if (c.box.empty()) {
      // The streamed text is evaluated only when the check fails, so back() is not called on an
      // empty list.
      EXPECT_TRUE(ui.boxes.empty()) << ui.boxes.back().prompt;
    } else {
      ASSERT_EQ(ui.boxes.size(), 1u);
      EXPECT_EQ(ui.boxes[0].prompt, c.box);
      EXPECT_EQ(ui.boxes[0].title, LoadResText(texts::kStlImportTitle));
    }
  }
  // The zone conversion reads its own files and says nothing.
  gTriangleCount = 0;
  ui.boxes.clear();
  ImportStlModel(kStlAscii, Write("z.stl", "solid z\n" + good + facet("0 0 blah") + "endsolid z\n"), 0, 0, 0);
  EXPECT_EQ(gTriangleCount, 1);
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(StlFileTest, LatheModePlacesTheZoneByTheLatheFlags) {
  gLatheMode = -1;
  DrawingDisplaySettings display;
  display.latheFlags = 2;
  hooks.SetDisplaySettings(display);
  ImportStlModel(kStlBinary, Write("l.stl", BinaryStl({kLow, kHigh})), 0, 0, -1);
  // With these flags the zone is placed by its own size: x1 is minus the full width of 5000, y1
  // minus half the height, -2500 / 2 = -1250.
  EXPECT_EQ(LastElement().x1, -5000);
  EXPECT_EQ(LastElement().y1, -1250);
  // The mode is a global. The checks above are EXPECT, not ASSERT, so a failure still reaches this
  // line and lathe mode does not stay on.
  gLatheMode = 0;
}

TEST(StlNumbersTest, ThreeNumbersAndTheirTexts) {
  struct Case {
    const char* text;
    float x, y, z;
    bool numbers = true;  // every word read a number
  };
  // Words beyond the third are neither read nor judged. With fewer than three words the last one
  // is not taken, so "1 2" gives 1, 0, 0 and still counts as numbers. "1.5mm" yields its leading
  // 1.5 but makes the result false.
  for (const Case& c : {Case{"1 2 3", 1, 2, 3}, Case{"1 2 3 4", 1, 2, 3}, Case{"1  -2.5e1   3", 1, -25, 3},
                        Case{"1 2", 1, 0, 0}, Case{"7", 0, 0, 0}, Case{"a 2 .5", 0, 2, 0.5f, false},
                        Case{"0 0 blah", 0, 0, 0, false}, Case{"1.5mm 2 3", 1.5f, 2, 3, false},
                        Case{"1 2 3 blah", 1, 2, 3}}) {
    SCOPED_TRACE(c.text);
    // The 9s are in none of the expected results, so an output that the parser left unwritten
    // would show.
    float x = 9, y = 9, z = 9;
    EXPECT_EQ(ParseThreeNumbers(c.text, x, y, z), c.numbers);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
    EXPECT_EQ(z, c.z);
  }
  EXPECT_EQ(FormatStlNumber(0.5f), "0.5");
  EXPECT_EQ(FormatStlNumber(-0.25f), "-0.25");
  EXPECT_EQ(FormatStlNumber(12.0f), "12");
  EXPECT_EQ(FormatStlNumber(1.2345678f), "1.234568");
}

TEST_F(StlFileTest, WrittenFilesReadBackAsTheZoneShowsIt) {
  ImportStlModel(kStlBinary, Write("in.stl", BinaryStl({kLow, kHigh})), 0, 0, -1);
  // A copy of the record: the rotation, scale and type set on it below reach the writer without
  // changing the stored zone.
  ElementRecord zone = LastElement();
  // The first argument selects the form: 0 writes binary, 1 writes ASCII.
  ASSERT_TRUE(SaveStlZoneFile(0, zone, Path("out.stl")));
  const std::string binary = ReadWholeFile(Path("out.stl"));
  ASSERT_EQ(binary.size(), 84u + 2 * 50);
  EXPECT_EQ(binary.substr(0, 27), "Binary STL-File by talvo75,");
  ASSERT_TRUE(SaveStlZoneFile(1, zone, Path("out.txt")));
  const std::string ascii = ReadWholeFile(Path("out.txt"));
  EXPECT_EQ(ascii.substr(0, 15), "solid talvo75\r\n");
  EXPECT_NE(ascii.find("facet normal 0 0 1\r\n  outer loop\r\n    vertex 0 0 -20\r\n"), std::string::npos);
  // A zone turned by 90 degrees about Z and scaled by 2 is written with its
  // lowest corner at the origin and its top at z = 0.
  zone.stlRotZ = 90;
  zone.stlScaleX = 2;
  ASSERT_TRUE(SaveStlZoneFile(0, zone, Path("turned.stl")));
  // The reader appends to the triangles already stored, so the check counts from here.
  const int32_t before = gTriangleCount;
  StlExtents e;
  int16_t error = 0;
  ReadBinaryStlTriangles(Path("turned.stl"), e, error);
  EXPECT_EQ(gTriangleCount, before + 2);
  EXPECT_NEAR(e.minX, 0, 1e-4);
  EXPECT_NEAR(e.minY, 0, 1e-4);
  EXPECT_NEAR(e.maxZ, 0, 1e-4);
  // Setting stlScaleX alone doubles y as well: the turn swaps the sides of 50 and 25, and the
  // scale makes them 100 along y and 50 along x.
  EXPECT_NEAR(e.maxX, 50, 1e-3) << "the depth of 25 mm, doubled, now along x";
  EXPECT_NEAR(e.maxY, 100, 1e-3);
  // Another type writes nothing; a file that cannot be written keeps the old one.
  zone.type = kElZoneRectangle;
  // A zone of another type is no failure for the writer, so success alone does not prove that a
  // file exists.
  EXPECT_TRUE(SaveStlZoneFile(0, zone, Path("none.stl")));
  EXPECT_EQ(DetectStlFileKind(Path("none.stl")), kStlNone);
  zone.type = kElZoneStl;
  EXPECT_FALSE(SaveStlZoneFile(0, zone, Path("no/such/folder/x.stl")));
}

TEST_F(StlFileTest, ComputedExtentsFollowScaleAndRotation) {
  ImportStlModel(kStlBinary, Write("in.stl", BinaryStl({kLow, kHigh})), 0, 0, -1);
  StlExtents e;
  // Covers triangles 0 to 1, turned by 90 about Z at scale 1. The turn takes (x, y) to (y, -x), so
  // 50 by 25 becomes x 0 to 25 and y -50 to 0. Unlike the saved file, the result is not moved back
  // to the origin.
  ComputeRotatedTriangleExtents(0, 1, 0, 0, 90, 1, 1, 1, e);
  EXPECT_NEAR(e.minX, 0, 1e-4);
  EXPECT_NEAR(e.maxX, 25, 1e-4);
  EXPECT_NEAR(e.minY, -50, 1e-4);
  EXPECT_NEAR(e.maxY, 0, 1e-4);
}

TEST_F(StlFileTest, LineEndsNormalisedOnlyWithoutCrLf) {
  std::string path = Write("lf.txt", "a\nb\rc");
  bool copied = false;
  // A bare LF and a lone CR each become CR LF. The path is passed as a variable and read again
  // afterwards, because the call may put another file's name into it.
  NormalizeLineEnds(5, path, copied);
  ASSERT_TRUE(copied);
  EXPECT_EQ(ReadWholeFile(path), "a\r\nb\r\nc");
  std::remove(path.c_str());
  std::string crlf = Write("crlf.txt", "a\r\nb\n");
  const std::string kept = crlf;
  // One CR LF is enough to leave the file alone, even though its last line ends in a bare LF.
  // copied is still true from the first call, so the check below proves that the function clears
  // it.
  NormalizeLineEnds(5, crlf, copied);
  EXPECT_FALSE(copied);
  EXPECT_EQ(crlf, kept);
}

TEST_F(StlFileTest, DispatcherOpensAndSavesKind9) {
  const std::string in = Write("disp.stl", BinaryStl({kLow, kHigh}));
  // Scripts the file dialog's answer, so the dispatcher runs from the choice of file to the
  // finished import without a user.
  ui.ScriptFiles({in});
  std::string path;
  int16_t result = 0;
  ShowFileDialogAndDispatch(kFileKindStl, 0, path, result);
  EXPECT_EQ(LastElement().type, kElZoneStl);
  // Must be set before the save call, as the chosen filter entry decides between binary and ASCII
  // there.
  ui.fileFilterIndex = 2;
  ui.ScriptFiles({Path("saved.stl")});
  ShowFileDialogAndDispatch(kFileKindStl, 1, path, result);
  EXPECT_EQ(DetectStlFileKind(Path("saved.stl")), kStlAscii) << "the second filter entry writes ASCII";
}

}  // namespace
