// Connection and controller identification, the emergency-stop alert's
// wait, the link check and the manual-control window's idle loop.
#include "machine/link/connection.h"

#include <cmath>

#include "core/services/error_report.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "machine/link/link_env.h"
#include "machine/link/protocol.h"
#include "machine/link/reports.h"
#include "machine/link/serial_ports.h"
#include "machine/link/transport.h"
#include "machine/ports.h"
#include "machine/settings_names.h"
#include "machine/spool/spool_state.h"
#include "machine/state.h"
#include "startup/state.h"

namespace {

// A status that a stop or emergency-stop request gave.
bool IsStop(int16_t status) { return status == kZarnStopped || status == kZarnEmergencyStopped; }

// Step 5.4 of the handshake (also after a restart): the drive uploads of the
// newest generation.
void UploadNewestDriveParameters(int16_t& status) {
  ZarnConnectionUploads& up = ZarnUploads();
  up.UploadZarnRampTable(gMoveRampIndex, status);
  if (status == 0) up.UploadZarnCAxisServo(status);
  if (status == 0) up.UploadZarnEndSwitches(status);
  if (status == 0) up.UploadZarnEndLevels(status);
  if (status == 0) up.UploadZarnMeasureSystem(status);
  if (status == 0) up.UploadZarnHighPowerCAxisType(status);
}

void UploadRampsOfCapability4(int16_t& status) {
  ZarnUploads().SendZarnBitMask239(gTurnRampIndex, status);
  if (status == 0) ZarnUploads().UploadZarnRampTable(gMoveRampIndex, status);
}

void AfterHandshake(int16_t& status) {
  ZarnConnectionUploads& up = ZarnUploads();
  if (ZarnIsNewest()) {
    up.UploadZarnAxisConfig(status);
    if (status == 0) up.QueryZarnCAxis(status);
  }
  if (status == 0) UploadZarnTravelLimits(status);
  if (status) return;
  if (ZarnHas(kCapIntermediate))
    UploadRampsOfCapability4(status);
  else if (ZarnIsNewest())
    UploadNewestDriveParameters(status);
}

void AfterRestart(uint8_t code, int16_t& status) {
  ZarnConnectionUploads& up = ZarnUploads();
  switch (code & 7) {
    case 1:
    case 3:
    case 5:
    case 7:
      if (const int16_t version = QueryZarnVersion(); IsStop(version)) {
        status = version;
        return;
      }
      if (ZarnIsNewest()) {
        up.UploadZarnAxisConfig(status);
        if (status == 0) up.QueryZarnCAxis(status);
        if (status == 0) ResetZarnMachiningTime(status);
      }
      if (status == 0) SetZarnAxisPositions(status);
      if (status == 0 && ZarnIsNewest()) up.PresetZarnEncoderCounters(status);
      if (status == 0) UploadZarnTravelLimits(status);
      if (status) return;
      if (ZarnHas(kCapIntermediate)) {
        UploadRampsOfCapability4(status);
        if (status == 0 && ZarnHas(kCapMemory | kCapProgramMemory)) {
          if (!(code & 8)) {
            gZarnMemoryState = 1;
            gZarnFeatureFlags &= ~(kCapMemory | kCapProgramMemory);
          } else if (code & 16) {
            gZarnMemoryState = 2;
            gZarnFeatureFlags &= ~(kCapMemory | kCapProgramMemory);
          }
        }
      } else if (ZarnIsNewest()) {
        UploadNewestDriveParameters(status);
      }
      return;
    case 2: {
      uint8_t b = 0;
      ReceiveZarnByte(b, status, 1);
      if (status == 0 && b == kZarnEsc) ReadZarnStatusAfterEscape(status);
      return;
    }
    default:
      return;
  }
}

}  // namespace

int32_t ZarnFlagsOfVersion(int32_t code) {
  switch (code) {
    case 102: return 0x0001;
    case 103: return 0x0002;
    case 104: return 0x0003;
    case 105: return 0x0007;
    case 106: return 0x0017;
    case 107: return 0x001F;
    case 108: return 0x0020;
    case 109: return 0x0057;
    case 110: return 0x0097;
    case 111: return 0x00D7;
    case 112: return 0x0317;
    case 200: return 0x0617;
    case 201: return 0x0697;
    case 210: return 0x0E17;
    case 211: return 0x0E97;
    case 220: return 0x1E17;
    case 221: return 0x1E97;
    default: break;
  }
  if (code >= 500 && code <= 599) return 0x3E83;
  if (code >= 600 && code <= 699) return 0x7E83;
  return 0;
}

bool MatchesZarnSlaveVersion(uint16_t word) {
  return word == 0 || (word & 0xFF) == gZarnMasterVersion[0];
}

int16_t QueryZarnVersion() {
  gZarnVersionCode = 0;
  gZarnFeatureFlags = 0;
  // The version query runs only for controller tables of the small kinds,
  // those whose first TablePara value is 8 or less.
  if (gSerialPort > 8) return 0;
  int16_t st = 0;
  SendZarnByte(ZarnCommand::kQueryVersion, st);
  if (st) return st;
  uint8_t reply = 0;
  ReceiveZarnByte(reply, st, 1);
  if (st) return st;
  if (reply == kZarnAck) {
    uint8_t a = 0, b = 0;
    SendZarnByte(kZarnSyn, st);
    if (st == 0) ReceiveZarnByte(a, st, 1);
    if (st == 0) ReceiveZarnByte(b, st, 1);
    if (st == 0) SendZarnByte(kZarnAck, st);
    if (st == 0) ExpectZarnByte(kZarnEnq, st);
    if (st) return st;
    gZarnVersionCode = static_cast<int16_t>(a * 100 + b);
    gZarnFeatureFlags = ZarnFlagsOfVersion(gZarnVersionCode);
  } else {
    if (reply == kZarnNak) ExpectZarnByte(kZarnEnq, st);
    return st;
  }
  if (!ZarnIsNewest()) return 0;

  uint8_t block[20] = {};
  SendZarnByte(ZarnCommand::kReadInformationBlock, st);
  if (st) return st;
  uint8_t ignored = 0;
  ReceiveZarnByte(ignored, st, 1);
  if (st == 0) SendZarnByte(kZarnSyn, st);
  for (int i = 0; i < 20 && st == 0; ++i) ReceiveZarnByte(block[i], st, 1);
  if (st == 0) SendZarnByte(kZarnAck, st);
  if (st == 0) ExpectZarnByte(kZarnEnq, st);
  gZarnMasterVersion = {block[0], block[1]};
  gZarnHardwareVersion = {block[2], block[3]};
  if (st) return st;
  for (int i = 0; i < 8; ++i) {
    const uint8_t low = block[4 + 2 * i], high = block[5 + 2 * i];
    gZarnSlaveVersions[i] = low == 255 ? 0 : static_cast<uint16_t>(high * 256 + low);
  }
  return 0;
}

void ResetZarnMachiningTime(int16_t& status) {
  if (!ZarnIsNewest()) return;
  ZarnUploads().ClearZarnMachiningTime(status);
  // The running total counts on from the stored one, now 0.
  ZarnManualView().RestartMachiningTime(gMachiningTime);
}

int16_t ConnectZarnController() {
  ManualControlView& view = ZarnManualView();
  if (gZarnAlwaysOpenManual) {
    // The manual window may open, but nothing runs and the window says so.
    gZarnFeatureFlags = 0x2601;
    gZarnConnected = 2;
    view.ShowMachineMessage(3);
    return 0;
  }
  if (!OpenUsbHidDevice(kZarnUsbVendorId, kZarnUsbProductId, 1, LoadResText(texts::kOnlyOneZarnAtATime)))
    gZarnUsbHandle = {0, 0};

  int16_t status = 0;
  gZarnMemoryState = 0;
  SendZarnByte(kZarnDc1, status);
  uint8_t reply = 0;
  if (status == 0) ReceiveZarnByte(reply, status, 1);
  if (status == 0) {
    switch (reply) {
      case kZarnAck:
        ExpectZarnByte(kZarnEnq, status);
        gZarnJogKey = 0;
        if (status) break;
        if (const int16_t version = QueryZarnVersion(); IsStop(version)) {
          status = version;
          break;
        }
        // Stops anything the controller still runs.
        SendZarnByteCheckReply(kZarnEsc, status);
        if (status == 0) AfterHandshake(status);
        break;
      case kZarnCan:
        if (const int16_t version = QueryZarnVersion(); IsStop(version))
          status = version;
        else
          ResyncZarnLink(status);
        break;
      case kZarnEsc: {
        // The controller has restarted.
        uint8_t code = 0;
        ReceiveZarnByte(code, status, 1);
        if (status == 0) ExpectZarnByte(kZarnEnq, status);
        if (status == 0) AfterRestart(code, status);
        break;
      }
      default:
        status = 1;
        break;
    }
  }

  if (status) {
    gZarnConnected = 0;
    if (gZarnManualWindowOpen == 1) gZarnLinkUp = 0;
    if (gZarnManualActive) {
      AbortZarnLink();
      view.DisableManualControls(2);
      view.ShowMachineMessage(3);
      gZarnManualActive = 0;
    }
    return status;
  }
  // The controller answers again: the next loss is told anew.
  gZarnLinkLossShown = false;
  gZarnLineHungUp = false;
  // Every generation that completed the handshake may run programs; the
  // newest only with the hardware that says it is ready.
  if (ZarnIsNewest())
    gZarnConnected = gZarnHardwareVersion[0] == 2 ? -1 : 2;
  else
    gZarnConnected = -1;
  int16_t st = 0;
  SendZarnByteCheckReply(kZarnEsc, st);
  if (st) gZarnConnected = 2;
  // The controller took the position kept (command 45 after its restart),
  // or counts on from its own: either may be off the machine's when the
  // line went while an axis moved. Said once; nothing is refused.
  if (gZarnConnected != 0 && !IsStop(st)) TellZarnPositionUnknown();
  return IsStop(st) ? st : 0;
}

void RunZarnEmergencyStopAlertWait(int16_t& status) {
  status = 0;
  EmergencyStopAlertView& alert = ZarnAlertView();
  ClearZarnIoBuffers();
  SendProductionServerStatus(kStatusError, LoadResText(texts::kEmergencyStopPressed));
  int64_t lastBeep = ZarnTickCount();
  int64_t lastAnswer = lastBeep;
  bool noAnswerShown = false;
  for (;;) {
    int16_t st = 0;
    SendZarnByte(kZarnEnq, st);
    uint8_t reply = 0;
    if (st == 0) ReceiveZarnByte(reply, st, 1);
    if (st == 0 && reply == kZarnEnq) break;  // the switch is released
    // Only ENQ releases the hold: a silent line or a byte out of place may
    // be a pulled cable, never a released switch. The alert stays and lets
    // the operator give up the link instead.
    const bool pressed = st == 0 && (reply == kZarnAck || (reply == kZarnCan && gSpoolStreamOpen));
    if (pressed != !noAnswerShown) {
      noAnswerShown = !pressed;
      alert.ShowNoAnswer(noAnswerShown);
    }
    if (pressed || st == 0) lastAnswer = ZarnTickCount();
    // Without an operator to ask, a line that goes or stays silent for one
    // watchdog period gives the link up.
    const bool givenUp = alert.AsksOperator()
                             ? alert.DisconnectRequested()
                             : st == kZarnSendFailed || st == kZarnEmergencyStopped ||
                                   (gZarnLinkWatchdogMs > 0 && ZarnTickCount() - lastAnswer >= gZarnLinkWatchdogMs);
    if (st == kZarnStopped || givenUp) {
      if (alert.AsksOperator() && st != kZarnStopped)
        SendProductionServerStatus(kStatusError, LoadResText(texts::kZarnNoAnswer));
      MarkZarnLinkLost();
      status = st == 0 || st == kZarnTimeout ? kZarnTimeout : st;
      return;
    }
    // The switch's beep comes every 3 s, as long as the hold lasts.
    if (ZarnTickCount() - lastBeep >= 3000) {
      alert.Beep();
      lastBeep = ZarnTickCount();
    }
    ZarnDevices().clock.Sleep(kZarnAlertPollPauseMs);
  }
  if (noAnswerShown) alert.ShowNoAnswer(false);
  ZarnDevices().clock.Sleep(2000);
  ClearZarnIoBuffers();
  ConnectZarnController();
  int16_t st = 0;
  ResetZarnMachiningTime(st);
  SendProductionServerStatus(kStatusManual, "");
}

int16_t DetectZarnBaudRate() {
  ZarnSerialPort& port = ZarnSerial();
  port.Close();
  port.SetSettings("28800,n,8,1");
  if (!port.Open()) return 0;
  const uint64_t stops = ZarnStopsTaken();
  const int16_t first = ConnectZarnController();
  // A stop ends the detection, not only the try at this speed, also when
  // its ESC found the controller silent.
  if (ZarnStopsTaken() != stops) return IsStop(first) ? first : kZarnStopped;
  if (gZarnConnected == -1) return first;
  port.Close();
  port.SetSettings("9600,n,8,1");
  if (!port.Open()) return 0;
  return ConnectZarnController();
}

bool CheckZarnLink() {
  const int64_t deadline = ZarnTickCount() + 1000;
  int16_t status = 0;
  SendZarnByte(ZarnCommand::kLinkCheck, status);
  bool answered = false;
  while (!answered && status == 0 && ZarnTickCount() < deadline) {
    uint8_t b = 0;
    int16_t st = 0;
    if (GetZarnBytesAvailable(st) > 0) {
      b = ReadZarnInput(st);
      if (b == kZarnEnq || b == kZarnCan)
        answered = true;
      else if (b == kZarnSpace)
        ReadZarnPositionReport(status);
      else
        status = kZarnProtocolError;
    } else if (!AwaitZarnInput(deadline - ZarnTickCount())) {
      status = kZarnSendFailed;
    } else if (TakeZarnStop(status)) {
      break;
    }
  }
  if (answered) return true;
  gZarnConnected = 0;
  gZarnLinkUp = 0;
  return false;
}

namespace {

// Pause between two looks for the controller while the line is closed.
constexpr int64_t kLineBackRetryMs = 500;

// Whether the idle loop may look for the controller now. A line that hung
// up stays hung up until it is opened again: it is closed, and opened afresh
// (by the check's first byte) only once its port number leads to the same
// device again: a stable name that is back, the simulator's link while a
// simulator holds it. The name left behind may lead to another program's
// terminal by then.
bool ZarnLineMayBeTried() {
  if (CloseZarnLineWhenHungUp()) {
    gZarnLineHungUp = true;
    // No byte can go on it: the loss is told as a failed send is.
    ShowZarnSendFailure();
  }
  if (!gZarnLineHungUp) return true;
  RefreshZarnPortDevices();
  const std::string device = ZarnSerialDeviceOf(gSerialPort);
  return !device.empty() && device == ZarnSerial().CommPort();
}

// The older generations' status report while the idle loop owns the link;
// 0 when there is nothing to report (the link is reset on any failure).
int16_t ReadOlderIdleStatus() {
  uint8_t s = 0, e2 = 0, next = 0;
  int16_t st = 0;
  ReceiveZarnByte(s, st, 1);
  if (st == 0 && ZarnHas(kCapErrorByte)) ReceiveZarnByte(e2, st, 1);
  if (st == 0) ReceiveZarnByte(next, st, 1);
  if (st == 0 && next != kZarnSpace) st = kZarnProtocolError;
  if (st == 0) ReadZarnPositionReport(st);
  if (st == 0) ExpectZarnByte(kZarnEnq, st);
  if (st) {
    ResetZarnLinkAfterError();
    return 0;
  }
  if (ZarnHas(kCapErrorByte) && s == kZarnStatusWithErrorByte) return ZarnControllerError(e2);
  if (ZarnStatusCarriesNumber(s)) return ZarnIdleStatusError(s);
  if (ZarnStatusIsOwnStop(s)) return ZarnStopReasonError(s);
  ResetZarnLinkAfterError();
  return 0;
}

}  // namespace

void RunManualControlIdleTurn() {
  ManualControlView& view = ZarnManualView();
  int16_t st = 0;
  if (gZarnLinkUp == 0) {
    if (ZarnLineMayBeTried() && CheckZarnLink()) {
      ConnectZarnController();
      ResetZarnMachiningTime(st);
      if (gZarnConnected != 0) {
        view.EnableManualControls(2);
        view.HideMachineMessage();
        gZarnManualActive = -1;
        gZarnLinkUp = -1;
      }
      return;
    }
    // A closed line has nothing to wait on: the next look comes after a pause.
    if (!ZarnLinkUsesUsb() && !ZarnSerial().IsOpen())
      SleepUntilZarnStop(ZarnDevices().clock.RealMs(kLineBackRetryMs));
    return;
  }
  if (GetZarnBytesAvailable(st) <= 0) return;
  const uint8_t b = ReadZarnInput(st);
  gZarnUpdatingControls = 0;
  gZarnEscDuringJog = 0;
  switch (b) {
    case kZarnEnq:
    case kZarnAck:
      break;
    case kZarnCan:
      ResyncZarnLink(st);
      break;
    case kZarnEsc: {
      if (gZarnJogKey) gZarnEscDuringJog = 1;
      gZarnJogKey = 0;
      gZarnJogSpeedLevel = 0;
      int16_t number = 0;
      if (ZarnIsNewest()) {
        ReadZarnStatusAfterEscape(number);
        if (number) gZarnCServoPending = -1;
      } else {
        number = ReadOlderIdleStatus();
      }
      if (number) {
        view.ReleaseCursorClip();
        ZarnErrorReporter().ReportControllerError(number);
        view.ClipCursorToManualWindow();
        view.EnableManualControls(1);
        view.FocusCommandLine();
      }
      QueryZarnVersion();
      break;
    }
    case kZarnSpace:
      ReadZarnPositionReport(st);
      if (st) ResetZarnLinkAfterError();
      break;
    default:
      ResetZarnLinkAfterError();
      break;
  }
}

namespace {
// A link that is up on a serial line whose port the turn could not open: the
// device has gone (an adapter pulled before the line was first opened, or
// gone with the line closed). Nothing would ever come on it.
bool SerialLineGoneUnderLink() { return gZarnLinkUp != 0 && !ZarnLinkUsesUsb() && !ZarnSerial().IsOpen(); }
}  // namespace

void RunManualControlIdleLoop() {
  while (gZarnIdleLoopEnd != -1) {
    RunManualControlIdleTurn();
    // A command's start ends the loop by its flag; the window's end by a
    // stop as well.
    if (TakeZarnStopRequest() != ZarnStopKind::kNone) return;
    if (SerialLineGoneUnderLink() || !AwaitZarnInput(gZarnLinkUp ? 50 : 200)) {
      // The line has gone: the loop ends and the window shows the state.
      MarkZarnLinkLost();
      return;
    }
  }
}
