// The steady clock of the simulation and the run's wakes.
#include "sim/sim_clock.h"

#include <chrono>
#include <ctime>

namespace {
SteadySimClock gSteadyClock;
// Never null: InstallSimClock(nullptr) goes back to the steady clock. The pointer does not own the
// clock, so an installed one must outlive its use.
SimClock* gClock = &gSteadyClock;
SimSignals gSignals;
}  // namespace

uint64_t SteadySimClock::Ticks() {
  using namespace std::chrono;
  return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

std::string SteadySimClock::TimeOfDay() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%H:%M:%S", &local);
  return text;
}

void SteadySimClock::Wait(SimSignals& wakes, uint64_t seen, uint64_t deadline, SimWaitKind) {
  std::unique_lock<std::mutex> lock(wakes.mutex());
  // Evaluated with the mutex held, which Wake also takes to raise the generation, so no wake slips
  // in between test and sleep. It also filters out spurious wake-ups.
  auto woken = [&] { return wakes.generationLocked() != seen; };
  if (deadline == kSimNoDeadline) {
    wakes.cv().wait(lock, woken);
    return;
  }
  const uint64_t now = Ticks();
  // Must precede the unsigned subtraction: a deadline of 1000 at tick 1005 would wrap to a huge
  // wait.
  if (now >= deadline) return;
  wakes.cv().wait_for(lock, std::chrono::milliseconds(deadline - now), woken);
}

SimClock& TheSimClock() { return *gClock; }
SimSignals& TheSimSignals() { return gSignals; }
void InstallSimClock(SimClock* clock) { gClock = clock ? clock : &gSteadyClock; }
