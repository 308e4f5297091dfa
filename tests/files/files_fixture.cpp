// The file tests' fixture.
#include "files_fixture.h"

#include "core/path_helpers.h"
#include "core/state.h"
#include "core/stores/stores.h"
#include "files/state.h"
#include "platform/system_figures.h"
#include "startup/state.h"

// Builds and tears down the global drawing state around each file test, and gives tests
// record-level access to the element, triangle and program stores. Each accessor first seeks,
// which yields the slot of the record within the store's current block, and then reads or writes
// that slot. Writers also mark the block changed before another seek can replace it.
FilesTest::FilesTest() {
  ResetCoreState();
  ResetFilesState();
  ResetStartupState();
  ResetSystemFigures();
  folders.CopyProgramDataFile("RUNTIME.ERR");
  folders.CopyProgramDataFile("talvo75.err");
  InitSettingsFilePaths();
  gRecentListEnabled = -1;
  // Small blocks, so the drawings of the tests span several of them.
  CurrentSystemFigures().availableMemory = [] { return uint64_t{0}; };
  // Runs after the memory figure is replaced and before the stores open, so they open with the
  // small block size.
  SizeRecordStoreBlocks();
  OpenElementStore();
  OpenProgramStore();
  OpenTriangleStore();
}

// The body runs before the members are destroyed, so the folders and hooks still exist during
// these resets.
FilesTest::~FilesTest() {
  ResetFilesState();
  ResetCoreState();
  ResetStartupState();
  ResetSystemFigures();
}

int32_t FilesTest::AppendElement(const ElementRecord& r) {
  int16_t slot = 0, block = 0, full = 0;
  SeekElementRecord(gElementCount, slot, block, -1, full);
  EXPECT_EQ(full, 0);
  gElementStore[slot] = r;
  gElementStore.MarkCurrentBlockChanged();
  // Taken before the commit, so the caller gets the position just written.
  const int32_t index = gElementCount;
  CommitNewElement();
  return index;
}

ElementRecord FilesTest::Element(int32_t index) {
  int16_t slot = 0, block = 0, full = 0;
  SeekElementRecord(index, slot, block, -1, full);
  EXPECT_EQ(full, 0);
  return gElementStore[slot];
}

void FilesTest::PutTriangle(int32_t index, const TriangleRecord& t) {
  int16_t slot = 0, block = 0, full = 0;
  SeekTriangleRecord(index, slot, block, -1, full);
  EXPECT_EQ(full, 0);
  gTriangleStore[slot] = t;
  gTriangleStore.MarkCurrentBlockChanged();
  // Overwriting keeps the count; with 3 triangles, writing index 5 makes it 6 and leaves 3 and 4
  // unset here.
  if (index >= gTriangleCount) gTriangleCount = index + 1;
}

TriangleRecord FilesTest::Triangle(int32_t index) {
  int16_t slot = 0, block = 0, full = 0;
  SeekTriangleRecord(index, slot, block, -1, full);
  EXPECT_EQ(full, 0);
  return gTriangleStore[slot];
}

// Unlike PutTriangle, this adjusts no count.
void FilesTest::PutProgramRecord(int32_t index, const ProgramRecord& r) {
  int16_t slot = 0, block = 0, full = 0;
  SeekProgramRecord(index, slot, block, -1, full);
  EXPECT_EQ(full, 0);
  gProgramStore[slot] = r;
  gProgramStore.MarkCurrentBlockChanged();
}

ProgramRecord FilesTest::ProgramAt(int32_t index) {
  int16_t slot = 0, block = 0, full = 0;
  SeekProgramRecord(index, slot, block, -1, full);
  EXPECT_EQ(full, 0);
  return gProgramStore[slot];
}

std::vector<std::string> FilesTest::Prompts() const {
  std::vector<std::string> out;
  for (const auto& b : ui.boxes) out.push_back(b.prompt);
  return out;
}

void FilesTest::SetFreeClusters(int32_t clusters) {
  // Captures by value because the callback outlives this call; 2 clusters report 8192 free bytes
  // for whatever path is asked.
  CurrentSystemFigures().diskAllocation = [clusters](const std::string&, DiskAllocation& a) {
    a.bytesPerCluster = 4096;
    a.freeClusters = clusters;
    return true;
  };
}
