// The scan of the pick table shared by the hover search and the element hit
// test: one pass over a range of entries that ends at the first match, or
// when the pointer moved or a click came meanwhile (bits 0 and 1 of
// gPickFlags). The flag is looked at every few thousand entries, and the
// window system's events run only once a search has taken longer than a few
// milliseconds, so a search over a large drawing stays interruptible while a
// short one costs no event turn at all.
#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>

#include "drawing/pointer/pick_table.h"

class PickScanPoll {
 public:
  PickScanPoll();
  // True when the search is to stop now.
  bool Interrupted();
  // Called once per entry.
  bool Tick() { return ++count_ >= interval_ ? Poll() : false; }

 private:
  bool Poll();
  std::chrono::steady_clock::time_point start_, lastPump_;
  int32_t count_ = 0;
  int32_t interval_;
};

// Entries between two looks at the flag, and how long a search runs before
// it lets the events run (tests set 1 and 0: a look and an event turn at
// every entry).
void SetPickScanPolling(int32_t entries, std::chrono::microseconds pumpAfter);

enum class ScanEnd { kFound, kNone, kInterrupted };

// Visits the entries at positions from .. to - 1; match(entry, points)
// decides. pos gets the matching position.
template <typename F>
ScanEnd ScanPickEntries(const PickTable& t, size_t from, size_t to, PickScanPoll& poll, F&& match, size_t& pos) {
  const auto& entries = t.Entries();
  if (to > entries.size()) to = entries.size();
  if (poll.Interrupted()) return ScanEnd::kInterrupted;
  for (size_t k = from; k < to; ++k) {
    if (poll.Tick()) return ScanEnd::kInterrupted;
    if (match(entries[k], t.Points(entries[k]))) {
      pos = k;
      return ScanEnd::kFound;
    }
  }
  return ScanEnd::kNone;
}
