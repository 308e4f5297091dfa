// The stop latch: two atomics, so the poll in a hot loop costs one load; and
// the throttled event turn, counted per thread.
#include "core/services/user_abort.h"

#include <atomic>
#include <chrono>

#include "core/ports.h"
#include "core/services/held_inputs.h"
#include "platform/input_devices.h"

namespace {

constexpr int16_t kErrUserAbort = 126;
constexpr int32_t kDefaultPumpInterval = 4096;
// Between two clock reads: reading the clock per poll would cost more than
// the poll itself.
constexpr int32_t kClockCheckInterval = 256;
constexpr auto kPumpPeriod = std::chrono::milliseconds(50);

EventPump gNeutralPump;
constinit Port<EventPump> gPort("EventPump", gNeutralPump);

std::atomic<bool> gPressed{false};
std::atomic<bool> gEscapeDown{false};
std::atomic<bool> gRightDown{false};
std::atomic<int32_t> gPumpInterval{kDefaultPumpInterval};
thread_local int32_t tPollsSincePump = 0;
thread_local std::chrono::steady_clock::time_point tLastPump{};

// A hold the events left set is asked of the device: its release may have
// gone where the program could not see it. Asked only while a mark is set,
// so the poll of a hot loop stays one load or two.
bool StillDown(std::atomic<bool>& mark, int vk) {
  if (!mark.load(std::memory_order_relaxed)) return false;
  if (StillHeldOnDevice(PressHeldState::kUserAbortKey, vk)) return true;
  mark.store(false, std::memory_order_relaxed);
  return false;
}

bool TakeStop() {
  if (!gPressed.load(std::memory_order_relaxed) && !gEscapeDown.load(std::memory_order_relaxed) &&
      !gRightDown.load(std::memory_order_relaxed))
    return false;
  const bool pressed = gPressed.exchange(false, std::memory_order_relaxed);
  const bool escape = StillDown(gEscapeDown, kVkEscape);
  const bool right = StillDown(gRightDown, kVkRightButton);
  return pressed || escape || right;
}

}  // namespace

Port<EventPump>& EventPumpPort() { return gPort; }
EventPump& Events() { return gPort.Get(); }

void LatchUserAbortPress() { gPressed.store(true, std::memory_order_relaxed); }
void SetUserAbortKeyDown(int vk, bool down) {
  if (vk == kVkEscape) gEscapeDown.store(down, std::memory_order_relaxed);
  if (vk == kVkRightButton) gRightDown.store(down, std::memory_order_relaxed);
}
// A key still held down keeps counting: only the presses are forgotten.
void ClearUserAbortLatch() {
  gPressed.store(false, std::memory_order_relaxed);
  tPollsSincePump = 0;
  tLastPump = std::chrono::steady_clock::now();
}

void SetUserAbortPumpInterval(int32_t polls) {
  gPumpInterval.store(polls < 1 ? 1 : polls, std::memory_order_relaxed);
  tPollsSincePump = 0;
}

void PollUserAbort(int16_t& err) {
  if (err != 0) return;
  if (TakeStop()) {
    err = kErrUserAbort;
    return;
  }
  ++tPollsSincePump;
  bool pump = tPollsSincePump >= gPumpInterval.load(std::memory_order_relaxed);
  if (!pump && tPollsSincePump % kClockCheckInterval == 0)
    pump = std::chrono::steady_clock::now() - tLastPump >= kPumpPeriod;
  if (!pump) return;
  tPollsSincePump = 0;
  tLastPump = std::chrono::steady_clock::now();
  Events().ProcessPendingEvents();
  // A press that came in during the turn counts for this poll.
  if (TakeStop()) err = kErrUserAbort;
}
