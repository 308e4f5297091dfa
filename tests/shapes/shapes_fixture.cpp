// Symbol and picture test base.
#include "shapes_fixture.h"

#include "core/state.h"
#include "core/stores/stores.h"
#include "files/legacy/state.h"
#include "files/state.h"
#include "platform/system_figures.h"
#include "shapes/state.h"

// Gives each test a drawing store and a symbol store with eight records per block, plus helpers
// that build records, fill the symbol buffer and read both stores back. The block length is
// changed while a store is closed and holds from the next opening. Both counters stand at the next
// free index and records count from 1, so the readers stop below the counter. The files and shapes
// state is reset before and after a test, so no values carry over.
void ShapesTest::SetUp() {
  ElementStoreTest::SetUp();
  folders.CopyProgramDataFile("talvo75.err");
  CloseElementStore();
  gElementStore.blockLength = 8;
  OpenElementStore();
  CloseSymbolStore();
  gSymbolStore.blockLength = 8;
  OpenSymbolStore();
  ResetFilesState();
  ResetShapesState();
  gUndoMark = 1;
}

void ShapesTest::TearDown() {
  ResetFilesState();
  ResetShapesState();
  ElementStoreTest::TearDown();
}

ElementRecord ShapesTest::Make(int16_t type, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int16_t layer) {
  ElementRecord r;
  r.type = type;
  r.layer = layer;
  r.color = 100 + layer;
  r.visible = -1;
  r.lineWidth = 1;
  r.linePattern = -1;
  r.x1 = x1, r.y1 = y1, r.x2 = x2, r.y2 = y2;
  return r;
}

int32_t ShapesTest::AppendSelected(ElementRecord r) {
  r.state = -1;
  return AppendElement(r);
}

void ShapesTest::FillBuffer(const std::vector<ElementRecord>& records) {
  // The counter is the next free index and the header takes record 1, so n records leave it at n +
  // 2: two lines sit in 2 and 3, and the counter ends at 4.
  gSymbolRecordCount = 1;
  ElementRecord header;
  header.type = kElSymbolHeader;
  header.visible = header.state = 750;
  auto put = [](const ElementRecord& r) {
    int16_t slot = 0, block = 0, full = 0;
    SeekSymbolRecord(gSymbolRecordCount, slot, block, -1, full);
    ASSERT_EQ(full, 0);
    gSymbolStore[slot] = r;
    gSymbolStore.MarkCurrentBlockChanged();
    ++gSymbolRecordCount;
  };
  put(header);
  for (const ElementRecord& r : records) put(r);
  gPlaceScaleX = gPlaceScaleY = 1.0f;
}

ElementRecord ShapesTest::SymbolAt(int32_t index) {
  int16_t slot = 0, block = 0, full = 0;
  SeekSymbolRecord(index, slot, block, -1, full);
  EXPECT_EQ(full, 0);
  return gSymbolStore[slot];
}

std::vector<ElementRecord> ShapesTest::ElementsFrom(int32_t first) {
  std::vector<ElementRecord> out;
  for (int32_t i = first; i < gElementCount; ++i) out.push_back(ElementAt(i));
  return out;
}

int32_t ShapesTest::DeletedCount() {
  int32_t n = 0;
  for (int32_t i = 1; i < gElementCount; ++i) n += ElementAt(i).deleted != 0 ? 1 : 0;
  return n;
}

void ShapesTest::RefuseGrowth() {
  // With no free cluster reported, a store that needs another block is refused, and the blocks it
  // already has become its limit.
  CurrentSystemFigures().diskAllocation = [](const std::string&, DiskAllocation& a) {
    a.bytesPerCluster = 4096;
    a.freeClusters = 0;
    return true;
  };
}

void ShapesTest::AllowGrowth() { ResetSystemFigures(); CurrentSystemFigures().availableMemory = [] { return uint64_t{0}; }; }

std::vector<std::string> ShapesTest::Prompts() const {
  std::vector<std::string> out;
  for (const RecordedBox& b : ui.boxes) out.push_back(b.prompt);
  return out;
}
