// The shared field rules of the CAD dialogs.
#include "drawing/dialogs/dialog_fields.h"

#include <cmath>

#include "core/services/ui_services.h"
#include "core/text/res_text.h"

namespace {
constexpr int32_t kTextOutOfRange = 4375;
constexpr int32_t kTextErrorTitle = 3009;
}  // namespace

void ShowRangeMessage() {
  ShowMessageBox(LoadResText(kTextOutOfRange), kMbIconExclamation, FormatResText1(kTextErrorTitle, kProductName));
}

DialogAnswer CheckField(const NumberField& field, int16_t index) {
  if (field.InRange()) return {};
  ShowRangeMessage();
  return {DialogOutcome::kRefused, kTextOutOfRange, index};
}

int32_t ToHundredths(double value) { return static_cast<int32_t>(std::nearbyint(value * 100.0)); }
