// Position and status reports, the link check and the manual window's idle loop.
#include "machine/link/reports.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/services/error_report.h"
#include "core/state.h"
#include "startup/state.h"
#include "core/text/number_text.h"
#include "machine/link/connection.h"
#include "machine/link/link_env.h"
#include "machine/link/link_services.h"
#include "machine/link/protocol.h"
#include "machine/link/transport.h"
#include "machine/state.h"

namespace {

bool MeasuringSystemActive() {
  return ZarnIsNewest() && gWegmessActive == 1 && gZarnServiceCode == 1;
}

// Bytes of the report by generation (encoder counts not included).
int ReportLength() {
  if (ZarnIsNewest()) return 15;
  if (ZarnHas(4) || ZarnHas(1)) return 14;
  return 11;
}

bool ReportHasU() { return ZarnIsNewest() || ZarnHas(4) || ZarnHas(1); }

int32_t Unsigned24(const uint8_t* p) { return (p[0] << 16) | (p[1] << 8) | p[2]; }

int32_t Signed24(const uint8_t* p) {
  if (p[0] & 0x80) return ((p[0] & 0x7F) << 16) + (p[1] << 8) + p[2] - 0x800000;
  return Unsigned24(p);
}

bool Absent24(const uint8_t* p) { return p[0] == 0xFF && p[1] == 0xFF && p[2] == 0xFF; }

// Steps to hundredths of a millimetre: Int(steps x AxisFactor + 0.5).
int32_t StepsToHundredths(int32_t steps, float factor) {
  return static_cast<int32_t>(std::floor(static_cast<double>(steps) * factor + 0.5));
}

std::string Hundredths(double value) { return FormatFixed2(static_cast<float>(value / 100.0)); }

void Show(const char* control, const std::string& text) { ZarnManualView().SetControlText(control, text); }

}  // namespace

void ConvertZarnEncoderCounts(double countX, double countY, double countZ, float& measuredX,
                              float& measuredY, float& measuredZ) {
  const double counts[3] = {countX, countY, countZ};
  float* measured[3] = {&measuredX, &measuredY, &measuredZ};
  for (int i = 0; i < 3; ++i) {
    const double e = counts[i];
    const double a = gWegmessResolution[i];
    const double r = gZarnMeasureRatio[i] / 1000.0;
    const double f = gAxisTravelPerStep[i];
    const bool ratioMode = gZarnMeasureRatioMode[i] != 0;
    const double stepDelta = std::fabs(static_cast<double>(gZarnPrevStepPos[i]) - gZarnStepPos[i]);
    const double q = gZarnMachinePos[i];
    if (gWegmessReferenceMode[i] != 1) {
      *measured[i] = static_cast<float>(a / 1000.0 * e);
      gZarnExpectedCounts[i] = ratioMode ? r * stepDelta : stepDelta / r;
    } else if (ratioMode) {
      *measured[i] = static_cast<float>(e / r * f / 100.0);
      gZarnExpectedCounts[i] = q / f * r;
    } else {
      *measured[i] = static_cast<float>(r * e * f / 100.0);
      gZarnExpectedCounts[i] = q / f / r;
    }
  }
}

void ReadZarnPositionReport(int16_t& status) {
  status = 0;
  SendZarnByte(kZarnSyn, status);
  if (status) return;
  const bool measuring = MeasuringSystemActive();
  const size_t need = static_cast<size_t>(ReportLength() + (measuring ? 12 : 0));
  std::vector<uint8_t> bytes;
  for (size_t i = 0; i < need; ++i) {
    uint8_t b = 0;
    int16_t st = 0;
    ReceiveZarnByte(b, st, 1);
    if (st) break;
    bytes.push_back(b);
  }
  int16_t ackStatus = 0;
  SendZarnByte(kZarnAck, ackStatus);
  if (bytes.size() < need) {
    status = kZarnProtocolError;
    return;
  }
  if (ackStatus) {
    status = ackStatus;
    return;
  }

  int32_t v[5] = {0, 0, 0, 0, 0};
  const int axes = ZarnIsNewest() ? 5 : ReportHasU() ? 4 : 3;
  for (int i = 0; i < axes; ++i) {
    const uint8_t* p = &bytes[3 * i];
    if (ZarnIsNewest() && Absent24(p))
      v[i] = 0;
    else
      v[i] = i == 4 ? Signed24(p) : Unsigned24(p);
  }
  if (ZarnIsNewest()) {
    for (int i = 0; i < 5; ++i) {
      if (v[i] != gZarnStepPos[i] && i < 4) gZarnPrevStepPos[i] = gZarnStepPos[i];
      gZarnStepPos[i] = v[i];
    }
  } else if (ZarnHas(4)) {
    for (int i = 0; i < 4; ++i) gZarnStepPos[i] = v[i];
  }

  int32_t pos[3] = {v[0], v[1], v[2]};
  if (ZarnIsNewest() || ZarnHas(4) || ZarnHas(0x20))
    for (int i = 0; i < 3; ++i) pos[i] = StepsToHundredths(v[i], gAxisTravelPerStep[i]);

  float measured[3] = {0, 0, 0};
  if (measuring) {
    double counts[3];
    for (int i = 0; i < 3; ++i) {
      const uint8_t* p = &bytes[15 + 4 * i];
      const bool absent = p[0] == 0xFF && p[1] == 0xFF && p[2] == 0xFF && p[3] == 0xFF;
      counts[i] = absent ? 0.0
                         : static_cast<double>(p[0]) * 16777216.0 + p[1] * 65536.0 + p[2] * 256.0 + p[3];
    }
    ConvertZarnEncoderCounts(counts[0], counts[1], counts[2], measured[0], measured[1], measured[2]);
    gZarnMeasuredPos = {measured[0], measured[1], measured[2]};
  }

  const bool turning = gMachineIsLathe != 0;
  const std::array<int32_t, 5> zero{gWorkZeroX, gWorkZeroY, gWorkZeroZ, gWorkZeroU, gWorkZeroC};
  if (std::abs(pos[0]) <= gZarnAxisTravel[0]) {
    gZarnMachinePos[0] = pos[0];
    Show(turning ? "lblZKoord" : "lblXKoord", Hundredths(static_cast<double>(pos[0]) - zero[0]));
  }
  if (std::abs(pos[1]) <= gZarnAxisTravel[1]) {
    gZarnMachinePos[1] = pos[1];
    Show("lblYKoord", Hundredths(static_cast<double>(pos[1]) - zero[1]));
  }
  if (std::abs(pos[2]) <= gZarnAxisTravel[2]) {
    gZarnMachinePos[2] = pos[2];
    const double shown = static_cast<double>(zero[2]) - std::abs(pos[2]);
    if (turning)
      Show("lblXKoord", Hundredths(shown * 2));
    else
      Show("lblZKoord", Hundredths(shown));
  }
  if (ReportHasU() && std::abs(v[3]) <= gZarnAxisTravel[3]) {
    gZarnMachinePos[3] = v[3];
    if (measuring)
      Show("lblUKoord", FormatSingleText(measured[0]));
    else
      Show("lblUKoord", Hundredths(std::floor((static_cast<double>(v[3]) - zero[3]) * gAxisTravelPerStep[3] + 0.5)));
  }
  if (ZarnIsNewest()) {
    gZarnMachinePos[4] = v[4];
    if (!gZarnManualSpindleOn && !gZarnCAxisSpindleMode) {
      const double c = (static_cast<double>(v[4]) - zero[4]) * gZarnCAxisAnglePerStep;
      if (measuring)
        Show("lblCKoord", FormatSingleText(measured[2]));
      else
        Show("lblCKoord", Hundredths(std::floor(c)));
      Show("sidbSpindlePos", Hundredths(std::floor(c + 0.5)));
    }
  }
  Show("lblAKoord", measuring ? FormatSingleText(measured[1]) : "---.--");
  if (ZarnIsNewest() || ZarnHas(4)) gZarnSpoolPos = gZarnMachinePos;
}

void ReadZarnStatusAfterEscape(int16_t& status) {
  status = 0;
  for (int i = 0; i < 9; ++i) {
    uint8_t b = 0;
    ReceiveZarnByte(b, status, 1);
    if (status) {
      ResetZarnLinkAfterError();
      return;
    }
    gZarnStatusBytes[i] = b;
  }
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
    // The stop answers the host's own ESC: nothing to report.
    ResetZarnLinkAfterError();
    status = 0;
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

std::string BuildZarnSwitchStatusText() {
  if (!(gZarnStatusBytes[0] & 1)) return "";
  const bool turning = gMachineIsLathe != 0;
  const bool skipSwitches =
      gZarnEscDuringJog != 0 &&
      !(gZarnEscDuringJog == 1 && !gZarnSpindleDriveState && !gZarnManualSpindleOn);
  std::string out;
  for (int i = 1; i <= 8; ++i) {
    const int16_t code = gZarnStatusBytes[i];
    int b = i;
    if (turning && i == 1) b = 3;
    else if (turning && i == 3) b = 1;
    int line = 0;
    std::string text;
    switch (code) {
      case 0:
      case 255:
        continue;
      case 1: line = 181 + b; break;
      case 2: line = 186 + b; break;
      case 5:
        if (skipSwitches) continue;
        line = turning && b == 3 ? 199 : turning && b == 1 ? 197 : 191 + b;
        break;
      case 6:
        if (skipSwitches) continue;
        line = turning && b == 3 ? 194 : turning && b == 1 ? 192 : 196 + b;
        break;
      case 21: line = 202; break;
      case 25: line = 220 + b; break;
      case 26: line = 219; break;
      case 27: line = 223 + b; break;
      case 28: line = 226 + b; break;
      case 29: line = 220; break;
      case 30: line = 232 + b; break;
      case 31: line = 235 + b; break;
      case 32: line = 229 + b; break;
      default:
        text = GetControllerErrorText(181) + std::to_string(code) + " )!";
        break;
    }
    if (line) text = GetControllerErrorText(static_cast<int16_t>(line));
    out += text + "\r\n";
  }
  if (gZarnEscDuringJog == 0) ZarnManualView().ResetZarnSpindleDisplay();
  return out;
}

void ShowZarnCoordinates() {
  const bool turning = gMachineIsLathe != 0;
  const auto& p = gZarnMachinePos;
  const std::array<int32_t, 5> zero{gWorkZeroX, gWorkZeroY, gWorkZeroZ, gWorkZeroU, gWorkZeroC};
  Show(turning ? "lblZKoord" : "lblXKoord", Hundredths(static_cast<double>(p[0]) - zero[0]));
  Show("lblYKoord", Hundredths(static_cast<double>(p[1]) - zero[1]));
  const double z = static_cast<double>(zero[2]) - p[2];
  if (turning)
    Show("lblXKoord", Hundredths(z * 2));
  else
    Show("lblZKoord", Hundredths(z));
}

bool CheckZarnLink() {
  LinkExchangeScope scope;
  const int64_t deadline = ZarnTickCount() + 1000;
  int16_t status = 0;
  SendZarnByte(39, status);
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
    } else {
      LinkYield();
    }
  }
  if (answered) return true;
  gZarnConnected = 0;
  gZarnLinkUp = 0;
  return false;
}

namespace {

// The older generations' status report while the idle loop owns the link;
// 0 when there is nothing to report (the link is reset on any failure).
int16_t ReadOlderIdleStatus() {
  uint8_t s = 0, e2 = 0, next = 0;
  int16_t st = 0;
  ReceiveZarnByte(s, st, 1);
  if (st == 0 && ZarnHas(8)) ReceiveZarnByte(e2, st, 1);
  if (st == 0) ReceiveZarnByte(next, st, 1);
  if (st == 0 && next != kZarnSpace) st = kZarnProtocolError;
  if (st == 0) ReadZarnPositionReport(st);
  if (st == 0) ExpectZarnByte(kZarnEnq, st);
  if (st) {
    ResetZarnLinkAfterError();
    return 0;
  }
  if (ZarnHas(8) && s == 15) return static_cast<int16_t>(e2 + 140);
  if ((s & 15) == 15) {
    const int16_t v = static_cast<int16_t>(s / 16);
    return v >= 8 ? static_cast<int16_t>(v + 124) : v;
  }
  if (s & 8) return static_cast<int16_t>(14 - (s & 7));
  ResetZarnLinkAfterError();
  return 0;
}

}  // namespace

void RunManualControlIdleTurn() {
  ManualControlView& view = ZarnManualView();
  int16_t st = 0;
  if (gZarnLinkUp == 0) {
    if (CheckZarnLink()) {
      ConnectZarnController();
      ResetZarnMachiningTime(st);
      if (gZarnConnected != 0) {
        view.EnableManualControls(2);
        view.HideMachineMessage();
        gZarnManualActive = -1;
        gZarnLinkUp = -1;
      }
    }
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

void RunManualControlIdleLoop() {
  while (gZarnIdleLoopEnd != -1) {
    RunManualControlIdleTurn();
    YieldToEventLoop();
  }
}
