// Slot and triangle-range renumbering before a drawing is written.
#include "files/slot_renumbering.h"

#include <algorithm>

#include "core/mode_state.h"
#include "core/records/element_kinds.h"
#include "core/stores/record_access.h"
#include "core/stores/store_state.h"
#include "core/stores/stores.h"
#include "core/techno_state.h"
#include "files/file_hooks.h"

// Numbers the slots and triangles a drawing uses without gaps. The collect passes mark used slots
// in a map where 0 means unused, and BuildSlotRenumberMap then turns the marks into new numbers.
// Triangle ranges are instead rewritten in the element records, until RestoreStlTriangleRanges
// puts them back. In lathe mode the count first removes contour elements, so a pass run earlier
// may still see them. Element walks start at 1 and end early at a record that can't be fetched.
int32_t CountLiveElements() {
  if (gLatheMode != 0) FileHooks().RemoveLatheContourElements();
  int32_t count = 0;
  for (int32_t i = 1; i < gElementCount; ++i) {
    ElementRecord* r = SeekElement(i);
    if (r == nullptr) break;
    if (r->deleted == kElementPresent) ++count;
  }
  return count;
}

namespace {

// Marks map[slot] = slot for the slots the live elements of the given types use.
template <typename IsType>
void CollectSlots(IsType&& isType, int32_t lastUsed, int16_t& count, std::vector<int16_t>& map) {
  for (int32_t i = 1; i < gElementCount; ++i) {
    const ElementRecord* r = SeekElement(i);
    if (r == nullptr) return;
    if (r->deleted != kElementPresent || !isType(r->type)) continue;
    const int32_t s = r->refIndex;
    // The range tests must precede the map access. A nonzero entry was counted already: references
    // 3, 5, 3 give a count of 2.
    if (s < 1 || s > lastUsed || static_cast<size_t>(s) >= map.size() || map[static_cast<size_t>(s)] != 0) continue;
    map[static_cast<size_t>(s)] = static_cast<int16_t>(s);
    ++count;
  }
}

}  // namespace

void CollectUsedAddTechnoSlots(int16_t& count, std::vector<int16_t>& map) {
  count = 0;
  map.assign(gAddTechnoTable.size(), 0);
  CollectSlots([](int16_t t) { return KindOf(t).ref == ElementRef::kAddTechno; }, gAddTechnoCount - 1, count, map);
}

void CollectUsedTextAndTechnoSlots(int16_t& technoCount, int16_t& textCount, std::vector<int16_t>& technoMap,
                                   std::vector<int16_t>& textMap) {
  technoCount = textCount = 0;
  technoMap.assign(gTechnoTable.size(), 0);
  textMap.assign(gTextTable.size(), 0);
  CollectSlots([](int16_t t) { return KindOf(t).ref == ElementRef::kTechno; }, gTechnoCount - 1, technoCount, technoMap);
  CollectSlots([](int16_t t) { return KindOf(t).plainText; }, gTextCount - 1, textCount, textMap);
}

// With marks at 3, 5 and 9 and count 3, those entries become 1, 2 and 3. With count 2, entry 9
// becomes 0.
void BuildSlotRenumberMap(int16_t count, std::vector<int16_t>& map) {
  if (count < 1) return;
  int16_t next = 0;
  for (size_t i = 1; i < map.size(); ++i) {
    if (map[i] == 0) continue;
    map[i] = ++next;
    if (next == count) {
      // Any further mark would exceed the count: it takes no number.
      for (size_t j = i + 1; j < map.size(); ++j) map[j] = 0;
      return;
    }
  }
}

// Ranges 10..14 and 20..21 become 0..4 and 5..6, and 7 is returned. The former limits wait in
// refIndex and runSeq, so a second run before the restore would lose them.
int32_t RenumberStlTriangleRanges() {
  int64_t total = 0;
  for (int32_t i = 1; i < gElementCount; ++i) {
    ElementRecord* r = SeekElement(i);
    if (r == nullptr) break;
    if (r->deleted != kElementPresent || r->type != kElZoneStl) continue;
    r->refIndex = r->triFirst;
    r->runSeq = r->triLast;
    r->triFirst = static_cast<int32_t>(total);
    // Adds last minus first, so total is the new last index until the 1 below moves it to the next
    // free one. An empty range, last = first - 1, adds nothing overall.
    total += static_cast<int64_t>(r->runSeq) - r->refIndex;
    r->triLast = static_cast<int32_t>(total);
    total += 1;
    gElementStore.MarkCurrentBlockChanged();
  }
  return static_cast<int32_t>(std::clamp<int64_t>(total, 0, INT32_MAX));
}

// Valid only after RenumberStlTriangleRanges: without it, whatever refIndex and runSeq hold would
// replace the ranges.
void RestoreStlTriangleRanges() {
  for (int32_t i = 1; i < gElementCount; ++i) {
    ElementRecord* r = SeekElement(i);
    if (r == nullptr) break;
    if (r->deleted != kElementPresent || r->type != kElZoneStl) continue;
    r->triFirst = r->refIndex;
    r->triLast = r->runSeq;
    r->refIndex = 0;
    r->runSeq = 0;
    gElementStore.MarkCurrentBlockChanged();
  }
}
