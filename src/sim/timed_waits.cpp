// Timed waits of the simulation: the dispenser's pauses and the M30 dwell
// with its countdown. Both block on the simulation clock and end early on a
// stop, which is the simulation's own stop (the machine link is not touched).
#include <algorithm>
#include <cmath>
#include <string>

#include "core/text/number_text.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "drawing/mainwindow/state.h"
#include "sim/din_output.h"
#include "sim/displays.h"
#include "sim/relays.h"
#include "sim/sim_clock.h"
#include "sim/state.h"

namespace {

constexpr int64_t kTickMs = 55;  // one tick of the technologies' pause values

// Waits until the clock passes end, or a stop or abort comes; false then.
bool WaitUntil(int64_t end, int64_t pollMs) {
  SimSignals& wakes = TheSimSignals();
  SimClock& clock = TheSimClock();
  for (;;) {
    const uint64_t seen = wakes.Generation();
    if (PollSimStop() || gSimAbortRequested != 0) return false;
    const int64_t now = static_cast<int64_t>(clock.Ticks());
    if (now > end) return true;
    const int64_t next = std::min(end + 1, now + pollMs);
    clock.Wait(wakes, seen, static_cast<uint64_t>(std::max<int64_t>(next, 0)), SimWaitKind::kTimed);
  }
}

}  // namespace

void SimDwell(int32_t ticks) {
  gSimRunSeconds += static_cast<double>(ticks) * kTickMs / 1000;
  if (gSimRecord3D != 0) return;
  if (SimDinActive()) WriteSimDinLine("M30 P" + std::to_string(ticks));
  const int64_t start = static_cast<int64_t>(TheSimClock().Ticks());
  WaitUntil(start + ticks * kTickMs, ticks * kTickMs + 1);
  SimTrace("dwell " + std::to_string(ticks) + " -> " +
           std::to_string(static_cast<int64_t>(TheSimClock().Ticks()) - start) + " ms");
}

void SimWaitCountdown(int32_t ms) {
  gSimRunSeconds += static_cast<double>(ms) / 1000;
  SimClock& clock = TheSimClock();
  const int64_t start = static_cast<int64_t>(clock.Ticks());
  const int64_t end = start + ms;
  int64_t shown = -1;
  std::string first;
  const std::string waiting = LoadResText(texts::kTableSimulationWaits);
  // Shown on every change of the rounded tenths; polled every 50 ms.
  for (int64_t now = start;;) {
    const int64_t remaining = static_cast<int64_t>(std::floor(static_cast<double>(end - now) / 100.0 + 0.5));
    if (remaining != shown) {
      shown = remaining;
      const std::string text = FormatResText1(texts::kSeconds, FormatTenths(static_cast<int32_t>(remaining)));
      if (first.empty()) first = text;
      SetSimMessages(waiting, text);
    }
    if (now > end || !WaitUntil(std::min(end, now + 50), 50)) break;
    now = static_cast<int64_t>(clock.Ticks());
  }
  SimTrace("countdown " + std::to_string(ms) + " ms: first \"" + first + "\" -> " +
           std::to_string(static_cast<int64_t>(clock.Ticks()) - start) + " ms");
  SetSimMessages(LoadResText(texts::kRunning), LoadResText(texts::kCancelWithKeyOrClick));
}
