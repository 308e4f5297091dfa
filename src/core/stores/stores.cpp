// The named store operations and the block sizing.
#include "core/stores/stores.h"
#include "core/stores/store_walk.h"

#include <algorithm>
#include <climits>

#include "core/geometry/chord_points.h"
#include "core/path_helpers.h"
#include "core/records/element_record.h"
#include "core/records/program_record.h"
#include "core/records/store_records.h"
#include "core/state.h"
#include "core/stores/record_slots.h"
#include "core/techno_state.h"
#include "platform/system_figures.h"

void OpenElementStore() { OpenPagedStore(gElementStore); }
void CloseElementStore() { ClosePagedStore(gElementStore); }
void SeekElementRecord(int32_t index, int16_t& slot, int16_t& block, int16_t load, int16_t& full) {
  SeekPagedRecord(gElementStore, index, slot, block, load, full);
}
int32_t ElementAppendRoom(int16_t& slot) {
  int16_t full = 0;
  return PagedAppendRoom(gElementStore, gElementCount, slot, full);
}
bool ElementStoreCanTake(int64_t count) {
  const PagedStore<ElementRecord>& s = gElementStore;
  // Asked before the store's own state, so a request for nothing succeeds even when the store is
  // closed or full.
  if (count <= 0) return true;
  // The block length is tested here because it is the divisor below.
  if (s.hasRoom == 0 || s.tempFileName.empty() || s.blockLength <= 0) return false;
  // The new elements start at gElementCount itself, hence the minus one. With a count of 1000, 100
  // more elements and blocks of 256, the last index is 1099, which lies in block 4. The sum is
  // 64-bit so that a very large request cannot overflow.
  const int64_t last = int64_t{gElementCount} + count - 1;
  const int64_t block = last / s.blockLength;
  // Block numbers are held as int16_t, so a block past 32767 cannot be addressed whatever room the
  // drive has.
  if (block > INT16_MAX) return false;
  // The block exists already, so the drive need not be asked.
  if (block <= s.lastBlock) return true;
  const int64_t blockBytes = int64_t{s.recordSize} * s.blockLength;
  // Blocks count from 0, so a store whose last block is 4 takes five blocks of file; both sizes
  // add one for that.
  return HasDiskRoomForGrowth(s.tempFileName, (block + 1) * blockBytes, (int64_t{s.lastBlock} + 1) * blockBytes);
}
void LoadElementBlock() { LoadPagedBlock(gElementStore); }
void SaveElementBlock() { SavePagedBlock(gElementStore); }

void OpenSymbolStore() { OpenPagedStore(gSymbolStore); }
void CloseSymbolStore() { ClosePagedStore(gSymbolStore); }
void SeekSymbolRecord(int32_t index, int16_t& slot, int16_t& block, int16_t load, int16_t& full) {
  SeekPagedRecord(gSymbolStore, index, slot, block, load, full);
}
void LoadSymbolBlock() { LoadPagedBlock(gSymbolStore); }
void SaveSymbolBlock() { SavePagedBlock(gSymbolStore); }

void OpenProgramStore() { OpenPagedStore(gProgramStore); }
void CloseProgramStore() { ClosePagedStore(gProgramStore); }
void SeekProgramRecord(int32_t index, int16_t& slot, int16_t& block, int16_t load, int16_t& full) {
  SeekPagedRecord(gProgramStore, index, slot, block, load, full);
}
void LoadProgramBlock() { LoadPagedBlock(gProgramStore); }
void SaveProgramBlock() { SavePagedBlock(gProgramStore); }

void OpenDinLabelStores() {
  // Set on both stores at each open, ahead of OpenPagedStore, so that neither is opened here
  // without its routine for blank records.
  gDinLabelStore.freshRecord = BlankDinLabelName;
  gDinLabelRefStore.freshRecord = BlankDinLabelName;
  OpenPagedStore(gDinLabelStore);
  OpenPagedStore(gDinLabelRefStore);
}
void CloseDinLabelStores() {
  ClosePagedStore(gDinLabelStore);
  ClosePagedStore(gDinLabelRefStore);
}
void SeekDinLabelRecord(int32_t index, int16_t& slot, int16_t& block, int16_t load, int16_t& full) {
  SeekPagedRecord(gDinLabelStore, index, slot, block, load, full);
}
void SeekDinLabelRefRecord(int32_t index, int16_t& slot, int16_t& block, int16_t load, int16_t& full) {
  SeekPagedRecord(gDinLabelRefStore, index, slot, block, load, full);
}
void LoadDinLabelBlock() { LoadPagedBlock(gDinLabelStore); }
void SaveDinLabelBlock() { SavePagedBlock(gDinLabelStore); }
void LoadDinLabelRefBlock() { LoadPagedBlock(gDinLabelRefStore); }
void SaveDinLabelRefBlock() { SavePagedBlock(gDinLabelRefStore); }

void OpenTriangleStore() { OpenPagedStore(gTriangleStore); }
void CloseTriangleStore() { ClosePagedStore(gTriangleStore); }
void SeekTriangleRecord(int32_t index, int16_t& slot, int16_t& block, int16_t load, int16_t& full) {
  SeekPagedRecord(gTriangleStore, index, slot, block, load, full);
}
void LoadTriangleBlock() { LoadPagedBlock(gTriangleStore); }
// The store is told the total it will reach, not the increase. Triangles count from 0, so the
// present count plus the new ones is that total.
void ExpectTriangles(int64_t count) { ExpectPagedGrowth(gTriangleStore, int64_t{gTriangleCount} + count); }
void SaveTriangleBlock() { SavePagedBlock(gTriangleStore); }

void CloseAllStores() {
  CloseElementStore();
  CloseSymbolStore();
  CloseProgramStore();
  // This one call closes two stores, so the five calls cover all six.
  CloseDinLabelStores();
  CloseTriangleStore();
}

int16_t ComputeStoreBlockLength(uint64_t availableMemory, int32_t recordSize, int doublings) {
  // Memory figures beyond a signed 32-bit value count as 512 MiB.
  const int64_t m = availableMemory > static_cast<uint64_t>(INT32_MAX) ? 536870912
                                                                      : static_cast<int64_t>(availableMemory);
  // The number of whole records that fit in an eighth of the memory figure; recordSize must not be
  // 0.
  const int64_t v = (m / 8) / recordSize;
  int64_t lo = 256, hi = 256;
  // Doubles until lo and hi enclose v or the doublings run out. For v = 700 and 3 doublings it
  // stops at 512 and 1024. A v below 256 leaves both at 256. More than 6 doublings could give
  // 32768, which the int16_t result cannot hold.
  for (int i = 0; i < doublings; ++i) {
    if (hi > v) break;
    lo = hi;
    hi *= 2;
  }
  // The nearer bound wins and a tie goes to the lower: 700 is 188 above 512 and 324 below 1024, so
  // 512 is returned. When the doublings ran out with v above hi, the right-hand difference is
  // negative and hi is returned.
  return static_cast<int16_t>(v - lo <= hi - v ? lo : hi);
}

void SizeRecordStoreBlocks() {
  // Later calls leave the sizes alone until ResetCoreState, which closes the stores first, sets
  // the flag again.
  if (!gStoreSizingPending) return;
  gStoreSizingPending = 0;
  // One reading serves all stores, so block lengths and block counts rest on the same figure.
  const uint64_t m = CurrentSystemFigures().availableMemory();
  // Six doublings allow blocks of up to 16384 records, the three used for programs and labels up
  // to 2048.
  const int16_t elements = ComputeStoreBlockLength(m, ElementRecord::kSize, 6);
  const int16_t program = ComputeStoreBlockLength(m, ProgramRecord::kSize, 3);
  const int16_t labels = ComputeStoreBlockLength(m, DinLabelRecord::kSize, 3);
  const int16_t triangles = ComputeStoreBlockLength(m, TriangleRecord::kSize, 6);
  gElementStore.blockLength = elements;
  gSymbolStore.blockLength = elements;
  gProgramStore.blockLength = program;
  gDinLabelStore.blockLength = labels;
  gDinLabelRefStore.blockLength = labels;
  gTriangleStore.blockLength = triangles;
  // Needs the block length worked out above. Each store gets the full allowance for itself; it is
  // not divided among the six.
  gElementStore.blocksInMemory = ComputeBlocksInMemory(m, elements, ElementRecord::kSize);
  gSymbolStore.blocksInMemory = ComputeBlocksInMemory(m, elements, ElementRecord::kSize);
  gProgramStore.blocksInMemory = ComputeBlocksInMemory(m, program, ProgramRecord::kSize);
  gDinLabelStore.blocksInMemory = ComputeBlocksInMemory(m, labels, DinLabelRecord::kSize);
  gDinLabelRefStore.blocksInMemory = ComputeBlocksInMemory(m, labels, DinLabelRecord::kSize);
  gTriangleStore.blocksInMemory = ComputeBlocksInMemory(m, triangles, TriangleRecord::kSize);
}

int32_t ComputeBlocksInMemory(uint64_t availableMemory, int16_t blockLength, int32_t recordSize) {
  // Lengths and sizes below 1 count as 1, which keeps the division below from dividing by zero.
  const uint64_t blockBytes = static_cast<uint64_t>(std::max<int16_t>(blockLength, 1)) *
                              static_cast<uint64_t>(std::max(recordSize, 1));
  // Where memory is short, a quarter of it and at most 64 MiB a store; where
  // more than 1 GiB is free, a sixteenth of it (4 GiB free keep a drawing of
  // a million elements whole in memory). A store that outgrows its allowance
  // moves a whole block to and from the file for each block it leaves, and a
  // walk that crosses the drawing again and again (the linker's nearest-part
  // search going up a column of parts) then does little else.
  const uint64_t small = std::min<uint64_t>(availableMemory / 4, uint64_t{64} << 20);
  // The two rules meet at 1 GiB free, where both give 64 MiB. With 128 MiB free the quarter
  // decides and gives 32 MiB; with 4 GiB free the sixteenth gives 256 MiB.
  const uint64_t allowance = std::max<uint64_t>(small, availableMemory / 16);
  const uint64_t blocks = allowance / blockBytes;
  // The lower bound of 2 holds even where two blocks exceed the allowance. The upper bound, 32768,
  // is the number of block numbers from 0 to 32767.
  return static_cast<int32_t>(std::clamp<uint64_t>(blocks, 2, INT16_MAX + 1ull));
}

bool HasDiskRoomForGrowth(const std::string& path, int64_t newSize, int64_t oldSize) {
  const size_t slash = path.find_last_of('/');
  // A bare file name is looked up in the current folder. For a file directly under the root the
  // slash is at position 0, and one character is kept so that the folder is "/" and not empty.
  const std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash ? slash : 1);
  DiskAllocation a;
  // Without a usable figure for the drive the growth is refused, after the error has been
  // reported. The cluster size is also the divisor below.
  if (!CurrentSystemFigures().diskAllocation(folder, a) || a.bytesPerCluster <= 0) {
    ReportRuntimeError(71);
    return false;
  }
  const int64_t oldClusters = GetNumClusters(oldSize, a.bytesPerCluster);
  // Rounded up, since a part-filled cluster is taken whole: 4097 bytes in clusters of 4096 need 2.
  const int64_t newClusters = (newSize + a.bytesPerCluster - 1) / a.bytesPerCluster;
  // Strictly greater, so growth that would use the very last free cluster is refused.
  return static_cast<int64_t>(a.freeClusters) > newClusters - oldClusters;
}

int32_t GetElementGlobalIndex(int16_t slot) {
  // The answer depends on the block now current, so ask before another seek moves the store.
  return GetGlobalIndex(slot, gElementStore.currentBlock, gElementStore.blockLength);
}

namespace {

// Clears one field in every element record; only blocks that held a value
// other than 0 are written back.
template <typename Field>
void ClearInEveryElement(Field field) {
  // The last slot of the last block, not the last element: with lastBlock 2 and blocks of 256 it
  // is 767. Slots at and past gElementCount are therefore cleared too.
  const int32_t last = (static_cast<int32_t>(gElementStore.lastBlock) + 1) * gElementStore.blockLength - 1;
  WalkPagedRecords(gElementStore, 0, last, [&](ElementRecord& r, int32_t) {
    if (r.*field == 0) return WalkStep::kNext;
    r.*field = 0;
    return WalkStep::kChanged;
  });
}

}  // namespace

void ResetAllElementStates() { ClearInEveryElement(&ElementRecord::state); }

void ClearElementPickLocks() {
  ClearInEveryElement(&ElementRecord::pickLock);
  gDrawingIsTemplate = 0;
}

void ResetCoreState() {
  // Closing comes before the counters and flags are set back, because the lines below overwrite
  // flags that a close leaves as they were.
  CloseAllStores();
  // A close keeps a store's "full" flag (an open that failed leaves it set):
  // the reset's stores have room again, as before their first open.
  for (int16_t* room : {&gElementStoreHasRoom, &gSymbolStoreHasRoom, &gProgramStoreHasRoom, &gTriangleStoreHasRoom,
                        &gDinLabelStore.hasRoom, &gDinLabelRefStore.hasRoom})
    *room = -1;
  gTriangleCount = 0;
  gProgramLastIndex = -1;
  gProgramAppendIndex = 0;
  gProgramFromDinText = 0;
  gProgramSpoolable = -1;
  gProgramListNotes.clear();
  gTextTableHasRoom = -1;
  gStoreFullDeferred = false;
  gDeferredStoreFullText.clear();
  // Makes the next SizeRecordStoreBlocks measure the memory anew.
  gStoreSizingPending = -1;
  gElementCount = 1;
  gDeletedElementCount = 0;
  gCurrentElement = ElementRecord{};
  gDrawingModified = 0;
  gProgramOutdated = 0;
  gDrawingIsTemplate = 0;
  gSerialCounter = 0;
  gSerialStep = 1;
  gUserIniPath.clear();
  gCommonIniPath.clear();
  gHelpFolder.clear();
  ResetStrokeFontState();
  ResetChordSettings();
  // Equal to the element count set above, which RestoreUndoPoint takes as nothing to undo.
  gUndoMark = 1;
  gUndoKind = 0;
  gMarkerFlags = 0;
  gWorkpieceZeroX = gWorkpieceZeroY = 0;
  gReferencePointX = gReferencePointY = 0;
  gViewXMin = gViewYMin = gViewXMax = gViewYMax = 0;
  gInterpolatedSectionCounter = 0;
  gModelSectionCounter = 0;
  gCurrentSection = 0;
  gSurfSchnittOpen = 0;
  gSurfSchnittPickFlags = 0;
  gSurfSchnittSelectedElement = 0;
  gSurfSchnittSection = 0;
  gRotateCentreX = gRotateCentreY = 0;
  // Layers 1 to 10 get bit 0, the one HasNoVisibleTechno tests; entry 0 belongs to no layer that
  // test accepts.
  gLayerFlags = {0, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3};
  // Elements refer to these tables by index, so the tables are emptied together with the element
  // store.
  ResetRecordTables();
  gAddTechnoDefault = MakeAddTechnoDefault();
  gEditTechno = TechnoRecord{};
  gLatheMode = 0;
  gMachineIsLathe = 0;
  gManualWindowActive = 0;
  gCoordinateModeMask = 15;
  gPreviousCadFunction = 0;
  for (auto& t : gStatusPanelTexts) t.clear();
  gComputerName.clear();
}

// One instantiation for each record type, not for each store: the element and symbol stores share
// the first, the two label stores the third.
template void SeekPagedRecord(PagedStore<ElementRecord>&, int32_t, int16_t&, int16_t&, int16_t, int16_t&);
template void SeekPagedRecord(PagedStore<ProgramRecord>&, int32_t, int16_t&, int16_t&, int16_t, int16_t&);
template void SeekPagedRecord(PagedStore<DinLabelRecord>&, int32_t, int16_t&, int16_t&, int16_t, int16_t&);
template void SeekPagedRecord(PagedStore<TriangleRecord>&, int32_t, int16_t&, int16_t&, int16_t, int16_t&);
