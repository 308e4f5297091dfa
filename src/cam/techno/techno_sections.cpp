// Relay tool tips, dispensing tabs, the turning-direction flag, the STL
// dialog filler and the step-list divider.
#include "cam/techno/techno_sections.h"

#include <string>

#include "cam/techno/state.h"
#include "core/techno_state.h"
#include "core/text/number_format.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "machine/settings_names.h"

namespace {

// 0-based position of the first tab with exactly this caption, -1 none.
int FindTab(const TechnoDialogModel& dialog, const std::string& tabStrip, const std::string& caption) {
  const auto& tabs = dialog.Items(tabStrip);
  for (size_t i = 0; i < tabs.size(); ++i)
    if (tabs[i] == caption) return static_cast<int>(i);
  return -1;
}

}  // namespace

// An index outside the table and an empty name both fall back to a numbered text: index 2 without
// a name uses number 3.
std::string RelayToolTipText(int16_t index, int16_t on) {
  std::string name;
  if (index >= 0 && static_cast<size_t>(index) < gRelayNames.size()) name = gRelayNames[static_cast<size_t>(index)];
  if (name.empty()) name = FormatResText1(texts::kRelayName, std::to_string(index + 1));
  return name + "  " + LoadResText(on != 0 ? texts::kOnInBrackets : texts::kOffInBrackets);
}

void SetupDispenseTabs(TechnoDialogModel& dialog, const std::string& tabStrip, int16_t removeFlag) {
  const std::string dispensing = LoadResText(texts::kDispensing);
  const std::string plunging = LoadResText(texts::kPlunging);
  if (removeFlag != 0) {
    for (const std::string& caption : {dispensing, plunging}) {
      // Looked up afresh for each caption, since removing one tab shifts those behind it.
      const int i = FindTab(dialog, tabStrip, caption);
      if (i >= 0) dialog.RemoveItem(tabStrip, static_cast<size_t>(i));
    }
    return;
  }
  // Plunging goes in first: it turns three tabs into four, and only then is position 4 the end of
  // the strip.
  if (FindTab(dialog, tabStrip, plunging) < 0) dialog.InsertItem(tabStrip, 1, plunging);
  if (FindTab(dialog, tabStrip, dispensing) < 0) dialog.InsertItem(tabStrip, 4, dispensing);
}

void UpdateMachiningModeFlags(int16_t oldKind, int16_t newKind) {
  if (oldKind == newKind) return;
  const auto contour = [](int16_t k) { return k == 64 || k == 256; };
  // A change between 64 and 256 also clears the bit. A change between two other kinds leaves it,
  // and the list below is still set from it.
  if (contour(newKind)) gEditTechno.millingFlags = static_cast<int16_t>(gEditTechno.millingFlags & ~1);
  else if (contour(oldKind)) gEditTechno.millingFlags = static_cast<int16_t>(gEditTechno.millingFlags | 1);
  frmTechnoZudida.Select("Combo2", gEditTechno.millingFlags & 1);
}

int32_t ParseDiameterFromCombo(const TechnoDialogModel& dialog, const std::string& combo) {
  const std::string text = dialog.SelectedText(combo);
  const size_t at = text.find("(d/");
  if (at == std::string::npos) return 0;
  // "(d/8)" gives 4; "(d/5)" gives 2.5, which goes to the even 2. The 0 returned above for an
  // entry without the mark counts as a missing divisor in StlSkinNoticeDue.
  const double twice = RoundHalfEven(ValNumber(text.substr(at + 3)));
  return SaturateToInt32(RoundHalfEven(twice / 2));
}
