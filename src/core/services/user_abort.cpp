// The stop latch: two atomics, so the poll in a hot loop costs one load.
#include "core/services/user_abort.h"

#include <atomic>

namespace {
std::atomic<bool> gPressed{false};
std::atomic<bool> gDown{false};
}  // namespace

void LatchUserAbortPress() { gPressed.store(true, std::memory_order_relaxed); }
void SetUserAbortKeyDown(bool down) { gDown.store(down, std::memory_order_relaxed); }
// A key still held down keeps counting: only the presses are forgotten.
void ClearUserAbortLatch() { gPressed.store(false, std::memory_order_relaxed); }

void PollUserAbort(int16_t& err) {
  if (err != 0) return;
  if (gPressed.load(std::memory_order_relaxed) || gDown.load(std::memory_order_relaxed)) {
    gPressed.store(false, std::memory_order_relaxed);
    err = 126;
  }
}
