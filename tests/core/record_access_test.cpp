// Seek and append of the paged stores: the record of an index or nullptr,
// and the append at a store's end, against real temporary files with full
// disks and files pulled away under the store.
#include <gtest/gtest.h>

#include <string>

#include "core/state.h"
#include "core/stores/record_access.h"
#include "core/stores/stores.h"
#include "platform/system_figures.h"
#include "platform/temp_blocks.h"
#include "support/element_store_fixture.h"

namespace {

constexpr int32_t kBlock = 256;  // the smallest blocks, as the fixture sizes them

class RecordAccessTest : public ElementStoreTest {
 protected:
  void SetFreeClusters(int32_t clusters) {
    CurrentSystemFigures().diskAllocation = [clusters](const std::string&, DiskAllocation& a) {
      a.bytesPerCluster = 4096;
      a.freeClusters = clusters;
      return true;
    };
  }
  static ElementRecord Line(int32_t x) {
    ElementRecord r;
    r.type = kElLine;
    r.layer = 1;
    r.visible = -1;
    r.x1 = x;
    return r;
  }
  // Elements 1 .. last, x1 = index.
  static void Fill(int32_t last) {
    for (int32_t i = 1; i <= last; ++i) ASSERT_TRUE(::AppendElement(Line(i)));
  }
};

// Where a seek lands, and where it fails without touching the block in
// memory: out of range, a growth the disk refuses, a changed block that
// cannot be saved.
TEST_F(RecordAccessTest, SeekGivesTheRecordOrNullptr) {
  enum class Setup { kNone, kDiskFull, kFilePulled };
  struct Case {
    const char* name;
    int32_t index;
    Setup setup;
    bool found;
    int16_t block;  // current block afterwards
    size_t boxes;   // messages the store showed
    int16_t hasRoom;
  };
  const Case cases[] = {
      {"in the block in memory", 2 * kBlock + 5, Setup::kNone, true, 2, 0, -1},
      {"in a block that left memory", 7, Setup::kNone, true, 0, 0, -1},
      {"the first of the next block", 3 * kBlock, Setup::kNone, true, 3, 0, -1},
      {"negative", -1, Setup::kNone, false, 2, 0, -1},
      {"beyond every block number", kBlock * 32768, Setup::kNone, false, 2, 0, -1},
      {"a growth the disk refuses", 3 * kBlock, Setup::kDiskFull, false, 2, 1, 0},
      {"a changed block that cannot be saved", 7, Setup::kFilePulled, false, 2, 1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetCoreState();
    SetFreeClusters(1000);
    gElementStore.blocksInMemory = 2;
    OpenElementStore();
    Fill(2 * kBlock + 10);  // blocks 0 .. 2, block 2 current, block 1 held and changed
    ui.boxes.clear();
    if (c.setup == Setup::kDiskFull) SetFreeClusters(0);
    // Bringing block 0 back pushes changed block 1 out, whose save fails.
    if (c.setup == Setup::kFilePulled) CloseTempFile(gElementStore.tempFileHandle, 0, 0, 0);
    int16_t slot = -7;
    ElementRecord* r = SeekStoreRecord(gElementStore, c.index, slot);
    EXPECT_EQ(r != nullptr, c.found);
    if (r != nullptr && c.index < gElementCount) {
      EXPECT_EQ(r->x1, c.index);
      EXPECT_EQ(slot, c.index % kBlock);
      EXPECT_EQ(r, &gElementStore[slot]);
    }
    EXPECT_EQ(gElementStore.currentBlock, c.block);
    EXPECT_EQ(ui.boxes.size(), c.boxes);
    EXPECT_EQ(gElementStoreHasRoom, c.hasRoom);

    // The named seek gives the same answer and sets the error only then.
    int16_t error = 5;
    EXPECT_EQ(SeekElement(c.index, error) != nullptr, c.found);
    EXPECT_EQ(error, c.found ? 5 : -1);
    if (c.setup == Setup::kFilePulled) gElementStore.tempFileHandle = 0;  // closed already
  }
}

// An append writes at the store's end and commits; a refused growth leaves
// the count and the drawing's flags, sets error -1 and tells the user once.
TEST_F(RecordAccessTest, AppendElementCommitsOrLeavesTheStoreAsItWas) {
  Fill(kBlock - 1);  // block 0 full, the next append needs block 1
  gDrawingModified = 0;
  gProgramOutdated = 0;
  ui.boxes.clear();

  SetFreeClusters(0);
  int16_t error = 0;
  EXPECT_FALSE(::AppendElement(Line(9999), error));
  EXPECT_EQ(error, -1);
  EXPECT_EQ(gElementCount, kBlock);
  EXPECT_EQ(gDrawingModified, 0);
  EXPECT_EQ(gProgramOutdated, 0);
  EXPECT_EQ(gElementStoreHasRoom, 0);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].prompt, "Zeichnungsteilspeicher voll !!");
  EXPECT_EQ(gElementStore.currentBlock, 0);

  SetFreeClusters(1000);
  error = 3;
  EXPECT_TRUE(::AppendElement(Line(kBlock), error));
  EXPECT_EQ(error, 3);
  EXPECT_EQ(gElementCount, kBlock + 1);
  EXPECT_EQ(gDrawingModified, -1);
  EXPECT_EQ(gProgramOutdated, -1);
  EXPECT_EQ(gElementStoreHasRoom, -1);
  EXPECT_EQ(ElementAt(kBlock).x1, kBlock);
  EXPECT_EQ(ElementAt(kBlock - 1).x1, kBlock - 1);
}

// A record appended from the block the append leaves arrives whole, and
// the store's end advances across blocks for every store kind.
TEST_F(RecordAccessTest, AppendsCrossBlocksInEveryStore) {
  gElementStore.blocksInMemory = 2;
  OpenElementStore();
  Fill(kBlock - 1);
  const ElementRecord& source = ElementAt(10);  // lives in block 0
  ASSERT_TRUE(::AppendElement(source));
  EXPECT_EQ(gElementStore.currentBlock, 1);
  EXPECT_EQ(ElementAt(kBlock).x1, 10);

  OpenTriangleStore();
  for (int32_t i = 0; i < 3 * kBlock; ++i) {
    TriangleRecord t;
    t.x1 = static_cast<float>(i);
    ASSERT_TRUE(AppendTriangle(t));
  }
  EXPECT_EQ(gTriangleCount, 3 * kBlock);
  for (int32_t i : {0, kBlock - 1, kBlock, 3 * kBlock - 1}) {
    const TriangleRecord* t = SeekStoreRecord(gTriangleStore, i);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->x1, static_cast<float>(i));
  }

  OpenProgramStore();
  int32_t end = 0;  // a count of another width than the store's own
  for (int32_t i = 0; i < kBlock + 2; ++i) {
    ProgramRecord p;
    p.x = i;
    ASSERT_TRUE(AppendStoreRecord(gProgramStore, end, p));
  }
  EXPECT_EQ(end, kBlock + 2);
  EXPECT_EQ(SeekStoreRecord(gProgramStore, kBlock + 1)->x, kBlock + 1);
  EXPECT_EQ(SeekStoreRecord(gProgramStore, 0)->x, 0);
}

}  // namespace
