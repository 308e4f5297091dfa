// The STL turning technology window filled from the edited technology: the
// speed and its caption, relay boxes with tool tips, the path condition, the
// path-spacing lists of the rotational machining and their preselection, the
// form and groove fields, the tool numbers of the tool changer and the
// machining-database data of both passes.
#include <gtest/gtest.h>

#include "cam/techno/state.h"
#include "cam/techno/stl_turning_filler.h"
#include "cam/techno/techno_filler.h"
#include "cam/techno/techno_sections.h"
#include "core/state.h"
#include "core/techno_state.h"
#include "files/state.h"
#include "machine/settings_names.h"
#include "startup/state.h"
#include "techno_fixture.h"

namespace {

// Opens the STL turning window for a prepared record in lathe mode and compares the model's
// captions, values, lists and visibility with expected lines. Open copies the record into the
// global edited technology and runs the opening, which leaves machining unit 5; tests that need
// another unit write the global and call a filler directly. The path-spacing lists are computed
// from the global stock radius, axis travel and tool table, so these must be set before opening.
class StlTurningTest : public TechnoTest {
 protected:
  void SetUp() override {
    TechnoTest::SetUp();
    gLatheMode = -1;
    gStockOuterRadius = 1000;  // 20 mm stock
    // Hundredths of a degree per step: 36000 / 7.5 gives the 4800 steps per turn that the
    // path-spacing lists divide.
    gAxisTravelPerStep[3] = 7.5f;
  }
  // Opens the window for the record as the technology opener does.
  TechnoDialogModel& Open(const TechnoRecord& r) {
    gEditTechno = r;
    return PrepareTechnoDialog();
  }
  // A rotational technology with 10 mm tools in both passes.
  static TechnoRecord Rotational() {
    TechnoRecord r = StlTurningRecord(1);
    r.toolDiameter = 1000;
    r.stlFinishToolDiameter = 1000;
    return r;
  }
};

TEST_F(StlTurningTest, AMissingSpeedIsFilledInByTheUnit) {
  struct Case {
    int16_t unit;
    int32_t maxRpm;
    const char* field;
    int32_t rpm;
    bool voltage;  // the control voltage follows the speed
  };
  // Units 4 and 2 take the middle, (3000 + 24001) / 2 = 13500.5, stored as the even 13500; unit 1
  // takes the lower end. The voltage is interpolated for unit 4 alone: 3 + 21 * 10500 / 21001 is
  // about 13.5.
  for (const Case& k : {Case{4, 24001, "13500.5", 13500, true}, Case{4, 24003, "13501.5", 13502, true},
                        Case{2, 24001, "13500.5", 13500, false}, Case{1, 24001, "3000", 3000, false}}) {
    SCOPED_TRACE(testing::Message() << k.unit << " " << k.maxRpm);
    gActiveSpindleCurve = SpindleCurve{3000, 3, k.maxRpm, 24};
    gEditTechno = Rotational();
    gEditTechno.machiningUnit = k.unit;
    gEditTechno.spindleRpm = 0;
    gEditTechno.controlVoltage = 7;
    // Called directly, because Open would replace the unit under test by 5.
    FillStlTurningTechnoDialog();
    ExpectLines(frmTechnoSTLZudida, {std::string("sidbSpindelRPM value ") + k.field,
                                     "Label8 caption Drehzahl\\n ( 3000.00 - " + std::to_string(k.maxRpm) + ".00 ) :"});
    EXPECT_EQ(gEditTechno.spindleRpm, k.rpm);
    const float expected = k.voltage ? 13.5f : 7.0f;
    EXPECT_NEAR(gEditTechno.controlVoltage, expected, 0.01);
  }
}

TEST_F(StlTurningTest, RelayBoxesWithToolTipsPathConditionAndInputs) {
  TechnoRecord r = Rotational();
  r.relaysBefore = 254;
  r.intervalRelaysBefore = 254;
  // Bits 0 and 5. The row ends at box 4, so bit 5 has no box to tick.
  r.inputsBeforeClosed = 0x21;
  r.millingFlags = 7;  // beyond the three path conditions: the last one
  r.stlPassFlags = 2;
  TechnoDialogModel& w = Open(r);
  ExpectLines(w, {"chkRelVor(0) value 1", "chkRelVor(0) toolTip Relais 1  (EIN)", "chkRelVor(1) value 0",
                  "chkRelVor(1) toolTip Relais 2  (AUS)", "chkIntRelVor(0) value 1", "chkEinVorGeschl(0) value 1",
                  "chkEinVorGeschl(4) value 0", "Combo2 selected 2", "chkManuell(0) value 0", "chkManuell(1) value 1"});
  EXPECT_EQ(w.Dump("chkIntRelVor(0)").find("toolTip"), std::string::npos);
  EXPECT_EQ(w.SelectedText("Combo2"), "Gegenlauf");
  EXPECT_EQ(w.focus, "silgTechNum");
  EXPECT_EQ(gEditTechno.machiningUnit, 5);

  // A negative value selects nothing, whereas one past the end is clamped to the last entry.
  r.millingFlags = -1;
  ExpectLines(Open(r), {"Combo2 selected -1"});
}

TEST_F(StlTurningTest, PathSpacingsAreTheChordsOfWholeStepDivisionsTheToolCovers) {
  TechnoRecord r = Rotational();
  r.stlFinishToolDiameter = 2500;
  TechnoDialogModel& w = Open(r);
  const auto& first = w.Items("cboTeilerY(0)");
  // 4800 has 42 divisors. The entry for n is the chord 2 * 10 mm * sin(180 degrees / n): n = 6
  // gives 10.00, n = 8 gives 7.65. Divisors 2 to 5 give chords wider than the 10 mm tool and 1
  // gives no chord, which leaves 37.
  ASSERT_EQ(first.size(), 37u);
  const std::vector<std::string> head = {"10.00", "7.65", "6.18", "5.18", "4.16", "3.90",
                                         "3.13",  "2.61", "2.51", "2.09", "1.96", "1.57"};
  const std::vector<std::string> tail = {"0.08", "0.07", "0.05", "0.04", "0.03", "0.01"};
  EXPECT_EQ(std::vector<std::string>(first.begin(), first.begin() + 12), head);
  EXPECT_EQ(std::vector<std::string>(first.end() - 6, first.end()), tail);
  const auto& second = w.Items("cboTeilerY(1)");
  ASSERT_GE(second.size(), 5u);
  // The 25 mm finishing tool also covers n = 2 to 5, so this list starts at the full stock
  // diameter of 20 mm.
  EXPECT_EQ(std::vector<std::string>(second.begin(), second.begin() + 5),
            (std::vector<std::string>{"20.00", "17.32", "14.14", "11.76", "10.00"}));
  // The divider lists along the path stay.
  EXPECT_EQ(w.Items("cboTeilerX(0)").front(), "5.00   (d/2)");

  // With radius 0 all chords are 0, and a single entry remains.
  gStockOuterRadius = 0;
  EXPECT_EQ(Open(r).Items("cboTeilerY(0)"), std::vector<std::string>{"0.00"});
  gStockOuterRadius = 1000;
  gAxisTravelPerStep[3] = 721;  // less than one step per turn
  EXPECT_TRUE(Open(r).Items("cboTeilerY(0)").empty());
}

TEST_F(StlTurningTest, AStoredSpacingSelectsItsEntryOnlyWhenItIsInTheList) {
  // Spacings are hundredths of a millimetre and must match an entry exactly: 765 is 7.65 at index
  // 1, while 766 is not moved to its neighbour.
  for (auto [spacing, selected] : {std::pair{765, 1}, std::pair{766, -1}, std::pair{1000, 0}}) {
    SCOPED_TRACE(spacing);
    TechnoRecord r = Rotational();
    r.stlRoughPathSpacing = spacing;
    EXPECT_EQ(Open(r).Selection("cboTeilerY(0)"), selected);
  }
}

TEST_F(StlTurningTest, FormNumbersShowTheFormDividersAndNoGrooves) {
  TechnoRecord r = Rotational();
  r.number = 2;
  r.sortKey = 2;
  r.stlFormFlags = 1;
  r.stlRoughStrategy = 2;
  r.stlFinishStrategy = 5;  // outside the list
  TechnoDialogModel& w = Open(r);
  ExpectLines(w, {"cboBearbeitung items Positivform | Negativform", "cboBearbeitung selected 1",
                  "cboStrategie(0) items Parallel zur X-Achse | Parallel zur Y-Achse | Überkreuzt",
                  "cboStrategie(0) selected 2", "cboStrategie(1) selected -1", "chkGraeben value 0",
                  "sidbGTiefeVorn enabled 0", "sidbGTiefeVorn backColor buttonFace", "Label2(18) enabled 0",
                  "lblUnit(22) enabled 0", "Frame2(0) visible 0", "Frame2(1) visible 1"});
  EXPECT_EQ(w.Items("cboTeilerY(0)").front(), "5.00   (d/2)");  // dividers again, not chords

  r = Rotational();
  r.stlFormFlags = 3;
  // The total depths fill the groove fields: 150 shows as 1.5, and 1230 as 12.3 in both a groove
  // field and the finishing depth field.
  r.totalDepth = 150;
  r.stlFinishTotalDepth = 1230;
  ExpectLines(Open(r), {"cboBearbeitung items Automatisch", "cboBearbeitung selected 0",
                        "cboStrategie(1) items Bahnen entlang der Drehachse", "chkGraeben value 1",
                        "sidbGTiefeVorn enabled 1", "sidbGTiefeVorn backColor window", "sidbGTiefeVorn text 1.5",
                        "sidbGTiefeHinten text 12.3", "sidbGesamtTiefe(1) value 12.3", "Label2(19) enabled 1",
                        "Frame2(0) visible 1"});
}

TEST_F(StlTurningTest, TextFieldsDividingAndUnitLabels) {
  TechnoRecord r = Rotational();
  r.zZeroShift = 5;
  r.pocketEdge = 100;
  // The count is stored less one, so 3 shows as 4. The start position is in steps: 100 * 7.5 / 100
  // = 7.5 degrees.
  r.uCountMinusOne = 3;
  r.uStartPosition = 100;
  ExpectLines(Open(r), {"sidbZNullPunkt text 0.05", "sidbGenauigkeit text 1", "sidbSHoehe text 20",
                        "sidbSLaenge text 10", "silgGesamtZahl value 4", "sidbStartPos value 7.5",
                        "sidbVersatzU value 0.08", "sidbVersatzU minimum 0.07", "lblUnit(20) caption [mm]",
                        "lblUnit(23) visible 1", "Label2(16) visible 1"});
}

TEST_F(StlTurningTest, WithTheToolChangerTheToolFieldsHoldToolNumbers) {
  gToolChangerOn = -1;
  // The table holds radii, so tool 3 gives the same 37 entries as a typed 10 mm diameter.
  gToolTable[3].radius = 500;  // a 10 mm tool
  TechnoRecord r = Rotational();
  r.toolNumber = 3;
  r.stlFinishToolNumber = 25;  // no such tool: no spacing fits it
  TechnoDialogModel& w = Open(r);
  ExpectLines(w, {"Label2(6) caption Werkzeugnummer :", "sidbWerkzDurchM(0) value 3", "sidbWerkzDurchM(0) maximum 20",
                  "sidbWerkzDurchM(0) decimals 0", "sidbWerkzDurchM(1) value 25"});
  EXPECT_EQ(w.Items("cboTeilerY(0)").size(), 37u);
  EXPECT_TRUE(w.Items("cboTeilerY(1)").empty());
}

TEST_F(StlTurningTest, BothPassesShowTheirDatabaseRows) {
  // Captions 0 to 2 belong to the roughing row and 3 to 5 to the finishing row. The fourth column
  // reaches a caption for row 11 but stays blank for row 12, whose unit differs.
  OpenDatabase({{11, "Messing", 27000, "2", "Schruppen"}, {12, "POM", 27001, "5", "Schlichten"}});
  TechnoRecord r = Rotational();
  r.databaseRecordId = 11;
  r.stlFinishDatabaseRecordId = 12;
  ExpectLines(Open(r), {"lblBaeData(0) caption Messing", "lblBaeData(1) caption Metabo", "lblBaeData(2) caption 2",
                        "txtBemerkung(0) text Schruppen", "lblBaeData(3) caption POM",
                        "lblBaeData(4) caption SF-Spindel", "lblBaeData(5) caption ", "txtBemerkung(1) text Schlichten"});
  // No row (-1) and an id that is not in the table (13) both give blank captions.
  r.databaseRecordId = -1;
  r.stlFinishDatabaseRecordId = 13;
  ExpectLines(Open(r), {"lblBaeData(0) caption ", "txtBemerkung(0) text ", "lblBaeData(3) caption "});
}

TEST_F(StlTurningTest, SpeedControlsFollowTheMachiningUnit) {
  // The window shows what the unit has: a speed for the C axes and the
  // converter spindles, a direction for the C axes only.
  struct Case {
    int16_t unit;
    const char *speed, *direction;
  };
  for (const Case& k : {Case{0, "1", "1"}, Case{2, "0", "0"}, Case{5, "1", "0"}}) {
    SCOPED_TRACE(k.unit);
    gEditTechno = Rotational();
    gEditTechno.machiningUnit = k.unit;
    // In lathe mode this general filler fills the turning window, and unlike Open it keeps the
    // unit set above.
    FillStlTechnoDialog();
    ExpectLines(frmTechnoSTLZudida, {std::string("sidbSpindelRPM visible ") + k.speed,
                                     std::string("lblUnit(27) visible ") + k.speed,
                                     std::string("optSpindleDir(1) visible ") + k.direction});
  }
}

}  // namespace
