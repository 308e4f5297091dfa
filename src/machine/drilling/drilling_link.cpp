/*
 * Holds the byte-level conversation between the drilling mode and the controller. Exchanges are
 * built from BohrenSendByte and BohrenExpectByte; most uploads open with BohrenSendCommand, send
 * their values and close with ACK and ENQ. The capability bits in gZarnFeatureFlags choose the
 * layout of each upload and report, so the version has to be queried before positions or limits
 * are sent. A wrong byte leads into BohrenAbortLink, whose ESC may bring back a status, a position
 * report or a CAN that starts the re-synchronisation, so these routines can call one another in a
 * nest. Positions, output flags and the abort request are shared globals that the stop paths
 * rewrite.
 */
#include "machine/drilling/drilling_link.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/services/screen_saver.h"
#include "core/text/number_text.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "machine/drilling/drilling_state.h"
#include "machine/link/command_bytes.h"
#include "machine/link/connection.h"
#include "machine/link/link_env.h"
#include "machine/link/outputs.h"
#include "machine/link/protocol.h"
#include "machine/link/ramps.h"
#include "machine/link/reports.h"
#include "machine/link/transport.h"
#include "machine/manual/manual_state.h"
#include "machine/ports.h"
#include "machine/settings_names.h"
#include "machine/state.h"

namespace {

bool Has(int32_t bits) { return (gZarnFeatureFlags & bits) != 0; }

void Receive(uint8_t& b, int16_t& err) { ReceiveZarnByte(b, err, 1); }

// Skips itself once err is set, so a run of values can be written without a test after each; the
// first failure silences the rest.
void Send24(int32_t v, int16_t& err) {
  if (err) return;
  SendZarnInt24(v, err);
}

// The early return matters because BohrenExpectByte clears err on entry and would wipe out the
// failure of an earlier send.
void ExpectAckEnq(int16_t& err) {
  if (err) return;
  BohrenExpectByte(kZarnAck, err);
  if (!err) BohrenExpectByte(kZarnEnq, err);
}

// Command 52 with zTravel in place of the Z travel.
void SendLimits(int32_t zTravel, int16_t& err) {
  BohrenSendCommand(ZarnCommand::kUploadTravelLimits, err);
  if (err) return;
  const auto& t = gZarnAxisTravel;
  // The order of the tests decides the layout, since a version can carry several bits: flags 7
  // hold both the four-axes and the steps bit and must get the steps layout.
  if (Has(kBohrCapNewest)) {
    // Five pairs of lower and upper limit: X, Y, Z in steps, U and the
    // fifth axis as stored.
    for (int32_t v : {0, BohrenToSteps(t[0], 0), 0, BohrenToSteps(t[1], 1), 0, BohrenToSteps(zTravel, 2), 0, t[3],
                      0, t[4]})
      Send24(v, err);
    if (Has(kBohrCapEndSwitch) && !err) BohrenSendByte(gReferenceDirections, err);
  } else if (Has(kBohrCapSteps)) {
    Send24(BohrenToSteps(t[0], 0), err);
    Send24(BohrenToSteps(t[1], 1), err);
    Send24(BohrenToSteps(zTravel, 2), err);
    Send24(t[3], err);
    // The extra byte follows the limits only with the end-switch bit: version 210 (flags 3607)
    // gets it, version 200 (flags 1559) does not.
    if (Has(kBohrCapEndSwitch) && !err) BohrenSendByte(gReferenceDirections, err);
  } else if (Has(kBohrCapFourAxes)) {
    Send24(t[0], err);
    Send24(t[1], err);
    Send24(zTravel, err);
    Send24(t[3], err);
  } else if (Has(kBohrCapLinear)) {
    Send24(BohrenToSteps(t[0], 0), err);
    Send24(BohrenToSteps(t[1], 1), err);
    Send24(BohrenToSteps(zTravel, 2), err);
  } else {
    // Without any of these capabilities the limits go out as three lower and upper pairs in stored
    // units, not in steps.
    for (int32_t v : {0, t[0], 0, t[1], 0, zTravel}) Send24(v, err);
  }
  ExpectAckEnq(err);
}

}  // namespace

// A factor of zero or less means no conversion, which also avoids the division. With factor 2, a
// value of 7 gives floor(3.5 + 0.5) = 4, while -7 gives -3.
int32_t BohrenToSteps(int32_t value, int axis) {
  const float f = gAxisTravelPerStep[static_cast<size_t>(axis)];
  if (f <= 0) return value;
  return static_cast<int32_t>(std::floor(static_cast<float>(value) / f + 0.5f));
}

// Only the low byte is sent, so -1 goes out as 255. Success sets err to 0, so callers must test an
// earlier error before they call.
void BohrenSendByte(int32_t value, int16_t& err) {
  const uint8_t b = static_cast<uint8_t>(value & 0xFF);
  int16_t st = 0;
  WriteZarnBytes(&b, 1, st);
  if (st == kZarnWriteOk) {
    err = 0;
    return;
  }
  // A failed write ends the exchange at once instead of running into the
  // next receive's time-out. The box comes once per loss: the idle loop
  // retries quietly while the line stays down, and a completed handshake
  // lets the next loss be told anew.
  err = kZarnSendFailed;
  if (gZarnLinkLossShown || !TheDrillingView().IsVisible()) return;
  // Marked before the box, which holds this thread until it is answered.
  gZarnLinkLossShown = true;
  BohrenShowMachineErrorBox(5, 0, LoadResText(texts::kCommunicationError));
}

// A receive that fails only returns its error; a byte that differs also stops the machine. The
// stop leaves gZarnAbortRequested at -1, and err is set after it so that the caller sees the
// protocol error.
void BohrenExpectByte(uint8_t expected, int16_t& err) {
  err = 0;
  uint8_t b = 0;
  Receive(b, err);
  if (err) return;
  if (b != expected) {
    BohrenAbortLink();
    err = kZarnProtocolError;
  }
}

// Sends the command until the controller echoes SYN. The data bytes may follow only after a return
// with err 0.
void BohrenSendCommand(ZarnCommand command, int16_t& err) {
  for (int repeat = 0;; ++repeat) {
    err = 0;
    // Emptied before each try, so that a byte left from an earlier exchange is not taken for the
    // echo.
    ClearZarnIoBuffers();
    BohrenSendByte(ZarnByte(command), err);
    if (err) return;
    uint8_t b = 0;
    Receive(b, err);
    if (err) return;
    if (b == kZarnSyn) return;
    // Tested after SYN, so the last try can still succeed; the command goes out at most
    // kZarnMaxCommandRepeats + 1 times.
    if (repeat >= kZarnMaxCommandRepeats) {
      err = kZarnProtocolError;
      return;
    }
    // A position report came instead of the echo. It is taken in with an error variable of its
    // own, so a failed report does not end the loop and the command is sent again.
    if (b == kZarnSpace) {
      gZarnJogKey = 0;
      int16_t e = 0;
      BohrenReadPositionReport(e);
      if (!e) BohrenExpectByte(kZarnEnq, e);
      continue;
    }
    // A refusal is closed by ENQ, which has to be read before the command is repeated.
    if (b == kZarnNak) {
      gZarnJogKey = 0;
      BohrenExpectByte(kZarnEnq, err);
      if (err) return;
      continue;
    }
    // CAN is not re-synchronised here: the jog is forgotten and the caller gets a protocol error.
    if (b == kZarnCan) gZarnJogKey = 0;
    err = kZarnProtocolError;
    return;
  }
}

int16_t BohrenDecodeStatus(int32_t s1, int32_t s2, bool idle, bool& emergency) {
  emergency = false;
  // Tested first because 15 has bits 0 to 3 all set and would otherwise decode as 0. With s2 = 3
  // the code is 143.
  if (Has(kBohrCapSecondStatus) && s1 == 15) return static_cast<int16_t>(140 + s2);
  // The returned 0 looks like "no error", so callers must look at emergency before they use the
  // code.
  if ((s1 & 8) == 0) {
    emergency = true;
    return 0;
  }
  // A cleared low bit gives the code: 0x0D lacks bit 1, so 7 + 2 = 9. With all three set the high
  // nibble counts: 0x9F gives 133 when idle and 9 during a move.
  if ((s1 & 7) != 7) return static_cast<int16_t>(7 + ((~s1) & 7));
  const int n = (s1 >> 4) & 15;
  if (idle && n >= 8) return static_cast<int16_t>(n + 124);
  return static_cast<int16_t>(n);
}

namespace {

void SendByteCheckReplyOnce(uint8_t value, int16_t& err);

}  // namespace

void BohrenSendByteCheckReply(uint8_t value, int16_t& err) {
  SendByteCheckReplyOnce(value, err);
  // The controller answered the stop: whatever ran stands.
  if (value == kZarnEsc && ZarnMotionEndTold(err)) NoteZarnAxesStand();
}

namespace {

// The reply decides what else must be read: ENQ ends the exchange, CAN needs a re-synchronisation,
// SPACE brings a position report, and ESC a status followed by a report. Status codes come back
// through err although the bytes themselves arrived properly.
void SendByteCheckReplyOnce(uint8_t value, int16_t& err) {
  err = 0;
  BohrenSendByte(value, err);
  if (err) return;
  uint8_t b = 0;
  Receive(b, err);
  if (err) return;
  switch (b) {
    case kZarnEnq:
      return;
    case kZarnCan:
      BohrenResyncLink(err);
      return;
    case kZarnSpace:
      BohrenReadPositionReport(err);
      if (!err) BohrenExpectByte(kZarnEnq, err);
      return;
    case kZarnEsc: {
      if (Has(kBohrCapNewest)) {
        BohrenReadStatusBlock(err);
        return;
      }
      uint8_t s1 = 0, s2 = 0;
      Receive(s1, err);
      if (err) return;
      // The second status byte has to be taken off the line where the controller sends one, or it
      // would be read as the SPACE that follows.
      if (Has(kBohrCapSecondStatus)) {
        Receive(s2, err);
        if (err) return;
      }
      BohrenExpectByte(kZarnSpace, err);
      if (err) return;
      BohrenReadPositionReport(err);
      if (err) return;
      if (Has(kBohrCapSecondStatus) && s1 == 15) {
        BohrenExpectByte(kZarnEnq, err);
        if (!err) err = static_cast<int16_t>(140 + s2);
      } else if (s1 & 8) {
        BohrenExpectByte(kZarnEnq, err);
        // Here the high nibble is not used: 0x0E gives 7 + 1 = 8, and a status with all three low
        // bits set gives 7.
        if (!err) err = static_cast<int16_t>(7 + ((~s1) & 7));
      } else {
        BohrenShowEmergencyStopAlert();
        BohrenAbortLink();
        err = 0;
        // The alert and the stop both leave the abort request at -1. It is cleared because the
        // stop is done, and a later wait would otherwise stop again.
        gZarnAbortRequested = 0;
      }
      return;
    }
    default:
      err = kZarnProtocolError;
  }
}

}  // namespace

void BohrenReadStatusBlock(int16_t& err) {
  err = 0;
  uint8_t raw[9] = {};
  for (uint8_t& b : raw) {
    Receive(b, err);
    if (err) return;
  }
  StatusBlock block;
  DecodeStatusBlock(raw, sizeof raw, block);
  // Kept before the position report is read, so the status stays available even if that report
  // fails.
  gZarnStatusBytes = block.bytes;
  BohrenExpectByte(kZarnSpace, err);
  if (err) return;
  BohrenReadPositionReport(err);
  if (err) return;
  // gBohrStopping breaks a circle: BohrenAbortLink sends ESC, whose answer can arrive here again,
  // and a second stop must not start from inside the first.
  if (block.bytes[0] & 2) {
    // The stop answers an ESC of the host (the emergency-stop switch's too):
    // the link is brought back in step by the stop, whose ESC a held switch
    // refuses, and the re-synchronisation then shows the alert.
    if (gBohrStopping == 0) BohrenAbortLink();
    err = 0;
    return;
  }
  BohrenExpectByte(kZarnEnq, err);
  if (!err) err = kZarnStopReport;
}

// DC1 asks the controller for its state. ACK and ENQ mean both sides are in step, CAN leads to a
// second question with ENQ, and ESC announces a state byte after which the settings may have to be
// sent again.
void BohrenResyncLink(int16_t& err) {
  err = 0;
  ClearZarnIoBuffers();
  BohrenSendByte(kZarnDc1, err);
  if (err) return;
  uint8_t b = 0;
  Receive(b, err);
  if (err) return;
  if (b == kZarnAck) {
    BohrenExpectByte(kZarnEnq, err);
    return;
  }
  if (b == kZarnCan) {
    BohrenSendByte(kZarnEnq, err);
    if (err) return;
    Receive(b, err);
    if (err) return;
    // ACK to the second question shows the emergency-stop alert. A further CAN must bring SPACE
    // and a position report, and other bytes count as success.
    if (b == kZarnAck) {
      BohrenShowEmergencyStopAlert();
      err = 0;
    } else if (b == kZarnCan) {
      Receive(b, err);
      if (err) return;
      if (b == kZarnSpace)
        BohrenReadPositionReport(err);
      else
        err = kZarnProtocolError;
    } else {
      err = 0;
    }
    return;
  }
  if (b == kZarnEsc) {
    uint8_t s = 0;
    Receive(s, err);
    if (err) return;
    BohrenExpectByte(kZarnEnq, err);
    if (err) return;
    // For these states the controller is given positions, limits and ramp masks anew, each only if
    // the one before succeeded. The ramp masks need the steps bit, as BohrenSendRampMask237 would
    // otherwise turn the result into kZarnMissingFunction.
    if (s == 1 || s == 3 || s == 5 || s == 7) {
      BohrenSendAxisPositions(err);
      if (!err) BohrenSendTravelLimits(err);
      if (!err && Has(kBohrCapSteps)) BohrenSendBitMask239(gTurnRampIndex, err);
      if (!err && Has(kBohrCapSteps)) BohrenSendRampMask237(gMoveRampIndex, err);
    } else {
      err = kZarnProtocolError;
    }
    return;
  }
  err = kZarnProtocolError;
}

void BohrenShowEmergencyStopAlert() {
  gZarnSavedOutputFlags = gZarnOutputFlags;
  gZarnOutputFeedback = 0;
  // BohrenWaitMoveDone leaves its loop on this value and then sends the stop itself.
  gZarnAbortRequested = -1;
  gZarnCycleOutputState &= ~3;
  gZarnToolOutputState = 0;
  ZarnAlertView().ShowModal("\r\n" + LoadResText(texts::kEmergencyStopPressed) + "\r\n" +
                            LoadResText(texts::kWaitingForSwitchOn));
}

// The error of the ESC exchange stays local and the state is reset whatever the answer, so callers
// set their own err afterwards.
void BohrenAbortLink() {
  gBohrStopping = 1;
  BohrenForgetKeys();
  // Cleared before ESC goes out: the answer can lead to a re-synchronisation, and
  // BohrenSendBitMask239 sends nothing while this is -1.
  gZarnSpindleAxisOn = 0;
  int16_t e = 0;
  BohrenSendByteCheckReply(kZarnEsc, e);
  BohrenResetStoppedState();
  gBohrStopping = 0;
}

void BohrenResetStoppedState() {
  // Must come before the flags are set to 255 below, or the outputs in use before the stop would
  // be lost.
  gZarnSavedOutputFlags = gZarnOutputFlags;
  gZarnSavedVoltage = 0;
  gZarnOutputFeedback = 0;
  gZarnFeed = 10.0f;
  gZarnAbortRequested = -1;
  gStepTimed = 0;
  gManualBusy = 0;
  gZarnJogKey = 0;
  gZarnJogSpeedLevel = 0;
  gZarnOutputFlags = 255;
  gBohrKeyStop = false;
}

void BohrenReadPositionReport(int16_t& err) {
  err = 0;
  BohrenSendByte(kZarnSyn, err);
  if (err) return;
  // The newest generation reports five axes (and the encoder counts while
  // the measuring system runs), read by the link's own decoding.
  const bool newest = Has(kBohrCapNewest);
  const bool encoders = newest && ZarnReportCarriesEncoders();
  // The older reports hold three bytes for each axis plus two that are not decoded here: 4 * 3 + 2
  // = 14 or 3 * 3 + 2 = 11.
  const size_t n = newest ? ZarnPositionReportLength(gZarnFeatureFlags, encoders)
                          : (Has(kBohrCapSteps) || Has(kBohrCapFourAxes) ? 14 : 11);
  std::vector<uint8_t> bytes;
  bytes.reserve(n);
  int16_t e = 0;
  while (bytes.size() < n) {
    uint8_t b = 0;
    Receive(b, e);
    if (e) break;
    bytes.push_back(b);
  }
  // ACK goes out even after a short report, and its own failure does not discard positions already
  // received.
  int16_t ackErr = 0;
  BohrenSendByte(kZarnAck, ackErr);
  if (bytes.size() < n) {
    err = kZarnProtocolError;
    return;
  }
  // Three bytes, highest first: 0, 3, 232 give 3 * 256 + 232 = 1000.
  auto at = [&](int i) {
    return static_cast<int32_t>((bytes[static_cast<size_t>(i)] << 16) | (bytes[static_cast<size_t>(i) + 1] << 8) |
                                bytes[static_cast<size_t>(i) + 2]);
  };
  // The fourth value ends at index 11, past the end of an 11-byte report, hence the length test.
  int32_t v[4] = {at(0), at(3), at(6), n >= 14 ? at(9) : 0};
  if (newest) {
    PositionReport r;
    if (!DecodePositionReport(bytes.data(), bytes.size(), gZarnFeatureFlags, encoders, r)) {
      err = kZarnProtocolError;
      return;
    }
    for (int a = 0; a < 4; ++a) v[a] = r.values[static_cast<size_t>(a)];
    gZarnMachinePos[4] = r.values[4];
  }
  // Turns steps back into stored units, the reverse of BohrenToSteps: 400 steps at factor 2.5
  // become 1000. Only X, Y and Z are converted; the fourth and fifth values stay as reported.
  const bool convert = newest || Has(kBohrCapSteps) || (n == 11 && Has(kBohrCapLinear));
  if (convert)
    for (int a = 0; a < 3; ++a)
      v[a] = static_cast<int32_t>(
          std::floor(static_cast<float>(v[a]) * gAxisTravelPerStep[static_cast<size_t>(a)] + 0.5f));
  DrillingView& view = TheDrillingView();
  // A value beyond the travel is ignored, so the last position and its display stay. The view
  // shows the distance from the work zero: 2500 with the zero at 500 shows as 20.
  if (std::abs(v[0]) <= gZarnAxisTravel[0]) {
    gZarnMachinePos[0] = v[0];
    view.ShowPosition(0, FormatFixed2(static_cast<float>(v[0] - gWorkZeroX) / 100.0f));
  }
  if (std::abs(v[1]) <= gZarnAxisTravel[1]) {
    gZarnMachinePos[1] = v[1];
    view.ShowPosition(1, FormatFixed2(static_cast<float>(v[1] - gWorkZeroY) / 100.0f));
  }
  if (std::abs(v[2]) <= gZarnAxisTravel[2]) {
    gZarnMachinePos[2] = v[2];
    // Z is shown the other way round, zero minus position, so a point deeper than the work zero
    // reads negative: zero 5000 and position 5200 give -2.
    view.ShowPosition(2, FormatFixed2(static_cast<float>(gWorkZeroZ - std::abs(v[2])) / 100.0f));
  }
  if (newest || Has(kBohrCapSteps)) {
    if (std::abs(v[3]) <= gZarnAxisTravel[3]) gZarnMachinePos[3] = v[3];
  } else if (Has(kBohrCapFourAxes)) {
    gZarnMachinePos[3] = v[3];
  }
}

// ENQ or CAN proves the controller alive. A position report may come first and is taken in without
// moving the deadline; silence, a stop request or another byte marks the link as down.
bool BohrenCheckLink() {
  const int64_t end = ZarnTickCount() + 1000;
  int16_t err = 0;
  BohrenSendByte(ZarnByte(ZarnCommand::kLinkCheck), err);
  bool answered = false;
  while (!err && !answered) {
    int16_t st = 0;
    if (GetZarnBytesAvailable(st) > 0) {
      const uint8_t b = ReadZarnInput(st);
      if (b == kZarnEnq || b == kZarnCan)
        answered = true;
      else if (b == kZarnSpace)
        BohrenReadPositionReport(err);
      else
        err = kZarnProtocolError;
      continue;
    }
    // Each wait gets only the time left, so the waits together do not outlast the second.
    const int64_t left = end - ZarnTickCount();
    if (left <= 0) break;
    if (!AwaitZarnInput(left)) break;
    if (ZarnStopRequested()) break;
  }
  if (answered) return true;
  gZarnConnected = 0;
  gBohrLinkUp = 0;
  return false;
}

void BohrenSendTravelLimits(int16_t& err) { SendLimits(gZarnAxisTravel[2], err); }

// The smaller value wins, so this can narrow the Z range but not widen it beyond the travel.
// BohrenSendTravelLimits restores the full range.
void BohrenSendZLimit(int32_t z, int16_t& err) { SendLimits(std::min(z, gZarnAxisTravel[2]), err); }

// Tells the controller where the axes stand, from the stored positions. The layouts follow the
// same capability bits as the limits, so a change to one has to be checked against the other.
void BohrenSendAxisPositions(int16_t& err) {
  BohrenSendCommand(ZarnCommand::kSetAxisPositions, err);
  if (err) return;
  const auto& p = gZarnMachinePos;
  if (Has(kBohrCapNewest)) {
    for (int a = 0; a < 3; ++a) Send24(BohrenToSteps(p[static_cast<size_t>(a)], a), err);
    Send24(p[3], err);
    Send24(p[4], err);
  } else if (Has(kBohrCapSteps) || Has(kBohrCapLinear)) {
    for (int a = 0; a < 3; ++a) Send24(BohrenToSteps(p[static_cast<size_t>(a)], a), err);
    if (Has(kBohrCapSteps)) Send24(p[3], err);
  } else {
    for (int a = 0; a < 3; ++a) Send24(p[static_cast<size_t>(a)], err);
    if (Has(kBohrCapFourAxes)) Send24(p[3], err);
  }
  ExpectAckEnq(err);
}

void BohrenSendOutputState(int16_t& err) {
  BohrenSendCommand(ZarnCommand::kSetOutputs, err);
  if (err) return;
  BohrenSendByte(EncodeZarnOutputByte(gZarnOutputFlags), err);
  ExpectAckEnq(err);
}

uint8_t BohrenRampMask(int16_t index) {
  // An index outside 0 to 7 gives an empty mask instead of a bad shift. Index 0 gives 255, 3 gives
  // 248 and 7 gives 128.
  if (index < 0 || index > 7) return 0;
  return static_cast<uint8_t>(256 - (1 << index));
}

void BohrenSendBitMask239(int16_t index, int16_t& err) {
  err = 0;
  // Nothing is sent in this state and err stays 0, so callers see success.
  if (gZarnSpindleAxisOn == -1) return;
  if (!Has(kBohrCapFourAxes)) {
    err = kZarnMissingFunction;
    return;
  }
  BohrenSendCommand(ZarnCommand::kSetRampMask, err);
  if (err) return;
  // Index 3 goes out as the mask 248 on controllers with the steps bit and as plain 3 on the
  // others.
  BohrenSendByte(Has(kBohrCapSteps) ? BohrenRampMask(index) : (index & 0xFF), err);
  ExpectAckEnq(err);
}

void BohrenSendRampMask237(int16_t index, int16_t& err) {
  err = 0;
  if (!Has(kBohrCapSteps)) {
    err = kZarnMissingFunction;
    return;
  }
  const uint8_t mask = BohrenRampMask(index);
  // Runs before the exchange, so it has taken effect even if the command then fails.
  ScaleZarnRampTable(mask);
  BohrenSendCommand(ZarnCommand::kUploadRampTable, err);
  if (err) return;
  BohrenSendByte(mask, err);
  ExpectAckEnq(err);
}

// The values are sums of capability bits: 105 gives 7, which includes four axes and steps, 108
// gives 32, linear only, and 210 adds 0x800 to the 1559 of version 200.
int32_t BohrenFlagsOfVersion(int32_t code) {
  switch (code) {
    case 102: return 1;
    case 103: return 2;
    case 104: return 3;
    case 105: return 7;
    case 106: return 23;
    case 107: return 31;
    case 108: return 32;
    case 109: return 87;
    case 110: return 151;
    case 111: return 215;
    case 112: return 791;
    case 200: return 1559;
    case 201: return 1687;
    case 210: return 3607;
    case 211: return 3735;
    case 220: return 7703;
    case 221: return 7831;
    // The newest generation (5.xx and 6.xx) is known by the link's table:
    // read as no capability, the mode would send it the oldest layouts.
    default: return ZarnFlagsOfVersion(code);
  }
}

void BohrenQueryVersion() {
  // Cleared first, so a failed or refused query leaves version 0 and no capabilities.
  gZarnVersionCode = 0;
  gZarnFeatureFlags = 0;
  int16_t err = 0;
  // Sent as a plain byte because the answer starts with ACK; BohrenSendCommand waits for SYN and
  // would report an error.
  BohrenSendByte(ZarnByte(ZarnCommand::kQueryVersion), err);
  if (err) return;
  uint8_t b = 0;
  Receive(b, err);
  if (err) return;
  if (b == kZarnNak) {
    BohrenExpectByte(kZarnEnq, err);
    return;
  }
  if (b != kZarnAck) return;
  BohrenSendByte(kZarnSyn, err);
  uint8_t a = 0, c = 0;
  if (!err) Receive(a, err);
  if (!err) Receive(c, err);
  if (!err) BohrenSendByte(kZarnAck, err);
  if (!err) BohrenExpectByte(kZarnEnq, err);
  if (err) return;
  // Stored only after the closing ENQ, so a broken exchange leaves no half-read version. Bytes 2
  // and 10 give 210.
  gZarnVersionCode = static_cast<int16_t>(a * 100 + c);
  gZarnFeatureFlags = BohrenFlagsOfVersion(gZarnVersionCode);
}

void BohrenShowMachineErrorBox(int16_t kind, int32_t number, const std::string& title) {
  const std::string num = std::to_string(number);
  const std::string lf = "\n";
  std::string text;
  switch (kind) {
    case 1: text = LoadResText(texts::kStepFailed) + lf + FormatResText1(texts::kErrorNumber, num); break;
    case 2: text = LoadResText(texts::kSendCommandFailed) + lf + FormatResText1(texts::kErrorNumber, num); break;
    case 3: text = LoadResText(texts::kMoveFailed) + lf + FormatResText1(texts::kErrorNumber, num); break;
    case 4: text = LoadResText(texts::kLimitSwitchReached); break;
    case 5:
      text = LoadResText(texts::kMachineNotReadyOrConnected) + lf + LoadResText(texts::kCheckAllConnections) + lf +
             LoadResText(texts::kMakeSurePowerIsOn);
      break;
    case 6:
      text = FormatResText1(texts::kDeviceOnPortIsNoZarn, num) + lf + LoadResText(texts::kChangePortSetting) + lf +
             LoadResText(texts::kOrReplugDevices);
      break;
    case 101: text = LoadResText(texts::kValueOutOfRange); break;
    // For other kinds the title serves as the message too, and number is not shown.
    default: text = title;
  }
  TheDrillingView().ShowMessageBox(title, text);
}

// The error is not checked between the steps: each routine clears it on entry, so ESC and the
// outputs are still tried when the limits fail. With a jog or command running, nothing is sent and
// gBohrLoopExit stays as it was, but the mode still ends.
void LeaveBohrenMode() {
  if (gZarnJogKey == 0 && gManualBusy == 0) {
    int16_t e = 0;
    BohrenSendTravelLimits(e);
    BohrenSendByteCheckReply(kZarnEsc, e);
    gZarnOutputFlags = 255;
    BohrenSendOutputState(e);
    gBohrLoopExit = -1;
  }
  gBohrActive = 0;
  ResumeScreenSaver(ScreenSaverHold::kDrilling);
}
