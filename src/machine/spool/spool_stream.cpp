// The spool packet stream and the controller's replies while it runs.
#include "machine/spool/spool_stream.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "core/mode_state.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "machine/link/capabilities.h"
#include "machine/link/function_state.h"
#include "machine/link/link_env.h"
#include "machine/link/outputs.h"
#include "machine/link/protocol.h"
#include "machine/link/reports.h"
#include "machine/link/transport.h"
#include "machine/ports.h"
#include "machine/settings_names.h"
#include "machine/spool/look_ahead.h"
#include "machine/spool/spool_state.h"
#include "machine/state.h"

namespace {

// Wait slice while the serial output drains (link ms): a packet takes 22 ms
// on a 28,800-baud line, and the next one goes out only when it has left, so
// a longer slice would leave the line idle for a good part of each packet.
constexpr int64_t kDrainSliceMs = 1;

bool gAbortByteSent = false;
// True once the controller executes from its memory (CountPacketIntoMemory).
bool gSpoolMemoryRuns = false;

// The stream's running time on the window while the controller executes,
// once a second: display only, the run adds its seconds at its end.
bool gSpoolExecuting = false;
int32_t gSpoolSecondsShown = -1;

int32_t SpoolSeconds() { return static_cast<int32_t>((ZarnTickCount() - gSpoolStartTicks) / 1000); }

void ShowSpoolClock() {
  if (!gSpoolExecuting) return;
  const int32_t seconds = SpoolSeconds();
  if (seconds == gSpoolSecondsShown) return;
  gSpoolSecondsShown = seconds;
  ZarnManualView().ShowRunningTime(seconds);
}

// A wait slice that ends at the next whole second while the clock runs.
int64_t ClockSlice(int64_t sliceMs) {
  if (!gSpoolExecuting) return sliceMs;
  const int64_t toNext = 1000 - (ZarnTickCount() - gSpoolStartTicks) % 1000;
  return std::max<int64_t>(1, std::min(sliceMs, toNext));
}

bool StopPending() { return gZarnAbortRequested != 0 || gZarnUserInterrupt != 0; }

// A stop requested from another thread becomes the user interrupt, which the
// stream turns into the abort byte; an ESC must never enter an open stream.
void TakeStopIntoInterrupt() {
  if (TakeZarnStopRequest() != ZarnStopKind::kNone) gZarnUserInterrupt = -1;
}

bool TakeByte(uint8_t& b) {
  int16_t st = 0;
  if (GetZarnBytesAvailable(st) <= 0) return false;
  b = ReadZarnInput(st);
  return true;
}

int32_t BytesPending() {
  int16_t st = 0;
  return GetZarnBytesPending(st);
}

// The abort byte in place of a packet, once per stream.
void SendSpoolAbort() {
  if (!gAbortByteSent) {
    gAbortByteSent = true;
    int16_t st = 0;
    SendZarnByte(kSpoolAbortByte, st);
  }
  gZarnUserInterrupt = 0;
  gZarnAbortRequested = -1;
  gZarnManualSpindleOn = 0;
  gZarnSpindleDriveState = 0;
}

bool gInSilenceWait = false;

// After the abort byte that follows a silence, the controller's end report
// is read if it comes within a second, so the line is left in step.
void AwaitReportAfterSilence() {
  if (gInSilenceWait) return;
  gInSilenceWait = true;
  const int32_t saved = gZarnLinkWatchdogMs;
  gZarnLinkWatchdogMs = std::min<int32_t>(saved, 1000);
  int16_t r = 0;
  WaitZarnSpoolEnd(0, r);
  gZarnLinkWatchdogMs = saved;
  gInSilenceWait = false;
}

// The link clock read by a wait, with the packets sent since the last read
// added to the memory's end: those went out before now, so the memory ends
// no sooner than now and their time.
int64_t ClockForBound() {
  const int64_t now = ZarnTickCount();
  if (gSpoolSentMs != 0) {
    gSpoolMemoryEndMs = std::max(gSpoolMemoryEndMs, now) + gSpoolSentMs;
    gSpoolSentMs = 0;
  }
  return now;
}

// The controller has been silent past the time of the moves in its memory
// (their way at their slowest rates, a quarter more and the margin of a
// move) for the reply time of a byte: it has gone, as a direct move's
// controller silent past the move's own time has. A controller that still
// sends its keep-alives is never silent that long.
bool SilentPastTheMemory(int64_t lastByteAt) {
  if (!gSpoolBoundKnown || !gSpoolMemoryRuns) return false;
  const int64_t now = ClockForBound();
  return now >= gSpoolMemoryEndMs + kZarnMoveMarginMs && now - lastByteAt >= kZarnByteReplyMs;
}

// One pass of a wait with nothing received: false with result set when the
// wait must end (the watchdog expired or the controller fell silent past
// the moves it holds, the line has gone).
bool IdlePass(int64_t lastByteAt, int64_t sliceMs, int16_t& result) {
  TakeStopIntoInterrupt();
  if ((gZarnLinkWatchdogMs > 0 && ZarnTickCount() - lastByteAt >= gZarnLinkWatchdogMs) ||
      SilentPastTheMemory(lastByteAt)) {
    // A controller silent this long is lost for the stream; tell it to stop
    // in case it is only slow.
    SendSpoolAbort();
    AwaitReportAfterSilence();
    gSpoolStreamEnded = -1;
    result = kZarnTimeout;
    return false;
  }
  if (!AwaitZarnInput(sliceMs)) {
    MarkZarnLinkLost();
    gSpoolStreamEnded = -1;
    result = kZarnSendFailed;
    return false;
  }
  TakeStopIntoInterrupt();
  return true;
}

int64_t WatchdogSlice(int64_t lastByteAt) {
  const int64_t now = ClockForBound();
  int64_t slice = gZarnLinkWatchdogMs <= 0 ? 50 : gZarnLinkWatchdogMs - (now - lastByteAt);
  // No longer than the moment the silence past the memory would end it.
  if (gSpoolBoundKnown && gSpoolMemoryRuns)
    slice = std::min(slice, std::max(gSpoolMemoryEndMs + kZarnMoveMarginMs, lastByteAt + kZarnByteReplyMs) - now);
  return std::max<int64_t>(1, slice);
}

// One controller byte of the stream. ended: the controller has left the
// stream (27, 32 or its error report). roomWait: 19 only sets the pause.
void HandleReply(uint8_t b, bool roomWait, bool& ended, int16_t& result) {
  switch (b) {
    case kSpoolResume:
      gSpoolPaused = 0;
      return;
    case kSpoolPause:
      gSpoolPaused = -1;
      if (!roomWait && gSpoolCapacity == 0) {
        const int32_t seconds = static_cast<int32_t>((ZarnTickCount() - gSpoolStartTicks) / 1000);
        ZarnManualView().ShowMachiningTime(seconds);
        gSpoolCapacity = 1;
      }
      return;
    case kSpoolErrorReport: {
      if (gSpoolFilling) return;
      uint8_t x = 0;
      for (int i = 0; i < 4 && result == 0; ++i) ReceiveZarnByte(x, result, 1);
      if (result == 0 && x == kZarnSpace) {
        ReadZarnPositionReport(result);
        if (result == 0) ExpectZarnByte(kZarnEnq, result);
        if (result == 0) NoteZarnAxesStand();
      }
      if (result == 0) result = kZarnProtocolError;
      ended = true;
      gSpoolStreamEnded = -1;
      return;
    }
    case kZarnSyn:
      SendZarnByte(kZarnSyn, result);
      return;
    case kZarnEsc: {
      int16_t r = 0;
      ReadZarnSpoolStopReport(r);
      ended = true;
      result = r;
      return;
    }
    case kZarnSpace:
      ReadZarnPositionReport(result);
      if (result == 0) ExpectZarnByte(kZarnEnq, result);
      if (result == 0) NoteZarnAxesStand();
      ended = true;
      gSpoolStreamEnded = -1;
      return;
    default:
      // The stream can't go on after a byte nobody understands: the next
      // packet becomes the abort.
      gZarnAbortRequested = -1;
      result = kZarnProtocolError;
      return;
  }
}

void ClearPacket() {
  gSpoolPacket.fill(0);
  gSpoolPacketCount = 0;
}

void ShowRunning() {
  ManualControlView& view = ZarnManualView();
  view.SetControlText("lblCNC1", LoadResText(texts::kMachineRuns));
  // The loading time; the total is left as it is.
  gSpoolExecuting = true;
  gSpoolSecondsShown = SpoolSeconds();
  view.ShowRunningTime(gSpoolSecondsShown);
}

// The blocks of the packet going out join the controller's memory: it runs
// them after those before. While it fills its memory it runs nothing, so
// the blocks of the fill count from the packet that starts the execution
// (its header's top bit), which the stream's last packet may be.
// The packet's time waits in gSpoolSentMs for the next wait that reads the
// clock (ClockForBound): a packet sent with room at once costs no clock
// read. That wait may come a little after the packets went out, which only
// makes the bound later, never sooner; a slow line waits for every packet.
void CountPacketIntoMemory() {
  if (gSpoolFilling && !(gSpoolPacket[0] & 0x80)) return;
  gSpoolMemoryRuns = true;
  gSpoolSentMs += gSpoolTimedMs + gSpoolTimedMs / 4;
  gSpoolTimedMs = 0;
}

void WritePacket(size_t count, int16_t& result) {
  int16_t st = 0;
  CountPacketIntoMemory();
  WriteZarnBytes(gSpoolPacket.data(), count, st);
  if (st != kZarnWriteOk) {
    // The line has gone: the next job connects again.
    MarkZarnLinkLost();
    result = kZarnSendFailed;
    gSpoolStreamEnded = -1;
  }
}

void CloseStream() {
  gSpoolExecuting = false;
  gSpoolFilling = 0;
  gSpoolStreamOpen = 0;
  gSpoolStreamEnded = 0;
  gSpoolPaused = 0;
}

}  // namespace

// ---- Payload ---------------------------------------------------------------

namespace {

// The packet is full: once there is room it goes out (or the abort byte in
// its place when a stop is pending).
void SendFullPacket(int16_t& result) {
  WaitZarnSpoolRoom(result);
  if (result == 0) {
    uint8_t header = kSpoolPayload;
    if (gSpoolFilling) {
      --gSpoolCapacity;
      if (gSpoolCapacity <= 0) {
        gSpoolCapacity = 0;
        header = kSpoolPayload + 0x80;
        gSpoolFilling = 0;
        if (!ZarnIsNewest() && gSpoolRamSetting == 0) gSpoolPaused = -1;
        ShowRunning();
      }
    }
    TakeStopIntoInterrupt();
    if (StopPending()) {
      SendSpoolAbort();
      result = kZarnStopped;
    } else {
      gSpoolPacket[0] = header;
      WritePacket(gSpoolPacket.size(), result);
    }
    if (gZarnAbortRequested && !gSpoolStreamEnded) {
      int16_t r = 0;
      WaitZarnSpoolEnd(0, r);
      gSpoolStreamEnded = -1;
      if (result == 0 || result == kZarnStopped) result = r == 0 ? kZarnStopped : r;
    }
  }
  ClearPacket();
}

}  // namespace

namespace spool_detail {

void TakeReplies(int16_t& result) {
  int16_t st = 0;
  uint8_t b = ReadZarnInput(st);
  bool ended = false;
  HandleReply(b, false, ended, result);
  while (result == 0 && !ended && TakeByte(b)) HandleReply(b, false, ended, result);
  if (ended) gSpoolStreamEnded = -1;
  if (ended && result == 0) result = kZarnStopped;
}

}  // namespace spool_detail

using spool_detail::LookAtPlacesPassed;

void NoteZarnSpoolMoveTime(size_t count, int64_t steps, double stepsPerSecond) {
  if (!(stepsPerSecond > 0)) {
    NoteZarnSpoolBlockTime(count, -1);
    return;
  }
  NoteZarnSpoolBlockTime(count, static_cast<int64_t>(std::ceil(std::abs(static_cast<double>(steps)) * 1000.0 /
                                                                stepsPerSecond)));
}

void SpoolZarnBytes(const uint8_t* bytes, size_t count, int16_t& result) {
  result = 0;
  gSpoolBytesSpooled += static_cast<int64_t>(count);
  if (gSpoolBytesSpooled > gSpoolBytesTimed) gSpoolBoundKnown = false;
  size_t i = 0;
  ZarnSerialPort* port = nullptr;
  bool portKnown = false;
  while (i < count) {
    if (gSpoolStreamEnded) {
      result = kZarnStopped;
      return;
    }
    // Replies are looked at between bytes, every eighth byte of the packet
    // (a look costs a transfer wait over USB, and a block of the stream is
    // 22 bytes), and the 63rd sends it. A look neither reads nor changes
    // the packet, so the bytes up to the packet's end go in at once and the
    // looks of the places passed follow in order, each with the count of
    // its place; where one ends the call, the bytes after its place are
    // taken out again (the packet holds zeros beyond its count).
    const int at = gSpoolPacketCount;
    const size_t run = std::min(count - i, static_cast<size_t>(kSpoolPayload - at));
    uint8_t* payload = gSpoolPacket.data() + 1;
    std::memcpy(payload + at, bytes + i, run);
    i += run;
    const int end = at + static_cast<int>(run);
    if (LookAtPlacesPassed(at, end, i < count, port, portKnown, result)) return;
    gSpoolPacketCount = static_cast<int16_t>(end);
    if (end < kSpoolPayload) return;
    SendFullPacket(result);
    portKnown = false;
    if (result) return;
  }
}

void SpoolZarnByte(int32_t value, int16_t& result) {
  const uint8_t b = static_cast<uint8_t>(value & 0xFF);
  SpoolZarnBytes(&b, 1, result);
}

void SpoolZarnInt16(int32_t value, int16_t& result) {
  const uint16_t v = static_cast<uint16_t>(value);
  SpoolZarnByte(v >> 8, result);
  if (result == 0) SpoolZarnByte(v & 0xFF, result);
}

void SpoolZarnUInt16(int32_t value, int16_t& result) { SpoolZarnInt16(value, result); }

void SpoolZarnInt24(int32_t value, int16_t& result) {
  const uint32_t v = static_cast<uint32_t>(value) & 0xFFFFFF;
  SpoolZarnByte(static_cast<int32_t>(v >> 16), result);
  if (result == 0) SpoolZarnByte(static_cast<int32_t>((v >> 8) & 0xFF), result);
  if (result == 0) SpoolZarnByte(static_cast<int32_t>(v & 0xFF), result);
}

void SpoolZarnOutputByte(int16_t& result) {
  result = 0;
  if (ZarnIsNewest() && gLookAheadActive) {
    FlushZarnLookAhead(result);
    if (result) return;
  }
  NoteZarnSpoolBlockTime(2, 0);  // outputs switch at once
  SpoolZarnByte(ZarnByte(ZarnCommand::kSetOutputs), result);
  if (result == 0) SpoolZarnByte(EncodeZarnOutputByte(gZarnOutputFlags), result);
}

// ---- Start and finish --------------------------------------------------------

void StartZarnSpool(int16_t& result) {
  result = 0;
  ManualControlView& view = ZarnManualView();
  view.SetControlText("lblCNC1", LoadResText(texts::kTransferringData));
  view.ShowZarnPositionUnknown();
  gSpoolStartTicks = ZarnTickCount();
  gSpoolMemoryEndMs = gSpoolStartTicks;
  gSpoolTimedMs = 0;
  gSpoolSentMs = 0;
  gSpoolBytesSpooled = 0;
  gSpoolBytesTimed = 0;
  gSpoolBoundKnown = true;
  gSpoolMemoryRuns = false;
  gSpoolExecuting = false;
  gSpoolFilling = -1;
  gSpoolStreamEnded = 0;
  gAbortByteSent = false;
  int32_t bytes = 65535;
  if (ZarnIsNewest()) {
    bytes = 2047;
  } else {
    const int16_t n = std::clamp<int16_t>(gSpoolRamSetting, 0, 31);
    if (n >= 1 && n <= 15)
      bytes = (16 - n) * 4096 - 1;
    else
      gSpoolRamSetting = 0;
  }
  ClearPacket();
  gSpoolCapacity = bytes / kSpoolPayload;
  gSpoolPaused = 0;
  SendZarnCommand(ZarnByte(ZarnIsNewest() && gLookAheadActive ? ZarnStreamByte::kStartLookAheadSpool
                                                               : ZarnStreamByte::kStartSpool),
                  kZarnSyn, result, 5);
  // Only an echoed start opens the stream: a refused one left the
  // controller where it was.
  if (result == 0) {
    gSpoolStreamOpen = -1;
    // Its blocks run until the stream's end report.
    NoteZarnMotionSent();
  } else
    gSpoolFilling = 0;
}

void FinishZarnSpool(int16_t& result) {
  result = 0;
  if (!gSpoolStreamOpen) return;
  if (gSpoolStreamEnded) {
    ClearPacket();
    CloseStream();
    return;
  }
  if (ZarnIsNewest() && gLookAheadActive) {
    FlushZarnLookAhead(result);
    if (result && !gSpoolStreamEnded && result != kZarnSendFailed) {
      // The segments are lost; the program must not run without them.
      gZarnAbortRequested = -1;
    } else if (result) {
      ClearPacket();
      CloseStream();
      return;
    }
  }
  if (gSpoolStreamEnded) {
    ClearPacket();
    CloseStream();
    return;
  }
  const int16_t flushResult = result;
  result = 0;
  ++gSpoolPacketCount;
  gSpoolPacket[static_cast<size_t>(gSpoolPacketCount)] = 0;
  WaitZarnSpoolRoom(result);
  if (result == kZarnProtocolError && !gSpoolStreamEnded) {
    // Still streaming: abort it rather than leave it running.
    SendSpoolAbort();
    int16_t r = 0;
    WaitZarnSpoolEnd(0, r);
  } else if (result == 0) {
    TakeStopIntoInterrupt();
    if (StopPending()) {
      SendSpoolAbort();
    } else {
      gSpoolPacket[0] = static_cast<uint8_t>(gSpoolPacketCount + 0x80);
      ShowRunning();
      WritePacket(static_cast<size_t>(gSpoolPacketCount) + 1, result);
    }
    if (result == 0) WaitZarnSpoolEnd(-1, result);
  }
  if (result == 0) result = flushResult;
  ClearPacket();
  CloseStream();
}

// ---- Replies -------------------------------------------------------------------

void PollZarnSpoolReplies(int16_t& result) {
  result = 0;
  uint8_t b = 0;
  bool ended = false;
  while (result == 0 && !ended && TakeByte(b)) HandleReply(b, false, ended, result);
  if (ended) gSpoolStreamEnded = -1;
  if (ended && result == 0) result = kZarnStopped;
}

void WaitZarnSpoolRoom(int16_t& result) {
  result = 0;
  bool ended = false;
  uint8_t b = 0;
  while (result == 0 && TakeByte(b)) HandleReply(b, false, ended, result);
  if (ended) gSpoolStreamEnded = -1;
  if (result) return;
  if (ended) {
    result = kZarnStopped;
    return;
  }
  // The clock is read once the wait has to wait: with room at once (every
  // packet of a stream into a fast line) the wait ends before it matters.
  int64_t lastByteAt = 0;
  bool clockRead = false;
  for (;;) {
    TakeStopIntoInterrupt();
    const int32_t pending = BytesPending();
    if (pending <= 0 && !gSpoolPaused) return;
    if (StopPending() && pending <= 0) return;
    if (!clockRead) {
      lastByteAt = ClockForBound();
      clockRead = true;
    }
    if (TakeByte(b)) {
      HandleReply(b, true, ended, result);
      lastByteAt = ZarnTickCount();
      if (ended) gSpoolStreamEnded = -1;
      if (result) return;
      if (ended) {
        result = kZarnStopped;
        return;
      }
      continue;
    }
    // Only a wait that waits shows the clock (paused, or the line draining).
    ShowSpoolClock();
    const int64_t slice = pending > 0 ? kDrainSliceMs : ClockSlice(WatchdogSlice(lastByteAt));
    // The watchdog counts silence while paused; draining output is progress.
    if (pending > 0) lastByteAt = ZarnTickCount();
    if (!IdlePass(lastByteAt, slice, result)) return;
  }
}

void WaitZarnSpoolEnd(int16_t mode, int16_t& result) {
  result = 0;
  int64_t lastByteAt = ZarnTickCount();
  for (;;) {
    TakeStopIntoInterrupt();
    if (mode == -1 && gZarnUserInterrupt && !gZarnAbortRequested) SendSpoolAbort();
    uint8_t b = 0;
    if (!TakeByte(b)) {
      ShowSpoolClock();
      if (!IdlePass(lastByteAt, ClockSlice(WatchdogSlice(lastByteAt)), result)) return;
      continue;
    }
    lastByteAt = ZarnTickCount();
    switch (b) {
      case kZarnAck:
      case kSpoolResume:
      case kSpoolPause:
        break;
      case kZarnSyn:
        SendZarnByte(kZarnSyn, result);
        if (result) return;
        break;
      case kZarnEsc:
        ReadZarnSpoolStopReport(result);
        gSpoolStreamEnded = -1;
        return;
      case kZarnSpace:
        ReadZarnPositionReport(result);
        if (result == 0) ExpectZarnByte(kZarnEnq, result);
        if (result == 0) NoteZarnAxesStand();
        gSpoolStreamEnded = -1;
        return;
      case kSpoolErrorReport: {
        // The error report is read whole, so the line stays in step.
        bool ended = false;
        const int16_t filling = gSpoolFilling;
        gSpoolFilling = 0;
        HandleReply(b, false, ended, result);
        gSpoolFilling = filling;
        return;
      }
      default:
        result = kZarnProtocolError;
        return;
    }
  }
}

void ReadZarnSpoolStopReport(int16_t& result) {
  result = 0;
  gSpoolStreamEnded = -1;
  // Whatever the controller sent before its stop is dropped; the reply goes
  // out once the host's own bytes have left.
  const int64_t start = ZarnTickCount();
  do {
    uint8_t dropped = 0;
    TakeByte(dropped);
    if (BytesPending() <= 0) break;
    if (gZarnLinkWatchdogMs > 0 && ZarnTickCount() - start >= gZarnLinkWatchdogMs) {
      result = kZarnTimeout;
      return;
    }
    ZarnDevices().clock.Sleep(kDrainSliceMs);
  } while (true);
  SendZarnByte(ZarnByte(ZarnStreamByte::kStopReportReply), result);
  if (result) return;
  for (;;) {
    uint8_t s = 0;
    do {
      ReceiveZarnByte(s, result, 1);
      if (result) return;
    } while (s == kSpoolPause);
    if (ZarnIsNewest()) {
      uint8_t raw[9] = {s};
      for (int i = 1; i < 9; ++i) {
        ReceiveZarnByte(raw[i], result, 1);
        if (result) return;
      }
      StatusBlock block;
      DecodeStatusBlock(raw, sizeof raw, block);
      gZarnStatusBytes = block.bytes;
      uint8_t space = 0;
      ReceiveZarnByte(space, result, 1);
      if (result) return;
      if (space != kZarnSpace) {
        result = kZarnProtocolError;
        return;
      }
      ReadZarnPositionReport(result);
      if (result) return;
      // The controller left the stream where this report says.
      NoteZarnAxesStand();
      if (s & 2) {
        // The alert talks to the controller, which has left the stream.
        gSpoolStreamOpen = 0;
        ShowZarnEmergencyStopAlert(result);
        result = kZarnEmergencyStopped;
        return;
      }
      ExpectZarnByte(kZarnEnq, result);
      if (result) return;
      gZarnAbortRequested = -1;
      result = kZarnStopReport;
      return;
    }
    const bool errorByte = ZarnHas(kCapErrorByte);
    uint8_t x = 0;
    if (errorByte) {
      ReceiveZarnByte(x, result, 1);
      if (result) return;
    }
    uint8_t space = 0;
    ReceiveZarnByte(space, result, 1);
    if (result) return;
    if (space != kZarnSpace) {
      result = kZarnProtocolError;
      return;
    }
    ReadZarnStopPositions(result);
    if (result) return;
    NoteZarnAxesStand();
    if (errorByte && s == kZarnStatusWithErrorByte) {
      ExpectZarnByte(kZarnEnq, result);
      if (result == 0) result = ZarnControllerError(x);
      return;
    }
    if (ZarnStatusIsOwnStop(s)) {
      ExpectZarnByte(kZarnEnq, result);
      if (result) return;
      gZarnAbortRequested = -1;
      result = ZarnStatusCarriesNumber(s) ? ZarnMotionEndError(s) : ZarnStopReasonError(s);
      if (result != 0) return;
      continue;  // no number: the next status byte tells
    }
    gSpoolStreamOpen = 0;
    ShowZarnEmergencyStopAlert(result);
    result = kZarnEmergencyStopped;
    return;
  }
}

void ReadZarnStopPositions(int16_t& result) {
  result = 0;
  SendZarnByte(kZarnSyn, result);
  if (result) return;
  const bool steps = ZarnHas(kCapIntermediate);
  const size_t n = ZarnHas(kCapIntermediate | kCapFourthAxis) ? 14 : 11;
  uint8_t bytes[14] = {};
  size_t got = 0;
  for (; got < n; ++got) {
    int16_t st = 0;
    ReceiveZarnByte(bytes[got], st, 1);
    if (st) break;
  }
  int16_t ackStatus = 0;
  SendZarnByte(kZarnAck, ackStatus);
  if (got < n) {
    result = kZarnProtocolError;
    return;
  }
  int32_t v[4] = {};
  for (size_t a = 0; a < (n == 14 ? 4u : 3u); ++a)
    v[a] = bytes[3 * a] << 16 | bytes[3 * a + 1] << 8 | bytes[3 * a + 2];
  int32_t pos[4] = {v[0], v[1], v[2], v[3]};
  const bool convert = steps || (n == 11 && ZarnHas(kCapGeneration108));
  if (steps)
    for (size_t a = 0; a < 4; ++a) gZarnStepPos[a] = v[a];
  if (convert)
    for (size_t a = 0; a < 3; ++a)
      pos[a] = static_cast<int32_t>(std::floor(static_cast<double>(v[a]) * gAxisTravelPerStep[a] + 0.5));
  ZarnShownPosition shown;
  shown.turning = steps && gMachineIsLathe != 0;
  TakeZarnMachinePositionXYZ(pos, shown);
  if (steps && std::abs(pos[3]) <= gZarnAxisTravel[3]) {
    gZarnMachinePos[3] = pos[3];
    shown.hasU = true;
    shown.u = std::floor((static_cast<double>(pos[3]) - gWorkZeroU) * gAxisTravelPerStep[3] + 0.5);
  }
  ZarnManualView().ShowZarnPosition(shown);
  if (steps)
    for (size_t a = 0; a < 4; ++a) gZarnSpoolPos[a] = gZarnMachinePos[a];
  if (ackStatus) result = ackStatus;
}
