// The paged stores against real temporary files, with the memory and disk
// figures of small machines and full disks injected.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "core/drawing_state.h"
#include "core/records/program_record.h"
#include "core/records/store_records.h"
#include "core/records/techno_record.h"
#include "platform/temp_blocks.h"

#include "core/stores/record_access.h"
#include "core/stores/stores.h"
#include "platform/system_figures.h"
#include "support/element_store_fixture.h"

namespace {

// The base opens the element store; the tests here reopen it where they
// watch its file from the start.
class PagedStoreTest : public ElementStoreTest {
 protected:
  void SetFreeClusters(int32_t clusters) {
    CurrentSystemFigures().diskAllocation = [clusters](const std::string&, DiskAllocation& a) {
      a.bytesPerCluster = 4096;
      a.freeClusters = clusters;
      return true;
    };
  }
  // Appends a line, false when the store refuses it.
  bool AppendLine(int32_t x) {
    int16_t slot = 0, block = 0, full = 0;
    SeekElementRecord(gElementCount, slot, block, -1, full);
    if (full) return false;
    ElementRecord r;
    r.type = kElLine;
    r.layer = 1;
    r.visible = -1;
    r.x1 = x;
    r.y2 = -x;
    r.angle1 = 0.5f * static_cast<float>(x);
    gElementStore[slot] = r;
    gElementStore.MarkCurrentBlockChanged();
    CommitNewElement();
    return true;
  }
};

TEST_F(PagedStoreTest, BlockLengthFollowsFreeMemory) {
  struct Case {
    uint64_t memory;
    int16_t elements, program, triangles;
  };
  const Case cases[] = {
      {16ull << 20, 8192, 2048, 16384},
      {4ull << 20, 2048, 2048, 8192},
      {2ull << 30, 16384, 2048, 16384},  // 2 GiB and more count as 512 MiB
      {0, 256, 256, 256},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.memory);
    EXPECT_EQ(ComputeStoreBlockLength(c.memory, 200, 6), c.elements);
    EXPECT_EQ(ComputeStoreBlockLength(c.memory, 64, 3), c.program);
    EXPECT_EQ(ComputeStoreBlockLength(c.memory, 48, 6), c.triangles);
  }
  // A tie between the two bounds gives the smaller one: v = 384 lies halfway.
  EXPECT_EQ(ComputeStoreBlockLength(uint64_t{384} * 200 * 8, 200, 6), 256);
}

TEST_F(PagedStoreTest, SizingRunsOncePerRun) {
  gStoreSizingPending = -1;
  CurrentSystemFigures().availableMemory = [] { return uint64_t{16} << 20; };
  SizeRecordStoreBlocks();
  EXPECT_EQ(gElementStore.blockLength, 8192);
  EXPECT_EQ(gSymbolStore.blockLength, 8192);
  EXPECT_EQ(gDinLabelRefStore.blockLength, gDinLabelStore.blockLength);
  CurrentSystemFigures().availableMemory = [] { return uint64_t{0}; };
  SizeRecordStoreBlocks();
  EXPECT_EQ(gElementStore.blockLength, 8192);
}

TEST_F(PagedStoreTest, ElementsWriteReadBackAndGrowAcrossBlocks) {
  OpenElementStore();
  ASSERT_TRUE(gElementStore.IsOpen());
  const std::string file = gElementStore.tempFileName;
  EXPECT_EQ(std::filesystem::path(file).parent_path(), folders.temp());
  EXPECT_EQ(std::filesystem::file_size(file), 256u * 200u);

  for (int32_t i = 1; i <= 1000; ++i) ASSERT_TRUE(AppendLine(i));
  EXPECT_EQ(gElementCount, 1001);
  EXPECT_EQ(gDrawingModified, -1);
  EXPECT_EQ(gProgramOutdated, -1);
  EXPECT_EQ(gElementStore.lastBlock, 3);

  // Read back in an order that moves between blocks in both directions.
  for (int32_t i : {1, 999, 255, 256, 512, 3, 1000, 767}) {
    SCOPED_TRACE(i);
    ElementRecord r = ElementAt(i);
    EXPECT_EQ(r.type, kElLine);
    EXPECT_EQ(r.x1, i);
    EXPECT_EQ(r.y2, -i);
    EXPECT_FLOAT_EQ(r.angle1, 0.5f * static_cast<float>(i));
  }

  CloseElementStore();
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_EQ(folders.TempFileCount(), 0);
}

TEST_F(PagedStoreTest, SeekInsideCurrentBlockLeavesFullFlagAlone) {
  OpenProgramStore();
  int16_t slot = 0, block = 0, full = 7;
  SeekProgramRecord(255, slot, block, -1, full);
  EXPECT_EQ(full, 7);
  EXPECT_EQ(slot, 255);
  EXPECT_EQ(block, 0);
  SeekProgramRecord(256, slot, block, -1, full);
  EXPECT_EQ(full, 0);
  EXPECT_EQ(slot, 0);
  EXPECT_EQ(block, 1);
}

TEST_F(PagedStoreTest, SkippedBlockExistsAndLoadsWithoutSave) {
  OpenElementStore();
  int16_t slot = 0, block = 0, full = 0;
  SeekElementRecord(3 * 256 + 5, slot, block, -1, full);
  ASSERT_EQ(full, 0);
  EXPECT_EQ(gElementStore.lastBlock, 3);
  EXPECT_EQ(std::filesystem::file_size(gElementStore.tempFileName), 4u * 256u * 200u);
  EXPECT_EQ(gElementStore.blockFlags[1], kBlockUnsaved);
  SeekElementRecord(256 + 1, slot, block, -1, full);
  EXPECT_EQ(full, 0);
  EXPECT_EQ(gElementStore.currentBlock, 1);
  EXPECT_EQ(gElementStore[slot].type, 0);
  EXPECT_EQ(gElementStore.blockFlags[1], kBlockUnsaved);
}

TEST_F(PagedStoreTest, RefusedGrowthKeepsTheBlockInMemoryCurrent) {
  OpenElementStore();
  for (int32_t i = 1; i <= 255; ++i) ASSERT_TRUE(AppendLine(i));
  SetFreeClusters(0);
  EXPECT_FALSE(AppendLine(256));
  EXPECT_EQ(gElementStoreHasRoom, 0);
  EXPECT_EQ(gElementStore.currentBlock, 0);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].prompt, "Zeichnungsteilspeicher voll !!");
  EXPECT_EQ(ui.boxes[0].title, "talvo75 Fehler");
  EXPECT_EQ(ui.boxes[0].flags, kMbIconStop);

  // A record changed after the refusal lands in its own block, not in block -1.
  int16_t slot = 0, block = 0, full = 0;
  SeekElementRecord(10, slot, block, -1, full);
  gElementStore[slot].x1 = 4242;
  gElementStore.MarkCurrentBlockChanged();
  SetFreeClusters(1000);
  ASSERT_TRUE(AppendLine(256));
  EXPECT_EQ(gElementStoreHasRoom, -1);
  EXPECT_EQ(ElementAt(10).x1, 4242);
  EXPECT_EQ(ElementAt(256).x1, 256);
}

// The append room is the rest of the block at gElementCount, the next block
// grown as a seek grows it; records put in it read back like any other,
// and a refused growth gives no room and tells the user once.
TEST_F(PagedStoreTest, AppendRoomIsTheRestOfTheBlockAtTheEnd) {
  OpenElementStore();
  const auto put = [](int16_t slot, int16_t type, int32_t x1) {
    ElementRecord r;
    r.type = type;
    r.x1 = x1;
    gElementStore.records.Put(static_cast<size_t>(slot), r);
    gElementStore.MarkCurrentBlockChanged();
    CommitNewElement();
  };
  int16_t slot = -1;
  int32_t room = ElementAppendRoom(slot);
  EXPECT_EQ(room, 255);  // index 0 is no element
  EXPECT_EQ(slot, 1);
  for (int32_t i = 0; i < room; ++i) put(static_cast<int16_t>(slot + i), kElLine, i + 1);
  EXPECT_EQ(gElementCount, 256);
  room = ElementAppendRoom(slot);
  EXPECT_EQ(room, 256);
  EXPECT_EQ(slot, 0);
  EXPECT_EQ(gElementStore.lastBlock, 1);
  EXPECT_EQ(gElementStore.currentBlock, 1);
  put(slot, kElPoint, 256);
  room = ElementAppendRoom(slot);
  EXPECT_EQ(room, 255);
  EXPECT_EQ(slot, 1);
  for (int32_t i : {1, 255, 256, 100}) EXPECT_EQ(ElementAt(i).x1, i) << i;

  // Back at the block's end of a full disk: no room, the user told once.
  while (gElementCount < 512) ASSERT_TRUE(AppendLine(gElementCount));
  SetFreeClusters(0);
  EXPECT_EQ(ElementAppendRoom(slot), 0);
  EXPECT_EQ(gElementStoreHasRoom, 0);
  EXPECT_EQ(gElementStore.currentBlock, 1);
  EXPECT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ElementAt(511).x1, 511);
}

// A store opened again reuses the storage of the blocks the last drawing
// filled, unblanked until reached: a shorter drawing appended there leaves
// the rest of its last block and every block grown but not filled blank,
// in memory, in the file once the blocks moved out, and when read back.
TEST_F(PagedStoreTest, AppendedBlocksOnReusedStorageAreBlankPastTheEnd) {
  gElementStore.blocksInMemory = 2;  // blocks go to the file and come back
  const auto fill = [](int32_t count, int32_t mark) {
    int16_t slot = 0;
    while (gElementCount < count) {
      const int32_t room = ElementAppendRoom(slot);
      ASSERT_GT(room, 0);
      for (int32_t k = 0; k < room && gElementCount < count; ++k) {
        ElementRecord r;
        r.type = kElLine;
        r.x1 = mark;
        r.reserved[7] = 0x5A;
        gElementStore.records.Put(static_cast<size_t>(slot + k), r);
        gElementStore.MarkCurrentBlockChanged();
        CommitNewElement();
      }
    }
  };
  OpenElementStore();
  fill(4 * 256, 1);
  CloseElementStore();
  gElementCount = 1;
  OpenElementStore();
  fill(256 + 40, 2);
  // A seek into a block grown but never written.
  ElementRecord* beyond = SeekElement(3 * 256 + 5);
  ASSERT_NE(beyond, nullptr);
  EXPECT_EQ(beyond->x1, 0);
  size_t wrong = 0;
  for (int32_t i = 1; i < 4 * 256; ++i) {
    const ElementRecord& r = ElementAt(i);
    const bool ours = i < gElementCount;
    wrong += r.x1 != (ours ? 2 : 0) || r.type != (ours ? kElLine : 0) || r.reserved[7] != (ours ? 0x5A : 0);
  }
  EXPECT_EQ(wrong, 0u);
}

TEST_F(PagedStoreTest, GrowthNeedsStrictlyMoreFreeClustersThanItTakes) {
  OpenElementStore();
  // One element block is 51,200 bytes = 12.5 clusters of 4096: growth from one
  // block to two needs ceil(102400 / 4096) - ceil(51200 / 4096) = 25 - 13 = 12.
  SetFreeClusters(12);
  EXPECT_FALSE(HasDiskRoomForGrowth(gElementStore.tempFileName, 2 * 51200, 51200));
  SetFreeClusters(13);
  EXPECT_TRUE(HasDiskRoomForGrowth(gElementStore.tempFileName, 2 * 51200, 51200));
}

TEST_F(PagedStoreTest, FailedSaveKeepsTheChangedBlockAndReports) {
  OpenElementStore();
  for (int32_t i = 1; i <= 10; ++i) ASSERT_TRUE(AppendLine(i));
  // Pull the file away under the store: saving the changed block fails.
  const int32_t handle = gElementStore.tempFileHandle;
  CloseTempFile(handle, 0, 0, 0);
  int16_t slot = 0, block = 0, full = 0;
  SeekElementRecord(300, slot, block, -1, full);
  EXPECT_EQ(full, -1);
  EXPECT_EQ(gElementStore.currentBlock, 0);
  EXPECT_EQ(gElementStore.blockFlags[0], kBlockDirty);
  EXPECT_EQ(gElementStore[5].x1, 5);
  ASSERT_FALSE(ui.boxes.empty());
  EXPECT_EQ(ui.boxes[0].title, "talvo75 Fehler");
  EXPECT_EQ(ui.boxes[0].flags, kMbIconExclamation);
  gElementStore.tempFileHandle = 0;
}

TEST_F(PagedStoreTest, LabelStoreBlocksStartWithBlankNames) {
  OpenDinLabelStores();
  int16_t slot = 0, block = 0, full = 0;
  SeekDinLabelRecord(0, slot, block, -1, full);
  EXPECT_EQ(std::u16string(gDinLabelStore[slot].name.begin(), gDinLabelStore[slot].name.end()),
            std::u16string(12, u' '));
  SeekDinLabelRefRecord(256 + 3, slot, block, -1, full);
  ASSERT_EQ(full, 0);
  EXPECT_EQ(std::u16string(gDinLabelRefStore[slot].name.begin(), gDinLabelRefStore[slot].name.end()),
            std::u16string(12, u' '));
  CloseDinLabelStores();
  EXPECT_EQ(folders.TempFileCount(), 1);  // the element store's file only
  CloseElementStore();
  EXPECT_EQ(folders.TempFileCount(), 0);
}

TEST_F(PagedStoreTest, WholeDrawingPassesReachEveryBlock) {
  OpenElementStore();
  for (int32_t i = 1; i <= 600; ++i) ASSERT_TRUE(AppendLine(i));
  for (int32_t i : {2, 300, 599}) {
    int16_t slot = 0, block = 0, full = 0;
    SeekElementRecord(i, slot, block, -1, full);
    gElementStore[slot].state = -1;
    gElementStore[slot].pickLock = 1;
    gElementStore.MarkCurrentBlockChanged();
  }
  gDrawingIsTemplate = -1;
  ResetAllElementStates();
  EXPECT_EQ(gElementStore.currentBlock, gElementStore.lastBlock);
  ClearElementPickLocks();
  EXPECT_EQ(gDrawingIsTemplate, 0);
  for (int32_t i : {2, 300, 599}) {
    EXPECT_EQ(ElementAt(i).state, 0);
    EXPECT_EQ(ElementAt(i).pickLock, 0);
    EXPECT_EQ(ElementAt(i).x1, i);
  }
}

TEST_F(PagedStoreTest, RunRangeFollowsRunSequence) {
  OpenElementStore();
  // 1 line, 2..5 polygon run (runSeq 1..4), 6..7 a new polygon run, 8 last.
  const int16_t types[] = {kElLine, kElPolygon, kElPolygon, kElPolygon, kElPolygon,
                           kElPolygon, kElPolygon, kElCircle};
  const int32_t seqs[] = {0, 1, 2, 3, 4, 1, 2, 0};
  for (int i = 0; i < 8; ++i) {
    int16_t slot = 0, block = 0, full = 0;
    SeekElementRecord(gElementCount, slot, block, -1, full);
    gElementStore[slot].type = types[i];
    gElementStore[slot].runSeq = seqs[i];
    gElementStore[slot].deleted = (i == 2) ? kElementDeletedUndoable : kElementPresent;
    gElementStore.MarkCurrentBlockChanged();
    CommitNewElement();
  }
  struct Case {
    int32_t index, first, last;
  };
  const Case cases[] = {{4, 2, 5}, {2, 2, 5}, {7, 6, 7}, {1, 2, 1}, {8, 9, 8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    int32_t first = -1, last = -1;
    int16_t error = 0;
    GetElementRunRange(c.index, first, last, error);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(last, c.last);
  }
}


// Random bytes through both paths of every record type: the one copy of a
// host whose byte order and layout match must give the field encoding.
template <typename R>
void ExpectCopyMatchesFields(std::mt19937& rng) {
  SCOPED_TRACE(typeid(R).name());
  std::vector<uint8_t> bytes(R::kSize), viaCopy(R::kSize), viaFields(R::kSize);
  for (int round = 0; round < 20; ++round) {
    for (auto& b : bytes) b = static_cast<uint8_t>(rng());
    R a{}, b{};
    DecodeRecord(bytes.data(), a);
    DecodeRecordFields(bytes.data(), b);
    EncodeRecord(a, viaCopy.data());
    EncodeRecordFields(b, viaFields.data());
    ASSERT_EQ(viaCopy, bytes);
    ASSERT_EQ(viaFields, bytes);
  }
}

TEST(RecordBytes, OneCopyGivesTheFieldEncodingForEveryRecordType) {
  std::mt19937 rng(7);
  ExpectCopyMatchesFields<ElementRecord>(rng);
  ExpectCopyMatchesFields<ProgramRecord>(rng);
  ExpectCopyMatchesFields<TechnoRecord>(rng);
  ExpectCopyMatchesFields<AddTechnoRecord>(rng);
  ExpectCopyMatchesFields<AddTechnoPointRecord>(rng);
  ExpectCopyMatchesFields<DinLabelRecord>(rng);
  ExpectCopyMatchesFields<TriangleRecord>(rng);
}

TEST_F(PagedStoreTest, BlocksInMemoryFollowFreeMemory) {
  struct Case {
    uint64_t memory;
    int16_t blockLength;
    int32_t blocks;
  };
  const Case cases[] = {
      {0, 256, 2},                        // at least two: a read and an append
      {16ull << 20, 8192, 2},             // 4 MiB hold two blocks of 1.6 MB
      {40ull << 20, 2048, 25},            // 10 MiB / 409,600 bytes
      {1ull << 30, 16384, 20},            // at most 64 MiB a store
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.memory);
    EXPECT_EQ(ComputeBlocksInMemory(c.memory, c.blockLength, 200), c.blocks);
  }
  gStoreSizingPending = -1;
  CurrentSystemFigures().availableMemory = [] { return uint64_t{40} << 20; };
  SizeRecordStoreBlocks();
  EXPECT_EQ(gElementStore.blocksInMemory, ComputeBlocksInMemory(40ull << 20, gElementStore.blockLength, 200));
}

TEST_F(PagedStoreTest, HeldBlocksKeepEveryChangeAndReachTheFile) {
  gElementStore.blocksInMemory = 3;
  OpenElementStore();
  for (int32_t i = 1; i <= 2000; ++i) ASSERT_TRUE(AppendLine(i));  // 8 blocks
  std::vector<int32_t> model(2001);
  for (int32_t i = 1; i <= 2000; ++i) model[static_cast<size_t>(i)] = i;
  std::mt19937 rng(3);
  std::uniform_int_distribution<int32_t> pick(1, 2000);
  for (int k = 0; k < 3000; ++k) {
    const int32_t i = pick(rng);
    int16_t slot = 0, block = 0, full = 0;
    SeekElementRecord(i, slot, block, -1, full);
    ASSERT_EQ(full, 0);
    ASSERT_EQ(gElementStore[slot].x1, model[static_cast<size_t>(i)]) << i;
    if (k % 3 == 0) {
      gElementStore[slot].x1 = model[static_cast<size_t>(i)] = 100000 + k;
      gElementStore.MarkCurrentBlockChanged();
    }
  }
  EXPECT_LE(gElementStore.held.size(), 2u);
  ASSERT_TRUE(SaveHeldPagedBlocks(gElementStore));
  // The file now holds every record as memory does.
  std::ifstream in(gElementStore.tempFileName, std::ios::binary);
  std::vector<char> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GE(file.size(), 2001u * 200u);
  for (int32_t i = 1; i <= 2000; ++i) {
    int32_t x1 = 0;
    std::memcpy(&x1, file.data() + static_cast<size_t>(i) * 200 + offsetof(ElementRecord, x1), sizeof x1);
    ASSERT_EQ(x1, model[static_cast<size_t>(i)]) << i;
  }
}

TEST_F(PagedStoreTest, ReadAndAppendAlternateWithoutTheFile) {
  OpenElementStore();
  for (int32_t i = 1; i <= 600; ++i) ASSERT_TRUE(AppendLine(i));  // blocks 0 .. 2
  int16_t slot = 0, block = 0, full = 0;
  SeekElementRecord(10, slot, block, -1, full);
  SeekElementRecord(gElementCount, slot, block, -1, full);
  // With the file gone every save or load would fail and be reported.
  CloseTempFile(gElementStore.tempFileHandle, 0, 0, 0);
  for (int k = 0; k < 100; ++k) {
    SeekElementRecord(10 + k, slot, block, -1, full);
    ASSERT_EQ(full, 0);
    ElementRecord copy = gElementStore[slot];
    copy.x1 += 5000;
    SeekElementRecord(gElementCount, slot, block, -1, full);
    ASSERT_EQ(full, 0);
    gElementStore[slot] = copy;
    gElementStore.MarkCurrentBlockChanged();
    CommitNewElement();
  }
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_EQ(ElementAt(gElementCount - 1).x1, 109 + 5000);
  EXPECT_EQ(ElementAt(50).x1, 50);
  gElementStore.tempFileHandle = 0;
}

TEST_F(PagedStoreTest, FailedSaveOfALeavingBlockKeepsItInMemory) {
  OpenElementStore();
  for (int32_t i = 1; i <= 300; ++i) ASSERT_TRUE(AppendLine(i));  // block 0 changed, block 1 current
  ASSERT_EQ(gElementStore.currentBlock, 1);
  CloseTempFile(gElementStore.tempFileHandle, 0, 0, 0);
  int16_t slot = 0, block = 0, full = 0;
  // Block 0 would have to leave memory for block 2: its save fails.
  SeekElementRecord(2 * 256 + 1, slot, block, -1, full);
  EXPECT_EQ(full, -1);
  EXPECT_EQ(gElementStore.currentBlock, 1);
  ASSERT_FALSE(ui.boxes.empty());
  EXPECT_EQ(gElementStore.blockFlags[0], kBlockDirty);
  EXPECT_EQ(ElementAt(5).x1, 5);
  EXPECT_EQ(ElementAt(299).x1, 299);
  gElementStore.tempFileHandle = 0;
}

// Machines with memory to spare keep a big drawing whole: a million elements
// (62 blocks of 16,384) fit from 4 GiB free on, while up to 1 GiB the
// allowance stays a quarter of the memory and at most 64 MiB.
TEST_F(PagedStoreTest, LargeMachinesKeepAMillionElementsInMemory) {
  struct Case {
    uint64_t memory;
    int32_t blocks;
  };
  const Case cases[] = {
      {1ull << 30, 20},    // 64 MiB either way
      {2ull << 30, 40},    // 128 MiB / 3,276,800 bytes
      {4ull << 30, 81},    // 256 MiB: a million elements and room beside
      {16ull << 30, 327},  // 1 GiB
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.memory);
    EXPECT_EQ(ComputeBlocksInMemory(c.memory, 16384, 200), c.blocks);
  }
  EXPECT_GE(ComputeBlocksInMemory(4ull << 30, 16384, 200) * 16384, 1000001);
}

// Random reads and changes against a model with few and with many blocks in
// memory: every record comes back as last written, whichever blocks left
// memory on the way, and the file ends with all of it.
TEST_F(PagedStoreTest, HeldBlocksOfEveryAllowanceKeepEveryChange) {
  for (int32_t inMemory : {2, 5, 13, 64}) {
    SCOPED_TRACE(inMemory);
    gElementStore.blocksInMemory = inMemory;
    OpenElementStore();
    gElementCount = 1;
    for (int32_t i = 1; i <= 6000; ++i) ASSERT_TRUE(AppendLine(i));  // 24 blocks
    std::vector<int32_t> model(6001);
    for (int32_t i = 1; i <= 6000; ++i) model[static_cast<size_t>(i)] = i;
    std::mt19937 rng(static_cast<uint32_t>(inMemory));
    std::uniform_int_distribution<int32_t> pick(1, 6000);
    for (int k = 0; k < 4000; ++k) {
      const int32_t i = pick(rng);
      int16_t slot = 0, block = 0, full = 0;
      SeekElementRecord(i, slot, block, -1, full);
      ASSERT_EQ(full, 0);
      ASSERT_EQ(gElementStore[slot].x1, model[static_cast<size_t>(i)]) << i;
      if (k % 2 == 0) {
        gElementStore[slot].x1 = model[static_cast<size_t>(i)] = 100000 + k;
        gElementStore.MarkCurrentBlockChanged();
      }
      ASSERT_LE(gElementStore.held.size(), static_cast<size_t>(std::max(1, inMemory - 1)));
    }
    ASSERT_TRUE(SaveHeldPagedBlocks(gElementStore));
    std::ifstream in(gElementStore.tempFileName, std::ios::binary);
    std::vector<char> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GE(file.size(), 6001u * 200u);
    for (int32_t i = 1; i <= 6000; ++i) {
      int32_t x1 = 0;
      std::memcpy(&x1, file.data() + static_cast<size_t>(i) * 200 + offsetof(ElementRecord, x1), sizeof x1);
      ASSERT_EQ(x1, model[static_cast<size_t>(i)]) << i;
    }
    EXPECT_TRUE(ui.boxes.empty());
  }
}

// The block used least recently leaves memory first, not the one held longest.
TEST_F(PagedStoreTest, TheBlockUsedLeastRecentlyLeavesFirst) {
  gElementStore.blocksInMemory = 3;  // the current block and two more
  OpenElementStore();
  for (int32_t i = 1; i <= 3 * 256; ++i) ASSERT_TRUE(AppendLine(i));  // blocks 0 .. 3, 3 current
  ElementAt(1);                                                        // 0 current; 2 and 3 held
  ElementAt(2 * 256);                                                  // 2 current; 3 and 0 held
  ElementAt(256);  // block 1 comes in: 3 was used longest ago and goes
  std::vector<int16_t> held;
  for (const auto& h : gElementStore.held) held.push_back(h.block);
  std::sort(held.begin(), held.end());
  EXPECT_EQ(held, (std::vector<int16_t>{0, 2}));
  EXPECT_EQ(gElementStore.blockFlags[3], kBlockClean);  // saved on its way out
  EXPECT_EQ(ElementAt(3 * 256).x1, 3 * 256);
}

// A block made by growth that leaves memory unchanged comes back from the
// file as it was made: zeros in the element store (its space set aside, not
// written), blank names in the label stores (written).
TEST_F(PagedStoreTest, GrownBlocksComeBackFromTheFileAsMade) {
  gElementStore.blocksInMemory = 2;
  gDinLabelStore.blocksInMemory = 2;
  OpenElementStore();
  OpenDinLabelStores();
  int16_t slot = 0, block = 0, full = 0;
  for (int16_t b = 1; b <= 3; ++b) {
    SeekElementRecord(b * 256, slot, block, -1, full);
    SeekDinLabelRecord(b * 256, slot, block, -1, full);
    ASSERT_EQ(full, 0);
  }
  EXPECT_EQ(std::filesystem::file_size(gElementStore.tempFileName), 4u * 256u * 200u);
  EXPECT_EQ(std::filesystem::file_size(gDinLabelStore.tempFileName), 4u * 256u * 32u);
  EXPECT_EQ(gElementStore.held.size(), 1u);
  SeekElementRecord(256 + 7, slot, block, -1, full);
  ASSERT_EQ(full, 0);
  const ElementRecord& e = gElementStore[slot];
  EXPECT_EQ(std::count(reinterpret_cast<const char*>(&e), reinterpret_cast<const char*>(&e) + 200, 0), 200);
  SeekDinLabelRecord(256 + 7, slot, block, -1, full);
  ASSERT_EQ(full, 0);
  EXPECT_EQ(std::u16string(gDinLabelStore[slot].name.begin(), gDinLabelStore[slot].name.end()),
            std::u16string(12, u' '));
  EXPECT_TRUE(ui.boxes.empty());
}

// A block that cannot be read leaves the current one current and whole, on a
// seek and on an explicit load.
TEST_F(PagedStoreTest, AFailedLoadKeepsTheCurrentBlock) {
  gElementStore.blocksInMemory = 2;
  OpenElementStore();
  for (int32_t i = 1; i <= 3 * 256; ++i) ASSERT_TRUE(AppendLine(i));  // block 3 current
  ASSERT_TRUE(SaveHeldPagedBlocks(gElementStore));
  CloseTempFile(gElementStore.tempFileHandle, 0, 0, 0);
  int16_t slot = 0, block = 0, full = 0;
  SeekElementRecord(5, slot, block, -1, full);  // block 0 left memory long ago
  EXPECT_EQ(full, -1);
  EXPECT_EQ(gElementStore.currentBlock, 3);
  ASSERT_FALSE(ui.boxes.empty());
  EXPECT_EQ(gElementStore[0].x1, 3 * 256);
  ui.boxes.clear();
  LoadElementBlock();
  EXPECT_FALSE(ui.boxes.empty());
  EXPECT_EQ(gElementStore[0].x1, 3 * 256);
  gElementStore.tempFileHandle = 0;
}

// After a big drawing closes, the storage kept for the next one is bounded
// (64 MiB a store), not the drawing's size.
TEST_F(PagedStoreTest, AClosedStoreKeepsBoundedStorage) {
  gElementStore.blocksInMemory = 2000;
  OpenElementStore();
  gElementCount = 1;
  constexpr int32_t kBlocks = 1400;  // 1,400 x 51,200 bytes: 68 MiB
  for (int32_t i = 1; i < kBlocks * 256; ++i) ASSERT_TRUE(AppendLine(i));
  EXPECT_EQ(gElementStore.held.size(), static_cast<size_t>(kBlocks - 1));
  CloseElementStore();
  EXPECT_LE(gElementStore.spare.size() * 256u * 200u, uint64_t{64} << 20);
  EXPECT_GT(gElementStore.spare.size(), 0u);
  OpenElementStore();
  gElementCount = 1;
  ASSERT_TRUE(AppendLine(1));
  EXPECT_EQ(ElementAt(1).x1, 1);
}

// Storage that held records and is taken again (a block leaving memory for
// a grown one, a closed store's storage after the reopening, kept in memory
// or where the system may take its pages back) reads as blank records in the
// blocks grown into it: zeros in the element store, blank names in the label
// stores. Small blocks live on the heap, the largest on mappings of their
// own; 23 of those are more than a closed store keeps in memory.
TEST_F(PagedStoreTest, ReusedStorageGrowsIntoBlankBlocks) {
  struct Case {
    int16_t length;
    int32_t blocks;
    int32_t inMemory;
  };
  for (const Case c : {Case{256, 5, 3}, Case{16384, 5, 3}, Case{16384, 23, 30}}) {
    SCOPED_TRACE(c.length);
    SCOPED_TRACE(c.blocks);
    CloseAllStores();
    gElementStore.blockLength = gDinLabelStore.blockLength = gDinLabelRefStore.blockLength = c.length;
    gElementStore.blocksInMemory = c.inMemory;
    gDinLabelStore.blocksInMemory = 3;
    const int32_t records = c.blocks * c.length;
    OpenElementStore();
    OpenDinLabelStores();
    gElementCount = 1;
    for (int32_t i = 1; i < records; ++i) ASSERT_TRUE(AppendLine(i));
    for (int32_t i = 0; i < records; ++i) {
      int16_t slot = 0, block = 0, full = 0;
      SeekDinLabelRecord(i, slot, block, -1, full);
      ASSERT_EQ(full, 0);
      gDinLabelStore[slot].recordIndex = i + 1;
      gDinLabelStore[slot].name.fill(u'X');
      gDinLabelStore.MarkCurrentBlockChanged();
    }
    CloseElementStore();
    CloseDinLabelStores();
    ASSERT_FALSE(gElementStore.spare.empty());
    ASSERT_FALSE(gDinLabelStore.spare.empty());
    EXPECT_EQ(gElementStore.reclaimable.empty(), c.blocks < 23);

    OpenElementStore();
    OpenDinLabelStores();
    int32_t notBlank = 0, namesNotBlank = 0;
    for (int32_t i = 0; i < records; ++i) {
      int16_t slot = 0, block = 0, full = 0;
      SeekElementRecord(i, slot, block, -1, full);
      ASSERT_EQ(full, 0);
      const auto* e = reinterpret_cast<const char*>(&gElementStore[slot]);
      notBlank += std::count(e, e + 200, 0) != 200;
      SeekDinLabelRecord(i, slot, block, -1, full);
      ASSERT_EQ(full, 0);
      const DinLabelRecord& l = gDinLabelStore[slot];
      namesNotBlank += l.recordIndex != 0 || std::u16string(l.name.begin(), l.name.end()) != std::u16string(12, u' ');
    }
    EXPECT_EQ(notBlank, 0);
    EXPECT_EQ(namesNotBlank, 0);
  }
  EXPECT_TRUE(ui.boxes.empty());
}

}  // namespace
