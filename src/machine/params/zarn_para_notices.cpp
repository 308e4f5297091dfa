// The notices' texts from the resource texts.
#include "machine/params/zarn_para_notices.h"

#include "core/text/res_text.h"
#include "core/text/text_ids.h"

// Looks the resource texts up at each call and joins them with fixed line breaks into the captions
// and bodies of the two notices.
std::string WarningEditCaption() { return LoadResText(texts::kWarningCaps); }

std::string WarningEditText() {
  return "\n" + LoadResText(texts::kAttentionExclaimed) + "\n\n" + LoadResText(texts::kSafetySettings) + "\r\n" +
         LoadResText(texts::kTrainedStaffOnly) + "\n" + LoadResText(texts::kWrongSettingsCan) + "\n" +
         LoadResText(texts::kDamageControllerOrMachine) + "\n\n" + LoadResText(texts::kPressOk);
}

std::string HinweisLoadParamsCaption() { return LoadResText(texts::kParametersTaken); }

// The path is inserted unchanged on a line of its own between two texts that read as one sentence
// around it, so their order matters.
std::string HinweisLoadParamsText(const std::string& commonIniPath) {
  return "\n" + LoadResText(texts::kParametersTakenAndSaved) + "\r\n" + commonIniPath + "\r\n" +
         LoadResText(texts::kSavedSuffix) + "\r\n" + LoadResText(texts::kPressCheckToCheck) + "\r\n" +
         LoadResText(texts::kOkClosesWindow);
}
