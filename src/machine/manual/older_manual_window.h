// The plain rules of the older manual-control window frmZarnHand where they
// differ from the live window's: its button keys and their stop-first step,
// its idle outputs, its history list without limit, its six relays with
// their tool tips, the direction and unit labels and which controls a mill
// or a lathe shows. The window itself is machine/ui/frm_zarn_hand.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "machine/manual/manual_buttons.h"
#include "machine/manual/manual_layout.h"

// The window knows seven outputs (relays 1 to 6 and the spindle output 7):
// they are all off when their seven bits are set. Relay 8 is none of its
// business, so 127 and 255 both count as idle.
bool OlderWindowOutputsIdle(int16_t outputFlags);
// Whether a button runs the stop-first step first, as in the live window
// but with the outputs counted by the older window's rule.
bool OlderStopFirstNeeded(ManualStopFirst when, bool spindleAxisRunning, int16_t outputFlags, bool programPaused);

// The key of a button of the older window by its control name (the same key
// as its counterpart in the live window); the stop-first rule of the
// zero-point table button counts the older window's outputs.
std::optional<ManualButtonKey> OlderManualButtonKeyOf(const std::string& button, bool programPaused);

// A block that ran: appended at the end unless an equal one is listed; no
// size limit. False when the list stays as it was.
bool AddOlderManualHistory(std::vector<std::string>& history, const std::string& block);

// The tool tip of relay box n (1..6) for the next click: relays 1 to 5
// "Relais ausschalten"/"einschalten", relay 6 the machining unit's.
int32_t OlderRelayToolTip(int relay, bool relayOn);

// The direction labels lblCursorKeys(0..5): text ids, 0 for an emptied and
// hidden label.
std::array<int32_t, 6> OlderCursorKeyTexts(bool lathe);

// A unit note laid over an axis row: from the axis letter's left to the end
// of the value's label, centred on the letter's height.
struct OlderLabelBox {
  int32_t left = 0, top = 0, width = 0, height = 0;
  bool operator==(const OlderLabelBox&) const = default;
};
OlderLabelBox OlderUnitNoteBox(const OlderLabelBox& letter, const OlderLabelBox& value, int32_t noteHeight);

// Which controls the older window shows at its first activation.
ManualLayout OlderManualWindowLayout(const ManualLayoutInputs& in, bool handwheelCapability);
