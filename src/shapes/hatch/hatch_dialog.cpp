// Hatching dialog values.
#include "shapes/hatch/hatch_dialog.h"

#include <cmath>

#include "core/services/status_bar.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "shapes/state.h"

// Converts the hatch settings between the shared globals, which hold the spacing in hundredths of
// a millimetre, and the millimetre values of the dialog. A direction outside 0 to 3 loads as 0,
// and storing checks the spacing before it touches a global.
HatchDialogValues LoadHatchDialog() {
  HatchDialogValues v;
  v.direction = gHatchDirection >= 0 && gHatchDirection <= 3 ? gHatchDirection : int16_t{0};
  v.spacingMm = gHatchSpacing / 100.0;
  v.layerChoice = gHatchLayerChoice == 0 ? int16_t{0} : int16_t{1};
  return v;
}

bool HatchSpacingInRange(double mm) {
  // Compared in hundredths, as the spacing is stored.
  const double h = std::nearbyint(mm * 100);
  return h >= kMinHatchSpacing && h <= kMaxHatchSpacing;
}

bool StoreHatchDialog(const HatchDialogValues& v) {
  if (!HatchSpacingInRange(v.spacingMm)) return false;
  gHatchDirection = v.direction;
  // Rounded because truncation could lose a hundredth: 0.29 * 100 is slightly below 29 in double
  // and would become 28.
  gHatchSpacing = static_cast<int32_t>(std::nearbyint(v.spacingMm * 100));
  gHatchLayerChoice = v.layerChoice;
  SetStatusPrompt(LoadResText(texts::kPickPart));
  return true;
}
