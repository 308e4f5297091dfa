// The machine-model defaults in the active values, the stored copies and the
// settings files, and the technology defaults adapted to the spindle relay.
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>

#include "core/records/byte_io.h"
#include "core/records/techno_record.h"
#include "core/state.h"
#include "settings_fixture.h"
#include "startup/settings/settings_files.h"
#include "startup/state.h"
#include "startup/techno_defaults.h"
#include "startup/techno_state.h"
#include "support/test_folders.h"
#include "wizard/model_defaults.h"
#include "wizard/state.h"

namespace {

std::vector<std::string> Fields(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream in(text);
  for (std::string f; in >> f;) out.push_back(f);
  return out;
}

class ModelDefaults : public SettingsTest {
 protected:
  ModelDefaults() {
    CompleteFiles();
    Start();
    ResetWizardState();
    gWizardPort = 3;
  }
  ~ModelDefaults() override { ResetWizardState(); }
};

TEST_F(ModelDefaults, ModelOneWithSerialNumberReachesTheActiveStoredAndFileValues) {
  gWizardModel = "Modell 1";
  gWizardSerialNumber = -1;
  ApplyMachineModelDefaults();
  for (const SettingsSections* s : {static_cast<const SettingsSections*>(&gSettings),
                                    static_cast<const SettingsSections*>(&gFileSettings)}) {
    EXPECT_EQ(s->coordinates.tableTravel[0], 26500);
    EXPECT_EQ(s->coordinates.tableTravel[1], 33000);
    EXPECT_EQ(s->coordinates.tableTravel[2], 10600);
    EXPECT_EQ(s->coordinates.specialTableFormat, -1);
    EXPECT_EQ(s->coordinates.serialPort, 3);
    EXPECT_EQ(s->coordinates.speedFactorAll, 80);
    EXPECT_EQ(s->coordinates.speedFactorZ, 50);
    EXPECT_EQ(s->coordinates.speedFactorU, 50);
    EXPECT_EQ(s->advanced.moveRampIndex, 6);
    EXPECT_EQ(s->advanced.moveStartFeed, 80);
    EXPECT_EQ(s->advanced.cutMaxFeed, (std::array<int16_t, 4>{250, 250, 200, 200}));
    EXPECT_EQ(s->advanced.arcMaxFeed, 200);
    EXPECT_EQ(s->advanced.rapidMaxFeed, (std::array<int16_t, 4>{450, 450, 350, 350}));
    EXPECT_EQ(s->advanced.angleWindowFrom, 40);
    EXPECT_EQ(s->advanced.angleWindowTo, 50);
    EXPECT_EQ(s->advanced.angleWindowPercent, 80);
    EXPECT_EQ(s->advanced.angleWindowStartFeed, 100);
  }
  const std::vector<std::string> table = Fields(KeyIn(gCommonIniPath, "Coordinates", "TableSize"));
  ASSERT_GE(table.size(), 6u) << KeyIn(gCommonIniPath, "Coordinates", "TableSize");
  EXPECT_EQ(table[0], "True");
  EXPECT_EQ(table[3], "26500");
  EXPECT_EQ(table[4], "33000");
  EXPECT_EQ(table[5], "10600");

  // A restart reads the commissioned travel back as a special format.
  ResetAll();
  ASSERT_EQ(Start(), 0);
  EXPECT_EQ(gSettings.coordinates.tableTravel[0], 26500);
  EXPECT_EQ(gSettings.coordinates.specialTableFormat, -1);
}

TEST_F(ModelDefaults, TheTableByModel) {
  struct Row {
    const char* model;
    int16_t serial;
    int32_t x, y, z;
    int16_t ramp, percent;
  } rows[] = {
      {"Modell 1", 0, 25000, 31500, 9200, 6, 80},   {"Modell 2", -1, 10800, 33000, 10600, 7, 80},
      {"Modell 4", 0, 32000, 52000, 10600, 5, 80},  {"Modell 5", 0, 32000, 52000, 10600, 3, 60},
      {"Modell 8", 0, 32000, 117000, 16000, 2, 80}, {"Modell 9", -1, 62000, 117000, 16000, 2, 80},
      {"Modell 10", 0, 92000, 117000, 16000, 2, 80},
  };
  for (const Row& r : rows) {
    gWizardModel = r.model;
    gWizardSerialNumber = r.serial;
    ApplyMachineModelDefaults();
    EXPECT_EQ(gFileSettings.coordinates.tableTravel[0], r.x) << r.model;
    EXPECT_EQ(gSettings.coordinates.tableTravel[1], r.y) << r.model;
    EXPECT_EQ(gSettings.coordinates.tableTravel[2], r.z) << r.model;
    EXPECT_EQ(gSettings.advanced.moveRampIndex, r.ramp) << r.model;
    EXPECT_EQ(gSettings.advanced.angleWindowPercent, r.percent) << r.model;
  }
}

// A name of no model changes and saves nothing, and says so; travels held
// in hundredths are never multiplied again.
TEST_F(ModelDefaults, AnUnknownModelAppliesNothing) {
  const std::string before = CommonBytes();
  const int32_t travel = gSettings.coordinates.tableTravel[0];
  for (const char* name : {"", "modell 1", "Modell 11"}) {
    gWizardModel = name;
    ApplyMachineModelDefaults();
  }
  EXPECT_EQ(gSettings.coordinates.tableTravel[0], travel);
  EXPECT_EQ(CommonBytes(), before);
  EXPECT_EQ(ui.boxes.size(), 3u);
  ui.boxes.clear();
}

// Each start holds both relays the other way round (and the upper byte set),
// so every one of the four bit changes shows in what is written: the spindle
// found on relay 2 switches relay 6 off where the milling defaults had it on.
struct TechnoCase {
  const char* what;
  int16_t relay;
  uint16_t startBefore, startAfter;
  int16_t before, after;  // the masks written
  int16_t pause;
};

void PrintTo(const TechnoCase& c, std::ostream* os) { *os << c.what; }

class TechnoDefaults : public ModelDefaults, public ::testing::WithParamInterface<TechnoCase> {};

TEST_P(TechnoDefaults, TheSpindleRelayGoesIntoFilesZeroAndOne) {
  const TechnoCase& c = GetParam();
  TechnoRecord turning;
  turning.relaysBefore = 77;
  ASSERT_TRUE(SaveTechnoDefaults(kTechnoDefaultStlTurn, turning));
  const std::string turningBytes = ReadWholeFile(TechnoDefaultsPath(kTechnoDefaultStlTurn));
  for (TechnoRecord* r : {&gTechnoDefaultMill, &gTechnoDefaultStlMill}) {
    r->relaysBefore = static_cast<int16_t>(c.startBefore);
    r->relaysAfter = static_cast<int16_t>(c.startAfter);
    r->pauseBefore = 3;
  }
  gWizardSpindleRelay = c.relay;
  SaveWizardTechnoDefaults();
  for (int16_t index : {kTechnoDefaultMill, kTechnoDefaultStlMill}) {
    const std::string bytes = ReadWholeFile(TechnoDefaultsPath(index));
    ASSERT_EQ(bytes.size(), static_cast<size_t>(TechnoRecord::kSize)) << index;
    TechnoRecord r;
    DecodeRecord(reinterpret_cast<const uint8_t*>(bytes.data()), r);
    EXPECT_EQ(r.relaysBefore, c.before) << index;
    EXPECT_EQ(r.relaysAfter, c.after) << index;
    EXPECT_EQ(r.pauseBefore, c.pause) << index;
  }
  EXPECT_EQ(ReadWholeFile(TechnoDefaultsPath(kTechnoDefaultStlTurn)), turningBytes);
}

// Relay 6 is bit 5 (32), relay 2 bit 1 (2); a cleared bit switches its relay.
INSTANTIATE_TEST_SUITE_P(
    Relays, TechnoDefaults,
    ::testing::Values(
        // 0xFFFD, 0x00FD: relay 2 on; relay 6 on, relay 2 off: 0xDF.
        TechnoCase{"relay 6 over relay 2", 6, 0xFFFD, 0x00FD, 223, 223, 15},
        // 0xFFDF, 0x00DF: relay 6 on; relay 2 on, relay 6 off: 0xFD.
        TechnoCase{"relay 2 over relay 6", 2, 0xFFDF, 0x00DF, 253, 253, 100},
        // No spindle test done: the records go out as they are.
        TechnoCase{"no answer", 0, 0xFFDF, 0x00FD, -33, 253, 3}));

}  // namespace
