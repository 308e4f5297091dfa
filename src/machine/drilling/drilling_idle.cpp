#include "machine/drilling/drilling_idle.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "core/services/screen_saver.h"
#include "core/text/number_text.h"
#include "machine/drilling/drilling_joystick.h"
#include "machine/drilling/drilling_link.h"
#include "machine/drilling/drilling_moves.h"
#include "machine/drilling/drilling_reference.h"
#include "machine/drilling/drilling_state.h"
#include "machine/link/protocol.h"
#include "machine/link/transport.h"
#include "machine/manual/manual_state.h"
#include "machine/manual/zero_points.h"
#include "machine/ports.h"
#include "machine/settings_names.h"
#include "machine/state.h"

namespace {

bool Has(int32_t bits) { return (gZarnFeatureFlags & bits) != 0; }

void SendRampSettings(int16_t& err) {
  if (!err && Has(kBohrCapSteps)) BohrenSendBitMask239(gTurnRampIndex, err);
  if (!err && Has(kBohrCapSteps)) BohrenSendRampMask237(gMoveRampIndex, err);
}

// The depth limit after a change of the depth or of the zero point: the
// controller must never let Z deeper than the zero point shown plus depth.
void ResendDepthLimit(int16_t& err) {
  err = 0;
  if (gBohrTiefe == 0) return;
  gBohrZLimit = gWorkZeroZ + gBohrTiefe;
  BohrenSendZLimit(gBohrZLimit, err);
  gBohrTiefeActive = -1;
  if (gZarnMachinePos[2] >= gBohrZLimit) gBohrState = 2;
}

void ShowPositions() {
  DrillingView& v = TheDrillingView();
  v.ShowPosition(0, FormatFixed2(static_cast<float>(gZarnMachinePos[0] - gWorkZeroX) / 100.0f));
  v.ShowPosition(1, FormatFixed2(static_cast<float>(gZarnMachinePos[1] - gWorkZeroY) / 100.0f));
  v.ShowPosition(2, FormatFixed2(static_cast<float>(gWorkZeroZ - gZarnMachinePos[2]) / 100.0f));
}

// A routine of the link's own runs a command of the mode: a key's stop is
// asked of the link's wait, which ends on the link's stop request alone.
// Under the mutex: whether one runs and whether its stop was asked for.
std::mutex gLinkRoutineMutex;
bool gLinkRoutineRuns = false;
bool gLinkStopAsked = false;

}  // namespace

void BohrenAskKeyStop() {
  gBohrKeyStop = true;
  std::lock_guard<std::mutex> lock(gLinkRoutineMutex);
  if (gLinkRoutineRuns && !gLinkStopAsked) {
    gLinkStopAsked = true;
    RequestZarnStop(ZarnStopKind::kStop);
  }
}

void BohrenRunLinkRoutine(const std::function<void(int16_t& err)>& routine, int16_t& err) {
  err = 0;
  const uint64_t stopsBefore = ZarnStopsTaken();
  {
    std::lock_guard<std::mutex> lock(gLinkRoutineMutex);
    gLinkRoutineRuns = true;
    gLinkStopAsked = false;
  }
  // A key that came as the command was taken stops it before it begins.
  if (!gBohrKeyStop) routine(err);
  bool asked = false;
  {
    std::lock_guard<std::mutex> lock(gLinkRoutineMutex);
    gLinkRoutineRuns = false;
    asked = std::exchange(gLinkStopAsked, false);
  }
  const bool taken = ZarnStopsTaken() != stopsBefore;
  // The key's request came as the routine ended, and no wait took it: it is
  // the key's, not a request to close the machine thread.
  if (asked && !taken) TakeZarnStopRequest();
  const bool stopped = err == kZarnStopped || err == kZarnEmergencyStopped;
  if (gBohrKeyStop) {
    // The mode's own stop: ESC, outputs off, the stick to be centred again.
    BohrenStopAndReset();
    if (stopped) err = 0;
  } else if (stopped && taken) {
    // The machine thread asked the job to end; the wait took that request,
    // which the mode's loop must still see.
    RequestZarnStop(ZarnStopKind::kStop);
  }
  ShowPositions();
}

void BohrenStopAndReset() {
  const bool running = gZarnJogKey != 0 || gManualBusy != 0 || gZarnSpindleAxisOn != 0;
  if (!running || gBohrLinkWasUp == 0) return;
  gBohrStopping = 1;
  BohrenForgetKeys();
  gZarnSpindleAxisOn = 0;
  int16_t e = 0;
  BohrenSendByteCheckReply(kZarnEsc, e);
  if (e == kZarnTimeout) {
    DrainZarnSerialInput();
    BohrenSendByteCheckReply(kZarnEsc, e);
  }
  BohrenResetStoppedState();
  gSpindleValueS = 5;
  gSpindleValueSent = 0;
  gZarnRunModeFlag = 0;
  gBohrState = -1;
  BohrenSendOutputState(e);
  gBohrStopping = 0;
}

void ConnectBohrenController() {
  int16_t err = 0;
  BohrenSendByte(kZarnDc1, err);
  uint8_t b = 0;
  if (!err) ReceiveZarnByte(b, err, 1);
  if (!err) {
    if (b == kZarnAck) {
      BohrenExpectByte(kZarnEnq, err);
      if (!err) {
        gZarnJogKey = 0;
        BohrenQueryVersion();
        BohrenSendByteCheckReply(kZarnEsc, err);
        if (!err) BohrenSendTravelLimits(err);
        SendRampSettings(err);
      }
    } else if (b == kZarnCan) {
      BohrenQueryVersion();
      BohrenResyncLink(err);
    } else if (b == kZarnEsc) {
      uint8_t s = 0;
      ReceiveZarnByte(s, err, 1);
      if (!err) BohrenExpectByte(kZarnEnq, err);
      if (!err && (s == 1 || s == 3 || s == 5 || s == 7)) {
        BohrenQueryVersion();
        BohrenSendAxisPositions(err);
        if (!err) BohrenSendTravelLimits(err);
        SendRampSettings(err);
      }
    } else {
      err = 1;
    }
  }
  if (err) {
    gZarnConnected = 0;
    if (gBohrActive == 1) {
      gBohrLinkUp = 0;
      if (gBohrLinkWasUp != 0) {
        BohrenStopAndReset();
        gBohrLinkWasUp = 0;
      }
    }
    TheDrillingView().ShowConnected(false);
    return;
  }
  gZarnConnected = -1;
  // The controller answers again: the next loss is told anew.
  gZarnLinkLossShown = false;
  int16_t e = 0;
  BohrenSendByteCheckReply(kZarnEsc, e);
  TheDrillingView().ShowConnected(true);
}

void BohrenIdleStatusReport() {
  const int16_t jog = gZarnJogKey;
  gZarnJogKey = 0;
  gZarnJogSpeedLevel = 0;
  int16_t err = 0;
  if (Has(kBohrCapNewest)) {
    BohrenReadStatusBlock(err);
    if (err == kZarnStopReport) {
      TheDrillingView().ReportError(err);
    } else if (err) {
      BohrenAbortLink();
    }
    return;
  }
  uint8_t s1 = 0, s2 = 0, next = 0;
  ReceiveZarnByte(s1, err, 1);
  if (!err && Has(kBohrCapSecondStatus)) ReceiveZarnByte(s2, err, 1);
  if (!err) ReceiveZarnByte(next, err, 1);
  if (err) {
    BohrenAbortLink();
    return;
  }
  if (next == kZarnSpace) {
    BohrenReadPositionReport(err);
    if (!err) BohrenExpectByte(kZarnEnq, err);
    if (err) {
      BohrenAbortLink();
      return;
    }
  } else {
    BohrenAbortLink();
  }
  bool emergency = false;
  int16_t code = BohrenDecodeStatus(s1, s2, true, emergency);
  if (emergency) {
    BohrenAbortLink();
    return;
  }
  if (gBohrTiefeActive == -1 && code == 4 && jog == 34) {
    code = 0;
    gBohrState = 1;
    gZarnJogKey = 34;
  }
  if (code) TheDrillingView().ReportError(code);
}

bool BohrenIdlePass() {
  int16_t st = 0;
  if (GetZarnBytesAvailable(st) <= 0) return false;
  const uint8_t b = ReadZarnInput(st);
  gManualBusy = 0;
  int16_t err = 0;
  switch (b) {
    case kZarnEnq:
    case kZarnAck:
      break;
    case kZarnCan:
      BohrenResyncLink(err);
      break;
    case kZarnEsc:
      BohrenIdleStatusReport();
      break;
    case kZarnSpace:
      BohrenReadPositionReport(err);
      if (err) BohrenAbortLink();
      break;
    default:
      BohrenAbortLink();
  }
  return true;
}

namespace {
std::atomic<DrillingSession*> gRunningSession{nullptr};
}  // namespace

void BohrenForgetKeys() {
  if (DrillingSession* s = gRunningSession.load()) s->ForgetKeys();
}

void DrillingSession::ForgetKeys() {
  std::lock_guard<std::mutex> lock(mu_);
  std::erase_if(queue_, [](const DrillingRequest& r) { return r.kind == DrillingRequest::kKey; });
}

void DrillingSession::Post(const DrillingRequest& r) {
  // A key while a command runs only asks that command to stop; so does
  // leaving, which then follows.
  if (r.kind == DrillingRequest::kKey && gManualBusy == -1) {
    BohrenAskKeyStop();
    return;
  }
  if (r.kind == DrillingRequest::kLeave && gManualBusy == -1) BohrenAskKeyStop();
  {
    std::lock_guard<std::mutex> lock(mu_);
    queue_.push_back(r);
  }
  // The loop waits on the line between its ticks: a key is served as it
  // comes, not when that wait runs out (which is the tick's time, and a jog
  // the tick then stops at once would never move).
  WakeZarnLineWait();
}

bool DrillingSession::Take(DrillingRequest& r) {
  std::lock_guard<std::mutex> lock(mu_);
  if (queue_.empty()) return false;
  r = queue_.front();
  queue_.pop_front();
  return true;
}

void DrillingSession::Serve(const DrillingRequest& r) {
  int16_t err = 0;
  auto asCommand = [&](auto&& command) {
    gManualBusy = -1;
    command();
    if (err) TheDrillingView().ReportError(err);
    gManualBusy = 0;
    gBohrKeyStop = false;
    if (onCommandDone) onCommandDone(err);
  };
  switch (r.kind) {
    case DrillingRequest::kMove:
      if (gZarnJogKey != 0) return;
      asCommand([&] {
        BohrenMoveAxes(static_cast<int16_t>(r.a & 3), static_cast<int16_t>(r.b), 0, r.x, r.y, 0, 0, err);
      });
      return;
    case DrillingRequest::kKey: {
      const int16_t key = static_cast<int16_t>(r.a);
      if (key >= 37 && key <= 40) {
        if (gBohrbetrieb == 0) BohrenArrowJog(key, err);
        return;
      }
      BohrenStopAndReset();
      return;
    }
    case DrillingRequest::kDepth: {
      const std::string text = TheDrillingView().DepthText();
      const int32_t d = text.empty() ? 0 : TypedHundredths(TypedNumber(text));
      TheDrillingView().SetDepthText(FormatFixed2(static_cast<float>(d) / 100.0f));
      if (d == gBohrTiefe) return;
      gBohrTiefe = d;
      asCommand([&] {
        if (d != 0) {
          ResendDepthLimit(err);
        } else {
          gBohrZLimit = gZarnAxisTravel[2];
          BohrenSendTravelLimits(err);
          gBohrTiefeActive = 0;
        }
      });
      return;
    }
    case DrillingRequest::kClearDepth:
      TheDrillingView().SetDepthText(FormatFixed2(0));
      gBohrZLimit = gZarnAxisTravel[2];
      gBohrTiefe = 0;
      gBohrTiefeActive = 0;
      asCommand([&] { BohrenSendTravelLimits(err); });
      gBohrState = 0;
      return;
    case DrillingRequest::kZeroPoint:
      SelectWorkZeroPoint(static_cast<int16_t>(r.a), false, err);
      ShowPositions();
      asCommand([&] { ResendDepthLimit(err); });
      return;
    case DrillingRequest::kSetZeroHere:
      if (r.b != 1) {
        gWorkZeroX = gZarnMachinePos[0];
        gWorkZeroY = gZarnMachinePos[1];
        gWorkZeroU = gZarnMachinePos[3];
      }
      gWorkZeroZ = gZarnMachinePos[2];
      StoreActiveZeroPoint(static_cast<int16_t>(r.b == 1 ? 4 : 15));
      ShowPositions();
      asCommand([&] { ResendDepthLimit(err); });
      return;
    case DrillingRequest::kReference:
      if (gZarnJogKey != 0) return;
      asCommand([&] { BohrenReferenceRun(static_cast<int16_t>(r.a), err); });
      if (!err && gBohrState > 0) gBohrState = 0;
      return;
    case DrillingRequest::kMode:
      gBohrbetrieb = static_cast<int16_t>(r.a ? -1 : 0);
      return;
    case DrillingRequest::kLeave:
      // A jog or a command still running is stopped first, so the leaving
      // steps always run and nothing keeps moving after the window is gone.
      BohrenStopAndReset();
      gZarnJogKey = 0;
      gManualBusy = 0;
      LeaveBohrenMode();
      gBohrLoopExit = -1;
      return;
  }
}

void DrillingSession::Run(int64_t tickMs) {
  running_ = true;
  gRunningSession = this;
  gBohrActive = 1;
  SuspendScreenSaver(ScreenSaverHold::kDrilling);
  gBohrLinkUp = -1;
  gBohrLinkWasUp = -1;
  gManualBusy = 0;
  gBohrKeyStop = false;
  gZarnJogKey = 0;
  gZarnJogSpeedLevel = 0;
  gJogSpeedLevelSent = 0;
  gBohrStopping = 0;
  gBohrLoopExit = 0;
  gZarnAbortRequested = 0;
  ShowPositions();
  int64_t nextTick = ZarnTickCount() + tickMs;
  while (gBohrLoopExit != -1) {
    DrillingRequest r;
    while (gBohrLoopExit != -1 && Take(r)) {
      const bool jogging = IsArrowJog(gZarnJogKey);
      Serve(r);
      // A key's jog runs until a tick, which ends it: one whole tick from
      // its start, however late the loop came round to the key. A tick
      // already due (the machine busy, the key served late) would end the
      // jog as it begins, and a held key would never move the axis.
      if (!jogging && IsArrowJog(gZarnJogKey)) nextTick = std::max(nextTick, ZarnTickCount() + tickMs);
    }
    if (gBohrLoopExit == -1) break;
    if (ZarnStopRequested()) {
      // The machine thread is closing: leave as the window would.
      TakeZarnStopRequest();
      Serve({DrillingRequest::kLeave});
      break;
    }
    if (gBohrLinkUp == 0) {
      if (BohrenCheckLink()) ConnectBohrenController();
      // A handshake that failed inside counts as not connected.
      if (gZarnConnected == -1) {
        gBohrLinkWasUp = -1;
        gBohrLinkUp = -1;
      } else {
        ZarnDevices().clock.Sleep(100);
      }
      continue;
    }
    if (!ZarnLinkUsesUsb() && !ZarnSerial().IsOpen()) {
      // A port that is not open hears nothing: the link is checked (which
      // opens it) and the handshake runs before the mode reads again.
      gZarnConnected = 0;
      gBohrLinkUp = 0;
      continue;
    }
    if (BohrenIdlePass()) continue;
    const int64_t now = ZarnTickCount();
    if (now >= nextTick) {
      BohrenJoystickStep();
      nextTick = std::max(nextTick + tickMs, now + 1);
      continue;
    }
    if (!AwaitZarnInput(std::min<int64_t>(nextTick - now, 50))) {
      // The line has gone: not connected, and the loop checks the link.
      MarkZarnLinkLost();
      BohrenStopAndReset();
      gZarnConnected = 0;
      gBohrLinkUp = 0;
      TheDrillingView().ShowConnected(false);
    }
  }
  gBohrActive = 0;
  // Whichever way the loop ended, the screen saver is the desktop's again.
  ResumeScreenSaver(ScreenSaverHold::kDrilling);
  gRunningSession = nullptr;
  running_ = false;
}
