// The one walk over a whole paged store: records in block order, each block
// brought in once, and only the blocks whose records the visitor changed
// flagged "D" (and counted in the store's change counter), so a walk that
// changes little writes little back.
#pragma once
#include <cstdint>

#include "core/stores/paged_store.h"
#include "platform/temp_blocks.h"

// What the visitor says about the record it was given.
enum class WalkStep : uint8_t {
  kNext,         // unchanged, go on
  kChanged,      // changed, go on
  kStop,         // unchanged, end the walk
  kChangedStop,  // changed, end the walk
};

struct WalkResult {
  int32_t changed = 0;   // records the visitor changed
  int32_t stoppedAt = 0; // index the visitor stopped at, 0 when it ran to the end
  bool failed = false;   // a block could not be brought in; the walk ended there
};

// Visits the records first .. last (global indices) as visit(record, index).
// The visitor must not seek the store itself: it works on the block in hand.
template <typename R, typename F>
WalkResult WalkPagedRecords(PagedStore<R>& s, int32_t first, int32_t last, F&& visit) {
  WalkResult result;
  if (first < 0) first = 0;
  if (last < first || !s.IsOpen()) return result;
  int16_t slot = 0, block = 0, lastSlot = 0, lastBlock = 0;
  GetIndexBlock(first, s.blockLength, slot, block);
  GetIndexBlock(last, s.blockLength, lastSlot, lastBlock);
  if (lastBlock > s.lastBlock) {
    lastBlock = s.lastBlock;
    lastSlot = static_cast<int16_t>(s.blockLength - 1);
  }
  for (int16_t b = block; b <= lastBlock; ++b) {
    if (b != s.currentBlock && !paged_store_detail::BringBlock(s, b, true)) {
      result.failed = true;
      return result;
    }
    const int16_t from = b == block ? slot : int16_t{0};
    const int16_t to = b == lastBlock ? lastSlot : static_cast<int16_t>(s.blockLength - 1);
    int32_t index = GetGlobalIndex(from, b, s.blockLength);
    for (int16_t k = from; k <= to; ++k, ++index) {
      const WalkStep step = visit(s.records[static_cast<size_t>(k)], index);
      if (step == WalkStep::kChanged || step == WalkStep::kChangedStop) {
        // Flagged by number: a visitor that paints may have moved the store
        // to another block meanwhile. The change counter rises as for any
        // marked block, so what was worked out from the records is redone.
        s.blockFlags[static_cast<size_t>(b)] = kBlockDirty;
        ++PagedStore<R>::changes;
        ++result.changed;
      }
      if (step == WalkStep::kStop || step == WalkStep::kChangedStop) {
        result.stoppedAt = index;
        return result;
      }
      if (s.currentBlock != b && !paged_store_detail::BringBlock(s, b, true)) {
        result.failed = true;
        return result;
      }
    }
  }
  return result;
}
