// The held keys and the stop watch's tick of the manual-control windows.
#include "machine/ui/manual_window_keys.h"

#include <QKeyEvent>

#include "machine/manual/manual_dispatcher.h"
#include "machine/manual/manual_state.h"
#include "machine/operator_question.h"
#include "machine/state.h"
#include "machine/ui/frm_zarn_hand_neu.h"

bool ManualKeyUp(ZarnKeySnapshot& keys, QKeyEvent* e) {
  if (e->isAutoRepeat()) return true;
  const int16_t code = ManualKeyCodeOf(e->key(), (e->modifiers() & Qt::KeypadModifier) != 0);
  if (code == 0) return false;
  keys.SetKey(code, false);
  if (code == gLastKeyDown) gLastKeyDown = 0;
  return false;
}

void ReleaseManualKeys(ZarnKeySnapshot& keys, int16_t& heldCode) {
  keys.ReleaseAll();
  gLastKeyDown = 0;
  heldCode = 0;
  if (gZarnJogKey != 0) gJogEndRequested = true;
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
