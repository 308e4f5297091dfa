// The waits for the end of a motion or spindle command: keep-alives answered,
// the watchdog bounded by the move's own time, a stray byte stopped.
#include "machine/link/protocol.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "machine/link/function_state.h"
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

int64_t ZarnMoveDeadlineMs(int32_t leadCount, int32_t rate) {
  // The rates count steps per tenth of a second or faster, and the slowest
  // rate of a move is its start: the whole move at it is the longest the
  // controller can take for it, ramps included. A quarter more and two
  // seconds cover the last report and a busy line.
  const int64_t ms = static_cast<int64_t>(std::abs(leadCount)) * 100 / std::max<int32_t>(1, rate);
  return std::min<int64_t>(ms + ms / 4 + kZarnMoveMarginMs, kZarnLongestMoveMs);
}

namespace {

// The one wait for the end of a motion or spindle command. Motions answer the
// controller's keep-alive SYN and end with a reset when stopped; spindle
// commands end on ENQ. Up to the move's own time (moveMs, its bound with the
// caller's margin) the controller may be silent: not every controller asks
// after the host while it moves. Past it, a controller that still moves says
// so with its keep-alives; one silent for the reply time of a byte has gone,
// and the wait ends then instead of at the watchdog. Keep-alives carry the
// wait on, but never past the move's own time plus one watchdog period; the
// watchdog stays the last bound of a wait whose move gives none.
void WaitZarnMotionEndOf(ZarnEscapeRule rule, int16_t& status, int64_t moveMs, bool enqEnds, bool& done) {
  const bool motion = rule == ZarnEscapeRule::kCommandDone;
  status = 0;
  const int64_t start = ZarnTickCount();
  const int64_t ownEnd = start + std::max<int64_t>(moveMs, 0);
  const int64_t keptAliveUntil = ownEnd + gZarnLinkWatchdogMs;
  auto silentPastItsTime = [&](int64_t lastByteAt) {
    const int64_t now = ZarnTickCount();
    return moveMs < kZarnLongestMoveMs && now >= ownEnd && now - lastByteAt >= kZarnByteReplyMs;
  };
  int64_t lastByteAt = start;
  done = false;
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
        case kZarnSpace: {
          // The end's report and its ENQ are one exchange: a stop asked for
          // meanwhile is taken after it, against a machine that stands.
          const ZarnCommandHandshake report;
          ReadZarnPositionReport(status);
          if (status == 0) {
            ExpectZarnByte(kZarnEnq, status);
            done = status == 0;
          }
          break;
        }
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
      if (WatchdogExpired(lastByteAt) || silentPastItsTime(lastByteAt)) {
        status = kZarnTimeout;
      } else if (status == 0 && !gZarnAbortRequested) {
        // Sleep no longer than the moment the silence would end the wait.
        int64_t linkMs = gZarnLinkWatchdogMs > 0 ? gZarnLinkWatchdogMs : 50;
        if (moveMs < kZarnLongestMoveMs)
          linkMs = std::min(linkMs, std::max<int64_t>(
                                        1, std::max(ownEnd, lastByteAt + kZarnByteReplyMs) - ZarnTickCount()));
        if (WaitEnds(linkMs, status)) return;
      }
    }
    if (motion && gZarnUserInterrupt) {
      if (ZarnAbortStopsTheMotion()) {
        AbortZarnLink();
        return;
      }
      // A program's move, which the manual window does not count as its
      // own: the abort would send nothing and the controller would run on
      // while the next command went into its motion. The stop's own ESC
      // ends it, and its answer is read.
      if (!ZarnStopRequested()) RequestZarnStop(ZarnStopKind::kStop);
      if (TakeZarnStop(status)) return;
    }
  } while (!done && !gZarnAbortRequested && status == 0);
  // A stray byte resets too: nothing may follow into a command that still
  // runs. A motion's own lost end is its caller's to reset, with the
  // position asked for afterwards.
  if (motion ? gZarnUserInterrupt || gZarnAbortRequested : stray) ResetZarnLinkAfterError();
}

void WaitZarnMotionEnd(ZarnEscapeRule rule, int16_t& status, int64_t moveMs, bool enqEnds = false) {
  if (rule != ZarnEscapeRule::kCommandDone) {
    bool done = false;
    WaitZarnMotionEndOf(rule, status, moveMs, enqEnds, done);
    return;
  }
  // What a stop during the motion brakes from: the rate its sender
  // declared, else not known.
  gZarnMotionRate = std::exchange(gZarnDeclaredMotionRate, -1);
  NoteZarnMotionSent();
  bool done = false;
  WaitZarnMotionEndOf(rule, status, moveMs, enqEnds, done);
  // The end told (its report, a stop's answer, the controller's own stop
  // report): the axes stand where the last report says.
  if ((done && status == 0) || (status != 0 && ZarnMotionEndTold(status))) NoteZarnAxesStand();
  // Ended or stopped, the axes stand; a stop's ESC left unanswered for its
  // braking has had that time too (the rate is 0 then). After any other end
  // the host does not know what the controller runs.
  const bool braked = gZarnMotionRate == 0;
  gZarnMotionRate =
      (done && status == 0) || status == kZarnStopped || status == kZarnEmergencyStopped || braked ? 0 : -1;
  // An end the controller never told, or told in bytes that make no end
  // (silence, NAK, CAN, a stray or corrupted byte): the motion is stopped,
  // braking from the highest feed, and the host asks where the axes stand,
  // so that neither the start nor the target of the move is kept.
  if ((status == kZarnTimeout || status == kZarnProtocolError) && gZarnConnected != 0) ResetZarnLinkAfterLostEnd(status);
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
