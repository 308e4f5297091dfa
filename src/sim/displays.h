// What the simulation shows while it runs, its pacing and its stop: the
// routines the run, the translator and the moves share. They run on the
// simulation thread; what they show is collected in one SimDisplay and
// reaches the window as one coalesced post at a time.
#pragma once
#include <cstdint>
#include <string>

#include "sim/ports.h"

// Changes the display under its lock and posts it unless a post is waiting
// (the window then shows the latest state once).
template <class F>
void EditSimDisplay(F&& edit);
// The window thread's side: the state as last posted.
SimDisplay TakeSimDisplay();
// How many posts were made (tests and the bench look at the coalescing).
uint64_t SimDisplayPosts();
void ResetSimDisplay();

void ShowSimRunTime(int32_t seconds);
std::string SimRunTimeText(int32_t seconds);
// The run-mode choice of a test run; 0 when the step-mode time (1155 ms) ran out.
void WaitForSimUserInput(int16_t& code);
void NormaliseSimPosition();
void UpdateSimPositionDisplay();
void StopSimulationByUser();
void UpdateSimRelayDisplay();
void UpdateSimFeedDisplay();
void SimPaceDelay();
// Takes a stop request of the window thread: true (and the run stopped)
// when one was pending. Cheap enough for every step.
bool PollSimStop();
// True once the run is to end: a stop was taken or is pending.
bool SimStopped();
// The feed as the Speed label and the F word write it.
std::string FormatFeedValue(float feed);
void SetSimMessages(const std::string& line1, const std::string& line2);

// ---- implementation of the template -----------------------------------------
#include <mutex>
namespace sim_display_detail {
std::mutex& Lock();
SimDisplay& Pending();
bool& Posted();
void PostTake();
}  // namespace sim_display_detail

template <class F>
void EditSimDisplay(F&& edit) {
  {
    std::lock_guard<std::mutex> guard(sim_display_detail::Lock());
    edit(sim_display_detail::Pending());
    if (sim_display_detail::Posted()) return;
    sim_display_detail::Posted() = true;
  }
  sim_display_detail::PostTake();
}
