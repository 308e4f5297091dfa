// Template bodies of the paged store; included by paged_store.h only.
#pragma once
#include <cstdio>

#include "core/services/error_report.h"
#include "core/path_helpers.h"
#include "platform/temp_blocks.h"

namespace paged_store_detail {

constexpr int16_t kErrPathFileAccess = 75;
constexpr int16_t kErrDiskFull = 61;

template <typename R>
std::vector<R> FreshBlock(const PagedStore<R>& s) {
  std::vector<R> block(static_cast<size_t>(s.blockLength));
  if (s.freshRecord)
    for (auto& r : block) s.freshRecord(r);
  return block;
}

template <typename R>
uint8_t* BlockBuffer(PagedStore<R>& s) {
  s.fileBytes.resize(static_cast<size_t>(s.blockLength) * R::kSize);
  return s.fileBytes.data();
}

template <typename R>
int16_t WriteBlock(PagedStore<R>& s, const std::vector<R>& records, int32_t block) {
  uint8_t* bytes = BlockBuffer(s);
  for (size_t i = 0; i < records.size(); ++i) EncodeRecord(records[i], bytes + i * R::kSize);
  return SaveTempBlock(s.tempFileHandle, bytes, block, s.blockLength, R::kSize);
}

}  // namespace paged_store_detail

template <typename R>
void OpenPagedStore(PagedStore<R>& s) {
  using namespace paged_store_detail;
  if (s.IsOpen()) ClosePagedStore(s);
  s.recordSize = R::kSize;
  s.records = FreshBlock(s);
  s.blockFlags.assign(1, kBlockUnsaved);
  s.lastBlock = 0;
  s.currentBlock = 0;
  s.hasRoom = -1;
  s.tempFileName = MakeTempFileName();
  s.tempFileHandle = s.tempFileName.empty() ? 0 : OpenTempFile(s.tempFileName);
  if (s.tempFileHandle == 0) {
    if (!s.tempFileName.empty()) std::remove(s.tempFileName.c_str());
    s.tempFileName.clear();
    s.hasRoom = 0;
    ReportRuntimeError(kErrPathFileAccess);
    return;
  }
  SavePagedBlock(s);
}

template <typename R>
void ClosePagedStore(PagedStore<R>& s) {
  if (s.tempFileName.empty()) return;
  CloseTempFile(s.tempFileHandle, s.lastBlock, s.blockLength, s.recordSize);
  std::remove(s.tempFileName.c_str());
  s.tempFileHandle = 0;
  s.tempFileName.clear();
}

template <typename R>
bool SavePagedBlock(PagedStore<R>& s) {
  int16_t err = paged_store_detail::WriteBlock(s, s.records, s.currentBlock);
  if (err != 0) {
    // The block stays marked changed, so nothing is lost while memory holds it.
    ReportRuntimeError(err);
    return false;
  }
  s.blockFlags[static_cast<size_t>(s.currentBlock)] = kBlockClean;
  return true;
}

template <typename R>
bool LoadPagedBlock(PagedStore<R>& s) {
  uint8_t* bytes = paged_store_detail::BlockBuffer(s);
  int16_t err = LoadTempBlock(s.tempFileHandle, bytes, s.currentBlock, s.blockLength, R::kSize);
  if (err != 0) {
    ReportRuntimeError(err);
    return false;
  }
  for (size_t i = 0; i < s.records.size(); ++i) DecodeRecord(bytes + i * R::kSize, s.records[i]);
  return true;
}

template <typename R>
void SeekPagedRecord(PagedStore<R>& s, int32_t index, int16_t& slot, int16_t& block, int16_t load,
                     int16_t& full) {
  using namespace paged_store_detail;
  if (index < 0 || index / s.blockLength > INT16_MAX) {
    // No block number for such an index: the store counts as full.
    slot = 0;
    block = s.currentBlock;
    full = -1;
    return;
  }
  GetIndexBlock(index, s.blockLength, slot, block);
  if (block == s.currentBlock) return;
  full = 0;
  if (s.blockFlags[static_cast<size_t>(s.currentBlock)] != kBlockClean && !SavePagedBlock(s)) {
    // The changed block could not be written: keep it in memory rather than
    // load another one over it.
    full = -1;
    return;
  }
  if (block > s.lastBlock) {
    const int64_t blockBytes = static_cast<int64_t>(s.recordSize) * s.blockLength;
    const int64_t newSize = (static_cast<int64_t>(block) + 1) * blockBytes;
    const int64_t oldSize = (static_cast<int64_t>(s.lastBlock) + 1) * blockBytes;
    std::vector<R> fresh = FreshBlock(s);
    int16_t err = kErrDiskFull;
    if (HasDiskRoomForGrowth(s.tempFileName, newSize, oldSize)) {
      err = WriteBlock(s, fresh, block);
      if (err != 0) ReportRuntimeError(err);
    }
    if (err != 0) {
      // Growth refused: the block in memory stays the current one.
      s.hasRoom = 0;
      full = -1;
      ShowStoreFullMessage();
      return;
    }
    s.hasRoom = -1;
    s.lastBlock = block;
    s.blockFlags.resize(static_cast<size_t>(block) + 1, kBlockUnsaved);
    s.blockFlags[static_cast<size_t>(block)] = kBlockClean;
    s.records = std::move(fresh);
    s.currentBlock = block;
    return;
  }
  const int16_t previous = s.currentBlock;
  s.currentBlock = block;
  if (load && !LoadPagedBlock(s)) {
    // The previous block is saved and still in memory: stay on it.
    s.currentBlock = previous;
    full = -1;
  }
}

template <typename R, typename F>
bool ForEachPagedBlock(PagedStore<R>& s, F&& change) {
  if (s.blockFlags[static_cast<size_t>(s.currentBlock)] != kBlockClean && !SavePagedBlock(s))
    return false;
  for (int16_t b = 0; b <= s.lastBlock; ++b) {
    const int16_t previous = s.currentBlock;
    s.currentBlock = b;
    if (!LoadPagedBlock(s)) {
      s.currentBlock = previous;
      return false;
    }
    for (auto& r : s.records) change(r);
    s.MarkCurrentBlockChanged();
    if (!SavePagedBlock(s)) return false;
  }
  return true;
}
