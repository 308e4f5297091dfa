// The controller byte protocol: primitives, reply evaluation and link resets.
#include "machine/link/protocol.h"

#include <cmath>

#include "core/services/error_report.h"
#include "core/text/res_text.h"
#include "startup/state.h"
#include "machine/link/connection.h"
#include "machine/link/link_env.h"
#include "machine/link/link_services.h"
#include "machine/link/reports.h"
#include "machine/link/transport.h"

namespace {

// Nested resets (an ESC answered by another irregular report) only raise the
// stop request; the outer reset finishes the work.
int gResetDepth = 0;

void SendBytes(const uint8_t* bytes, size_t count, int16_t& status) {
  int16_t st = 0;
  WriteZarnBytes(bytes, count, st);
  if (st == kZarnWriteOk)
    status = 0;
  else if (st == kZarnWriteRefused)
    status = kZarnStopped;
  else
    status = kZarnSendFailed;
}

// The silence a wait without a time-out of its own accepts.
bool WatchdogExpired(int64_t lastByteAt) {
  return gZarnLinkWatchdogMs > 0 && ZarnTickCount() - lastByteAt >= gZarnLinkWatchdogMs;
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
  if (status == kZarnSendFailed && ZarnManualView().IsVisible())
    ZarnManualView().ShowMachineErrorBox(5, 0, LoadResText(3770));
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
  LinkExchangeScope scope;
  status = 0;
  const int64_t start = ZarnTickCount();
  const int64_t limit = static_cast<int64_t>(seconds) * 1000;
  for (;;) {
    if (TakeByte(byte)) return;
    if (ZarnTickCount() - start >= limit) {
      byte = 0;
      status = kZarnTimeout;
      return;
    }
    LinkYield();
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
  LinkExchangeScope scope;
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
    LinkYield();
  }
}

// ---- Reply evaluation --------------------------------------------------------

void ReadZarnEscapeStatus(ZarnEscapeRule rule, int16_t& status) {
  status = 0;
  if (ZarnIsNewest()) {
    ReadZarnStatusAfterEscape(status);
    return;
  }
  const bool secondByte = ZarnHas(8) && rule != ZarnEscapeRule::kSpindleDone;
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
      if (ZarnIsNewest()) ResetZarnLinkAfterError();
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
        status = kZarnProtocolError;
        return;
    }
    if (attempt + 1 >= kZarnMaxCommandRepeats) {
      status = kZarnProtocolError;
      return;
    }
  }
}

void WaitZarnCommandDone(int16_t& status) {
  LinkExchangeScope scope;
  status = 0;
  int64_t lastByteAt = ZarnTickCount();
  bool done = false;
  do {
    LinkYield();
    uint8_t b = 0;
    if (TakeByte(b)) {
      switch (b) {
        case kZarnEsc:
          ReadZarnEscapeStatus(ZarnEscapeRule::kCommandDone, status);
          break;
        case kZarnSpace:
          ReadZarnPositionReport(status);
          if (status == 0) {
            ExpectZarnByte(kZarnEnq, status);
            done = status == 0;
          }
          break;
        case kZarnSyn:
          // The controller asks whether the host is still there.
          SendZarnByte(kZarnSyn, status);
          break;
        default:
          status = kZarnProtocolError;
          break;
      }
      lastByteAt = ZarnTickCount();
    } else if (WatchdogExpired(lastByteAt)) {
      status = kZarnTimeout;
    }
    if (gZarnUserInterrupt) {
      AbortZarnLink();
      return;
    }
  } while (!done && !gZarnAbortRequested && status == 0);
  if (gZarnUserInterrupt || gZarnAbortRequested) ResetZarnLinkAfterError();
}

void WaitZarnSpindleDone(int16_t& status) {
  LinkExchangeScope scope;
  status = 0;
  int64_t lastByteAt = ZarnTickCount();
  bool done = false;
  do {
    LinkYield();
    uint8_t b = 0;
    if (TakeByte(b)) {
      switch (b) {
        case kZarnEnq:
          done = true;
          break;
        case kZarnEsc:
          ReadZarnEscapeStatus(ZarnEscapeRule::kSpindleDone, status);
          break;
        case kZarnSpace:
          ReadZarnPositionReport(status);
          if (status == 0) {
            ExpectZarnByte(kZarnEnq, status);
            done = status == 0;
          }
          break;
        default:
          status = kZarnProtocolError;
          break;
      }
      lastByteAt = ZarnTickCount();
    } else {
      if (gZarnUserInterrupt) AbortZarnLink();
      if (WatchdogExpired(lastByteAt)) status = kZarnTimeout;
    }
  } while (!done && !gZarnAbortRequested && status == 0);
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

void SendByteAndEvaluate(uint8_t value, bool timed, int16_t& status) {
  status = 0;
  if (value == kZarnEsc) gZarnCServoPending = -1;
  SendZarnByte(value, status);
  if (status == 0) {
    if (timed) {
      uint8_t reply = 0;
      ReceiveZarnByte(reply, status, 1);
      if (status == 0) EvaluateSingleReply(reply, status);
    } else {
      int16_t reply = 0;
      WaitZarnByte(reply, status);
      if (status == 0) EvaluateSingleReply(static_cast<uint8_t>(reply), status);
    }
  }
  ZarnManualView().ShowRealFeed(0);
}

}  // namespace

void SendZarnByteCheckReply(uint8_t value, int16_t& status) { SendByteAndEvaluate(value, false, status); }

void SendZarnByteTimedReply(uint8_t value, int16_t& status) { SendByteAndEvaluate(value, true, status); }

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
      if (status == 0 && ZarnHas(4)) {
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

// ---- Abort and reset ---------------------------------------------------------

void AbortZarnLink() {
  const bool running = gZarnJogKey || gZarnUpdatingControls || gZarnSpindleAxisOn ||
                       gZarnSpindleDriveState || gZarnManualSpindleOn;
  if (!running || !gZarnManualActive) return;
  if (gResetDepth > 0) {
    gZarnAbortRequested = -1;
    return;
  }
  ++gResetDepth;
  gZarnAbortBusy = 1;
  ManualControlView& view = ZarnManualView();
  view.ClearAsyncKeyStates();
  gZarnSpindleAxisOn = 0;
  int16_t st = 0;
  SendZarnByteCheckReply(kZarnEsc, st);
  if (st == kZarnTimeout) {
    DrainZarnSerialInput();
    SendZarnByte(kZarnEsc, st);
  }
  ResetHostRunState(true);
  view.FocusCommandLine();
  gZarnManualSpindleOn = 0;
  gZarnSpindleDriveState = 0;
  gZarnSpindleDriveRpm = 0;
  view.ClearSpindleFields();
  gZarnCServoPending = -1;
  gZarnAbortBusy = 0;
  --gResetDepth;
}

void AbortZarnLinkCall(int16_t& status) {
  status = 0;
  AbortZarnLink();
}

void ResetZarnLinkAfterError() {
  if (gResetDepth > 0) {
    gZarnAbortRequested = -1;
    return;
  }
  ++gResetDepth;
  gZarnAbortBusy = 1;
  ManualControlView& view = ZarnManualView();
  view.ClearAsyncKeyStates();
  gZarnSpindleAxisOn = 0;
  int16_t st = 0;
  SendZarnByteCheckReply(kZarnEsc, st);
  ResetHostRunState(false);
  gZarnCServoPending = -1;
  gZarnAbortBusy = 0;
  view.UncheckHandwheel();
  --gResetDepth;
}

// ---- Emergency stop ----------------------------------------------------------

void ShowZarnEmergencyStopAlert(int16_t& status) {
  gZarnSavedOutputFlags = gZarnOutputFlags;
  gZarnOutputFeedback = 0;
  gZarnToolOutputState = 0;
  gZarnCycleOutputState &= ~3;
  gZarnAbortRequested = -1;
  const std::string caption = "\n" + LoadResText(3764) + "\n" + LoadResText(3765);
  ZarnAlertView().ShowModal(caption);
  status = kZarnEmergencyStopped;
}

void RunZarnEmergencyStopAlertWait() {
  LinkExchangeScope scope;
  ClearZarnIoBuffers();
  SendProductionServerStatus(kStatusError, LoadResText(3764));
  int64_t lastBeep = ZarnTickCount();
  for (;;) {
    int16_t st = 0;
    SendZarnByte(kZarnEnq, st);
    uint8_t reply = 0;
    ReceiveZarnByte(reply, st, 1);
    // ACK (or CAN) while the switch is pressed; ENQ once it is released.
    if (st == 0 && reply != kZarnAck && reply != kZarnCan) break;
    if (ZarnTickCount() - lastBeep >= 2000) {
      ZarnAlertView().Beep();
      lastBeep = ZarnTickCount();
    }
  }
  const int64_t start = ZarnTickCount();
  while (ZarnTickCount() - start < 2000) LinkYield();
  ClearZarnIoBuffers();
  ConnectZarnController();
  int16_t st = 0;
  ResetZarnMachiningTime(st);
  SendProductionServerStatus(kStatusManual, "");
}
