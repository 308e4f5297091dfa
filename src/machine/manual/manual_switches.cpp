/*
 * Turns control settings into the text of one DIN block and converts typed voltages and C
 * positions; nothing here sends a block or keeps state.
 */
#include "machine/manual/manual_switches.h"

#include "core/text/number_text.h"
#include "machine/run/nc_tokens.h"

bool ManualSpindleIsCAxis(int16_t unit) { return unit == 0 || unit == 1; }

std::string ManualSpindleOnBlock(int16_t unit, bool left, float rpm) {
  if (ManualSpindleIsCAxis(unit)) return std::string(left ? "M04" : "M03") + " C0 S" + FormatFixed2(rpm);
  if (unit >= 2 && unit <= 5) return "M10 O6.1";
  return {};
}

std::string ManualSpindleOffBlock(int16_t unit) {
  if (ManualSpindleIsCAxis(unit)) return "M02 C0";
  if (unit >= 2 && unit <= 5) return "M10 O6.0";
  return {};
}

std::string ManualRelayBlock(int index, bool relayOn) {
  // The suffix is the state to switch to, the opposite of relayOn: index 5 with its relay on gives
  // "M10 O6.0".
  return "M10 O" + std::to_string(index + 1) + (relayOn ? ".0" : ".1");
}

std::string ManualVoltageBlock(float volts) { return "M25 U" + FormatFixed2(volts); }

std::string ManualCPositionBlock(float degrees) { return "G01 C" + FormatFixed2(degrees); }

std::optional<float> ManualScaledVoltage(float entry, float scale) {
  // The negated test refuses a NaN scale too. Entry 4 at scale 10 gives 10 V.
  if (!(scale > 0)) return std::nullopt;
  return entry * 25.0f / scale;
}

bool ManualPositionCharPasses(char c) {
  // Character 8 is backspace, let through so that the entry can be corrected.
  return c == 8 || c == '+' || c == '-' || c == '.' || (c >= '0' && c <= '9');
}

std::optional<std::string> ManualCPositionEntry(std::string text) {
  float value = 0;
  int16_t invalid = 0;
  ParseNumericText(text, value, invalid);
  if (invalid) return std::nullopt;
  return ManualCPositionBlock(value);
}
