// Every appending operation under a store that refuses to grow part-way: the
// drawing stays as it was and the user hears of it once.
#include <gtest/gtest.h>

#include <functional>

#include "cam/geometry/contour_chain.h"
#include "cam/geometry/dissolve.h"
#include "cam/geometry/kontur.h"
#include "cam/geometry/state.h"
#include "core/state.h"
#include "core/stores/stores.h"
#include "core/stores/undo_point.h"
#include "files/state.h"
#include "geometry_fixture.h"

namespace {

class StoreFullTest : public GeometryTest {
 protected:
  // Loose lines until the next index leaves `free` slots in its block.
  void FillTo(int32_t free) {
    while ((8 - gElementCount % 8) % 8 != free) Line(9, 9, 9, 9, 2);
  }
  // A closed polygon run of n records made a contour; returns its first copy.
  int32_t PolygonKontur(int32_t n) {
    std::vector<std::pair<int32_t, int32_t>> p;
    for (int32_t k = 0; k < n; ++k) p.push_back({k * 10, k % 2 * 10});
    p.push_back(p.front());
    const int32_t first = Run(kElPolygon, p);
    SetUndoPoint();
    int16_t error = 0;
    GenerateKontur(first, error);
    EXPECT_EQ(error, 0);
    return gUndoMark;
  }
};

TEST_F(StoreFullTest, RefusedGrowthUndoesEachOperationWithOneMessage) {
  struct Case {
    const char* name;
    std::function<int32_t()> build;     // the drawing; returns the element to work on
    std::function<void(int32_t)> run;   // after the undo point, growth refused
  };
  const std::vector<Case> cases = {
      {"AssignInsel", [&] { return PolygonKontur(10); },
       [](int32_t e) {
         int16_t error = 0;
         gOuterKonturNo = 99;
         AssignInsel(e, error);
       }},
      {"DissolveInsel",
       [&] {
         const int32_t e = PolygonKontur(10);
         int16_t error = 0;
         gOuterKonturNo = 99;
         SetUndoPoint();
         AssignInsel(e, error);
         return gUndoMark;
       },
       [](int32_t e) {
         int16_t error = 0;
         DissolveInsel(e, error);
       }},
      {"AppendSegmentsAsElements", [&] { return Line(0, 0, 1, 1); },
       [](int32_t) {
         std::vector<PathSegmentRecord> list(12, PathSegmentRecord{kSegLine, 0, 0, 0, 0, 0, 0, 5, 5});
         int16_t error = 0;
         AppendSegmentsAsElements(list, 11, 1, 0, true, error);
       }},
      {"rectangle edges",
       [&] {
         ElementRecord r = Base(kElRectangle);
         r.x2 = 100, r.y2 = 100, r.angle2 = 1.570796f;
         FillTo(3);
         const int32_t e = AppendElement(r);
         return e;
       },
       [&](int32_t e) {
         gCadPropsOptions.ConvertMode = 2;
         view.selectedElement = e;
         int16_t error = 0;
         DissolvePickedElement(error);
       }},
      {"curve to lines",
       [&] {
         FillTo(6);  // the run ends two slots before a block boundary
         return Run(kElCurveApproximation, {{0, 0}, {100, 300}, {200, 0}, {300, 300}, {400, 0}});
       },
       [&](int32_t e) {
         gCadPropsOptions.ConvertMode = 1;
         view.selectedElement = e;
         int16_t error = 0;
         DissolvePickedElement(error);
       }},
      {"3D curve to polygon",
       [&] {
         FillTo(6);
         return Run(kEl3DInterpolation, {{0, 0}, {100, 300}, {200, 0}, {300, 300}, {400, 0}});
       },
       [&](int32_t e) {
         gCadPropsOptions.ConvertMode = 1;
         view.selectedElement = e;
         int16_t error = 0;
         DissolvePickedElement(error);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetCoreState();
    ResetGeometryState();
    SizeRecordStoreBlocks();
    gElementStore.blockLength = 8;
    OpenElementStore();
    AllowGrowth();
    const int32_t element = c.build();
    SetUndoPoint();
    const std::vector<ElementRecord> before = Snapshot();
    const int32_t deleted = gDeletedElementCount;
    RefuseGrowth();
    ui.boxes.clear();
    c.run(element);
    const std::vector<ElementRecord> after = Snapshot();
    ASSERT_EQ(after.size(), before.size());
    for (size_t k = 0; k < after.size(); ++k) EXPECT_TRUE(SameGeometry(after[k], before[k])) << k;
    EXPECT_EQ(gDeletedElementCount, deleted);
    EXPECT_EQ(ui.boxes.size(), 1u);
  }
}

}  // namespace
