// Record-table slots.
#include "core/stores/record_slots.h"

#include <algorithm>
#include <string>

#include "core/drawing_state.h"
#include "core/services/ui_services.h"
#include "core/stores/store_state.h"
#include "core/techno_state.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "platform/int_helpers.h"

namespace {

// The shared allocation rule. isFree tells a free slot of the used range.
template <typename Table, typename IsFree>
int16_t AllocSlot(Table& table, int16_t& counter, int16_t limit, int32_t fullText, int16_t* hasRoom,
                  IsFree&& isFree) {
  // A table shrunk for the CNC editor still hands out slots that exist.
  if (table.size() < static_cast<size_t>(limit) + 1) table.resize(static_cast<size_t>(limit) + 1);
  // Index 0 is passed over and the lowest free slot wins, so a released entry is reused before the
  // table's used range grows. With a counter of 4 only slots 1 to 3 are looked at.
  for (int16_t i = 1; i < counter && i <= limit; ++i)
    if (isFree(table[static_cast<size_t>(i)])) return i;
  // The old counter value is the new slot and the raised counter takes it into the used range: a
  // counter of 7 gives slot 7 and becomes 8.
  if (counter < limit) return counter++;
  ShowMessageBox(LoadResText(fullText), kMbOk | kMbIconStop, FormatResText1(texts::kErrorTitle, kProductName));
  if (hasRoom) *hasRoom = 0;
  // The counter stays at the limit, so while no slot is free every further call ends here with the
  // same index.
  return limit;
}

}  // namespace

void ResetRecordTables() {
  // The constants are last indexes, hence the added one: 500 gives 501 strings, 0 to 500.
  gTextTable.assign(static_cast<size_t>(kTextTableLastIndex) + 1, std::string());
  gTechnoTable.assign(static_cast<size_t>(kTechnoTableLastIndex) + 1, TechnoRecord{});
  gAddTechnoTable.assign(static_cast<size_t>(kAddTechnoTableLastIndex) + 1, AddTechnoRecord{});
  gAddTechnoPoints.assign(static_cast<size_t>(kAddTechnoTableLastIndex) + 1, AddTechnoPointRecord{});
  // A counter of 1 means an empty used range, as index 0 is not handed out.
  gTextCount = 1;
  gTechnoCount = 1;
  gAddTechnoCount = 1;
  gAddTechnoPointCount = 1;
  gAddTechnoPointsHaveRoom = -1;
  gTextTableHasRoom = -1;
  gTechnoTableHasRoom = -1;
}

int16_t AllocTextSlot() {
  // An empty string is what marks a text slot free. Allocation writes nothing into it, so until
  // the caller stores a text there the next call can return the same index.
  return AllocSlot(gTextTable, gTextCount, kTextTableLimit, texts::kTextStoreFull, &gTextTableHasRoom,
                   [](const std::string& s) { return s.empty(); });
}

int16_t AllocTechnoSlot() {
  return AllocSlot(gTechnoTable, gTechnoCount, kTechnoTableLimit, texts::kTechnologyStoreFull, &gTechnoTableHasRoom,
                   [](const TechnoRecord& t) { return t.slotState == kSlotFree; });
}

int16_t AllocAddTechnoSlot() {
  // There is no has-room flag for this table, so a refusal shows only in the message box.
  return AllocSlot(gAddTechnoTable, gAddTechnoCount, kAddTechnoTableLimit, texts::kTechnologyStoreFull, nullptr,
                   [](const AddTechnoRecord& t) { return t.slotState == kSlotFree; });
}

void SortTechnoIndex(std::vector<int16_t>& order) {
  // The last used index, held within the table in case that is shorter than the counter says. It
  // is 0 with no technologies and -1 with an empty table, which is why the sizes below take at
  // least 0.
  const int16_t m = static_cast<int16_t>(
      std::min<int32_t>(gTechnoCount - 1, static_cast<int32_t>(gTechnoTable.size()) - 1));
  if (order.size() < static_cast<size_t>(std::max<int16_t>(m, 0)) + 1)
    order.resize(static_cast<size_t>(std::max<int16_t>(m, 0)) + 1);
  for (int16_t i = 1; i <= m; ++i) order[static_cast<size_t>(i)] = i;
  // Fewer than two technologies: the order just filled in is already the sorted one.
  if (gTechnoCount < 3) return;
  auto before = [](int16_t a, int16_t b) {  // technology a goes before b
    const TechnoRecord& ta = gTechnoTable[static_cast<size_t>(a)];
    const TechnoRecord& tb = gTechnoTable[static_cast<size_t>(b)];
    return ta.slotState < tb.slotState || (ta.slotState == tb.slotState && ta.sortKey < tb.sortKey);
  };
  // A bubble sort in which each pass moves the last of the remaining entries to position e. Equal
  // entries are not swapped, so they keep their slot order. With sort keys 30, 10, 20 in slots 1
  // to 3 and equal states, the first pass gives 2, 3, 1 and the second swaps nothing and ends the
  // sort.
  for (int16_t e = m; e >= 2; --e) {
    bool swapped = false;
    for (int16_t j = 2; j <= e; ++j) {
      if (before(order[static_cast<size_t>(j)], order[static_cast<size_t>(j - 1)])) {
        cSwapShort(order[static_cast<size_t>(j)], order[static_cast<size_t>(j - 1)]);
        swapped = true;
      }
    }
    if (!swapped) break;
  }
}

int16_t HasNoVisibleTechno() {
  const int32_t last = std::min<int32_t>(gTechnoCount - 1, static_cast<int32_t>(gTechnoTable.size()) - 1);
  for (int32_t i = 1; i <= last; ++i) {
    const TechnoRecord& t = gTechnoTable[static_cast<size_t>(i)];
    if (t.slotState != kSlotInUse) continue;
    // A layer of 0 or one past the flag table counts as not visible; the bounds are tested before
    // the table is read.
    if (t.layer >= 1 && static_cast<size_t>(t.layer) < gLayerFlags.size() &&
        (gLayerFlags[static_cast<size_t>(t.layer)] & 1) != 0)
      return 0;
  }
  return -1;
}
