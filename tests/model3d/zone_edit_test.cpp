// The zone edit operations: sections and contents follow a copied, moved,
// turned, mirrored or dissolved zone, in store order, and a full store
// changes nothing.
#include <gtest/gtest.h>

#include <cmath>

#include "core/state.h"
#include "model3d/zones/zone_edit.h"
#include "platform/system_figures.h"
#include "platform/temp_blocks.h"
#include "surface_fixture.h"

namespace {

// A drawing with one zone, id 1, of three sections and four contents, followed by a line that
// belongs to no zone. Section 3 holds a type 2 element stored before a type 1, so the results show
// whether store order is kept.
class ZoneEditTest : public SurfaceTest {
 protected:
  void SetUp() override {
    SurfaceTest::SetUp();
    // The tests address records by offset from first: the zone element itself, its sections at +
    // 1, + 3 and + 5, and the contents in between up to + 7. An element inserted here shifts those
    // offsets and the expected lists.
    first = Add({
        "element 31 layer=1 zoneId=1 x1=0 y1=0 x2=1000 y2=600 angle2=1.570796",
        "element 34 layer=1 zoneId=1 zoneSection=1 x1=0 y1=0 x2=1000 y2=0",
        "element 1 layer=1 section=-1 zoneId=1 zoneSection=1 x1=0 y1=0 x2=400 y2=-100",
        "element 34 layer=1 zoneId=1 zoneSection=2 x1=0 y1=300 x2=1000 y2=300",
        "element 7 layer=1 section=-1 zoneId=1 zoneSection=2 x1=588 y1=479 x2=500 y2=0 angle1=0.5 angle2=2.0",
        "element 34 layer=1 zoneId=1 zoneSection=3 x1=0 y1=600 x2=1000 y2=600",
        "element 2 layer=1 section=-1 zoneId=1 zoneSection=3 x1=300 y1=0 x2=300 y2=100",
        "element 1 layer=1 section=-1 zoneId=1 zoneSection=3 x1=100 y1=0 x2=900 y2=0",
        "element 1 layer=1 x1=0 y1=0 x2=5 y2=5",  // not of the zone
    });
    mark = gElementCount;
  }
  // The records appended since the set-up, as "type:section:zone".
  std::vector<std::string> Appended() {
    std::vector<std::string> out;
    for (int32_t i = mark; i < gElementCount; ++i) {
      const ElementRecord& r = ElementAt(i);
      out.push_back(std::to_string(r.type) + ":" + std::to_string(r.zoneSection) + ":" + std::to_string(r.zoneId));
    }
    return out;
  }
  int32_t DeletedCount() {
    int32_t n = 0;
    // Stops at mark, so only elements of the set-up drawing count, not appended records that a
    // later operation deleted again.
    for (int32_t i = first; i < mark; ++i) n += ElementAt(i).deleted != 0 ? 1 : 0;
    return n;
  }
  int32_t first = 0, mark = 0;
  // Results of the operations: done is -1 when something was processed and 0 when nothing was,
  // full is -1 when the store had no room.
  int16_t done = 0, full = 0;
};

// Three sections and four contents make seven records. The zone element, type 31, is not among
// them, so copying it is left to the caller.
const std::vector<std::string> kCopiedInOrder = {"34:1:7", "1:1:7", "34:2:7", "7:2:7", "34:3:7", "2:3:7", "1:3:7"};

TEST_F(ZoneEditTest, CopyingAppendsEachSectionFollowedByItsContentsWithTheNewZoneId) {
  // The -1 selects copying, 0 would move. The offsets 100 and 50 are added to both points of a
  // section, so x runs from 0 + 100 to 1000 + 100.
  CopyPlasticZoneSections(1, 7, 100, 50, -1, done, full);
  EXPECT_EQ(done, -1);
  EXPECT_EQ(full, 0);
  EXPECT_EQ(Appended(), kCopiedInOrder);
  EXPECT_EQ(DeletedCount(), 0);
  const ElementRecord& s = ElementAt(mark);
  EXPECT_EQ(s.x1, 100);
  EXPECT_EQ(s.y1, 50);
  EXPECT_EQ(s.x2, 1100);
  EXPECT_EQ(ElementAt(mark + 1).x2, 400);  // contents keep their section coordinates
}

TEST_F(ZoneEditTest, MovingReplacesOnlyTheSectionElements) {
  // In move mode the target id 7 is ignored and the sections keep zone 1. The contents are stored
  // relative to their section, so they stay valid without being rewritten.
  CopyPlasticZoneSections(1, 7, 100, 50, 0, done, full);
  EXPECT_EQ(Appended(), (std::vector<std::string>{"34:1:1", "34:2:1", "34:3:1"}));
  EXPECT_EQ(DeletedCount(), 3);
  EXPECT_EQ(gDeletedElementCount, 3);
  EXPECT_EQ(ElementAt(first + 2).deleted, 0);
}

TEST_F(ZoneEditTest, TurningAndMirroringMoveBothPointsOfEverySection) {
  gRotateCentreX = 0;
  gRotateCentreY = 0;
  // A quarter turn about the origin takes (x, y) to (-y, x), so section 2 from (0, 300) to (1000,
  // 300) ends up from (-300, 0) to (-300, 1000).
  RotatePlasticZoneSections(1, 7, 1.5707963f, 0, done, full);
  const ElementRecord& turned = ElementAt(mark + 1);
  EXPECT_EQ(turned.x1, -300);
  EXPECT_EQ(turned.y1, 0);
  EXPECT_EQ(turned.x2, -300);
  EXPECT_EQ(turned.y2, 1000);

  // Only what lies below the undo mark is visited: the turned sections once
  // the next command has set its undo point.
  const int32_t before = gElementCount;
  // The live contents lie below the mark already, but they are copied only along with their
  // section element, so nothing is appended yet.
  MirrorPlasticZoneSections(-1, 1, 8, 2000, -1, done, full);
  EXPECT_EQ(gElementCount, before);
  EXPECT_EQ(done, 0);
  gUndoMark = gElementCount;
  MirrorPlasticZoneSections(-1, 1, 8, 2000, -1, done, full);
  ASSERT_EQ(gElementCount - before, 7);
  EXPECT_EQ(ElementAt(before).zoneId, 8);
  // The 2000 is the sum of old and new coordinate, twice the position of the mirror axis: y 0
  // becomes 2000 and y 1000 becomes 1000.
  EXPECT_EQ(ElementAt(before).y1, 2000);
  EXPECT_EQ(ElementAt(before).y2, 1000);
}

TEST_F(ZoneEditTest, MirroringAlongTheSectionsMirrorsTheContentsInMoveAndCopyMode) {
  for (int16_t copy : {int16_t{0}, int16_t{-1}}) {
    SCOPED_TRACE(copy);
    // Each mode needs the untouched drawing and a fresh mark; the TearDown at the end of the pass
    // balances this call.
    SetUp();
    // The sections shift by 200 along x while the contents are mirrored with the sum 1000, so the
    // line from 0 to 400 becomes 1000 to 600.
    ShiftPlasticZoneSections(0, 1, 7, 200, 1000, copy, done, full);
    const int32_t zone = copy != 0 ? 7 : 1;
    const std::string z = std::to_string(zone);
    EXPECT_EQ(Appended(), (std::vector<std::string>{"34:1:" + z, "1:1:" + z, "34:2:" + z, "7:2:" + z, "34:3:" + z,
                                                    "2:3:" + z, "1:3:" + z}));
    // Moving replaces the contents too, because their section coordinates change; a plain move
    // deletes only the three sections.
    EXPECT_EQ(DeletedCount(), copy != 0 ? 0 : 7);
    EXPECT_EQ(ElementAt(mark).x1, 200);
    const ElementRecord& line = ElementAt(mark + 1);
    EXPECT_EQ(line.x1, 1000);
    EXPECT_EQ(line.x2, 600);
    const ElementRecord& arc = ElementAt(mark + 3);
    // Mirroring turns an angle a into pi - a and swaps the two ends, so the arc still runs from
    // angle1 to angle2.
    EXPECT_FLOAT_EQ(arc.angle1, 3.141593f - 2.0f);
    EXPECT_FLOAT_EQ(arc.angle2, 3.141593f - 0.5f);
    EXPECT_EQ(arc.x2, 500);
    const double r = std::hypot(588 - 500, 479);
    // The start point is worked out from radius and new start angle, not mirrored: r is about 487,
    // which gives (703, 443), where mirroring 588 would give 412.
    EXPECT_EQ(arc.x1, 500 + static_cast<int32_t>(std::nearbyint(r * std::cos(3.141593f - 2.0f))));
    EXPECT_EQ(arc.y1, static_cast<int32_t>(std::nearbyint(r * std::sin(3.141593f - 2.0f))));
    const ElementRecord& circle = ElementAt(mark + 5);
    EXPECT_EQ(circle.x1, 300);  // circles are copied as they are
    TearDown();
  }
  // Leaves a set-up fixture behind for the TearDown that the test framework runs after the body.
  SetUp();
}

TEST_F(ZoneEditTest, DissolvingKeepsZoneIdAndSectionIndexOnTheNewLayer) {
  ZoneEditRoutines routines;
  int32_t appended = 0;
  int16_t error = 0;
  routines.DissolvePlasticZone(1, 255, 4, appended, error);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(appended, 7);
  EXPECT_EQ(Appended(), (std::vector<std::string>{"34:1:1", "1:1:1", "34:2:1", "7:2:1", "34:3:1", "2:3:1", "1:3:1"}));
  EXPECT_EQ(DeletedCount(), 7);
  for (int32_t i = mark; i < gElementCount; ++i) EXPECT_EQ(ElementAt(i).layer, 4) << i;
  EXPECT_EQ(ElementAt(mark + 1).color, 255);
  EXPECT_EQ(ElementAt(first).deleted, 0);  // the zone element is the command's
}

TEST_F(ZoneEditTest, ContentOperationsWorkOnOneSection) {
  CopyZoneSectionElements(1, 9, 3, done, full);
  EXPECT_EQ(Appended(), (std::vector<std::string>{"2:3:9", "1:3:9"}));
  // Move mode on section 1 alone: the original at first + 2 is deleted, and its end x 400 is
  // stored as 1000 - 400.
  MirrorZoneSectionElements(1000, 1, 1, 1, 0, done, full);
  EXPECT_EQ(ElementAt(first + 2).deleted, 1);
  EXPECT_EQ(ElementAt(gElementCount - 1).x2, 600);
  // Starts from a value the operation does not report, so the 0 must have been written by the
  // call.
  done = 5;
  CopyZoneSectionElements(1, 9, 42, done, full);  // an empty section
  EXPECT_EQ(done, 0);
}

TEST_F(ZoneEditTest, AFullStoreChangesNothingAndSaysSoOnce) {
  // Fill the last block, so the next record needs a new one, and leave the
  // disk without room for it.
  for (;;) {
    int16_t slot = 0, block = 0;
    GetIndexBlock(gElementCount, gElementStore.blockLength, slot, block);
    if (block > gElementStore.lastBlock) break;
    Add({"element 1 layer=1 x1=0 y1=0 x2=5 y2=5"});
  }
  gUndoMark = gElementCount;
  const int32_t count = gElementCount;
  // The query itself succeeds and reports no free cluster, so the refusal comes from the lack of
  // space and not from a failed query.
  CurrentSystemFigures().diskAllocation = [](const std::string&, DiskAllocation& a) {
    a.bytesPerCluster = 4096;
    a.freeClusters = 0;
    return true;
  };
  ZoneEditRoutines routines;
  int32_t appended = 0;
  int16_t error = 0;
  routines.DissolvePlasticZone(1, 255, 4, appended, error);
  EXPECT_EQ(error, -1);
  EXPECT_EQ(gElementCount, count);
  // The originals must survive when their replacements cannot be stored, so the room has to be
  // settled before the first deletion.
  EXPECT_EQ(DeletedCount(), 0);
  EXPECT_EQ(gDeletedElementCount, 0);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].prompt, "Zeichnungsteilspeicher voll !!");

  MirrorZoneSectionElements(1000, 1, 1, 3, 0, done, full);
  EXPECT_EQ(full, -1);
  EXPECT_EQ(DeletedCount(), 0);
}

}  // namespace
