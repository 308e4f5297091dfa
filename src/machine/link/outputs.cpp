// Outputs, relays, input port and analogue output.
#include "machine/link/outputs.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "machine/link/commands.h"
#include "machine/link/function_state.h"
#include "machine/link/protocol.h"
#include "machine/manual/spindle_checks.h"
#include "machine/ports.h"
#include "machine/settings_names.h"
#include "machine/state.h"
#include "platform/c_numbers.h"

namespace {

int Bit(int16_t flags, int n) { return (flags >> n) & 1; }

std::string Fixed2(double v) { return CFixedText(std::floor(v * 100 + 0.5) / 100, 2); }

double Round2(double v) { return std::floor(v * 100 + 0.5) / 100; }

bool IsConverterUnit(int16_t unit) { return unit >= 3 && unit <= 5; }

// sidbSpindleRPM from code: the field and what the link keeps of it.
void ShowSpindleRpmField(int32_t rpm) {
  gZarnSpindleRpmField = rpm;
  ZarnManualView().SetControlText("sidbSpindleRPM", std::to_string(rpm));
}

// The speed of the voltage in sidbVoltage(0), in whole rpm.
int32_t SpeedOfShownVoltage() {
  float v = gZarnVoltageField;
  return static_cast<int32_t>(std::nearbyint(CheckManualSpindleVoltage(v)));
}

// Maximum voltage of the active spindle converter set.
float ConverterMaxVoltage() {
  switch (gMachiningUnit) {
    case 3: return gOsadaSpindle.maxVolt;
    case 4: return gHighFrequencySpindle.maxVolt;
    default: return gThreePhaseSpindle.maxVolt;
  }
}

}  // namespace

uint8_t EncodeZarnOutputByte(int16_t f) {
  if (ZarnIsNewest()) {
    const int v = Bit(f, 5) | Bit(f, 0) << 1 | Bit(f, 7) << 2 | Bit(f, 4) << 3 | Bit(f, 3) << 4 |
                  Bit(f, 2) << 5 | Bit(f, 1) << 6 | Bit(f, 6) << 7;
    return static_cast<uint8_t>(~v & 0xFF);
  }
  if (ZarnHas(kCapGeneration108)) return static_cast<uint8_t>(Bit(f, 5) | (f & 0x1F) << 1 | 0x40);
  return static_cast<uint8_t>(Bit(f, 0) | 0x06 | ((f >> 1) & 0x1F) << 3);
}

void SendZarnOutputByte(int16_t& status) {
  RunZarnCommand(ZarnCommand::kSetOutputs, {static_cast<double>(EncodeZarnOutputByte(gZarnOutputFlags))}, status);
}

void SendZarnOutputState(int16_t& status) {
  SendZarnOutputByte(status);
  if (status == 0 && !ZarnIsNewest()) {
    if (gZarnOutputFlags & 1) {
      gZarnOutputFeedback = 0;
    } else {
      int16_t value = 0;
      QueryZarnOutputFeedback(value, status);
      if (status == 0) gZarnOutputFeedback = value;
    }
  }
  if (gZarnUserInterrupt) AbortZarnLink();
}

void QueryZarnOutputFeedback(int16_t& value, int16_t& status) {
  status = 0;
  if (gZarnOutputFlags & 1) {
    status = 120;
    return;
  }
  std::vector<uint8_t> data;
  RunZarnReadCommand(ZarnCommand::kReadOutputFeedback, data, status);
  if (status == 0 && !data.empty()) value = data[0];
}

void SetZarnRelay(int16_t n, bool on) {
  if (n < 1 || n > 8) return;
  const int16_t state = on ? -1 : 0;
  ManualControlView& view = ZarnManualView();
  gZarnRelayStates[n - 1] = state;
  view.SetRelayCheck(static_cast<int16_t>(n - 1), on, LoadResText(on ? texts::kRelayOff : texts::kRelayOn));
  gZarnRelayCaptionChanged = 1;
  // Relay 6 switches the converter spindle: its check box follows, and the
  // speed field shows the speed of the present voltage or nothing.
  if (n != 6 || !IsConverterUnit(gMachiningUnit)) return;
  view.SetControlText("sschkSpindleOn", on ? "1" : "0");
  if (on) {
    if (gZarnVoltageField != 0 && gZarnSpindleRpmField == 0) ShowSpindleRpmField(SpeedOfShownVoltage());
  } else if (gZarnSpindleRpmField != 0) {
    ShowSpindleRpmField(0);
  }
}

void SwitchOffAllZarnRelays() {
  gZarnUpdatingControls = -1;
  for (int16_t n = 1; n <= 8; ++n) SetZarnRelay(n, false);
  gZarnUpdatingControls = 0;
}

void QueryZarnInputPort(int16_t& value, int16_t& status) {
  std::vector<uint8_t> data;
  RunZarnReadCommand(ZarnCommand::kReadInputPort, data, status);
  if (status || data.empty()) return;
  const uint8_t b = data[0];
  // Bits 3 to 5 as read, bit 7 moved to bit 6, and 128 while bit 6 is clear.
  value = static_cast<int16_t>((b & 0x38) + (b & 0x80) / 2 + ((b & 0x40) ? 0 : 128));
}

void SendZarnAnalogOutput(int16_t which, int16_t value, int16_t& status) {
  const int16_t v = ZarnIsNewest() ? std::max<int16_t>(1, value) : value;
  RunZarnCommand(which == 1 ? ZarnCommand::kAnalogOutput1 : ZarnCommand::kAnalogOutput2,
                 {static_cast<double>(v & 0xFF)}, status);
}

void SetZarnAnalogVoltage(int16_t& value, int16_t& status) {
  status = 0;
  if (ZarnHas(kCapGeneration108)) return;
  ManualControlView& view = ZarnManualView();
  const int16_t saved = gZarnUpdatingControls;
  gZarnUpdatingControls = -1;
  view.DisableManualControls(1);
  value = std::clamp<int16_t>(value, 0, 255);
  if (gMachiningUnit > 2 && gSpindleMaxControlVoltage > 0) {
    const double limit = std::min(
        255.0, static_cast<double>(std::nearbyint(gSpindleHardwareDivider * ConverterMaxVoltage() * 255 / gSpindleMaxControlVoltage)));
    value = static_cast<int16_t>(std::min<double>(value, limit));
  }
  SendZarnAnalogOutput(1, static_cast<int16_t>(255 - value), status);
  if (status == 0) gZarnSavedVoltage = value;
  view.SetControlText("sidbVoltage(0)", Fixed2(value * 25.0 / 255));
  view.SetControlText("sidbVoltage(1)", Fixed2((value * 100.0 / 255) * gSpindleMaxControlVoltage / 100));
  gZarnVoltageField = static_cast<float>(Round2(value * 25.0 / 255));
  if (gMachiningUnit > 2) ShowSpindleRpmField(gZarnRelayStates[5] == -1 ? SpeedOfShownVoltage() : 0);
  view.EnableManualControls(1);
  gZarnUpdatingControls = saved;
}

void SendZarnBitMask239(int16_t value, int16_t& status) {
  status = 0;
  if (gZarnSpindleAxisOn == -1) return;
  if (!ZarnHas(kCapFourthAxis)) {
    status = kZarnMissingFunction;
    return;
  }
  int v = value;
  if (ZarnHas(kCapIntermediate)) v = value >= 0 && value <= 7 ? 256 - (1 << value) : 0;
  RunZarnCommand(ZarnCommand::kSetRampMask, {static_cast<double>(v & 0xFF)}, status);
}

void SwitchZarnCAxisServo(int16_t on, int16_t& status) {
  RunZarnCommand(ZarnCommand::kSwitchCAxisServo, {on ? 1.0 : 0.0}, status);
}

void ResetZarnCAxisServo(int16_t& status) { RunZarnCommand(ZarnCommand::kResetCAxisServo, {}, status); }
