// The STL milling technology dialog and its defaults twin on their models:
// the opening for every unit with and without a tool changer, the fields and
// choices written into the record bytes at once, the unit choice, the checks
// of OK, the machining-database take-over, and the defaults loaded, saved
// and given up through real files.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "cam/techno/state.h"
#include "cam/techno/techno_sections.h"
#include "cam/techno/techno_stl.h"
#include "core/records/byte_io.h"
#include "core/records/techno_record.h"
#include "core/state.h"
#include "core/techno_state.h"
#include "machine/settings_names.h"
#include "startup/state.h"
#include "startup/techno_defaults.h"
#include "startup/techno_state.h"
#include "techno_fixture.h"

namespace {

namespace fs = std::filesystem;

using Bytes = std::array<uint8_t, TechnoRecord::kSize>;

// Comparing the encoded bytes covers each stored field at once, so a test can show that an action
// left the rest of the record alone. The array starts zeroed, so a byte the encoder did not write
// would still compare equal between two records.
Bytes BytesOf(const TechnoRecord& r) {
  Bytes b{};
  EncodeRecord(r, b.data());
  return b;
}

// The field at a byte offset of the record as stored: 'h' i16, 'i' i32, 'f' f32.
double At(const TechnoRecord& r, size_t offset, char type) {
  // The value is read from the encoded record and not from a struct member, so the tests pin the
  // stored layout as well as the handler. The copy through memcpy works for offsets that are not
  // aligned for the type.
  const Bytes b = BytesOf(r);
  if (type == 'h') {
    int16_t v = 0;
    std::memcpy(&v, b.data() + offset, sizeof v);
    return v;
  }
  if (type == 'i') {
    int32_t v = 0;
    std::memcpy(&v, b.data() + offset, sizeof v);
    return v;
  }
  // A letter other than 'h' or 'i' is read as a float. All three types fit a double exactly, so an
  // expected value such as 0.01f compares equal after the widening.
  float v = 0;
  std::memcpy(&v, b.data() + offset, sizeof v);
  return v;
}

// Tests start from Milling(), put it into the dialog with Open() and act through Type() or the
// model's Select(). They then look at gEditTechno, the model W() and the message boxes gathered in
// ui.boxes. The globals that choose the machine's behaviour are reset around each test.
class StlDialogTest : public TechnoTest {
 protected:
  void SetUp() override {
    TechnoTest::SetUp();
    gLatheMode = 0;
    gToolChangerOn = 0;
    // The dialog runs as the edit of an existing technology. The key test further down expects a
    // record's own number to pass OK in this state.
    gTechnoEditExisting = 1;
  }
  void TearDown() override {
    gToolChangerOn = 0;
    // One test sets this to 0 to act out a full element store. Restoring it here keeps later tests
    // working even when an assertion leaves that test before its own reset.
    gElementStoreHasRoom = -1;
    TechnoTest::TearDown();
  }
  // An STL milling technology of two 6 mm passes on the three-phase spindle.
  static TechnoRecord Milling() {
    // Lengths are in hundredths of a millimetre: diameter 600 is 6.00 mm, roughing depth 500 is
    // 5.00 mm in infeeds of 100. Both passes have the same tool diameter, so OK does not ask for a
    // tool change unless a test changes one of them.
    TechnoRecord r = StlTurningRecord(1);
    r.millingFlags = 0;
    r.machiningUnit = 5;
    r.spindleRpm = 12000;
    r.toolDiameter = r.stlFinishToolDiameter = 600;
    r.stlRoughStepDivider = r.stlFinishStepDivider = 1;
    r.stlRoughPathSpacing = r.stlFinishPathSpacing = 4;
    r.totalDepth = 500;
    r.partialInfeed = 100;
    r.stlFinishTotalDepth = 200;
    r.stlFinishPartialInfeed = 50;
    r.stlFinishStrategy = 2;
    return r;
  }
  // The record has to be in gEditTechno before the preparation, which fills the controls from it
  // and keeps a copy in gEditTechnoSaved. A second Open() in the same test therefore starts again
  // from the given record.
  static void Open(const TechnoRecord& r) {
    gEditTechno = r;
    PrepareStlTechnoDialog();
  }
  static TechnoDialogModel& W() { return frmTechnoSTL; }
  // Setting the value alone stands for typing; the focus loss is what checks it and writes it to
  // the record. The outcome tells whether it was stored or refused.
  static FieldOutcome Type(const std::string& field, double value) {
    W().SetValue(field, value);
    return StlFieldLostFocus(StlTechnoTarget(), field);
  }
  // Expects exactly one box, so ui.boxes must be cleared before the refused entry. The ASSERT
  // leaves only this helper when it fails, and the calling test goes on.
  void ExpectRefusal(const std::string& field) {
    ASSERT_EQ(ui.boxes.size(), 1u) << field;
    EXPECT_EQ(ui.boxes[0].prompt, "Zahleneingabe liegt außerhalb\ndes gültigen Bereichs !");
    EXPECT_EQ(ui.boxes[0].title, "talvo75 Fehler");
    EXPECT_EQ(W().focus, field);
  }
};

TEST_F(StlDialogTest, OpeningKeepsTheRecordAndShowsTheUnitAndToolsOfTheMachine) {
  // The changer flag is 0 for off and -1 for on. With the six units this makes twelve openings of
  // the same milling record.
  for (int16_t changer : {0, -1}) {
    for (int16_t unit = 0; unit <= 5; ++unit) {
      SCOPED_TRACE(testing::Message() << "unit " << unit << " changer " << changer);
      gToolChangerOn = changer;
      TechnoRecord r = Milling();
      r.machiningUnit = unit;
      r.toolNumber = 3;
      Open(r);
      EXPECT_EQ(BytesOf(gEditTechnoSaved), BytesOf(r));
      // What the fill writes back is what the record held, but for the
      // control voltage of a converter spindle, which follows the speed.
      TechnoRecord expected = r;
      expected.controlVoltage = gEditTechno.controlVoltage;
      EXPECT_EQ(BytesOf(gEditTechno), BytesOf(expected));
      EXPECT_EQ(W().Selection("ComboBAE"), unit);
      EXPECT_EQ(W().Selection("TabStrip1"), 0);
      EXPECT_EQ(W().focus, "silgTechNum");
      for (const char* shown : {"fraAllgemein", "frmBAE", "fraTabStrip(0)"}) EXPECT_TRUE(W().At(shown).visible) << shown;
      for (int i = 1; i < 4; ++i) EXPECT_FALSE(W().At("fraTabStrip(" + std::to_string(i) + ")").visible) << i;
      EXPECT_EQ(W().Caption("Label2(6)"), changer ? "Werkzeugnummer :" : "Werkzeugdurchmesser :");
      EXPECT_EQ(W().Caption("Label3(2)"), W().Caption("Label2(6)"));
      // The same control serves two meanings. Without a changer it shows diameter 600 as 6 mm and
      // goes up to 99.99; with one it shows tool number 3 and stops at 20.
      EXPECT_EQ(W().At("sidbWerkzDurchm(0)").maximum, changer ? 20 : 99.99);
      EXPECT_DOUBLE_EQ(W().Value("sidbWerkzDurchm(0)"), changer ? 3 : 6);
      // Unit 2 has no speed field, and the direction buttons belong to the two C-axis units 0 and
      // 1. These are the states after opening; choosing a unit in the list is tested separately.
      EXPECT_EQ(W().At("sidbSpindelRPM").visible, unit != 2);
      EXPECT_EQ(W().At("optSpindleDir(0)").visible, unit <= 1);
      EXPECT_EQ(W().Caption("cmdExit(0)"), "OK");
    }
  }
  // The converter's range is in force after opening and its voltage follows it.
  EXPECT_EQ(gActiveSpindleCurve, gThreePhaseSpindle);
  // This looks at what the last round left behind, unit 5 at 12000 rpm, so the order of the loops
  // matters. The three-phase line gives 12 V for that speed.
  EXPECT_FLOAT_EQ(gEditTechno.controlVoltage, 12.0f);
}

TEST_F(StlDialogTest, AMachineWithoutAListedUnitOpensTheRecordsOwnUnit) {
  // The list has the entries 0 to 5, so 6 selects none of them. The record's unit 3 must then
  // decide both the list entry and the active spindle curve.
  gMachiningUnit = 6;
  // The four numbers are lowest speed, its voltage, highest speed and its voltage. The record's
  // 9000 rpm lies inside 3000 to 18000, so opening has no reason to change it.
  gOsadaSpindle = SpindleCurve{3000, 3, 18000, 18};
  TechnoRecord r = Milling();
  r.machiningUnit = 3;
  r.spindleRpm = 9000;
  Open(r);
  EXPECT_EQ(gEditTechno.machiningUnit, 3);
  EXPECT_EQ(gEditTechno.spindleRpm, 9000);
  EXPECT_EQ(W().Selection("ComboBAE"), 3);
  EXPECT_EQ(gActiveSpindleCurve, gOsadaSpindle);
}

TEST_F(StlDialogTest, TheLoadCaptionsTheWindowAndItsLists) {
  Open(Milling());
  // The relay and check boxes are indexed from 0 but captioned from 1, so chkRelVor(7) reads 8 and
  // chkEinNachGeschl(4) reads 5.
  ExpectLines(W(), {"TabStrip1 items 1. Bearbeitung (Schruppen) | 2. Bearbeitung (Schlichten) | Steuerung | "
                    "Mindermengen-Dosierung",
                    "cboBearbeitung items Positivform | Negativform",
                    "cboStrategie(1) items Parallel zur X-Achse | Parallel zur Y-Achse | Überkreuzt",
                    "Combo2 items Mäander", "chkRelVor(7) caption 8", "chkEinNachGeschl(4) caption 5",
                    "Label6(0) caption Intervallrelais vorher : ", "lblUnit(13) caption [*0.1 mm/s]",
                    "lblUnit(11) caption [*55 ms]", "lblUnit(19) caption [Volt]", "lblUnit(12) caption [mm]",
                    "frmBAE caption Bearbeitungseinheiten", "fraTabStrip(3) caption Einstellungen",
                    "ComboBAE items C-Achse | High Power C-Achse | Metabo | Osada | Schnellfrequenzspindel | "
                    "Drehstromspindel"});
  EXPECT_EQ(TechnoStlCaption(), "Technologie STL");
}

TEST_F(StlDialogTest, TheStrategyTextsOfEachMode) {
  struct Case {
    int16_t mode, index;
    const char* text;
  };
  // The mode picks the list and the index picks the entry. An index outside the list of its mode,
  // -1 included, and the unknown mode 3 give an empty text instead of reading past a table.
  const Case cases[] = {
      {0, 0, "Parallel zur X-Achse"}, {0, 2, "Überkreuzt"}, {0, 3, ""},  {1, 0, "Bahnen entlang der Drehachse"},
      {1, 1, ""},                     {2, 1, "Parallel zur Y-Achse"}, {3, 0, ""}, {0, -1, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(StlStrategyText(c.mode, c.index), c.text) << c.mode << " " << c.index;
}

TEST_F(StlDialogTest, FieldsWriteTheirRecordFieldOrAreRefused) {
  struct Case {
    const char* field;
    double value;
    bool stored;
    size_t offset;
    char type;
    double expected;  // when stored
  };
  // Lengths are typed in millimetres and stored in hundredths, so 999.99 becomes 99999. A
  // technology number goes to offsets 2 and 0 together, as number and key. The roughing feed goes
  // to 104 as a float and to 6 as a whole number cut off and held within 1 to 32767: 12.9 gives
  // 12, 0.5 gives 1 and 99999 gives 32767.
  const Case cases[] = {
      {"sidbSichAb", 1.00, true, 48, 'i', 100},
      {"sidbSichAb", 999.99, true, 48, 'i', 99999},
      {"sidbSichAb", 0.99, false, 48, 'i', 0},
      {"sidbZNullPunkt", -9999.99, true, 72, 'i', -999999},
      {"sidbAufmass", 0.125, true, 96, 'i', 12},  // halves to even
      {"sidbTeilZust(1)", 2.5, true, 160, 'i', 250},
      {"silgLayNum", 8, true, 4, 'h', 8},
      {"silgLayNum", 9, false, 4, 'h', 0},
      {"silgTechNum", 999, true, 2, 'h', 999},
      {"silgTechNum", 999, true, 0, 'h', 999},
      {"silgTechNum", 0, false, 2, 'h', 0},
      {"sidbNewVG(0)", 0.5, true, 104, 'f', 0.5},
      {"sidbNewVG(0)", 0.5, true, 6, 'h', 1},
      {"sidbNewVG(0)", 12.9, true, 6, 'h', 12},
      {"sidbNewVG(0)", 99999, true, 6, 'h', 32767},
      {"sidbNewVG(0)", 0.004, false, 104, 'f', 0},  // 0.00 as the field shows it
      {"sidbNewVG(1)", 0.01, true, 164, 'f', 0.01f},
      {"sidbNewVG(1)", 12.9, true, 6, 'h', 5},  // the finishing feed leaves the whole feed
      {"sidbDrehzahlSpg", 0.0, true, 44, 'f', 0},
      {"sidbDrehzahlSpg", 25.1, false, 44, 'f', 0},
      {"silgPauseVor", 999, true, 20, 'h', 999},
      {"silgPauseNach", 1000, false, 22, 'h', 0},
      {"silgIntervallEin", 7, true, 36, 'h', 7},
      {"silgIntervallAus", 8, true, 38, 'h', 8},
  };
  TechnoRecord r = Milling();
  r.machiningUnit = 0;  // no speed follows the voltage
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.field << " " << c.value << " at " << c.offset);
    // Each case opens the record afresh, so no value stored by an earlier case can satisfy or
    // disturb it. The copy for comparison is taken after opening because the fill itself may write
    // the control voltage.
    Open(r);
    const TechnoRecord before = gEditTechno;
    ui.boxes.clear();
    const FieldOutcome outcome = Type(c.field, c.value);
    if (c.stored) {
      EXPECT_EQ(outcome, FieldOutcome::Stored);
      EXPECT_TRUE(ui.boxes.empty());
      EXPECT_DOUBLE_EQ(At(gEditTechno, c.offset, c.type), c.expected);
    } else {
      EXPECT_EQ(outcome, FieldOutcome::Refused);
      ExpectRefusal(c.field);
      // A refused value must not reach any part of the record, including a second field it would
      // have been derived into, such as the whole feed or the key.
      EXPECT_EQ(BytesOf(gEditTechno), BytesOf(before));
    }
  }
}

TEST_F(StlDialogTest, TheTotalDepthCapsItsPassesInfeedAndBecomesItsLimit) {
  struct Case {
    int pass;
    double depth;
    int32_t infeedBefore, infeedAfter;
  };
  // A depth of 2.00 is 200 and pulls an infeed of 500 down to 200. An infeed of 0 counts as not
  // set and takes the whole depth, here 1000. An infeed of 300 under a depth of 1000 stays, and a
  // depth of 0 forces it to 0.
  const Case cases[] = {
      {0, 2.00, 500, 200}, {0, 10.00, 0, 1000}, {0, 10.00, 300, 300}, {0, 0, 300, 0}, {1, 2.00, 500, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "pass " << c.pass << " depth " << c.depth << " infeed " << c.infeedBefore);
    TechnoRecord r = Milling();
    (c.pass == 0 ? r.partialInfeed : r.stlFinishPartialInfeed) = c.infeedBefore;
    Open(r);
    const std::string infeed = "sidbTeilZust(" + std::to_string(c.pass) + ")";
    ASSERT_EQ(Type("sidbGesZust(" + std::to_string(c.pass) + ")", c.depth), FieldOutcome::Stored);
    // Offset 60 holds the roughing infeed and 160 the finishing one. Record, shown value and field
    // maximum must move together, or the next focus loss would judge the old infeed by a different
    // limit.
    EXPECT_EQ(At(gEditTechno, c.pass == 0 ? 60 : 160, 'i'), c.infeedAfter);
    EXPECT_DOUBLE_EQ(W().Value(infeed), c.infeedAfter / 100.0);
    EXPECT_DOUBLE_EQ(W().At(infeed).maximum, c.depth);
    // The limit itself is allowed and one hundredth more is not. This also holds for the case with
    // depth 0, where 0 is stored and 0.01 is refused.
    EXPECT_EQ(Type(infeed, c.depth), FieldOutcome::Stored);
    ui.boxes.clear();
    EXPECT_EQ(Type(infeed, c.depth + 0.01), FieldOutcome::Refused);
    ExpectRefusal(infeed);
  }
  // Until the depth was left, a fresh window takes an infeed beyond it.
  Open(Milling());
  // The record's depth is 5.00 mm here, yet 7.00 is stored as 700. Opening does not set the limit;
  // only leaving the depth field does.
  EXPECT_EQ(Type("sidbTeilZust(0)", 7.00), FieldOutcome::Stored);
  EXPECT_EQ(gEditTechno.partialInfeed, 700);
}

TEST_F(StlDialogTest, TheToolFieldTakesADiameterOrAToolNumberAndRefillsItsLists) {
  Open(Milling());
  ASSERT_EQ(Type("sidbWerkzDurchm(0)", 6.0), FieldOutcome::Stored);
  EXPECT_EQ(At(gEditTechno, 52, 'i'), 600);
  for (const char* list : {"cboTeilerX(0)", "cboTeilerY(0)"}) {
    const std::vector<std::string>& items = W().Items(list);
    ASSERT_GE(items.size(), 5u) << list;
    // The lists offer the tool diameter over 2, 4, 6 and so on, computed from the diameter just
    // stored: 6.00 / 8 gives 0.75 in entry 3.
    EXPECT_EQ(std::vector<std::string>(items.begin(), items.begin() + 5),
              (std::vector<std::string>{"3.00   (d/2)", "1.50   (d/4)", "1.00   (d/6)", "0.75   (d/8)", "0.60   (d/10)"}));
  }
  EXPECT_EQ(W().focus, "cboTeilerX(0)");
  // The finishing page is not showing: its lists change, the focus stays.
  W().focus.clear();
  // Tab 0 is open, so this field lies on a hidden page. Moving the focus to its step list there
  // would point at a control the user cannot see.
  ASSERT_EQ(Type("sidbWerkzDurchm(1)", 6.0), FieldOutcome::Stored);
  EXPECT_EQ(W().focus, "");
  W().Select("cboTeilerX(1)", 3);
  EXPECT_EQ(W().SelectedText("cboTeilerX(1)"), "0.75   (d/8)");
  // The record holds the entry's index plus one, not the divisor in the text. Entry 3 reads d/8
  // and is stored as 4, so the real divisor is twice the stored number.
  EXPECT_EQ(At(gEditTechno, 144, 'i'), 4);
  W().Select("cboTeilerY(0)", 0);
  EXPECT_EQ(At(gEditTechno, 140, 'i'), 1);

  // With a tool changer the field is a tool number; the diameter comes from
  // the tool table, and only numbers 0..20 are taken.
  gToolChangerOn = -1;
  // The table holds a radius, so 250 must arrive as the diameter 500. The d/2 entry then reads
  // 2.50.
  gToolTable[3].radius = 250;
  Open(Milling());
  ASSERT_EQ(Type("sidbWerkzDurchm(0)", 3), FieldOutcome::Stored);
  EXPECT_EQ(At(gEditTechno, 100, 'h'), 3);
  EXPECT_EQ(At(gEditTechno, 52, 'i'), 500);
  EXPECT_EQ(W().Items("cboTeilerX(0)").front(), "2.50   (d/2)");
  // The refusal of tool 21 has to come before the table is read and the lists are refilled, which
  // is why both the bytes and the first list entry are compared afterwards.
  const TechnoRecord before = gEditTechno;
  ui.boxes.clear();
  EXPECT_EQ(Type("sidbWerkzDurchm(0)", 21), FieldOutcome::Refused);
  EXPECT_EQ(BytesOf(gEditTechno), BytesOf(before));
  EXPECT_EQ(W().Items("cboTeilerX(0)").front(), "2.50   (d/2)");
}

// The key at offset 0 is the number when there is one, and otherwise the layer times 1000. Number
// 0 moved to layer 4 gives 4000, while number 5 keeps key 5 in any layer tested here. Giving
// number 7 to a record without one replaces its layer key by 7.
TEST_F(StlDialogTest, NumberAndLayerKeepTheTechnologyKey) {
  struct Case {
    int16_t number, layer;
    const char* field;
    int32_t value;
    int16_t key, numberAfter, layerAfter;
  };
  const Case cases[] = {
      {5, 3, "silgLayNum", 4, 5, 5, 4},
      {0, 3, "silgLayNum", 4, 4000, 0, 4},
      {0, 3, "silgTechNum", 7, 7, 7, 3},
      {5, 3, "silgTechNum", 5, 5, 5, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.number << "/" << c.layer << " " << c.field << " " << c.value);
    TechnoRecord r = Milling();
    r.number = c.number;
    r.layer = c.layer;
    // The starting record needs a key that fits its number and layer, so that a change seen
    // afterwards comes from the field handler.
    r.sortKey = c.number != 0 ? c.number : static_cast<int16_t>(c.layer * 1000);
    Open(r);
    ASSERT_EQ(Type(c.field, c.value), FieldOutcome::Stored);
    EXPECT_EQ(At(gEditTechno, 0, 'h'), c.key);
    EXPECT_EQ(At(gEditTechno, 2, 'h'), c.numberAfter);
    EXPECT_EQ(At(gEditTechno, 4, 'h'), c.layerAfter);
  }
}

TEST_F(StlDialogTest, SpeedAndVoltageFollowTheUnit) {
  // The C axis takes up to 4000 whatever its label says; the range's lower end holds.
  gCAxis.motorTeeth = 40;
  gCAxis.spindleTeeth = 18;
  gCAxis.stepsPerRevolution = 400;
  TechnoRecord r = Milling();
  r.machiningUnit = 0;
  r.spindleRpm = 500;
  Open(r);
  EXPECT_EQ(Type("sidbSpindelRPM", 3500), FieldOutcome::Stored);
  EXPECT_EQ(At(gEditTechno, 180, 'i'), 3500);
  // Each value lies just outside the range. 4001 is above the 4000 that is really accepted, and 60
  // is below 61, the lower end that these tooth and step counts give in the unit choice test.
  for (double refused : {4001.0, 60.0}) {
    SCOPED_TRACE(refused);
    // With the third tab open, the page of the refused field is hidden at first, which makes the
    // pages brought into view by the refusal observable.
    W().Select("TabStrip1", 2);
    ui.boxes.clear();
    EXPECT_EQ(Type("sidbSpindelRPM", refused), FieldOutcome::Refused);
    ExpectRefusal("sidbSpindelRPM");
    EXPECT_EQ(gEditTechno.spindleRpm, 3500);
    // The roughing page and the unit frame come into view; the tab stays.
    EXPECT_TRUE(W().At("fraTabStrip(0)").visible);
    EXPECT_TRUE(W().At("frmBAE").visible);
    EXPECT_FALSE(W().At("fraTabStrip(2)").visible);
    EXPECT_EQ(W().Selection("TabStrip1"), 2);
  }
  // A voltage on the C axis is only stored.
  EXPECT_EQ(Type("sidbDrehzahlSpg", 7.5), FieldOutcome::Stored);
  EXPECT_EQ(gEditTechno.spindleRpm, 3500);

  // A converter spindle converts either way on its line (3000 rpm at 3 V to 18000 at 18 V).
  r.machiningUnit = 3;
  r.spindleRpm = 6000;
  Open(r);
  // The line runs at 1 V per 1000 rpm, so 9000 gives 3 + 15 * 6000 / 15000 = 9 V. Typing 12 V
  // leads back to 12000 rpm, and each direction also refreshes the other field on screen.
  EXPECT_EQ(Type("sidbSpindelRPM", 9000), FieldOutcome::Stored);
  EXPECT_FLOAT_EQ(gEditTechno.controlVoltage, 9.0f);
  EXPECT_DOUBLE_EQ(W().Value("sidbDrehzahlSpg"), 9.0);
  EXPECT_EQ(Type("sidbDrehzahlSpg", 12), FieldOutcome::Stored);
  EXPECT_EQ(gEditTechno.spindleRpm, 12000);
  EXPECT_DOUBLE_EQ(W().Value("sidbSpindelRPM"), 12000);
}

TEST_F(StlDialogTest, TheUnitChoiceSetsItsRangeSpeedAndRelays) {
  gCAxis.motorTeeth = gHighPowerCAxis.motorTeeth = 40;
  gCAxis.spindleTeeth = gHighPowerCAxis.spindleTeeth = 18;
  gCAxis.stepsPerRevolution = gHighPowerCAxis.stepsPerRevolution = 400;
  // The round ends make the middle easy to follow: (1000 + 40000) / 2 is 20500 rpm, which choosing
  // this unit sets below.
  gOsadaSpindle = SpindleCurve{1000, 1, 40000, 20};
  TechnoRecord r = Milling();
  r.machiningUnit = 4;
  Open(r);

  // Choosing a unit does more than opening with it. The C axis begins at the lower end of its
  // range, and the caption takes over the new limits.
  W().Select("ComboBAE", 0);
  EXPECT_EQ(gActiveSpindleCurve.minRpm, 61);
  EXPECT_EQ(gActiveSpindleCurve.maxRpm, 3000);
  EXPECT_DOUBLE_EQ(W().Value("sidbSpindelRPM"), 61);
  EXPECT_EQ(At(gEditTechno, 180, 'i'), 61);
  EXPECT_EQ(At(gEditTechno, 184, 'h'), 0);
  EXPECT_EQ(W().Caption("Label8"), "Drehzahl\n ( 61.00 - 3000.00 ) :");
  // The relay bytes are inverted: a set bit is a relay that is off. So 255 means none of the eight
  // is on, in line with the eight unchecked boxes.
  EXPECT_EQ(At(gEditTechno, 12, 'h'), 255);
  EXPECT_EQ(At(gEditTechno, 14, 'h'), 255);
  for (int i = 0; i < 8; ++i) {
    EXPECT_FALSE(W().Checked("chkRelVor(" + std::to_string(i) + ")")) << i;
    EXPECT_FALSE(W().Checked("chkRelNach(" + std::to_string(i) + ")")) << i;
  }
  EXPECT_TRUE(W().At("sidbSpindelRPM").visible);
  EXPECT_TRUE(W().At("optSpindleDir(1)").visible);

  W().Select("ComboBAE", 1);
  EXPECT_EQ(gActiveSpindleCurve.maxRpm, 10000);

  W().Select("ComboBAE", 3);
  EXPECT_DOUBLE_EQ(W().Value("sidbSpindelRPM"), 20500);
  EXPECT_EQ(At(gEditTechno, 180, 'i'), 20500);
  // The middle of the speed range is also the middle of the voltage range, 1 + 19 / 2 = 10.5 V.
  // The value is kept because the next choice, which has no speed of its own, must not touch it.
  const float voltage = gEditTechno.controlVoltage;
  EXPECT_NEAR(voltage, 1 + 19.0 * 19500 / 39000, 1e-4);
  // Opening a record with unit 3 shows the number field, but choosing unit 3 in the list puts
  // txtSpindelRPM in its place. Tests of visibility have to keep these two ways apart.
  EXPECT_FALSE(W().At("sidbSpindelRPM").visible);
  EXPECT_TRUE(W().At("txtSpindelRPM").visible);
  EXPECT_FALSE(W().At("optSpindleDir(0)").visible);
  // Relay 5 on means bit 5 cleared, 255 - 32 = 223. The boxes and the tool tip must agree with the
  // byte.
  EXPECT_EQ(At(gEditTechno, 12, 'h'), 223);
  EXPECT_TRUE(W().Checked("chkRelVor(5)"));
  EXPECT_TRUE(W().Checked("chkRelNach(5)"));
  EXPECT_NE(W().At("chkRelNach(5)").toolTip.find("(EIN)"), std::string::npos);

  // Metabo keeps the speed it had, shows 0 and leaves the voltage.
  W().Select("ComboBAE", 2);
  EXPECT_EQ(At(gEditTechno, 180, 'i'), 20500);
  EXPECT_DOUBLE_EQ(W().Value("sidbSpindelRPM"), 0);
  EXPECT_FLOAT_EQ(gEditTechno.controlVoltage, voltage);
  EXPECT_EQ(At(gEditTechno, 14, 'h'), 223);

  // The curve is read at the moment of the choice, so the changed end takes effect when the unit
  // is selected again. The middle is now 20500.5, which the field shows in full while the integer
  // in the record keeps 20500.
  gOsadaSpindle = SpindleCurve{1000, 1, 40001, 20};
  W().Select("ComboBAE", 3);
  EXPECT_DOUBLE_EQ(W().Value("sidbSpindelRPM"), 20500.5);
  EXPECT_EQ(At(gEditTechno, 180, 'i'), 20500);
}

TEST_F(StlDialogTest, ChoicesWriteTheirOffsetsAtOnce) {
  struct Case {
    const char* list;
    int32_t entry;
    size_t offset;
    char type;
    double expected;
  };
  // Most lists store the entry's index as it is, and the step lists store it plus one: entry 2
  // becomes 3 and entry 4 becomes 5. Choosing no entry in Combo2 is stored as -1.
  const Case cases[] = {
      {"cboBearbeitung", 1, 124, 'h', 1},  {"cboStrategie(0)", 1, 126, 'h', 1}, {"cboStrategie(1)", 0, 128, 'h', 0},
      {"cboTeilerX(0)", 2, 136, 'i', 3},   {"cboTeilerY(1)", 4, 148, 'i', 5},   {"Combo2", -1, 18, 'h', -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    Open(Milling());
    const Bytes before = BytesOf(gEditTechno);
    W().Select(c.list, c.entry);
    Bytes expected = before;
    Bytes after = BytesOf(gEditTechno);
    EXPECT_DOUBLE_EQ(At(gEditTechno, c.offset, c.type), c.expected);
    // Nothing else moved.
    const size_t width = c.type == 'h' ? 2 : 4;
    // Only the bytes of the written field are carried over into the expected record. The
    // comparison of the whole array then fails for a change at any other offset.
    std::memcpy(expected.data() + c.offset, after.data() + c.offset, width);
    EXPECT_EQ(after, expected);
  }

  struct BoxCase {
    const char* box;
    size_t offset;
    int16_t before;
    bool on;
    int16_t after;
    const char* tip;  // the end of the tool tip after the click, "" unchanged
  };
  // Relay bytes clear a bit to switch on: 255 with bit 2 cleared is 251. The result is cut to
  // eight bits, so 511 with bit 0 cleared is 254 and not 510. The other flags set their bit and
  // keep higher ones: 256 becomes 257, and 0x102 becomes 0x103. chkRand is bit 2 of the field that
  // also holds the manual stops, so 6 becomes 2 when it is switched off.
  const BoxCase boxes[] = {
      {"chkRelVor(2)", 12, 255, true, 251, "(EIN)"},   {"chkRelVor(2)", 12, 251, false, 255, "(AUS)"},
      {"chkRelVor(0)", 12, 511, true, 254, "(EIN)"},   {"chkIntRelNach(7)", 34, 255, true, 127, "(EIN)"},
      {"chkEinNachGeschl(4)", 30, 0, true, 16, ""},    {"chkEinNachGeschl(4)", 30, 16, false, 0, ""},
      {"chkEinVorOffen(0)", 24, 256, true, 257, ""},   {"chkManuell(1)", 130, 4, true, 6, ""},
      {"chkRand", 130, 6, false, 2, ""},               {"chkManuell(0)", 130, 0x102, true, 0x103, ""},
  };
  for (const BoxCase& c : boxes) {
    SCOPED_TRACE(testing::Message() << c.box << " on " << c.on << " from " << c.before);
    Open(Milling());
    Bytes b = BytesOf(gEditTechno);
    // The starting value is placed straight into the stored bytes, while the check boxes still
    // show the opened record. The click must therefore change its own bit in the record and not
    // rebuild the field from the boxes.
    std::memcpy(b.data() + c.offset, &c.before, sizeof c.before);
    DecodeRecord(b.data(), gEditTechno);
    const std::string tipBefore = W().At(c.box).toolTip;
    StlCheckClick(StlTechnoTarget(), c.box, c.on ? 1 : 0);
    EXPECT_EQ(At(gEditTechno, c.offset, 'h'), c.after);
    const std::string& tip = W().At(c.box).toolTip;
    // Both endings, (EIN) and (AUS), are five characters long, which is what the cut at the end of
    // the tip relies on. Boxes without a state in their tip must leave it as it was.
    if (*c.tip == '\0') EXPECT_EQ(tip, tipBefore);
    else EXPECT_EQ(tip.substr(tip.size() - 5), c.tip);
  }
  // The index of the button is the stored direction, so each of the two is clicked to show that
  // the value goes both ways.
  StlOptSpindleDirClick(1);
  EXPECT_EQ(At(gEditTechno, 186, 'h'), 1);
  StlOptSpindleDirClick(0);
  EXPECT_EQ(At(gEditTechno, 186, 'h'), 0);
}

TEST_F(StlDialogTest, TheFirstStoppingCheckOfOk) {
  struct Case {
    const char* name;
    void (*change)(TechnoRecord&);
    bool changer;
    int32_t text;
    std::string focus;
  };
  // The texts are message numbers, and 0 means that nothing stops OK. A changer lifts only the
  // check of the tool diameter; a missing feed still stops. The feed limit is 0.01 inclusive, and
  // 0.01f has to pass although it is slightly below the double 0.01. Finishing tool, feed and
  // infeed all at 0 stand for no finishing pass and are accepted.
  const Case cases[] = {
      {"valid", [](TechnoRecord&) {}, false, 0, ""},
      {"no roughing tool", [](TechnoRecord& r) { r.toolDiameter = 0; }, false, 4520, "sidbWerkzDurchm(0)"},
      {"a changer's tool of 0 mm", [](TechnoRecord& r) { r.toolDiameter = 0; }, true, 0, ""},
      {"a changer's tool of 0 mm, no feed",
       [](TechnoRecord& r) {
         r.toolDiameter = 0;
         r.feed = 0;
       },
       true, 4521, "sidbNewVG(0)"},
      {"roughing feed below 0.01", [](TechnoRecord& r) { r.feed = 0.009f; }, false, 4521, "sidbNewVG(0)"},
      {"roughing feed 0.01", [](TechnoRecord& r) { r.feed = 0.01f; }, false, 0, ""},
      {"no finishing feed", [](TechnoRecord& r) { r.stlFinishFeed = 0; }, false, 4531, "sidbNewVG(1)"},
      {"no roughing infeed", [](TechnoRecord& r) { r.partialInfeed = 0; }, false, 4532, "sidbTeilZust(0)"},
      {"no finishing infeed", [](TechnoRecord& r) { r.stlFinishPartialInfeed = 0; }, false, 4534, "sidbTeilZust(1)"},
      {"no finishing pass",
       [](TechnoRecord& r) {
         r.stlFinishToolDiameter = 0;
         r.stlFinishFeed = 0;
         r.stlFinishPartialInfeed = 0;
       },
       false, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TechnoRecord r = Milling();
    c.change(r);
    // The check works on a record and a changer flag passed in, so no dialog is opened and no box
    // appears. It reports one finding with its field, which leaves showing the notice and moving
    // the focus to the caller.
    const StlStoppingCheck stop = StlFirstStoppingCheck(r, c.changer);
    EXPECT_EQ(stop.text, c.text);
    EXPECT_EQ(stop.focus, c.focus);
  }

  struct Skin {
    int32_t diameter, stepDivisor, pathDivisor, skin;
    bool notice;
  };
  // A skin of 0 gives no notice, whatever the steps. With a 6 mm tool and the divisors 4 and 2 the
  // limit is 150: a skin of 149 warns and 150 does not. With 4 in both, a skin of 100 is quiet. A
  // step divisor of 0 must not lead to a division by zero and still gives the notice.
  const Skin skins[] = {
      {600, 2, 4, 100, true}, {600, 2, 4, 0, false}, {600, 4, 4, 100, false}, {600, 0, 4, 100, true},
      {600, 4, 2, 149, true}, {600, 4, 2, 150, false},
  };
  for (const Skin& s : skins) {
    TechnoRecord r = Milling();
    r.toolDiameter = s.diameter;
    r.stlRoughStepDivider = s.stepDivisor;
    r.stlRoughPathSpacing = s.pathDivisor;
    r.stlSkin = s.skin;
    EXPECT_EQ(StlSkinNoticeDue(r), s.notice) << s.stepDivisor << "/" << s.pathDivisor << " skin " << s.skin;
  }
}

TEST_F(StlDialogTest, OkStopsWithItsNoticeAndFocusOrGoesOnWithItsWarnings) {
  // A stopping check: the notice without icon, the field focused when its page shows.
  for (int32_t tab : {0, 2}) {
    TechnoRecord r = Milling();
    r.toolDiameter = 0;
    Open(r);
    // The tab is changed after opening, because opening always starts on tab 0 and would undo an
    // earlier choice.
    W().Select("TabStrip1", tab);
    W().focus.clear();
    ui.boxes.clear();
    EXPECT_FALSE(TechnoStlOkChecks());
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].prompt, "Schrupp-Werkzeugdurchmesser muß größer 0 sein !");
    EXPECT_EQ(ui.boxes[0].title, "talvo75 Hinweis");
    EXPECT_EQ(ui.boxes[0].flags, 0);
    EXPECT_EQ(W().focus, tab == 0 ? "sidbWerkzDurchm(0)" : "");
  }

  // Different tools: the finishing pass gets its manual stop, once.
  TechnoRecord r = Milling();
  // 300 against 600 is enough to count as a change of cutter, which a machine without a changer
  // can only do by hand during a stop.
  r.stlFinishToolDiameter = 300;
  Open(r);
  ui.boxes.clear();
  EXPECT_TRUE(TechnoStlOkChecks());
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].prompt,
            "Sie haben für Schruppen und Schlichten unterschiedliche Werkzeugdurchmesser eingestellt.\n"
            "Deshalb wurde 'STOP für Handbedienung' aktiviert, damit Sie den Fräser wechseln können.");
  // The value 2 is bit 1, the same bit that chkManuell(1) writes, so record and check box have to
  // change together. The second run below finds it set and shows no box.
  EXPECT_EQ(At(gEditTechno, 130, 'h'), 2);
  EXPECT_TRUE(W().Checked("chkManuell(1)"));
  ui.boxes.clear();
  EXPECT_TRUE(TechnoStlOkChecks());
  EXPECT_TRUE(ui.boxes.empty());
  // A tool changer changes the cutter itself.
  gToolChangerOn = -1;
  // Opening r again brings back pass flags without the stop, since the dialog worked on a copy in
  // gEditTechno and not on r.
  Open(r);
  EXPECT_TRUE(TechnoStlOkChecks());
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_EQ(gEditTechno.stlPassFlags, 0);
  gToolChangerOn = 0;

  // The skin warning goes on to store.
  r = Milling();
  r.stlRoughStepDivider = 2;
  r.stlSkin = 100;
  // Step divisor 2, path divisor 4 and skin 100 on a 6 mm tool are the first row of the skin table
  // above. Unlike a stopping check, the box leaves the result true.
  Open(r);
  EXPECT_TRUE(TechnoStlOkChecks());
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].prompt.rfind("Wenn die Haut in X und Y", 0), 0u);
}

TEST_F(StlDialogTest, OkChecksTheKeyTheTableAndTheStoreAndPlacesTheTechnology) {
  // Three keys are in use. 2000 is the key of a technology without a number in layer 2, so it can
  // only clash with another one without a number.
  AddUsedTechnology(3);
  AddUsedTechnology(7);
  AddUsedTechnology(2000);
  struct Case {
    const char* name;
    const char* field;
    int32_t value;
    const char* message;  // "" passes
  };
  const Case cases[] = {
      {"a taken number", "silgTechNum", 7, "Diese Nummer ist\nbereits vorhanden !"},
      {"a free number", "silgTechNum", 8, ""},
      {"a taken layer key", "silgLayNum", 2, "Nummer 0 ist in diesem\nLayer bereits vorhanden !"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TechnoRecord r = Milling();
    if (std::string(c.field) == "silgLayNum") {
      // Without a number the key comes from the layer. Moving from layer key 1000 to layer 2 makes
      // it 2000, which is taken.
      r.number = 0;
      r.sortKey = 1000;
    }
    Open(r);
    // The field itself accepts a number that is already taken, as its range is all it checks.
    // Whether the key is unique is decided at OK.
    ASSERT_EQ(Type(c.field, c.value), FieldOutcome::Stored);
    ui.boxes.clear();
    W().focus.clear();
    const bool passed = TechnoStlOkChecks();
    EXPECT_EQ(passed, *c.message == '\0');
    if (!passed) {
      ASSERT_EQ(ui.boxes.size(), 1u);
      EXPECT_EQ(ui.boxes[0].prompt, c.message);
      // The focus goes to the number field even when the layer caused the clash, because giving a
      // number is a way out of both cases.
      EXPECT_EQ(W().focus, "silgTechNum");
    }
  }
  // An edited technology keeps its own key although its old slot holds it.
  TechnoRecord edited = Milling();
  edited.number = 7;
  edited.sortKey = 7;
  Open(edited);
  // The three used keys are 3, 7 and 2000. Positions count from 1, so with one smaller key in
  // front the edited technology gets place 2.
  EXPECT_TRUE(TechnoStlOkChecks());
  // Its place in the machining order is its own: 3 comes before it.
  EXPECT_EQ(gEditTechnoPosition, 2);

  // A full element store stops OK and says so.
  gElementStoreHasRoom = 0;
  Open(Milling());
  ui.boxes.clear();
  EXPECT_FALSE(TechnoStlOkChecks());
  EXPECT_EQ(ui.boxes.size(), 1u);
  // The store must have room again, or the next OK would stop for the store and never show what
  // the table check does.
  gElementStoreHasRoom = -1;
  // So does a full technology table.
  while (gTechnoCount < 98) AddUsedTechnology(static_cast<int16_t>(100 + gTechnoCount));
  // The table counts as full at 98 entries. The keys added are 100 plus the current count, so they
  // stay clear of 3, 7 and 2000 and of each other.
  Open(Milling());
  ui.boxes.clear();
  EXPECT_FALSE(TechnoStlOkChecks());
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].prompt, "Technologiespeicher voll !!");
}

TEST_F(StlDialogTest, TheDatabaseTakeOverFillsThePassOfTheTabThroughItsFields) {
  // The row uses hundredths throughout: diameter 800 is 8.00 mm, infeed 500 is 5.00 mm and feed
  // 1500 becomes 15.0 in the record.
  StlTakeOverRow row;
  row.diameter = 800;
  row.partialInfeed = 500;
  row.feed = 1500;
  row.machine = 1;
  row.material = "Alu";
  row.speedStage = "4";
  row.remark = "trocken";
  row.id = 42;

  TechnoRecord r = Milling();
  // The depth of 300 is deliberately smaller than the row's infeed of 500, so the take-over has to
  // cut the infeed to 300.
  r.totalDepth = 300;
  Open(r);
  ASSERT_TRUE(StlTakeOver(row));
  EXPECT_EQ(gEditTechno.toolDiameter, 800);
  EXPECT_EQ(gEditTechno.partialInfeed, 300);  // no deeper than the pass
  EXPECT_FLOAT_EQ(gEditTechno.feed, 15.0f);
  EXPECT_EQ(gEditTechno.databaseRecordId, 42);
  EXPECT_EQ(W().Caption("lblBaeData(1)"), "SF-Spindel");
  EXPECT_EQ(W().Text("txtBemerkung(0)"), "trocken");
  // Each pass keeps its own database id. A take-over for roughing must leave the finishing id
  // alone, and the finishing case below checks the reverse.
  EXPECT_EQ(gEditTechno.stlFinishDatabaseRecordId, r.stlFinishDatabaseRecordId);

  // The finishing pass without a depth takes the infeed as its depth too.
  r.stlFinishTotalDepth = 0;
  Open(r);
  // The open tab decides which pass receives the row, so it has to be selected after opening and
  // before the take-over.
  W().Select("TabStrip1", 1);
  ASSERT_TRUE(StlTakeOver(row));
  EXPECT_EQ(gEditTechno.stlFinishTotalDepth, 500);
  EXPECT_EQ(gEditTechno.stlFinishPartialInfeed, 500);
  EXPECT_FLOAT_EQ(gEditTechno.stlFinishFeed, 15.0f);
  EXPECT_EQ(gEditTechno.stlFinishDatabaseRecordId, 42);
  EXPECT_EQ(W().Caption("lblBaeData(3)"), "Alu");
  EXPECT_EQ(gEditTechno.databaseRecordId, r.databaseRecordId);

  // The control pages take nothing.
  Open(r);
  W().Select("TabStrip1", 2);
  // A take-over on a control page returns false and must not write even the shared fields, hence
  // the comparison of all bytes.
  const Bytes before = BytesOf(gEditTechno);
  EXPECT_FALSE(StlTakeOver(row));
  EXPECT_EQ(BytesOf(gEditTechno), before);

  // With a tool changer the tool stays the changer's; a feed out of range is refused.
  gToolChangerOn = -1;
  Open(r);
  // A feed of 0 is below the field's minimum and is refused with a box, just like a typed one. The
  // result is still true: it says that the page takes rows, not that each value was stored. The
  // old feed and the changer's tool remain.
  row.feed = 0;
  ui.boxes.clear();
  ASSERT_TRUE(StlTakeOver(row));
  EXPECT_EQ(gEditTechno.toolDiameter, r.toolDiameter);
  EXPECT_FLOAT_EQ(gEditTechno.feed, r.feed);
  EXPECT_EQ(ui.boxes.size(), 1u);
}

// Reuses the setup of the dialog tests for the second window. The same field and check handlers
// run with StlTechnoDefTarget(), which directs them to the defaults model and to
// gTechnoDefaultStlMill instead of the edited technology.
class StlDefaultsTest : public StlDialogTest {
 protected:
  static TechnoDialogModel& D() { return frmTechnoSTLDef; }
  // The path is asked for with kWrite, so it names the place a save goes to.
  static std::string File() { return TechnoDefaultsPath(kTechnoDefaultStlMill, TechnoDefaultsUse::kWrite); }
  static FieldOutcome TypeDef(const std::string& field, double value) {
    D().SetValue(field, value);
    return StlFieldLostFocus(StlTechnoDefTarget(), field);
  }
};

TEST_F(StlDefaultsTest, AFirstOpeningShowsTheFactoryValues) {
  // Without this precondition, a file left in the folders would be loaded and the values below
  // would not be the factory ones.
  ASSERT_FALSE(fs::exists(File()));
  TechnoStlDefFormLoad();
  EXPECT_EQ(TechnoStlDefCaption(), "Technologie-Vorgaben STL");
  EXPECT_EQ(D().Caption("cmdExit(0)"), "Speichern");
  EXPECT_FALSE(D().Has("frmBAE"));
  EXPECT_FALSE(D().Has("ComboBAE"));
  EXPECT_DOUBLE_EQ(D().Value("sidbSichAb"), 5.0);
  EXPECT_DOUBLE_EQ(D().Value("sidbNewVG(0)"), 5.0);
  for (int i = 0; i < 8; ++i) {
    // The factory record has relay 5 on before and after, the same relay that choosing a converter
    // spindle switches on. The interval relays are all off.
    EXPECT_EQ(D().Checked("chkRelVor(" + std::to_string(i) + ")"), i == 5) << i;
    EXPECT_EQ(D().Checked("chkRelNach(" + std::to_string(i) + ")"), i == 5) << i;
    EXPECT_FALSE(D().Checked("chkIntRelVor(" + std::to_string(i) + ")")) << i;
  }
  EXPECT_EQ(D().SelectedText("cboStrategie(1)"), "Überkreuzt");
  // The stored path condition 1 is clamped to the only entry, and the list's
  // handler writes that back.
  EXPECT_EQ(D().Selection("Combo2"), 0);
  EXPECT_EQ(gTechnoDefaultStlMill.millingFlags, 0);
  // A tool of 0 mm leaves both lists of the pass empty.
  EXPECT_TRUE(D().Items("cboTeilerX(0)").empty());
  EXPECT_EQ(D().Selection("cboTeilerY(0)"), -1);
  EXPECT_TRUE(D().At("fraTabStrip(0)").visible);
  EXPECT_FALSE(D().At("fraTabStrip(1)").visible);
}

TEST_F(StlDefaultsTest, SpeichernWritesTheRecordThatLoadsBackAndAbbrechenGivesUp) {
  TechnoStlDefFormLoad();
  // The copy guards against a handler that writes to the wrong record. Both windows share their
  // code, so a mixed-up target would show up in gEditTechno.
  const TechnoRecord edited = gEditTechno;
  ASSERT_EQ(TypeDef("sidbSichAb", 7.5), FieldOutcome::Stored);
  ASSERT_EQ(TypeDef("sidbWerkzDurchm(0)", 6.0), FieldOutcome::Stored);
  D().Select("cboTeilerX(0)", 3);
  D().Select("cboStrategie(0)", 1);
  StlCheckClick(StlTechnoDefTarget(), "chkIntRelVor(1)", 1);
  // The defaults window's voltage changes no speed, and the edited technology is untouched.
  ASSERT_EQ(TypeDef("sidbDrehzahlSpg", 12), FieldOutcome::Stored);
  EXPECT_EQ(BytesOf(gEditTechno), BytesOf(edited));
  ASSERT_TRUE(TechnoStlDefSave());
  // The length is part of the format: the next test shows that a file one byte shorter is
  // rejected.
  ASSERT_EQ(fs::file_size(File()), 192u);
  const TechnoRecord saved = gTechnoDefaultStlMill;
  EXPECT_EQ(saved.safetyDistance, 750);
  EXPECT_EQ(saved.stlRoughStepDivider, 4);
  // The interval relays use the inverted bits too, so switching on relay 1 turns 255 into 253.
  // Likewise entry 3 of the step list was stored as 4 and 7.5 mm as 750.
  EXPECT_EQ(saved.intervalRelaysBefore, 253);

  // The next opening loads the same record.
  gTechnoDefaultStlMill = TechnoRecord{};
  TechnoStlDefFormLoad();
  EXPECT_EQ(BytesOf(gTechnoDefaultStlMill), BytesOf(saved));
  EXPECT_DOUBLE_EQ(D().Value("sidbSichAb"), 7.5);
  EXPECT_EQ(D().SelectedText("cboTeilerX(0)"), "0.75   (d/8)");
  // Edits given up leave the file; the record keeps them for new STL
  // technologies until the defaults are loaded again.
  const std::string file = ReadWholeFile(File());
  // Leaving a field changes gTechnoDefaultStlMill at once and the file only on a save. So 900 is
  // in memory while the file still holds 750, until the next load brings the saved record back.
  ASSERT_EQ(TypeDef("sidbSichAb", 9), FieldOutcome::Stored);
  D().Select("cboStrategie(1)", 0);
  EXPECT_EQ(ReadWholeFile(File()), file);
  EXPECT_EQ(gTechnoDefaultStlMill.safetyDistance, 900);
  EXPECT_EQ(gTechnoDefaultStlMill.stlFinishStrategy, 0);
  TechnoStlDefFormLoad();
  EXPECT_EQ(BytesOf(gTechnoDefaultStlMill), BytesOf(saved));
}

TEST_F(StlDefaultsTest, ABadFileOrARefusedWriteLosesNothing) {
  // A file of the wrong length goes, once reported, and the factory values show.
  folders.WriteFile("program/talvo751.tec", std::string(191, '\x11'));
  TechnoStlDefFormLoad();
  EXPECT_FALSE(fs::exists(folders.program() + "/talvo751.tec"));
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_NE(ui.boxes[0].prompt.find("talvo751.tec"), std::string::npos);
  EXPECT_DOUBLE_EQ(D().Value("sidbSichAb"), 5.0);

  // A folder in the file's place: the save fails, says so, and keeps the edit.
  ASSERT_EQ(TypeDef("sidbSichAb", 3), FieldOutcome::Stored);
  fs::create_directories(File());
  // The file inside keeps the folder from being empty, so neither a plain remove nor a rename over
  // it can clear the way for the save. Reading it back afterwards shows that the failed save
  // deleted nothing.
  std::ofstream(File() + "/keep") << "kept";
  ui.boxes.clear();
  EXPECT_FALSE(TechnoStlDefSave());
  EXPECT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ReadWholeFile(File() + "/keep"), "kept");
  // The edit of 3.00 mm stays in memory as 300, so the user can try the save again without typing
  // it anew.
  EXPECT_EQ(gTechnoDefaultStlMill.safetyDistance, 300);
}

TEST_F(StlDefaultsTest, WithAToolChangerTheToolFieldsHoldToolNumbers) {
  gToolChangerOn = -1;
  TechnoRecord r = gTechnoDefaultStlMill;
  LoadAllTechnoDefaults();
  // Taken after loading, so all fields but the two tool numbers hold loaded defaults when the
  // record is saved.
  r = gTechnoDefaultStlMill;
  r.toolNumber = 4;
  r.stlFinishToolNumber = 6;
  // Opening the window loads the defaults from their file, so the tool numbers must be saved
  // first; setting them only in memory would be overwritten.
  ASSERT_TRUE(SaveTechnoDefaults(kTechnoDefaultStlMill, r));
  TechnoStlDefFormLoad();
  EXPECT_EQ(D().Caption("Label2(6)"), "Werkzeugnummer :");
  EXPECT_EQ(D().Caption("Label3(2)"), "Werkzeugnummer :");
  EXPECT_EQ(D().At("sidbWerkzDurchm(1)").maximum, 20);
  // Tool numbers are whole, so the field drops its decimals along with the new maximum of 20.
  // Entering 21 below is refused in this window as it is in the technology dialog.
  EXPECT_EQ(D().At("sidbWerkzDurchm(1)").decimals, 0);
  EXPECT_DOUBLE_EQ(D().Value("sidbWerkzDurchm(0)"), 4);
  EXPECT_DOUBLE_EQ(D().Value("sidbWerkzDurchm(1)"), 6);
  EXPECT_EQ(TypeDef("sidbWerkzDurchm(1)", 21), FieldOutcome::Refused);
}

}  // namespace
