// The surface point-file import: line parsing, the line reader, the rows and
// the zone, sections and contours it creates, and its failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "core/state.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "files/state.h"
#include "model3d/zones/surface_import.h"
#include "model3d/zones/surface_state.h"
#include "startup/state.h"
#include "surface_fixture.h"

namespace {

struct LineCase {
  const char* line;
  SurfacePointLine kind;
  int32_t x, y, z;
};

// A line is read by the file's field rule: x before the first comma (the
// whole line without one), y up to the second, z after it, each the number
// the field begins with and 0 without one (the file format's worked
// examples). A line in which no field begins with a number (a heading) is no
// point, and an empty line is none: neither becomes a point at 0, 0, 0.
TEST(SurfacePointLineTest, TheFieldRule) {
  using K = SurfacePointLine;
  const LineCase cases[] = {
      // The worked examples.
      {"1,2", K::kPoint, 100, 200, 0},
      {"12.5", K::kPoint, 1250, 0, 0},
      {",5,7", K::kPoint, 0, 500, 700},
      {"4,,9", K::kPoint, 400, 0, 900},
      {"7mm,8abc,9", K::kPoint, 700, 800, 900},
      {"1,2,3,4", K::kPoint, 100, 200, 300},
      // The digitiser's ", " and the rounding half up.
      {"1,2,3", K::kPoint, 100, 200, 300},
      {"1, 2, 3", K::kPoint, 100, 200, 300},
      {"  -1.5 ,  2.25  ,-0.004", K::kPoint, -150, 225, 0},
      {"0.006,-0.006,0.005", K::kPoint, 1, -1, 1},
      {"x,5,y", K::kPoint, 0, 500, 0},
      {"1 2,3", K::kPoint, 100, 300, 0},
      {"1,", K::kPoint, 100, 0, 0},
      // Without a comma the whole line is x: the number it begins with.
      {"1.5 -2 3e1", K::kPoint, 150, 0, 0},
      {"\t4\t5  \t6 \r", K::kPoint, 400, 0, 0},
      {"+7 8 9", K::kPoint, 700, 0, 0},
      {"-3", K::kPoint, -300, 0, 0},
      {"1 2", K::kPoint, 100, 0, 0},
      {"12.5mm", K::kPoint, 1250, 0, 0},
      {"1;2;3", K::kPoint, 100, 0, 0},
      {"", K::kEmpty, 0, 0, 0},
      {"  \t ", K::kEmpty, 0, 0, 0},
      // No number in any field.
      {"x,y,z", K::kNotAPoint, 0, 0, 0},
      {",,", K::kNotAPoint, 0, 0, 0},
      {"inf,nan,-", K::kNotAPoint, 0, 0, 0},
      {"X Y Z", K::kNotAPoint, 0, 0, 0},
      {"--1 2 3", K::kNotAPoint, 0, 0, 0},
      {"inf 1 2", K::kNotAPoint, 0, 0, 0},
      {"# Ende", K::kNotAPoint, 0, 0, 0},
      // Beyond what a coordinate holds.
      {"30000000 1 2", K::kOutOfRange, 0, 0, 0},
      {"1,30000000", K::kOutOfRange, 0, 0, 0},
  };
  for (const LineCase& c : cases) {
    SurfacePointRecord p;
    p.row = 5;
    EXPECT_EQ(ParseSurfacePointLine(c.line, p), c.kind) << c.line;
    if (c.kind == K::kOutOfRange) continue;
    EXPECT_EQ(p.x, c.x) << c.line;
    EXPECT_EQ(p.y, c.y) << c.line;
    EXPECT_EQ(p.z, c.z) << c.line;
    EXPECT_EQ(p.row, 5) << c.line;
  }
}

// Answers of the two windows: the settings frmSurface stores, and the size
// frmSurfImport gives (-1: "Abbrechen").
class ScriptedImportDialogs final : public SurfaceImportDialogs {
 public:
  void ShowFrmSurface() override {
    ++surfaceShown;
    gSurfImportElementKind = kind;
    gSurfImportOptimize = optimise;
    gSurfImportNegative = negative;
    gSurfImportAlongY = alongY;
  }
  void ShowFrmSurfImport() override {
    ++sizeShown;
    prompt = SurfImportPromptText();
    gSurfImportSizeAcross = sizeMm < 0 ? 0 : SurfImportSizeOfEntry(sizeMm);
  }
  int16_t kind = 0, optimise = 0, negative = 0, alongY = 0;
  double sizeMm = -1;
  int surfaceShown = 0, sizeShown = 0;
  std::string prompt;
};

class SurfaceImportTest : public SurfaceTest {
 protected:
  void Import(const std::string& content) {
    const int32_t before = gElementCount;
    ImportSurfacePointFile(WriteFile("points.txt", content), dialogs);
    first = before;
  }
  // The contents of section index `row`, in store order.
  std::vector<ElementRecord> Contents(int32_t row) {
    std::vector<ElementRecord> out;
    for (int16_t t : {kElLine, kElPolygon, kElCurveInterpolation, kElCurveApproximation})
      for (const ElementRecord& e : LiveOfType(t))
        if (e.zoneSection == row) out.push_back(e);
    return out;
  }
  ScriptedImportDialogs dialogs;
  int32_t first = 0;
};

// A 3 x 3 grid, rows of y 0, 1 and 2 mm given out of order.
const char* kGrid =
    "0,2,-1\r\n1,2,-1\r\n2,2,-1\r\n"
    "2,0,0\r\n0,0,0\r\n1,0,-2\r\n"
    "0,1,0\r\n1,1,-3\r\n2,1,0\r\n";

TEST_F(SurfaceImportTest, SectionsParallelToXFollowTheFieldTable) {
  gCurrentLayer = 3;
  gMaxZoneId = 4;
  dialogs.kind = 1;  // polygon
  Import(kGrid);
  EXPECT_EQ(dialogs.surfaceShown, 1);
  EXPECT_EQ(dialogs.sizeShown, 0);
  EXPECT_TRUE(ui.boxes.empty());
  ASSERT_EQ(gElementCount, first + 1 + 3 + 3 * 2);

  const ElementRecord& zone = ElementAt(first);
  EXPECT_EQ(zone.type, kElZoneRectangle);
  EXPECT_EQ(zone.layer, 3);
  EXPECT_EQ(zone.zoneId, 5);
  EXPECT_EQ(gMaxZoneId, 5);
  EXPECT_EQ(zone.x1, 0);
  EXPECT_EQ(zone.y1, 0);
  EXPECT_EQ(zone.x2, 200);
  EXPECT_EQ(zone.y2, 200);
  EXPECT_FLOAT_EQ(zone.angle1, 0.0f);
  EXPECT_FLOAT_EQ(zone.angle2, 1.570796f);
  EXPECT_EQ(zone.word112, 250);
  EXPECT_EQ(zone.lineWidth, 1);
  EXPECT_EQ(zone.visible, -1);

  // Section markers from the smallest y, each followed by its contour.
  for (int32_t row = 1; row <= 3; ++row) {
    const ElementRecord marker = ElementAt(first + 1 + (row - 1) * 3);
    EXPECT_EQ(marker.type, kElZoneSection) << row;
    EXPECT_EQ(marker.zoneSection, row);
    EXPECT_EQ(marker.zoneId, 5);
    EXPECT_EQ(marker.color, gLayerColors[10]);
    EXPECT_EQ(marker.y1, (row - 1) * 100);
    EXPECT_EQ(marker.y2, (row - 1) * 100);
    EXPECT_EQ(marker.x1, 0);
    EXPECT_EQ(marker.x2, 200);
    const std::vector<ElementRecord> c = Contents(row);
    ASSERT_EQ(c.size(), 2u) << row;
    for (size_t k = 0; k < c.size(); ++k) {
      EXPECT_EQ(c[k].type, kElPolygon);
      EXPECT_EQ(c[k].runSeq, static_cast<int32_t>(k) + 1);
      EXPECT_EQ(c[k].section, -1);
      EXPECT_EQ(c[k].linePattern, -1);
      EXPECT_EQ(c[k].zoneId, 5);
      EXPECT_EQ(c[k].layer, 3);
    }
  }
  // Row 2 (y = 1 mm): heights 0, -3, 0 shifted so the highest point is 0.
  const std::vector<ElementRecord> r2 = Contents(2);
  EXPECT_EQ(r2[0].x1, 0);
  EXPECT_EQ(r2[0].y1, 0);
  EXPECT_EQ(r2[0].x2, 100);
  EXPECT_EQ(r2[0].y2, -300);
  EXPECT_EQ(r2[1].x2, 200);
  EXPECT_EQ(r2[1].y2, 0);
}

TEST_F(SurfaceImportTest, SectionsParallelToYRunFromTheFarEndAndNegativeFormTurnsHeights) {
  dialogs.alongY = -1;
  dialogs.negative = -1;
  Import(kGrid);
  const ElementRecord& zone = ElementAt(first);
  EXPECT_EQ(zone.y1, 200);  // corner (0, L)
  EXPECT_EQ(zone.x2, 200);
  EXPECT_EQ(zone.y2, 200);
  EXPECT_FLOAT_EQ(zone.angle1, 4.712389f);
  EXPECT_FLOAT_EQ(zone.angle2, 0.0f);
  // Row 1 is x = 0: its section marker stands at x 0 from y L down to 0.
  const ElementRecord marker = ElementAt(first + 1);
  EXPECT_EQ(marker.zoneSection, 1);
  EXPECT_EQ(marker.x1, 0);
  EXPECT_EQ(marker.y1, 200);
  EXPECT_EQ(marker.x2, 0);
  EXPECT_EQ(marker.y2, 0);
  // Row 1 (x = 0) has heights 0, 0, -1 at y 0, 1, 2: u = L - y, h = H - z
  // with the height range H = 3 mm.
  const std::vector<ElementRecord> c = Contents(1);
  ASSERT_EQ(c.size(), 2u);
  EXPECT_EQ(c[0].type, kElLine);
  EXPECT_EQ(c[0].x1, 200);
  EXPECT_EQ(c[0].y1, 300);
  EXPECT_EQ(c[0].x2, 100);
  EXPECT_EQ(c[0].y2, 300);
  EXPECT_EQ(c[1].x2, 0);
  EXPECT_EQ(c[1].y2, 400);
}

TEST_F(SurfaceImportTest, PointOptimisationKeepsTheEndsOfFlatRunsAndDuplicatesGo) {
  // Heights 0 0 0 -1 -1 -1 0 along x, each line twice (the repeats go), and
  // a second row so that the zone has a size across.
  std::string text;
  const int z[7] = {0, 0, 0, -1, -1, -1, 0};
  for (int i = 0; i < 7; ++i) {
    const std::string line = std::to_string(i) + ",0," + std::to_string(z[i]) + "\r\n";
    text += line + line;
  }
  text += "0,5,0\r\n1,5,0\r\n";
  dialogs.kind = 2;
  dialogs.optimise = -1;
  Import(text);
  const std::vector<ElementRecord> c = Contents(1);
  // Kept points 1, 3, 4, 6, 7: x 0, 2, 3, 5, 6.
  ASSERT_EQ(c.size(), 4u);
  EXPECT_EQ(c[0].type, kElCurveInterpolation);
  const int32_t xs[5] = {0, 200, 300, 500, 600};
  for (size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(c[k].x1, xs[k]);
    EXPECT_EQ(c[k].x2, xs[k + 1]);
  }
  // A row of two points is a line whatever kind was chosen.
  const std::vector<ElementRecord> two = Contents(2);
  ASSERT_EQ(two.size(), 1u);
  EXPECT_EQ(two[0].type, kElLine);
  EXPECT_EQ(two[0].runSeq, 0);
}

TEST_F(SurfaceImportTest, WithoutOptimisationEveryDistinctPointStays) {
  Import("0,0,0\r\n1,0,0\r\n1,0,0\r\n2,0,0\r\n1,0,0\r\n0,3,0\r0,3,0\r1,3,1\r");
  // Sorted by x: 0, 1, 1, 1, 2 - two repeats go; the later 1 is a repeat
  // once sorted. Lone CR ends lines as well.
  EXPECT_EQ(Contents(1).size(), 2u);
  EXPECT_EQ(Contents(2).size(), 1u);
}

TEST_F(SurfaceImportTest, ASingleRowAsksForTheSizeAcrossAndCutsItOff) {
  dialogs.sizeMm = 12.349;
  Import("0,4,0\r\n1,4,-1\r\n2,4,0\r\n");
  EXPECT_EQ(dialogs.sizeShown, 1);
  EXPECT_EQ(dialogs.prompt,
            "Die zu importierende Datei\nenthält nur einen Schnitt !\r\n\r\nGeben Sie bitte die Größe der\n"
            "plastischen Zone in der Y-Achse ein.");
  EXPECT_EQ(ElementAt(first).y2, 1234);
  EXPECT_EQ(gElementCount, first + 1 + 1 + 2);
}

TEST_F(SurfaceImportTest, CancelledSizeReports172AndCreatesNothing) {
  Import("0,4,0\r\n1,4,-1\r\n2,4,0\r\n");
  EXPECT_EQ(gElementCount, first);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].title, "talvo75 Fehler");
  EXPECT_EQ(gMaxZoneId, 0);
}

TEST_F(SurfaceImportTest, EmptyShortAndMissingFilesCreateNothingAndSaySo) {
  Import("");
  EXPECT_EQ(gElementCount, first);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].title, "talvo75 Fehler");
  EXPECT_EQ(dialogs.surfaceShown, 0);

  ui.boxes.clear();
  Import("1,2,3\r\n4,5,6\r\n");
  EXPECT_EQ(gElementCount, first);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].prompt, "Die Oberflächen-Datei enthält weniger als drei Punkte.");

  ui.boxes.clear();
  ImportSurfacePointFile(folders.temp() + "/missing.txt", dialogs);
  EXPECT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(dialogs.surfaceShown, 0);
  EXPECT_TRUE(gSurfacePoints.empty());
}

// A coordinate beyond 32 bits, or two points farther apart along an axis
// than 32 bits hold, make a damaged file: error 45 and nothing created. The
// widest surface that fits loads; turned over (negative form) its heights
// would need twice the range, so that is refused too.
TEST_F(SurfaceImportTest, CoordinatesBeyondTheRecordAreADamagedFile) {
  struct Case {
    const char* what;
    std::string z;  // of the middle point of the first row
    std::string x = "1";
    int16_t negative = 0;
    bool refused = true;
  };
  const Case cases[] = {
      {"a depth of 22 km", "-22232222"},
      {"just beyond, downwards", "-21474836.49"},
      {"just beyond, upwards", "21474836.48"},
      {"beyond single precision's range", "1e400"},
      {"huge", "1e30"},
      {"an x beyond", "0", "21474836.48"},
      {"an x beyond, negative", "0", "-21474836.49"},
      {"2^31 - 1 deep loads", "-21474836.47", "1", 0, false},
      {"2^31 deep is one too many", "-21474836.48"},
      {"both signs apart by more than 2^31", "0", "-20000000"},
      {"turned over it needs twice the range", "-21474836.47", "1", -1},
      {"half the range turns over", "-10737418.23", "1", -1, false},
  };
  folders.CopyProgramDataFile("talvo75.err");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui.boxes.clear();
    dialogs.negative = c.negative;
    const int32_t zones = gMaxZoneId;
    Import("0,0,0\r\n" + c.x + ",0," + c.z + "\r\n2,0,0\r\n0,1,0\r\n1,1,0\r\n20000000,1,0\r\n");
    EXPECT_TRUE(gSurfacePoints.empty());
    if (c.refused) {
      EXPECT_EQ(gElementCount, first);
      EXPECT_EQ(gMaxZoneId, zones);
      ASSERT_EQ(ui.boxes.size(), 1u);
      EXPECT_EQ(ui.boxes[0].prompt, "Datei zu kurz oder fehlerhaft.");
    } else {
      EXPECT_GT(gElementCount, first);
      EXPECT_TRUE(ui.boxes.empty());
    }
  }
}

// Reading stops after 640,000 lines, points or not, and the rest is left
// without a word.
TEST_F(SurfaceImportTest, ReadingStopsAfterItsLastLineWithoutAWord) {
  std::string text;
  text.reserve(7 * (kMaxSurfacePoints + 2));
  for (int32_t i = 0; i < kMaxSurfacePoints + 1; ++i) text += "1,2,3\r\n";
  gSurfacePoints.clear();
  gSurfacePointCount = 0;
  int16_t error = 0, fileError = 0;
  ReadSurfacePointFile(WriteFile("long.txt", text), error, fileError, false);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(fileError, 0);
  EXPECT_EQ(gSurfacePointCount, kMaxSurfacePoints);
  // An empty line and a heading count as lines: one point fewer each.
  gSurfacePointCount = 0;
  ReadSurfacePointFile(WriteFile("headed.txt", "x,y,z\r\n\r\n" + text), error, fileError, false);
  EXPECT_EQ(gSurfacePointCount, kMaxSurfacePoints - 2);
  gSurfacePoints.clear();
  EXPECT_TRUE(ui.boxes.empty());
}

// A cloud of x, y, z and an intensity after them, as scanners write it,
// under a heading and with empty lines: z is the number the third field
// begins with, so every line of numbers is a point; the heading, a comment
// and the empty lines are none, and nothing is said of them.
TEST_F(SurfaceImportTest, HeadingsCommentsAndEmptyLinesAreNoPoints) {
  std::string text = "\xEF\xBB\xBFx,y,z,intensity\r\n\r\n";
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 10; ++x)
      text += std::to_string(x) + "," + std::to_string(y) + "," + std::to_string((x + y) % 9 - 3) + ",255\r\n";
    text += "\r\n";
  }
  text += "# Ende\n";
  dialogs.kind = 1;
  Import(text);
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_EQ(LiveOfType(kElZoneSection).size(), 10u);
  int32_t lo = INT32_MAX, hi = INT32_MIN;
  size_t parts = 0;
  for (int32_t row = 1; row <= 10; ++row) {
    const std::vector<ElementRecord> c = Contents(row);
    parts += c.size();
    for (const ElementRecord& e : c) lo = std::min({lo, e.y1, e.y2}), hi = std::max({hi, e.y1, e.y2});
  }
  EXPECT_EQ(parts, 90u) << "nine sides in each of ten rows, none to a point at the origin";
  EXPECT_EQ(hi - lo, 800) << "heights -3 .. 5 mm, not the intensity";
}

// Blank-separated values are not the file's form: each line is its first
// number as x, so the points lie in one row at y 0 and the import asks for
// the zone's size across it.
TEST_F(SurfaceImportTest, BlankSeparatedValuesAreXAlone) {
  dialogs.sizeMm = 5;
  Import("0 0 1\r\n1 0 2\r\n2 0 3\r\n");
  EXPECT_EQ(dialogs.sizeShown, 1);
  const std::vector<ElementRecord> c = Contents(1);
  ASSERT_EQ(c.size(), 2u);
  for (const ElementRecord& e : c) {
    EXPECT_EQ(e.y1, 0) << "a height where the file has none";
    EXPECT_EQ(e.y2, 0);
  }
}

// A file of lines without a number holds no point: error 45.
TEST_F(SurfaceImportTest, AFileWithoutANumberIsADamagedFile) {
  folders.CopyProgramDataFile("talvo75.err");
  Import("x;y;z\r\nab\r\n# c\r\n");
  EXPECT_EQ(gElementCount, first);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].prompt, "Datei zu kurz oder fehlerhaft.");
}

TEST_F(SurfaceImportTest, OneUndoRemovesTheWholeImport) {
  Add({"element 1 layer=1 x1=0 y1=0 x2=100 y2=100"});
  Import(kGrid);
  EXPECT_EQ(gUndoMark, first);
}

}  // namespace
