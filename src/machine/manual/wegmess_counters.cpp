// Label texts and controller steps of the measuring-system counter windows.
#include "machine/manual/wegmess_counters.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "machine/link/protocol.h"
#include "machine/settings_names.h"
#include "machine/state.h"
#include "platform/c_numbers.h"

namespace {

// The counters switched on with their ACK and ENQ; false when the command or
// its ACK failed.
bool SwitchCountersOn(int16_t& err, bool& echoed) {
  SendZarnCommand(ZarnCommand::kCountersOn, kZarnSyn, err, 1);
  if (err) return false;
  // Set before the ACK is awaited, so the caller learns that the command was echoed even if the
  // ACK then fails.
  echoed = true;
  ExpectZarnByte(kZarnAck, err);
  if (err) return false;
  // The ENQ gets an error variable of its own; a missing one does not reach err or stop the
  // reading.
  int16_t enq = 0;
  ExpectZarnByte(kZarnEnq, enq);
  return true;
}

}  // namespace

std::string FormatZarnSingle(double value) {
  const float v = static_cast<float>(value);
  // Tested after narrowing, so a double too small for single precision also gives "0", and a
  // negative zero loses its sign.
  if (v == 0) return "0";
  const std::string text = CGeneralText(static_cast<double>(v), 7);
  if (text.find('e') == std::string::npos) return text;
  // Beyond the short form: the seven digits written out with their zeros.
  const std::string e = CScientificText(static_cast<double>(v), 6);
  const bool negative = e[0] == '-';
  const size_t m = negative ? 1 : 0;
  // Takes the digit before the point and the six after it: 12345678 is 1.234568e+07, giving
  // "1234568", and exponent 7 adds one zero for 12345680.
  std::string digits = e.substr(m, 1) + e.substr(m + 2, 6);
  const int exponent = std::stoi(e.substr(e.find('e') + 1));
  std::string out;
  if (exponent >= 0) {
    out = digits + std::string(static_cast<size_t>(std::max(0, exponent - 6)), '0');
  } else {
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    // 0.00001234 has exponent -5, so four zeros go between the point and the digits 1234.
    out = "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
  }
  return negative ? "-" + out : out;
}

WegmessCounterTexts WegmessCounterLabels(const ZarnEncoderReadout& r, bool idleWindow) {
  WegmessCounterTexts t;
  for (size_t a = 0; a < 3; ++a) {
    const bool noRatio = gZarnMeasureRatio[a] == 0;
    // In the window with motors, an axis whose reference mode is not 1 shows its actual value even
    // without a ratio.
    const bool measuredByRatio = idleWindow || gWegmessReferenceMode[a] == 1;
    t.counts[a] = FormatZarnSingle(r.counts[a]);
    t.measured[a] = noRatio && measuredByRatio ? "---" : FormatZarnSingle(r.measured[a]);
    t.expected[a] = noRatio ? "---" : FormatZarnSingle(r.expected[a]);
    t.target[a] = FormatZarnSingle(r.target[a]);
  }
  return t;
}

void ReadWegmessCounters(ZarnEncoderReadout& out, int16_t& err) {
  // Cleared first, so a failed exchange cannot leave the previous tick's values in out.
  out = ZarnEncoderReadout{};
  ReadZarnEncoderCounters(out, err);
}

void ReadWegmessIdleCounters(ZarnEncoderReadout& out, int16_t& err, bool& echoed) {
  out = ZarnEncoderReadout{};
  if (!SwitchCountersOn(err, echoed)) return;
  ReadZarnEncoderCountersIdle(out, err);
}

void CloseWegmessIdleCounters(int16_t& err) {
  SendZarnCommand(ZarnCommand::kCountersOff, kZarnSyn, err, 1);
  if (err == 0) ExpectZarnByte(kZarnAck, err);
}
