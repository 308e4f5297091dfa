// Time and wake-ups of the simulation thread. Every wait of a run (pacing,
// run-mode choice, continue, time of day) blocks on SimSignals through a
// SimClock: a stop or an operator answer from the window thread wakes it at
// once, and tests put in a clock whose time moves only when a wait asks.
#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>

// What the window thread hands to a running simulation: atomic values and
// one wake-up for all of them.
class SimSignals {
 public:
  // Stop (key, click, button): the run stops at its next check.
  void RequestStop() {
    stop_.store(true);
    Wake();
  }
  bool StopPending() const { return stop_.load(std::memory_order_relaxed); }
  // Takes the stop request: true once per request.
  bool TakeStop() { return stop_.exchange(false); }

  // Run-mode choice (-63 .. -66) of the test mode; 0 none.
  void SetRunModeKey(int16_t key) {
    runModeKey_.store(key);
    Wake();
  }
  int16_t RunModeKey() const { return runModeKey_.load(); }
  void ClearRunModeKey() { runModeKey_.store(0); }
  // Continue answer of an operator stop: 13 continue, 27 stop. A stop that
  // came in first is kept: with both in one round, Escape wins.
  void SetContinueKey(int16_t key) {
    int16_t seen = continueKey_.load();
    while (seen != 27 && !continueKey_.compare_exchange_weak(seen, key)) {
    }
    Wake();
  }
  int16_t ContinueKey() const { return continueKey_.load(); }
  void ClearContinueKey() { continueKey_.store(0); }

  // Something arrived: every wait returns to look.
  void Wake() {
    {
      std::lock_guard<std::mutex> guard(mu_);
      ++generation_;
    }
    cv_.notify_all();
  }
  void Reset() {
    stop_.store(false);
    runModeKey_.store(0);
    continueKey_.store(0);
  }

  // Read before a waiter looks at its condition and handed to SimClock::Wait,
  // so a wake-up between the look and the wait is not lost.
  uint64_t Generation() {
    std::lock_guard<std::mutex> guard(mu_);
    return generation_;
  }
  std::mutex& mutex() { return mu_; }
  std::condition_variable& cv() { return cv_; }
  uint64_t generationLocked() const { return generation_; }  // under mutex()

 private:
  std::atomic<bool> stop_{false};
  std::atomic<int16_t> runModeKey_{0};
  std::atomic<int16_t> continueKey_{0};
  std::mutex mu_;
  std::condition_variable cv_;
  uint64_t generation_ = 0;
};

// What a wait is for: a test clock answers them differently.
enum class SimWaitKind : uint8_t { kPace, kOperator, kTimeOfDay, kTimed };
constexpr uint64_t kSimNoDeadline = UINT64_MAX;

class SimClock {
 public:
  virtual ~SimClock() = default;
  // Milliseconds from an arbitrary start.
  virtual uint64_t Ticks() = 0;
  // The time of day as "hh:mm:ss".
  virtual std::string TimeOfDay() = 0;
  // Blocks until Ticks() reaches deadline or the signals were woken since
  // they showed generation seen (whichever first); the caller looks at its
  // condition again afterwards.
  virtual void Wait(SimSignals& wakes, uint64_t seen, uint64_t deadline, SimWaitKind kind) = 0;
};

// The real clock: steady milliseconds, the local time of day.
class SteadySimClock final : public SimClock {
 public:
  uint64_t Ticks() override;
  std::string TimeOfDay() override;
  void Wait(SimSignals& wakes, uint64_t seen, uint64_t deadline, SimWaitKind kind) override;
};

// The run's clock and signals (installed by the program or a test).
SimClock& TheSimClock();
SimSignals& TheSimSignals();
void InstallSimClock(SimClock* clock);
