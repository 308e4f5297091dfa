// The waits for the end of a motion or spindle command: keep-alives answered,
// the watchdog bounded by the move's own time, a stray byte stopped.
#include "machine/link/protocol.h"

#include <algorithm>
#include <cmath>

#include "machine/link/link_env.h"
#include "machine/link/protocol_parts.h"
#include "machine/state.h"

using zarn_protocol::TakeByte;
using zarn_protocol::WaitEnds;
using zarn_protocol::WatchdogExpired;

int64_t ZarnMoveTimeMs(double distance, double feed) {
  if (feed <= 0) return kZarnLongestMoveMs;
  return static_cast<int64_t>(std::ceil(std::fabs(distance) * 100.0 / feed));
}

namespace {

// The one wait for the end of a motion or spindle command. Motions answer the
// controller's keep-alive SYN and end with a reset when stopped; spindle
// commands end on ENQ. A keep-alive restarts the watchdog, but never past the
// move's own time plus one watchdog period.
void WaitZarnMotionEnd(ZarnEscapeRule rule, int16_t& status, int64_t moveMs, bool enqEnds = false) {
  const bool motion = rule == ZarnEscapeRule::kCommandDone;
  status = 0;
  const int64_t start = ZarnTickCount();
  const int64_t keptAliveUntil = start + std::max<int64_t>(moveMs, 0) + gZarnLinkWatchdogMs;
  int64_t lastByteAt = start;
  bool done = false;
  // A byte that is no part of an end or a stop report: the wait gives up
  // with 118, but the command may still run and is stopped first.
  bool stray = false;
  do {
    uint8_t b = 0;
    if (TakeByte(b)) {
      switch (b) {
        case kZarnEnq:
          if (motion && !enqEnds) {
            status = kZarnProtocolError;
            stray = true;
          } else {
            done = true;
          }
          break;
        case kZarnEsc:
          ReadZarnEscapeStatus(rule, status);
          break;
        case kZarnSpace:
          ReadZarnPositionReport(status);
          if (status == 0) {
            ExpectZarnByte(kZarnEnq, status);
            done = status == 0;
          }
          break;
        case kZarnSyn:
          if (!motion) {
            status = kZarnProtocolError;
            stray = true;
            break;
          }
          // The controller asks whether the host is still there.
          SendZarnByte(kZarnSyn, status);
          if (gZarnLinkWatchdogMs > 0 && ZarnTickCount() >= keptAliveUntil) status = kZarnTimeout;
          break;
        default:
          status = kZarnProtocolError;
          stray = true;
          break;
      }
      lastByteAt = ZarnTickCount();
    } else {
      if (!motion && gZarnUserInterrupt) AbortZarnLink();
      if (WatchdogExpired(lastByteAt))
        status = kZarnTimeout;
      else if (status == 0 && !gZarnAbortRequested && WaitEnds(gZarnLinkWatchdogMs > 0 ? gZarnLinkWatchdogMs : 50, status))
        return;
    }
    if (motion && gZarnUserInterrupt) {
      AbortZarnLink();
      return;
    }
  } while (!done && !gZarnAbortRequested && status == 0);
  // A stray byte resets too: nothing may follow into a command that still runs.
  if ((motion && (gZarnUserInterrupt || gZarnAbortRequested)) || stray) ResetZarnLinkAfterError();
}

}  // namespace

void WaitZarnCommandDone(int16_t& status, int64_t moveMs) {
  WaitZarnMotionEnd(ZarnEscapeRule::kCommandDone, status, moveMs);
}

void WaitZarnCommandDoneOrEnq(int16_t& status, int64_t moveMs) {
  WaitZarnMotionEnd(ZarnEscapeRule::kCommandDone, status, moveMs, true);
}

void WaitZarnSpindleDone(int16_t& status, int64_t moveMs) {
  WaitZarnMotionEnd(ZarnEscapeRule::kSpindleDone, status, moveMs);
}
