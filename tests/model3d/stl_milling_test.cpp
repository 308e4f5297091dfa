// The height grid and its text, the facets dropped onto it, and the STL
// milling passes writing through the linker's record services.
#include <gtest/gtest.h>

#include <algorithm>

#include "cam/linker/state.h"
#include "core/services/user_abort.h"
#include "core/state.h"
#include "files/state.h"
#include "model3d/stl/machining/grid_drop.h"
#include "model3d/stl/machining/grid_levels.h"
#include "model3d/stl/machining/height_grid.h"
#include "cam/linker/link_driver.h"
#include "model3d/stl/machining/stl_link_machining.h"
#include "model3d/stl/machining/stl_milling.h"
#include "model3d/stl/machining/stl_records.h"
#include "model3d/stl/stl_facet_file.h"
#include "stl_fixture.h"

namespace {

HeightGrid PlainGrid(int32_t nx, int32_t ny) {
  HeightGrid g;
  for (int32_t r = 0; r < ny; ++r)
    for (int32_t c = 0; c < nx; ++c) g.push_back({c * 125, r * 250, -(r * nx + c)});
  return g;
}

bool SameGrid(const HeightGrid& a, const HeightGrid& b, size_t n) {
  for (size_t k = 0; k < n; ++k)
    if (a[k].x != b[k].x || a[k].y != b[k].y || a[k].z != b[k].z) return false;
  return true;
}

TEST(StlHeightGrid, TextLinesReadBackExactly) {
  EXPECT_EQ(GridLine({1250, -5, 0}), "12.5,-0.05,0");
  EXPECT_EQ(GridLine({1250, -5, 0}, true), "12.50,-0.05,0.00");
  ScopedTempFile file;
  FileGridText onDisk(file.path());
  MemoryGridText inMemory;
  const HeightGrid g = PlainGrid(4, 3);
  for (GridText* t : {static_cast<GridText*>(&onDisk), static_cast<GridText*>(&inMemory)}) {
    ASSERT_TRUE(WriteGridFile(g, *t, 12, true));
    HeightGrid back;
    int32_t nx = 0, ny = 0;
    int16_t error = 0, rowMode = 0;
    GridExtents e;
    ReadGridFile(back, *t, nx, ny, error, rowMode, e);
    EXPECT_EQ(nx, 4);
    EXPECT_EQ(ny, 3);
    EXPECT_EQ(rowMode, -1);
    EXPECT_TRUE(SameGrid(back, g, 12));
    EXPECT_EQ(e.xMax, 375);
    EXPECT_EQ(e.zMin, -11);
  }
  std::vector<std::string> a, b;
  onDisk.Read(a);
  inMemory.Read(b);
  EXPECT_EQ(a, b);
}

TEST(StlHeightGrid, OneRowKeepsTheCallersWidth) {
  MemoryGridText t;
  WriteGridFile(PlainGrid(6, 1), t, 6, true);
  HeightGrid back;
  int32_t nx = 3, ny = 9;
  int16_t error = 0, rowMode = 0;
  GridExtents e;
  ReadGridFile(back, t, nx, ny, error, rowMode, e);
  EXPECT_EQ(nx, 3);
  EXPECT_EQ(ny, 2);
}

TEST(StlHeightGrid, SerpentineOrders) {
  HeightGrid g = PlainGrid(4, 3);
  int16_t error = 0;
  ReorderGridRows(g, 4, 3, error);
  // Odd rows run backwards.
  EXPECT_EQ(g[4].x, 375);
  EXPECT_EQ(g[7].x, 0);
  EXPECT_EQ(g[SerpentineIndexRows(1, 1, 4)].x, 125);
  ReorderGridRows(g, 4, 3, error);
  EXPECT_TRUE(SameGrid(g, PlainGrid(4, 3), 12));
  ReorderGridColumns(g, 4, 3, error);
  EXPECT_EQ(g[2].y, 500);
  EXPECT_EQ(g[3].x, 125);
  EXPECT_EQ(g[3].y, 500);
  for (int32_t c = 0; c < 4; ++c)
    for (int32_t r = 0; r < 3; ++r) {
      EXPECT_EQ(g[SerpentineIndexColumns(c, r, 3)].x, c * 125);
      EXPECT_EQ(g[SerpentineIndexColumns(c, r, 3)].y, r * 250);
    }
}

// The inner part of a serpentine grid comes out in plain row order, from
// its first point on: 5 x 4 points 1.25 mm by 2.5 mm apart, without the
// outer ring and whole, in both serpentine orders.
TEST(StlHeightGrid, TheInteriorStartsAtItsFirstPointInRowOrder) {
  const std::vector<std::string> inner = {"1.25,2.5,-0.06", "2.5,2.5,-0.07", "3.75,2.5,-0.08",
                                          "1.25,5,-0.11",   "2.5,5,-0.12",   "3.75,5,-0.13"};
  for (const bool rows : {true, false}) {
    SCOPED_TRACE(rows ? "rows" : "columns");
    HeightGrid g = PlainGrid(5, 4);
    int16_t error = 0;
    if (rows) ReorderGridRows(g, 5, 4, error);
    else ReorderGridColumns(g, 5, 4, error);
    MemoryGridText t;
    ASSERT_TRUE(WriteGridInterior(g, t, 1, 1, 3, 2, 5, 4, rows, true));
    std::vector<std::string> lines;
    t.Read(lines);
    EXPECT_EQ(lines, inner);
    // Dividers of 0: the whole grid, from the corner point 0 on.
    ASSERT_TRUE(WriteGridInterior(g, t, 0, 0, 4, 3, 5, 4, rows, true));
    t.Read(lines);
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_EQ(lines[0], "0,0,0");
    EXPECT_EQ(lines[4], "5,0,-0.04");
    EXPECT_EQ(lines[5], "0,2.5,-0.05");
    EXPECT_EQ(lines[19], "5,7.5,-0.19");
  }
}

TEST(StlHeightGrid, NcTextLines) {
  MemoryGridText t;
  WriteNcTextStart(t, 250, 1000, 2050, 500, false);
  WriteNcTextEnd(t, 1000, 2050, 500);
  std::vector<std::string> lines;
  t.Read(lines);
  const std::vector<std::string> want = {
      "REM: Talvo generated NC-program for Zarn", "REM: Talvo generated NC-program for Zarn", "M10 O6.1",
      "G00 Z5", "G00 X10 Y20.5 Z5 F250", "M10 O6.0", "G01 Z5", "G01 X10 Y20.5"};
  EXPECT_EQ(lines, want);
}

class StlGridDropTest : public StlTest {};

TEST_F(StlGridDropTest, HigherFacetWinsAndUncoveredKeepsTheBottom) {
  ScopedTempFile file;
  {
    FacetFileWriter w;
    ASSERT_TRUE(w.Open(file.path()));
    // A low square over x, y 0..1000 and a higher triangle over its left half.
    w.Write({{{0, 1000, 1000}, {0, 0, 1000}, {-500, -500, -500}}}, 0, 0, 100);
    w.Write({{{0, 1000, 0}, {0, 1000, 1000}, {-500, -500, -500}}}, 0, 0, 100);
    w.Write({{{0, 500, 0}, {0, 0, 1000}, {-100, -100, -100}}}, 0, 0, 100);
    w.Close();
  }
  HeightGrid g;
  int32_t nx = 0, ny = 0;
  CalcGridSize(nx, ny, 250, 250, 0, 1500, 0, 1000);
  EXPECT_EQ(nx, 7);
  EXPECT_EQ(ny, 5);
  InitHeightGrid(g, nx, ny, 0, 1500, 0, 1000, -900, 250, 250);
  int16_t error = 0;
  DropFacetsOnGrid(g, file.path(), nx, ny, 0, 1500, 0, 1000, 250, 250, error);
  EXPECT_EQ(error, 0);
  auto z = [&](int32_t c, int32_t r) { return g[static_cast<size_t>(c + r * nx)].z; };
  EXPECT_EQ(z(0, 0), -100);  // on both: the higher plane
  EXPECT_EQ(z(1, 2), -100);
  EXPECT_EQ(z(3, 2), -500);
  EXPECT_EQ(z(4, 4), -500);
  EXPECT_EQ(z(6, 2), -900);  // beyond the model
}

TEST(StlGridLevels, CollinearStretchesAndFootprints) {
  // One row: a straight slope from 0 to 4, then flat: only the bend stays
  // between the ends (the last point is the caller's).
  HeightGrid g;
  for (int32_t x = 0; x <= 8; ++x) g.push_back({x * 100, 0, x <= 4 ? -x * 10 : -40});
  std::vector<int32_t> kept;
  for (int32_t k = 1; k <= 7; ++k) {
    SkipCollinearGridPoints(g, k, 8, true);
    if (k >= 8) break;
    kept.push_back(k);
  }
  EXPECT_EQ(kept, (std::vector<int32_t>{4}));
  const auto mask = BuildToolFootprintMask(100, 100, 4, 4, 300);
  EXPECT_EQ(mask[4][4], -1);
  EXPECT_EQ(mask[4][7], -1);  // 300 from the centre: inside r + 1
  EXPECT_EQ(mask[4][8], 0);
  EXPECT_EQ(mask[0][0], 0);
}

class StlMillingTest : public StlTest {
 protected:
  void SetUp() override {
    StlTest::SetUp();
    UseLinkTechnology(3);
  }
  StlPassRequest Request(int16_t bits) {
    StlPassRequest r;
    r.feed = 100;
    r.finishFeed = 50;
    r.toolDiameter = 600;
    r.finishTool = 400;
    r.infeed = 300;
    r.roughStepDivider = r.roughPathSpacing = 2;
    r.finishStepDivider = r.finishPathSpacing = 2;
    r.skin = 20;
    r.firstTriangle = gCurrentZoneElement.triFirst;
    r.lastTriangle = gCurrentZoneElement.triLast;
    r.depth = -500;
    r.passBits = bits;
    r.zoneX = 1000;
    r.zoneY = 2000;
    return r;
  }
  std::vector<ProgramRecord> Feeds() {
    std::vector<ProgramRecord> out;
    for (const ProgramRecord& r : Written())
      if (r.code == kStlCmdFeed && r.axisMask == 7) out.push_back(r);
    return out;
  }
};

TEST_F(StlMillingTest, PassesRunInBitOrderAndStayAboveTheDepthLimit) {
  LoadModel(SteppedBlockMesh(20, 20, 5, 10));
  int16_t error = 0;
  RunStlMachiningPasses(Request(kStlRoughX | kStlRoughY | kStlFinishX | kStlFinishY), error);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(ui.progressCaptions,
            (std::vector<std::string>{"Berechnung Schruppen in X", "Berechnung Schruppen in Y",
                                      "Berechnung Schlichten in X", "Berechnung Schlichten in Y"}));
  EXPECT_FALSE(ui.progressVisible);
  const auto feeds = Feeds();
  ASSERT_FALSE(feeds.empty());
  for (const ProgramRecord& r : feeds) {
    EXPECT_LE(r.z, 500);
    EXPECT_GE(r.z, -20);  // the roughing's skin above the top
    EXPECT_GE(r.x, 1000);
    EXPECT_LE(r.x, 3000);
    EXPECT_GE(r.y, 2000);
    EXPECT_LE(r.y, 4000);
  }
  // The stepped block: the upper half is cut to the top, the lower half to the
  // depth limit plus nothing left (the finishing passes have no allowance).
  EXPECT_TRUE(std::any_of(feeds.begin(), feeds.end(), [](const ProgramRecord& r) { return r.z == 500; }));
  // One marker after the technology change and one after the tool change.
  const auto all = Written();
  const auto markers = std::count_if(all.begin(), all.end(), [](const ProgramRecord& r) { return r.code == 322; });
  EXPECT_EQ(markers, 2);
  const auto first322 = std::find_if(all.begin(), all.end(), [](const ProgramRecord& r) { return r.code == 322; });
  ASSERT_NE(first322, all.end());
  EXPECT_EQ(first322->param1, 200);
  EXPECT_EQ(first322->stepNo, 1);
  // Nothing but the change records comes before it.
  for (auto it = all.begin(); it != first322; ++it) EXPECT_NE(it->code, kStlCmdFeed);
}

TEST_F(StlMillingTest, LevelsAreSerpentineAndEndOnTheSurface) {
  // Tops at 0 (left half) and -500 (right half); infeed 300: one level at
  // -300, then the surface plus the skin.
  LoadModel(SteppedBlockMesh(20, 20, 5, 10));
  StlPassRequest r = Request(kStlRoughX);
  r.depth = -1000;
  int16_t error = 0;
  RunStlMachiningPasses(r, error);
  ASSERT_EQ(error, 0);
  const auto feeds = Feeds();
  std::vector<int> directions;
  for (size_t i = 1; i < feeds.size() && feeds[i].y >= feeds[i - 1].y; ++i)
    if (feeds[i].y == feeds[i - 1].y && feeds[i].x != feeds[i - 1].x) {
      const int d = feeds[i].x > feeds[i - 1].x ? 1 : -1;
      if (directions.empty() || directions.back() != d) directions.push_back(d);
    }
  ASSERT_GE(directions.size(), 3u);
  for (size_t i = 1; i < directions.size(); ++i) EXPECT_EQ(directions[i], -directions[i - 1]);
  std::vector<int32_t> levels;
  for (const ProgramRecord& p : feeds)
    if (std::find(levels.begin(), levels.end(), p.z) == levels.end()) levels.push_back(p.z);
  std::sort(levels.begin(), levels.end());
  EXPECT_EQ(levels, (std::vector<int32_t>{-20, 300, 480}));
}

TEST_F(StlMillingTest, DepthLimitOrTheModelsBottom) {
  // Under the tool the sphere's grid reaches about 2.6 mm down at the
  // emitted border: a total depth of 1.5 mm holds it above that, one of 30 mm
  // (deeper than the model) lets it go down to the surface.
  struct Case {
    int32_t depth;
    bool held;
  } cases[] = {{-150, true}, {-3000, false}};
  for (const Case& c : cases) {
    gTriangleCount = 0;
    gLinkAppendIndex = 0;
    gProgramRecordIndex = -1;
    LoadModel(SphereMesh(10, 12, 16));
    StlPassRequest r = Request(kStlRoughX);
    r.depth = c.depth;
    int16_t error = 0;
    RunStlMachiningPasses(r, error);
    ASSERT_EQ(error, 0);
    int32_t deepest = 0;
    for (const ProgramRecord& p : Feeds()) deepest = std::max(deepest, p.z);
    if (c.held) EXPECT_LE(deepest, 150);
    else EXPECT_GT(deepest, 200);
  }
}

TEST_F(StlMillingTest, BorderWidensTheGridAndMillsTheContourFirst) {
  LoadModel(BoxMesh(0, 0, 0, 20, 20, 10));
  StlPassRequest r = Request(kStlRoughX);
  r.conditionFlag = -1;
  int16_t error = 0;
  RunStlMachiningPasses(r, error);
  ASSERT_EQ(error, 0);
  const auto feeds = Feeds();
  // The contour one radius out (x from 1000 - 300), then two radii, down to
  // the depth limit in two levels.
  ASSERT_GE(feeds.size(), 20u);
  EXPECT_EQ(feeds[0].x, 700);
  EXPECT_EQ(feeds[0].y, 1700);
  EXPECT_EQ(feeds[0].z, 300);
  EXPECT_EQ(feeds[5].x, 400);
  EXPECT_EQ(feeds[10].z, 500);
  int32_t minX = INT32_MAX;
  for (const ProgramRecord& p : feeds) minX = std::min(minX, p.x);
  EXPECT_EQ(minX, 1000 - 600);
  const auto all = Written();
  EXPECT_EQ(std::count_if(all.begin(), all.end(), [](const ProgramRecord& p) { return p.code == 322; }), 1);
}

TEST_F(StlMillingTest, NegativeFormTurnsTheModelOver) {
  // The stepped block's high half on the left becomes the deep side on the right.
  LoadModel(SteppedBlockMesh(20, 20, 5, 10));
  StlPassRequest r = Request(kStlFinishX);
  r.formFlag = -1;
  r.depth = -1000;
  int16_t error = 0;
  RunStlMachiningPasses(r, error);
  ASSERT_EQ(error, 0);
  int32_t leftZ = 0, rightZ = 0;
  for (const ProgramRecord& p : Feeds()) {
    if (p.x < 1800) leftZ = std::max(leftZ, p.z);
    if (p.x > 2200) rightZ = std::max(rightZ, p.z);
  }
  EXPECT_LT(leftZ, rightZ);
}

TEST_F(StlMillingTest, UserStopLeavesNoTemporaryFileAndNoGrid) {
  LoadModel(SphereMesh(10, 12, 16));
  const int before = TempFileCount();
  pump.when = [this] { return pump.turns > 200; };
  pump.action = [] { LatchUserAbortPress(); };
  int16_t error = 0;
  RunStlMachiningPasses(Request(kStlRoughX | kStlFinishX), error);
  EXPECT_EQ(error, 126);
  EXPECT_TRUE(gStlHeightGrid.empty());
  EXPECT_EQ(TempFileCount(), before);
  EXPECT_FALSE(ui.progressVisible);
  EXPECT_EQ(ui.progressCaptions.size(), 1u);
}

TEST_F(StlMillingTest, FullProgramStoreStopsWith64) {
  LoadModel(BoxMesh(0, 0, 0, 20, 20, 10));
  gProgramStoreHasRoom = 0;
  int16_t error = 0;
  AppendProgramRecord(1, 2, 3, 0, kStlCmdFeed, 7, 100, error);
  EXPECT_EQ(error, 64);
  EXPECT_EQ(gLinkAppendIndex, 0);
  gProgramStoreHasRoom = -1;
  error = 0;
  AppendProgramRecord(1, 2, 3, 4, kStlCmdFeed, 7, 0x12345, error);
  const ProgramRecord r = RecordAt(0);
  EXPECT_EQ(r.param1, 0x2345);
  EXPECT_EQ(r.u, 4);
  EXPECT_EQ(r.feed, 100);
  EXPECT_EQ(r.stepNo, 1);
  EXPECT_EQ(r.elementNo, 3);
}

}  // namespace

namespace {

// The linker reaches the passes through its machining port, as the program
// composes it, and closes the zone with its record 323.
class StlLinkTest : public StlTest {
 protected:
  StlLinkMachining stl;
};

TEST_F(StlLinkTest, AMillingDrawingWithAnStlZoneLinks) {
  ScopedPort<LinkMachining> scope{LinkMachiningPort(), &stl};
  TechnoRecord t = PlainTechno(0, 1);
  t.toolDiameter = 600;
  t.totalDepth = 500;
  t.partialInfeed = 200;
  t.targetKind = 3;
  t.stlRoughStrategy = 2;  // crossed: along X, then along Y
  t.stlRoughStepDivider = 2;
  t.stlRoughPathSpacing = 2;
  AddTechno(t);
  AddMarker(1, 1000, 1000);
  LoadModel(SteppedBlockMesh(20, 20, 5, 10), 1000, 1000, 0, true);
  int16_t error = 0;
  LinkDrawingToProgram(error);
  EXPECT_EQ(error, 0) << gLinkReportedError;
  int markers = 0, ends = 0, feeds = 0;
  for (int32_t i = 0; i <= gProgramLastIndex; ++i) {
    const ProgramRecord r = RecordAt(i);
    markers += r.code == 322;
    ends += r.code == 323;
    feeds += r.code == kStlCmdFeed && r.axisMask == 7;
  }
  EXPECT_EQ(markers, 1);
  EXPECT_EQ(ends, 1);
  EXPECT_GT(feeds, 20);
  EXPECT_EQ(ui.progressCaptions,
            (std::vector<std::string>{"Berechnung Schruppen in X", "Berechnung Schruppen in Y"}));
}

}  // namespace
