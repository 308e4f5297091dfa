// The window side of digitising: the continue/save/cancel question and the
// lost-contour question as message boxes, the drawing's polygon command,
// its pick, the values of new elements and the repaint. Every call comes
// from the machine thread and runs on the window thread.
#pragma once
#include "machine/digitise/digitise_host.h"

class AppDigitiseWindows final : public DigitiseHost {
 public:
  int16_t AskContinueSaveCancel(int16_t kind, int32_t count) override;
  bool AskLostContourDirection(int16_t& direction) override;
  void SetActiveCadFunction(int32_t id) override;
  int32_t SelectedElement() override;
  void FillNewElementDefaults(ElementRecord& e) override;
  void PaintElementsFromIndex() override;
};
