// The field limits of the parameter window applied to loaded settings.
#include "startup/settings/settings_ranges.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "startup/settings/machine_parameter_table.h"
#include "startup/state.h"

namespace {

// The value the row's field shows for the stored value: travels, step sizes,
// backlash and angles are kept in hundredths and shown whole; the U travel
// is kept in motor steps and shown as Int(steps x step size + 0.5) / 100.
double ShownValue(const MachineParameter& p, const MachineParameterSet& set) {
  const double stored = p.field(set).Get();
  const std::string_view unit = p.unit;
  if (unit == "U steps") {
    const double perStep = ParamField(set, "AxisFactorU").Get();
    return std::floor(stored * perStep + 0.5) / 100.0;
  }
  if (unit.rfind("1/100", 0) == 0) return stored / 100.0;
  return stored;
}

// The number fields (sidb decimal, silg whole) with limits of their own;
// lists and options hold codes that the readers check themselves (port 5
// is the machine that is not there).
bool Limited(const MachineParameter& p) {
  const std::string_view control = p.control;
  const bool numberField = control.rfind("sidb", 0) == 0 || control.rfind("silg", 0) == 0;
  return p.page >= 0 && numberField && std::isfinite(p.fieldMin) && std::isfinite(p.fieldMax);
}

std::string KeyName(const MachineParameter& p) {
  std::string name = std::string("[") + p.section + "] " + p.key;
  if (p.position > 0) name += " (" + std::to_string(p.position) + ")";
  return name;
}

}  // namespace

std::vector<std::string> ReplaceSettingsOutsideFieldRanges(SettingsDefaults& defaults) {
  std::vector<std::string> replaced;
  const MachineParameterSet stored = StoredMachineParams();
  const MachineParameterSet working = WorkingMachineParams();
  const MachineParameterSet fallback{&defaults.sections, &defaults.sections.machineIsLathe, &defaults.userDefinedRamp};
  // The step sizes first: the U travel is shown through its axis's step size.
  std::vector<const MachineParameter*> rows;
  for (const MachineParameter& p : MachineParameterTable())
    if (Limited(p)) rows.push_back(&p);
  std::stable_partition(rows.begin(), rows.end(),
                        [](const MachineParameter* p) { return std::string_view(p->name) == "AxisFactorU"; });
  for (const MachineParameter* p : rows) {
    const double shown = ShownValue(*p, stored);
    // A field holds what it shows to the hundredth or finer; a value that
    // rounds onto its limit is the limit.
    const double slack = 1e-9 * std::max(1.0, std::abs(p->fieldMax));
    if (std::isfinite(shown) && shown >= p->fieldMin - slack && shown <= p->fieldMax + slack) continue;
    // Some defaults lie outside their field (a wait of 0, a pulse length
    // that only an external output stage uses): the default is never replaced.
    const double value = p->field(fallback).Get();
    if (p->field(stored).Get() == value) continue;
    p->field(stored).Set(value);
    p->field(working).Set(value);
    replaced.push_back(KeyName(*p));
  }
  // Where the machine stood: X, Y and Z in hundredths, U and C in steps, at
  // most one travel from the reference on either side.
  const std::array<int32_t, 5>& travel = gFileSettings.coordinates.tableTravel;
  bool positionReplaced = false;
  for (size_t i = 0; i < gStartup.tablePosition.size(); ++i) {
    const int64_t limit = std::max<int64_t>(travel[i], 0);
    if (std::llabs(gStartup.tablePosition[i]) <= limit) continue;
    gStartup.tablePosition[i] = 0;
    positionReplaced = true;
  }
  if (positionReplaced) replaced.push_back("[Coordinates] TablePos");
  return replaced;
}
