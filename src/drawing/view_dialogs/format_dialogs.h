// The drawing-area format dialog frmZeichPara and the simulation's view-range
// dialog frmAnsicht as logic. The format is the machine type that fixes the
// work area and the grid defaults; type 7 is not in the list. The view range
// is six values of 1/100 mm shown in millimetres with a decimal point.
#pragma once
#include <array>
#include <cstdint>
#include <string>

// The row of Combo1 for a machine type (7, not listed, shows row 1), and the
// machine type of a row.
int FormatRowOfMachineType(int16_t machineType);
int16_t MachineTypeOfFormatRow(int row);

// What the format dialog's OK needs of the windows around it.
class FormatDialogHost {
 public:
  virtual ~FormatDialogHost() = default;
  virtual void HideDialog() = 0;
  virtual void SetBusyPointer(bool busy) = 0;
};

// OK (save false) and Speichern (save true) with the selected row: a row
// other than the format in force, or any row while type 7 is in force,
// becomes the machine type, sets the work area and the grid defaults and, in
// drawing mode, shows the new work area; Speichern then also makes it the
// saved format and writes the settings. The same format changes nothing and
// writes nothing. True when the format changed.
bool ApplyDrawingAreaFormat(int row, bool save, FormatDialogHost& host);

// Text1(0..5): X from, X to, Y from, Y to, Z from, Z to.
std::array<std::string, 6> LoadViewRangeTexts();
// The number shown for a value of 1/100 mm: 320 -> "3.2", 10600 -> "106".
std::string ViewRangeText(int32_t hundredths);
// The value of a typed text: a point or a comma as the decimal sign, times
// 100 and cut toward zero after adding a half; no number gives 0.
int32_t ViewRangeValue(const std::string& text);
// OK and Speichern: stores the six values as typed.
void ApplyViewRangeTexts(const std::array<std::string, 6>& texts);
