// The user's stop request of long computations (the linker, the DIN
// interpreter): Escape or the right mouse button, down now or pressed since
// the last query. The window layer's event filter feeds the latch; the
// computation reads it once per step, from any thread, without pumping events.
#pragma once
#include <cstdint>

// Called by the event filter: a press of Escape or the right button.
void LatchUserAbortPress();
// Called by the event filter: whether Escape or the right button is held down.
void SetUserAbortKeyDown(bool down);
// Forgets the presses made before an action starts.
void ClearUserAbortLatch();
// Does nothing while err is set; else err = 126 when a stop key is down or was
// pressed since the last query (the press is then used up).
void PollUserAbort(int16_t& err);
