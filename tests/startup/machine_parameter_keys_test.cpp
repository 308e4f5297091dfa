// The settings keys of the machine parameters come from the rows of the
// machine parameter table: every row of a key the table makes up goes to the
// file and comes back at the next start, in its width and position.
#include <gtest/gtest.h>

#include <set>

#include "core/state.h"
#include "settings_fixture.h"
#include "startup/settings/machine_parameter_keys.h"
#include "startup/settings/machine_parameter_table.h"
#include "startup/settings/settings_files.h"
#include "startup/state.h"

namespace {

// Rows whose value goes to the file: not the ones written empty, nor the
// ones every read forces.
bool GoesToTheFile(const MachineParameter& p) {
  return p.read.form != ReadForm::kEmptyFlag && p.read.rule != ReadRule::kForced;
}

// A value of its own for every row, which its read form and rule give back
// unchanged (flags are -1 or 0, limited values inside their limits).
double RoundTripValue(const MachineParameter& p, const ParamRef& f, int i) {
  const ReadSpec& r = p.read;
  if (r.form == ReadForm::kFlag || r.form == ReadForm::kWordFlag) return i % 2 ? -1 : 0;
  if (r.rule == ReadRule::kLimit || r.rule == ReadRule::kOrDefault) return r.a + (r.b - r.a - i % 2);
  if (r.rule == ReadRule::kMask) return 1 + i % r.a;
  if (f.width == ParamWidth::Single || f.width == ParamWidth::Double) return 0.25 * (i + 1);
  // The serial port's range is 1..8.
  return 1 + (i % 7);
}

class MachineParameterKeys : public SettingsTest {};

TEST_F(MachineParameterKeys, EveryRowGoesToTheFileAndComesBack) {
  CompleteFiles();
  const MachineParameterSet stored = StoredMachineParams();
  std::vector<double> values;
  int i = 0;
  for (const MachineParameter& p : MachineParameterTable()) {
    if (!GoesToTheFile(p)) continue;
    const ParamRef f = p.field(stored);
    f.Set(RoundTripValue(p, f, i++));
    values.push_back(f.Get());
  }
  ASSERT_TRUE(SaveAllSettings());
  ResetAll();
  EXPECT_EQ(Start(), 0);
  size_t k = 0;
  for (const MachineParameter& p : MachineParameterTable()) {
    if (!GoesToTheFile(p)) continue;
    EXPECT_EQ(p.field(stored).Get(), values[k++]) << p.name;
  }
  EXPECT_EQ(KeyIn(gCommonIniPath, "Advanced", "Ramps"), std::to_string(gFileSettings.advanced.moveRampIndex) + " " +
                                                          std::to_string(gFileSettings.advanced.turnRampIndex));
  // The working copy follows the spooler's keys at once.
  EXPECT_EQ(gSettings.miscellaneous.spoolRamSetting, gFileSettings.miscellaneous.spoolRamSetting);
  EXPECT_EQ(gSettings.miscellaneous.lookAheadOn, gFileSettings.miscellaneous.lookAheadOn);
}

TEST_F(MachineParameterKeys, AKeyIsItsRowsInPositionOrder) {
  gFileSettings.advanced.angleWindowFrom = 4100;
  gFileSettings.advanced.angleWindowTo = 4900;
  gFileSettings.advanced.angleWindowStartFeed = 70;
  gFileSettings.advanced.angleWindowPercent = 20;
  const ListKey key = MachineParameterKey("Advanced", "Arc45");
  EXPECT_EQ(key.count, 4);
  EXPECT_EQ(key.text(), " 4100 4900 70 20");
  // A word beyond the width refuses the whole key; an axis step of 0 too.
  std::vector<std::string> words{"1", "2", "40000", "4"};
  WordParser p(words);
  EXPECT_FALSE(key.take(p));
  EXPECT_EQ(gFileSettings.advanced.angleWindowFrom, 4100);
  std::vector<std::string> factors{".5", "0", ".5", ".5"};
  WordParser q(factors);
  EXPECT_FALSE(MachineParameterKey("Advanced", "AxisFactor").take(q));
  std::vector<std::string> wheel{"1", "2"};
  WordParser r(wheel);
  EXPECT_TRUE(MachineParameterKey("Advanced", "HandWheelY").take(r));
  EXPECT_EQ(gFileSettings.advanced.handwheelFineIndex[1], 1);
  EXPECT_EQ(gFileSettings.advanced.handwheelCoarseIndex[1], 2);
}

}  // namespace
