// The machine parameters after a load: a value that no field of the
// parameter window would accept (a travel of 0 or below, a step size of 0,
// a table position far beyond the travels) is no setting a user could have
// meant; it is replaced by its default and named.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "startup/settings/settings_values.h"

// What the start's defaults were before any file was read.
struct SettingsDefaults {
  FileSettings sections;
  uint8_t userDefinedRamp = 0;
};

// Replaces, in the stored and the working copy, every machine parameter
// whose field value lies outside its field's limits (or is no number) and
// is not its default (some defaults lie outside their fields), and
// every table position beyond its axis's travel by the default; returns the
// keys replaced as "[section] key (position)", each once, in table order.
std::vector<std::string> ReplaceSettingsOutsideFieldRanges(SettingsDefaults& defaults);
