// The pocket and the thinning of a picked part on a real element store, with
// the real tool-path libraries and their forcing hooks.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "cam/geometry/path_correction.h"
#include "cam/toolpaths/picked_part_commands.h"
#include "cam/toolpaths/state.h"
#include "core/geometry/angles.h"
#include "core/state.h"
#include "core/stores/undo_point.h"
#include "files/drawing_file.h"
#include "geometry_fixture.h"
#include "machine/cycles/cycle_state.h"
#include "platform/contourlib/contourlib.h"
#include "platform/pocketlib/pocketlib.h"
#include "startup/state.h"
#include "text/state.h"
#include "toolpath_outline_source.h"

namespace {

class PickedPartTest : public GeometryTest {
 protected:
  void SetUp() override {
    GeometryTest::SetUp();
    ResetToolpathState();
    gCurrentHelixOn = 0;
    gLayerColors[1] = 101;
    gLayerColors[9] = 909;
    gBahnKorrToolRadius = 100;
  }
  void TearDown() override {
    pocketlib::ForceNextResult(0);
    contourlib::ForceNextResult(0);
    GeometryTest::TearDown();
  }
  // Four lines round a square; the last one ends off its start by (dx, dy).
  int32_t Square(int32_t size, int32_t dx = 0, int32_t dy = 0, int16_t layer = 1) {
    const int32_t first = Line(0, 0, size, 0, layer);
    Line(size, 0, size, size, layer);
    Line(size, size, 0, size, layer);
    Line(0, size, dx, dy, layer);
    return first;
  }
  void ExpectUnchanged(const std::vector<ElementRecord>& before) {
    const std::vector<ElementRecord> after = Snapshot();
    ASSERT_EQ(after.size(), before.size());
    for (size_t k = 0; k < after.size(); ++k) {
      EXPECT_TRUE(SameGeometry(after[k], before[k])) << k;
      EXPECT_EQ(after[k].deleted, before[k].deleted) << k;
    }
  }
};

TEST_F(PickedPartTest, EndsThreeHundredthsApartDoNotCloseTheOutlineTwoDo) {
  struct Gap {
    int32_t dx, dy;
    bool closes;
  };
  for (const Gap g : {Gap{3, 0, false}, Gap{0, 3, false}, Gap{2, 0, true}, Gap{0, 2, true}, Gap{-2, 2, true}}) {
    SCOPED_TRACE(std::to_string(g.dx) + "," + std::to_string(g.dy));
    TearDown();
    SetUp();
    int32_t picked = Square(2000, g.dx, g.dy);
    const std::vector<ElementRecord> before = Snapshot();
    int16_t error = -5;
    ClearPickedPartPocket(picked, error);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(picked, 0);
    if (!g.closes) {
      ExpectUnchanged(before);
      continue;
    }
    EXPECT_EQ(Live(9).size(), 4u);
    const std::vector<ElementRecord> path = Live(1);
    ASSERT_FALSE(path.empty());
    for (size_t k = 0; k < path.size(); ++k) {
      EXPECT_EQ(path[k].groupSeq, static_cast<int32_t>(k + 1));
      EXPECT_EQ(path[k].color, 101);
      for (int32_t v : {path[k].x1, path[k].y1})
        if (path[k].type == kElLine) { EXPECT_TRUE(v >= 99 && v <= 1901) << v; }
    }
  }
}

TEST_F(PickedPartTest, ACircleRectangleOrSlotChangesNothing) {
  ElementRecord rect = Base(kElRectangle);
  rect.x2 = 2000, rect.y2 = 1000, rect.angle2 = kHalfPiSingle;
  ElementRecord slot = rect;
  slot.type = kElSlot;
  const int32_t ids[] = {Circle(0, 0, 1000), AppendElement(rect), AppendElement(slot)};
  const std::vector<ElementRecord> before = Snapshot();
  for (int32_t id : ids) {
    int32_t picked = id;
    int16_t error = 0;
    ClearPickedPartPocket(picked, error);
    EXPECT_EQ(error, 0);
  }
  ExpectUnchanged(before);
}

TEST_F(PickedPartTest, AGroupedOutlineDissolvesItsGroupAndOneUndoRestoresIt) {
  Square(2000);
  Line(5000, 5000, 6000, 5000);  // not part of the outline
  for (int32_t i = 1; i <= 5; ++i) ElementAt(i).groupSeq = i;
  const std::vector<ElementRecord> before = Snapshot();
  int32_t picked = 2;
  int16_t error = 0;
  ClearPickedPartPocket(picked, error);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(Live(9).size(), 4u);
  const std::vector<ElementRecord> onLayer = Live(1);
  const auto loose = std::find_if(onLayer.begin(), onLayer.end(), [](const ElementRecord& r) { return r.x1 == 5000; });
  ASSERT_NE(loose, onLayer.end());
  EXPECT_EQ(loose->groupSeq, 0);

  RestoreUndoPoint();
  const std::vector<ElementRecord> undone = Live(1);
  ASSERT_EQ(undone.size(), 5u);
  for (size_t k = 0; k < undone.size(); ++k) {
    EXPECT_TRUE(SameGeometry(undone[k], before[k])) << k;
    EXPECT_EQ(undone[k].groupSeq, before[k].groupSeq) << k;
  }
  EXPECT_TRUE(Live(9).empty());
}

TEST_F(PickedPartTest, HelixCirclesLandOnLayerTenInRed) {
  Run(kElPolygon, {{0, 0}, {4000, 0}, {4000, 4000}, {0, 4000}, {0, 0}});
  gBahnKorrToolRadius = 300;
  gCurrentHelixOn = 1;
  gCurrentHelixPercent = 50;
  int32_t picked = 3;
  int16_t error = 0;
  ClearPickedPartPocket(picked, error);
  EXPECT_EQ(error, 0);
  const std::vector<ElementRecord> helix = Live(10);
  ASSERT_EQ(helix.size(), 1u);
  EXPECT_EQ(helix[0].type, kElCircle);
  EXPECT_EQ(helix[0].color, 255);
  EXPECT_FALSE(Live(1).empty());
}

TEST_F(PickedPartTest, ALibraryFailureShowsItsTextAndLeavesTheOutline) {
  Square(2000);
  const std::vector<ElementRecord> before = Snapshot();
  pocketlib::ForceNextResult(pocketlib::kErrTechValue);
  int32_t picked = 1;
  int16_t error = 0;
  ClearPickedPartPocket(picked, error);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_NE(ui.boxes[0].prompt.find("Technologie"), std::string::npos);
  ExpectUnchanged(before);

  // The contour library refusing the chain: its number, the same way back.
  ui.boxes.clear();
  contourlib::ForceNextResult(-4);
  ClearPickedPartPocket(picked = 1, error);
  EXPECT_EQ(error, 153);
  EXPECT_EQ(ui.boxes.size(), 1u);
  ExpectUnchanged(before);
}

TEST_F(PickedPartTest, AStoreWithoutRoomRollsBackAndReports34) {
  Square(2000);
  const std::vector<ElementRecord> before = Snapshot();
  gElementStoreHasRoom = 0;
  int32_t picked = 1;
  int16_t error = 0;
  ClearPickedPartPocket(picked, error);
  gElementStoreHasRoom = -1;
  EXPECT_EQ(error, 34);
  EXPECT_EQ(ui.boxes.size(), 1u);
  ExpectUnchanged(before);
}

// ---- Thinning.

TEST_F(PickedPartTest, ALoneLineIsReducedOnItsOwn) {
  Line(0, 0, 3000, 0);
  Line(0, 1000, 3000, 1000, 2);  // touches nothing, other layer
  int32_t picked = 1;
  int16_t error = 0;
  ReducePickedPartPoints(picked, error);
  EXPECT_EQ(error, 0);
  ASSERT_EQ(Live(9).size(), 1u);
  const std::vector<ElementRecord> reduced = Live(1);
  ASSERT_EQ(reduced.size(), 1u);
  EXPECT_EQ(reduced[0].type, kElLine);
  EXPECT_EQ(reduced[0].groupSeq, 1);
  EXPECT_EQ(std::min(reduced[0].x1, reduced[0].x2), 0);
  EXPECT_EQ(std::max(reduced[0].x1, reduced[0].x2), 3000);
  EXPECT_EQ(Live(2).size(), 1u);
}

TEST_F(PickedPartTest, AnOpenChainIsReducedFromEndToEndWhereverItsLowestIndexLies) {
  // The middle piece first: every piece must get its replacement.
  Line(1000, 0, 2000, 10);
  Line(0, 0, 1000, 0);
  Line(2000, 10, 3000, 500);
  gThinningParams.Tolerance = 0.01f;
  int32_t picked = 1;
  int16_t error = 0;
  ReducePickedPartPoints(picked, error);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(Live(9).size(), 3u);
  int32_t lo = INT32_MAX, hi = INT32_MIN;
  for (const ElementRecord& r : Live(1)) {
    lo = std::min({lo, r.x1, r.x2});
    hi = std::max({hi, r.x1, r.x2});
  }
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 3000);
}

TEST_F(PickedPartTest, ATextOnAnArcIsNotThinnedARichTextIsByItsOwnRoutine) {
  ElementRecord arcText = Base(kElTrueTypeOnArc);
  arcText.x1 = 1000, arcText.x2 = 0;
  const int32_t onArc = AppendElement(arcText);
  const std::vector<ElementRecord> before = Snapshot();
  int32_t picked = onArc;
  int16_t error = 0;
  ReducePickedPartPoints(picked, error);
  EXPECT_EQ(error, 0);
  ExpectUnchanged(before);

  ScriptedTextOutlines source;
  ScopedPort<TextOutlines> outlinesScope{TextOutlinesPort(), &source};
  gTextTable[1] = "O";
  ElementRecord text = Base(kElRichEngraving, 2);
  text.x1 = 1000, text.y1 = 5000, text.x2 = 6000, text.y2 = 3000, text.refIndex = 1;
  picked = AppendElement(text);
  ReducePickedPartPoints(picked, error);
  EXPECT_EQ(error, 0);
  int lines = 0;
  for (const ElementRecord& r : Live(2)) lines += r.type == kElLine || r.type == kElArc;
  EXPECT_GT(lines, 0);
  EXPECT_EQ(Live(9).size(), 1u);
  EXPECT_EQ(Live(9)[0].type, kElRichEngraving);
}

// A drawing with a rounded rectangle and a pocket-cleared star
// outline, written as a drawing file when ZARN_CORNERS_SAMPLE names the file
// (for a look at them in the program); skipped otherwise.
TEST_F(PickedPartTest, WritesTheSampleDrawingWhenAsked) {
  const char* path = std::getenv("ZARN_CORNERS_SAMPLE");
  if (path == nullptr) GTEST_SKIP() << "set ZARN_CORNERS_SAMPLE to write the sample drawing";
  ElementRecord rect = Base(kElRectangle);
  rect.x1 = 2000, rect.y1 = 2000, rect.x2 = 6000, rect.y2 = 4000, rect.angle2 = kHalfPiSingle;
  int32_t picked = AppendElement(rect);
  gFilletRadius = 800;
  int16_t error = 0;
  RoundContourCorners(picked, true, error);
  std::vector<std::pair<int32_t, int32_t>> star;
  for (int k = 0; k <= 10; ++k) {
    const double a = 2 * M_PI * k / 10, r = k % 2 == 0 ? 3000 : 1500;
    star.push_back({k == 10 ? star[0].first : 14000 + static_cast<int32_t>(std::lround(r * std::cos(a))),
                    k == 10 ? star[0].second : 5000 + static_cast<int32_t>(std::lround(r * std::sin(a)))});
  }
  picked = Run(kElPolygon, star);
  gBahnKorrToolRadius = 150;
  ClearPickedPartPocket(picked, error);
  EXPECT_EQ(error, 0);
  SaveCadDrawingFile(path, 0);
  EXPECT_TRUE(ui.boxes.empty());
}

}  // namespace
