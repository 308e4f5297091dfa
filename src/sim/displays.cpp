// The simulation's displays, pacing and user stop.
#include "sim/displays.h"

#include <atomic>
#include <cmath>
#include <cstdio>

#include "core/text/number_text.h"
#include "core/text/res_text.h"
#include "drawing/state.h"
#include "machine/settings_names.h"
#include "platform/c_numbers.h"
#include "sim/din_output.h"
#include "sim/sim_clock.h"
#include "sim/state.h"

namespace {
// Guards gPending and gPosted, which the simulation and window threads share. gPosted stays true
// from the edit that posts until the next take, so edits in between only change gPending.
std::mutex gDisplayLock;
SimDisplay gPending;
bool gPosted = false;
std::atomic<uint64_t> gPosts{0};
}  // namespace

namespace sim_display_detail {
std::mutex& Lock() { return gDisplayLock; }
SimDisplay& Pending() { return gPending; }
bool& Posted() { return gPosted; }
void PostTake() {
  gPosts.fetch_add(1, std::memory_order_relaxed);
  // EditSimDisplay calls this after releasing the lock, because TakeSimDisplay locks the same
  // non-recursive mutex. The state is read when the window runs the lambda, so later edits are
  // included.
  PostToSimWindow([] { SimWindow().ShowDisplay(TakeSimDisplay()); });
}
}  // namespace sim_display_detail

SimDisplay TakeSimDisplay() {
  std::lock_guard<std::mutex> guard(gDisplayLock);
  // Cleared under the same lock as the copy: an edit is either in this copy or makes a new post.
  gPosted = false;
  return gPending;
}

uint64_t SimDisplayPosts() { return gPosts.load(); }

void ResetSimDisplay() {
  std::lock_guard<std::mutex> guard(gDisplayLock);
  gPending = SimDisplay{};
  // A post the window never took (it closed first) would otherwise hold off
  // every later one: the next run's display would never be shown.
  gPosted = false;
}

std::string SimRunTimeText(int32_t s) {
  // 3725 s gives h = 1, m = 125 / 60 = 2 and sec = 125 % 60 = 5, shown as 01:02:05.
  const int32_t h = s / 3600, m = (s % 3600) / 60, sec = (s % 3600) % 60;
  char text[32];
  // A day or more keeps counting hours rather than wrapping round.
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", h, m, sec);
  return text;
}

void ShowSimRunTime(int32_t seconds) {
  const std::string text = SimRunTimeText(seconds);
  EditSimDisplay([&](SimDisplay& d) { d.runTime = text; });
}

void SetSimMessages(const std::string& line1, const std::string& line2) {
  EditSimDisplay([&](SimDisplay& d) {
    d.message1 = line1;
    d.message2 = line2;
  });
}

void WaitForSimUserInput(int16_t& code) {
  SimSignals& wakes = TheSimSignals();
  SimClock& clock = TheSimClock();
  gSimAwaitingRunMode = -1;
  // Drops a key pressed before the wait, which would otherwise answer it at once.
  wakes.ClearRunModeKey();
  const uint64_t deadline = gRunStepMode != 0 ? clock.Ticks() + 1155 : kSimNoDeadline;
  code = 0;
  for (;;) {
    // Read before the checks and handed to Wait, so that a signal arriving between them and the
    // wait is not slept through.
    const uint64_t seen = wakes.Generation();
    code = wakes.RunModeKey();
    // A key wins over a stop, which then stays pending for a later poll. A stop without a key
    // leaves code at 0, as a timeout does.
    if (code != 0 || PollSimStop()) break;
    if (deadline != kSimNoDeadline && clock.Ticks() >= deadline) break;
    clock.Wait(wakes, seen, deadline, SimWaitKind::kOperator);
  }
  wakes.ClearRunModeKey();
  gSimAwaitingRunMode = 0;
  SimTrace(std::string("wait run-mode") + (deadline != kSimNoDeadline ? " step" : "") + " -> " +
           std::to_string(code));
}

void NormaliseSimPosition() {
  gSimRelX = gSimPosX - gSimZeroX;
  gSimRelY = gSimPosY - gSimZeroY;
  // Z counts downwards, so the subtraction is reversed: zero 5000 and position 4800 give +200,
  // above the workpiece.
  gSimRelZ = gSimZeroZ - gSimPosZ;
  UpdateSimPositionDisplay();
}

void UpdateSimPositionDisplay() {
  gSimRelX = gSimPosX - gSimZeroX;
  gSimRelY = gSimPosY - gSimZeroY;
  gSimRelZ = gSimZeroZ - gSimPosZ;
  gSimRelU = gSimPosU - gSimZeroU;
  SimShownPosition& s = gSimShownPos;
  // gSimShownPos holds what was last shown; an unchanged position costs no formatting, lock or
  // post.
  if (s.x == gSimRelX && s.y == gSimRelY && s.z == gSimRelZ && s.u == gSimRelU) return;
  s.x = gSimRelX;
  s.y = gSimRelY;
  s.z = gSimRelZ;
  s.u = gSimRelU;
  const float t = static_cast<float>(gStepBase * gStepFactor);
  const float uValue = std::floor(gSimRelU * gAxisTravelPerStep[3] + 0.5f);
  const bool spg = gLowPortFlag != 0;
  // Rounded to one decimal: level 128 gives 125.49, floored after adding 0.5 to 125, so 12.5.
  const float volts = std::floor(gSimAnalogLevel * 250 / 255.0f + 0.5f) / 10.0f;
  EditSimDisplay([&](SimDisplay& d) {
    d.xPos = FormatFixed2(static_cast<float>(s.x) / t);
    d.yPos = FormatFixed2(static_cast<float>(s.y) / t);
    d.zPos = FormatFixed2(static_cast<float>(s.z) / t);
    d.uPos = FormatFixed2(uValue / t);
    if (spg) d.spg = FormatFixed1(volts);
  });
}

void StopSimulationByUser() {
  NormaliseSimPosition();
  // The relays and the analog output are saved before being overwritten, so the values at the stop
  // remain readable.
  gSimStopRelays = gSimRelays;
  gSimRelays = 255;
  gSimStopAnalogOut = gSimAnalogOut;
  gSimAnalogOut = 0;
  gSimAnalogLevel = 0;
  UpdateSimRelayDisplay();
  // Keeps SimStopped true after the request itself has been taken, and ends the step loop of a
  // move.
  gSimAbortRequested = -1;
  gSimMotionMode = static_cast<int16_t>(gSimMotionMode & ~3);
}

void UpdateSimRelayDisplay() {
  const int16_t relays = gSimRelays;
  bool changed = false;
  EditSimDisplay([&](SimDisplay& d) {
    // EditSimDisplay runs the edit before it returns, so changed is settled when the trace tests
    // it.
    changed = d.relays != relays;
    d.relays = relays;
  });
  if (changed) SimTrace("relays " + std::to_string(relays));
  if (!SimDinActive() || gSimRelays == gSimDinLastRelays) return;
  for (int i = 0; i < 8; ++i) {
    const int16_t bit = static_cast<int16_t>(1 << i);
    if ((gSimRelays & bit) == (gSimDinLastRelays & bit)) continue;
    // A set bit is written as .0, a clear one as .1: going from 255 to 253 writes only "M10 O2.1".
    WriteSimDinLine("M10 O" + std::to_string(i + 1) + ((gSimRelays & bit) != 0 ? ".0" : ".1"));
  }
  gSimDinLastRelays = gSimRelays;
}

std::string FormatFeedValue(float feed) {
  std::string s = CGeneralText(static_cast<double>(feed), 7);
  // Drops the zero before the point: 0.5 becomes ".5" and -0.5 becomes "-.5".
  if (s.rfind("0.", 0) == 0) s.erase(0, 1);
  else if (s.rfind("-0.", 0) == 0) s.erase(1, 1);
  return s;
}

void UpdateSimFeedDisplay() {
  if (gSimShownPos.feed == gSimFeed) return;
  gSimShownPos.feed = gSimFeed;
  std::string text = FormatFeedValue(gSimFeed);
  // The label gets its leading zero back; the F word keeps the short form.
  if (gSimFeed < 1 && !text.empty() && text[0] == '.') text = "0" + text;
  EditSimDisplay([&](SimDisplay& d) { d.speed = text; });
}

void SimPaceDelay() {
  // A negative delay must not get past here, as the unsigned cast below would make it a huge wait.
  if (gSimDinOutput != 0 || gSimRecord3D != 0 || gSimStepDelayMs <= 0) return;
  SimSignals& wakes = TheSimSignals();
  SimClock& clock = TheSimClock();
  const uint64_t deadline = clock.Ticks() + static_cast<uint64_t>(gSimStepDelayMs);
  for (;;) {
    const uint64_t seen = wakes.Generation();
    // Only looks at the stop; PollSimStop has to take it.
    if (wakes.StopPending() || clock.Ticks() >= deadline) return;
    clock.Wait(wakes, seen, deadline, SimWaitKind::kPace);
  }
}

bool PollSimStop() {
  if (!TheSimSignals().StopPending()) return false;
  if (!TheSimSignals().TakeStop()) return false;
  // Without an active run the request is still consumed and reported, but relays and outputs stay
  // as they are.
  if (gSimRunActive == -1) StopSimulationByUser();
  return true;
}

bool SimStopped() { return gSimAbortRequested != 0 || TheSimSignals().StopPending(); }
