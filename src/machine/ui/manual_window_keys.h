// What both manual-control windows do alike with held keys and with the
// stop watch's tick.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>

#include "machine/manual/manual_poll.h"

class QKeyEvent;
class ZarnKeySnapshot;

// A key pressed while a jog or command runs: every key but Tab goes to the
// dispatcher, wherever the focus is (a letter typed into a command line
// that holds text, or into a number field, stops the machine as well), and
// none reaches the focused control. One exception: the auto-repeats of the
// key that started the job, while that key stays held, are dropped, so that
// Home held down does not stop its own reference run; a new press, of that
// key too, stops it. Modifier keys alone and keys without a code stay with
// the control. Empty while nothing runs (the window's own routing goes on);
// else whether the key was taken.
std::optional<bool> ManualBusyKeyDown(ZarnKeySnapshot& keys, QKeyEvent* event);

// A key let go: it is no longer down, nor the last key down. An auto-repeat
// is taken (true); every other release goes on (false).
bool ManualKeyUp(ZarnKeySnapshot& keys, QKeyEvent* event);
// Every held key let go (heldCode, the held button's, too): a running jog
// ends.
void ReleaseManualKeys(ZarnKeySnapshot& keys, int16_t& heldCode);

// Each tick: the keys the device no longer holds are let go as at their
// release (one whose release reached no window of the program): the
// snapshot's, the key that started the job (so that its next press is a new
// press), the button held with the mouse (heldCode).
void ForgetKeysLetGo(ZarnKeySnapshot& keys, int16_t& heldCode);

// The stop watch's view of what runs now, in a window that is active or not.
ManualPollState CurrentManualPollState(bool windowActive);
// A tick's action: a stop request is the user's interrupt; an abort of the
// link stops the machine once, not again from within its own stop. stop
// asks the machine to stop.
void ActOnManualPoll(ManualPollAction action, const std::function<void()>& stop);
