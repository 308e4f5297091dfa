// Speed and zero-point settings of the simulation.
#include "sim/sim_settings.h"

#include <algorithm>
#include <cmath>

#include "core/text/number_format.h"
#include "machine/settings_names.h"
#include "startup/settings/settings_files.h"

void UpdateSimSpeedFactor() {
  const int32_t v = gViewerSpeedSlider;
  gViewerSpeedFactor = v > 100 ? (v - 100) / 10.0 + 1.0 : v / 100.0;
}

int32_t ComputeSimStepDelay(int32_t value, int32_t maximum, double& percent) {
  percent = maximum != 0 ? static_cast<double>(value) * 100.0 / maximum : 0.0;
  if (percent < 0.5) percent = 1;
  if (percent > 99.5) return 0;
  return static_cast<int32_t>(std::floor(1.0 / percent * 1000.0));
}

std::string SimSpeedPercentText(double percent) { return StrNumberDouble(percent); }

bool AcceptSimSpeed(int32_t slider1, int32_t maximum1, int32_t slider2, bool save) {
  double percent = 0;
  gSimSpeedSlider = static_cast<int16_t>(slider1);
  gSimStepDelayMs = ComputeSimStepDelay(slider1, maximum1, percent);
  gViewerSpeedSlider = static_cast<int16_t>(std::clamp(slider2, 0, 200));
  UpdateSimSpeedFactor();
  if (!save) return true;
  SimulationSettings& stored = gFileSettings.simulation;
  stored.simSpeedSlider = gSimSpeedSlider;
  stored.simSpeedIndex = gSimSpeedIndex;
  stored.simStepDelayMs = gSimStepDelayMs;
  stored.glSimSpeedSlider = gViewerSpeedSlider;
  return SaveAllSettings();
}

int32_t SimZeroFromField(double millimetres, int32_t travel) {
  const int32_t u = std::max<int32_t>(1, gStepFactor);
  const double units = std::floor(millimetres * 100.0 * u);
  const int32_t v = static_cast<int32_t>(std::clamp(units, 0.0, static_cast<double>(std::max(0, travel))));
  return v / u;
}

// With 2 table units per 1/100 mm the limit lets through travel / 2 of
// 1/100 mm, so the field offers that much.
double SimZeroFieldMaximum(int32_t travel) { return travel / (100.0 * std::max<int32_t>(1, gStepFactor)); }

bool AcceptSimZeroPoint(const std::array<double, 3>& fields, bool save) {
  for (size_t a = 0; a < 3; ++a) gSimZeroPoint[a] = SimZeroFromField(fields[a], gTableTravel[a]);
  if (!save) return true;
  gFileSettings.simulation.simZeroPoint = gSimZeroPoint;
  return SaveAllSettings();
}
