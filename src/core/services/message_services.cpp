// Function-not-available notice, section-delete question and progress window.
#include "core/services/message_services.h"

#include "core/drawing_state.h"
#include "core/geometry/drawing_limits.h"
#include "core/services/ui_services.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"

void ShowFunctionNotAvailable() {
  ShowMessageBox(LoadResText(texts::kFunctionNotAvailable), kMbOk | kMbIconInformation,
                 FormatResText1(texts::kNoticeTitle, kProductName));
}

void ConfirmSchnittDelete(int16_t section, int16_t& answer) {
  answer = 0;
  const int16_t saved = gCurrentSection;
  gCurrentSection = section;
  int32_t minX = 0, minY = 0, maxX = 0, maxY = 0;
  int16_t error = 0;
  ComputeDrawingLimits(minX, minY, maxX, maxY, kLimitsCurrentSection | kLimitsMaskLayers | 0x00FF, error);
  gCurrentSection = saved;
  if (minX >= kLimitsEmptyMin) return;
  int32_t question = 0;
  if (section == 1) question = 4096;
  else if (section == 2) question = 4097;
  else return;
  const int16_t pressed = ShowMessageBox(LoadResText(question), kMbYesNo, LoadResText(texts::kDeleteSection));
  answer = pressed == kAnswerYes ? 1 : 2;
}

void ShowProgressWindow(const std::string& caption) {
  Ui().ShowProgress(caption);
  SetProgressPercent(0);
}

void SetProgressPercent(int16_t percent) {
  Ui().SetProgress(percent > 0 ? (percent > 100 ? int16_t{100} : percent) : int16_t{0});
}
