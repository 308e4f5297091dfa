// The linker's machining of edge height lines: passes beside the stored
// outline, run in falling levels until they follow the probed surface.
#include <gtest/gtest.h>

#include "cam/linker/link_driver.h"
#include "cam/linker/polyline_passes.h"
#include "cam/linker/state.h"
#include "cam/toolpaths/link_text_outlines.h"
#include "core/state.h"
#include "linker_fixture.h"
#include "machine/state.h"

namespace {

class EdgeLineLinkTest : public LinkerTest {
 protected:
  // An edge height line at (x0, y0): a 20 mm square outline (outside, 1 mm
  // away, 2 mm between passes, 2 mm wide), then the probed passes at height z.
  int32_t AddEdgeLine(int32_t x0, int32_t y0, int32_t z) {
    const int32_t pts[5][2] = {{0, 0}, {2000, 0}, {2000, 2000}, {0, 2000}, {0, 0}};
    int32_t first = -1;
    int32_t seq = 0;
    auto add = [&](int32_t x1, int32_t y1, int32_t z1, int32_t x2, int32_t y2, int32_t z2, bool outline) {
      ElementRecord e;
      e.type = kElEdgeContour;
      e.layer = 1;
      e.visible = -1;
      e.runSeq = ++seq;
      e.x1 = x1, e.y1 = y1, e.z1 = z1, e.x2 = x2, e.y2 = y2, e.z2 = z2;
      if (outline) e.refIndex = 3, e.size = 100, e.measure = 200, e.value108 = 200, e.word112 = 2;
      e.plane = outline ? 0 : -1;
      const int32_t i = AppendElement(e);
      if (first < 0) first = i;
    };
    for (int k = 0; k < 4; ++k)
      add(x0 + pts[k][0], y0 + pts[k][1], 0, x0 + pts[k + 1][0], y0 + pts[k + 1][1], 0, true);
    // The probed path: the passes as the digitising probed them.
    SegmentList outline, passes;
    for (int k = 0; k < 4; ++k) {
      PathSegmentRecord o;
      o.kind = 1;
      o.startX = x0 + pts[k][0], o.startY = y0 + pts[k][1];
      o.endX = x0 + pts[k + 1][0], o.endY = y0 + pts[k + 1][1];
      outline.push_back(o);
    }
    int16_t err = 0;
    BuildOutlinePassesFromSegments(2, 100, 200, 200, passes, outline, err);
    SubdivideLongSegments(passes, 200);
    for (const PathSegmentRecord& p : passes) add(p.startX, p.startY, z, p.endX, p.endY, z, false);
    return first;
  }
  TechnoRecord EdgeTechno(int16_t number) {
    TechnoRecord t = PlainTechno(number, 1);
    t.targetKind = 4;
    t.toolDiameter = 300;
    t.totalDepth = 250;
    t.partialInfeed = 100;
    t.safetyDistance = 500;
    return t;
  }
  int ClosingRecords(int32_t last) {
    int n = 0;
    for (int32_t i = 0; i <= last; ++i) {
      const ProgramRecord r = RecordAt(i);
      if (r.code == kCmdRapid && r.axisMask == 4 && r.x == 0 && r.y == 0 && r.z < 0) ++n;
    }
    return n;
  }
  ToolpathLinkMachining toolpaths;
  ScopedPort<LinkMachining> toolpathScope{LinkMachiningPort(), &toolpaths};
};

TEST_F(EdgeLineLinkTest, BothRunsOfALayerTechnologyAreLinked) {
  // Number 0 on layer 1: one part per run.
  AddTechno(EdgeTechno(0));
  AddMarker(1, 1000, 1000);
  AddEdgeLine(1000, 1000, 300);
  AddEdgeLine(6000, 1000, 300);
  int16_t error = 0;
  LinkDrawingToProgram(error);
  ASSERT_EQ(error, 0);
  EXPECT_EQ(ClosingRecords(gLinkAppendIndex - 1), 2);
}

TEST_F(EdgeLineLinkTest, LevelsFallUntilThePassFollowsTheSurface) {
  const int32_t first = AddEdgeLine(1000, 1000, 300);
  gLinkInfeed = 100;
  gLinkTotalDepth = 250;
  gLinkToolRadius = 150;
  gLinkSafeZ = 500;
  gLinkAppendIndex = 0;
  gProgramRecordIndex = -1;
  gZarnAbortRequested = 0;
  int16_t error = 0;
  LinkPolylinePasses(first, error);
  ASSERT_EQ(error, 0);
  EXPECT_EQ(gZarnAbortRequested, -1);
  // One XY move opens every level; the XYZ moves carry the depths
  // (positive below the zero).
  std::vector<int32_t> depths;
  int32_t deepest = 0;
  for (int32_t i = 0; i <= gProgramRecordIndex; ++i) {
    const ProgramRecord r = RecordAt(i);
    if (r.code == kCmdLinear && r.axisMask == 7) deepest = std::max(deepest, r.z);
    if (r.code == kCmdLinear && r.axisMask == 3) depths.push_back(0);
  }
  // The surface lies the total depth below the highest probed point: 2.5 mm,
  // reached by levels of 1 mm in three.
  EXPECT_EQ(depths.size(), 3u);
  EXPECT_EQ(deepest, 250);
  EXPECT_EQ(ClosingRecords(gProgramRecordIndex), 1);
}

TEST_F(EdgeLineLinkTest, InfeedOrPassDistanceThatGiveNoPassesAreRefused) {
  const int32_t first = AddEdgeLine(1000, 1000, 300);
  gLinkAppendIndex = 0;
  gProgramRecordIndex = -1;
  int16_t error = 0;
  gLinkInfeed = 0;
  LinkPolylinePasses(first, error);
  EXPECT_EQ(error, 19);
  EXPECT_EQ(gProgramRecordIndex, -1);
}

TEST(EdgeLineSurfaceTest, PointsWithoutProbedNeighboursTakeTheFloor) {
  SegmentList passes(2), probed(1);
  passes[0].startX = 0, passes[1].startX = 5000;
  probed[0].startX = 100, probed[0].centreX = -50;
  int16_t all = 0;
  RaisePassToSurface(passes, probed, 300, -900, -100, all);
  EXPECT_EQ(passes[0].centreX, -50);  // the surface lies above the level
  EXPECT_EQ(passes[1].centreX, -100);  // the floor lies below it: held at the level
  EXPECT_EQ(all, 0);
  RaisePassToSurface(passes, probed, 300, -900, -1000, all);
  EXPECT_EQ(passes[1].centreX, -900);
  EXPECT_EQ(all, -1);
}

}  // namespace
