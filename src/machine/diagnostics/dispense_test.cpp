/*
 * Turns key presses into dispensing and suction times, and replays such times on the real outputs.
 * Press and Release step the measurement through its states and only return the switches to send;
 * SendZarnDispenseSwitch puts one into the shared output flags and transmits them. The test run
 * goes through RunOutputFor, whose wait is bracketed by EnterWait and LeaveWait so that a stop
 * from another thread reaches the link only there.
 */
#include "machine/diagnostics/dispense_test.h"

#include <cmath>

#include "machine/link/link_env.h"
#include "machine/link/outputs.h"
#include "machine/ports.h"
#include "machine/run/run_services.h"
#include "machine/state.h"

// With 55 ms per tick, 27 ms gives 0, 28 ms gives 1 and 1000 ms gives 18. The limit is tested
// before the cast, since a larger value would not fit int16_t.
int16_t DispenseTicksOf(int64_t ms, bool& capped) {
  capped = false;
  if (ms <= 0) return 0;
  const float ticks = std::floor(static_cast<float>(ms) / static_cast<float>(kDispenseTickMs) + 0.5f);
  if (ticks > static_cast<float>(kMaxDispenseTicks)) {
    capped = true;
    return kMaxDispenseTicks;
  }
  return static_cast<int16_t>(ticks);
}

// A cleared bit means on: relay 3 is bit value 4, so 0xFF becomes 0xFB when it is switched on.
int16_t WithZarnRelay(int16_t flags, int relay, bool on) {
  const int bit = 1 << (relay - 1);
  return static_cast<int16_t>(on ? (flags & ~bit) : (flags | bit));
}

std::vector<DispenseSwitch> DispenseMeasurement::Press(int64_t nowMs) {
  if (state_ == 0) {
    state_ = 1;
    capped = false;
    pressMs_ = nowMs;
    return {{kDispenseRelay, true}};
  }
  if (state_ == 2) {
    bool over = false;
    // Measured into a local flag because DispenseTicksOf resets its argument, which would lose a
    // cap set by the dispensing time.
    suctionTicks = DispenseTicksOf(nowMs - suctionStartMs_, over);
    capped = capped || over;
    state_ = 3;
    return {{kSuctionRelay, false}};
  }
  return {};  // key repeat while dispensing, or the lock after a measurement
}

std::vector<DispenseSwitch> DispenseMeasurement::Release(int64_t nowMs) {
  if (state_ != 1) return {};
  dispenseTicks = DispenseTicksOf(nowMs - pressMs_, capped);
  suctionStartMs_ = nowMs;
  state_ = 2;
  return {{kDispenseRelay, false}, {kSuctionRelay, true}};
}

void DispenseMeasurement::LockElapsed() {
  if (state_ == 3) state_ = 0;
}

std::vector<DispenseSwitch> DispenseMeasurement::KeyboardLost() {
  if (state_ != 1 && state_ != 2) return {};
  state_ = 0;
  return {{kDispenseRelay, false}, {kSuctionRelay, false}};
}

// The flags keep the state of the other relays, so switching one leaves the rest as they were.
void SendZarnDispenseSwitch(const DispenseSwitch& s, int16_t& err) {
  gZarnOutputFlags = WithZarnRelay(gZarnOutputFlags, s.relay, s.on);
  SendZarnOutputState(err);
}

// The callback runs under the lock, so LeaveWait cannot pass until the request is placed. It must
// not call back into this object, as the mutex is not recursive. Nothing resets stopped_, so one
// object serves one run.
void DispenseTestStop::Request() {
  std::lock_guard<std::mutex> lock(mu_);
  stopped_ = true;
  if (waiting_) requestStop_();
}

bool DispenseTestStop::EnterWait() {
  std::lock_guard<std::mutex> lock(mu_);
  waiting_ = !stopped_;
  return waiting_;
}

void DispenseTestStop::LeaveWait() {
  {
    std::lock_guard<std::mutex> lock(mu_);
    waiting_ = false;
  }
  // A stop given during the wait ended it and stands as the abort request.
  TakeZarnStopRequest();
}

namespace {

void RunOutputFor(int relay, int16_t ticks, DispenseTestStop& stop) {
  if (ticks <= 0) return;
  int16_t err = 0;
  SendZarnDispenseSwitch({relay, true}, err);
  if (stop.EnterWait()) WaitSecondsWithCountdown(static_cast<int32_t>(ticks) * kDispenseTickMs);
  stop.LeaveWait();
  // Errors are the link's to report; the output still gets its switch-off.
  SendZarnDispenseSwitch({relay, false}, err);
}

}  // namespace

void RunZarnDispenseTest(int16_t dispenseTicks, int16_t suctionTicks, DispenseTestStop& stop) {
  ZarnManualView().ClearAsyncKeyStates();
  gZarnAbortRequested = 0;
  RunOutputFor(kDispenseRelay, dispenseTicks, stop);
  RunOutputFor(kSuctionRelay, suctionTicks, stop);
}
