// Turn-milling of STL zones: the angular step, the strips of the turned
// model, the layers and the helix, and the passes written through the
// linker's record services.
#include <gtest/gtest.h>

#include <algorithm>

#include "cam/linker/state.h"
#include "core/lathe_flags.h"
#include "core/state.h"
#include "core/techno_state.h"
#include "files/state.h"
#include "model3d/stl/machining/height_strips.h"
#include "model3d/stl/machining/stl_records.h"
#include "model3d/stl/machining/turn_helix.h"
#include "model3d/stl/machining/turn_layers.h"
#include "model3d/stl/machining/turn_milling.h"
#include "stl_fixture.h"

namespace {

TEST(StlTurnMath, AngularStepAndStripCoordinates) {
  EXPECT_EQ(CalcTurnAngleStep(36000, 4000, 100), 287);
  EXPECT_NE(36000 % 287, 0);
  EXPECT_EQ(CalcTurnAngleStep(36000, 2400, 499), 2400);
  StripCoordinates c;
  BuildStripCoordinates(c, -600, 600, 250, 2000);
  EXPECT_EQ(c.across, (std::vector<double>{-299, -49, 201, 299}));
  EXPECT_EQ(c.along.front(), -599);
  EXPECT_EQ(c.along.back(), 1399);
  EXPECT_EQ(c.along[1], -349);
}

TEST(StlTurnMath, LayersDropCollinearPoints) {
  std::vector<std::array<int32_t, 2>> layer = {{0, -10}, {10, -20}, {20, -30}, {30, -30}, {40, -30}};
  RemoveCollinearLayerPoints(layer);
  EXPECT_EQ(layer, (std::vector<std::array<int32_t, 2>>{{0, -10}, {20, -30}, {40, -30}}));
  std::vector<std::array<int32_t, 2>> straight = {{0, 0}, {5, 5}, {10, 10}};
  RemoveCollinearLayerPoints(straight);
  EXPECT_EQ(straight.size(), 2u);
}

TEST(StlTurnMath, HelixTurnAdvancesOneStepPerRevolution) {
  // 1 mm per turn: 100 x-steps, angle increments dividing 360 units per step.
  const StlPath turn = BuildHelixTurn(-200, 100, 36000, 1.0, kTurnAlongX);
  int32_t maxX = 0, maxU = 0;
  for (const StlPathPoint& p : turn) {
    maxX = std::max(maxX, p.x);
    maxU = std::max(maxU, p.u);
    EXPECT_EQ(p.z, -200);
  }
  EXPECT_EQ(maxX, 100);
  EXPECT_GE(maxU, 35000);
  EXPECT_LE(maxU, 36000);
  // Levels stop at the axis: an infeed that does not divide the radius ends exactly there.
  const StlPath all = BuildHelicalRoughingPath(1.0, 36000, 3000, -1000, 300, 300, 0, kTurnAlongX);
  int32_t deepest = 0;
  for (const StlPathPoint& p : all) deepest = std::min(deepest, p.z);
  EXPECT_EQ(deepest, -1000);
  EXPECT_EQ(WrapAngleUnits(36000, 72001), 1);
  EXPECT_EQ(WrapAngleUnits(36000, 36000), 36000);
}

class StlTurningTest : public StlTest {
 protected:
  void SetUp() override {
    StlTest::SetUp();
    gLatheMode = -1;
    gStockOuterRadius = 1200;
    gUAxisScale = 1;
    gUAxisMode = 0;
    gZarnSpeedValue = 801;
    gLatheFlags = 0;
    gLinkFeed = 100;
    TechnoRecord& t = gTechnoTable[0];
    t = PlainTechno(1, 1);
    t.toolDiameter = 600;
    t.partialInfeed = 100;
    t.firstStepDepth = 4000;
    t.pocketEdge = 100;
    t.stlSkin = 0;
    t.feed = 100;
    t.stlFormFlags = 0;
    t.stlRoughStrategy = 0;
    t.stlFinishStrategy = 0;
    t.stlRoughStepDivider = 2;
    t.stlRoughPathSpacing = 499;
    t.stlFinishStepDivider = 2;
    t.stlFinishPathSpacing = 499;
    t.stlFinishToolDiameter = 0;
    t.stlCylinderDiameter = 1000;
  }
  void TearDown() override {
    gUAxisMode = 0;
    gLatheFlags = 0;
    StlTest::TearDown();
  }
  int Count(int32_t mask) {
    int n = 0;
    for (const ProgramRecord& r : Written())
      if (r.axisMask == mask && (r.code == kStlCmdRapid || r.code == kStlCmdFeed)) ++n;
    return n;
  }
};

TEST_F(StlTurningTest, StepThatDoesNotDivideATurnEndsBeforeAnyRecord) {
  LoadModel(CylinderMesh(10, 40, 24));
  gStockOuterRadius = 2000;
  gTechnoTable[0].stlRoughPathSpacing = 100;
  int16_t error = 0;
  LinkStlZonePaths(error);
  EXPECT_EQ(error, 43);
  EXPECT_EQ(gProgramRecordIndex, -1);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_NE(ui.boxes[0].prompt.find("Winkelschritt"), std::string::npos);
  EXPECT_FALSE(ui.progressVisible);
}

TEST_F(StlTurningTest, RoughingFollowsTheCylinderWithinTheStock) {
  LoadModel(CylinderMesh(10, 40, 24), 500, 0);
  int16_t error = 0;
  LinkStlZonePaths(error);
  ASSERT_EQ(error, 0);
  EXPECT_EQ(ui.progressCaptions, (std::vector<std::string>{"Berechne Höhengitter", "Berechne Schruppbahn"}));
  EXPECT_FALSE(ui.progressVisible);
  const auto all = Written();
  int uMoves = 0;
  for (const ProgramRecord& r : all) {
    if (r.code == kStlCmdFeed && r.axisMask == 7) {
      // From the stock top (Z -1200) at most down to the model (radius 10 mm
      // in a 24-gon, so a little less in places), never past the axis.
      EXPECT_GE(r.z, -1200);
      EXPECT_LE(r.z, -960);
      EXPECT_GE(r.x, 500);
      EXPECT_LE(r.x, 4500);
    }
    if (r.axisMask == 8 && r.code == kStlCmdRapid) {
      ++uMoves;
      EXPECT_EQ(r.feed, 401);  // half the controller's speed value
      EXPECT_EQ(r.u % 2400, 0);
    }
  }
  // Fifteen strips, visited once per layer round (two rounds of roughing, then the surface).
  EXPECT_EQ(uMoves % 15, 0);
  EXPECT_GE(uMoves, 30);
  // The technology's feed is in force again after every rotary positioning.
  for (size_t i = 1; i < all.size(); ++i)
    if (all[i - 1].axisMask == 8 && all[i].code == kStlCmdFeed) { EXPECT_EQ(all[i].feed, 100); }
}

TEST_F(StlTurningTest, GroovesOnlyInTheRoughingPass) {
  LoadModel(CylinderMesh(10, 40, 24));
  gTechnoTable[0].stlFormFlags = 3;
  gTechnoTable[0].totalDepth = 300;
  gTechnoTable[0].stlFinishTotalDepth = 300;
  gTechnoTable[0].stlFinishToolDiameter = 400;
  int16_t error = 0;
  LinkStlZonePaths(error);
  ASSERT_EQ(error, 0);
  EXPECT_EQ(ui.progressCaptions.back(), "Berechne Schlichtbahn");
  // Each groove starts with one rapid of X, Y and U; the chuck side first.
  const auto all = Written();
  std::vector<int32_t> grooveStarts;
  for (const ProgramRecord& r : all)
    if (r.axisMask == 11) grooveStarts.push_back(r.x);
  ASSERT_EQ(grooveStarts.size(), 2u);
  EXPECT_LT(grooveStarts[0], 0);
  EXPECT_GT(grooveStarts[1], 3900);
}

TEST_F(StlTurningTest, OpenMeshIsNotTurnable) {
  LoadModel(OpenSheetMesh(40, 10, 4, 2));
  int16_t error = 0;
  LinkStlZonePaths(error);
  EXPECT_EQ(error, 43);
  ASSERT_FALSE(ui.boxes.empty());
  EXPECT_NE(ui.boxes[0].prompt.find("nicht rundum geschlossen"), std::string::npos);
  EXPECT_EQ(gProgramRecordIndex, -1);
  EXPECT_FALSE(ui.progressVisible);
}

TEST_F(StlTurningTest, RefusalsThatWouldEndSilently) {
  LoadModel(CylinderMesh(10, 40, 24));
  struct Case {
    int16_t strategy;
    int16_t latheFlags;
    int32_t infeed;
    const char* says;
  } cases[] = {{3, 1, 100, "Spiralstrategie"}, {0, 0, 0, "Zustellung"}};
  for (const Case& c : cases) {
    ui.boxes.clear();
    gTechnoTable[0].stlRoughStrategy = c.strategy;
    gTechnoTable[0].partialInfeed = c.infeed;
    gLatheFlags = c.latheFlags;
    int16_t error = 0;
    LinkStlZonePaths(error);
    EXPECT_EQ(error, 43) << c.says;
    ASSERT_EQ(ui.boxes.size(), 1u) << c.says;
    EXPECT_NE(ui.boxes[0].prompt.find(c.says), std::string::npos);
    EXPECT_EQ(gProgramRecordIndex, -1);
  }
}

TEST_F(StlTurningTest, ModelAlongYInMode5IsMirrored) {
  Mesh along = CylinderMesh(10, 40, 24);
  // The cylinder along Y: x and y exchanged (which turns the faces inside
  // out, so the normals are made again).
  for (TriangleRecord& t : along) {
    std::swap(t.x1, t.y1), std::swap(t.x2, t.y2), std::swap(t.x3, t.y3);
    std::swap(t.x2, t.x3), std::swap(t.y2, t.y3), std::swap(t.z2, t.z3);
  }
  LoadModel(along, 0, 300);
  gLatheFlags = 1;
  gUAxisMode = 5;
  int16_t error = 0;
  LinkStlZonePaths(error);
  ASSERT_EQ(error, 0);
  int feeds = 0;
  for (const ProgramRecord& r : Written())
    if (r.code == kStlCmdFeed && r.axisMask == 7) {
      ++feeds;
      EXPECT_LE(r.y, -300);
      EXPECT_GE(r.y, -4300);
      EXPECT_EQ(r.x, 0);
    }
  EXPECT_GT(feeds, 0);
}

TEST_F(StlTurningTest, HelicalStrategyRisesOntoTheSurface) {
  LoadModel(CylinderMesh(10, 20, 24));
  gTechnoTable[0].stlRoughStrategy = 3;
  gTechnoTable[0].partialInfeed = 150;
  gTechnoTable[0].firstStepDepth = 2000;
  int16_t error = 0;
  LinkStlZonePaths(error);
  ASSERT_EQ(error, 0);
  int32_t deepest = -100000;
  int uMoves = 0;
  for (const ProgramRecord& r : Written()) {
    if (r.code == kStlCmdFeed) deepest = std::max(deepest, r.z);
    if (r.code == kStlCmdFeed && r.axisMask == 8) ++uMoves;
  }
  // Never below the model surface (radius 10 mm, Z -1000 from the axis ... at -960 at a flat).
  EXPECT_LE(deepest, -950);
  EXPECT_GT(uMoves, 10);
}

TEST_F(StlTurningTest, UserStopWhileSampling) {
  LoadModel(CylinderMesh(10, 40, 24));
  pump.when = [this] { return pump.turns > 50; };
  pump.action = [] { LatchUserAbortPress(); };
  int16_t error = 0;
  LinkStlZonePaths(error);
  EXPECT_EQ(error, 126);
  EXPECT_EQ(gProgramRecordIndex, -1);
  EXPECT_FALSE(ui.progressVisible);
}

}  // namespace
