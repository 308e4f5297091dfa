// The input wait, the analogue output and the drawn tool radius.
#include "sim/operator_waits.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/text/number_text.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "drawing/mainwindow/state.h"
#include "machine/settings_names.h"
#include "sim/din_output.h"
#include "sim/displays.h"
#include "sim/sim_clock.h"
#include "sim/state.h"

namespace {
constexpr int64_t kInputWaitMs = 900;
}  // namespace

void SimulateInputWait(const ProgramRecord& rec, int16_t& err) {
  // A recording pass returns before the range check, so there even a bad input number raises no
  // error 65.
  if (gSimRecord3D != 0) return;
  const int16_t input = rec.param1;
  if (input < 1 || input > 5) {
    err = 65;
    return;
  }
  const bool open = rec.axisMask != 0;
  const size_t at = static_cast<size_t>(input - 1);
  const std::string text = open ? gInputOpenTexts[at] : gInputClosedTexts[at];
  EditSimDisplay([&](SimDisplay& d) { d.message1 = text; });
  if (SimDinActive()) WriteSimDinLine("M15 I" + std::to_string(input) + (open ? ".1" : ".0"));
  // An answer left over from a run-mode choice does not end this wait.
  gSimOperatorChoice = 0;
  SimSignals& wakes = TheSimSignals();
  SimClock& clock = TheSimClock();
  const uint64_t start = clock.Ticks();
  const uint64_t end = start + kInputWaitMs;
  for (;;) {
    // The generation must be read before the stop and answer checks. A wake that lands between a
    // check and Wait then no longer matches seen, and Wait returns at once instead of sleeping
    // through it.
    const uint64_t seen = wakes.Generation();
    if (PollSimStop() || gSimAbortRequested != 0) break;
    if (gSimOperatorChoice != 0) {
      StopSimulationByUser();
      break;
    }
    if (clock.Ticks() > end) break;
    // The test above is strict, so the deadline is end + 1. With start 1000, end is 1900 and the
    // loop leaves at 1901; waiting only until 1900 would spin through that last millisecond.
    clock.Wait(wakes, seen, end + 1, SimWaitKind::kTimed);
  }
  SimTrace("wait input " + std::to_string(input) + (open ? " open" : " closed") + " -> " +
           std::to_string(clock.Ticks() - start) + " ms");
  EditSimDisplay([](SimDisplay& d) { d.message1 = LoadResText(texts::kRunning); });
}

void ShowSimAnalogOut(int16_t value, int16_t&) {
  if (value == gSimAnalogShown) return;
  gSimAnalogShown = value;
  gSimAnalogLevel = value;
  // Rounds to whole tenths of a volt before dividing: 255 gives 250 and so 25.0, 128 gives 125.49,
  // rounded to 125, and so 12.5.
  const float volts = std::floor(static_cast<float>(value) * 250.0f / 255.0f + 0.5f) / 10.0f;
  const std::string text = FormatFixed1(volts);
  EditSimDisplay([&](SimDisplay& d) { d.spg = text; });
  SimTrace("analogue " + text);
}

void SetSimToolRadiusPx(const ProgramRecord& rec) {
  // The result is rounded to the nearest pixel, and a negative one becomes 0 before the cast to 16
  // bits.
  gSimToolRadiusPx =
      static_cast<int16_t>(std::max(0.0f, std::floor(static_cast<float>(rec.param5) * gSimScaleXY + 0.5f)));
}
