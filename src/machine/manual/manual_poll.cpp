/*
 * Decides at each tick whether a mouse press or arrow key stops the running command or cuts the
 * link. Press and Release record the inputs as they happen, and ManualPollTick asks for them
 * through Query, which uses up the record of a press. The order of the questions therefore
 * matters: an input that was asked about is consumed even where the tick then lets it pass, and
 * one that was not reached stays for a later tick.
 */
#include "machine/manual/manual_poll.h"

#include <algorithm>

#include "core/services/held_inputs.h"

void ManualPollLatch::Press(ManualPollInput i, const std::string& underCursor) {
  down_[static_cast<size_t>(i)] = true;
  since_[static_cast<size_t>(i)] = true;
  if (i == ManualPollInput::kLeftButton) leftTarget_ = underCursor;
}

// since_ stays set: after a press and release between two ticks the next Query answers true and
// the one after it false.
void ManualPollLatch::Release(ManualPollInput i) { down_[static_cast<size_t>(i)] = false; }

namespace {

// The Windows virtual key of each input, in ManualPollInput's order.
constexpr std::array<int, static_cast<size_t>(ManualPollInput::kCount)> kInputKeys{1, 2, 4, 37, 38, 39, 40};

}  // namespace

bool ManualPollLatch::Query(ManualPollInput i) {
  const auto k = static_cast<size_t>(i);
  // Down only while the device holds it: its release may have gone where
  // the program could not see it.
  if (down_[k] && !StillHeldOnDevice(PressHeldState::kManualPollLatch, kInputKeys[k])) down_[k] = false;
  // The device check above clears down_ alone, so a short press that is already over still counts
  // through since_. An input held down answers true at every query.
  const bool pressed = down_[k] || since_[k];
  since_[k] = false;
  return pressed;
}

void ManualPollLatch::Clear() {
  down_.fill(false);
  since_.fill(false);
  leftTarget_.clear();
}

namespace {

template <class Names>
bool OneOf(const std::string& name, const Names& names) {
  return std::any_of(std::begin(names), std::end(names), [&](const std::string& n) { return name == n; });
}

}  // namespace

const ManualPollButtons& LiveManualPollButtons() {
  static const ManualPollButtons kLive{
      {"cmdStop", "sscmdZarnHoch", "sscmdZarnRunter", "sscmdZarnRechts", "sscmdZarnLinks", "sscmdZarnZurueck",
       "sscmdZarnVor", "sscmdZarnPlus", "sscmdZarnMinus", "sscmdCAchseLinks", "sscmdCAchseRechts"},
      {"cmdZarnF5", "cmdZarnF6", "cmdZarnF7", "cmdZarnF8"}};
  return kLive;
}

ManualPollAction ManualPollTick(const ManualPollState& s, ManualPollLatch& latch, const ManualPollButtons& buttons) {
  using In = ManualPollInput;
  using A = ManualPollAction;
  if (!s.jogging && !s.commandBusy && !s.spindleAxisOn) return A::kNone;
  // A press stops the command when one runs, else aborts the jog.
  const A stop = s.commandBusy ? A::kStopRequest : A::kAbortLink;
  if (s.windowActive) {
    const std::string& target = latch.LeftPressTarget();
    if (!s.commandBusy) {
      // The jog and stop buttons handle their own clicks.
      const bool own = OneOf(target, buttons.own);
      // Query stands first so that a click on one of the own buttons is used up too. With the
      // tests swapped it would stay latched and could abort the jog at a later tick, once the
      // target had changed.
      if (latch.Query(In::kLeftButton) && !own) return A::kAbortLink;
      if (latch.Query(In::kRightButton) || latch.Query(In::kMiddleButton)) return A::kAbortLink;
    } else if (s.testModeRun) {
      const auto& f = buttons.runMode;
      // In single step only the last two names, F7 and F8, are left to their handlers, so a click
      // on F5 or F6 stops the run.
      const bool runMode = s.singleStep ? target == f[2] || target == f[3] : OneOf(target, f);
      if (latch.Query(In::kLeftButton) && !runMode)
        return s.waitingRunModeKey ? A::kAbortLink : A::kStopRequest;
    } else if (s.waitingReturn) {
      if (latch.Query(In::kLeftButton)) return A::kStopRequest;
    } else {
      for (In i : {In::kLeftButton, In::kRightButton, In::kMiddleButton, In::kLeft, In::kUp, In::kRight, In::kDown})
        if (latch.Query(i)) return A::kStopRequest;
    }
  } else if (latch.Query(In::kLeftButton)) {
    return stop;
  }
  // Also reached with the window active: a test-mode run and a wait for Return ask only for the
  // left button above, so right and middle clicks are handled here.
  if (latch.Query(In::kRightButton)) return stop;
  if (latch.Query(In::kMiddleButton)) return stop;
  return A::kNone;
}
