// The machine parameters of the ten machine models the commissioning wizard
// knows, and the technology defaults it adapts to the spindle it found.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

// "Modell n" (n 1 .. 10), the text of the model list.
std::string WizardModelName(int32_t n);

// One row of the model table: travel in whole millimetres, the ramp as its
// number 1 .. 9.
struct WizardModelRow {
  int32_t travelX, travelY, travelZ;
  int16_t ramp;
  int16_t startFeed;
  int16_t speedFactorAll;
  int16_t angleWindowPercent;
  int16_t angleWindowStartFeed;
};
// The row for a model name (exact, case included) and serial-number flag;
// none for a name of no model.
std::optional<WizardModelRow> FindWizardModelRow(const std::string& model, int16_t serialNumber);

// Puts the chosen model's parameters into the active values and the stored
// copies (the special-format flag included) and writes the settings files.
// An unknown model changes and saves nothing; it is reported as a runtime
// error.
void ApplyMachineModelDefaults();
// Switches the spindle relay the spindle test found (6 or 2) in the relay
// masks and the pause of the standard and STL milling defaults and writes
// default files 0 and 1; the STL turning defaults stay as they are.
void SaveWizardTechnoDefaults();
