// The user's stop request of long computations (the linker, the DIN
// interpreter): Escape or the right mouse button, down now or pressed since
// the last query. The window layer's event filter feeds the latch; the
// computation reads it once per step, from any thread. A key or button
// counts as held only while the device holds it: a release that reached no
// window of the program ends the hold as well. On the window thread
// the poll also lets the window system process its pending events now and
// then, so the presses can arrive while the computation runs there.
#pragma once
#include <cstdint>

class EventPump {
 public:
  virtual ~EventPump() = default;
  // Lets the window system process the events waiting now, then returns; a
  // call from another thread than the window thread does nothing.
  virtual void ProcessPendingEvents() {}
};

// The pump in force (installed through EventPumpPort(), core/ports.h).
EventPump& Events();

// Called by the event filter: a press of Escape or the right button.
void LatchUserAbortPress();
// Called by the event filter: whether Escape (27) or the right button (2)
// is held down, as its press and release say.
void SetUserAbortKeyDown(int vk, bool down);
// Forgets the presses made before an action starts.
void ClearUserAbortLatch();
// Does nothing while err is set; else err = 126 when a stop key is down or was
// pressed since the last query (the press is then used up). At most every few
// thousand polls or every 50 ms of a thread, the pending events are processed.
void PollUserAbort(int16_t& err);

// Polls between two event turns (4096 by default; tests set 1 so every poll
// turns the pump).
void SetUserAbortPumpInterval(int32_t polls);
