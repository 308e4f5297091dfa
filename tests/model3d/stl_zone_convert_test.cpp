// A plastic zone made into an STL zone: the sampled grid, the STL file and
// the one undoable replacement in the drawing.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/state.h"
#include "core/stores/undo_point.h"
#include "files/state.h"
#include "model3d/stl/stl_facet_file.h"
#include "model3d/stl/zone_to_stl.h"
#include "model3d/zonepaths/surface_rows.h"
#include "geometry_fixture.h"
#include "zone_fixture.h"

namespace {

// A zone at (1000, 2000) turned by a1, two sections 10 mm long: a roof
// profile and a straight slope.
std::vector<std::string> TwoSections(const char* angle1) {
  return {std::string("element 31 layer=1 x1=1000 y1=2000 x2=1000 y2=1000 angle1=") + angle1 +
              " angle2=0.25 zoneId=1",
          "element 34 layer=1 x1=1000 y1=2200 x2=2000 y2=2200 zoneId=1 zoneSection=1",
          "element 34 layer=1 x1=1000 y1=2800 x2=2000 y2=2800 zoneId=1 zoneSection=2",
          "element 1 layer=1 x1=0 y1=-200 x2=500 y2=-500 zoneId=1 zoneSection=1 section=-1",
          "element 1 layer=1 x1=500 y1=-500 x2=1000 y2=-200 zoneId=1 zoneSection=1 section=-1",
          "element 1 layer=1 x1=0 y1=-100 x2=1000 y2=-300 zoneId=1 zoneSection=2 section=-1"};
}

class StlZoneConvertTest : public ZoneTest {
 protected:
  void SetUp() override {
    ZoneTest::SetUp();
    OpenTriangleStore();
    gTriangleCount = 0;
  }
  void TearDown() override {
    CloseTriangleStore();
    gTriangleCount = 0;
    ZoneTest::TearDown();
  }
  RecordingGeometryView view;
  ScopedPort<GeometryViewHooks> viewScope{GeometryViewPort(), &view};
  int LiveOfType(int16_t type) {
    int n = 0;
    for (int32_t i = 1; i < gElementCount; ++i)
      if (ElementAt(i).deleted == kElementPresent && ElementAt(i).type == type) ++n;
    return n;
  }
};

TEST_F(StlZoneConvertTest, TwoSectionsGiveTwentyOneSamplesAndFortyFacets) {
  ASSERT_EQ(AddElements(TwoSections("0")), "");
  TakeZone(1);
  ProfileArray rows;
  SectionList sections;
  int32_t last = -1, step = 0;
  int16_t error = 0;
  BuildPlasticZoneSurfaceRows(0, 1.0f, error, rows, sections, last, step);
  ASSERT_EQ(last, 1);
  ZoneSurfaceExtents e;
  const int32_t longest = MeasureZoneSurfaceRows(rows, sections, last, e);
  EXPECT_EQ(longest, 1000);
  const int32_t p = longest / kZoneSampleStep + 1;
  ASSERT_EQ(p, 21);
  HeightGrid grid;
  ResampleZoneRowsToGrid(grid, rows, last, sections, kZoneSampleStep, p);
  EXPECT_EQ(grid.size(), 43u);
  // Row 0: the roof, deepest in its middle; row 1 the straight slope.
  EXPECT_EQ(grid[10].x - grid[0].x, 500);
  EXPECT_EQ(grid[10].z, -500);
  EXPECT_EQ(grid[5].z, -350);
  EXPECT_EQ(grid[21 + 20].z, -300);
  EXPECT_EQ(grid[21].y, grid[0].y + 600);
  ReorderGridRows(grid, p, 2, error);
  ScopedTempFile file;
  int16_t runtime = 0;
  ASSERT_TRUE(WriteZoneGridStl(grid, p, 2, file.path(), false, runtime));
  EXPECT_EQ(std::filesystem::file_size(file.path()), 84u + 50u * 40u);
}

TEST_F(StlZoneConvertTest, ZoneBecomesAnStlZoneInOneUndoableStep) {
  ASSERT_EQ(AddElements(TwoSections("0.5235988")), "");
  const int32_t elements = gElementCount;
  const int before = LiveOfType(kElZoneSection);
  ASSERT_EQ(before, 2);
  int16_t error = 0;
  ConvertPlasticZoneToStl(1, error);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(LiveOfType(kElZoneRectangle), 0);
  EXPECT_EQ(LiveOfType(kElZoneSection), 0);
  ASSERT_EQ(LiveOfType(kElZoneStl), 1);
  const ElementRecord stl = ElementAt(gElementCount - 1);
  EXPECT_EQ(stl.type, kElZoneStl);
  EXPECT_FLOAT_EQ(stl.angle1, 0.5235988f);
  EXPECT_FLOAT_EQ(stl.angle2, 0.25f);
  EXPECT_EQ(stl.triLast - stl.triFirst + 1, 40);
  EXPECT_EQ(gUndoKind, kUndoDeletedAndAppended);
  EXPECT_EQ(view.suspended, 1);
  EXPECT_EQ(view.resumed, 1);
  RestoreUndoPoint();
  EXPECT_EQ(LiveOfType(kElZoneStl), 0);
  EXPECT_EQ(LiveOfType(kElZoneRectangle), 1);
  EXPECT_EQ(LiveOfType(kElZoneSection), 2);
  EXPECT_LE(gElementCount, elements + 1);
}

TEST_F(StlZoneConvertTest, OneSectionIsRefusedAndChangesNothing) {
  std::vector<std::string> lines = TwoSections("0");
  lines.erase(lines.begin() + 5);
  lines.erase(lines.begin() + 2);
  ASSERT_EQ(AddElements(lines), "");
  const int32_t elements = gElementCount;
  int16_t error = 0;
  ConvertPlasticZoneToStl(1, error);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].prompt, "'PLASTISCHE ZONE ZU STL'\nist erst ab 2 Schnitten sinnvoll !");
  EXPECT_EQ(ui.boxes[0].title, "talvo75 Hinweis");
  EXPECT_EQ(gElementCount, elements);
  EXPECT_EQ(LiveOfType(kElZoneRectangle), 1);
  EXPECT_EQ(gTriangleCount, 0);
  // The hover search comes back on the refusal too.
  EXPECT_EQ(view.suspended, 1);
  EXPECT_EQ(view.resumed, 1);
}

TEST_F(StlZoneConvertTest, RowsShorterThanAQuarterMillimetreAreRefused) {
  std::vector<std::string> lines = TwoSections("0");
  lines[3] = "element 1 layer=1 x1=0 y1=-200 x2=10 y2=-500 zoneId=1 zoneSection=1 section=-1";
  lines[4] = "element 1 layer=1 x1=10 y1=-500 x2=20 y2=-200 zoneId=1 zoneSection=1 section=-1";
  lines[5] = "element 1 layer=1 x1=0 y1=-100 x2=20 y2=-300 zoneId=1 zoneSection=2 section=-1";
  ASSERT_EQ(AddElements(lines), "");
  const int32_t elements = gElementCount;
  int16_t error = 0;
  ConvertPlasticZoneToStl(1, error);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_NE(ui.boxes[0].prompt.find("zu kurz"), std::string::npos);
  EXPECT_EQ(gElementCount, elements);
}

}  // namespace
