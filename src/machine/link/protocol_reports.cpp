// Reading the reports: the position report after SPACE and the newest
// generation's status block after ESC, applied to the machine positions.
#include <cmath>
#include <vector>

#include "core/mode_state.h"
#include "machine/link/function_state.h"
#include "machine/link/protocol.h"
#include "machine/link/protocol_parts.h"
#include "machine/link/reports.h"
#include "machine/ports.h"
#include "machine/settings_names.h"
#include "machine/state.h"
#include "startup/state.h"

using zarn_protocol::ResetZarnLink;

namespace {

// Steps to hundredths of a millimetre: Int(steps x AxisFactor + 0.5).
int32_t StepsToHundredths(int32_t steps, float factor) {
  return static_cast<int32_t>(std::floor(static_cast<double>(steps) * factor + 0.5));
}

}  // namespace

bool ZarnReportCarriesEncoders() { return ZarnIsNewest() && gWegmessActive == 1 && gZarnServiceCode == 1; }

void ReadZarnPositionReport(int16_t& status) {
  status = 0;
  // A stop requested meanwhile waits for the exchange's end (each byte is
  // still bounded by its own time-out).
  struct Exchange {
    Exchange() { ++gZarnReportExchange; }
    ~Exchange() { --gZarnReportExchange; }
  } exchange;
  SendZarnByte(kZarnSyn, status);
  if (status) return;
  const bool measuring = ZarnReportCarriesEncoders();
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
  ++gZarnPositionReportsRead;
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
