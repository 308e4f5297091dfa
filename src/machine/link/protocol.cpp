// The controller byte protocol: primitives, reply evaluation, reports,
// resynchronisation and link resets. Below it only the transport and the
// pure report decoding.
#include "machine/link/protocol.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/mode_state.h"
#include "core/services/error_report.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "machine/link/link_env.h"
#include "machine/link/reports.h"
#include "machine/link/transport.h"
#include "machine/ports.h"
#include "machine/settings_names.h"
#include "machine/spool/spool_state.h"
#include "machine/state.h"
#include "startup/state.h"

namespace {

int16_t ResetZarnLink();

void SendBytes(const uint8_t* bytes, size_t count, int16_t& status) {
  int16_t st = 0;
  WriteZarnBytes(bytes, count, st);
  status = st == kZarnWriteOk ? 0 : kZarnSendFailed;
}

// The silence a wait without a time-out of its own accepts.
bool WatchdogExpired(int64_t lastByteAt) {
  return gZarnLinkWatchdogMs > 0 && ZarnTickCount() - lastByteAt >= gZarnLinkWatchdogMs;
}

// What a wait does when no byte came: true (status set) when it must end
// because of a stop request or a line that has gone.
bool WaitEnds(int64_t linkMs, int16_t& status) {
  if (TakeZarnStop(status)) return true;
  if (!AwaitZarnInput(linkMs)) {
    MarkZarnLinkLost();
    status = kZarnSendFailed;
    return true;
  }
  return TakeZarnStop(status);
}

bool TakeByte(uint8_t& byte) {
  int16_t st = 0;
  if (GetZarnBytesAvailable(st) <= 0) return false;
  byte = ReadZarnInput(st);
  return true;
}

// Steps 4 to 7 of the abort, shared with the reset after an error.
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

}  // namespace

// ---- Value senders -----------------------------------------------------------

void SendZarnByte(int32_t value, int16_t& status) {
  const uint8_t b = static_cast<uint8_t>(value & 0xFF);
  SendBytes(&b, 1, status);
  if (status == kZarnSendFailed) ShowZarnSendFailure();
}

void ShowZarnSendFailure() {
  if (gZarnLinkLossShown || !ZarnManualView().IsVisible()) return;
  // Marked before the box, which holds this thread until it is answered:
  // a stop that ends the wait sends its ESC without a second box.
  gZarnLinkLossShown = true;
  ZarnManualView().ShowMachineErrorBox(5, 0, LoadResText(texts::kCommunicationError));
}

void SendZarnInt16(int16_t value, int16_t& status) {
  const uint16_t v = static_cast<uint16_t>(value);
  const uint8_t b[2] = {static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)};
  SendBytes(b, 2, status);
}

void SendZarnUInt16(int32_t value, int16_t& status) {
  const uint16_t v = static_cast<uint16_t>(value);
  const uint8_t b[2] = {static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)};
  SendBytes(b, 2, status);
}

void SendZarnInt24(int32_t value, int16_t& status) {
  const uint32_t v = static_cast<uint32_t>(value) & 0xFFFFFF;
  const uint8_t b[3] = {static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8),
                        static_cast<uint8_t>(v)};
  SendBytes(b, 3, status);
}

void SendZarnUInt32(double value, int16_t& status) {
  // Rounded first, so a remainder that rounds up carries into the higher bytes.
  constexpr double kWrap = 4294967296.0;
  double v = std::fmod(std::nearbyint(value), kWrap);
  if (v < 0) v += kWrap;
  const uint32_t u = static_cast<uint32_t>(static_cast<uint64_t>(v) & 0xFFFFFFFFu);
  const uint8_t b[4] = {static_cast<uint8_t>(u >> 24), static_cast<uint8_t>(u >> 16),
                        static_cast<uint8_t>(u >> 8), static_cast<uint8_t>(u)};
  SendBytes(b, 4, status);
}

// ---- Receivers ---------------------------------------------------------------

void ReceiveZarnByte(uint8_t& byte, int16_t& status, int16_t seconds) {
  status = 0;
  const int64_t start = ZarnTickCount();
  const int64_t limit = static_cast<int64_t>(seconds) * 1000;
  for (;;) {
    if (TakeByte(byte)) return;
    const int64_t left = limit - (ZarnTickCount() - start);
    if (left <= 0) {
      byte = 0;
      status = kZarnTimeout;
      return;
    }
    if (WaitEnds(left, status)) {
      byte = 0;
      return;
    }
  }
}

void ReceiveZarnByteAsLong(int32_t& value, int16_t& status, int16_t seconds) {
  uint8_t b = 0;
  ReceiveZarnByte(b, status, seconds);
  value = b;
}

void ReceiveZarnByteAsDouble(double& value, int16_t& status, int16_t seconds) {
  uint8_t b = 0;
  ReceiveZarnByte(b, status, seconds);
  value = b;
}

void WaitZarnByte(int16_t& value, int16_t& status) {
  status = 0;
  const int64_t start = ZarnTickCount();
  for (;;) {
    uint8_t b = 0;
    if (TakeByte(b)) {
      value = b;
      return;
    }
    if (WatchdogExpired(start)) {
      value = 0;
      status = kZarnTimeout;
      return;
    }
    if (WaitEnds(gZarnLinkWatchdogMs > 0 ? gZarnLinkWatchdogMs : 50, status)) {
      value = 0;
      return;
    }
  }
}

// ---- Reply evaluation --------------------------------------------------------

void ReadZarnEscapeStatus(ZarnEscapeRule rule, int16_t& status) {
  status = 0;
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
  if (secondByte && s == 15) {
    ExpectZarnByte(kZarnEnq, status);
    if (status == 0) status = static_cast<int16_t>(e + 140);
    return;
  }
  if (s & 8) {
    ExpectZarnByte(kZarnEnq, status);
    if (status) return;
    if (rule != ZarnEscapeRule::kReply && (s & 7) == 7)
      status = static_cast<int16_t>(s / 16);
    else
      status = static_cast<int16_t>(14 - (s & 7));
    return;
  }
  // Bit 3 clear: the emergency-stop switch. The caller stops; a run needs an
  // explicit restart after the alert.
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

}  // namespace

void ExpectZarnByte(uint8_t expected, int16_t& status) {
  uint8_t b = 0;
  ReceiveZarnByte(b, status, 1);
  if (status) return;
  if (b == expected || b == kZarnEnq) return;
  switch (b) {
    case kZarnEsc:
      ReadZarnEscapeStatus(ZarnEscapeRule::kReply, status);
      // A report that ends without a number still is not the expected byte.
      if (status == 0) status = kZarnStopped;
      return;
    case kZarnSpace:
      // The report stands in for the expected byte.
      ReadZarnPositionReport(status);
      if (status == 0) ExpectZarnByte(kZarnEnq, status);
      return;
    case kZarnCan: {
      int16_t st = 0;
      ResyncZarnLink(st);
      status = st == kZarnEmergencyStopped ? st : kZarnProtocolError;
      return;
    }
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

namespace {

void EvaluateSingleReply(uint8_t reply, int16_t& status) {
  switch (reply) {
    case kZarnEnq:
      return;
    case kZarnCan: {
      int16_t st = 0;
      ResyncZarnLink(st);
      status = st == kZarnEmergencyStopped ? st : kZarnProtocolError;
      return;
    }
    case kZarnEsc:
      ReadZarnEscapeStatus(ZarnEscapeRule::kReply, status);
      return;
    case kZarnSpace:
      ReadZarnPositionReport(status);
      if (status == 0) ExpectZarnByte(kZarnEnq, status);
      return;
    default:
      status = kZarnProtocolError;
      return;
  }
}

// One control byte and its one reply, awaited for the reply time of a byte:
// the controller answers a control byte at once (a stop's report, ENQ), so
// a longer silence is a controller that has gone, never one still busy.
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
    ReceiveZarnByte(reply, status, 1);
    if (status) break;
    if (value == kZarnEsc && reply == kZarnSyn) {
      if (attempt + 1 < kZarnMaxCommandRepeats) continue;
      status = kZarnProtocolError;
      break;
    }
    EvaluateSingleReply(reply, status);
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

void ResyncZarnLink(int16_t& status) {
  status = 0;
  ClearZarnIoBuffers();
  SendZarnByte(kZarnDc1, status);
  if (status) return;
  uint8_t reply = 0;
  ReceiveZarnByte(reply, status, 1);
  if (status) return;
  switch (reply) {
    case kZarnAck:
      ExpectZarnByte(kZarnEnq, status);
      return;
    case kZarnCan: {
      SendZarnByte(kZarnEnq, status);
      if (status) return;
      uint8_t second = 0;
      ReceiveZarnByte(second, status, 1);
      if (status) return;
      if (second == kZarnAck) {
        // The emergency-stop switch is pressed.
        ShowZarnEmergencyStopAlert(status);
        status = kZarnEmergencyStopped;
      } else if (second == kZarnCan) {
        uint8_t third = 0;
        ReceiveZarnByte(third, status, 1);
        if (status) return;
        if (third == kZarnSpace)
          ReadZarnPositionReport(status);
        else
          status = kZarnProtocolError;
      }
      return;
    }
    case kZarnEsc: {
      uint8_t code = 0;
      ReceiveZarnByte(code, status, 1);
      if (status) return;
      ExpectZarnByte(kZarnEnq, status);
      if (status) return;
      if (code != 1 && code != 3 && code != 5 && code != 7) {
        status = kZarnProtocolError;
        return;
      }
      // The controller has restarted: give it back its state.
      SetZarnAxisPositions(status);
      if (status == 0) UploadZarnTravelLimits(status);
      if (status == 0 && ZarnHas(kCapIntermediate)) {
        ZarnUploads().SendZarnBitMask239(gTurnRampIndex, status);
        if (status == 0) ZarnUploads().UploadZarnRampTable(gMoveRampIndex, status);
      }
      return;
    }
    default:
      status = kZarnProtocolError;
      return;
  }
}

namespace {

// Position in hundredths of a millimetre to motor steps, rounded half up.
int32_t InSteps(int32_t hundredths, int axis) {
  return static_cast<int32_t>(
      std::floor(static_cast<double>(hundredths) / gAxisTravelPerStep[static_cast<size_t>(axis)] + 0.5));
}

void SendValues24(std::initializer_list<int32_t> values, int16_t& status) {
  for (int32_t v : values) {
    SendZarnInt24(v, status);
    if (status) return;
  }
}

bool MeasuringSystemActive() {
  return ZarnIsNewest() && gWegmessActive == 1 && gZarnServiceCode == 1;
}

// Steps to hundredths of a millimetre: Int(steps x AxisFactor + 0.5).
int32_t StepsToHundredths(int32_t steps, float factor) {
  return static_cast<int32_t>(std::floor(static_cast<double>(steps) * factor + 0.5));
}

}  // namespace

namespace {
int16_t ResetZarnLink();
}  // namespace

// ---- Reports -----------------------------------------------------------------

void ReadZarnPositionReport(int16_t& status) {
  status = 0;
  SendZarnByte(kZarnSyn, status);
  if (status) return;
  const bool measuring = MeasuringSystemActive();
  const size_t need = ZarnPositionReportLength(gZarnFeatureFlags, measuring);
  std::vector<uint8_t> bytes;
  bytes.reserve(need);
  for (size_t i = 0; i < need; ++i) {
    uint8_t b = 0;
    int16_t st = 0;
    ReceiveZarnByte(b, st, 1);
    if (st) break;
    bytes.push_back(b);
  }
  int16_t ackStatus = 0;
  SendZarnByte(kZarnAck, ackStatus);
  PositionReport r;
  if (!DecodePositionReport(bytes.data(), bytes.size(), gZarnFeatureFlags, measuring, r)) {
    status = kZarnProtocolError;
    return;
  }
  if (ackStatus) {
    status = ackStatus;
    return;
  }

  const auto& v = r.values;
  if (ZarnIsNewest()) {
    for (int i = 0; i < 5; ++i) {
      if (v[i] != gZarnStepPos[i] && i < 4) gZarnPrevStepPos[i] = gZarnStepPos[i];
      gZarnStepPos[i] = v[i];
    }
  } else if (ZarnHas(kCapIntermediate)) {
    for (int i = 0; i < 4; ++i) gZarnStepPos[i] = v[i];
  }

  int32_t pos[3] = {v[0], v[1], v[2]};
  if (ZarnHas(kCapNewest | kCapIntermediate | kCapGeneration108))
    for (int i = 0; i < 3; ++i) pos[i] = StepsToHundredths(v[i], gAxisTravelPerStep[i]);

  ZarnShownPosition shown;
  shown.turning = gMachineIsLathe != 0;
  shown.measuring = measuring;
  if (measuring) {
    float m[3] = {0, 0, 0};
    ConvertZarnEncoderCounts(r.encoder[0], r.encoder[1], r.encoder[2], m[0], m[1], m[2]);
    gZarnMeasuredPos = {m[0], m[1], m[2]};
    shown.measured = {m[0], m[1], m[2]};
  }
  TakeZarnMachinePositionXYZ(pos, shown);
  if (r.axes >= 4 && std::abs(v[3]) <= gZarnAxisTravel[3]) {
    gZarnMachinePos[3] = v[3];
    shown.hasU = true;
    shown.u = std::floor((static_cast<double>(v[3]) - gWorkZeroU) * gAxisTravelPerStep[3] + 0.5);
  }
  if (ZarnIsNewest()) {
    gZarnMachinePos[4] = v[4];
    if (!gZarnManualSpindleOn && !gZarnCAxisSpindleMode) {
      shown.hasC = true;
      shown.c = (static_cast<double>(v[4]) - gWorkZeroC) * gZarnCAxisAnglePerStep;
    }
  }
  shown.hasA = true;
  ZarnManualView().ShowZarnPosition(shown);
  if (ZarnHas(kCapNewest | kCapIntermediate)) gZarnSpoolPos = gZarnMachinePos;
}

void ReadZarnStatusAfterEscape(int16_t& status) {
  status = 0;
  uint8_t raw[9] = {};
  for (uint8_t& b : raw) {
    ReceiveZarnByte(b, status, 1);
    if (status) {
      ResetZarnLinkAfterError();
      return;
    }
  }
  StatusBlock block;
  DecodeStatusBlock(raw, sizeof raw, block);
  gZarnStatusBytes = block.bytes;
  uint8_t next = 0;
  ReceiveZarnByte(next, status, 1);
  if (status) {
    ResetZarnLinkAfterError();
    return;
  }
  if (next != kZarnSpace) {
    ResetZarnLinkAfterError();
    status = kZarnProtocolError;
    return;
  }
  ReadZarnPositionReport(status);
  if (status) {
    ResetZarnLinkAfterError();
    return;
  }
  if (gZarnStatusBytes[0] & 2) {
    // The stop answers the host's own ESC: nothing to report. A controller
    // whose emergency-stop switch made the stop refuses the reset's ESC, and
    // the resynchronisation shows the alert: the caller then stops as after
    // the older generations' emergency stop.
    status = ResetZarnLink() == kZarnEmergencyStopped ? kZarnEmergencyStopped : 0;
    return;
  }
  ExpectZarnByte(kZarnEnq, status);
  if (status) {
    if (status == kZarnTimeout) ResetZarnLinkAfterError();
    return;
  }
  status = kZarnStopReport;
  gZarnCServoPending = -1;
}

// ---- Uploads that restore a restarted controller ------------------------------

void SetZarnAxisPositions(int16_t& status) {
  SendZarnCommand(ZarnCommand::kSetAxisPositions, kZarnSyn, status, 1);
  if (status) return;
  const auto& p = gZarnMachinePos;
  if (ZarnIsNewest())
    SendValues24({InSteps(p[0], 0), InSteps(p[1], 1), InSteps(p[2], 2), p[3], p[4]}, status);
  else if (ZarnHas(kCapIntermediate))
    SendValues24({InSteps(p[0], 0), InSteps(p[1], 1), InSteps(p[2], 2), p[3]}, status);
  else if (ZarnHas(kCapGeneration108))
    SendValues24({InSteps(p[0], 0), InSteps(p[1], 1), InSteps(p[2], 2)}, status);
  else if (ZarnHas(kCapFourthAxis))
    SendValues24({p[0], p[1], p[2], p[3]}, status);
  else
    SendValues24({p[0], p[1], p[2]}, status);
  if (status) return;
  ExpectZarnByte(kZarnAck, status);
  if (status == 0) ExpectZarnByte(kZarnEnq, status);
}

void UploadZarnTravelLimits(int16_t& status) {
  SendZarnCommand(ZarnCommand::kUploadTravelLimits, kZarnSyn, status, 1);
  if (status) return;
  const auto& t = gZarnAxisTravel;
  const bool endSwitchByte = ZarnHas(kCapEndSwitchByte);
  if (ZarnIsNewest()) {
    SendValues24({0, InSteps(t[0], 0), 0, InSteps(t[1], 1), 0, InSteps(t[2], 2), 0, t[3], 0, t[4]},
                 status);
    if (status == 0 && endSwitchByte) SendZarnByte(gReferenceDirections & 0xFF, status);
  } else if (ZarnHas(kCapIntermediate)) {
    SendValues24({InSteps(t[0], 0), InSteps(t[1], 1), InSteps(t[2], 2), t[3]}, status);
    if (status == 0 && endSwitchByte) SendZarnByte(gReferenceDirections & 0xFF, status);
  } else if (ZarnHas(kCapFourthAxis)) {
    SendValues24({t[0], t[1], t[2], t[3]}, status);
  } else if (ZarnHas(kCapGeneration108)) {
    SendValues24({InSteps(t[0], 0), InSteps(t[1], 1), InSteps(t[2], 2)}, status);
  } else {
    SendValues24({0, t[0], 0, t[1], 0, t[2]}, status);
  }
  if (status) return;
  ExpectZarnByte(kZarnAck, status);
  if (status == 0) ExpectZarnByte(kZarnEnq, status);
}

// ---- Stop requests and a lost link -----------------------------------------------

namespace {

// State "not connected"; the window is told when asked to or when the link
// was up until now.
void LoseZarnLink(bool show) {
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

// ResetZarnLinkAfterError with the status of its ESC (0 when a reset was
// already under way and none was sent).
int16_t ResetZarnLink() {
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

}  // namespace

bool TakeZarnStop(int16_t& status) {
  const ZarnStopKind kind = TakeZarnStopRequest();
  if (kind == ZarnStopKind::kNone) return false;
  if (gSpoolStreamOpen) {
    // Inside a spool stream an ESC would be read as a packet: the stream
    // turns the request into its abort byte instead, and the wait goes on.
    gZarnUserInterrupt = -1;
    return false;
  }
  int16_t esc = 0;
  if (kind == ZarnStopKind::kEscapeAbort) {
    esc = SendZarnStopEscape(true);
    gZarnAbortRequested = -1;
    LoseZarnLinkWhenUnanswered(esc);
  } else {
    esc = ResetZarnLink();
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

// After a stop's reset, whose display shows a usable machine again: a
// controller that never answered the ESC has fallen silent, so the link is
// lost and the window says so, even when the link was already given up
// during the stop (the emergency-stop alert may have); a line that could
// not carry the ESC is lost as a hung-up line is.
void LoseZarnLinkWhenUnanswered(int16_t escStatus) {
  if (escStatus == kZarnTimeout || escStatus == kZarnSendFailed) LoseZarnLink(escStatus == kZarnTimeout);
}

// ---- Abort and reset ---------------------------------------------------------

void AbortZarnLink() {
  if (gSpoolStreamOpen) {
    // The stream sends its abort byte and waits for the controller's report.
    gZarnUserInterrupt = -1;
    return;
  }
  const bool running = gZarnJogKey || gZarnUpdatingControls || gZarnSpindleAxisOn ||
                       gZarnSpindleDriveState || gZarnManualSpindleOn;
  if (!running || !gZarnManualActive) return;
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

void TakeZarnMachinePositionXYZ(const int32_t pos[3], ZarnShownPosition& shown) {
  // A position beyond the travel is a misread report: neither kept nor shown.
  if (std::abs(pos[0]) <= gZarnAxisTravel[0]) {
    gZarnMachinePos[0] = pos[0];
    shown.hasX = true;
    shown.x = static_cast<double>(pos[0]) - gWorkZeroX;
  }
  if (std::abs(pos[1]) <= gZarnAxisTravel[1]) {
    gZarnMachinePos[1] = pos[1];
    shown.hasY = true;
    shown.y = static_cast<double>(pos[1]) - gWorkZeroY;
  }
  if (std::abs(pos[2]) <= gZarnAxisTravel[2]) {
    gZarnMachinePos[2] = pos[2];
    shown.hasZ = true;
    shown.z = static_cast<double>(gWorkZeroZ) - std::abs(pos[2]);
  }
}
