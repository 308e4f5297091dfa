// Timed waits on the machine thread.
#include "machine/link/waits.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "machine/link/link_env.h"
#include "machine/link/protocol.h"
#include "machine/state.h"

namespace {

// Slice of a wait: short enough that a flag set elsewhere is seen soon.
constexpr int64_t kSliceMs = 10;

}  // namespace

void WaitTicksOrStop(int32_t ms) {
  LinkClock& clock = ZarnDevices().clock;
  const int64_t end = clock.NowMs() + ms;
  for (;;) {
    if (gZarnUserInterrupt) {
      AbortZarnLink();
      return;
    }
    if (gZarnAbortRequested || ZarnStopRequested()) return;
    const int64_t left = end - clock.NowMs();
    if (left <= 0) return;
    clock.Sleep(std::min(left, kSliceMs));
  }
}

namespace {

// A stop request ends a clock sleep early; these waits keep their time (they
// are bounded) and leave the request for the next exchange.
void WaitWholeMs(int64_t ms) {
  LinkClock& clock = ZarnDevices().clock;
  const int64_t end = clock.NowMs() + ms;
  for (int64_t left = end - clock.NowMs(); left > 0; left = end - clock.NowMs()) {
    const int64_t slice = std::min(left, kSliceMs);
    const bool stopPending = ZarnStopRequested();
    clock.Sleep(slice);
    if (stopPending) std::this_thread::sleep_for(std::chrono::milliseconds(clock.RealMs(slice)));
  }
}

}  // namespace

void Wait600Ms() { WaitWholeMs(600); }

void Wait500Ms() { WaitWholeMs(500); }
