#include "machine/manual/older_manual_window.h"

#include <algorithm>

namespace {

constexpr int16_t kOlderOutputBits = 0x7F;

}  // namespace

bool OlderWindowOutputsIdle(int16_t outputFlags) { return (outputFlags & kOlderOutputBits) == kOlderOutputBits; }

bool OlderStopFirstNeeded(ManualStopFirst when, bool spindleAxisRunning, int16_t outputFlags, bool programPaused) {
  if (when == ManualStopFirst::kSpindleAxisOrOutputs)
    return spindleAxisRunning || !OlderWindowOutputsIdle(outputFlags);
  // The other rules do not look at the outputs.
  return ManualStopFirstNeeded(when, spindleAxisRunning, 255, programPaused);
}

std::optional<ManualButtonKey> OlderManualButtonKeyOf(const std::string& button, bool programPaused) {
  // comZarnHome plays cmdZarnHome, comZarnF5 plays cmdZarnF5, and so on.
  if (button.rfind("comZarn", 0) != 0) return std::nullopt;
  return ManualButtonKeyOf("cmd" + button.substr(3), programPaused);
}

bool AddOlderManualHistory(std::vector<std::string>& history, const std::string& block) {
  if (block.empty() || std::find(history.begin(), history.end(), block) != history.end()) return false;
  history.push_back(block);
  return true;
}

int32_t OlderRelayToolTip(int relay, bool relayOn) {
  if (relay == 6) return relayOn ? 3769 : 3768;
  return relayOn ? 3767 : 3766;
}

std::array<int32_t, 6> OlderCursorKeyTexts(bool lathe) {
  if (lathe) return {4595, 4596, 4592, 4591, 0, 0};
  return {4591, 4592, 4593, 4594, 4595, 4596};
}

OlderLabelBox OlderUnitNoteBox(const OlderLabelBox& letter, const OlderLabelBox& value, int32_t noteHeight) {
  OlderLabelBox b;
  b.left = letter.left;
  b.width = value.left + value.width - letter.left;
  b.top = letter.top + (letter.height - noteHeight) / 2;
  b.height = noteHeight;
  return b;
}

ManualLayout OlderManualWindowLayout(const ManualLayoutInputs& in, bool handwheelCapability) {
  ManualLayout out;
  auto set = [&out](const char* name, bool shown) { out.visible.emplace_back(name, shown); };
  const bool wzl = in.toolChanger || in.lengthCorrectionMounted;
  set("comZarnWZL", wzl);
  set("comZarnRun", in.mainWindowMode != 0);
  set("comZarnTeachIn", in.mainWindowMode != 0);
  set("ssrSelWheel", handwheelCapability);
  // A lathe has X and Z only: no Y and U rows, no scribing, no Z or U jog,
  // no spindle-axis ribbons; a mill shows them all (the tool-length button
  // as above).
  for (const char* m : {"lblY", "lblYKoord", "Label5", "lblUKoord", "comZarnAnreissen", "comZarnHoch",
                        "comZarnRunter", "comZarnMinus", "comZarnPlus", "ribMinus", "ribPlus", "Label4", "Line3",
                        "Shape3"})
    set(m, !in.lathe);
  if (in.lathe) set("comZarnWZL", false);
  set("lblUnit(0)", in.lathe);
  set("lblUnit(1)", in.lathe);
  set("comToolMeasure", in.lathe && in.toolMeasureMode && (in.toolChanger || in.fixedToolCorrection));
  return out;
}
