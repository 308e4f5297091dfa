// Speed and voltage of a converter spindle for the manual-control fields.
#include "machine/manual/spindle_checks.h"

#include <cstdio>
#include <string>

#include "core/services/ui_services.h"
#include "core/text/number_format.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "machine/params/spindle_limits.h"
#include "machine/ports.h"
#include "machine/settings_names.h"
#include "machine/state.h"
#include "platform/c_numbers.h"

namespace {

// Converts both ways between the 0..25 output value of the manual fields and the spindle speed,
// using the line through the calibration points together with the shared control voltage and
// hardware divider. When a request is out of reach, the two full overloads show a notice, write
// the reachable value to the control and its global field, and go on calculating with that value.
// The short overloads pass in the limits of gActiveSpindleCurve.
std::string Fixed2(double v) { return CFixedText(v, 2); }

// A notice, not a question: from the machine thread it goes to the window
// thread and the work goes on without waiting for it.
void ShowNotice(const std::string& text) {
  const std::string title = FormatResText1(texts::kErrorTitle, kProductName);
  ZarnWindowThread& window = ZarnWindow();
  if (window.IsCurrent()) {
    ShowMessageBox(text, kMbOk | kMbIconExclamation, title);
    return;
  }
  // The lambda holds its own copies of text and title, because it runs after this function has
  // returned and its locals are gone.
  window.Post([text, title] { ShowMessageBox(text, kMbOk | kMbIconExclamation, title); });
}

}  // namespace

float CheckManualSpindleVoltage(float& v, int32_t nmax, int32_t nmin, float umax, float umin) {
  const float control = gSpindleMaxControlVoltage;
  const float divider = gSpindleHardwareDivider;
  float u = 0;
  // With this exact ratio the general formula reduces to v * umax / 25, so v = 25 gives umax
  // itself and needs no limit check.
  if (umax != 0 && static_cast<float>(control / umax) == divider) {
    u = v * umax / 25;
  } else if (control <= 0 || divider <= 0) {
    // Without a control voltage or divider no voltage reaches the converter.
    u = 0;
  } else {
    // With control 10 and divider 2, v = 25 puts 5 V on the converter.
    u = v * control / (25 * divider);
    if (u > umax) {
      ShowNotice(LoadResText(texts::kVoltageTooHigh));
      // The formula above solved for v: with umax 4, control 10 and divider 2, v becomes 4 * 25 *
      // 2 / 10 = 20. A umax of 0 lowers a positive v to 0.
      v = umax * 25 * divider / control;
      ZarnManualView().SetControlText("sidbVoltage(0)", Fixed2(v));
      gZarnVoltageField = v;
      u = umax;
    }
  }
  return static_cast<float>(SpindleRpmFromVoltage(u, nmax, nmin, umax, umin));
}

float CheckManualSpindleVoltage(float& v) {
  const SpindleCurve& curve = gActiveSpindleCurve;
  return CheckManualSpindleVoltage(v, curve.maxRpm, curve.minRpm, curve.maxVolt, curve.minVolt);
}

float CheckManualSpindleRpm(int32_t n, int32_t nmax, int32_t nmin, float umax, float umin) {
  // This has to precede the divisions by control and divider below.
  if (!SpindleOutputUsable(nmax, nmin, umax, umin)) return 0;
  const float control = gSpindleMaxControlVoltage;
  const float divider = gSpindleHardwareDivider;
  float u = SpindleVoltageFromRpm(n, nmax, nmin, umax, umin);
  float outputVolts = divider * u;
  // True when the needed output exceeds the control voltage. With control 10 and divider 2, a
  // speed needing 6 V at the converter asks for 12 V, or 30 on the scale; u then drops to 5 V and
  // the result is 25.
  if (outputVolts * 25 / control > 25) {
    ShowNotice(LoadResText(texts::kRpmUnreachable) + "\n");
    u = control / divider;
    const double top = SpindleRpmFromVoltage(u, nmax, nmin, umax, umin);
    ZarnManualView().SetControlText("sidbSpindleRPM", Fixed2(top));
    // The control shows two decimals, while the global field keeps the speed as a whole number.
    gZarnSpindleRpmField = SaturateToInt32(RoundHalfEven(top));
    outputVolts = divider * u;
  }
  return outputVolts * 25 / control;
}

float CheckManualSpindleRpm(int32_t n) {
  const SpindleCurve& curve = gActiveSpindleCurve;
  return CheckManualSpindleRpm(n, curve.maxRpm, curve.minRpm, curve.maxVolt, curve.minVolt);
}
