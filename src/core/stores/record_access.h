// Seek and append for every paged store: the record of an index with its
// block made current, and the append at a store's end. A seek fails when the
// store could not grow (it has told the user then) or a block could not be
// saved or brought in; what that means is the caller's to say.
#pragma once
#include <cstdint>

#include "core/records/element_record.h"
#include "core/stores/store_state.h"

// The seeks of the core stores' record kinds are made once, in stores.cpp.
extern template void SeekPagedRecord(PagedStore<ElementRecord>&, int32_t, int16_t&, int16_t&, int16_t, int16_t&);
extern template void SeekPagedRecord(PagedStore<ProgramRecord>&, int32_t, int16_t&, int16_t&, int16_t, int16_t&);
extern template void SeekPagedRecord(PagedStore<DinLabelRecord>&, int32_t, int16_t&, int16_t&, int16_t, int16_t&);
extern template void SeekPagedRecord(PagedStore<TriangleRecord>&, int32_t, int16_t&, int16_t&, int16_t, int16_t&);

// The record of index in s, its block made current; nullptr when the seek
// failed. slot gets the record's place in the block (as SeekPagedRecord gives
// it). The pointer lives until the next seek of the store.
template <typename R>
R* SeekStoreRecord(PagedStore<R>& s, int32_t index, int16_t& slot) {
  // Inside the block in memory a seek has nothing to do: no call for it, nor
  // a division.
  const int32_t first = static_cast<int32_t>(s.currentBlock) * s.blockLength;
  if (index >= first && index - first < s.blockLength) {
    slot = static_cast<int16_t>(index - first);
    return &s[slot];
  }
  int16_t block = 0, full = 0;
  SeekPagedRecord(s, index, slot, block, -1, full);
  return full == 0 ? &s[slot] : nullptr;
}

template <typename R>
R* SeekStoreRecord(PagedStore<R>& s, int32_t index) {
  int16_t slot = 0;
  return SeekStoreRecord(s, index, slot);
}

// Writes r at index `end` of s (its end), marks the block changed and counts
// it (end + 1); false, end unchanged, when the seek failed.
template <typename R, typename Index>
bool AppendStoreRecord(PagedStore<R>& s, Index& end, const R& r) {
  int16_t slot = 0;
  const int32_t first = static_cast<int32_t>(s.currentBlock) * s.blockLength;
  if (end >= first && end - first < s.blockLength) {
    slot = static_cast<int16_t>(end - first);
    s[slot] = r;
  } else {
    const R copy = r;  // r may live in the block the seek replaces
    if (SeekStoreRecord(s, static_cast<int32_t>(end), slot) == nullptr) return false;
    s[slot] = copy;
  }
  s.MarkCurrentBlockChanged();
  ++end;
  return true;
}

// The element store. error becomes -1 when the seek failed and stays as it
// was otherwise.
inline ElementRecord* SeekElement(int32_t index) { return SeekStoreRecord(gElementStore, index); }
inline ElementRecord* SeekElement(int32_t index, int16_t& error) {
  ElementRecord* r = SeekElement(index);
  if (r == nullptr) error = -1;
  return r;
}
// Writes r at gElementCount and commits it (CommitNewElement); false (error
// -1) when the store could not grow, which the seek has told the user.
inline bool AppendElement(const ElementRecord& r) {
  int32_t end = gElementCount;
  if (!AppendStoreRecord(gElementStore, end, r)) return false;
  CommitNewElement();
  return true;
}
inline bool AppendElement(const ElementRecord& r, int16_t& error) {
  if (AppendElement(r)) return true;
  error = -1;
  return false;
}

// The triangle store: writes t at gTriangleCount and counts it.
inline bool AppendTriangle(const TriangleRecord& t) { return AppendStoreRecord(gTriangleStore, gTriangleCount, t); }
