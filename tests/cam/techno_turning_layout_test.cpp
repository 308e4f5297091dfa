// The field layout of the turning technology dialog on its model: the rows
// each case captions and shows, the tool row by machine, the U-axis and
// dividing rows, the focus, and the speed controls and relay 6 by unit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cam/techno/state.h"
#include "cam/techno/techno_layout.h"
#include "core/state.h"
#include "core/techno_state.h"
#include "machine/settings_names.h"
#include "startup/state.h"
#include "techno_fixture.h"

namespace {

// Feeds records to the layout and reads back what became of the model. Contour builds a record,
// Layout makes it the edited one, runs LayoutTechnoParamFields and returns the focus the layout
// asked for, and Shown and Caption look at the rows. The model is global and keeps its visibility
// between layouts, so a test either resets it or relies on the layout to undo the previous one.
class TurningLayoutTest : public TechnoTest {
 protected:
  void SetUp() override {
    TechnoTest::SetUp();
    gLatheMode = -1;
    gMachineIsLathe = 0;
    gToolChangerOn = 0;
  }
  // All three flags steer the layout and are globals, so each goes back to 0 for the tests that
  // follow.
  void TearDown() override {
    gLatheMode = 0;
    gMachineIsLathe = 0;
    gToolChangerOn = 0;
    TechnoTest::TearDown();
  }
  // Unit 0 is fixed here so that the speed controls start from one known unit; tests about other
  // units or about zones change the returned record before laying it out.
  static TechnoRecord Contour(int16_t number, int16_t kind, int16_t correction = 0) {
    TechnoRecord r = StandardRecord(number, 1);
    r.machiningKind = kind;
    r.pathCorrection = correction;
    r.machiningUnit = 0;
    return r;
  }
  // The focus is emptied first, so an empty result means that the layout chose no field. The
  // record is copied into gEditTechno, and changes the layout makes are found there, not in the
  // caller's r.
  static std::string Layout(const TechnoRecord& r) {
    gEditTechno = r;
    frmTechnoZudida.focus.clear();
    LayoutTechnoParamFields();
    return frmTechnoZudida.focus;
  }
  static bool Shown(const char* name) { return frmTechnoZudida.At(name).visible; }
  static const std::string& Caption(const char* name) { return frmTechnoZudida.Caption(name); }
};

// The rows for dividing are shown or hidden together. Checking each name catches a label left
// standing without its field.
const char* const kDividing[] = {"Label8", "Label1(17)", "sidbEdit3(0)", "Label1(18)", "silgEdit2(2)", "Label1(19)",
                                 "sidbEdit3(1)"};

TEST_F(TurningLayoutTest, EachDrawingCaseCaptionsAndShowsItsRows) {
  // A nullptr caption means that the row is hidden. Row 12 has three candidate inputs in one
  // place, and edit12 names the one that belongs to the case; an empty focus means none is
  // requested.
  struct Case {
    const char* name;
    int16_t number, kind, correction;
    int16_t lathe, changer;
    const char* tool;      // caption of Label1(9)
    const char* row10;
    const char* row11;
    const char* row12;     // nullptr: the row is hidden
    const char* edit12;
    const char* row13;
    const char* edit13;
    bool uTurning, dividing;
    const char* focus;
  };
  // The number is looked at before the kind: kind 16 with number 0 or 1000 gets the plain case A,
  // even on a lathe, and becomes thread turning with number 5. The machine then splits the rest.
  // Thread turning gains the "Versatz" row on a lathe, and the U-axis speed appears for the
  // outside contour without a lathe but not for the face contour on one.
  const Case cases[] = {
      {"inverse number, thread kind, lathe: case A", 1000, 16, 0, -1, 0, "Werkzeugbreite :", "Gesamttiefe :",
       "Teilzustellung :", nullptr, nullptr, nullptr, nullptr, false, true, ""},
      {"number 0, thread kind: case A", 0, 16, 0, 0, 0, "Werkzeugdurchmesser :", "Gesamttiefe :", "Teilzustellung :",
       nullptr, nullptr, nullptr, nullptr, false, true, ""},
      {"number 0, stepped bore: case B", 0, 4, 0, 0, 0, "Werkzeugdurchmesser :", "Gesamttiefe :", "Teilzustellung :",
       "Tiefe 1. Stufe :", "sidbEdit1(4)", nullptr, nullptr, false, true, "Combo1(0)"},
      {"angle pocket: case C", 5, 8, 0, 0, -1, "Werkzeugnummer :", "Gesamttiefe :", "Teilzustellung :",
       "Überlappungsfaktor :", "sidbEdit1(8)", "Winkel :", "sidbEdit1(9)", false, true, "Combo1(0)"},
      {"deep hole outside: case E", 5, 0, 4, 0, 0, "Werkzeugdurchmesser :", "Gesamttiefe :", "Teilzustellung :",
       "Tiefe 1. Stufe :", "sidbEdit1(4)", "Taschenrand :", "sidbEdit1(5)", false, true, "Combo1(1)"},
      {"path correction 5: case A", 5, 0, 5, 0, 0, "Werkzeugdurchmesser :", "Gesamttiefe :", "Teilzustellung :",
       nullptr, nullptr, nullptr, nullptr, false, true, ""},
      {"thread turning, no lathe: case F1", 5, 16, 0, 0, -1, "Steigung :", "Gesamttiefe :", "Teilzustellung :",
       "Normgewinde :", "Combo3", nullptr, nullptr, false, false, "Combo1(0)"},
      {"thread turning on a lathe: case F2", 5, 16, 0, -1, 0, "Steigung :", "Gesamttiefe :", "Teilzustellung :",
       "Normgewinde :", "Combo3", "Versatz", "sidbEdit1(5)", false, false, "Combo1(0)"},
      {"outside contour, no lathe: case G1", 5, 64, 0, 0, 0, "Werkzeugdurchmesser :", "Teilzustellung :",
       "Schlichthöhe :", nullptr, nullptr, nullptr, nullptr, true, false, ""},
      {"inside contour, no lathe: case A", 5, 256, 0, 0, 0, "Werkzeugdurchmesser :", "Gesamttiefe :",
       "Teilzustellung :", nullptr, nullptr, nullptr, nullptr, false, true, ""},
      {"face contour on a lathe: case G2", 5, 1024, 0, -1, 0, "Werkzeugbreite :", "Teilzustellung :",
       "Schlichthöhe :", nullptr, nullptr, nullptr, nullptr, false, false, ""},
      {"drilling on a lathe: case H", 5, 512, 0, -1, 0, "Werkzeugbreite :", "Teilzustellung :", "Rückstellmass :",
       nullptr, nullptr, nullptr, nullptr, false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Puts the model back before each case. Otherwise a field shown by the previous case could
    // satisfy this one, or one hidden there could fail it.
    ResetTechnoDialogState();
    gMachineIsLathe = c.lathe;
    gToolChangerOn = c.changer;
    EXPECT_EQ(Layout(Contour(c.number, c.kind, c.correction)), c.focus);
    EXPECT_EQ(Caption("Label1(9)"), c.tool);
    // The tool row holds either the pitch or the tool size. The caption decides which input is
    // expected, and the other one must be hidden, since both belong to the same row.
    const bool pitch = std::string(c.tool) == "Steigung :";
    EXPECT_EQ(Shown("sidbEdit1(7)"), pitch);
    EXPECT_EQ(Shown("sidbEdit1(1)"), !pitch);
    // Rows 10 and 11 are always there for a drawing technology.
    EXPECT_EQ(Caption("Label1(10)"), c.row10);
    EXPECT_EQ(Caption("Label1(11)"), c.row11);
    for (const char* n : {"Label1(10)", "Label1(11)", "sidbEdit1(2)", "sidbEdit1(3)", "lblUnit(4)"})
      EXPECT_TRUE(Shown(n)) << n;
    EXPECT_EQ(Shown("Label1(12)"), c.row12 != nullptr);
    if (c.row12 != nullptr) {
      EXPECT_EQ(Caption("Label1(12)"), c.row12);
      EXPECT_TRUE(Shown(c.edit12));
    }
    // The inputs of row 12 that do not belong to the case must be gone, or two would show in one
    // row. With no edit12 all three have to be hidden.
    for (const char* e : {"sidbEdit1(4)", "sidbEdit1(8)", "Combo3"})
      if (c.edit12 == nullptr || std::string(e) != c.edit12) { EXPECT_FALSE(Shown(e)) << e; }
    EXPECT_EQ(Shown("Label1(13)"), c.row13 != nullptr);
    if (c.row13 != nullptr) {
      EXPECT_EQ(Caption("Label1(13)"), c.row13);
      EXPECT_TRUE(Shown(c.edit13));
    }
    EXPECT_EQ(Shown("silgEdit2(1)"), c.uTurning);
    EXPECT_EQ(Shown("Label7"), c.uTurning);
    for (const char* n : kDividing) EXPECT_EQ(Shown(n), c.dividing) << n;
  }
}

// One model runs through three layouts with no reset, so the second has to take back what the
// first showed.
TEST_F(TurningLayoutTest, TheToolNumberFieldFollowsTheMachine) {
  // Not a lathe: hidden, except for thread turning with a tool changer.
  gToolChangerOn = -1;
  Layout(Contour(5, 16));
  EXPECT_TRUE(Shown("lblToolNum"));
  EXPECT_TRUE(Shown("silgToolNum"));
  Layout(Contour(5, 0));
  EXPECT_FALSE(Shown("silgToolNum"));
  // A lathe leaves the field as the filler set it.
  gMachineIsLathe = -1;
  // Set by hand because the layout just before hid the field. If the lathe branch touched it, it
  // would not still be visible afterwards.
  frmTechnoZudida.SetVisible("silgToolNum", true);
  Layout(Contour(5, 0));
  EXPECT_TRUE(Shown("silgToolNum"));
}

// In a zone the first depth row is the infeed, not the total depth, and the second is the step
// depth. Class 2 has that second row for kinds 0 and 1 but not for 2, class 1 just for kind 1, and
// the tested kinds of classes 3 and 4 go without.
TEST_F(TurningLayoutTest, ZonesShowTheInfeedAndTheStepDepthOfTheirMethod) {
  struct Case {
    int16_t targetKind, kind;
    bool stepRow;
  };
  // The cases run on one model without a reset. The step row goes from hidden to shown and back
  // twice, so a layout that could show it but not hide it would fail.
  const Case cases[] = {{2, 2, false}, {2, 0, true}, {2, 1, true}, {1, 0, false}, {1, 1, true}, {3, 1, false},
                        {4, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "class " << c.targetKind << " kind " << c.kind);
    TechnoRecord r = Contour(5, c.kind);
    // Overrides the class from the standard record and must be done before Layout copies the
    // record.
    r.targetKind = c.targetKind;
    EXPECT_EQ(Layout(r), "Combo1(0)");
    EXPECT_EQ(Caption("Label1(10)"), "Teilzustellung :");
    EXPECT_EQ(Caption("Label1(12)"), "Überlappungsfaktor :");
    for (const char* n : {"Label1(10)", "sidbEdit1(2)", "Label1(12)", "sidbEdit1(8)", "lblUnit(5)"})
      EXPECT_TRUE(Shown(n)) << n;
    EXPECT_EQ(Shown("Label1(11)"), c.stepRow);
    EXPECT_EQ(Shown("sidbEdit1(3)"), c.stepRow);
    EXPECT_FALSE(Shown("Label1(13)"));
    EXPECT_FALSE(Shown("silgEdit2(1)"));
    for (const char* n : kDividing) EXPECT_TRUE(Shown(n)) << n;
  }
}

// Guards the way back from a zone: row 11 was hidden and row 10 renamed, and a drawing technology
// has to restore both itself, as no reset lies between.
TEST_F(TurningLayoutTest, ADrawingTechnologyAfterAZoneGetsItsPartialInfeedBack) {
  TechnoRecord zone = Contour(5, 0);
  zone.targetKind = 1;
  Layout(zone);
  // The premise of the test. If the zone had left the field visible, the checks below would prove
  // nothing.
  ASSERT_FALSE(Shown("sidbEdit1(3)"));
  Layout(Contour(5, 0));
  EXPECT_EQ(Caption("Label1(10)"), "Gesamttiefe :");
  EXPECT_EQ(Caption("Label1(11)"), "Teilzustellung :");
  for (const char* n : {"Label1(11)", "sidbEdit1(3)", "lblUnit(4)"}) EXPECT_TRUE(Shown(n)) << n;
}

// A cleared mask bit means that the relay is on. For a new Osada unit the layout clears bit 5, 255
// - 32 = 223, and ticks the boxes with index 5, which are relay 6 counted from 0. The other cases
// keep 255 and leave the boxes unticked.
TEST_F(TurningLayoutTest, TheSpindleUnitSetsTheSpeedControlsAndRelaySix) {
  struct Case {
    const char* name;
    int16_t unit, existing, relays;
    bool label, edit, text, directions;
    int16_t relaysAfter;
    bool relay6Checked;
  };
  const Case cases[] = {
      {"new Osada", 3, 0, 255, true, false, true, false, 223, true},
      {"existing Metabo, relay 6 off", 2, 1, 255, false, false, false, false, 255, false},
      {"C axis keeps the masks", 0, 0, 255, true, true, false, true, 255, false},
      {"unit 6", 6, 0, 255, false, false, false, false, 255, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetTechnoDialogState();
    // Hidden by hand so that a visible text field can be put down to the layout of this case.
    frmTechnoZudida.SetVisible("txtSpindelRPM", false);
    gTechnoEditExisting = c.existing;
    TechnoRecord r = Contour(5, 0);
    r.machiningUnit = c.unit;
    r.relaysBefore = r.relaysAfter = c.relays;
    Layout(r);
    EXPECT_EQ(Shown("Label9"), c.label);
    EXPECT_EQ(Shown("lblUnit(20)"), c.label);
    EXPECT_EQ(Shown("sidbSpindelRPM"), c.edit);
    EXPECT_EQ(Shown("txtSpindelRPM"), c.text);
    EXPECT_EQ(Shown("optSpindleDir(0)"), c.directions);
    EXPECT_EQ(Shown("optSpindleDir(1)"), c.directions);
    // Read from gEditTechno because the layout changes its own copy; r still holds the masks given
    // above.
    EXPECT_EQ(gEditTechno.relaysBefore, c.relaysAfter);
    EXPECT_EQ(gEditTechno.relaysAfter, c.relaysAfter);
    EXPECT_EQ(frmTechnoZudida.Checked("chkRelVor(5)"), c.relay6Checked);
    EXPECT_EQ(frmTechnoZudida.Checked("chkRelNach(5)"), c.relay6Checked);
  }
  // The Metabo unit's hidden speed field holds 0; unit 7 touches nothing.
  TechnoRecord r = Contour(5, 0);
  // The 5000 entered next must not survive behind the hidden field, so the layout writes 0 over
  // it.
  r.machiningUnit = 2;
  frmTechnoZudida.SetValue("sidbSpindelRPM", 5000);
  Layout(r);
  EXPECT_EQ(frmTechnoZudida.Value("sidbSpindelRPM"), 0);
  // Unit 6 hides this label in the table above. Made visible here, it shows that unit 7 leaves the
  // controls as they were.
  frmTechnoZudida.SetVisible("Label9", true);
  r.machiningUnit = 7;
  Layout(r);
  EXPECT_TRUE(Shown("Label9"));
}

TEST_F(TurningLayoutTest, ANewOsadaTechnologyGetsRelaySixsToolTip) {
  // The names count from 0, so entry 5 belongs to relay 6. It is set before the layout, which
  // builds the tool tip from the name and the switched-on state.
  gRelayNames[5] = "Netzspannung";
  TechnoRecord r = Contour(5, 0);
  r.machiningUnit = 3;
  r.relaysBefore = r.relaysAfter = 255;
  Layout(r);
  EXPECT_EQ(frmTechnoZudida.At("chkRelVor(5)").toolTip, "Netzspannung  (EIN)");
  EXPECT_EQ(frmTechnoZudida.At("chkRelNach(5)").toolTip, "Netzspannung  (EIN)");
}

}  // namespace
