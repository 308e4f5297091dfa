// The logic of the gear dialog frmZahnPara: one window for the external gear
// (kind 0), the internal gear (kind 1) and the rack (kind 2). It lays out the
// fields' bounds and captions for the kind, follows the module, tooth count
// and orientation as they are left, and stores the values on OK.
#pragma once
#include <cstdint>
#include <string>

struct GearDialogField {
  double value = 0, minimum = 0, maximum = 0;
  void Clamp();
};

struct GearDialogModel {
  int16_t kind = 0;
  GearDialogField module, teeth, diameter, resolution;
  bool vertical = false;  // rack orientation: "Vertikal" chosen
  bool teethLocked = false;
  std::string caption;                        // the window
  std::string moduleLabel, teethLabel, diameterLabel, resolutionLabel;
  bool Rack() const { return kind == 2; }
};

// The dialog as it opens for the kind, with its defaults.
GearDialogModel OpenGearDialog(int16_t kind);
// Leaving a field: the value is held within its bounds, then the dependent
// bounds and captions follow.
void GearModuleLeft(GearDialogModel& m);
void GearTeethLeft(GearDialogModel& m);
void GearOrientationLeft(GearDialogModel& m);
// OK: the gear values (shapes/state.h) and the prompt "Position wählen".
void StoreGearDialog(const GearDialogModel& m);
