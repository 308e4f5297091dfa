// 3D polyline heights by plan length.
#include <gtest/gtest.h>

#include "cam/geometry/polyline_heights.h"
#include "core/state.h"
#include "core/stores/stores.h"
#include "geometry_fixture.h"

namespace {

// Checks that a run of polyline records is replaced by 3D records whose heights grow in proportion
// to the distance covered in plan. The ramp goes through the element store: the fixture builds a
// run, SetPolylineHeightRamp deletes it undoably and appends 3D copies from gUndoMark on, and Ramp
// reads those back. The spread and length routines work on plain point lists and need no store.
class HeightsTest : public GeometryTest {
 protected:
  std::vector<std::array<int32_t, 3>> Ramp(int32_t first, int32_t zStart, int32_t zEnd, int16_t type = kElPolygon) {
    (void)type;
    int16_t error = 0;
    SetPolylineHeightRamp(first, zStart, zEnd, error);
    EXPECT_EQ(error, 0);
    // The ramp's new records start at gUndoMark, so this loop sees the 3D copies and none of the
    // flat records.
    std::vector<std::array<int32_t, 3>> out;
    for (int32_t i = gUndoMark; i < gElementCount; ++i) out.push_back({ElementAt(i).type, ElementAt(i).z1, ElementAt(i).z2});
    return out;
  }
};

TEST_F(HeightsTest, RampRisesOrFallsWithThePlanLength) {
  // The segments are 1000, 1000 and 2000 long, 4000 together, so a rise of 400 puts the joints at
  // 100 and 200. The ramp is given the third record and still starts at the run's beginning.
  const int32_t first = Run(kElPolygon, {{0, 0}, {1000, 0}, {1000, 1000}, {-1000, 1000}});
  EXPECT_EQ(Ramp(first + 2, 0, 400), (std::vector<std::array<int32_t, 3>>{
                                         {kEl3DPolygon, 0, 100}, {kEl3DPolygon, 100, 200}, {kEl3DPolygon, 200, 400}}));
  EXPECT_EQ(ElementAt(first).deleted, kElementDeletedUndoable);
  const int32_t curve = Run(kElCurveInterpolation, {{0, 0}, {600, 800}, {600, 1800}});
  EXPECT_EQ(Ramp(curve, 1000, -500), (std::vector<std::array<int32_t, 3>>{
                                        {kEl3DInterpolation, 1000, 250}, {kEl3DInterpolation, 250, -500}}));
  // A run of plan length 0: the start height, and the end height at the end.
  const int32_t flat = Run(kElPolygon, {{5, 5}, {5, 5}, {5, 5}});
  EXPECT_EQ(Ramp(flat, 30, 70), (std::vector<std::array<int32_t, 3>>{{kEl3DPolygon, 30, 30}, {kEl3DPolygon, 30, 70}}));
}

TEST_F(HeightsTest, RefusedGrowthLeavesTheRunFlat) {
  // Ten points give records 1 to 9. The copies would take 10 to 18, so the growth at index 16 is
  // refused after some copies fit.
  const int32_t first = Run(kElPolygon, {{0, 0}, {100, 0}, {200, 0}, {300, 0}, {400, 0}, {500, 0}, {600, 0},
                                          {700, 0}, {800, 0}, {900, 0}});
  const std::vector<ElementRecord> before = Snapshot();
  RefuseGrowth();
  ui.boxes.clear();
  int16_t error = 0;
  SetPolylineHeightRamp(first, 0, 900, error);
  EXPECT_EQ(error, -1);
  const std::vector<ElementRecord> after = Snapshot();
  ASSERT_EQ(after.size(), before.size());
  for (size_t k = 0; k < after.size(); ++k) {
    EXPECT_EQ(after[k].deleted, kElementPresent) << k;
    EXPECT_EQ(after[k].type, kElPolygon) << k;
  }
  EXPECT_EQ(ui.boxes.size(), 1u);
}

TEST(PolylineHeights, SpreadSetsTheStretchAndOnlyTheEndsOfAOneSegmentStretch) {
  std::vector<PolylineHeightPoint> p = {{0, 0, 9}, {0, 0, 9}, {300, 400, 9}, {300, 1400, 9}, {0, 0, 9}};
  // The stretch measures 500 + 1000 in plan, so its middle point gets 1500 * 500 / 1500 = 500. The
  // 9s outside must survive.
  SpreadHeightAlongPoints(1, 3, 0, 1500, p);
  EXPECT_EQ(p[0].z, 9);
  EXPECT_EQ(p[1].z, 0);
  EXPECT_EQ(p[2].z, 500);
  EXPECT_EQ(p[3].z, 1500);
  EXPECT_EQ(p[4].z, 9);
  std::vector<PolylineHeightPoint> q = {{0, 0, 9}, {100, 0, 9}, {200, 0, 9}};
  SpreadHeightAlongPoints(1, 2, -4, 4, q);
  EXPECT_EQ(q[0].z, 9);
  EXPECT_EQ(q[1].z, -4);
  EXPECT_EQ(q[2].z, 4);
}

TEST(PolylineHeights, PlanLengthOfAPolygonAndItsLimit) {
  std::vector<ProfilePoint> p(3);
  p[1].x = 300, p[1].y = 400, p[2].x = 300, p[2].y = 1400;
  p[1].z = 5000;  // heights do not count
  EXPECT_EQ(GetPolylinePlanLength(52, 2, p), 1500.0f);
  EXPECT_EQ(p[1].length, 500.0f);
  EXPECT_EQ(p[2].length, 1500.0f);

  // A refused count returns 0 and writes no lengths.
  std::vector<ProfilePoint> many(32002);
  many[5].length = 77;
  EXPECT_EQ(GetPolylinePlanLength(52, 32001, many), 0.0f);
  EXPECT_EQ(many[5].length, 77.0f);
}

}  // namespace
