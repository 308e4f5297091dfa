// What the small CAD dialogs share: the answer of a button or a field rule,
// the range check of a number field with its message, and the conversion of
// a typed millimetre or degree value into hundredths.
#pragma once
#include <cstdint>
#include <string>

// What a button or a field rule did: the values were taken (kStored), the
// input was refused (the message was shown and focusField is the field to
// focus again), or the dialog closes without taking anything (kClosed).
enum class DialogOutcome : uint8_t { kStored, kRefused, kClosed };
struct DialogAnswer {
  DialogOutcome outcome = DialogOutcome::kStored;
  int32_t message = 0;     // resource text shown with a refusal
  int16_t focusField = -1;  // index of the field to focus, -1 none
};

// A number field as a dialog model holds it.
struct NumberField {
  std::string label;
  std::string unit;
  double minimum = 0;
  double maximum = 0;
  double value = 0;
  bool enabled = true;
  bool InRange() const { return value >= minimum && value <= maximum; }
};

// "Zahleneingabe liegt außerhalb\ndes gültigen Bereichs !" with the
// exclamation icon, titled "%1 Fehler" with the product name.
void ShowRangeMessage();
// The range check of field index when it loses the focus: stored when the
// value lies inside its limits (both included), else refused with 4375 after
// the message.
DialogAnswer CheckField(const NumberField& field, int16_t index);
// value x 100 rounded to the nearest whole number (a half to the even one).
int32_t ToHundredths(double value);
