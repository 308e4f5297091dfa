// Decoding of position and status reports, the encoder conversion and the
// switch text of error 181.
#include "machine/link/reports.h"

#include <cmath>

#include "core/mode_state.h"
#include "core/services/error_report.h"
#include "machine/link/big_endian.h"
#include "machine/link/capabilities.h"
#include "machine/ports.h"
#include "machine/settings_names.h"
#include "machine/state.h"
#include "startup/state.h"

// Each axis takes three bytes: 15 is five axes, while 14 and 11 are four and three axes plus two
// bytes that DecodePositionReport does not read. The newest flag is tested first and wins when
// several are set.
size_t ZarnPositionReportLength(int32_t flags, bool measuring) {
  size_t n = 11;
  if (flags & kCapNewest)
    n = 15;
  else if (flags & (kCapIntermediate | kCapFourthAxis))
    n = 14;
  // Three encoder counts of four bytes each.
  return n + (measuring ? 12 : 0);
}

bool DecodePositionReport(const uint8_t* bytes, size_t count, int32_t flags, bool measuring,
                          PositionReport& out) {
  // Checked before out is touched, so a short report leaves the caller's value as it was.
  if (count < ZarnPositionReportLength(flags, measuring)) return false;
  const bool newest = (flags & kCapNewest) != 0;
  out = {};
  out.axes = newest ? 5 : (flags & (kCapIntermediate | kCapFourthAxis)) ? 4 : 3;
  BigEndianReader in(bytes, count);
  for (int i = 0; i < out.axes; ++i) {
    // On the newest generation three FF bytes mark an absent axis, stored as 0. Without this test
    // they would read as 16777215, or as -1 on the C axis.
    const bool absent = newest && in.AllOnes(3);
    uint32_t v = 0;
    in.Unsigned(3, v);
    if (absent)
      out.values[i] = 0;
    else if (i == 4 && (v & 0x800000))
      out.values[i] = static_cast<int32_t>(v) - 0x1000000;  // the C axis is signed
    else
      out.values[i] = static_cast<int32_t>(v);
  }
  if (measuring) {
    out.hasEncoder = true;
    in.Seek(15);
    for (int i = 0; i < 3; ++i) {
      const bool absent = in.AllOnes(4);
      uint32_t v = 0;
      in.Unsigned(4, v);
      out.encoder[i] = absent ? 0.0 : static_cast<double>(v);
    }
  }
  return true;
}

bool DecodeStatusBlock(const uint8_t* bytes, size_t count, StatusBlock& out) {
  if (count < out.bytes.size()) return false;
  for (size_t i = 0; i < out.bytes.size(); ++i) out.bytes[i] = bytes[i];
  return true;
}

// In reference mode 1 the expected counts are the inverse of the measured position. With ratio
// mode on, r = 2, f = 0.5 and e = 400, the position is 400 / 2 * 0.5 / 100 = 1.0; a machine
// position q of 100 expects 100 / 0.5 * 2 = 400 counts. Without ratio mode r multiplies where it
// divided. Neither r nor f may be 0 where it divides.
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
    // Outside mode 1 the expectation covers just the way between the previous and the present step
    // position, without its sign.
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

// Bytes 1 to 8 hold one code per switch. If bit 0 of byte 0 is clear, the text is empty and the
// display reset at the end is skipped too.
std::string BuildZarnSwitchStatusText() {
  if (!(gZarnStatusBytes[0] & 1)) return "";
  const bool turning = gMachineIsLathe != 0;
  // Codes 5 and 6 are left out after an ESC during a jog, except for value 1 with both spindle
  // states off.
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

// Z is counted the other way round from X and Y: a work zero of 2000 and a machine position of
// 1500 give 500.
ZarnShownPosition KnownZarnShownPosition() {
  const auto& p = gZarnMachinePos;
  ZarnShownPosition shown;
  shown.turning = gMachineIsLathe != 0;
  shown.hasX = shown.hasY = shown.hasZ = true;
  shown.x = static_cast<double>(p[0]) - gWorkZeroX;
  shown.y = static_cast<double>(p[1]) - gWorkZeroY;
  shown.z = static_cast<double>(gWorkZeroZ) - p[2];
  return shown;
}

void ShowZarnCoordinates() { ZarnManualView().ShowZarnPosition(KnownZarnShownPosition()); }
