// Digitising's questions and drawing calls on the window thread.
#include "digitise_windows.h"

#include <QApplication>
#include <memory>
#include <string>

#include "core/drawing_state.h"
#include "core/services/ui_services.h"
#include "core/text/res_text.h"
#include "drawing/commands/command_steps.h"
#include "drawing/commands/engine.h"
#include "drawing/commands/state.h"
#include "drawing/display/redraw.h"
#include "files/state.h"
#include "machine/operator_question.h"
#include "machine/ui/manual_windows.h"
#include "startup/state.h"

// Questions and drawing calls go to the window thread as small lambdas through
// CallOnZarnWindowThread. Its int16_t result carries an answer where one is needed; a wider or
// second value comes back through a shared_ptr that caller and lambda both hold.
// FillNewElementDefaults instead fills its record directly from the drawing's current settings.
int16_t AppDigitiseWindows::AskContinueSaveCancel(int16_t kind, int32_t count) {
  // A stop while the question waits ends the series like "Abbrechen".
  const int16_t answer = CallOnZarnWindowThread(
      [kind, count]() -> int16_t { return AskProbeSeriesQuestion(QApplication::activeWindow(), kind, count); });
  // Callers see 0, 1 or 2: anything else, such as -1 or 3, becomes 2.
  return answer >= 0 && answer <= 2 ? answer : int16_t{2};
}

bool AppDigitiseWindows::AskLostContourDirection(int16_t& direction) {
  // Lambda and caller share ownership, so the value lives until the later of the two lets go.
  auto chosen = std::make_shared<int16_t>(direction);
  const int16_t go = CallOnZarnWindowThread([chosen]() -> int16_t {
    return ::AskLostContourDirection(QApplication::activeWindow(), *chosen) ? 1 : 0;
  });
  // Without a 1 the caller's direction stays as it was.
  if (go != 1) return false;
  direction = *chosen;
  return true;
}

void AppDigitiseWindows::SetActiveCadFunction(int32_t id) {
  CallOnZarnWindowThread([id]() -> int16_t {
    ::SetActiveCadFunction(id);
    return 0;
  });
}

int32_t AppDigitiseWindows::SelectedElement() {
  // The 0 set here is the result if the lambda never ran.
  auto picked = std::make_shared<int32_t>(0);
  CallOnZarnWindowThread([picked]() -> int16_t {
    *picked = gSelectedElement;
    return 0;
  });
  return *picked;
}

void AppDigitiseWindows::FillNewElementDefaults(ElementRecord& e) {
  // The stored layer is one above the current one: 0 gives 1 and 7 gives 8, while 8 or more falls
  // back to 1.
  const int16_t layer = gCurrentLayer < 8 ? static_cast<int16_t>(gCurrentLayer + 1) : int16_t{1};
  e.layer = layer;
  // With a color table too short for the layer, the element keeps the color it came with.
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
