// Drawing test base.
#include "support/element_store_fixture.h"

#include "core/records/element_record.h"
#include "core/state.h"
#include "platform/system_figures.h"

void ElementStoreTest::SetUp() {
  ResetCoreState();
  ResetSystemFigures();
  // Must follow ResetSystemFigures and precede SizeRecordStoreBlocks: with no memory reported, the
  // blocks get their smallest size.
  CurrentSystemFigures().availableMemory = [] { return uint64_t{0}; };
  folders.CopyProgramDataFile("RUNTIME.ERR");
  SizeRecordStoreBlocks();
  OpenElementStore();
}

void ElementStoreTest::TearDown() {
  ResetCoreState();
  ResetSystemFigures();
}

// Seeks the position just past the last element and fills it. The block is marked changed before
// CommitNewElement raises gElementCount, so the new element's index is the count less one.
int32_t ElementStoreTest::AppendElement(const ElementRecord& r) {
  int16_t slot = 0, block = 0, full = 0;
  SeekElementRecord(gElementCount, slot, block, -1, full);
  EXPECT_EQ(full, 0);
  gElementStore[slot] = r;
  gElementStore.MarkCurrentBlockChanged();
  CommitNewElement();
  return gElementCount - 1;
}

ElementRecord& ElementStoreTest::ElementAt(int32_t index) {
  int16_t slot = 0, block = 0, full = 0;
  SeekElementRecord(index, slot, block, -1, full);
  EXPECT_EQ(full, 0);
  return gElementStore[slot];
}
