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
// Storage a closed store keeps in memory for the blocks of its next opening,
// at most: beyond it, what a big drawing needed is kept only where the system
// can take its pages back (reclaimable).
constexpr uint64_t kSpareBytesKept = uint64_t{64} << 20;

// A block as growth makes it: every record the store's blank. Storage new
// from the system already holds an all-zero blank.
template <typename R>
void FillFresh(const PagedStore<R>& s, RecordBlock<R>& block) {
  R blank{};
  if (s.freshRecord) s.freshRecord(blank);
  block.assign(static_cast<size_t>(s.blockLength), blank);
}

// True when a block made by growth is all zero bytes, so that space set
// aside in the file (which reads as zeros) holds it as well as a write.
template <typename R>
bool FreshBlockIsZeros(const PagedStore<R>& s) {
  static const bool zeros = [] {
    uint8_t bytes[R::kSize];
    EncodeRecord(R{}, bytes);
    return std::all_of(bytes, bytes + R::kSize, [](uint8_t b) { return b == 0; });
  }();
  return s.freshRecord == nullptr && zeros;
}

template <typename R>
uint8_t* BlockBuffer(PagedStore<R>& s) {
  s.fileBytes.resize(static_cast<size_t>(s.blockLength) * R::kSize);
  return s.fileBytes.data();
}

template <typename R>
int16_t WriteBlock(PagedStore<R>& s, const RecordBlock<R>& records, int32_t block) {
  if constexpr (kRecordIsFileImage<R>) {
    if (records.size() >= static_cast<size_t>(s.blockLength))
      return SaveTempBlock(s.tempFileHandle, FileImageBytes(records.data()), block, s.blockLength, R::kSize);
  }
  uint8_t* bytes = BlockBuffer(s);
  EncodeRecords(records.data(), std::min(records.size(), static_cast<size_t>(s.blockLength)), bytes);
  return SaveTempBlock(s.tempFileHandle, bytes, block, s.blockLength, R::kSize);
}

// Reads a block into records, which stay as they were after a failure.
template <typename R>
int16_t ReadBlockKeeping(PagedStore<R>& s, RecordBlock<R>& records, int32_t block) {
  uint8_t* bytes = BlockBuffer(s);
  const int16_t err = LoadTempBlock(s.tempFileHandle, bytes, block, s.blockLength, R::kSize);
  if (err == 0) {
    records.resize(static_cast<size_t>(s.blockLength));
    DecodeRecords(bytes, records.size(), records.data());
  }
  return err;
}

// Reads a block into records, which hold nothing meaningful after a failure
// (a record laid out as in the file is read in place).
template <typename R>
int16_t ReadBlockInto(PagedStore<R>& s, RecordBlock<R>& records, int32_t block) {
  if constexpr (kRecordIsFileImage<R>) {
    records.resize(static_cast<size_t>(s.blockLength));
    return LoadTempBlock(s.tempFileHandle, FileImageBytes(records.data()), block, s.blockLength, R::kSize);
  } else {
    return ReadBlockKeeping(s, records, block);
  }
}

// Saves a block of memory when it is newer than the file. False (reported)
// when the save failed; the block stays changed.
template <typename R>
bool SaveIfChanged(PagedStore<R>& s, int16_t block, const RecordBlock<R>& records) {
  if (s.blockFlags[static_cast<size_t>(block)] == kBlockClean) return true;
  const int16_t err = WriteBlock(s, records, block);
  if (err != 0) {
    ReportRuntimeError(err);
    return false;
  }
  s.blockFlags[static_cast<size_t>(block)] = kBlockClean;
  return true;
}

// Place of a block in held, -1 when it is not in memory.
template <typename R>
int32_t FindHeld(const PagedStore<R>& s, int16_t block) {
  const size_t b = static_cast<size_t>(block);
  if (b >= s.heldAt.size()) return -1;
  const int32_t at = s.heldAt[b];
  return at >= 0 && static_cast<size_t>(at) < s.held.size() && s.held[static_cast<size_t>(at)].block == block ? at
                                                                                                            : -1;
}

// Takes a block out of held; the last entry fills its place.
template <typename R>
RecordBlock<R> TakeHeld(PagedStore<R>& s, int32_t at) {
  auto& h = s.held[static_cast<size_t>(at)];
  RecordBlock<R> records = std::move(h.records);
  s.heldAt[static_cast<size_t>(h.block)] = -1;
  if (static_cast<size_t>(at) + 1 != s.held.size()) {
    h = std::move(s.held.back());
    s.heldAt[static_cast<size_t>(h.block)] = at;
  }
  s.held.pop_back();
  return records;
}

template <typename R>
void PutHeld(PagedStore<R>& s, int16_t block, RecordBlock<R>&& records) {
  if (s.heldAt.size() <= static_cast<size_t>(block)) s.heldAt.resize(static_cast<size_t>(block) + 1, -1);
  s.heldAt[static_cast<size_t>(block)] = static_cast<int32_t>(s.held.size());
  s.held.push_back({block, std::move(records), ++s.useClock});
}

// Storage for a block coming into memory: one kept from earlier if there is.
template <typename R>
void TakeSpare(PagedStore<R>& s, RecordBlock<R>& block) {
  if (block.capacity() != 0) return;
  for (auto* from : {&s.spare, &s.reclaimable}) {
    if (from->empty()) continue;
    block = std::move(from->back());
    from->pop_back();
    return;
  }
}

// Every held block's storage becomes spare; what is kept is bounded.
template <typename R>
void DropHeld(PagedStore<R>& s) {
  for (auto& h : s.held) s.spare.push_back(std::move(h.records));
  s.held.clear();
  s.heldAt.clear();
  // The blocks that left last stay, counted by the storage they hold.
  const size_t most = static_cast<size_t>(std::max<int32_t>(0, s.blocksInMemory));
  size_t kept = 0;
  uint64_t bytes = 0;
  while (kept < s.spare.size() && kept < most) {
    const uint64_t next = s.spare[s.spare.size() - 1 - kept].capacity() * sizeof(R);
    if (bytes + next > kSpareBytesKept) break;
    bytes += next;
    ++kept;
  }
  // The others stay where the system can take their pages back when it needs
  // memory, up to the store's allowance: a drawing opened next reuses what is
  // left of them instead of bringing new pages in one fault at a time.
  const size_t room = most - kept;
  const auto leaving = s.spare.begin() + static_cast<std::ptrdiff_t>(s.spare.size() - kept);
  for (auto it = leaving; it != s.spare.begin() && s.reclaimable.size() < room;) {
    --it;
    if (it->LetPagesGo()) s.reclaimable.push_back(std::move(*it));
  }
  if (s.reclaimable.size() > room)
    s.reclaimable.erase(s.reclaimable.begin(), s.reclaimable.end() - static_cast<std::ptrdiff_t>(room));
  s.spare.erase(s.spare.begin(), leaving);
}

// Makes room for the current block among the held ones: while they are full,
// the one used least recently goes (saved first when changed). Its storage is
// handed back for reuse. False when a changed block could not be saved.
template <typename R>
bool MakeRoom(PagedStore<R>& s, RecordBlock<R>& spare) {
  const size_t most = static_cast<size_t>(std::max<int32_t>(1, s.blocksInMemory - 1));
  while (s.held.size() >= most) {
    size_t oldest = 0;
    for (size_t k = 1; k < s.held.size(); ++k)
      if (s.held[k].lastUse < s.held[oldest].lastUse) oldest = k;
    auto& h = s.held[oldest];
    if (!SaveIfChanged(s, h.block, h.records)) return false;
    spare = TakeHeld(s, static_cast<int32_t>(oldest));
  }
  TakeSpare(s, spare);
  return true;
}

// The current block joins the held ones; `next` becomes current.
template <typename R>
void Switch(PagedStore<R>& s, int16_t block, RecordBlock<R>&& next) {
  PutHeld(s, s.currentBlock, std::move(s.records));
  s.records = std::move(next);
  s.currentBlock = block;
}

// Makes an existing block (0..lastBlock) current: from memory when held,
// else from the file (load) or as the records in memory now (no load).
// False when a block could not be saved or loaded; the current block stays.
template <typename R>
bool BringBlock(PagedStore<R>& s, int16_t block, bool load) {
  if (block == s.currentBlock) return true;
  if (const int32_t at = FindHeld(s, block); at >= 0) {
    Switch(s, block, TakeHeld(s, at));
    return true;
  }
  RecordBlock<R> spare;
  if (!MakeRoom(s, spare)) return false;
  if (!load) {
    spare = s.records;
  } else if (const int16_t err = ReadBlockInto(s, spare, block); err != 0) {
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
  DropHeld(s);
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
  // A first block of zeros is set aside in the file as growth sets one
  // aside: a write would read every page of the block (bringing in storage
  // that is still untouched, or blanking reused storage in a pass first).
  if (FreshBlockIsZeros(s)) {
    if (const int16_t err = ReserveTempBlock(s.tempFileHandle, 0, s.blockLength, R::kSize); err != 0) {
      ReportRuntimeError(err);
      return;
    }
    s.blockFlags[0] = kBlockClean;
    return;
  }
  SavePagedBlock(s);
}

template <typename R>
void ClosePagedStore(PagedStore<R>& s) {
  ++PagedStore<R>::changes;
  paged_store_detail::DropHeld(s);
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
  const int16_t err = paged_store_detail::ReadBlockKeeping(s, s.records, s.currentBlock);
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
    RecordBlock<R> fresh;
    if (!MakeRoom(s, fresh)) {
      // A changed block could not be written: keep it in memory rather than
      // drop it for another one.
      full = -1;
      return;
    }
    FillFresh(s, fresh);
    int16_t err = kErrDiskFull;
    if (HasDiskRoomForGrowth(s.tempFileName, newSize, oldSize)) {
      err = FreshBlockIsZeros(s) ? ReserveTempBlock(s.tempFileHandle, block, s.blockLength, R::kSize)
                                 : WriteBlock(s, fresh, block);
      // A full disk is the full store told below; while a load defers
      // that message it is not told twice.
      if (err != 0 && !(err == kErrDiskFull && StoreFullDeferred())) ReportRuntimeError(err);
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

template <typename R>
void ExpectPagedGrowth(PagedStore<R>& s, int64_t end) {
  if (s.blockLength <= 0 || end <= 0) return;
  const int64_t grown = std::max<int64_t>(0, (end - 1) / s.blockLength - s.lastBlock);
  // New storage is taken while the blocks in memory are fewer than the
  // allowance and no storage kept from earlier blocks is left; past the
  // allowance each block reuses the storage of the one leaving memory.
  const int64_t room = std::max<int64_t>(0, int64_t{std::max<int32_t>(1, s.blocksInMemory - 1)} -
                                                static_cast<int64_t>(s.held.size()));
  const int64_t kept = static_cast<int64_t>(s.spare.size() + s.reclaimable.size());
  const int64_t fresh = std::max<int64_t>(0, std::min(grown, room) - kept);
  ExpectBlockMemory(static_cast<size_t>(s.blockLength) * sizeof(R), static_cast<size_t>(fresh));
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
