// Technology sort keys, number search and mask editing.
#include "core/records/techno_record.h"

#include <algorithm>

#include "core/mode_state.h"
#include "core/techno_state.h"
#include "platform/int_helpers.h"

// Supplies the starting additional technology, picks numbers for new technologies and edits relay
// and input masks. The searches compare sort keys, not numbers, so an entry in use needs a sortKey
// that matches its number and layer.
AddTechnoRecord MakeAddTechnoDefault() {
  AddTechnoRecord r;
  r.technoNumber = 1;
  r.relaysAtPosition = 255;
  r.relaysAfterWait = 255;
  return r;
}

int16_t TechnoSortKey(int16_t number, int16_t layer) {
  int32_t key = number;
  if (number == 0) key = static_cast<int32_t>(layer) * 1000;
  else if (number >= 1000) key = static_cast<int32_t>(number) + 9000;
  return static_cast<int16_t>(std::clamp<int32_t>(key, INT16_MIN, INT16_MAX));
}

int16_t IsTechnoNumberFree(int16_t key) {
  const int32_t last = std::min<int32_t>(gTechnoCount - 1, static_cast<int32_t>(gTechnoTable.size()) - 1);
  for (int32_t i = 1; i <= last; ++i) {
    const TechnoRecord& t = gTechnoTable[static_cast<size_t>(i)];
    if (t.slotState == kSlotInUse && t.sortKey == key) return 0;
  }
  return -1;
}

// Lathe mode first offers 1; then 0 is given while the layer's own key is free. After that, 5, 998
// and 999 in use lower the bound from 1000 to 998, and 5 + 1 gives 6.
int16_t NextFreeTechnoNumberForLayer(int16_t layer) {
  if (gLatheMode != 0 && IsTechnoNumberFree(1)) return 1;
  if (IsTechnoNumberFree(TechnoSortKey(0, layer))) return 0;
  const int32_t last = std::min<int32_t>(gTechnoCount - 1, static_cast<int32_t>(gTechnoTable.size()) - 1);
  int16_t bound = 1000;
  for (;;) {
    int16_t best = 0;
    for (int32_t i = 1; i <= last; ++i) {
      const TechnoRecord& t = gTechnoTable[static_cast<size_t>(i)];
      if (t.slotState == kSlotInUse && t.sortKey < bound) best = cMaxInt(best, t.number);
    }
    if (best + 1 < bound) return static_cast<int16_t>(best + 1);
    // best + 1 == bound: the run of taken numbers below the bound goes on.
    // The bound only ever falls, so a table whose keys disagree with its
    // numbers cannot keep the search going.
    bound = cMinInt(best, static_cast<int16_t>(bound - 1));
    if (bound <= 1) return 1;
  }
}

int16_t InvertLowByte(int16_t value) { return static_cast<int16_t>(~value & 255); }

void SetInvertedMaskBit(int16_t bit, int16_t flag, int16_t& mask) {
  const int16_t p = cPower2(bit);
  if (flag != 0) mask = static_cast<int16_t>(mask & (255 - p));
  else mask = static_cast<int16_t>(mask | p);
}

// The reverse of SetInvertedMaskBit: with p = 4, a clear flag ANDs with 251, while a set flag
// leaves bits 8..15 as they are.
void SetMaskBit(int16_t bit, int16_t flag, int16_t& mask) {
  const int16_t p = cPower2(bit);
  if (flag != 0) mask = static_cast<int16_t>(mask | p);
  else mask = static_cast<int16_t>(mask & (255 - p));
}
