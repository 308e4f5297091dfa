// The dispensing-time test: measuring the dispensing and suction times with
// the space bar (the dispensing output is relay 3, the suction output relay
// 4) in ticks of 55 ms, and the test run that replays two times.
#pragma once
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

constexpr int kDispenseTickMs = 55;
constexpr int kDispenseRelay = 3;
constexpr int kSuctionRelay = 4;
// The largest time a 16-bit tick count holds (about 30 minutes).
constexpr int16_t kMaxDispenseTicks = 32767;
// After the second press a new measurement waits this long.
constexpr int kDispenseLockMs = 3000;

// Milliseconds to whole ticks, halves upwards, in single precision; a time
// beyond kMaxDispenseTicks gives that and sets capped; a negative one 0.
int16_t DispenseTicksOf(int64_t ms, bool& capped);

// Relay n (1..8) switched in the active-low output flags.
int16_t WithZarnRelay(int16_t flags, int relay, bool on);

struct DispenseSwitch {
  int relay = 0;
  bool on = false;
  bool operator==(const DispenseSwitch& o) const { return relay == o.relay && on == o.on; }
};

// The measurement's states: 0 idle, 1 dispensing (space held), 2 suction
// running, 3 measured (locked until LockElapsed). Each step returns the
// output switches to send, in order.
class DispenseMeasurement {
 public:
  std::vector<DispenseSwitch> Press(int64_t nowMs);
  std::vector<DispenseSwitch> Release(int64_t nowMs);
  void LockElapsed();
  // The window lost the keyboard in state 1 or 2: both outputs off, back to 0.
  std::vector<DispenseSwitch> KeyboardLost();

  int16_t state() const { return state_; }
  // -1 between the first and the second press.
  int16_t busy() const { return state_ == 1 || state_ == 2 ? -1 : 0; }
  int16_t dispenseTicks = 0;
  int16_t suctionTicks = 0;
  // The last time measured was longer than a tick count holds.
  bool capped = false;

 private:
  int16_t state_ = 0;
  int64_t pressMs_ = 0;
  int64_t suctionStartMs_ = 0;
};

// The operator's stop of a test run. It reaches the link only while the run
// waits, never in the middle of an output's exchange, so the switch-off
// commands after it go out whole.
class DispenseTestStop {
 public:
  explicit DispenseTestStop(std::function<void()> requestStop) : requestStop_(std::move(requestStop)) {}
  // Any thread: ends the running wait and skips the later ones.
  void Request();
  // Machine thread: false when the run was stopped (no more waiting).
  bool EnterWait();
  // Machine thread, after the wait: the stop request it got is taken.
  void LeaveWait();

 private:
  std::mutex mu_;
  bool waiting_ = false;
  bool stopped_ = false;
  std::function<void()> requestStop_;
};

// Machine thread: the test run. Forgets earlier keys, clears the stop
// request, then switches each output with a time above 0 on for its ticks
// (the countdown in the manual window) and off again; a stop ends the
// running wait and every later one at once, and the switch-off commands
// still go out.
void RunZarnDispenseTest(int16_t dispenseTicks, int16_t suctionTicks, DispenseTestStop& stop);

// Machine thread: one output switched in gZarnOutputFlags and sent.
void SendZarnDispenseSwitch(const DispenseSwitch& s, int16_t& err);
