// Stop requests, a lost link, the abort and the reset after an error, and
// the emergency-stop alert: the ESC that stops the controller and the host's
// run state put back.
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "machine/link/function_state.h"
#include "machine/link/link_env.h"
#include "machine/link/protocol.h"
#include "machine/link/protocol_parts.h"
#include "machine/link/transport.h"
#include "machine/ports.h"
#include "machine/spool/spool_state.h"
#include "machine/state.h"

namespace {

// The host's side of an abort, shared with the reset after an error.
void ResetHostRunState(bool fullAbort) {
  ManualControlView& view = ZarnManualView();
  gZarnSavedOutputFlags = gZarnOutputFlags;
  gZarnVoltageBeforeAbort = gZarnSavedVoltage;
  gZarnSavedVoltage = 0;
  view.SetControlText("sidbVoltage(0)", "0.00");
  view.SetControlText("sidbVoltage(1)", "0.00");
  gZarnVoltageField = 0;
  gZarnOutputFeedback = 0;

  if (fullAbort || gZarnFeed != 5) gZarnPrevFeed = gZarnFeed;
  gZarnFeed = 5;
  gZarnSpindleAxisShownSpeed = 5;
  gZarnSpindleAxisSpeed = 0;

  gZarnAbortRequested = -1;
  gZarnRunModeFlag = 0;
  gZarnUpdatingControls = 0;
  gZarnJogKey = 0;
  gZarnJogSpeedLevel = 0;
  gZarnOutputFlags = 255;
  gZarnSpindleOn = 0;
  gZarnCycleOutputState &= ~3;
  gZarnToolOutputState = 0;
  gZarnUserInterrupt = 0;

  view.ResetCncEditorColour();
  view.ShowFeedRate();
  view.ShowTurningFeedRate(gZarnSpindleAxisShownSpeed);
  view.ShowRealFeed(0);
  view.EnableManualControls(1);
  view.HideMachineMessage();
  view.SwitchOffAllZarnRelays();
  view.ResetZarnSpindleDisplay();
}

// State "not connected"; the window is told when asked to or when the link
// was up until now.
void LoseZarnLink(bool show) {
  NoteZarnLinkLossDuringMotion();
  const bool wasUp = gZarnConnected != 0 || gZarnLinkUp != 0 || gZarnManualActive != 0;
  gZarnConnected = 0;
  gZarnLinkUp = 0;
  gZarnManualActive = 0;
  if (!show && !wasUp) return;
  ManualControlView& view = ZarnManualView();
  view.DisableManualControls(2);
  view.ShowMachineMessage(3);
}

// The ESC that stops whatever the controller runs. Its answer (ENQ, or the
// stop's report) comes at once, so it is awaited for the timed reply's
// second per byte, never for the link watchdog: a stop must end even when
// the controller hangs. With once more, a silent first ESC is followed by a
// second after the input is drained. The last ESC's status.
int16_t SendZarnStopEscape(bool onceMore) {
  int16_t st = 0;
  SendZarnByteTimedReply(kZarnEsc, st);
  if (st == kZarnTimeout && onceMore) {
    DrainZarnSerialInput();
    SendZarnByteTimedReply(kZarnEsc, st);
  }
  return st;
}

}  // namespace

int16_t zarn_protocol::ResetZarnLink() {
  if (gSpoolStreamOpen) {
    // No ESC into an open stream: the stream ends with its abort byte.
    gZarnAbortRequested = -1;
    return 0;
  }
  // A reset inside a reset (an ESC answered by another irregular report)
  // only raises the stop request; the outer one finishes the work.
  if (gZarnAbortBusy) {
    gZarnAbortRequested = -1;
    return 0;
  }
  gZarnAbortBusy = 1;
  ManualControlView& view = ZarnManualView();
  view.ClearAsyncKeyStates();
  gZarnSpindleAxisOn = 0;
  const int16_t st = SendZarnStopEscape(false);
  ResetHostRunState(false);
  gZarnCServoPending = -1;
  gZarnAbortBusy = 0;
  view.UncheckHandwheel();
  LoseZarnLinkWhenUnanswered(st);
  return st;
}

using zarn_protocol::ResetZarnLink;

bool TakeZarnStop(int16_t& status) {
  if (gZarnReportExchange > 0) return false;
  const ZarnStopKind kind = TakeZarnStopRequest();
  if (kind == ZarnStopKind::kNone) return false;
  if (gSpoolStreamOpen) {
    // Inside a spool stream an ESC would be read as a packet: the stream
    // turns the request into its abort byte instead, and the wait goes on.
    gZarnUserInterrupt = -1;
    return false;
  }
  int16_t esc = 0;
  {
    // A stop asked for again while this one's ESC waits for its answer (a
    // button's click and its focus loss, say) is this stop: an ESC sent into
    // the answer would cut the controller's report short.
    ++gZarnReportExchange;
    if (kind == ZarnStopKind::kEscapeAbort) {
      esc = SendZarnStopEscape(true);
      gZarnAbortRequested = -1;
      LoseZarnLinkWhenUnanswered(esc);
    } else {
      esc = ResetZarnLink();
    }
    --gZarnReportExchange;
    TakeZarnStopRequest();
  }
  // A controller that never answered the stop ends the job with the
  // link's failure, not as an orderly stop.
  if (esc == kZarnTimeout || esc == kZarnSendFailed)
    status = esc;
  else
    status = kind == ZarnStopKind::kEmergency ? kZarnEmergencyStopped : kZarnStopped;
  return true;
}

void MarkZarnLinkLost() { LoseZarnLink(false); }

// ---- The position across a lost line ---------------------------------------

void NoteZarnMotionSent() { gZarnAxesMayMove = -1; }

void NoteZarnAxesStand() { gZarnAxesMayMove = 0; }

bool ZarnMotionEndTold(int16_t status) {
  return status != kZarnTimeout && status != kZarnSendFailed && status != kZarnProtocolError;
}

void NoteZarnLinkLossDuringMotion() {
  // An open stream runs blocks until its end report: its axes may move.
  if (!gZarnAxesMayMove && !gSpoolStreamOpen) return;
  gZarnPositionUnknown = -1;
  gZarnPositionUnknownTold = false;
  ZarnManualView().ShowZarnPositionUnknown();
}

void TellZarnPositionUnknown() {
  if (!gZarnPositionUnknown || gZarnPositionUnknownTold) return;
  // Marked before the box, which holds this thread until it is answered.
  gZarnPositionUnknownTold = true;
  ZarnManualView().ShowMachineErrorBox(kZarnBoxPositionUnknown, 0, LoadResText(texts::kZarnWarning));
}

void NoteZarnReferenceRunDone() {
  gZarnPositionUnknown = 0;
  gZarnPositionUnknownTold = false;
}

// After a stop's reset, whose display shows a usable machine again: a
// controller that never answered the ESC has fallen silent, so the link is
// lost and the window says so, even when the link was already given up
// during the stop (the emergency-stop alert may have); a line that could
// not carry the ESC is lost as a hung-up line is.
void LoseZarnLinkWhenUnanswered(int16_t escStatus) {
  if (escStatus == kZarnTimeout || escStatus == kZarnSendFailed) LoseZarnLink(escStatus == kZarnTimeout);
}

// ---- Abort and reset ---------------------------------------------------------

bool ZarnAbortStopsTheMotion() {
  if (gSpoolStreamOpen) return true;
  const bool running = gZarnJogKey || gZarnUpdatingControls || gZarnSpindleAxisOn ||
                       gZarnSpindleDriveState || gZarnManualSpindleOn;
  return running && gZarnManualActive;
}

void AbortZarnLink() {
  if (gSpoolStreamOpen) {
    // The stream sends its abort byte and waits for the controller's report.
    gZarnUserInterrupt = -1;
    return;
  }
  if (!ZarnAbortStopsTheMotion()) return;
  // A reset inside a reset (an ESC answered by another irregular report)
  // only raises the stop request; the outer one finishes the work.
  if (gZarnAbortBusy) {
    gZarnAbortRequested = -1;
    return;
  }
  gZarnAbortBusy = 1;
  ManualControlView& view = ZarnManualView();
  view.ClearAsyncKeyStates();
  gZarnSpindleAxisOn = 0;
  const int16_t st = SendZarnStopEscape(true);
  ResetHostRunState(true);
  view.FocusCommandLine();
  gZarnManualSpindleOn = 0;
  gZarnSpindleDriveState = 0;
  gZarnSpindleDriveRpm = 0;
  view.ClearSpindleFields();
  gZarnSpindleRpmField = 0;
  gZarnCServoPending = -1;
  gZarnAbortBusy = 0;
  LoseZarnLinkWhenUnanswered(st);
}

void AbortZarnLinkCall(int16_t& status) {
  status = 0;
  AbortZarnLink();
}

void ResetZarnLinkAfterError() { ResetZarnLink(); }

namespace {

// Drops what the controller still sends of a broken exchange (a NAK's ENQ,
// the rest of a report cut short) until the line is quiet. A keep-alive
// among it says the motion still runs: it is answered, and the caller's
// stop goes out at once.
void DropZarnInputUntilQuiet() {
  for (int n = 0; n < kZarnLostEndDropLimit; ++n) {
    uint8_t b = 0;
    int16_t st = 0;
    ReceiveZarnByteWithin(b, st, kZarnLostEndQuietMs);
    if (st) return;
    if (b == kZarnSyn) {
      SendZarnByte(kZarnSyn, st);
      return;
    }
  }
}

}  // namespace

void ResetZarnLinkAfterLostEnd(int16_t endStatus) {
  // No ESC goes into an open stream or a reset already under way: neither
  // is this road's to finish.
  const bool escapes = !gSpoolStreamOpen && !gZarnAbortBusy;
  // After an end told in wrong bytes, the stop's answer read must be the
  // one to the stop.
  if (escapes && endStatus == kZarnProtocolError) DropZarnInputUntilQuiet();
  // The line went while its rest was dropped: the loss is told already, and
  // a reset now would take back the message that says so.
  if (gZarnConnected == 0) return;
  const uint32_t reports = gZarnPositionReportsRead;
  const int16_t esc = ResetZarnLink();
  // A stop answered in bytes that make no answer (a report of another
  // form, a keep-alive's rest) still found the controller there: what is
  // left of it is dropped and the position asked for as after a plain one.
  if (!escapes || (esc != 0 && esc != kZarnProtocolError)) return;
  if (esc == kZarnProtocolError) DropZarnInputUntilQuiet();
  // The controller answers the link check with its position report; a
  // report that came broken is asked for once more. The job keeps its own
  // error, whatever these exchanges give.
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (gZarnConnected == 0 || gZarnPositionReportsRead != reports) return;
    int16_t st = 0;
    SendZarnByteCheckReply(ZarnCommand::kLinkCheck, st);
    if (st != kZarnProtocolError) return;
    DropZarnInputUntilQuiet();
  }
}

// ---- Emergency stop ----------------------------------------------------------

void ShowZarnEmergencyStopAlert(int16_t& status) {
  gZarnSavedOutputFlags = gZarnOutputFlags;
  gZarnOutputFeedback = 0;
  gZarnToolOutputState = 0;
  gZarnCycleOutputState &= ~3;
  gZarnAbortRequested = -1;
  const std::string caption =
      "\n" + LoadResText(texts::kEmergencyStopPressed) + "\n" + LoadResText(texts::kWaitingForSwitchOn);
  ZarnAlertView().ShowModal(caption);
  status = kZarnEmergencyStopped;
}
