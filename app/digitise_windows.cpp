// Digitising's questions and drawing calls on the window thread.
#include "digitise_windows.h"

#include <memory>
#include <string>

#include "core/services/ui_services.h"
#include "core/state.h"
#include "core/text/res_text.h"
#include "drawing/commands/command_steps.h"
#include "drawing/commands/engine.h"
#include "drawing/commands/state.h"
#include "drawing/display/redraw.h"
#include "files/state.h"
#include "machine/operator_question.h"
#include "startup/state.h"

int16_t AppDigitiseWindows::AskContinueSaveCancel(int16_t kind, int32_t count) {
  const std::string prompt = LoadResText(kind == 1 ? 3624 : 3625) + "\n" + LoadResText(3626) + "\n" +
                             LoadResText(3627) + "\n\n" + FormatResText1(3628, std::to_string(count));
  const std::string title = LoadResText(kind == 1 ? 3621 : 3609);
  const int16_t answer = CallOnZarnWindowThread(
      [prompt, title]() -> int16_t { return ShowMessageBox(prompt, kMbYesNoCancel | kMbIconQuestion, title); });
  // Yes continues the series, No saves it, Cancel (or a stop) ends it.
  if (answer == kAnswerYes) return 0;
  if (answer == kAnswerNo) return 1;
  return 2;
}

bool AppDigitiseWindows::AskLostContourDirection(int16_t& direction) {
  (void)direction;  // searched again in the direction set before
  const std::string prompt = LoadResText(4487);
  const std::string title = FormatResText1(4099, kProductName);
  const int16_t answer = CallOnZarnWindowThread(
      [prompt, title]() -> int16_t { return ShowMessageBox(prompt, kMbOkCancel | kMbIconExclamation, title); });
  return answer == kAnswerOk;
}

void AppDigitiseWindows::SetActiveCadFunction(int32_t id) {
  CallOnZarnWindowThread([id]() -> int16_t {
    ::SetActiveCadFunction(id);
    return 0;
  });
}

int32_t AppDigitiseWindows::SelectedElement() {
  auto picked = std::make_shared<int32_t>(0);
  CallOnZarnWindowThread([picked]() -> int16_t {
    *picked = gSelectedElement;
    return 0;
  });
  return *picked;
}

void AppDigitiseWindows::FillNewElementDefaults(ElementRecord& e) {
  const int16_t layer = gCurrentLayer < 8 ? static_cast<int16_t>(gCurrentLayer + 1) : int16_t{1};
  e.layer = layer;
  if (layer >= 0 && static_cast<size_t>(layer) < gLayerColors.size()) e.color = gLayerColors[static_cast<size_t>(layer)];
  e.lineWidth = gCurrentLineWidth;
  e.linePattern = CurrentDashWord();
  e.section = gCurrentSection;
  e.viewCode = gSectionState1;
  e.viewFlag = gSectionState2;
  e.visible = -1;
}

void AppDigitiseWindows::PaintElementsFromIndex() {
  CallOnZarnWindowThread([]() -> int16_t {
    ::PaintElementsFromIndex();
    return 0;
  });
}
