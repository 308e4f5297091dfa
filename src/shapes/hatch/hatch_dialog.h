// The logic of the hatching dialog frmSchraffur: the three hatch settings as
// the window shows them, and their store on OK.
#pragma once
#include <cstdint>

struct HatchDialogValues {
  int16_t direction = 0;    // option button 0 .. 3
  double spacingMm = 10;    // the spacing field, mm
  int16_t layerChoice = 0;  // 0 "Layer 9", 1 "Akt. Layer"
};

// The spacing field's range, mm.
inline constexpr double kHatchSpacingMinMm = 0.1;
inline constexpr double kHatchSpacingMaxMm = 999.99;

HatchDialogValues LoadHatchDialog();
bool HatchSpacingInRange(double mm);
// Stores the values and asks for the contour ("Teil wählen"); false (nothing
// stored) for a spacing outside its range.
bool StoreHatchDialog(const HatchDialogValues& v);
