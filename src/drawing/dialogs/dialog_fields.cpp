// The shared field rules of the CAD dialogs.
#include "drawing/dialogs/dialog_fields.h"

#include <cmath>

#include "core/services/ui_services.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"

// Gives the number dialogs one shared range check with its message box and one rounding rule into
// hundredths.
void ShowRangeMessage() {
  ShowMessageBox(LoadResText(texts::kOutOfRange), kMbIconExclamation, FormatResText1(texts::kErrorTitle, kProductName));
}

DialogAnswer CheckField(const NumberField& field, int16_t index) {
  if (field.InRange()) return {};
  ShowRangeMessage();
  return {DialogOutcome::kRefused, texts::kOutOfRange, index};
}

// 0.125 gives 12.5 and so 12, while 0.375 gives 37.5 and so 38.
int32_t ToHundredths(double value) { return static_cast<int32_t>(std::nearbyint(value * 100.0)); }
