// The machine parameters across a restart: what "Speichern" writes is what
// the next start reads, in the key forms the files hold.
#include <gtest/gtest.h>

#include "core/state.h"
#include "machine/settings_names.h"
#include "params_fixture.h"
#include "platform/ini_file.h"
#include "startup/settings/settings_files.h"
#include "startup/state.h"

namespace {

class ParamsAcrossRestart : public ZarnParaTest {};

TEST_F(ParamsAcrossRestart, TableTypeIsReadBlankOrCommaSeparatedAndWrittenWithBlanks) {
  // Complete files are written first, so the key replaced below stands among ordinary values.
  SaveAllSettings();
  const struct {
    // The checked entries are found by position: the sixth is the second maximum speed, the tenth
    // the second feed factor and the last the spindle index. Blanks and commas must split the list
    // alike.
    const char* value;
    int32_t rpmMax1;
    int16_t spindle;
  } cases[] = {{" 7000 100 0 0 27000 30000 0 0 .01 .02 .01 .01 2 1", 30000, 1},
               {"7000,100,0,0,27000,31000,0,0,.01,.02,.01,.01,2,3", 31000, 3}};
  for (const auto& c : cases) {
    ASSERT_TRUE(WritePrivateProfileString("Coordinates", "TableType", c.value, gCommonIniPath));
    Restart();
    EXPECT_EQ(gFileSettings.coordinates.spindleMaxSpeed[1], c.rpmMax1) << c.value;
    EXPECT_EQ(gFileSettings.coordinates.spindleIndex, c.spindle) << c.value;
    EXPECT_FLOAT_EQ(gFileSettings.coordinates.machineKindFeedFactor[1], 0.02f) << c.value;
    SaveAllSettings();
    const std::string written = GetPrivateProfileString("Coordinates", "TableType", "", gCommonIniPath);
    // Saving turns the comma form into blanks, whichever form was read.
    EXPECT_EQ(written.find(','), std::string::npos) << written;
  }
}

TEST_F(ParamsAcrossRestart, EveryPairedParameterSurvivesSavingAndARestart) {
  Open();
  // The lathe flag is cleared after the opening and the dialog filled again, so the fields follow
  // the other machine kind before they are changed.
  gMachineIsLathe = 0;
  InitFormZarnPara(d);
  d.m.Select("Option1", 1);
  d.m.SetValue(Ix("sidbEdit1", 0), 321.5);
  d.m.SetValue(Ix("silgVG00", 3), 1234);
  d.m.SetValue("sidbAchseZ", 0.004);
  d.m.Select("optEndstU", 1);
  d.m.SetValue("sidbEditEndstUImpuls", 17);
  d.m.Select("fraEndschRichtungY", 1);
  d.m.Select("optBAE", 4);
  d.m.SetValue("ckbHandrad", 1);
  d.m.Select("cmbHandradFaktorGrobZ", 6);
  ASSERT_TRUE(Command2_Click(d, 1));
  std::vector<double> saved;
  // The values are collected in table order without names; the loop after the restart must
  // therefore skip the same unpaired entries.
  for (const MachineParameter& p : MachineParameterTable())
    if (p.paired) saved.push_back(p.field(StoredMachineParams()).Get());
  Restart();
  size_t i = 0;
  for (const MachineParameter& p : MachineParameterTable()) {
    if (!p.paired) continue;
    // This edition's reader makes every machine a lathe.
    if (std::string(p.name) != "TableOptions") {
      EXPECT_EQ(p.field(WorkingMachineParams()).Get(), saved[i]) << p.name;
    }
    // The index also advances for TableOptions, whose value is not compared; otherwise the later
    // parameters would be checked against their neighbour's value.
    ++i;
  }
  // Lengths are held in hundredths: 321.5 becomes 32150. Index 3 of the pulses is the U axis set
  // above.
  EXPECT_EQ(gTableTravel[0], 32150);
  EXPECT_EQ(gMachiningUnit, 4);
  EXPECT_EQ(gReferenceDirections, 2);
  EXPECT_EQ(gOutputStageMinPulse[3], 17);
}

}  // namespace
