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
#include "files/drawing_file.h"
#include "files/slot_renumbering.h"
#include "files_fixture.h"

namespace {

namespace fs = std::filesystem;

const fs::path kExamples = fs::path(ZARN_BUILT_PROGRAM_DIR) / "Beispiele";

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
  EXPECT_GE(count, 2);
}

// Endpoints of the outline elements, each in hundredths of a millimetre.
std::pair<int32_t, int32_t> End(const ElementRecord& r) {
  if (r.type == kElLine) return {r.x2, r.y2};
  const double radius = std::hypot(r.x1 - r.x2, r.y1 - r.y2);
  return {static_cast<int32_t>(std::lround(r.x2 + radius * std::cos(r.angle2))),
          static_cast<int32_t>(std::lround(r.y2 + radius * std::sin(r.angle2)))};
}

TEST_F(ExampleDrawingsTest, LineDrawingIsAClosedPlateWithTechnologies) {
  ASSERT_TRUE(LoadCadDrawingFile((kExamples / "Beispiel Linien.cad").string()));
  std::map<int16_t, int> types;
  std::map<std::pair<int32_t, int32_t>, int> ends;
  for (const ElementRecord& r : Elements()) {
    ++types[r.type];
    if (r.type == kElLine || r.type == kElArc) {
      ++ends[{r.x1, r.y1}];
      ++ends[End(r)];
      // A quarter of a circle, clockwise.
      if (r.type == kElArc) {
        const double swept = std::fmod(r.angle1 - r.angle2 + 4 * M_PI, 2 * M_PI);
        EXPECT_NEAR(swept, M_PI / 2, 1e-4);
      }
    }
  }
  EXPECT_EQ(types, (std::map<int16_t, int>{
                       {kElLine, 4}, {kElCircle, 4}, {kElRectangle, 1}, {kElArc, 4}, {kElTechnology, 3}}));
  // The outline closes: every end point is shared by exactly two elements.
  EXPECT_EQ(ends.size(), 8u);
  for (const auto& [point, n] : ends) EXPECT_EQ(n, 2) << point.first << "," << point.second;

  // Each marker names a technology in use on a layer that holds elements.
  ASSERT_EQ(gTechnoCount, 4);
  for (const ElementRecord& r : Elements()) {
    if (r.type != kElTechnology) continue;
    EXPECT_EQ(r.layer, 10);
    ASSERT_GT(r.refIndex, 0);
    ASSERT_LT(r.refIndex, gTechnoCount);
    const TechnoRecord& t = gTechnoTable[static_cast<size_t>(r.refIndex)];
    EXPECT_EQ(t.slotState, kSlotInUse);
    EXPECT_GT(t.toolDiameter, 0);
    bool layerUsed = false;
    for (const ElementRecord& e : Elements()) layerUsed = layerUsed || (e.type != kElTechnology && e.layer == t.layer);
    EXPECT_TRUE(layerUsed) << "technology " << t.number << " on layer " << t.layer;
  }
}

TEST_F(ExampleDrawingsTest, EngravingDrawingHoldsItsText) {
  ASSERT_TRUE(LoadCadDrawingFile((kExamples / "Beispiel Gravur.cad").string()));
  int texts = 0;
  for (const ElementRecord& r : Elements()) {
    if (r.type != kElStrokeEngraving) continue;
    ++texts;
    ASSERT_GT(r.refIndex, 0);
    EXPECT_EQ(gTextTable[static_cast<size_t>(r.refIndex)], "Gravurbeispiel");
    EXPECT_EQ(r.x2, 1000) << "10 mm high";
  }
  EXPECT_EQ(texts, 1);
  EXPECT_EQ(gTechnoCount, 3);
}

}  // namespace
