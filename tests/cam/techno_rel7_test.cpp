// The standard milling technology dialog on its model: the field layout by
// target kind, number and kind; the speed controls and relay 6 by machining
// unit; the spindle sections; the unit list's calibration; the field checks
// and option handlers (also of the defaults twin); the load, the tab layout
// and the choice of the dialog.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

#include "cam/techno/machining_type_lists.h"
#include "cam/techno/spindle_sections.h"
#include "cam/techno/state.h"
#include "cam/techno/techno_field_handlers.h"
#include "cam/techno/techno_filler.h"
#include "cam/techno/techno_layout.h"
#include "cam/techno/techno_rel7.h"
#include "core/state.h"
#include "core/techno_state.h"
#include "machine/settings_names.h"
#include "startup/state.h"
#include "startup/techno_state.h"
#include "techno_fixture.h"

namespace {

// The tests and the dialog code work on the same global model, so a value, caption or visibility
// set here is what the next handler reads, until ResetTechnoDialogState puts the dialog back.
TechnoDialogModel& W() { return frmTechnoRel7; }
bool Shown(const char* name) { return W().At(name).visible; }

// The fixture gives a test a standard record in gEditTechno and the mill mode. Handlers are
// reached in two ways: through Leave for a field, and through W().Select for a list or the tab
// strip, which runs the handler of that control.
class TechnoRel7Test : public TechnoTest {
 protected:
  // The base set-up runs first, so the mode and the record assigned here are the ones the test
  // starts with.
  void SetUp() override {
    TechnoTest::SetUp();
    gLatheMode = 0;
    gEditTechno = StandardRecord(5, 1);
  }
  // The lathe mode and the tool changer are globals that single tests switch on. Without this
  // reset a later test would, for example, read a tool diameter of 3 as tool number 3.
  void TearDown() override {
    gLatheMode = 0;
    gToolChangerOn = 0;
    TechnoTest::TearDown();
  }
  // Types a value into a field and leaves it.
  static FieldOutcome Leave(const char* field, double value, const TechnoEditTarget& t = StandardTechnoTarget()) {
    // The value goes into the form of the target, not always into W(), before the check runs,
    // because TechnoFieldLostFocus gets only the field name and reads the value from the model.
    // The outcome tells whether the record took it.
    t.w.SetValue(field, value);
    return TechnoFieldLostFocus(t, field);
  }
};

// ---- Field layout

TEST_F(TechnoRel7Test, DepthRowsFollowTargetKindNumberAndKind) {
  // The first four numbers are written to the record, the rest is what the layout must make of
  // them. The same kind means different things by target: kind 1 is the inner circle method on a
  // circle zone but the cut across on a rectangle zone.
  struct Case {
    const char* name;
    int16_t targetKind, number, kind, correction;
    // Rows 10 to 13: the caption of a shown row, "" hidden.
    const char* rows[4];
    const char* unit5;  // lblUnit(5) when shown, "" hidden
    // One digit for each edit, 1 visible and 0 hidden, with a space before the two edge edits.
    // "111100 00" thus means that edits 2, 3, 4 and 5 show and nothing else.
    const char* edits;  // the edits that end visible, in the order 2 3 4 5 7 8 RHTiefe RHTeilZust
    // An empty string is a check too: it says that the layout must leave the focus alone.
    const char* focus;
  };
  // Number 1000 and the pair of number 0 with kind 0 fall back to the two plain depth rows,
  // whatever pocket kind or correction the record still holds. On circle and rectangle zones the
  // first row is captioned as the infeed, while sidbEdit1(2) remains the edit that shows.
  const Case cases[] = {
      {"inverse with a pocket kind", 0, 1000, 8, 0, {"Gesamttiefe :", "Teilzustellung :", "", ""}, "", "110000 00", ""},
      {"number 0, kind 0, deep hole correction", 0, 0, 0, 3, {"Gesamttiefe :", "Teilzustellung :", "", ""}, "",
       "110000 00", ""},
      {"deep hole", 0, 5, 0, 4,
       {"Gesamttiefe :", "Teilzustellung :", "Tiefe 1. Stufe :", "Taschenrand :"}, "[mm]", "111100 00", "Combo1(1)"},
      {"step bore", 0, 5, 4, 0, {"Gesamttiefe :", "Teilzustellung :", "Tiefe 1. Stufe :", ""}, "[mm]", "111000 00",
       "Combo1(0)"},
      {"angle pocket", 0, 0, 8, 0,
       {"Gesamttiefe :", "Teilzustellung :", "Überlappungsfaktor :", "Winkel :"}, "[%]", "110011 00", "Combo1(0)"},
      {"contour pocket", 0, 7, 32, 0, {"Gesamttiefe :", "Teilzustellung :", "Überlappungsfaktor :", ""}, "[%]",
       "110010 00", "Combo1(0)"},
      {"open path", 0, 5, 3, 2, {"Gesamttiefe :", "Teilzustellung :", "", ""}, "", "110000 00", ""},
      {"circle zone, angle method", 2, 5, 2, 0, {"Teilzustellung :", "", "Überlappungsfaktor :", ""}, "[%]",
       "100010 00", "Combo1(0)"},
      {"circle zone, inner circle method", 2, 5, 1, 0,
       {"Teilzustellung :", "Tiefe Stufe :", "Überlappungsfaktor :", ""}, "[%]", "110010 00", "Combo1(0)"},
      {"rectangle zone, along the cut", 1, 5, 0, 0, {"Teilzustellung :", "", "Überlappungsfaktor :", ""}, "[%]",
       "100010 00", "Combo1(0)"},
      {"rectangle zone, across the cut", 1, 5, 1, 0,
       {"Teilzustellung :", "Tiefe Stufe :", "Überlappungsfaktor :", ""}, "[%]", "110010 00", "Combo1(0)"},
      {"edge line", 4, 5, 0, 0, {"Absenkung Randzone :", "Teilzustellung :", "", ""}, "", "000000 11", "Combo1(0)"},
  };
  const char* labels[] = {"Label1(10)", "Label1(11)", "Label1(12)", "Label1(13)"};
  const char* edits[] = {"sidbEdit1(2)", "sidbEdit1(3)", "sidbEdit1(4)", "sidbEdit1(5)",
                         "sidbEdit1(7)", "sidbEdit1(8)", "sidbRHTiefe",  "sidbRHTeilZust"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a freshly loaded dialog, since the layout leaves some controls as it
    // finds them and a row shown by the case before could otherwise pass for a result of this one.
    ResetTechnoDialogState();
    TechnoRecord& r = gEditTechno;
    r.targetKind = c.targetKind;
    r.number = c.number;
    r.machiningKind = c.kind;
    r.pathCorrection = c.correction;
    // The focus is emptied after the reset, so that what is compared at the end was set by the
    // layout alone.
    W().focus.clear();
    LayoutTechnoParamFields();
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(Shown(labels[i]), c.rows[i][0] != '\0') << labels[i];
      if (c.rows[i][0] != '\0') {
        EXPECT_EQ(W().Caption(labels[i]), c.rows[i]) << labels[i];
      }
    }
    EXPECT_EQ(Shown("lblUnit(5)"), c.unit5[0] != '\0');
    if (c.unit5[0] != '\0') {
      EXPECT_EQ(W().Caption("lblUnit(5)"), c.unit5);
    }
    std::string visible;
    // The space is put in before index 6, the first of the two edge edits, to match the grouping
    // of the expected strings.
    for (int i = 0; i < 8; ++i) visible += std::string(i == 6 ? " " : "") + (Shown(edits[i]) ? "1" : "0");
    EXPECT_EQ(visible, c.edits);
    EXPECT_EQ(W().focus, c.focus);
  }
}

// Here the dialog is deliberately not reset between the layouts. Each call starts from what the
// previous kind left, which shows that a change of kind also hides the controls of the old one:
// going from kind 4 to 8 swaps edit 4 for edit 7 in row 12.
TEST_F(TechnoRel7Test, LayoutChangesOnlyWhatTheNewCaseNeeds) {
  TechnoRecord& r = gEditTechno;
  r.machiningKind = 4;
  LayoutTechnoParamFields();
  r.machiningKind = 8;
  LayoutTechnoParamFields();
  EXPECT_EQ(W().Caption("Label1(12)"), "Überlappungsfaktor :");
  EXPECT_EQ(W().Caption("lblUnit(5)"), "[%]");
  EXPECT_FALSE(Shown("sidbEdit1(4)"));
  EXPECT_TRUE(Shown("sidbEdit1(7)"));
  EXPECT_EQ(W().Caption("Label1(13)"), "Winkel :");
  EXPECT_EQ(W().Caption("lblUnit(6)"), "[°]");
  // An edge line, then a contour technology: the edge edits go again.
  r.targetKind = 4;
  LayoutTechnoParamFields();
  r.targetKind = 0;
  r.machiningKind = 1;
  LayoutTechnoParamFields();
  EXPECT_FALSE(Shown("sidbRHTiefe"));
  EXPECT_FALSE(Shown("sidbRHTeilZust"));
  EXPECT_TRUE(Shown("sidbEdit1(2)"));
  EXPECT_EQ(W().Caption("Label1(10)"), "Gesamttiefe :");
  // A circle zone keeps the unit of row 13 shown with the caption it had.
  r.targetKind = 2;
  r.machiningKind = 2;
  LayoutTechnoParamFields();
  EXPECT_TRUE(Shown("lblUnit(6)"));
  EXPECT_EQ(W().Caption("lblUnit(6)"), "[°]");
}

TEST_F(TechnoRel7Test, LayoutShowsTheSpeedControlsAndRelay6OfTheUnit) {
  struct Case {
    const char* name;
    int16_t unit, existing, relays;
    // Label8 sidbSpindelRPM txtSpindelRPM lblUnit(19) optSpindleDir(0/1)
    const char* shown;
    // A relay is on when its bit is 0. Relay 6 is bit 5, so switching it on in 255 gives 255 - 32
    // = 223. From 0x1FF the result is also 223, because the bit above the eight relays is dropped.
    int16_t relaysAfter;
    bool box5;
  };
  // Relay 6 is forced on only for a new technology. The reopened Metabo keeps 255, as the relays
  // stored with it count. Unit 6 keeps its 250, so the layout does not replace a mask as picking a
  // unit does.
  const Case cases[] = {
      {"new Metabo", 2, 0, 255, "0000", 223, true},
      {"reopened Metabo without relay 6", 2, 1, 255, "0000", 255, false},
      {"new Osada", 3, 0, 0x1FF, "1010", 223, true},
      {"C axis", 0, 0, 255, "1101", 255, false},
      {"unit 6", 6, 0, 250, "0000", 250, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetTechnoDialogState();
    // The speed text is hidden first, so that the Osada case proves that the layout itself shows
    // it.
    W().SetVisible("txtSpindelRPM", false);
    // A speed other than 0 is needed to see that the Metabo layout clears the field.
    W().SetValue("sidbSpindelRPM", 1234);
    gEditTechno.machiningUnit = c.unit;
    gEditTechno.relaysBefore = gEditTechno.relaysAfter = c.relays;
    gTechnoEditExisting = c.existing;
    LayoutTechnoParamFields();
    const std::string shown = std::string(Shown("Label8") ? "1" : "0") + (Shown("sidbSpindelRPM") ? "1" : "0") +
                              (Shown("txtSpindelRPM") ? "1" : "0") + (Shown("optSpindleDir(0)") ? "1" : "0");
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(Shown("lblUnit(19)"), Shown("Label8"));
    EXPECT_EQ(Shown("optSpindleDir(1)"), Shown("optSpindleDir(0)"));
    EXPECT_EQ(gEditTechno.relaysBefore, c.relaysAfter);
    EXPECT_EQ(gEditTechno.relaysAfter, c.relaysAfter);
    EXPECT_EQ(W().Checked("chkRelVor(5)"), c.box5);
    EXPECT_EQ(W().Checked("chkRelNach(5)"), c.box5);
    if (c.unit == 2) {
      EXPECT_EQ(W().Value("sidbSpindelRPM"), 0);
    }
  }
}

// ---- Spindle sections

TEST_F(TechnoRel7Test, PickingAUnitReplacesBothRelayMasks) {
  // The relays field is the mask before the pick and mask the one expected after it, in both relay
  // words. The three flags are the visibility of the speed edit, the speed text and the direction
  // buttons.
  struct Case {
    const char* name;
    int16_t unit, relays, mask;
    bool speedEdit, speedText, directions;
  };
  // The new mask does not depend on the old one. 250 has bits 0 and 2 clear, relays 1 and 3 on;
  // picking unit 5 makes it 223, so both go off and relay 6 goes on, and unit 6 makes it 255, all
  // off.
  const Case cases[] = {
      {"Metabo", 2, 255, 223, false, false, false},
      {"C axis after Metabo", 0, 223, 255, true, false, true},
      {"three-phase spindle with relays 1 and 3", 5, 250, 223, false, true, false},
      {"Osada", 3, 255, 223, false, true, false},
      {"unit 6", 6, 250, 255, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetTechnoDialogState();
    W().SetVisible("txtSpindelRPM", false);
    gEditTechno.machiningUnit = c.unit;
    gEditTechno.relaysBefore = gEditTechno.relaysAfter = c.relays;
    SetupRel7SpindleRelays();
    EXPECT_EQ(gEditTechno.relaysBefore, c.mask);
    EXPECT_EQ(gEditTechno.relaysAfter, c.mask);
    for (int i = 0; i < 8; ++i) {
      // The masks are inverted against the boxes: a clear bit is a ticked box. With 223 only box 5
      // is ticked, with 255 none.
      const bool on = (c.mask & (1 << i)) == 0;
      EXPECT_EQ(W().Checked("chkRelVor(" + std::to_string(i) + ")"), on) << i;
      EXPECT_EQ(W().Checked("chkRelNach(" + std::to_string(i) + ")"), on) << i;
    }
    EXPECT_EQ(Shown("sidbSpindelRPM"), c.speedEdit);
    EXPECT_EQ(Shown("txtSpindelRPM"), c.speedText);
    EXPECT_EQ(Shown("optSpindleDir(0)"), c.directions);
    if (c.mask == 223) {
      EXPECT_EQ(W().At("chkRelVor(5)").toolTip, "Relais 6  (EIN)");
      EXPECT_EQ(W().At("chkRelNach(5)").toolTip, "Relais 6  (EIN)");
    }
  }
}

// The three spindle sections share the relay rule but work on different forms, where the same
// control name can have another meaning or be absent.
TEST_F(TechnoRel7Test, SectionMembersDifferInTheirSpeedControls) {
  gEditTechno.machiningUnit = 3;
  frmTechnoZudida.SetVisible("Label8", true);
  SetupTurningSpindleRelays();
  EXPECT_TRUE(frmTechnoZudida.At("Label9").visible);
  EXPECT_TRUE(frmTechnoZudida.At("Label8").visible);  // "Einstellung zum Teilen :" is not the speed label
  EXPECT_FALSE(frmTechnoZudida.At("sidbSpindelRPM").visible);
  EXPECT_TRUE(frmTechnoZudida.At("txtSpindelRPM").visible);
  // Without a speed text the converter's speed stays editable.
  SetupStlTurningSpindleRelays();
  EXPECT_TRUE(frmTechnoSTLZudida.At("sidbSpindelRPM").visible);
  EXPECT_FALSE(frmTechnoSTLZudida.At("optSpindleDir(0)").visible);
  EXPECT_EQ(gEditTechno.relaysBefore, 223);
  // The opposite start for Label8: hidden before the call, it must stay hidden, also for a unit
  // with other speed controls. Together with the check above this shows that the turning section
  // neither shows nor hides it.
  frmTechnoZudida.SetVisible("Label8", false);
  gEditTechno.machiningUnit = 1;
  SetupTurningSpindleRelays();
  EXPECT_FALSE(frmTechnoZudida.At("Label8").visible);
}

// ---- The unit list

TEST_F(TechnoRel7Test, AUnitPutsItsCalibrationInForce) {
  // The curve is changed before the entry is selected, since the selection handler copies it into
  // force. The speed offered is the mean of its limits, (10000 + 50000) / 2 = 30000, and it goes
  // to the field and to the record.
  gHighFrequencySpindle = SpindleCurve{10000, 2, 50000, 10};
  W().Select("ComboBAE", 4);
  EXPECT_EQ(W().Value("sidbSpindelRPM"), 30000);
  EXPECT_EQ(gEditTechno.spindleRpm, 30000);
  EXPECT_EQ(gEditTechno.machiningUnit, 4);
  EXPECT_EQ(W().Caption("Label8"), "Drehzahl\n ( 10000.00 - 50000.00 ) :");
  EXPECT_FALSE(Shown("sidbSpindelRPM"));
  EXPECT_TRUE(Shown("txtSpindelRPM"));
  EXPECT_EQ(W().Value("sidbEdit2"), gEditTechno.controlVoltage);
  // A mean of x.5 goes to the even neighbour.
  gHighFrequencySpindle = SpindleCurve{10000, 2, 50001, 10};
  // Another entry is selected in between, so that returning to entry 4 is a real change of
  // selection and takes in the altered curve.
  W().Select("ComboBAE", 3);
  W().Select("ComboBAE", 4);
  // The field keeps the exact mean, (10000 + 50001) / 2 = 30000.5, while the record holds a whole
  // number. Rounding half up would give 30001 there.
  EXPECT_EQ(W().Value("sidbSpindelRPM"), 30000.5);
  EXPECT_EQ(gEditTechno.spindleRpm, 30000);
}

TEST_F(TechnoRel7Test, TheCAxisSpeedComesFromItsGearAndSteps) {
  gCAxis.motorTeeth = 40;
  gCAxis.spindleTeeth = 18;
  gCAxis.stepsPerRevolution = 400;
  W().Select("ComboBAE", 0);
  EXPECT_EQ(gActiveSpindleCurve.minRpm, 61);
  EXPECT_EQ(gActiveSpindleCurve.maxRpm, 3000);
  EXPECT_EQ(W().Value("sidbSpindelRPM"), 61);
  EXPECT_TRUE(Shown("sidbSpindelRPM"));
  // 3500 is taken although the curve ends at 3000, so the field's upper bound is not the curve's
  // maxRpm; 4001 lies beyond it. At the lower end the curve's 61 does count, and 60 is refused.
  EXPECT_EQ(Leave("sidbSpindelRPM", 3500), FieldOutcome::Stored);
  EXPECT_EQ(gEditTechno.spindleRpm, 3500);
  EXPECT_EQ(Leave("sidbSpindelRPM", 4001), FieldOutcome::Refused);
  EXPECT_EQ(gEditTechno.spindleRpm, 3500);
  EXPECT_EQ(Leave("sidbSpindelRPM", 60), FieldOutcome::Refused);
  // A gear of 0 leaves the lowest speed in force.
  gHighPowerCAxis.motorTeeth = 0;
  gHighPowerCAxis.spindleTeeth = 10;
  gHighPowerCAxis.stepsPerRevolution = 400;
  W().Select("ComboBAE", 1);
  // The 61 is what entry 0 left behind. Only the upper limit is set anew, to 0, so the curve in
  // force has its limits in reverse order after this selection.
  EXPECT_EQ(gActiveSpindleCurve.minRpm, 61);
  EXPECT_EQ(gActiveSpindleCurve.maxRpm, 0);
}

// Entry 2 brings no curve of its own, so the order of selection matters. The record gets the mean
// of the curve still in force, 10500, while the hidden speed field is set to 0; the two differ on
// purpose here.
TEST_F(TechnoRel7Test, MetaboAfterOsadaKeepsTheOsadaCalibration) {
  W().Select("ComboBAE", 3);
  const SpindleCurve osada = gActiveSpindleCurve;
  W().Select("ComboBAE", 2);
  EXPECT_EQ(gActiveSpindleCurve, osada);
  EXPECT_EQ(gEditTechno.spindleRpm, (3000 + 18000) / 2);
  EXPECT_EQ(W().Value("sidbSpindelRPM"), 0);
  EXPECT_FALSE(Shown("sidbSpindelRPM"));
}

// ---- Field checks

TEST_F(TechnoRel7Test, TheTotalDepthLimitsInfeedAndFirstStep) {
  TechnoRecord& r = gEditTechno;
  // An infeed of 0 is raised to the full depth and a first step of 700 is cut down to it, so both
  // arrive at 500 from opposite sides. Depths are stored in hundredths of the value typed: 5
  // becomes 500.
  r.partialInfeed = 0;
  r.firstStepDepth = 700;
  EXPECT_EQ(Leave("sidbEdit1(2)", 5), FieldOutcome::Stored);
  EXPECT_EQ(r.totalDepth, 500);
  EXPECT_EQ(r.partialInfeed, 500);
  EXPECT_EQ(r.firstStepDepth, 500);
  EXPECT_EQ(W().Value("sidbEdit1(3)"), 5);
  EXPECT_EQ(W().Value("sidbEdit1(4)"), 5);
  EXPECT_EQ(W().At("sidbEdit1(3)").maximum, 5);
  EXPECT_EQ(W().At("sidbEdit1(4)").maximum, 5);
  // The depth has become the maximum of the infeed field, so one hundredth more, 501 against 500,
  // is refused and the stored infeed stays.
  EXPECT_EQ(Leave("sidbEdit1(3)", 5.01), FieldOutcome::Refused);
  EXPECT_EQ(r.partialInfeed, 500);
}

TEST_F(TechnoRel7Test, TheToolLimitsThePocketEdge) {
  TechnoRecord& r = gEditTechno;
  r.pocketEdge = 400;
  EXPECT_EQ(Leave("sidbEdit1(1)", 3), FieldOutcome::Stored);
  EXPECT_EQ(r.toolDiameter, 300);
  EXPECT_EQ(r.pocketEdge, 300);
  EXPECT_EQ(W().Value("sidbEdit1(5)"), 3);
  EXPECT_EQ(W().At("sidbEdit1(5)").maximum, 3);
  // An edge already below the tool diameter is kept at 200. Only the field's maximum follows the
  // tool, so the limit never raises a value.
  r.pocketEdge = 200;
  W().SetValue("sidbEdit1(5)", 2);
  Leave("sidbEdit1(1)", 3);
  EXPECT_EQ(r.pocketEdge, 200);
  EXPECT_EQ(W().At("sidbEdit1(5)").maximum, 3);
  // With a tool changer the field takes a tool number.
  gToolChangerOn = -1;
  // The table holds radii, so tool 4 with 150 gives a diameter of 300 in the record. The maximum
  // of 20 set next keeps the tool number within the field's bounds.
  gToolTable[4].radius = 150;
  W().SetMaximum("sidbEdit1(1)", 20);
  r.pocketEdge = 400;
  Leave("sidbEdit1(1)", 4);
  EXPECT_EQ(r.toolNumber, 4);
  EXPECT_EQ(r.toolDiameter, 300);
  EXPECT_EQ(W().At("sidbEdit1(5)").maximum, 3);
}

TEST_F(TechnoRel7Test, NumberAndLayerKeepTheKeyAndTheKind) {
  TechnoRecord& r = gEditTechno;
  // The steps build on one another: key, number and layer are carried from one to the next, and
  // only the kind is set anew before each.
  struct Step {
    const char* field;
    double value;
    int16_t kindBefore;
    int16_t key, number, layer, kind;
  };
  r.layer = 3;
  r.sortKey = 5;
  // The key follows the number: 5 stays 5, 1500 becomes 10500, and number 0 takes a thousand for
  // each layer, so layer 3 gives 3000. The kind changes only when the number moves between 0 and a
  // contour number; going on to 1500 and then to 12 leaves it at 1.
  const Step steps[] = {
      {"silgEdit1(0)", 0, 0, 3000, 0, 3, 1},     // a single part becomes part or path
      {"silgEdit1(0)", 5, 1, 5, 5, 3, 0},        // and back
      {"silgEdit1(0)", 0, 2, 3000, 0, 3, 1},     // a blind hole too
      {"silgEdit1(1)", 5, 1, 5000, 0, 5, 1},     // the layer of number 0 is its key
      {"silgEdit1(0)", 1500, 1, 10500, 1500, 5, 1},
      {"silgEdit1(0)", 12, 1, 12, 12, 5, 1},
      {"silgEdit1(1)", 2, 1, 12, 12, 2, 1},      // only the layer
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.field) + " " + std::to_string(s.value));
    r.machiningKind = s.kindBefore;
    EXPECT_EQ(Leave(s.field, s.value), FieldOutcome::Stored);
    EXPECT_EQ(r.sortKey, s.key);
    EXPECT_EQ(r.number, s.number);
    EXPECT_EQ(r.layer, s.layer);
    EXPECT_EQ(r.machiningKind, s.kind);
  }
  // A number whose key is the stored one changes nothing, not even the number.
  r.number = 77;
  Leave("silgEdit1(0)", 12);
  EXPECT_EQ(r.number, 77);
}

TEST_F(TechnoRel7Test, AValueOutsideItsBoundsIsRefusedAndKeepsTheRecord) {
  struct Case {
    const char* field;
    double value;
    // NaN marks "leave the bound alone" because every ordinary number, 0 included, could be a
    // bound. It equals nothing, not even itself, hence the test with isnan below.
    double lowerBound;  // set before, NaN: as loaded
  };
  // For sidbEdit2 the minimum is lowered to -1, so -0.5 lies inside the field's bounds and is
  // still refused: the check has its own floor at 0. The 0.19 lies just under the minimum of 0.20
  // that the load sets.
  const Case cases[] = {
      {"silgEdit1(1)", 9, NAN}, {"silgEdit1(0)", 2000, NAN}, {"sidbEdit1(0)", 0.19, NAN},
      {"sidbEdit2", -0.5, -1},  {"sidbNewVG", 0, NAN},       {"silgEdit3(2)", 1000, NAN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    ui.boxes.clear();
    const TechnoRecord before = gEditTechno;
    if (!std::isnan(c.lowerBound)) W().SetMinimum(c.field, c.lowerBound);
    W().focus.clear();
    EXPECT_EQ(Leave(c.field, c.value), FieldOutcome::Refused);
    // Comparing the whole record byte by byte also catches a write to a field other than the one
    // under test.
    EXPECT_EQ(std::memcmp(&before, &gEditTechno, sizeof before), 0);
    // A fatal check, since the lines after it index the first box and would read past an empty
    // list.
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].prompt, "Zahleneingabe liegt außerhalb\ndes gültigen Bereichs !");
    EXPECT_EQ(ui.boxes[0].flags, 48);
    EXPECT_EQ(ui.boxes[0].title, "talvo75 Fehler");
    EXPECT_EQ(W().focus, c.field);
  }
  EXPECT_EQ(Leave("sidbEdit2", 0), FieldOutcome::Stored);
}

TEST_F(TechnoRel7Test, FieldsStoreTheirEncodings) {
  TechnoRecord& r = gEditTechno;
  gAxisTravelPerStep[3] = 2.5f;
  struct Case {
    const char* field;
    double value;
    // A function rather than a value, because the member must be read after the field is left. It
    // captures the record by reference and so sees what the handler stored.
    std::function<int64_t()> stored;
    int64_t expected;
  };
  // A feed drops its fraction but does not fall to 0, so 0.5 gives 1 and 12.9 gives 12; above 16
  // bits it stops at 32767. The helix field stores the rest to 100. The halves 1234.5 and -100.5
  // both end at the value nearer 0. The U position is 10 * 100 / 2.5 = 400.
  const Case cases[] = {
      {"sidbNewVG", 0.5, [&] { return r.feedWhole; }, 1},
      {"sidbNewVG", 12.9, [&] { return r.feedWhole; }, 12},
      {"sidbNewVG", 40000, [&] { return r.feedWhole; }, 32767},
      {"silgHelixRadPercent", 30, [&] { return r.helixRadiusPercent; }, 70},
      {"sidbEdit1(7)", 12.345, [&] { return r.overlapFactor; }, 1234},
      {"sidbEdit1(6)", -1.005, [&] { return r.zZeroShift; }, -100},
      {"sidbSaugRueckZ", 2.5, [&] { return r.suctionRetract; }, 250},
      {"silgSaugZeit", 17, [&] { return r.suctionTime; }, 17},
      {"sidbUPos", 10, [&] { return r.uStartPosition; }, 400},
      {"sidbRHTiefe", 3.25, [&] { return r.totalDepth; }, 325},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    EXPECT_EQ(Leave(c.field, c.value), FieldOutcome::Stored);
    EXPECT_EQ(c.stored(), c.expected);
  }
  // U positions the 16-bit steps cannot hold, or no U factor, are refused.
  EXPECT_EQ(Leave("sidbUPos", 900), FieldOutcome::Refused);
  gAxisTravelPerStep[3] = 0;
  EXPECT_EQ(Leave("sidbUPos", 1), FieldOutcome::Refused);
  EXPECT_EQ(r.uStartPosition, 400);
}

TEST_F(TechnoRel7Test, TheHelixFieldRefusesOnItsPage) {
  // The machining page is put in front first, so the helix field is out of sight when it refuses.
  // The refusal must bring its own page forward, or the user would be returned to a field that
  // cannot be seen.
  W().Select("TabStrip1", 0);
  EXPECT_EQ(Leave("silgHelixRadPercent", 95), FieldOutcome::Refused);
  EXPECT_TRUE(Shown("fraTabStrip(4)"));
  EXPECT_FALSE(Shown("fraTabStrip(0)"));
  EXPECT_FALSE(Shown("frmBAE"));
  EXPECT_EQ(W().SelectedText("TabStrip1"), "Eintauchen");
}

TEST_F(TechnoRel7Test, CheckBoxesWriteTheirMasks) {
  TechnoRecord& r = gEditTechno;
  const TechnoEditTarget t = StandardTechnoTarget();
  // The ninth bit is there to be dropped: ticking relay 3 clears bit 2 and keeps eight bits, 0x1FF
  // to 0xFB. Inputs work the other way round, where a tick sets the bit, so box 1 gives 2.
  r.relaysBefore = 0x1FF;
  TechnoCheckClick(t, "chkRelVor(2)", 1);
  EXPECT_EQ(r.relaysBefore, 0xFB);
  EXPECT_EQ(W().At("chkRelVor(2)").toolTip, "Relais 3  (EIN)");
  TechnoCheckClick(t, "chkRelVor(2)", 0);
  EXPECT_EQ(r.relaysBefore, 0xFF);
  EXPECT_EQ(W().At("chkRelVor(2)").toolTip, "Relais 3  (AUS)");
  r.inputsBeforeOpen = 0;
  TechnoCheckClick(t, "chkEinVorOffen(1)", 1);
  EXPECT_EQ(r.inputsBeforeOpen, 2);
  r.suctionRelays = 255;
  TechnoCheckClick(t, "chkSaugRel(7)", 1);
  EXPECT_EQ(r.suctionRelays, 0x7F);
  // Both upper bits are set, and the cast is needed as 0xC000 is too large for a positive 16-bit
  // number. Unticking clears the two, ticking sets only 0x4000.
  r.stopFlags = static_cast<int16_t>(0xC000);
  TechnoCheckClick(t, "chkManuell", 0);
  EXPECT_EQ(r.stopFlags, 0);
  TechnoCheckClick(t, "chkManuell", 1);
  EXPECT_EQ(r.stopFlags, 0x4000);
  r.millingFlags = 1;
  TechnoCheckClick(t, "chkRegeln", 1);
  EXPECT_EQ(r.millingFlags, 3);
  // The flags share one word: the box has set bit 1, and entry 0 of the list clears bit 0 and must
  // leave the other, 3 to 2.
  W().Select("Combo2", 0);
  EXPECT_EQ(r.millingFlags, 2);
  TechnoOptSpindleDirClick(t, 1);
  EXPECT_EQ(r.spindleDirection, 1);
}

TEST_F(TechnoRel7Test, InverseTechnologiesIgnoreTheKindLists) {
  TechnoRecord& r = gEditTechno;
  r.number = 1000;
  r.sortKey = 10000;
  // The lists are filled first so that entry 0 exists and its handlers really run; otherwise the
  // unchanged record would prove nothing.
  FillMachiningTypeCombo();
  r.machiningKind = 8;
  r.pathCorrection = 0;
  W().Select("Combo1(1)", 0);
  W().Select("Combo1(0)", 0);
  EXPECT_EQ(r.machiningKind, 8);
  EXPECT_EQ(r.pathCorrection, 0);
}

TEST_F(TechnoRel7Test, TheTabStripShowsThePageOfItsKind) {
  // Tab index and frame index differ: tab 2 shows frame 1. The page has to be found from the tab's
  // kind, and the spindle frame goes with the machining page.
  W().Select("TabStrip1", 2);  // "Steuerung"
  EXPECT_TRUE(Shown("fraTabStrip(1)"));
  EXPECT_FALSE(Shown("fraTabStrip(0)"));
  EXPECT_FALSE(Shown("frmBAE"));
  W().Select("TabStrip1", 0);
  EXPECT_TRUE(Shown("fraTabStrip(0)"));
  EXPECT_TRUE(Shown("frmBAE"));
}

// ---- The defaults twin

TEST_F(TechnoRel7Test, TheDefaultsTwinStoresWithoutRefillingOrMovingFields) {
  TechnoRecord& d = gTechnoDefaultMill;
  d = StandardRecord(5, 1);
  d.pocketEdge = 400;
  // The target joins the same form to another record, and its last member marks the twin. Handlers
  // must write through the target and not to gEditTechno.
  const TechnoEditTarget t{frmTechnoRel7, d, true};
  const TechnoRecord editBefore = gEditTechno;
  FillMachiningTypeCombo();
  const auto kinds = W().Items("Combo1(0)");
  // 50 is a marker. The standard dialog would set this maximum to 3 with the tool diameter, while
  // the twin clamps the record's edge and leaves the field as it is.
  W().SetMaximum("sidbEdit1(5)", 50);
  Leave("sidbEdit1(1)", 3, t);
  EXPECT_EQ(d.toolDiameter, 300);
  EXPECT_EQ(d.pocketEdge, 300);
  EXPECT_EQ(W().At("sidbEdit1(5)").maximum, 50);
  Leave("silgEdit1(0)", 0, t);
  EXPECT_EQ(d.sortKey, 1000);
  EXPECT_EQ(W().Items("Combo1(0)"), kinds);
  d.machiningUnit = 4;
  Leave("sidbEdit2", 7.5, t);
  EXPECT_FLOAT_EQ(d.controlVoltage, 7.5f);
  EXPECT_EQ(Leave("sidbSpindelRPM", 1, t), FieldOutcome::Ignored);
  W().Select("TabStrip1", 2);
  // Selecting the tab has run the standard handler, which hides the frame. It is shown again by
  // hand so that the twin's own handler can be seen to leave it.
  W().SetVisible("frmBAE", true);
  TechnoTabStripClick(t);
  EXPECT_TRUE(Shown("frmBAE"));
  // The kind list of the twin maps its entries as the standard dialog does.
  d.number = 5;
  d.machiningKind = 0;
  TechnoDefaultsCombo1Click(t, 0);  // nothing selected: entry -1
  EXPECT_EQ(d.machiningKind, 0);
  // The snapshot was taken before the first call, so this covers all the steps above: none of them
  // may touch the record of the standard dialog.
  EXPECT_EQ(std::memcmp(&editBefore, &gEditTechno, sizeof editBefore), 0);
}

// ---- Load, tab layout, choice

TEST_F(TechnoRel7Test, TheLoadCaptionsTheDialog) {
  // Curve and unit are set before the reset because the load reads them, for the limits in the
  // speed caption and for the entry of the unit list. Unit 5 leaves that list without a selection.
  gActiveSpindleCurve = SpindleCurve{100, 1, 3000, 10};
  gMachiningUnit = 5;
  ResetTechnoDialogState();
  EXPECT_EQ(W().Caption("Label8"), "Drehzahl\n ( 100.00 - 3000.00 ) :");
  EXPECT_EQ(W().Selection("ComboBAE"), -1);
  EXPECT_EQ(TechnoRel7Caption(), "Technologie Standard");
  EXPECT_EQ(W().Caption("lblUnit(14)"), "[mm]");
  EXPECT_EQ(W().Caption("lblUnit(13)"), "[*55 ms]");
  EXPECT_EQ(W().Caption("lblUnit(1)"), "[*0.1 mm/s]");
  EXPECT_EQ(W().Caption("Label2(11)"), "Intervallrelais vorher : ");
  EXPECT_EQ(W().Caption("Frame2"), "Sackloch/Stufenbohrung/Tasche");
  EXPECT_EQ(W().Caption("chkDosRel(3)"), "4");
  EXPECT_EQ(W().Caption("Command2(1)"), "Abbrechen");
  EXPECT_EQ(W().Caption("fraTabStrip(2)"), "Einstellungen");
  EXPECT_EQ(W().Caption("chkRegeln"), "Tiefenregelung");
  EXPECT_EQ(W().Caption("chkUseHelix"), "Helix");
  EXPECT_EQ(W().At("sidbEdit1(0)").minimum, 0.20);
  EXPECT_FALSE(Shown("silgEdit2"));
  EXPECT_TRUE(Shown("fraTabStrip(0)"));
  EXPECT_FALSE(Shown("fraTabStrip(1)"));
  // An installed unit beyond the list selects "C-Achse", whose handler runs.
  gMachiningUnit = 6;
  ResetTechnoDialogState();
  EXPECT_EQ(W().SelectedText("ComboBAE"), "C-Achse");
  EXPECT_EQ(gActiveSpindleCurve.maxRpm, 3000);
}

TEST_F(TechnoRel7Test, TabLayoutStacksThePagesUnderTheGeneralFrame) {
  TechnoTabGeometry g;
  g.tabStrip = {120, 120, 9000, 8000};
  g.fraAllgemein = {240, 480, 8000, 900};
  g.frmBAE = {240, 1440, 8000, 1200};
  g.pages[0] = {240, 2700, 8000, 5000};
  for (int i = 1; i < 5; ++i) g.pages[i] = {300, 3000, 7000, 1000.0 * i};
  g.command5Height = 375;
  g.outerMinusInnerWidth = 90;
  g.outerMinusInnerHeight = 405;
  // Two rows of tabs while narrower than 8500 twips.
  g.clientOf = [](double width) {
    // At the starting width of 9000 there is one row, so the client area begins at 120 + 360 = 480
    // and is 60 narrower and 390 lower than the strip. These two differences turn the inner size
    // into the strip's size.
    const double tabsHeight = width < 8500 ? 720 : 360;
    return TwipsRect{150, 120 + tabsHeight, width - 60, 8000 - tabsHeight - 30};
  };
  g.multiRow = false;
  TechnoTabPlacement p = LayoutTechnoTabs(g);
  for (int i = 1; i < 5; ++i) {
    EXPECT_EQ(p.pages[i].left, 240);
    EXPECT_EQ(p.pages[i].top, 2700);
  }
  // W = (240 - 150) * 2 + 8000 = 8180; TW = 60 + 8180; B = 7700;
  // H = (480 - 480) * 2 + 7700 - 480 = 7220; TH = 390 + 7220.
  EXPECT_EQ(p.tabStripWidth, 8240);
  EXPECT_EQ(p.tabStripHeight, 7610);
  EXPECT_EQ(p.buttonsTop, 120 + 7610 + 120);
  EXPECT_EQ(p.windowHeight, 7850 + 375 + 120 + 405);
  EXPECT_EQ(p.windowWidth, 8240 + 240 + 90);

  // The order matters: at the old width of 9000 the client area would begin at 480, but the new
  // width of 8240 wraps the tabs, and it begins at 840. The pages without the spindle frame start
  // where that frame would, at 3060 - 1200 - 60 = 1800.
  g.multiRow = true;
  p = LayoutTechnoTabs(g);
  // The width first (8240: two rows of tabs), then the client area of it.
  EXPECT_EQ(p.tabStripWidth, 8240);
  EXPECT_EQ(p.fraAllgemein.left, 150);
  EXPECT_EQ(p.fraAllgemein.top, 840);
  EXPECT_EQ(p.pages[0].top, 840 + 900 + 120 + 1200);
  for (int i = 1; i < 5; ++i) EXPECT_EQ(p.pages[i].top, p.pages[0].top - 1200 - 60);
}

TEST_F(TechnoRel7Test, TheDialogFollowsZoneKindThreadFlagAndMode) {
  struct Case {
    int16_t lathe, targetKind, thread;
    const char* form;
  };
  // Target kind 3 wins over the thread flag, which is set in both of its rows. Then the flag
  // decides, and the plain dialog is left for the rest. The lathe mode picks the turning
  // counterpart of each.
  const Case cases[] = {
      {1, 3, 1, "frmTechnoSTLZudida"}, {1, 0, 1, "frmTechnoZudidaGewinde"}, {1, 2, 0, "frmTechnoZudida"},
      {0, 3, 1, "frmTechnoSTL"},       {0, 0, 1, "frmTechnoGewinde"},       {0, 4, 0, "frmTechnoRel7"},
  };
  for (const Case& c : cases) {
    gLatheMode = c.lathe;
    gEditTechno.targetKind = c.targetKind;
    gEditTechno.isThread = c.thread;
    EXPECT_EQ(ChooseTechnoDialog(), c.form);
  }
}

TEST_F(TechnoRel7Test, OpeningShowsTheUnitButLoadsTheTechnologysOwnSpeed) {
  // Speed and relays differ from what picking unit 3 would bring, a mean speed and the mask 223.
  // Opening does select that unit in the list, so 7000 and 250 survive only if the record's own
  // values are kept or put back afterwards.
  gEditTechno.machiningUnit = 3;
  gEditTechno.spindleRpm = 7000;
  gEditTechno.controlVoltage = 7;
  gEditTechno.relaysBefore = 250;
  // Marks the technology as a reopened one; for a new one the layout would switch relay 6 on for
  // this unit.
  gTechnoEditExisting = 1;
  PrepareTechnoDialog();
  EXPECT_EQ(W().Selection("ComboBAE"), 3);
  EXPECT_TRUE(W().At("ComboBAE").enabled);
  EXPECT_EQ(gEditTechno.spindleRpm, 7000);
  EXPECT_EQ(gEditTechno.relaysBefore, 250);
  EXPECT_EQ(W().Value("sidbSpindelRPM"), 7000);
  EXPECT_EQ(W().focus, "silgEdit1(0)");
}

}  // namespace
