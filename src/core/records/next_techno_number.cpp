// The next free technology number of the listed range.
#include "core/records/next_techno_number.h"

#include <algorithm>

#include "core/records/techno_record.h"
#include "core/techno_state.h"

// Scans the in-use slots from 1 up to the smaller of gTechnoCount - 1 and the last table index.
// Gaps above 1 stay unfilled: 1, 2 and 5 give 6, while 2 and 5 give 1.
int16_t NextFreeTechnoNumber() {
  const int32_t last = std::min<int32_t>(gTechnoCount - 1, static_cast<int32_t>(gTechnoTable.size()) - 1);
  bool oneUsed = false;
  int16_t highest = 0;
  for (int32_t i = 1; i <= last; ++i) {
    const TechnoRecord& t = gTechnoTable[static_cast<size_t>(i)];
    if (t.slotState != kSlotInUse) continue;
    oneUsed = oneUsed || t.number == 1;
    if (t.number < 1000) highest = std::max(highest, t.number);
  }
  return oneUsed ? static_cast<int16_t>(highest + 1) : int16_t{1};
}
