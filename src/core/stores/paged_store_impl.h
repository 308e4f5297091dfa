// Template bodies of the paged store; included by paged_store.h only.
#pragma once
#include <algorithm>
#include <cstdio>
#include <utility>

#include "core/services/error_report.h"
#include "core/path_helpers.h"
#include "platform/temp_blocks.h"

namespace paged_store_detail {

constexpr int16_t kErrPathFileAccess = 75;
constexpr int16_t kErrDiskFull = 61;

template <typename R>
void FillFresh(const PagedStore<R>& s, std::vector<R>& block) {
  block.assign(static_cast<size_t>(s.blockLength), R{});
  if (s.freshRecord)
    for (auto& r : block) s.freshRecord(r);
}

template <typename R>
uint8_t* BlockBuffer(PagedStore<R>& s) {
  s.fileBytes.resize(static_cast<size_t>(s.blockLength) * R::kSize);
  return s.fileBytes.data();
}

template <typename R>
int16_t WriteBlock(PagedStore<R>& s, const std::vector<R>& records, int32_t block) {
  uint8_t* bytes = BlockBuffer(s);
  EncodeRecords(records.data(), records.size(), bytes);
  return SaveTempBlock(s.tempFileHandle, bytes, block, s.blockLength, R::kSize);
}

template <typename R>
int16_t ReadBlock(PagedStore<R>& s, std::vector<R>& records, int32_t block) {
  uint8_t* bytes = BlockBuffer(s);
  const int16_t err = LoadTempBlock(s.tempFileHandle, bytes, block, s.blockLength, R::kSize);
  if (err == 0) {
    records.resize(static_cast<size_t>(s.blockLength));
    DecodeRecords(bytes, records.size(), records.data());
  }
  return err;
}

// Saves a block of memory when it is newer than the file. False (reported)
// when the save failed; the block stays changed.
template <typename R>
bool SaveIfChanged(PagedStore<R>& s, int16_t block, const std::vector<R>& records) {
  if (s.blockFlags[static_cast<size_t>(block)] == kBlockClean) return true;
  const int16_t err = WriteBlock(s, records, block);
  if (err != 0) {
    ReportRuntimeError(err);
    return false;
  }
  s.blockFlags[static_cast<size_t>(block)] = kBlockClean;
  return true;
}

template <typename R>
typename std::vector<typename PagedStore<R>::HeldBlock>::iterator FindHeld(PagedStore<R>& s, int16_t block) {
  return std::find_if(s.held.begin(), s.held.end(), [block](const auto& h) { return h.block == block; });
}

// Makes room for the current block among the held ones: while they are full,
// the one used least recently goes (saved first when changed). Its storage is
// handed back for reuse. False when a changed block could not be saved.
// Storage for a block coming into memory: one kept from earlier if there is.
template <typename R>
void TakeSpare(PagedStore<R>& s, std::vector<R>& block) {
  if (block.capacity() == 0 && !s.spare.empty()) {
    block = std::move(s.spare.back());
    s.spare.pop_back();
  }
}

template <typename R>
bool MakeRoom(PagedStore<R>& s, std::vector<R>& spare) {
  const size_t most = static_cast<size_t>(std::max<int32_t>(1, s.blocksInMemory - 1));
  while (s.held.size() >= most) {
    auto& oldest = s.held.front();
    if (!SaveIfChanged(s, oldest.block, oldest.records)) return false;
    spare = std::move(oldest.records);
    s.held.erase(s.held.begin());
  }
  TakeSpare(s, spare);
  return true;
}

// The current block joins the held ones; `next` becomes current.
template <typename R>
void Switch(PagedStore<R>& s, int16_t block, std::vector<R>&& next) {
  s.held.push_back({s.currentBlock, std::move(s.records)});
  s.records = std::move(next);
  s.currentBlock = block;
}

// Makes an existing block (0..lastBlock) current: from memory when held,
// else from the file (load) or as the records in memory now (no load).
// False when a block could not be saved or loaded; the current block stays.
template <typename R>
bool BringBlock(PagedStore<R>& s, int16_t block, bool load) {
  if (block == s.currentBlock) return true;
  if (auto it = FindHeld(s, block); it != s.held.end()) {
    std::vector<R> records = std::move(it->records);
    s.held.erase(it);
    Switch(s, block, std::move(records));
    return true;
  }
  std::vector<R> spare;
  if (!MakeRoom(s, spare)) return false;
  if (!load) {
    spare = s.records;
  } else if (const int16_t err = ReadBlock(s, spare, block); err != 0) {
    ReportRuntimeError(err);
    return false;
  }
  Switch(s, block, std::move(spare));
  return true;
}

}  // namespace paged_store_detail

template <typename R>
void OpenPagedStore(PagedStore<R>& s) {
  using namespace paged_store_detail;
  ++PagedStore<R>::changes;
  if (s.IsOpen()) ClosePagedStore(s);
  s.recordSize = R::kSize;
  FillFresh(s, s.records);
  for (auto& h : s.held) s.spare.push_back(std::move(h.records));
  s.held.clear();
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
  ++PagedStore<R>::changes;
  for (auto& h : s.held) s.spare.push_back(std::move(h.records));
  s.held.clear();
  const size_t most = static_cast<size_t>(std::max<int32_t>(0, s.blocksInMemory));
  if (s.spare.size() > most) s.spare.erase(s.spare.begin(), s.spare.end() - static_cast<std::ptrdiff_t>(most));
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
  const int16_t err = paged_store_detail::ReadBlock(s, s.records, s.currentBlock);
  if (err != 0) {
    ReportRuntimeError(err);
    return false;
  }
  return true;
}

template <typename R>
bool SaveHeldPagedBlocks(PagedStore<R>& s) {
  bool ok = paged_store_detail::SaveIfChanged(s, s.currentBlock, s.records);
  for (auto& h : s.held) ok = paged_store_detail::SaveIfChanged(s, h.block, h.records) && ok;
  return ok;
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
  if (block > s.lastBlock) {
    const int64_t blockBytes = static_cast<int64_t>(s.recordSize) * s.blockLength;
    const int64_t newSize = (static_cast<int64_t>(block) + 1) * blockBytes;
    const int64_t oldSize = (static_cast<int64_t>(s.lastBlock) + 1) * blockBytes;
    std::vector<R> fresh;
    if (!MakeRoom(s, fresh)) {
      // A changed block could not be written: keep it in memory rather than
      // drop it for another one.
      full = -1;
      return;
    }
    FillFresh(s, fresh);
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
    Switch(s, block, std::move(fresh));
    return;
  }
  // On a failure the previous block is still in memory: stay on it.
  if (!BringBlock(s, block, load != 0)) full = -1;
}

template <typename R>
int32_t PagedAppendRoom(PagedStore<R>& s, int32_t index, int16_t& slot, int16_t& full) {
  int16_t block = 0;
  full = 0;
  SeekPagedRecord(s, index, slot, block, -1, full);
  if (full != 0 || block != s.currentBlock) return 0;
  return s.blockLength - slot;
}

template <typename R, typename F>
bool ForEachPagedBlock(PagedStore<R>& s, F&& change) {
  for (int16_t b = 0; b <= s.lastBlock; ++b) {
    if (!paged_store_detail::BringBlock(s, b, true)) return false;
    for (auto& r : s.records) change(r);
    s.MarkCurrentBlockChanged();
  }
  return true;
}
