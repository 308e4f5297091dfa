// The STL technology filler: the milling dialog filled from the record
// (speed, boxes, tools of both passes, path condition) and the relay-6 rule
// of both modes.
#include <gtest/gtest.h>

#include <string>

#include "cam/techno/state.h"
#include "cam/techno/techno_sections.h"
#include "core/state.h"
#include "core/techno_state.h"
#include "machine/settings_names.h"
#include "startup/state.h"
#include "techno_fixture.h"

namespace {

// Checks how a technology record becomes the controls of the STL milling dialog. A test writes the
// global edited record, calls FillStlTechnoDialog and reads the dialog model by control name. The
// filler also writes back: a supplied speed and the relay masks end up in the record, so some
// tests look at both sides. Lathe mode, tool changer and spindle curve are globals as well and
// must be set before the call.
class StlFillerTest : public TechnoTest {
 protected:
  void TearDown() override {
    gLatheMode = 0;
    gToolChangerOn = 0;
    TechnoTest::TearDown();
  }
  static TechnoRecord StlMilling() {
    // A C axis (unit 0) at a nonzero speed, so no speed is filled in unless a test clears it.
    // Diameters are hundredths of a millimetre: 600 is 6 mm.
    TechnoRecord r = StlTurningRecord(1);
    r.machiningUnit = 0;
    r.spindleRpm = 5000;
    r.toolDiameter = 600;
    r.stlFinishToolDiameter = 300;
    return r;
  }
  static TechnoDialogModel& W() { return frmTechnoSTL; }
};

TEST_F(StlFillerTest, AMissingSpeedIsTheRoundedMiddleOfTheRange) {
  struct Case {
    SpindleCurve curve;
    double shown;
    int32_t stored;
  };
  // Halves are stored as the even neighbour, 30000.5 as 30000 and 30001.5 as 30002, while the
  // field keeps the half.
  const Case cases[] = {
      {{10000, 5, 50000, 25}, 30000, 30000},
      {{10000, 5, 50001, 25}, 30000.5, 30000},
      {{10000, 5, 50003, 25}, 30001.5, 30002},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    gActiveSpindleCurve = c.curve;
    gEditTechno = StlMilling();
    gEditTechno.machiningUnit = 4;
    gEditTechno.spindleRpm = 0;
    FillStlTechnoDialog();
    EXPECT_DOUBLE_EQ(W().Value("sidbSpindelRPM"), c.shown);
    EXPECT_EQ(gEditTechno.spindleRpm, c.stored);
    EXPECT_FLOAT_EQ(static_cast<float>(W().Value("sidbDrehzahlSpg")), gEditTechno.controlVoltage);
  }
  // A C axis takes the lowest speed and computes no voltage.
  gEditTechno = StlMilling();
  // The curve of the last case is still active, so its lower end of 10000 is expected.
  gEditTechno.spindleRpm = 0;
  gEditTechno.controlVoltage = 7.5f;
  FillStlTechnoDialog();
  EXPECT_EQ(gEditTechno.spindleRpm, 10000);
  EXPECT_FLOAT_EQ(gEditTechno.controlVoltage, 7.5f);
  EXPECT_FLOAT_EQ(static_cast<float>(W().Value("sidbDrehzahlSpg")), 7.5f);
}

TEST_F(StlFillerTest, TheBoxesShowTheirMasks) {
  gEditTechno = StlMilling();
  // Relay masks are active low: 254 clears bit 0 and ticks box 0, 127 clears bit 7 and ticks box
  // 7. Input masks are active high, so 1 ticks box 0.
  gEditTechno.relaysBefore = 254;
  gEditTechno.intervalRelaysAfter = 127;
  gEditTechno.inputsBeforeOpen = 1;
  // Bits 0 and 2: the first manual stop and chkRand, with the second stop (bit 1) off.
  gEditTechno.stlPassFlags = 5;
  FillStlTechnoDialog();
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(W().Checked("chkRelVor(" + std::to_string(i) + ")"), i == 0) << i;
    EXPECT_EQ(W().Checked("chkIntRelNach(" + std::to_string(i) + ")"), i == 7) << i;
  }
  for (int i = 0; i < 5; ++i) EXPECT_EQ(W().Checked("chkEinVorOffen(" + std::to_string(i) + ")"), i == 0) << i;
  EXPECT_TRUE(W().Checked("chkManuell(0)"));
  EXPECT_FALSE(W().Checked("chkManuell(1)"));
  EXPECT_TRUE(W().Checked("chkRand"));
}

TEST_F(StlFillerTest, BothPassesShowTheirTools) {
  gEditTechno = StlMilling();
  gEditTechno.millingFlags = 5;
  FillStlTechnoDialog();
  EXPECT_EQ(W().Caption("Label2(6)"), "Werkzeugdurchmesser :");
  EXPECT_DOUBLE_EQ(W().Value("sidbWerkzDurchm(0)"), 6.0);
  EXPECT_DOUBLE_EQ(W().Value("sidbWerkzDurchm(1)"), 3.0);
  EXPECT_EQ(W().At("sidbWerkzDurchm(1)").decimals, 2);
  // The one path condition "Mäander" whatever the record holds.
  EXPECT_EQ(W().Selection("Combo2"), 0);
  // With the changer on, the same two fields hold tool numbers up to 20 instead of diameters.
  gToolChangerOn = -1;
  gEditTechno.toolNumber = 4;
  gEditTechno.stlFinishToolNumber = 9;
  FillStlTechnoDialog();
  EXPECT_EQ(W().Caption("Label3(2)"), "Werkzeugnummer :");
  EXPECT_EQ(W().Value("sidbWerkzDurchm(0)"), 4);
  EXPECT_EQ(W().Value("sidbWerkzDurchm(1)"), 9);
  EXPECT_EQ(W().At("sidbWerkzDurchm(0)").maximum, 20);
}

TEST_F(StlFillerTest, RelaySixFollowsTheModeAndTheUnit) {
  struct Case {
    const char* name;
    bool turning;
    int16_t unit, existing;
    int16_t relays;
  };
  // 255 is all relays off; 223 is 255 - 32, so bit 5 is clear and relay 6 is on. Turning with unit
  // 5 switches it on even in an existing record.
  const Case cases[] = {
      {"milling, existing three-phase spindle, relay 6 off", false, 5, 1, 255},
      {"turning, existing three-phase spindle, relay 6 off", true, 5, 1, 223},
      {"milling, new Metabo", false, 2, 0, 223},
      {"turning, existing Metabo", true, 2, 1, 255},
      {"milling, new C axis", false, 0, 0, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetTechnoDialogState();
    gLatheMode = c.turning ? -1 : 0;
    gTechnoEditExisting = c.existing;
    gEditTechno = StlMilling();
    gEditTechno.machiningUnit = c.unit;
    gEditTechno.relaysBefore = gEditTechno.relaysAfter = 255;
    FillStlTechnoDialog();
    TechnoDialogModel& w = c.turning ? frmTechnoSTLZudida : frmTechnoSTL;
    EXPECT_EQ(gEditTechno.relaysBefore, c.relays);
    EXPECT_EQ(gEditTechno.relaysAfter, c.relays);
    EXPECT_EQ(w.Checked("chkRelVor(5)"), c.relays == 223);
    EXPECT_EQ(w.Checked("chkRelNach(5)"), c.relays == 223);
    EXPECT_EQ(w.At("optSpindleDir(0)").visible, c.unit <= 1);
    EXPECT_EQ(w.At("sidbSpindelRPM").visible, c.unit != 2);
  }
}

}  // namespace
