// Polling of the pick scans.
#include "drawing/pointer/pick_scan.h"

#include "core/services/user_abort.h"
#include "drawing/state.h"

namespace {
int32_t gScanEntries = 4096;
std::chrono::microseconds gPumpAfter{3000};

bool Moved() { return (gPickFlags & 3) == 3; }
}  // namespace

void SetPickScanPolling(int32_t entries, std::chrono::microseconds pumpAfter) {
  gScanEntries = entries < 1 ? 1 : entries;
  gPumpAfter = pumpAfter;
}

// The interval is copied here, so SetPickScanPolling changes it only for polls constructed later;
// the pump delay is read afresh at each look.
PickScanPoll::PickScanPoll()
    : start_(std::chrono::steady_clock::now()), lastPump_(start_), interval_(gScanEntries) {}

bool PickScanPoll::Interrupted() { return Moved(); }

bool PickScanPoll::Poll() {
  count_ = 0;
  const auto now = std::chrono::steady_clock::now();
  if (now - lastPump_ >= gPumpAfter) {
    Events().ProcessPendingEvents();
    // The clock is read again so that time spent in the events does not count towards the next
    // wait.
    lastPump_ = std::chrono::steady_clock::now();
  }
  return Moved();
}
