// The drilling mode's idle loop as one machine job: it connects when the
// link is down, takes what the controller sends of its own accord (status
// and position reports, CAN after a reset), runs the joystick tick every
// 100 ms and serves the window's requests from a queue. It waits on the
// transport with bounded slices; nothing polls busily.
#pragma once
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>

#include "machine/link/link_env.h"

// Stops the machine and resets the manual state when a jog, a command or
// the spindle axis runs and the link had been up.
void BohrenStopAndReset();
// A key while a command of the mode runs (any thread): the command stops at
// its next look, through the mode's own stop.
void BohrenAskKeyStop();
// Runs a routine of the link's own as a command of the mode: the newest
// generation's typed move and reference run, which wait in the link. A key
// meanwhile asks the link's wait to stop, and the mode's own stop follows
// (err 0 then); a stop the machine thread asked for is asked again, so the
// mode leaves. The position the controller reported is shown.
void BohrenRunLinkRoutine(const std::function<void(int16_t& err)>& routine, int16_t& err);
// The handshake of the mode.
void ConnectBohrenController();
// ESC taken in the idle loop: the status report; depth reached is no error.
void BohrenIdleStatusReport();
// One pass of the idle loop without waiting; false when nothing came.
bool BohrenIdlePass();

// What the window asks the mode to do.
struct DrillingRequest {
  enum Kind {
    kMove,       // a = axis mask (1 X, 2 Y), x, y: typed hundredths
    kKey,        // a = key code (37..40 arrow jog, any other stops a jog)
    kDepth,      // the depth field was confirmed (read through the view)
    kClearDepth, // key L
    kZeroPoint,  // a = zero point number 1..20
    kSetZeroHere,// Ctrl+End: the zero point at the machine position, N: b = 1 Z only
    kReference,  // a = mask (15 Home, 4 Z)
    kMode,       // a = -1 "Bohrbetrieb", 0 "Einstellbetrieb"
    kLeave,      // leave the mode: stop, full travel, outputs off, end the job
  };
  Kind kind = kKey;
  int32_t a = 0, b = 0, x = 0, y = 0;
};

// The mode's machine job and its request queue (window thread posts).
class DrillingSession {
 public:
  // Runs the loop on the calling thread (the machine thread) until left.
  // tickMs: the joystick interval in link milliseconds.
  void Run(int64_t tickMs = 100);
  // Any thread.
  void Post(const DrillingRequest& request);
  // Ends the loop at its next pass after the leaving steps.
  void Leave() { Post({DrillingRequest::kLeave}); }
  bool Running() const { return running_; }
  // Drops the key presses still queued (a stop forgets them).
  void ForgetKeys();
  // Results the window shows (called on the machine thread).
  std::function<void(int16_t err)> onCommandDone;

 private:
  bool Take(DrillingRequest& r);
  void Serve(const DrillingRequest& r);
  std::mutex mu_;
  std::deque<DrillingRequest> queue_;
  std::atomic<bool> running_{false};
};
