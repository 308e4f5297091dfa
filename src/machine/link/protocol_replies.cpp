// Reply evaluation: the expected byte, a command's echo, a control byte's one
// reply and the status report that follows an ESC.
#include "machine/link/protocol.h"

#include <optional>

#include "machine/link/function_state.h"
#include "machine/link/protocol_parts.h"
#include "machine/link/ramps.h"
#include "machine/link/reports.h"
#include "machine/link/transport.h"
#include "machine/ports.h"
#include "machine/spool/spool_state.h"
#include "machine/state.h"

using zarn_protocol::ResetZarnLink;

void ReadZarnEscapeStatus(ZarnEscapeRule rule, int16_t& status) {
  status = 0;
  // The controller's report is one exchange to its last byte: a stop asked
  // for meanwhile waits for its end, so that no ESC goes into it.
  std::optional<ZarnCommandHandshake> report(std::in_place);
  if (ZarnIsNewest()) {
    ReadZarnStatusAfterEscape(status);
    return;
  }
  const bool secondByte = ZarnHas(kCapErrorByte) && rule != ZarnEscapeRule::kSpindleDone;
  uint8_t s = 0, e = 0;
  ReceiveZarnByte(s, status, 1);
  if (status) return;
  if (secondByte) {
    ReceiveZarnByte(e, status, 1);
    if (status) return;
  }
  ExpectZarnByte(kZarnSpace, status);
  if (status) return;
  ReadZarnPositionReport(status);
  if (status) return;
  if (secondByte && s == kZarnStatusWithErrorByte) {
    ExpectZarnByte(kZarnEnq, status);
    if (status == 0) status = ZarnControllerError(e);
    return;
  }
  if (ZarnStatusIsOwnStop(s)) {
    ExpectZarnByte(kZarnEnq, status);
    if (status) return;
    // Only the waits for a motion's end read the high nibble's number.
    if (rule != ZarnEscapeRule::kReply && ZarnStatusCarriesNumber(s))
      status = ZarnMotionEndError(s);
    else
      status = ZarnStopReasonError(s);
    return;
  }
  // The emergency-stop switch. The caller stops; a run needs an explicit
  // restart after the alert.
  report.reset();
  int16_t st = 0;
  ShowZarnEmergencyStopAlert(st);
  if (rule == ZarnEscapeRule::kReply) ResetZarnLinkAfterError();
  status = kZarnEmergencyStopped;
}

namespace {

// A byte that is neither the echo of a command nor any answer: the echo was
// corrupted on the line, and the controller may have taken the command and
// wait for its parameters. Whatever the host sent next would be read as
// them (a move's mask, coordinates and feed), so the command is stopped
// with ESC and the link put back in step with the handshake before anything
// else goes out. The caller's status stays 118; a controller that answers
// neither has fallen silent and the link is lost.
void StopAfterCorruptedEcho() {
  if (gSpoolStreamOpen || gZarnAbortBusy) {
    gZarnAbortRequested = -1;
    return;
  }
  const int16_t esc = ResetZarnLink();
  if (esc == kZarnTimeout || esc == kZarnSendFailed) return;
  int16_t st = 0;
  ResyncZarnLink(st);
  LoseZarnLinkWhenUnanswered(st);
}

// CAN: the controller refused the exchange. The handshake puts the link back
// in step; the exchange has failed (118) unless the emergency-stop switch
// was the reason.
void ResyncAfterRefusal(int16_t& status) {
  int16_t st = 0;
  ResyncZarnLink(st);
  status = st == kZarnEmergencyStopped ? st : kZarnProtocolError;
}

// SPACE: a position report and the ENQ that ends it.
void ReadPositionReportAndEnq(int16_t& status) {
  // The report and the ENQ that closes it, held as one exchange.
  const ZarnCommandHandshake report;
  ReadZarnPositionReport(status);
  if (status == 0) ExpectZarnByte(kZarnEnq, status);
}

// ENQ in place of the expected byte: the controller has taken what came before
// and closes the exchange early with nothing more to send, so it stands for
// whatever byte was expected.
bool ClosesExchange(uint8_t b) { return b == kZarnEnq; }

}  // namespace

ZarnCommandHandshake::ZarnCommandHandshake() { ++gZarnReportExchange; }

ZarnCommandHandshake::~ZarnCommandHandshake() { --gZarnReportExchange; }

void ExpectZarnByte(uint8_t expected, int16_t& status) {
  uint8_t b = 0;
  ReceiveZarnByte(b, status, 1);
  if (status) return;
  if (b == expected || ClosesExchange(b)) return;
  switch (b) {
    case kZarnEsc:
      ReadZarnEscapeStatus(ZarnEscapeRule::kReply, status);
      // A report that ends without a number still is not the expected byte.
      if (status == 0) status = kZarnStopped;
      return;
    case kZarnSpace:
      // The report stands in for the expected byte.
      ReadPositionReportAndEnq(status);
      return;
    case kZarnCan:
      ResyncAfterRefusal(status);
      return;
    default:
      if (expected == kZarnSyn)
        StopAfterCorruptedEcho();
      else if (ZarnIsNewest())
        ResetZarnLinkAfterError();
      status = kZarnProtocolError;
      return;
  }
}

void SendZarnCommand(uint8_t command, uint8_t echo, int16_t& status, int16_t seconds) {
  for (int attempt = 0;; ++attempt) {
    status = 0;
    ClearZarnIoBuffers();
    SendZarnByte(command, status);
    if (status) return;
    uint8_t reply = 0;
    ReceiveZarnByte(reply, status, seconds);
    if (status) return;
    if (reply == echo) return;
    switch (reply) {
      case kZarnSpace: {
        gZarnJogKey = 0;
        const ZarnCommandHandshake report;
        int16_t separate = 0;
        ReadZarnPositionReport(separate);
        if (separate == 0) ExpectZarnByte(kZarnEnq, separate);
        break;
      }
      case kZarnNak:
        gZarnJogKey = 0;
        ExpectZarnByte(kZarnEnq, status);
        if (status) return;
        break;
      case kZarnCan:
        gZarnJogKey = 0;
        status = kZarnProtocolError;
        return;
      case kZarnEsc:
        ReadZarnEscapeStatus(ZarnEscapeRule::kReply, status);
        // Not echoed: the parameters must not follow.
        if (status == 0) status = kZarnStopped;
        return;
      default:
        if (echo == kZarnSyn) StopAfterCorruptedEcho();
        status = kZarnProtocolError;
        return;
    }
    if (attempt + 1 >= kZarnMaxCommandRepeats) {
      status = kZarnProtocolError;
      return;
    }
  }
}

namespace {

void EvaluateSingleReply(uint8_t reply, int16_t& status) {
  switch (reply) {
    case kZarnEnq:
      return;
    case kZarnCan:
      ResyncAfterRefusal(status);
      return;
    case kZarnEsc:
      ReadZarnEscapeStatus(ZarnEscapeRule::kReply, status);
      return;
    case kZarnSpace:
      ReadPositionReportAndEnq(status);
      return;
    default:
      status = kZarnProtocolError;
      return;
  }
}

// One control byte and its one reply, awaited for the reply time of a byte:
// the controller answers a control byte at once (ENQ), and an ESC with the
// stop's report once the axes stand, so a longer silence than its braking
// is a controller that has gone, never one still busy.
//
// A SYN in reply to an ESC is the controller's keep-alive that crossed the
// ESC on the line: such a controller may have taken the ESC for the
// keep-alive's answer and still runs. The ESC goes again until the
// controller answers it itself; a stop is done only then.
void SendByteAndEvaluate(uint8_t value, int16_t& status) {
  status = 0;
  if (value == kZarnEsc) gZarnCServoPending = -1;
  for (int attempt = 0;; ++attempt) {
    SendZarnByte(value, status);
    if (status) break;
    uint8_t reply = 0;
    ReceiveZarnByteWithin(reply, status, value == kZarnEsc ? ZarnStopReplyMs() : kZarnByteReplyMs);
    // Whatever the controller ran has had its braking by now: the next ESC
    // to a controller that fell silent waits only for its reply.
    if (value == kZarnEsc && status == kZarnTimeout) gZarnMotionRate = 0;
    if (status) break;
    if (value == kZarnEsc && reply == kZarnSyn) {
      if (attempt + 1 < kZarnMaxCommandRepeats) continue;
      status = kZarnProtocolError;
      break;
    }
    EvaluateSingleReply(reply, status);
    // The controller answered the stop: whatever ran stands.
    if (value == kZarnEsc && ZarnMotionEndTold(status)) NoteZarnAxesStand();
    break;
  }
  ZarnManualView().ShowRealFeed(0);
}

}  // namespace

void SendZarnByteCheckReply(uint8_t value, int16_t& status) {
  SendByteAndEvaluate(value, status);
  // Unanswered, the controller has fallen silent (or the line has gone):
  // the link is lost and the window says so, at once instead of after the
  // watchdog.
  LoseZarnLinkWhenUnanswered(status);
}

void SendZarnByteTimedReply(uint8_t value, int16_t& status) { SendByteAndEvaluate(value, status); }
