// Speed and control voltage of a technology's converter spindle.
#include "machine/params/spindle_limits.h"

#include <string>

#include "core/services/ui_services.h"
#include "core/text/number_format.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "machine/settings_names.h"

namespace {

// The output value of full scale.
constexpr float kFullScale = 25;

void Warn(const std::string& text) {
  ShowMessageBox(text, kMbOk | kMbIconExclamation, FormatResText1(texts::kErrorTitle, kProductName));
}

}  // namespace

bool SpindleOutputUsable(int32_t nmax, int32_t nmin, float umax, float umin) {
  // These are the divisors of the two checks below: the voltage difference, the slope, the control
  // voltage and the divider.
  return umax != umin && nmax != nmin && gSpindleMaxControlVoltage > 0 && gSpindleHardwareDivider > 0;
}

// Converts speed to converter voltage, then to output voltage, then to the 0 to 25 scale.
float CheckSpindleRpmReachable(int32_t& n, int32_t nmax, int32_t nmin, float umax, float umin) {
  if (!SpindleOutputUsable(nmax, nmin, umax, umin)) return 0;
  const float control = gSpindleMaxControlVoltage;
  const float divider = gSpindleHardwareDivider;
  float u = SpindleVoltageFromRpm(n, nmax, nmin, umax, umin);
  float outputVolts = divider * u;
  const float v = outputVolts * kFullScale / control;
  if (v > kFullScale) {
    Warn(LoadResText(texts::kRpmUnreachable) + "\n");
    // Full output fixes the converter voltage. With control 10, divider 4 and a line from 0.5 V at
    // 1000 to 5 V at 40000, n = 40000 would need 50; u becomes 2.5 and n 18333.
    u = control / divider;
    n = SaturateToInt32(RoundHalfEven(SpindleRpmFromVoltage(u, nmax, nmin, umax, umin)));
    outputVolts = divider * u;
  }
  return outputVolts * kFullScale / control;
}

float CheckSpindleVoltageLimit(float& v, int32_t nmax, int32_t nmin, float umax, float umin) {
  if (!SpindleOutputUsable(nmax, nmin, umax, umin)) return 0;
  const float control = gSpindleMaxControlVoltage;
  const float divider = gSpindleHardwareDivider;
  float u = 0;
  // Equality means that full output gives exactly umax, so the scale can be applied to umax
  // directly.
  if (static_cast<float>(control / umax) == divider) {
    // The output cannot drive the converter beyond its maximum.
    u = v * umax / kFullScale;
  } else {
    u = v * control / (kFullScale * divider);
    if (u > umax) {
      Warn(LoadResText(texts::kVoltageTooHigh));
      // The inverse of the formula for u: with control 10, divider 1 and umax 5, v = 20 asks for 8
      // V and is lowered to 12.5.
      v = umax * kFullScale * divider / control;
      u = umax;
    }
  }
  return static_cast<float>(SpindleRpmFromVoltage(u, nmax, nmin, umax, umin));
}

float CheckSpindleRpmReachable(int32_t& n) {
  // The parameters run maximum before minimum, rpm before volts; swapped arguments of equal type
  // would still compile.
  const SpindleCurve& c = gActiveSpindleCurve;
  return CheckSpindleRpmReachable(n, c.maxRpm, c.minRpm, c.maxVolt, c.minVolt);
}

float CheckSpindleVoltageLimit(float& v) {
  const SpindleCurve& c = gActiveSpindleCurve;
  return CheckSpindleVoltageLimit(v, c.maxRpm, c.minRpm, c.maxVolt, c.minVolt);
}
