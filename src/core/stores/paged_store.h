// The paged record store: an array of fixed-size records addressed by a global
// index, of which the current block of consecutive records is in memory while
// every block lives in a temporary file. Callers seek an index, get the slot
// of the record in the current block, change it in place and mark the block
// "D". Besides the current block the store keeps the blocks used last in
// memory (as many as its memory allowance holds, at least one more), so
// alternating reads and appends never move blocks to and from the file, and
// a store that fits its allowance is read at memory speed; changed blocks go
// to the file when they leave memory. Blocks move between file and memory
// without a copy between (records that are their own file image are read
// into and written from the block itself), and a block made by growth is set
// aside in the file, not written, while it is all zeros; in memory such a
// block on new storage is not written either (core/stores/record_block).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/records/byte_io.h"
#include "core/stores/record_block.h"

// Block flags: the file holds the block as in memory, memory is newer, or the
// block was made by growth and never saved since.
constexpr char kBlockClean = 'C';
constexpr char kBlockDirty = 'D';
constexpr char kBlockUnsaved = '\0';

template <typename R>
struct PagedStore {
  RecordBlock<R> records;          // the block in memory, slots 0..blockLength - 1
  std::vector<char> blockFlags;    // per block 0..lastBlock
  int16_t lastBlock = 0;           // highest block in the file
  int16_t currentBlock = 0;        // block held in records
  int32_t recordSize = R::kSize;
  int16_t blockLength = 256;       // records per block, set by SizeRecordStoreBlocks
  int32_t blocksInMemory = 2;      // the current one included, set by SizeRecordStoreBlocks
  std::string tempFileName;        // empty while closed
  int32_t tempFileHandle = 0;
  int16_t hasRoom = -1;            // 0 after a refused growth
  void (*freshRecord)(R&) = nullptr;  // how a record of a new block starts, besides zeros
  std::vector<uint8_t> fileBytes;     // encoding buffer of one block

  // The other blocks in memory, in no order; lastUse tells which one leaves
  // first (the lowest).
  struct HeldBlock {
    int16_t block = 0;
    RecordBlock<R> records;
    uint64_t lastUse = 0;
  };
  std::vector<HeldBlock> held;
  // Per block, its place in held (checked against held's entry before use,
  // so an entry left behind by a cleared held list is harmless).
  std::vector<int32_t> heldAt;
  uint64_t useClock = 0;
  // Storage of blocks that left memory, kept for the next ones: fresh memory
  // costs more to touch than a block to copy.
  std::vector<RecordBlock<R>> spare;
  // Storage of blocks beyond what spare keeps, whose pages the system may take
  // back meanwhile; taken after spare, before new storage.
  std::vector<RecordBlock<R>> reclaimable;

  // Raised on every change of a block and every opening and closing, never
  // lowered (not even by a new store): what was worked out from the records
  // holds while it stays, with the same record count.
  static inline uint64_t changes = 0;

  R& operator[](int16_t slot) { return records[static_cast<size_t>(slot)]; }
  void MarkCurrentBlockChanged() {
    blockFlags[static_cast<size_t>(currentBlock)] = kBlockDirty;
    ++changes;
  }
  bool IsOpen() const { return !tempFileName.empty(); }
};

// The mechanism, the same for every store.
template <typename R> void OpenPagedStore(PagedStore<R>& s);
template <typename R> void ClosePagedStore(PagedStore<R>& s);
// full: 0 when the seek moved to another block, -1 when it failed (growth
// refused, block not saved or not loaded); untouched inside the current block.
template <typename R>
void SeekPagedRecord(PagedStore<R>& s, int32_t index, int16_t& slot, int16_t& block, int16_t load,
                     int16_t& full);
// Appending in blocks: makes the block of index (the store's end) current,
// grown as SeekPagedRecord grows it, and gives the slots from index to the
// end of that block. The caller fills a prefix of them in place and marks the
// block changed; slot is index's slot. 0 when the seek failed (full as there).
template <typename R>
int32_t PagedAppendRoom(PagedStore<R>& s, int32_t index, int16_t& slot, int16_t& full);
// Return true on success; a failure is reported through ReportRuntimeError.
template <typename R> bool LoadPagedBlock(PagedStore<R>& s);
template <typename R> bool SavePagedBlock(PagedStore<R>& s);
// Writes every changed block in memory to the file. False when one failed
// (it stays changed in memory).
template <typename R> bool SaveHeldPagedBlocks(PagedStore<R>& s);
// Makes every block current in turn and changes it; the last block stays
// current. False when a block could not be moved.
template <typename R, typename F> bool ForEachPagedBlock(PagedStore<R>& s, F&& change);

// Says the store is about to grow to `end` records (appends from its end,
// in order): the block storage made ahead for it stops at what that growth
// takes, so a store that knows its end holds no block it will not fill.
template <typename R> void ExpectPagedGrowth(PagedStore<R>& s, int64_t end);

// True when the file system of the temporary file can take the growth from
// oldSize to newSize bytes (strictly more free clusters than the growth needs).
bool HasDiskRoomForGrowth(const std::string& path, int64_t newSize, int64_t oldSize);

#include "core/stores/paged_store_impl.h"
