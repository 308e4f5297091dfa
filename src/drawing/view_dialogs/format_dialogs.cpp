// The format and view-range dialogs' logic.
#include "drawing/view_dialogs/format_dialogs.h"

#include <cmath>

#include "core/mode_state.h"
#include "core/text/number_format.h"
#include "core/text/number_text.h"
#include "drawing/display/redraw.h"
#include "drawing/display/view_window.h"
#include "drawing/state.h"
#include "files/drawing_load.h"
#include "startup/settings/settings_files.h"
#include "startup/state.h"

namespace {

// Translates between the rows of the format list and machine types, puts a chosen format in force,
// and converts the view range between whole hundredths and text. The functions work directly on
// global settings and keep no state of their own. The type below has no row, which shifts the
// later types by one against their rows.
constexpr int16_t kUnlistedMachineType = 7;

// Gives pointers, not copies, so loading reads and applying writes through one list; its order
// decides which text belongs to which value.
std::array<int32_t*, 6> ViewRangeValues() {
  return {&gSimViewXFrom, &gSimViewXTo, &gSimViewYFrom, &gSimViewYTo, &gSimViewZFrom, &gSimViewZTo};
}

}  // namespace

int FormatRowOfMachineType(int16_t machineType) {
  if (machineType == kUnlistedMachineType) return 1;
  if (machineType >= 0 && machineType <= 6) return machineType;
  // Type 8 is row 7 and type 12 row 11; MachineTypeOfFormatRow adds the one back. Type 7 does not
  // survive the round trip: it gives row 1, which gives type 1.
  if (machineType >= 8 && machineType <= 12) return machineType - 1;
  return 0;
}

int16_t MachineTypeOfFormatRow(int row) { return static_cast<int16_t>(row >= 7 ? row + 1 : row); }

bool ApplyDrawingAreaFormat(int row, bool save, FormatDialogHost& host) {
  if (row < 0 || row > 11) return false;
  // Type 7 came with a drawing; the list cannot show it, so whatever row is
  // confirmed replaces it.
  if (gMachineType != kUnlistedMachineType && row == FormatRowOfMachineType(gMachineType)) return false;
  // The two calls below take no argument, so the new type has to be in place before them.
  gMachineType = MachineTypeOfFormatRow(row);
  SetWorkAreaByMachineType();
  ResetGridSpacing();
  if (gMainWindowMode == 1) {
    host.HideDialog();
    host.SetBusyPointer(true);
    RefreshViewAfterLoad();
    host.SetBusyPointer(false);
  }
  if (save) {
    // The chosen format is the default of the next start; the settings
    // writer writes the stored copy.
    gSavedMachineType = gMachineType;
    SaveAllSettings();
  }
  return true;
}

std::string ViewRangeText(int32_t hundredths) { return AddLeadingZero(DecimalTextDouble(hundredths / 100.0)); }

int32_t ViewRangeValue(const std::string& text) {
  const double v = ValNumber(DecimalCommaToPoint(text));
  // The added half rounds a positive value: "1,237" becomes 123.7, then 124.2, and is stored as
  // 124.
  return SaturateToInt32(std::trunc(v * 100.0 + 0.5));
}

std::array<std::string, 6> LoadViewRangeTexts() {
  std::array<std::string, 6> texts;
  const auto values = ViewRangeValues();
  for (size_t i = 0; i < 6; ++i) texts[i] = ViewRangeText(*values[i]);
  return texts;
}

void ApplyViewRangeTexts(const std::array<std::string, 6>& texts) {
  const auto values = ViewRangeValues();
  for (size_t i = 0; i < 6; ++i) *values[i] = ViewRangeValue(texts[i]);
}
