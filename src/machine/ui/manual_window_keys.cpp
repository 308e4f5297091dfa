// The held keys and the stop watch's tick of the manual-control windows.
#include "machine/ui/manual_window_keys.h"

#include <QKeyEvent>

#include "core/services/held_inputs.h"
#include "machine/manual/manual_dispatcher.h"
#include "machine/manual/manual_state.h"
#include "machine/operator_question.h"
#include "machine/state.h"
#include "machine/ui/frm_zarn_hand_neu.h"
#include "platform_qt/windows_key_codes.h"

std::optional<bool> ManualBusyKeyDown(ZarnKeySnapshot& keys, QKeyEvent* e) {
  if (gZarnJogKey == 0 && gManualBusy == 0) return std::nullopt;
  const bool keypad = (e->modifiers() & Qt::KeypadModifier) != 0;
  int16_t code = ManualKeyCodeOf(e->key(), keypad);
  // Backspace and Space, which the idle window leaves to the command line
  // and the focused button, are keys like any other here.
  if (code == 0) code = WindowsKeyCode(e->key(), keypad, KeyCodeUse::kDrawing);
  constexpr int16_t kShift = 16, kAlt = 18, kTab = 9;
  if (code == 0 || code == kShift || code == kAlt) return false;
  if (code == kTab) return true;
  // gLastKeyDown is the key the idle routing took last, until it is let go:
  // while a job runs, the key that started it. A repeat whose release came
  // apart from its press (the same key, the release's time) is still the
  // held key: it was never let go.
  // (An event without the server's time, 0, is no repeat of anything.)
  const bool splitRepeat =
      code == gLastKeyUpCode && gLastKeyUpCode != 0 && e->timestamp() != 0 && e->timestamp() == gLastKeyUpTime;
  if (splitRepeat) gLastKeyDown = code;
  if ((e->isAutoRepeat() || splitRepeat) && code == gLastKeyDown) return true;
  keys.SetKey(code, true);
  int16_t key = code;
  const Qt::KeyboardModifiers m = e->modifiers();
  HandleManualControlCommand(key, (m & Qt::ShiftModifier) ? -1 : 0, (m & Qt::AltModifier) ? -1 : 0,
                             (m & Qt::ControlModifier) ? -1 : 0);
  return true;
}

bool ManualKeyUp(ZarnKeySnapshot& keys, QKeyEvent* e) {
  if (e->isAutoRepeat()) return true;
  const int16_t code = ManualKeyCodeOf(e->key(), (e->modifiers() & Qt::KeypadModifier) != 0);
  if (code == 0) return false;
  keys.SetKey(code, false);
  gLastKeyUpCode = code;
  gLastKeyUpTime = e->timestamp();
  if (code == gLastKeyDown) gLastKeyDown = 0;
  return false;
}

void ReleaseManualKeys(ZarnKeySnapshot& keys, int16_t& heldCode) {
  keys.ReleaseAll();
  gLastKeyDown = 0;
  heldCode = 0;
  if (gZarnJogKey != 0) gJogEndRequested = true;
}

void ForgetKeysLetGo(ZarnKeySnapshot& keys, int16_t& heldCode) {
  keys.ForgetReleased();
  if (gLastKeyDown != 0 && !StillHeldOnDevice(PressHeldState::kManualRepeatFilter, gLastKeyDown)) gLastKeyDown = 0;
  if (heldCode != 0 && !keys.IsKeyDown(heldCode)) heldCode = 0;
}

ManualPollState CurrentManualPollState(bool windowActive) {
  const ManualKeyContext c = CurrentManualKeyContext();
  ManualPollState s;
  s.jogging = c.jogging;
  s.commandBusy = c.busy;
  s.spindleAxisOn = gZarnSpindleAxisOn != 0;
  s.windowActive = windowActive;
  s.testModeRun = c.testModeRun;
  s.singleStep = c.stepTimed;
  s.waitingRunModeKey = c.waitingRunModeKey;
  s.waitingReturn = c.waitingReturn;
  return s;
}

void ActOnManualPoll(ManualPollAction action, const std::function<void()>& stop) {
  switch (action) {
    case ManualPollAction::kStopRequest:
      gZarnUserInterrupt = -1;
      stop();
      break;
    case ManualPollAction::kAbortLink:
      if (!gAbortGuard) {
        gAbortGuard = -1;
        stop();
        gAbortGuard = 0;
      }
      break;
    case ManualPollAction::kNone:
      break;
  }
}
