// The commands over the tool-path libraries on a real element store: the
// pocket of a contour with islands, contour tracing and the result import.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "cam/geometry/element_edit.h"
#include "cam/linker/state.h"
#include "cam/toolpaths/exchange_files.h"
#include "cam/toolpaths/pocket_commands.h"
#include "cam/toolpaths/state.h"
#include "cam/toolpaths/toolpath_helpers.h"
#include "core/state.h"
#include "core/stores/stores.h"
#include "geometry_fixture.h"
#include "machine/cycles/cycle_state.h"
#include "platform/contourlib/contourlib.h"
#include "platform/pocketlib/pocketlib.h"
#include "startup/state.h"

namespace {

class PocketCommandTest : public GeometryTest {
 protected:
  void SetUp() override {
    GeometryTest::SetUp();
    ResetToolpathState();
    gCurrentHelixOn = 0;
    gLayerColors[9] = 909;
    gLayerColors[1] = 101;
    gLayerColors[3] = 303;
  }
  void TearDown() override {
    pocketlib::ForceNextResult(0);
    contourlib::ForceNextResult(0);
    GeometryTest::TearDown();
  }
  // A square of four lines as contour id (island of islandOf when not 0).
  int32_t SquareContour(int32_t x, int32_t y, int32_t size, int32_t id, int32_t islandOf = 0, int16_t layer = 1) {
    const int32_t pts[5][2] = {{x, y}, {x + size, y}, {x + size, y + size}, {x, y + size}, {x, y}};
    int32_t first = 0;
    for (int k = 0; k < 4; ++k) {
      ElementRecord r = Base(kElLine, layer);
      r.x1 = pts[k][0]; r.y1 = pts[k][1]; r.x2 = pts[k + 1][0]; r.y2 = pts[k + 1][1];
      r.contourId = id;
      r.contourSeq = k + 1;
      r.islandOf = islandOf;
      const int32_t i = AppendElement(r);
      if (k == 0) first = i;
    }
    return first;
  }
  int ExchangeFiles() {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(ExchangeFolder())) (void)e, ++n;
    return n;
  }
  std::vector<ElementRecord> Live() {
    std::vector<ElementRecord> out;
    for (const ElementRecord& r : Snapshot()) if (r.deleted == kElementPresent) out.push_back(r);
    return out;
  }
};

TEST_F(PocketCommandTest, CollectsOuterContourThenIslandsInIndexOrder) {
  const int32_t outer = SquareContour(0, 0, 6000, 1);
  const int32_t a = SquareContour(1000, 1000, 1000, 2, 1);
  SquareContour(3000, 3000, 1000, 3, 1);
  std::vector<PathSegmentRecord> list(101);
  int32_t capacity = 100, last = -1;
  int16_t error = 0;
  CollectKonturSegments(outer, 0, list, capacity, last, 0, error);
  CollectKonturSegments(a, 1, list, capacity, last, 0, error);
  EXPECT_EQ(error, 0);
  ASSERT_EQ(last, 7);
  EXPECT_EQ(list[3].contourNo, 0);
  EXPECT_EQ(list[4].contourNo, 1);
  EXPECT_EQ(list[4].startX, 1000);
  int16_t err = 0;
  const ElementRecord* r = SeekElement(outer, err);
  EXPECT_EQ(r->state, 255);
}

TEST_F(PocketCommandTest, PickingAnIslandPocketsItsOuterContourRoundEveryIsland) {
  SquareContour(0, 0, 6000, 1);
  const int32_t island = SquareContour(1000, 1000, 1000, 2, 1);
  SquareContour(3500, 3500, 1500, 3, 1);
  gBahnKorrToolRadius = 200;
  gPocketOverlapPercent = 50;
  int32_t picked = island + 2;
  int16_t error = -1;
  GenerateTasche(picked, error);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(picked, 0);
  EXPECT_TRUE(ui.boxes.empty());
  const std::vector<ElementRecord> live = Live();
  int contourCopies = 0, paths = 0;
  int32_t lastGroup = 0;
  for (const ElementRecord& r : live) {
    if (r.layer == 9) {
      ++contourCopies;
      EXPECT_EQ(r.color, 909);
      EXPECT_NE(r.contourId, 0);
      continue;
    }
    ASSERT_EQ(r.layer, 1);
    ++paths;
    EXPECT_EQ(r.color, 101);
    EXPECT_EQ(r.groupSeq, ++lastGroup);
    // Every path point keeps the tool radius from the outer wall and the islands.
    for (auto [x, y] : {std::pair{r.x1, r.y1}, std::pair{r.x2, r.y2}}) {
      if (r.type == kElArc && x == r.x2 && y == r.y2) continue;  // the centre
      EXPECT_GE(x, 199);
      EXPECT_LE(x, 5801);
      auto away = [&](int32_t lo, int32_t hi) {
        const double dx = std::max({0, lo - x, x - hi}), dy = std::max({0, lo - y, y - hi});
        return std::hypot(dx, dy);
      };
      EXPECT_GE(away(1000, 2000), 199) << x << " " << y;
      EXPECT_GE(away(3500, 5000), 199) << x << " " << y;
    }
  }
  EXPECT_EQ(contourCopies, 12);
  EXPECT_GT(paths, 10);
  EXPECT_EQ(ExchangeFiles(), 0);
  // A second pocket on the contour, now on layer 9, does nothing.
  const size_t count = Snapshot().size();
  picked = 0;
  for (size_t i = 0; i < count && picked == 0; ++i)
    if (Snapshot()[i].layer == 9 && Snapshot()[i].deleted == kElementPresent) picked = static_cast<int32_t>(i + 1);
  ASSERT_NE(picked, 0);
  GenerateTasche(picked, error);
  EXPECT_EQ(Snapshot().size(), count);
}

TEST_F(PocketCommandTest, HelixCirclesGoToLayerTen) {
  SquareContour(0, 0, 4000, 1);
  gBahnKorrToolRadius = 300;
  gCurrentHelixOn = 1;
  gCurrentHelixPercent = 50;
  int32_t picked = 1;
  int16_t error = 0;
  GenerateTasche(picked, error);
  EXPECT_EQ(error, 0);
  int circles = 0;
  for (const ElementRecord& r : Live())
    if (r.type == kElCircle) {
      ++circles;
      EXPECT_EQ(r.layer, 10);
      EXPECT_EQ(r.color, 255);
      // ETVR is the helix radius over 200: 150 hundredths give .75 mm.
      EXPECT_EQ(std::lround(std::hypot(r.x1 - r.x2, r.y1 - r.y2)), 75);
    }
  EXPECT_EQ(circles, 1);
}

TEST_F(PocketCommandTest, LibraryFailureOrEmptyResultShowsItsTextAndChangesNothing) {
  SquareContour(0, 0, 4000, 1);
  gBahnKorrToolRadius = 300;
  const std::vector<ElementRecord> before = Snapshot();
  for (bool empty : {false, true}) {
    ui.boxes.clear();
    pocketlib::ForceNextResult(empty ? 0 : pocketlib::kErrTechValue);
    pocketlib::ForceEmptyResult(empty);
    int32_t picked = 2;
    int16_t error = 0;
    GenerateTasche(picked, error);
    pocketlib::ForceEmptyResult(false);
    EXPECT_EQ(error, 0);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].title, "talvo75 Fehler");
    EXPECT_NE(ui.boxes[0].prompt.find(empty ? "keine Bahn" : "Technologie"), std::string::npos);
    EXPECT_EQ(Live().size(), 4u);
    for (const ElementRecord& r : Live()) EXPECT_EQ(r.layer, 1);
    EXPECT_EQ(ExchangeFiles(), 0);
  }
  // A tool too big for the pocket: the library's own message.
  ui.boxes.clear();
  pocketlib::ForceNextResult(0);
  gBahnKorrToolRadius = 2500;
  int32_t picked = 2;
  int16_t error = 0;
  GenerateTasche(picked, error);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_NE(ui.boxes[0].prompt.find("zu groß"), std::string::npos);
  EXPECT_EQ(Live().size(), 4u);
  (void)before;
}

TEST_F(PocketCommandTest, AnIslandWithoutOuterContourIsReported) {
  const int32_t island = SquareContour(1000, 1000, 1000, 2, 7);
  int32_t picked = island;
  int16_t error = 0;
  GenerateTasche(picked, error);
  EXPECT_EQ(error, kErrIslandWithoutOuter);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(Live().size(), 4u);
}

void Select(int32_t index) {
  int16_t error = 0;
  ElementRecord* r = SeekElement(index, error);
  r->state = -1;
  gElementStore.MarkCurrentBlockChanged();
}

TEST_F(PocketCommandTest, TracingJoinsLooseElementsAndKeepsClosedOnes) {
  // Three sides of a square with 0.01 mm gaps on layer 3, and an arc closing it.
  const int32_t a = Line(0, 0, 999, 0, 3);
  const int32_t b = Line(1000, 1, 1000, 1000, 3);
  const int32_t c = Line(1000, 1000, 0, 1000, 3);
  const int32_t arc = Arc(0, 500, 500, static_cast<float>(M_PI / 2), static_cast<float>(3 * M_PI / 2), 3);
  const int32_t closed = Run(kElPolygon, {{5000, 0}, {6000, 0}, {6000, 1000}, {5000, 0}}, 3);
  const int32_t unselected = Line(9000, 0, 9500, 0, 3);
  for (int32_t i : {a, b, c, arc, closed, closed + 1, closed + 2}) Select(i);
  gTraceCaptureRadius = 0.02f;
  TraceElementsToContours();
  EXPECT_TRUE(ui.boxes.empty());
  const std::vector<ElementRecord> all = Snapshot();
  for (int32_t i : {a, b, c, arc}) EXPECT_EQ(all[static_cast<size_t>(i - 1)].deleted, kElementDeletedUndoable);
  for (int32_t i : {closed, closed + 1, closed + 2, unselected})
    EXPECT_EQ(all[static_cast<size_t>(i - 1)].deleted, kElementPresent);
  std::vector<ElementRecord> traced(all.begin() + (unselected), all.end());
  ASSERT_EQ(traced.size(), 4u);
  for (const ElementRecord& r : traced) {
    EXPECT_EQ(r.layer, 3);
    EXPECT_EQ(r.color, 303);
    EXPECT_EQ(r.state, 0);
  }
  EXPECT_EQ(traced[0].x2, 1000);  // the gap closed at the corner
  EXPECT_EQ(traced[0].y2, 0);
  EXPECT_EQ(traced[3].type, kElArc);
  EXPECT_EQ(ExchangeFiles(), 0);
}

TEST_F(PocketCommandTest, TracingFailureIsReportedAndGivesTheElementsBack) {
  const int32_t a = Line(0, 0, 1000, 0, 3);
  Select(a);
  contourlib::ForceNextResult(-4);
  TraceElementsToContours();
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(Live().size(), 1u);
  EXPECT_EQ(Live()[0].x2, 1000);
  EXPECT_EQ(ExchangeFiles(), 0);
}

TEST_F(PocketCommandTest, ImportAddsOneGroupClampedToLayersAndFitsTheWorkArea) {
  gContourResultFile = folders.WriteFile("result.cad",
                                         "0 505 0 0 10 0\r\n"
                                         "12 507 10 0 10 5 10 0\r\n"
                                         "3 507 10 0 10 5 10 0\r\n"
                                         "2 548 -20 0 -30 0 0 0\r\n"
                                         "2 547 5 5 5 5 0 0\r\n"
                                         "2 512\r\n2 513\r\n");
  const int32_t before = Line(-5000, -5000, -4000, -5000);
  int16_t error = 0;
  ImportClearingResultFile(100000, 100000, error);
  EXPECT_EQ(error, 0);
  const std::vector<ElementRecord> all = Snapshot();
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[static_cast<size_t>(before - 1)].x1, -5000);  // never moved
  const ElementRecord& line = all[1];
  const ElementRecord& circle9 = all[2];
  const ElementRecord& circle = all[3];
  EXPECT_EQ(line.layer, 1);
  EXPECT_EQ(line.groupSeq, 1);
  EXPECT_EQ(circle9.type, kElCircle);
  EXPECT_EQ(circle9.layer, 9);
  EXPECT_EQ(circle9.groupSeq, 2);
  EXPECT_EQ(circle.type, kElCircle);
  // The box round the arcs (the first centre 10, 5 mm; the largest radius
  // 10 mm) starts below the work area's y = 0: everything moves up by 5 mm.
  EXPECT_EQ(line.x1, 0);
  EXPECT_EQ(circle.x2, -3000);
  EXPECT_EQ(line.y1, 500);
  EXPECT_EQ(circle9.y2, 1000);

  gContourResultFile = folders.root() + "/missing.cad";
  ui.boxes.clear();
  ImportClearingResultFile(100000, 100000, error);
  EXPECT_EQ(error, kErrNoResultFile);
  EXPECT_EQ(ui.boxes.size(), 1u);
}

}  // namespace
