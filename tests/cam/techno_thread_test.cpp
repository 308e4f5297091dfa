// The thread technology dialogs on their models: the filler in both modes
// (speed, U-axis division, boxes, tool row, place in machining order, relay
// 6), and the field checks and handlers of the thread-milling dialog.
#include <gtest/gtest.h>

#include <string>

#include "cam/techno/state.h"
#include "cam/techno/techno_gewinde.h"
#include "core/records/techno_record.h"
#include "core/state.h"
#include "core/techno_state.h"
#include "machine/settings_names.h"
#include "startup/state.h"
#include "techno_fixture.h"

namespace {

// Drives the thread dialogs through their models without a window: a test changes gEditTechno and
// the machine globals, calls PrepareThreadTechnoDialog to fill the model, then reads the model or
// sends field and click events and checks the record. A change made to the globals afterwards
// shows in the model only after another preparation.
class ThreadDialogTest : public TechnoTest {
 protected:
  void SetUp() override {
    TechnoTest::SetUp();
    gToolChangerOn = 0;
    gEditTechno = ThreadRecord();
  }
  // The lathe and tool changer switches are globals, so they are put back to off lest they reach
  // the tests that follow.
  void TearDown() override {
    gLatheMode = 0;
    gToolChangerOn = 0;
    TechnoTest::TearDown();
  }
  static TechnoRecord ThreadRecord(int16_t number = 5, int16_t layer = 1) {
    TechnoRecord r = StandardRecord(number, layer);
    r.isThread = 1;
    r.spindleRpm = 7000;
    return r;
  }
  // Types into a field of the thread dialog and leaves it.
  static FieldOutcome Type(const char* field, double value) {
    // Setting the value alone checks nothing; leaving the field runs the range check, writes the
    // record and reports whether the value was stored or refused.
    ThreadTechnoDialog().SetValue(field, value);
    return TechnoFieldLostFocus(ThreadTechnoTarget(), field);
  }
  static TechnoDialogModel& W() { return ThreadTechnoDialog(); }
};

TEST_F(ThreadDialogTest, TheTurningDialogShowsTheUAxisDivisionInDegrees) {
  gLatheMode = -1;
  gAxisTravelPerStep[3] = 7.5f;
  gEditTechno.uStartPosition = 48;
  gEditTechno.uOffset = 1;
  gEditTechno.uCountMinusOne = 0;
  TechnoDialogModel& w = PrepareThreadTechnoDialog();
  EXPECT_EQ(&w, &frmTechnoZudidaGewinde);
  // The record counts steps and the travel per step is in hundredths of a degree: 48 * 7.5 / 100 =
  // 3.6.
  EXPECT_DOUBLE_EQ(w.Value("sidbStartPosU"), 3.6);
  EXPECT_DOUBLE_EQ(w.Value("sidbVersatzU"), 0.08);
  // One step is 0.075 degrees. The field shows it rounded as 0.08, while the lower limit is 0.07,
  // so a single step stays enterable.
  EXPECT_DOUBLE_EQ(w.At("sidbVersatzU").minimum, 0.07);
  // The record holds the count less one, so a stored 0 appears as one part.
  EXPECT_EQ(w.Value("silgAnzahlTeile"), 1);
  // Turning runs on the three-phase spindle, its list locked.
  EXPECT_EQ(gEditTechno.machiningUnit, 5);
  EXPECT_FALSE(w.At("ComboBAE").enabled);
}

TEST_F(ThreadDialogTest, AMissingSpeedIsTheLowestOrTheMiddleOfTheUnit) {
  struct Case {
    const char* name;
    int16_t unit;
    SpindleCurve curve;
    double shown;
    int32_t stored;
  };
  const Case cases[] = {
      {"converter 3000..3001: a half goes to the even neighbour", 4, {3000, 3, 3001, 24}, 3000.5, 3000},
      {"converter 10000..50000", 4, {10000, 5, 50000, 25}, 30000, 30000},
      {"the C axis takes its lowest speed", 0, {}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share the global dialog state, so each one starts from a reset before its own
    // curve and record are set.
    ResetTechnoDialogState();
    gHighFrequencySpindle = c.curve;
    gCAxis.motorTeeth = 40;
    gCAxis.spindleTeeth = 18;
    gCAxis.stepsPerRevolution = 3200;
    gEditTechno = ThreadRecord();
    // A speed of 0 counts as missing and makes the preparation choose one.
    gEditTechno.spindleRpm = 0;
    gEditTechno.machiningUnit = c.unit;
    TechnoDialogModel& w = PrepareThreadTechnoDialog();
    // The lowest speed of the C axis comes out of the preparation, so it is compared with the
    // active curve and the zeros in the case table are not used.
    if (c.unit == 0) {
      EXPECT_EQ(gEditTechno.spindleRpm, gActiveSpindleCurve.minRpm);
      EXPECT_GT(gEditTechno.spindleRpm, 0);
      EXPECT_EQ(w.Value("sidbSpindelRPM"), gActiveSpindleCurve.minRpm);
      continue;
    }
    EXPECT_DOUBLE_EQ(w.Value("sidbSpindelRPM"), c.shown);
    EXPECT_EQ(gEditTechno.spindleRpm, c.stored);
    EXPECT_GT(gEditTechno.controlVoltage, 0);
    EXPECT_EQ(w.Value("sidbEdit2"), gEditTechno.controlVoltage);
  }
}

TEST_F(ThreadDialogTest, TheFillerShowsTheRecord) {
  gRelayNames[0] = "Steuerspannung";
  // A cleared bit means the relay is on: 254 is 255 - 1, so bit 0 is clear and only box 0 is
  // ticked.
  gEditTechno.relaysBefore = 254;
  // The inputs count the other way round from the relays: here a set bit ticks the box.
  gEditTechno.inputsAfterClosed = 1;
  gEditTechno.toolDiameter = 250;
  gEditTechno.millingFlags = 1;
  const struct {
    // Bit 0x4000 alone decides the box; 0x8000 by itself leaves it unticked. The casts are needed
    // because values from 0x8000 up do not fit a signed 16-bit field.
    int16_t stop;
    bool checked;
  } stops[] = {{static_cast<int16_t>(0x8000), false}, {0x4000, true}, {static_cast<int16_t>(0xC000), true}};
  for (const auto& s : stops) {
    gEditTechno.stopFlags = s.stop;
    PrepareThreadTechnoDialog();
    EXPECT_EQ(W().Checked("chkManuell"), s.checked) << s.stop;
  }
  EXPECT_TRUE(W().Checked("chkRelVor(0)"));
  EXPECT_FALSE(W().Checked("chkRelVor(1)"));
  EXPECT_EQ(W().At("chkRelVor(0)").toolTip, "Steuerspannung  (EIN)");
  EXPECT_TRUE(W().Checked("chkEinNachGeschl(0)"));
  EXPECT_EQ(W().Caption("Label1(9)"), "Durchm. Gewindezahn :");
  EXPECT_DOUBLE_EQ(W().Value("sidbWerkzDurchm"), 2.5);
  EXPECT_EQ(W().At("sidbWerkzDurchm").decimals, 2);
  EXPECT_TRUE(W().At("lblUnit(2)").visible);
  // The selection follows bit 0 of millingFlags, which is set above.
  EXPECT_EQ(W().Selection("Combo2"), 1);
  EXPECT_EQ(W().Caption("Label8"), "Drehzahl\n ( 1000.00 - 24000.00 ) :");

  // With a tool changer the same field holds the tool number in place of the diameter, so caption,
  // decimals, limit and unit label all have to change with it.
  gToolChangerOn = -1;
  gEditTechno.toolNumber = 7;
  PrepareThreadTechnoDialog();
  EXPECT_EQ(W().Caption("Label1(9)"), "Werkzeugnummer :");
  EXPECT_EQ(W().Value("sidbWerkzDurchm"), 7);
  EXPECT_EQ(W().At("sidbWerkzDurchm").decimals, 0);
  EXPECT_EQ(W().At("sidbWerkzDurchm").maximum, 20);
  EXPECT_FALSE(W().At("lblUnit(2)").visible);
}

// Both thread dialogs select the record's direction: "Linkslauf" (element 1)
// for any non-zero word, else "Rechtslauf", and leave the record as it was.
TEST_F(ThreadDialogTest, EachModeSelectsTheRecordsSpindleDirection) {
  for (const int16_t lathe : {int16_t{0}, int16_t{-1}}) {
    for (const int16_t direction : {int16_t{0}, int16_t{1}, int16_t{-1}}) {
      SCOPED_TRACE(testing::Message() << (lathe != 0 ? "turning" : "milling") << ", direction " << direction);
      ResetTechnoDialogState();
      gLatheMode = lathe;
      gEditTechno = ThreadRecord();
      gEditTechno.spindleDirection = direction;
      TechnoDialogModel& w = PrepareThreadTechnoDialog();
      // Both modes share one preparation call, and the lathe switch decides which of the two
      // models it fills and returns.
      EXPECT_EQ(&w, lathe != 0 ? &frmTechnoZudidaGewinde : &frmTechnoGewinde);
      EXPECT_EQ(w.Checked("optSpindleDir(0)"), direction == 0);
      EXPECT_EQ(w.Checked("optSpindleDir(1)"), direction != 0);
      EXPECT_EQ(gEditTechno.spindleDirection, direction);
    }
  }
}

TEST_F(ThreadDialogTest, OnlyTheFirstTechnologyEditsTheSafetyDistance) {
  PrepareThreadTechnoDialog();
  EXPECT_EQ(W().Caption("sivbLB1"), "1");
  EXPECT_TRUE(W().At("sidbSichAb").enabled);
  // With a technology already in use the dialog counts as the second one, and the safety distance
  // can then no longer be edited.
  AddUsedTechnology(2);
  PrepareThreadTechnoDialog();
  EXPECT_EQ(W().Caption("sivbLB1"), "2");
  EXPECT_FALSE(W().At("sidbSichAb").enabled);
}

TEST_F(ThreadDialogTest, ANewTechnologyOnARelaySixUnitSwitchesItOn) {
  struct Case {
    int16_t existing, unit;
    int16_t relays;
  };
  // 223 is 255 - 32, so bit 5 is clear and the sixth relay is on. Units 2, 3 and 5 switch it on
  // for a new technology; an existing one keeps its 255, as does unit 0.
  const Case cases[] = {{0, 2, 223}, {0, 3, 223}, {0, 5, 223}, {1, 5, 255}, {0, 0, 255}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "existing " << c.existing << " unit " << c.unit);
    ResetTechnoDialogState();
    gTechnoEditExisting = c.existing;
    gEditTechno = ThreadRecord();
    gEditTechno.machiningUnit = c.unit;
    // All bits set means every relay is off, so a cleared bit can only come from the preparation.
    gEditTechno.relaysBefore = gEditTechno.relaysAfter = 255;
    PrepareThreadTechnoDialog();
    EXPECT_EQ(gEditTechno.relaysBefore, c.relays);
    EXPECT_EQ(gEditTechno.relaysAfter, c.relays);
    EXPECT_EQ(W().Checked("chkRelVor(5)"), c.relays == 223);
    EXPECT_EQ(W().Checked("chkRelNach(5)"), c.relays == 223);
  }
}

TEST_F(ThreadDialogTest, NumberAndLayerFollowTheStandardRules) {
  struct Step {
    const char* field;
    double value;
    int16_t key, number, layer, kind;
  };
  // From number 5 in layer 3, kind 0.
  const Step steps[] = {
      {"silgEdit1(1)", 4, 5, 5, 4, 0},        // a listed number keeps its key
      {"silgEdit1(0)", 0, 4000, 0, 4, 1},     // number 0: the layer's key, kind 0 becomes 1
      {"silgEdit1(1)", 6, 6000, 0, 6, 1},     // and the key follows the layer
      {"silgEdit1(0)", 5, 5, 5, 6, 0},        // back to a listed number, kind 1 becomes 0
      {"silgEdit1(0)", 1234, 10234, 1234, 6, 0},
  };
  gEditTechno = ThreadRecord(5, 3);
  PrepareThreadTechnoDialog();
  // The steps build on each other: each starts from the record the previous one left, so their
  // order matters.
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << s.field << " " << s.value);
    EXPECT_EQ(Type(s.field, s.value), FieldOutcome::Stored);
    EXPECT_EQ(gEditTechno.sortKey, s.key);
    EXPECT_EQ(gEditTechno.number, s.number);
    EXPECT_EQ(gEditTechno.layer, s.layer);
    EXPECT_EQ(gEditTechno.machiningKind, s.kind);
  }
  // Layer 9 is refused: the record stays at layer 6 and the focus is set back to the field.
  EXPECT_EQ(Type("silgEdit1(1)", 9), FieldOutcome::Refused);
  EXPECT_EQ(W().focus, "silgEdit1(1)");
  EXPECT_EQ(gEditTechno.layer, 6);
}

TEST_F(ThreadDialogTest, TheLengthFieldsStoreTheirOwnFields) {
  PrepareThreadTechnoDialog();
  const TechnoRecord before = gEditTechno;
  struct Case {
    const char* field;
    double value;
    // A pointer to member names the field each entry must reach, so one loop can check that every
    // input lands in its own place, stored as hundredths: 12.34 becomes 1234.
    int32_t TechnoRecord::*member;
    int32_t stored;
  };
  const Case cases[] = {
      {"sidbSichAb", 3.5, &TechnoRecord::safetyDistance, 350},
      {"sidbGesZust", 12.34, &TechnoRecord::totalDepth, 1234},
      {"sidbTeilZust", 0.5, &TechnoRecord::partialInfeed, 50},
      {"sidbTiefeStufe", 6, &TechnoRecord::firstStepDepth, 600},
      {"sidbRand", 0.25, &TechnoRecord::pocketEdge, 25},
      {"sidbZNullPunkt", -1.5, &TechnoRecord::zZeroShift, -150},
      {"sidbWerkzDurchm", 4, &TechnoRecord::toolDiameter, 400},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Type(c.field, c.value), FieldOutcome::Stored) << c.field;
    EXPECT_EQ(gEditTechno.*c.member, c.stored) << c.field;
  }
  // The total depth leaves the radial infeed as entered; the tool leaves the
  // chamfer infeed.
  EXPECT_EQ(gEditTechno.partialInfeed, 50);
  EXPECT_EQ(gEditTechno.pocketEdge, 25);
  // A refused value leaves the 350 stored by the loop untouched.
  EXPECT_EQ(Type("sidbSichAb", 0.1), FieldOutcome::Refused);
  EXPECT_EQ(gEditTechno.safetyDistance, 350);
  EXPECT_EQ(gEditTechno.suctionRetract, before.suctionRetract);

  gToolChangerOn = -1;
  gToolTable[7].radius = 150;
  // The changer is switched on without a new preparation, so the field's upper limit is set to the
  // highest tool number by hand.
  W().SetMaximum("sidbWerkzDurchm", 20);
  EXPECT_EQ(Type("sidbWerkzDurchm", 7), FieldOutcome::Stored);
  EXPECT_EQ(gEditTechno.toolNumber, 7);
  // The diameter is taken from the tool table as twice the radius: 2 * 150 = 300.
  EXPECT_EQ(gEditTechno.toolDiameter, 300);
}

TEST_F(ThreadDialogTest, TheSpeedOfAConverterSetsItsVoltage) {
  gEditTechno.machiningUnit = 5;
  PrepareThreadTechnoDialog();
  EXPECT_EQ(Type("sidbSpindelRPM", 12000), FieldOutcome::Stored);
  EXPECT_EQ(gEditTechno.spindleRpm, 12000);
  EXPECT_FLOAT_EQ(gEditTechno.controlVoltage, 12.0f);
  EXPECT_FLOAT_EQ(static_cast<float>(W().Value("sidbEdit2")), 12.0f);
  // One above the upper limit of 24000, so the speed stored before has to survive.
  EXPECT_EQ(Type("sidbSpindelRPM", 24001), FieldOutcome::Refused);
  EXPECT_EQ(gEditTechno.spindleRpm, 12000);
  // The C axis goes to 4000 rpm whatever its caption says.
  ResetTechnoDialogState();
  gEditTechno = ThreadRecord();
  gEditTechno.machiningUnit = 0;
  PrepareThreadTechnoDialog();
  // Set after the preparation, which chooses the active curve itself and would replace an earlier
  // value.
  gActiveSpindleCurve.minRpm = 10;
  const float voltage = gEditTechno.controlVoltage;
  EXPECT_EQ(Type("sidbSpindelRPM", 3500), FieldOutcome::Stored);
  // Unlike the converter above, the C axis leaves the control voltage alone when its speed
  // changes.
  EXPECT_EQ(gEditTechno.controlVoltage, voltage);
  EXPECT_EQ(Type("sidbSpindelRPM", 4001), FieldOutcome::Refused);
  EXPECT_TRUE(W().At("frmBAE").visible);
  EXPECT_TRUE(W().At("fraTabStrip(0)").visible);
}

TEST_F(ThreadDialogTest, TabsAndBoxesWorkOnTheThreadDialog) {
  PrepareThreadTechnoDialog();
  EXPECT_EQ(W().Items("TabStrip1"), (std::vector<std::string>{"Bearbeitung", "Steuerung", "Mindermengen-Dosierung"}));
  // The unit frame belongs to the first tab, so it disappears with that tab's frame and returns
  // when tab 0 is selected again.
  for (int tab : {1, 2}) {
    W().Select("TabStrip1", tab);
    EXPECT_FALSE(W().At("frmBAE").visible) << tab;
    EXPECT_TRUE(W().At("fraTabStrip(" + std::to_string(tab) + ")").visible) << tab;
    EXPECT_FALSE(W().At("fraTabStrip(0)").visible) << tab;
  }
  W().Select("TabStrip1", 0);
  EXPECT_TRUE(W().At("frmBAE").visible);

  gRelayNames[2] = "Kühlung";
  gEditTechno.relaysBefore = 255;
  TechnoCheckClick(ThreadTechnoTarget(), "chkRelVor(2)", 1);
  // Ticking relay 2 clears its bit, 255 - 4 = 251, and the tool tip changes to the on state;
  // unticking sets the bit again.
  EXPECT_EQ(gEditTechno.relaysBefore, 251);
  EXPECT_EQ(W().At("chkRelVor(2)").toolTip, "Kühlung  (EIN)");
  TechnoCheckClick(ThreadTechnoTarget(), "chkRelVor(2)", 0);
  EXPECT_EQ(gEditTechno.relaysBefore, 255);
  EXPECT_EQ(W().At("chkRelVor(2)").toolTip, "Kühlung  (AUS)");
  // Unticking clears both stop bits, although the filler looks at 0x4000 alone to tick the box.
  gEditTechno.stopFlags = static_cast<int16_t>(0xC000);
  TechnoCheckClick(ThreadTechnoTarget(), "chkManuell", 0);
  EXPECT_EQ(gEditTechno.stopFlags, 0);
  W().Select("Combo2", 0);
  EXPECT_EQ(gEditTechno.millingFlags & 1, 0);
}

TEST_F(ThreadDialogTest, PickingAUnitSetsItsRelaysAndSpeed) {
  PrepareThreadTechnoDialog();
  // Select runs the handler of the list as a user's choice would, so record and visible fields
  // change without another preparation.
  W().Select("ComboBAE", 2);  // Metabo: relay 6 on, no speed
  EXPECT_EQ(gEditTechno.machiningUnit, 2);
  EXPECT_EQ(gEditTechno.relaysBefore, 223);
  EXPECT_FALSE(W().At("sidbSpindelRPM").visible);
  EXPECT_FALSE(W().At("optSpindleDir(0)").visible);
  W().Select("ComboBAE", 3);  // Osada: the middle of its range, directions hidden
  // The middle is 21000 / 2 = 10500.
  EXPECT_EQ(gEditTechno.spindleRpm, (3000 + 18000) / 2);
  EXPECT_TRUE(W().At("sidbSpindelRPM").visible);
  EXPECT_FALSE(W().At("optSpindleDir(1)").visible);
  EXPECT_GT(gEditTechno.controlVoltage, 0);
}

}  // namespace
