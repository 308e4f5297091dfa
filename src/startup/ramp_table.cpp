// The ramp table.
//
// Step i (1..1000) is 25000 div (1000000 div (10 i)), less one and limited to
// 0..255, plus one: both integer divisions drop their remainders, so the
// steps rise in uneven plateaus (roughly i / 4) up to 250, where the last 23
// entries stay.
#include "startup/ramp_table.h"

#include <algorithm>

#include "startup/state.h"

namespace {

constexpr int kLastRisingStep = 1000;

}  // namespace

void BuildZarnRampTable() {
  gStartup.zarnRampTable.assign(kZarnRampTableSize, ZarnRampEntry{});
  int32_t v = 0;
  for (int i = 0; i < kZarnRampTableSize; ++i) {
    if (i >= 1 && i <= kLastRisingStep) {
      const int32_t t = 1000000 / (10 * i);
      v = std::clamp(25000 / t - 1, 0, 255);
    }
    ZarnRampEntry& e = gStartup.zarnRampTable[static_cast<size_t>(i)];
    e.step = v + 1;
    e.cumulative = i == 0 ? 1 : gStartup.zarnRampTable[static_cast<size_t>(i - 1)].cumulative + e.step;
  }
}
