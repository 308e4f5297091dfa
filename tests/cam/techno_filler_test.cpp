// The standard technology dialogs filled from the edited technology: speed,
// voltage and their caption, relay and input boxes, the tool and depth rows,
// the U axis, the depth control box and the machining-database data.
#include <gtest/gtest.h>

#include "cam/techno/state.h"
#include "cam/techno/techno_filler.h"
#include "core/state.h"
#include "core/techno_state.h"
#include "machine/settings_names.h"
#include "startup/state.h"
#include "techno_fixture.h"

namespace {

// Each test puts a record and some machine settings into globals, fills a standard technology
// dialog from them and compares the dialog model's dump with expected lines. Open copies the
// record into gEditTechno, on which PrepareTechnoDialog works; the fill also writes corrected
// speeds, voltages and units back there, so tests look at both the model and gEditTechno. The
// test's own record stays as it was and can be changed and opened again. gLatheMode decides
// between the milling and turning dialogs and has to be set before Open. The models outlive a
// single Open, so several loops call ResetTechnoDialogState between their cases.
class TechnoFillerTest : public TechnoTest {
 protected:
  // Opens the standard dialog of the mode for the record.
  TechnoDialogModel& Open(const TechnoRecord& r) {
    gEditTechno = r;
    return PrepareTechnoDialog();
  }
};

TEST_F(TechnoFillerTest, AMissingSpeedIsTheMiddleOfTheUnitsRangeRoundedToEven) {
  struct Case {
    int32_t minRpm, maxRpm;
    const char* box;
    int32_t rpm;
  };
  // The middle of 1001 and 24000 is 12500.5, and that of 1001 and 24002 is 12501.5. The box shows
  // the exact middle, while the record gets the whole number rounded to even: 12500 in the first
  // case, 12502 in the second. Rounding halves up would give 12501 in the first.
  for (const Case& k : {Case{1000, 24000, "12500", 12500}, Case{1001, 24000, "12500.5", 12500},
                        Case{1001, 24002, "12501.5", 12502}}) {
    SCOPED_TRACE(k.box);
    // StandardRecord has machining unit 5, whose range comes from this curve, so changing it here
    // moves the middle.
    gThreePhaseSpindle = SpindleCurve{k.minRpm, 1, k.maxRpm, 24};
    ResetTechnoDialogState();
    TechnoRecord r = StandardRecord();
    r.spindleRpm = 0;
    TechnoDialogModel& w = Open(r);
    ExpectLines(w, {std::string("sidbSpindelRPM value ") + k.box, "ComboBAE selected 5"});
    EXPECT_EQ(gEditTechno.spindleRpm, k.rpm);
    // A speed of 0 counts as missing, not as unreachable, so no warning may appear.
    EXPECT_TRUE(ui.boxes.empty());
  }
}

TEST_F(TechnoFillerTest, SpeedCaptionAndVoltageFollowTheCalibrationInForce) {
  TechnoRecord r = StandardRecord();
  r.spindleRpm = 12000;
  TechnoDialogModel& w = Open(r);
  // The expected caption holds a backslash and an n instead of a line break, which keeps the
  // property on one line of the dump, as ExpectLines needs. At 1000 rpm per volt, 12000 rpm gives
  // 12 V.
  ExpectLines(w, {"Label8 caption Drehzahl\\n ( 1000.00 - 24000.00 ) :", "sidbSpindelRPM value 12000",
                  "sidbEdit2 value 12"});
  EXPECT_EQ(gEditTechno.spindleRpm, 12000);
  EXPECT_FLOAT_EQ(gEditTechno.controlVoltage, 12);
}

TEST_F(TechnoFillerTest, AnUnreachableSpeedWarnsIsLoweredAndTheFillGoesOn) {
  TechnoRecord r = StandardRecord();
  r.spindleRpm = 30000;  // 30 V asked of a 25 V output
  TechnoDialogModel& w = Open(r);
  // ASSERT stops the test here when no box was recorded, because the next lines index boxes[0].
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].prompt, "Die angegebene Drehzahl kann nicht erreicht werden!\n");
  EXPECT_EQ(ui.boxes[0].flags, 48);
  EXPECT_EQ(ui.boxes[0].title, "talvo75 Fehler");
  // The speed is lowered to what the 25 V limit gives, 25 x 1000 = 25000 rpm, and not to the 24000
  // rpm where the curve ends.
  EXPECT_EQ(gEditTechno.spindleRpm, 25000);
  EXPECT_FLOAT_EQ(gEditTechno.controlVoltage, 25);
  // The selection in Combo1(0) shows that the rest of the dialog was still filled after the
  // warning.
  ExpectLines(w, {"sidbEdit2 value 25", "Combo1(0) selected 0"});
}

TEST_F(TechnoFillerTest, AnOldRecordsSpeedInTheVoltageFieldBecomesTheSpeed) {
  TechnoRecord r = StandardRecord();
  r.spindleRpm = 0;
  // With no speed but a voltage standing in the record, the voltage is taken as the speed. The
  // middle of the range is not used, and the 30 rpm stay although the range starts at 1000; the
  // new voltage is 30 / 1000 = 0.03.
  r.controlVoltage = 30.0f;
  Open(r);
  EXPECT_EQ(gEditTechno.spindleRpm, 30);
  EXPECT_NEAR(gEditTechno.controlVoltage, 0.03, 1e-6);  // recomputed from 30 rpm
}

TEST_F(TechnoFillerTest, MillingKeepsTheStoredUnitTurningWorksWithUnitFive) {
  TechnoRecord r = StandardRecord();
  // Unit 3 works with gOsadaSpindle (3000 to 18000 rpm), which is why the caption below shows
  // another range than unit 5 does.
  r.machiningUnit = 3;
  r.spindleRpm = 15000;
  TechnoDialogModel& mill = Open(r);
  EXPECT_EQ(gEditTechno.machiningUnit, 3);
  EXPECT_EQ(gEditTechno.spindleRpm, 15000);
  EXPECT_FLOAT_EQ(gEditTechno.controlVoltage, 15);  // on the Osada line, 1000 rpm per volt
  ExpectLines(mill, {"ComboBAE selected 3", "Label8 caption Drehzahl\\n ( 3000.00 - 18000.00 ) :"});

  gLatheMode = -1;
  // The record still asks for unit 3, since the first Open changed just its copy in gEditTechno.
  // Turning replaces it by 5, locks the unit list and takes its range from the three-phase curve;
  // the speed of 15000 lies in both ranges and stays.
  TechnoDialogModel& turn = Open(r);
  EXPECT_EQ(&turn, &frmTechnoZudida);
  EXPECT_EQ(gEditTechno.machiningUnit, 5);
  EXPECT_EQ(gEditTechno.spindleRpm, 15000);
  ExpectLines(turn, {"ComboBAE selected 5", "ComboBAE enabled 0", "Label10 enabled 0",
                     "Label9 caption Drehzahl\\n ( 1000.00 - 24000.00 ) :"});
  EXPECT_EQ(turn.focus, "silgEdit1(0)");
}

TEST_F(TechnoFillerTest, ARecordWithAnotherUnitTakesThatUnitsRangeWhenItsSpeedIsMissing) {
  TechnoRecord r = StandardRecord();
  r.machiningUnit = 3;
  r.spindleRpm = 0;
  Open(r);
  // The three-phase curve would give 12500 here, so the value tells which curve was used.
  EXPECT_EQ(gEditTechno.spindleRpm, 10500);  // middle of 3000 .. 18000
}

TEST_F(TechnoFillerTest, RelayBoxesAreCheckedForClearedBitsWithTheRelaysNameAsToolTip) {
  gRelayNames[0] = "Kühlung";
  struct Case {
    int16_t mask;
    const char* checked;  // boxes 0..7
  };
  // The masks work inverted: a cleared bit switches the relay on and checks its box. 254 has just
  // bit 0 cleared, so box 0 alone is checked. In 0x1FF the extra bit 8 has no box and changes
  // nothing.
  for (const Case& k : {Case{255, "00000000"}, Case{0, "11111111"}, Case{254, "10000000"}, Case{0x1FF, "00000000"}}) {
    SCOPED_TRACE(k.mask);
    TechnoRecord r = StandardRecord();
    r.relaysBefore = r.suctionRelays = k.mask;
    // A technology reopened at its marker keeps its relay 6 as stored.
    gTechnoEditExisting = 1;
    TechnoDialogModel& w = Open(r);
    for (int n = 0; n < 8; ++n) {
      const std::string box = "(" + std::to_string(n) + ")";
      const std::string value = std::string(1, k.checked[n]);
      ExpectLines(w, {"chkRelVor" + box + " value " + value, "chkSaugRel" + box + " value " + value});
    }
  }
  // The model still holds the last case, mask 0x1FF, so the relays before are off. Box n belongs
  // to relay n + 1, and a relay without a configured name is called "Relais" with that number.
  ExpectLines(frmTechnoRel7, {"chkRelVor(0) toolTip Kühlung  (AUS)", "chkRelVor(1) toolTip Relais 2  (AUS)",
                              "chkRelNach(5) toolTip Relais 6  (EIN)"});  // relaysAfter 223: relay 6 on
}

TEST_F(TechnoFillerTest, InputBoxesAreCheckedForSetBitsOfInputsOneToFive) {
  TechnoRecord r = StandardRecord();
  r.inputsBeforeOpen = 0x20;  // bit 5 has no input
  // Inputs work the other way round from relays: a set bit checks the box. 0x11 has bits 0 and 4
  // set, hence boxes 0 and 4 below.
  r.inputsAfterClosed = 0x11;
  TechnoDialogModel& w = Open(r);
  for (int n = 0; n < 5; ++n) {
    const std::string box = "(" + std::to_string(n) + ")";
    ExpectLines(w, {"chkEinVorOffen" + box + " value 0",
                    "chkEinNachGeschl" + box + " value " + (n == 0 || n == 4 ? "1" : "0")});
  }
}

TEST_F(TechnoFillerTest, TheToolRowShowsNumberWidthOrDiameterByModeChangerAndMachineKind) {
  struct Case {
    bool turning;
    int16_t changer;
    int16_t lathe;
    std::initializer_list<std::string> lines;
  };
  // The width appears when turning on a lathe; turning on another machine, or milling, shows the
  // tool number with a changer and the diameter without one. In milling mode the lathe flag does
  // not bring up the width. The separate number field silgToolNum belongs to turning with a
  // changer.
  const Case cases[] = {
      {true, -1, -1,
       {"Label1(9) caption Werkzeugbreite :", "sidbEdit1(1) value 6.5", "sidbEdit1(1) maximum 99.99",
        "sidbEdit1(1) decimals 2", "lblUnit(2) visible 1", "lblToolNum visible 1", "silgToolNum visible 1",
        "silgToolNum value 3"}},
      {true, -1, 0,
       {"Label1(9) caption Werkzeugnummer :", "sidbEdit1(1) value 3", "sidbEdit1(1) maximum 20",
        "sidbEdit1(1) decimals 0", "lblUnit(2) visible 0", "silgToolNum value 3"}},
      {true, 0, -1,
       {"Label1(9) caption Werkzeugbreite :", "sidbEdit1(1) value 6.5", "lblUnit(2) visible 1",
        "lblToolNum visible 0", "silgToolNum visible 0"}},
      {true, 0, 0,
       {"Label1(9) caption Werkzeugdurchmesser :", "sidbEdit1(1) value 6.5", "lblToolNum visible 0"}},
      {false, -1, -1,
       {"Label1(9) caption Werkzeugnummer :", "sidbEdit1(1) value 3", "sidbEdit1(1) maximum 20",
        "lblUnit(2) visible 0"}},
      {false, 0, -1,
       {"Label1(9) caption Werkzeugdurchmesser :", "sidbEdit1(1) value 6.5", "sidbEdit1(1) maximum 99.99",
        "lblUnit(2) visible 1"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.turning << " " << k.changer << " " << k.lathe);
    // Fresh dialogs for each case, so that a caption or visibility left by the case before cannot
    // satisfy an expected line.
    ResetTechnoDialogState();
    gLatheMode = k.turning ? -1 : 0;
    gToolChangerOn = k.changer;
    gMachineIsLathe = k.lathe;
    TechnoRecord r = StandardRecord();
    // Stored in hundredths: 650 is shown as 6.5. A tool number is shown as it is, without decimals
    // and with a maximum of 20.
    r.toolDiameter = 650;
    r.toolNumber = 3;
    ExpectLines(Open(r), k.lines);
  }
}

TEST_F(TechnoFillerTest, DepthRowsCarryTheirMaximaFromTheRowsAbove) {
  TechnoRecord r = StandardRecord();
  r.toolDiameter = 600;
  r.totalDepth = 500;
  r.partialInfeed = 200;
  r.firstStepDepth = 300;
  r.pocketEdge = 100;
  r.zZeroShift = 50;
  r.threadPitch = 150;
  r.overlapFactor = 70;
  r.pocketAngle = 4500;
  // Lengths, overlap and angle are all stored in hundredths, so 500 becomes 5 and 4500 becomes 45.
  // The total depth of 5 is the maximum of rows 3 and 4, and the maximum of 6 in row 5 equals the
  // tool diameter.
  ExpectLines(Open(r), {"sidbEdit1(2) value 5", "sidbEdit1(3) value 2", "sidbEdit1(3) maximum 5",
                        "sidbEdit1(4) maximum 5", "sidbEdit1(5) value 1", "sidbEdit1(5) maximum 6",
                        "sidbEdit1(6) value 0.5", "sidbEdit1(7) value 0.7", "sidbEdit1(8) value 45"});

  r.targetKind = 4;  // edge height line: its own depth fields, no maxima
  // Without fresh dialogs the zeros expected below could not be told from remains of the first
  // opening.
  ResetTechnoDialogState();
  ExpectLines(Open(r), {"sidbRHTiefe value 5", "sidbRHTeilZust value 2", "sidbEdit1(2) value 0",
                        "sidbEdit1(3) maximum 0", "sidbEdit1(7) value 0.7"});

  gLatheMode = -1;
  gMachineIsLathe = -1;
  r.targetKind = 0;
  // The thread pitch of 1.5 takes row 7 here, which moves the overlap to row 8 and the angle to
  // row 9. The maximum of row 5 no longer follows the tool diameter of 6.
  ExpectLines(Open(r), {"sidbEdit1(5) maximum 99.99", "sidbEdit1(7) value 1.5", "sidbEdit1(8) value 0.7",
                        "sidbEdit1(9) value 45"});
}

TEST_F(TechnoFillerTest, UAxisFieldsShowStepsAsDegreesAndTheCountPlusOne) {
  TechnoRecord r = StandardRecord();
  r.uStartPosition = 100;  // 7.5 degrees with 7.5 hundredths per step
  r.uOffset = 1;
  r.uCountMinusOne = 0;
  r.uAxisFlags = 1;
  gSettings.coordinates.uAxisUse = 2;
  gUAxisInstalled = -1;
  ExpectLines(Open(r), {"chkUseUAchse value 1", "sidbUPos value 7.5", "fraUAchse visible 1"});
  gSettings.coordinates.uAxisUse = 0;  // rotary axis: no positioning frame
  ExpectLines(Open(r), {"fraUAchse visible 0"});

  gLatheMode = -1;
  // One step is 0.075 degrees: the minimum shows it as 0.07, the value as 0.08. The stored count
  // of 0 is shown as 1, and 250 is the uAxisRpm set by StandardRecord.
  ExpectLines(Open(r), {"silgEdit2(1) value 250", "silgEdit2(2) value 1", "sidbEdit3(0) value 7.5",
                        "sidbEdit3(1) minimum 0.07", "sidbEdit3(1) value 0.08"});
}

TEST_F(TechnoFillerTest, DepthControlBoxOnlyWithTheControlMountedAndForElementsOrEdges) {
  TechnoRecord r = StandardRecord();
  r.millingFlags = 3;
  gDepthControlMounted = -1;
  ExpectLines(Open(r), {"chkRegeln value 1", "chkRegeln visible 1", "chkRegeln enabled 1", "Combo2 selected 1"});
  // The control stays mounted, so the target kind alone hides the box. Further down the kind is
  // allowed again and the missing control alone hides it.
  r.targetKind = 1;
  ExpectLines(Open(r), {"chkRegeln visible 0", "chkRegeln enabled 0"});
  r.targetKind = 0;
  gDepthControlMounted = 0;
  ExpectLines(Open(r), {"chkRegeln visible 0"});
}

TEST_F(TechnoFillerTest, TheToolsDatabaseRowShowsMaterialUnitTypeStageAndRemark) {
  // The two speeds sit on either side of a limit: 27000 rpm gives the first type and shows the
  // stage, 27001 gives the other type and leaves the stage empty although the row holds a 6.
  OpenDatabase({{7, "Aluminium", 27000, "4", "trocken"}, {8, "Stahl", 27001, "6", "mit Kühlung"}});
  struct Case {
    int32_t id;
    const char *material, *type, *stage, *remark;
  };
  const Case cases[] = {
      {7, "Aluminium", "Metabo", "4", "trocken"},
      {8, "Stahl", "SF-Spindel", "", "mit Kühlung"},
      {9, "", "", "", ""},   // no such row
      {-1, "", "", "", ""},  // none chosen
  };
  // The dialogs are not reset between cases. The two cases without a row follow filled ones, so
  // the fill itself has to empty the captions and the remark.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.id);
    TechnoRecord r = StandardRecord();
    r.databaseRecordId = k.id;
    ExpectLines(Open(r), {std::string("lblBaeData(0) caption ") + k.material,
                          std::string("lblBaeData(1) caption ") + k.type,
                          std::string("lblBaeData(2) caption ") + k.stage,
                          std::string("txtBemerkung text ") + k.remark});
  }
  gMachiningRecordset.reset();  // no database open: nothing to show, no message
  TechnoRecord r = StandardRecord();
  r.databaseRecordId = 7;
  ExpectLines(Open(r), {"lblBaeData(0) caption ", "txtBemerkung text "});
  EXPECT_TRUE(ui.boxes.empty());
}

}  // namespace

namespace {

// The direction option of each dialog the preparation opens, for a record
// turning clockwise (0), counter-clockwise (1) and an old record's non-zero
// word: "Linkslauf" (element 1) for any non-zero direction, else "Rechtslauf",
// and only one of them selected.
TEST_F(TechnoFillerTest, EachDialogSelectsTheRecordsSpindleDirection) {
  struct Dialog {
    const char* name;
    bool lathe;
    bool stl;
  };
  for (const Dialog& d : {Dialog{"milling", false, false}, Dialog{"turning", true, false},
                          Dialog{"STL turning", true, true}}) {
    for (const int16_t direction : {int16_t{0}, int16_t{1}, int16_t{-1}}) {
      SCOPED_TRACE(testing::Message() << d.name << ", direction " << direction);
      ResetTechnoDialogState();
      gLatheMode = d.lathe ? -1 : 0;
      // Both turning cases go through the same Open in lathe mode; the record, with target kind 3
      // for STL, makes the difference.
      TechnoRecord r = d.stl ? StlTurningRecord() : StandardRecord();
      r.spindleDirection = direction;
      TechnoDialogModel& w = Open(r);
      EXPECT_EQ(w.Checked("optSpindleDir(0)"), direction == 0);
      EXPECT_EQ(w.Checked("optSpindleDir(1)"), direction != 0);
      // A stored -1 selects the second option but must stay -1 in the record and not become 1.
      EXPECT_EQ(gEditTechno.spindleDirection, direction) << "the fill leaves the record's direction";
    }
  }
}

}  // namespace
