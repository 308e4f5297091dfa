// What both manual-control windows do alike with held keys and with the
// stop watch's tick.
#pragma once
#include <cstdint>
#include <functional>

#include "machine/manual/manual_poll.h"

class QKeyEvent;
class ZarnKeySnapshot;

// A key let go: it is no longer down, nor the last key down. An auto-repeat
// is taken (true); every other release goes on (false).
bool ManualKeyUp(ZarnKeySnapshot& keys, QKeyEvent* event);
// Every held key let go (heldCode, the held button's, too): a running jog
// ends.
void ReleaseManualKeys(ZarnKeySnapshot& keys, int16_t& heldCode);

// The stop watch's view of what runs now, in a window that is active or not.
ManualPollState CurrentManualPollState(bool windowActive);
// A tick's action: a stop request is the user's interrupt; an abort of the
// link stops the machine once, not again from within its own stop. stop
// asks the machine to stop.
void ActOnManualPoll(ManualPollAction action, const std::function<void()>& stop);
