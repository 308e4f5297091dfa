// Encoder counters and axis error texts.
#include "machine/link/encoders.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/services/error_report.h"
#include "machine/link/commands.h"
#include "machine/link/protocol.h"
#include "machine/link/uploads.h"
#include "machine/state.h"

namespace {

// The twelve counter bytes; false when the exchange did not complete.
bool ExchangeCounters(std::array<double, 3>& counts, int16_t& err) {
  // A false result can come with err still 0, because a reply other than ACK or NAK ends the read
  // without an error. Callers have to look at complete, not at err alone.
  if (!StartZarnAckRead(ZarnCommand::kReadEncoderCounters, err)) return false;
  SendZarnByte(kZarnSyn, err);
  if (err) return false;
  double bytes[12] = {};
  int16_t missing = 0;
  // A time-out is kept in missing rather than err, so the ACK below can still go out. It becomes
  // the result only when the closing ACK and ENQ succeed.
  for (int i = 0; i < 12 && missing == 0; ++i) ReceiveZarnByteAsDouble(bytes[i], missing, 1);
  if (missing != 0 && missing != kZarnTimeout) {  // a stop request
    err = missing;
    return false;
  }
  // A reply that stops short is still acknowledged, so the controller ends
  // its side of the exchange; its values are not taken.
  SendZarnByte(kZarnAck, err);
  if (err == 0) ExpectZarnByte(kZarnEnq, err);
  if (err == 0) err = missing;
  if (err) return false;
  for (int a = 0; a < 3; ++a) {
    const double* b = bytes + 4 * a;
    // High byte first: 0, 1, 0, 16 gives 65536 + 16 = 65552.
    const double c = b[0] * 16777216.0 + b[1] * 65536.0 + b[2] * 256.0 + b[3];
    counts[a] = c == 4294967295.0 ? 0 : c;  // all bytes 255: no counter
  }
  err = 0;
  return true;
}

void Poll(ZarnEncoderReadout& out, int16_t& err, bool idleWindow) {
  out.complete = ExchangeCounters(out.counts, err);
  if (!out.complete) return;
  for (int a = 0; a < 3; ++a) {
    const double f = gAxisTravelPerStep[a];
    // The ratio is taken here in thousandths, whereas the preset uses the same array unscaled.
    const double r = gZarnMeasureRatio[a] / 1000.0;
    if (idleWindow || gWegmessReferenceMode[a] == 1) {
      const double p = f > 0 ? gZarnMachinePos[a] / f : 0;
      // Position to steps, then steps to counts. With f 0.5, position 1000 and a stored ratio of
      // 4000 in mode 0, p is 2000 and 500 counts are expected; reading 500 gives measured 10,
      // equal to target.
      if (gZarnMeasureRatioMode[a] == 0) {
        gZarnExpectedCounts[a] = r > 0 ? p / r : 0;
        out.measured[a] = static_cast<float>(out.counts[a] * r * f / 100);
      } else {
        gZarnExpectedCounts[a] = p * r;
        out.measured[a] = static_cast<float>(r > 0 ? out.counts[a] / r * f / 100 : 0);
      }
      out.target[a] = static_cast<float>(gZarnMachinePos[a] / 100.0);
    } else {
      // Here the target is the distance between two step positions, so it carries no direction.
      const double delta = std::abs(static_cast<double>(gZarnPrevStepPos[a]) - gZarnStepPos[a]);
      out.measured[a] = static_cast<float>(gWegmessResolution[a] / 1000 * out.counts[a]);
      out.target[a] = static_cast<float>(f / 100 * delta);
      gZarnExpectedCounts[a] = gZarnMeasureRatioMode[a] == 0 ? (r > 0 ? delta / r : 0) : delta * r;
    }
    gZarnMeasuredPos[a] = out.measured[a];
    out.expected[a] = gZarnExpectedCounts[a];
  }
}

// Both tables are paired by index, so their order must match: code 28 on axis 1 gives 227 + 1 =
// 228. An unlisted code gives 0.
int16_t AxisFaultNumber(int axis, int16_t code) {
  static constexpr int16_t kCodes[] = {25, 27, 28, 32, 30, 31};
  static constexpr int16_t kFirst[] = {221, 224, 227, 230, 233, 236};
  for (int i = 0; i < 6; ++i)
    if (kCodes[i] == code) return static_cast<int16_t>(kFirst[i] + axis);
  return 0;
}

}  // namespace

void PresetZarnEncoderCounters(int16_t& err) {
  ComputeZarnMeasureFactors();
  err = 0;
  std::vector<double> v;
  for (int i = 0; i < 3; ++i) {
    const float pos = static_cast<float>(gZarnMachinePos[i]);
    const float f = gAxisTravelPerStep[i] > 0 ? gAxisTravelPerStep[i] : 1;
    // Rounds to the nearest whole step, halves upward: -2.5 becomes -2.
    const double steps = std::floor(pos / f + 0.5f);
    // The ratio just derived, not yet multiplied for the upload of 231.
    const double r = gZarnMeasureRatio[i] > 0 ? gZarnMeasureRatio[i] : 1;
    if (gZarnMeasureRatioMode[i] == 0)
      gZarnExpectedCounts[i] = steps / r;
    else if (gZarnMeasureRatioMode[i] == 1)
      gZarnExpectedCounts[i] = steps * r;
    v.push_back(gZarnExpectedCounts[i]);
  }
  RunZarnCommand(ZarnCommand::kPresetEncoderCounters, v, err);
}

void ReadZarnEncoderCounters(ZarnEncoderReadout& out, int16_t& err) { Poll(out, err, false); }

void ReadZarnEncoderCountersIdle(ZarnEncoderReadout& out, int16_t& err) { Poll(out, err, true); }

std::string BuildZarnAxisErrorText() {
  std::string text;
  for (int axis = 0; axis < 3; ++axis) {
    // Element 0 is not an axis code, hence the offset of one.
    const int16_t n = AxisFaultNumber(axis, gZarnStatusBytes[axis + 1]);
    if (n) text += GetControllerErrorText(n) + "\r\n";
  }
  return text;
}
