// The simulation's speed and zero-point settings behind their dialogs: the
// slider rules, and what "OK" and "Speichern" do with the current and the
// stored values (the stored copy is the one the settings file holds).
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "startup/state.h"

// ResetSimState (sim/state.h) puts the viewer's speed factor back as at program start.
// The viewer's speed slider is the settings' gGlSimSpeedSlider.
inline auto& gViewerSpeedSlider = gGlSimSpeedSlider;
inline double gViewerSpeedFactor = 11.0;  // relative speed handed to the viewer

// 0 gives 0, 100 gives 1.0, 101 gives 1.1, 200 gives 11.0.
void UpdateSimSpeedFactor();

// The delay (ms) of a standard-slider position: p = value × 100 / maximum
// percent (1 below 0.5), Int(1000 / p), 0 above 99.5.
int32_t ComputeSimStepDelay(int32_t value, int32_t maximum, double& percent);
// The percentage as the labels show it (" 50", " .5").
std::string SimSpeedPercentText(double percent);

// OK (save false) or Speichern (save true) of the speed dialog; false when
// the settings could not be written.
bool AcceptSimSpeed(int32_t slider1, int32_t maximum1, int32_t slider2, bool save);

// A zero-point field (mm) in 1/100 mm: cut to table units, limited to the
// travel, back in 1/100 mm.
int32_t SimZeroFromField(double millimetres, int32_t travel);
// The field's maximum: the travel in mm of the 1/100 mm the limit lets through.
double SimZeroFieldMaximum(int32_t travel);
bool AcceptSimZeroPoint(const std::array<double, 3>& fields, bool save);
