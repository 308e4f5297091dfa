// The crossing store of stamp machining (a paged store of 8-byte points with
// its file in the process's private folder), the fill grid and the sorts of
// one line's crossings.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "cam/linker/state.h"
#include "cam/ports.h"
#include "cam/toolpaths/exchange_files.h"
#include "cam/toolpaths/stamp.h"
#include "core/services/user_abort.h"
#include "core/stores/store_state.h"
#include "platform/file_system.h"
#include "platform/temp_blocks.h"

// Lays out the fill lines inside the stamp's frame and stores the points where outlines cross
// them. The tool radius sets the line spacing, and spacing and frame globals together give the
// line positions that the text code walks. Crossings go one by one into gCrossingStore with
// gCrossingCount as the next free index, so OpenCrossingStore has to succeed before
// AddStampCrossing can store anything. The two sorts work on lists in memory and do not touch the
// store.
int32_t StampToolRadius() {
  const double r = static_cast<double>(gLinkToolRadius) / static_cast<double>(std::max<int16_t>(gStepFactor, 1));
  return static_cast<int32_t>(std::nearbyint(r));
}

// The pitch is the tool diameter less 60, but not below the radius: radius 100 gives 140, radius
// 40 gives 40 instead of 20.
int32_t StampLineSpacing() {
  const int32_t r = StampToolRadius();
  return std::max(2 * r - 60, r);
}

int32_t ScaleStampCoordinate(int32_t v) {
  return static_cast<int32_t>(std::nearbyint(static_cast<float>(v) * LinkView().DrawingScale()));
}

void StampScanRange(int32_t& lo, int32_t& hi) {
  lo = gStampFillAlongX != 0 ? gStampYMin : gStampXMin;
  hi = gStampFillAlongX != 0 ? gStampYMax : gStampXMax;
}

void StampValueRange(int32_t& lo, int32_t& hi) {
  lo = gStampFillAlongX != 0 ? gStampXMin : gStampYMin;
  hi = gStampFillAlongX != 0 ? gStampXMax : gStampYMax;
}

std::vector<int32_t> StampFillLines() {
  int32_t lo = 0, hi = 0;
  StampScanRange(lo, hi);
  const int32_t s = StampLineSpacing();
  std::vector<int32_t> lines;
  // With tool radius 0 the spacing is 0 and the loop below would not end.
  if (s <= 0) return lines;
  // The first line lies one spacing inside lo and none lies on hi: 0 to 500 at spacing 140 gives
  // 140, 280 and 420. The 64-bit counter cannot wrap on the last step.
  for (int64_t t = static_cast<int64_t>(lo) + s; t < hi; t += s) lines.push_back(static_cast<int32_t>(t));
  return lines;
}

bool OpenCrossingStore() {
  CloseCrossingStore();
  PagedStore<StampCrossingRecord>& s = gCrossingStore;
  const int32_t fromElements = static_cast<int32_t>(gElementStore.blockLength) * 200 / 8;
  // Room for 25 points per element of an element block, capped by gCrossingBlockLimit; the clamp
  // keeps the length at 1 or more and within int16.
  s.blockLength = static_cast<int16_t>(std::clamp(std::min(gCrossingBlockLimit, fromElements), 1, 16384));
  s.blocksInMemory = 1;
  s.recordSize = StampCrossingRecord::kSize;
  s.records.assign(static_cast<size_t>(s.blockLength), StampCrossingRecord{});
  s.held.clear();
  s.blockFlags.assign(1, kBlockUnsaved);
  s.lastBlock = s.currentBlock = 0;
  s.hasRoom = -1;
  // The first crossing gets index 1; AddStampCrossing leaves record 0 unused.
  gCrossingCount = 1;
  // The file is made exclusively in the process's own folder.
  const std::string folder = ExchangeFolder();
  std::string path;
  if (folder.empty() || !CreateUniqueFile(folder, "CAD", path)) return false;
  s.tempFileName = path;
  s.tempFileHandle = OpenTempFile(path);
  if (s.tempFileHandle == 0 || !SavePagedBlock(s)) {
    CloseCrossingStore();
    std::remove(path.c_str());
    s.tempFileName.clear();
    return false;
  }
  return true;
}

void SeekCrossingRecord(int32_t index, int16_t& slot, int16_t& block, int16_t& status) {
  if (!gCrossingStore.IsOpen()) {
    slot = block = 0;
    status = -1;
    return;
  }
  SeekPagedRecord(gCrossingStore, index, slot, block, -1, status);
}

void AddStampCrossing(int32_t x, int32_t y, int16_t& error) {
  int16_t slot = 0, block = 0, status = 0;
  SeekCrossingRecord(gCrossingCount, slot, block, status);
  // A refused growth, or a block that could not be written or read: never
  // store into a block that is not the index's own.
  if (status != 0 || gCrossingStore.hasRoom == 0) {
    error = kStampErrCrossings;
    return;
  }
  PollUserAbort(error);
  if (error != 0) return;
  gCrossingStore.MarkCurrentBlockChanged();
  gCrossingStore[slot] = StampCrossingRecord{x, y};
  // Counted after the write, so a refused or aborted call leaves the index free.
  ++gCrossingCount;
}

void CloseCrossingStore() { ClosePagedStore(gCrossingStore); }

void SortCrossingCoordinates(std::vector<int32_t>& values) { std::sort(values.begin(), values.end()); }

void SortLineCrossings(std::vector<LineCrossingRecord>& entries) {
  std::stable_sort(entries.begin(), entries.end(),
                   [](const LineCrossingRecord& a, const LineCrossingRecord& b) { return a.value < b.value; });
}
