// What the controller link runs on: its clock, the devices it talks through
// and the stop request. The devices are bound by constructing a
// ZarnLinkDevices (the machine thread's, or a test's); stop and emergency
// stop may be requested from any thread and end every wait at once.
#pragma once
#include <atomic>
#include <cstdint>

#include "platform/byte_stream.h"

// Milliseconds of elapsed time, independent of the time of day.
class LinkClock {
 public:
  virtual ~LinkClock() = default;
  virtual int64_t NowMs() = 0;
  // Real milliseconds that linkMs of this clock take (a test clock may run fast).
  virtual int64_t RealMs(int64_t linkMs) { return linkMs; }
  // Lets linkMs pass; ends early on a stop request.
  virtual void Sleep(int64_t linkMs);
};

// The steady clock of the program.
LinkClock& SteadyLinkClock();

// The clock, the serial port and the HID devices of the link, bound for the
// routines while this object lives (one at a time).
class ZarnLinkDevices {
 public:
  ZarnLinkDevices(LinkClock& clock, ZarnSerialPort& serial, HidBackend& hid);
  ~ZarnLinkDevices();
  ZarnLinkDevices(const ZarnLinkDevices&) = delete;
  ZarnLinkDevices& operator=(const ZarnLinkDevices&) = delete;

  LinkClock& clock;
  ZarnSerialPort& serial;
  HidBackend& hid;

 private:
  friend ZarnLinkDevices& UnboundZarnDevices();
  struct Unbound {};
  ZarnLinkDevices(LinkClock& c, ZarnSerialPort& s, HidBackend& h, Unbound);
};

// The devices bound now (null when none are): read again at every use, so
// a rebinding is seen by the next call.
inline std::atomic<ZarnLinkDevices*> gBoundZarnDevices{nullptr};
// No devices bound, as at program start. The binding belongs to the life of
// a ZarnLinkDevices, so the machine area's reset leaves it (a fixture resets
// the machine with its devices bound); only the reset of every area, between
// two tests, clears one that outlived its test.
void ResetLinkBindingState();
// What ZarnDevices gives with nothing bound, after reporting it.
[[gnu::noinline]] ZarnLinkDevices& UnboundZarnDevices();

// The bound devices; a runtime error (and an abort in the test build) when
// none are bound. Inline: a spooled stream asks for the port between bytes.
[[gnu::always_inline]] inline ZarnLinkDevices& ZarnDevices() {
  ZarnLinkDevices* d = gBoundZarnDevices.load();
  return d ? *d : UnboundZarnDevices();
}
[[gnu::always_inline]] inline ZarnSerialPort& ZarnSerial() { return ZarnDevices().serial; }
HidBackend& ZarnHid();
int64_t ZarnTickCount();

// Stop requests, kept until a wait takes them. kEscapeAbort (the wizard's
// homing stop) sends ESC, and once more after a silent controller, then
// raises the abort request, so the running action ends on it.
enum class ZarnStopKind : int { kNone = 0, kStop = 1, kEmergency = 2, kEscapeAbort = 3 };
// Any thread: raises the request and wakes the wait that blocks.
void RequestZarnStop(ZarnStopKind kind);
bool ZarnStopRequested();
// Any thread: ends the line wait that blocks now, so its thread looks at
// what was handed to it (a key) at once instead of after the wait's slice.
void WakeZarnLineWait();
// Any thread: ends the line wait and the sleep that block now, and raises
// no stop: the window's idle loop ends by its own flag this way, so that
// handing the link to a command cuts no exchange under way (an ESC where the
// controller waits for a command's parameters would be read as them).
void WakeZarnWaits();
// Takes the pending request (kNone when there is none).
ZarnStopKind TakeZarnStopRequest();
// The number of requests taken so far: a routine whose wait may take one
// (and end on it, whatever the ESC then got) compares it before and after.
uint64_t ZarnStopsTaken();
// Waits up to realMs real milliseconds, until a stop request or until
// WakeZarnWaits.
void SleepUntilZarnStop(int64_t realMs);
