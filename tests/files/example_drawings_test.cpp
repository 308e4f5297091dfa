// The example drawings the build writes into the program folder's
// "Beispiele": each one loads with the program's reader and holds what its
// name promises.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <utility>

#include "core/records/element_record.h"
#include "core/records/techno_record.h"
#include "core/state.h"
#include "core/stores/stores.h"
#include "core/techno_state.h"
#include "files/drawing_file.h"
#include "files/slot_renumbering.h"
#include "files_fixture.h"
#include "support/build_paths.h"

namespace {

namespace fs = std::filesystem;

const fs::path kExamples = fs::path(TestBuiltProgramDir()) / "Beispiele";

class ExampleDrawingsTest : public FilesTest {
 protected:
  std::vector<ElementRecord> Elements() {
    std::vector<ElementRecord> all;
    for (int32_t i = 1; i < gElementCount; ++i) all.push_back(Element(i));
    return all;
  }
};

TEST_F(ExampleDrawingsTest, EveryExampleLoadsWithoutAMessage) {
  int count = 0;
  for (const auto& entry : fs::directory_iterator(kExamples)) {
    if (entry.path().extension() != ".cad") continue;
    SCOPED_TRACE(entry.path().filename().string());
    ++count;
    ResetCoreState();
    CloseAllStores();
    SizeRecordStoreBlocks();
    OpenElementStore();
    OpenProgramStore();
    OpenTriangleStore();
    ASSERT_TRUE(LoadCadDrawingFile(entry.path().string()));
    EXPECT_TRUE(ui.boxes.empty()) << ui.boxes[0].prompt;
    EXPECT_GT(CountLiveElements(), 0);
  }
  EXPECT_GE(count, 1);
}

// Endpoints of the outline elements, each in hundredths of a millimetre.
std::pair<int32_t, int32_t> End(const ElementRecord& r) {
  if (r.type == kElLine) return {r.x2, r.y2};
  const double radius = std::hypot(r.x1 - r.x2, r.y1 - r.y2);
  return {static_cast<int32_t>(std::lround(r.x2 + radius * std::cos(r.angle2))),
          static_cast<int32_t>(std::lround(r.y2 + radius * std::sin(r.angle2)))};
}

TEST_F(ExampleDrawingsTest, TurnedPartIsABoltWithContourGrooveAndThread) {
  ASSERT_TRUE(LoadCadDrawingFile((kExamples / "Beispiel Drehteil.cad").string()));
  EXPECT_NE(gLatheMode, 0);
  EXPECT_EQ(gStockOuterRadius, 1500);
  std::map<int16_t, std::map<int16_t, int>> typesByLayer;
  std::map<std::pair<int32_t, int32_t>, int> ends;
  for (const ElementRecord& r : Elements()) {
    ++typesByLayer[r.layer][r.type];
    if (r.layer == 1) {
      ++ends[{r.x1, r.y1}];
      ++ends[End(r)];
      // The whole outline lies above the turning axis, behind the face.
      EXPECT_LE(std::max(r.x1, End(r).first), 0);
      EXPECT_GT(std::min(r.y1, End(r).second), 0);
    }
  }
  EXPECT_EQ(typesByLayer[1], (std::map<int16_t, int>{{kElLine, 5}, {kElArc, 2}}));
  EXPECT_EQ(typesByLayer[2], (std::map<int16_t, int>{{kElParting, 1}}));
  EXPECT_EQ(typesByLayer[3], (std::map<int16_t, int>{{kElLine, 1}}));
  EXPECT_EQ(typesByLayer[9], (std::map<int16_t, int>{{kElSection, 2}}));
  EXPECT_EQ(typesByLayer[10], (std::map<int16_t, int>{{kElWorkZeroPoint, 1}, {kElTechnology, 3}}));
  // The outline is one open run from the face to the bar: two loose ends,
  // every other point shared.
  int loose = 0;
  for (const auto& [point, n] : ends) {
    EXPECT_LE(n, 2) << point.first << "," << point.second;
    loose += n == 1;
  }
  EXPECT_EQ(loose, 2);
  EXPECT_EQ(ends.count({0, 1000}), 1u);
  EXPECT_EQ(ends.count({-5000, 1500}), 1u);

  // Each marker names a turning technology on a layer that holds elements:
  // contour turning, grooving and a thread with its pitch.
  std::map<int16_t, int16_t> kindByLayer;
  for (const ElementRecord& r : Elements()) {
    if (r.type != kElTechnology) continue;
    ASSERT_GT(r.refIndex, 0);
    ASSERT_LT(r.refIndex, gTechnoCount);
    const TechnoRecord& t = gTechnoTable[static_cast<size_t>(r.refIndex)];
    EXPECT_EQ(t.slotState, kSlotInUse);
    EXPECT_GT(t.toolDiameter, 0);
    kindByLayer[t.layer] = t.machiningKind;
    if (t.machiningKind == 16) {
      EXPECT_EQ(t.threadPitch, 150);
    }
  }
  EXPECT_EQ(kindByLayer, (std::map<int16_t, int16_t>{{1, 64}, {2, 128}, {3, 16}}));
}

}  // namespace
