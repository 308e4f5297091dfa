// The colour picker the colour dialogs ask: Qt's colour dialog in the
// program (not the platform's own, so it looks the same everywhere and a
// cancel is told apart from a choice), a script in tests.
#pragma once
#include <cstdint>

class QWidget;

class ColorPickerService {
 public:
  virtual ~ColorPickerService() = default;
  // Shows the picker starting at colour (a Windows colour, red in the low
  // byte); true with the chosen colour, false when the user cancelled.
  virtual bool PickColor(QWidget* owner, int32_t start, int32_t& chosen) = 0;
};

class QtColorPicker final : public ColorPickerService {
 public:
  bool PickColor(QWidget* owner, int32_t start, int32_t& chosen) override;
};
