/*
 * Maps a button's control name to the key code, modifiers and stop condition it stands for, tests
 * such a condition against the current machine flags, and builds the retract block and the next
 * zero-point number. Nothing is stored between calls.
 */
#include "machine/manual/manual_buttons.h"

#include "core/text/number_text.h"

std::optional<ManualButtonKey> ManualButtonKeyOf(const std::string& b, bool programPaused) {
  using S = ManualStopFirst;
  struct Row {
    const char* name;
    ManualButtonKey key;
  };
  // The codes must be ones ManualActionOf handles: 300 and 191 share the cases of 122 and 123.
  // With 88 and 89, ctrl selects zeroing the axis and shift the minus side of the probe.
  static const Row kRows[] = {
      {"cmdZarnHome", {36, false, false, false, S::kSpindleAxis}},
      {"cmdZarnWSNull", {35, false, false, false, S::kSpindleAxis}},
      {"cmdZarnAusspann", {46, false, false, false, S::kSpindleAxis}},
      {"cmdZarnAnreissen", {300, false, false, false, S::kSpindleAxis}},
      {"cmdZarnWZL", {191, false, false, false, S::kSpindleAxis}},
      {"cmdZarnWSNullTab", {9, false, false, false, S::kSpindleAxisOrOutputs}},
      {"cmdZarnTeachIn", {45, false, false, false, S::kNever}},
      {"sscmdAntastXPlus", {88, false, false, true, S::kNever}},
      {"sscmdAntastXMinus", {88, true, false, true, S::kNever}},
      {"sscmdAntastYPlus", {89, false, false, true, S::kNever}},
      {"sscmdAntastYMinus", {89, true, false, true, S::kNever}},
      {"sscmdAntastZ", {90, false, false, true, S::kNever}},
      {"cmdZarnF5", {116, false, false, false, S::kNever}},
      {"cmdZarnF6", {117, false, false, false, S::kNever}},
      {"cmdZarnF7", {118, false, false, false, S::kNever}},
      {"cmdZarnF8", {119, false, false, false, S::kNever}},
  };
  if (b == "cmdZarnRun") {
    // Ctrl matters: ManualActionOf continues a run on 70 only with it, and starts one on 65 only
    // with alt.
    if (programPaused) return ManualButtonKey{70, false, false, true, S::kPausedAndSpindleAxis};
    return ManualButtonKey{65, false, true, false, S::kPausedAndSpindleAxis};
  }
  for (const Row& r : kRows)
    if (b == r.name) return r.key;
  return std::nullopt;
}

bool ManualStopFirstNeeded(ManualStopFirst when, bool spindleAxisRunning, int16_t outputFlags, bool programPaused) {
  switch (when) {
    case ManualStopFirst::kSpindleAxis: return spindleAxisRunning;
    // The dispatcher stores 255 after switching all relays off, so another value counts as an
    // output on.
    case ManualStopFirst::kSpindleAxisOrOutputs: return spindleAxisRunning || outputFlags != 255;
    case ManualStopFirst::kPausedAndSpindleAxis: return programPaused && spindleAxisRunning;
    case ManualStopFirst::kNever: return false;
  }
  return false;
}

std::string ManualRetractBlock(float height) { return "G00 Z" + FormatFixed2Compact(height); }

int16_t NextManualZeroPoint(int16_t current, int step) {
  int n = current + step;
  // Overshoot is not carried over: 20 + 1 gives 1, but 18 + 5 gives 1 too, not 3.
  if (n < 1) n = 20;
  if (n > 20) n = 1;
  return static_cast<int16_t>(n);
}
