// The buttons of the manual-control window that stand for a key: the key
// code and modifiers each hands to the dispatcher and when it first stops a
// running spindle axis and switches the outputs off; the blocks and numbers
// of the retract and zero-point buttons. Plain.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

enum class ManualStopFirst : uint8_t {
  kNever,
  kSpindleAxis,            // the spindle axis runs
  kSpindleAxisOrOutputs,   // it runs or an output is on
  kPausedAndSpindleAxis,   // a paused program left the spindle axis running
};

struct ManualButtonKey {
  int16_t code = 0;
  bool shift = false, alt = false, ctrl = false;
  ManualStopFirst stopFirst = ManualStopFirst::kNever;
};

// The key of a button by its control name; programPaused for the run
// button (continue instead of start). Empty for buttons with their own action.
std::optional<ManualButtonKey> ManualButtonKeyOf(const std::string& button, bool programPaused);
bool ManualStopFirstNeeded(ManualStopFirst when, bool spindleAxisRunning, int16_t outputFlags, bool programPaused);
// The retract move: "G00 Z" with the height in its shortest two-decimal form.
std::string ManualRetractBlock(float height);
// The next zero point of the selector (1..20, wrapping).
int16_t NextManualZeroPoint(int16_t current, int step);
