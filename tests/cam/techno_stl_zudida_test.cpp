// The STL turning technology dialog on its model: the opening in lathe mode,
// the read-back of every control into the record bytes (dialog and defaults
// column), values that do not fit their field, and the checks of OK.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "cam/techno/state.h"
#include "cam/techno/techno_stl_zudida.h"
#include "core/records/techno_record.h"
#include "core/state.h"
#include "core/techno_state.h"
#include "files/state.h"
#include "machine/settings_names.h"
#include "startup/state.h"
#include "startup/techno_defaults.h"
#include "startup/techno_state.h"
#include "techno_fixture.h"

namespace {

using Bytes = std::array<uint8_t, 192>;

// Records are compared as raw bytes, so a field written by mistake shows at its offset. The record
// must be at least the 192 bytes copied here.
Bytes BytesOf(const TechnoRecord& r) {
  Bytes b{};
  std::memcpy(b.data(), &r, b.size());
  return b;
}
// Writes sizeof(T) bytes at a byte offset of the record, so the type argument fixes the field
// width: two bytes for int16_t, four for int32_t or float. The offset need not be aligned for T,
// but offset plus size must stay within 192.
template <typename T>
void Put(Bytes& b, size_t offset, T v) {
  std::memcpy(b.data() + offset, &v, sizeof v);
}

// A record whose every byte is 0x5A, so that kept and cleared fields show.
TechnoRecord Patterned() {
  TechnoRecord r;
  std::memset(static_cast<void*>(&r), 0x5A, sizeof r);
  return r;
}

// Drives the read-back from dialog model to record. Open fills the model, Enter overwrites its
// controls with fixed input, and Expected builds the bytes this input must produce on a patterned
// record. They belong together: a value changed in Enter needs its entry in Expected changed too,
// and both must be given the same number n.
class StlZudidaTest : public TechnoTest {
 protected:
  void SetUp() override {
    TechnoTest::SetUp();
    gLatheMode = -1;
    gToolChangerOn = 0;
    gStockOuterRadius = 1000;
    // 0.04 degrees per step: a start position of 90 degrees becomes 9000 / 4 = 2250 steps.
    gAxisTravelPerStep[3] = 4.0f;
  }
  TechnoDialogModel& Open(const TechnoRecord& r) {
    // Opening reads the global, so the record has to be in place first. It also changes it: the
    // machining unit becomes 5.
    gEditTechno = r;
    PrepareStlTurningTechnoDialog();
    return frmTechnoSTLZudida;
  }
  // The controls as a user left them: number n on layer 3, every box row
  // with boxes 1 and 3 ticked, lists with fixed entries.
  static void Enter(TechnoDialogModel& w, int n) {
    w.SetValue("silgTechNum", n);
    w.SetValue("silgLayNum", 3);
    // Leaves the list with one selected entry, so the read-back parses this text whatever the
    // opening had put in.
    const auto list = [&](const char* name, const char* text) {
      w.ClearItems(name);
      w.AddItem(name, text);
      w.Select(name, 0);
    };
    // The stored step divisor is half the number after "d/": d/8 gives 4 and d/12 gives 6.
    list("cboTeilerX(0)", "0.75   (d/8)");
    list("cboTeilerX(1)", "0.50   (d/12)");
    // Number 1 reads these as spacings, 1.25 as 125 and 0.335 as 34. A form number looks for a
    // divisor, finds none in the text and stores 0.
    list("cboTeilerY(0)", "1.25");
    list("cboTeilerY(1)", "0.335");
    for (const char* row : {"chkRelVor", "chkRelNach", "chkIntRelVor", "chkIntRelNach"})
      for (int i = 0; i < 8; ++i) w.SetChecked(std::string(row) + "(" + std::to_string(i) + ")", i == 0 || i == 2);
    for (const char* row : {"chkEinVorOffen", "chkEinVorGeschl", "chkEinNachOffen", "chkEinNachGeschl"})
      for (int i = 0; i < 5; ++i) w.SetChecked(std::string(row) + "(" + std::to_string(i) + ")", i == 0 || i == 2);
    w.Select("Combo2", 1);
    for (auto [f, v] : std::initializer_list<std::pair<const char*, double>>{
             {"sidbNewVG(0)", 7.5},       {"sidbNewVG(1)", 6.25},     {"silgPauseVor", 4},
             {"silgPauseNach", 5},        {"silgIntervallEin", 6},    {"silgIntervallAus", 7},
             {"sidbDrehzahlSpg", 12.5},   {"sidbSichAb", 2.125},      {"sidbWerkzDurchM(0)", 6.005},
             {"sidbWerkzDurchM(1)", 4},   {"sidbGTiefeVorn", 1.25},  {"sidbGTiefeHinten", 2.015},
             {"sidbGesamtTiefe(0)", 9},   {"sidbGesamtTiefe(1)", 8},  {"sidbTeilZust(0)", 0.125},
             {"sidbTeilZust(1)", 0.375},  {"sidbSLaenge", 10.005},    {"sidbGenauigkeit", 0.05},
             {"sidbZNullPunkt", -1.125},  {"sidbStartPos", 90},       {"sidbVersatzU", 1},
             {"silgGesamtZahl", 1},       {"sidbAufmass", 0.305},     {"sidbSHoehe", 20}})
      w.SetValue(f, v);
    w.SetChecked("chkGraeben", true);
    w.SetChecked("chkManuell(0)", false);
    w.SetChecked("chkManuell(1)", true);
  }
  // The bytes the table gives for the controls of Enter, on a patterned
  // record; the defaults column where defaults is set.
  static Bytes Expected(int n, bool defaults) {
    // Starts from the pattern, so an offset without a Put below must come through the read-back
    // unchanged.
    Bytes b = BytesOf(Patterned());
    Put<int16_t>(b, 0, 3000);
    Put<int16_t>(b, 2, static_cast<int16_t>(n));
    // The layer, like the zero shift at offset 72, is written by the dialog alone; the defaults
    // column keeps the stored value.
    if (!defaults) Put<int16_t>(b, 4, 3);
    Put<int16_t>(b, 6, defaults ? 7 : 8);
    for (size_t o : {8, 10, 16, 42, 76, 78, 86, 92, 94, 108, 112, 114, 120}) Put<int16_t>(b, o, 0);
    Put<int32_t>(b, 116, 0);
    // Boxes 1 and 3 clear bits 0 and 2 of the relay masks, 255 - 1 - 4 = 250; in the input masks
    // below they set them, 1 + 4 = 5.
    for (size_t o : {12, 14, 32, 34}) Put<int16_t>(b, o, 250);
    for (size_t o : {24, 26, 28, 30}) Put<int16_t>(b, o, 5);
    Put<int16_t>(b, 18, 1);
    Put<int16_t>(b, 20, 4);
    Put<int16_t>(b, 22, 5);
    Put<int16_t>(b, 36, 6);
    Put<int16_t>(b, 38, 7);
    Put<float>(b, 44, 12.5f);
    Put<int32_t>(b, 48, 212);   // 212.5 to the even neighbour
    Put<int32_t>(b, 52, 600);   // 600.5 (in binary just below) to the nearest
    // Number 1 with grooves ticked takes this depth from the groove field, 1.25, and so does the
    // defaults column; a form number takes the total depth field, 9.
    Put<int32_t>(b, 56, n == 1 || defaults ? 125 : 900);
    Put<int32_t>(b, 60, 12);    // 12.5 to the even neighbour
    Put<int32_t>(b, 64, 1001);
    Put<int32_t>(b, 68, 5);
    if (!defaults) Put<int32_t>(b, 72, -112);
    // The dialog converts start position and offset to steps; the defaults column stores 0 for
    // both.
    Put<int16_t>(b, 80, defaults ? 0 : 2250);
    Put<int16_t>(b, 82, defaults ? 0 : 25);
    Put<int16_t>(b, 84, 0);
    Put<int32_t>(b, 96, 31);
    Put<int16_t>(b, 100, 0);
    Put<int16_t>(b, 102, 3);
    Put<float>(b, 104, 7.5f);
    // Number 1 gives 3 with the grooves ticked. For a form number the ticked groove box has no
    // effect, and the selected entry 0 is stored.
    Put<int16_t>(b, 124, n == 1 ? 3 : 0);
    if (!defaults) {
      Put<int16_t>(b, 126, 0);
      Put<int16_t>(b, 128, 0);
      Put<int32_t>(b, 140, n == 1 ? 125 : 0);
      Put<int32_t>(b, 148, n == 1 ? 34 : 0);
    }
    Put<int16_t>(b, 130, 2);
    Put<int16_t>(b, 132, 0);
    Put<int32_t>(b, 136, 4);
    Put<int32_t>(b, 144, 6);
    Put<int32_t>(b, 152, 400);
    Put<int32_t>(b, 156, n == 1 || defaults ? 202 : 800);
    Put<int32_t>(b, 160, 38);  // 37.5 to the even neighbour
    Put<float>(b, 164, 6.25f);
    Put<int32_t>(b, 172, 2000);
    return b;
  }
};

TEST_F(StlZudidaTest, TheOpeningForcesTheThreePhaseSpindleAndShowsTheLayoutOfTheNumber) {
  for (int16_t n : {1, 2}) {
    for (int16_t changer : {0, -1}) {
      SCOPED_TRACE(std::to_string(n) + " changer " + std::to_string(changer));
      gToolChangerOn = changer;
      TechnoRecord r = StlTurningRecord(n);
      r.machiningUnit = 2;
      TechnoDialogModel& w = Open(r);
      EXPECT_EQ(gEditTechno.machiningUnit, 5);
      EXPECT_EQ(w.Selection("ComboBAE"), 5);
      EXPECT_FALSE(w.At("ComboBAE").enabled);
      EXPECT_FALSE(w.At("Label9").enabled);
      EXPECT_EQ(w.At("Frame2(0)").visible, n == 1);
      EXPECT_EQ(w.At("Frame2(1)").visible, n != 1);
      EXPECT_TRUE(w.At("fraTabStrip(0)").visible);
      EXPECT_FALSE(w.At("fraTabStrip(1)").visible);
      EXPECT_EQ(w.focus, "silgTechNum");
      // The saved copy already holds 5, so going back to it would not bring back unit 2.
      EXPECT_EQ(gEditTechnoSaved.machiningUnit, 5);
    }
  }
}

TEST_F(StlZudidaTest, ReadBackWritesTheTableAndKeepsTheRest) {
  struct Case {
    int n;
    bool defaults;
  };
  for (const Case& k : {Case{1, false}, Case{7, false}, Case{1, true}}) {
    SCOPED_TRACE(std::to_string(k.n) + (k.defaults ? " defaults" : " dialog"));
    // Opened as number 1 even for n = 7: the read-back has to go by the number control, not by the
    // record that was opened.
    TechnoDialogModel& w = Open(StlTurningRecord(1));
    Enter(w, k.n);
    if (k.n > 1) w.Select("cboBearbeitung", 0);
    // Numbers 2 and above read divisors from the path lists.
    TechnoRecord target = Patterned();
    ASSERT_TRUE(StlTurningReadBack(w, target, k.defaults).ok());
    const Bytes got = BytesOf(target);
    const Bytes want = Expected(k.n, k.defaults);
    for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], want[i]) << "byte " << i;
  }
}

TEST_F(StlZudidaTest, WholeFeedsAreRoundedPerWindow) {
  struct Case {
    double feed;
    bool defaults;
    int16_t whole;
  };
  // The dialog rounds, 7.49 to 7 and 7.5 to 8, while the defaults column cuts, 7.6 to 7. A feed of
  // 0.5 is stored as 1 in both, and 0 in the defaults column becomes 1 as well.
  for (const Case& k : {Case{7.5, false, 8}, Case{7.49, false, 7}, Case{0.5, false, 1}, Case{0.5, true, 1},
                        Case{7.6, true, 7}, Case{0, true, 1}}) {
    TechnoDialogModel& w = Open(StlTurningRecord(1));
    Enter(w, 1);
    w.SetValue("sidbNewVG(0)", k.feed);
    TechnoRecord target = Patterned();
    ASSERT_TRUE(StlTurningReadBack(w, target, k.defaults).ok());
    EXPECT_EQ(target.feedWhole, k.whole) << k.feed << " " << k.defaults;
  }
}

TEST_F(StlZudidaTest, AValueThatDoesNotFitItsFieldIsRefusedAndNothingIsWritten) {
  struct Case {
    const char* field;
    double value;
    float uFactor;
    int16_t changer;
    const char* refused;
  };
  // The whole feed must fit 16 bits, at most 32767. The start position is divided by the axis
  // travel: 100000 / 0.01 is ten million steps, and a travel of 0 has no quotient. Tool numbers 25
  // and -1 lie outside 0 to 20.
  for (const Case& k : {Case{"sidbNewVG(0)", 99999.99, 4, 0, "sidbNewVG(0)"},
                        Case{"sidbStartPos", 1000, 0.01f, 0, "sidbStartPos"},
                        Case{"sidbStartPos", 90, 0, 0, "sidbStartPos"},
                        Case{"sidbWerkzDurchM(0)", 25, 4, -1, "sidbWerkzDurchM(0)"},
                        Case{"sidbWerkzDurchM(1)", -1, 4, -1, "sidbWerkzDurchM(1)"}}) {
    SCOPED_TRACE(k.field);
    TechnoDialogModel& w = Open(StlTurningRecord(1));
    Enter(w, 1);
    gToolChangerOn = k.changer;
    // Enter leaves diameters such as 6.005 here. 3 is valid both as a diameter and as a tool
    // number, so a refusal can be put down to the field under test, which is set afterwards
    // because it may be one of these two.
    w.SetValue("sidbWerkzDurchM(0)", 3);
    w.SetValue("sidbWerkzDurchM(1)", 3);
    w.SetValue(k.field, k.value);
    gAxisTravelPerStep[3] = k.uFactor;
    const TechnoRecord before = Patterned();
    TechnoRecord target = before;
    EXPECT_EQ(StlTurningReadBack(w, target, false).refused, k.refused);
    // A refusal must not leave a half-written record, whichever field causes it.
    EXPECT_EQ(BytesOf(target), BytesOf(before));
  }
}

TEST_F(StlZudidaTest, AToolChangerTakesTheDiameterFromTheToolTable) {
  gToolChangerOn = -1;
  gToolTable[6].radius = 300;
  TechnoDialogModel& w = Open(StlTurningRecord(1));
  Enter(w, 1);
  w.SetValue("sidbWerkzDurchM(0)", 6);
  // Tool 0 is accepted and takes its diameter from entry 0 of the table.
  w.SetValue("sidbWerkzDurchM(1)", 0);
  TechnoRecord target = Patterned();
  ASSERT_TRUE(StlTurningReadBack(w, target, false).ok());
  EXPECT_EQ(target.toolDiameter, 600);
  EXPECT_EQ(target.toolNumber, 6);
  EXPECT_EQ(target.stlFinishToolDiameter, 2 * gToolTable[0].radius);
  EXPECT_EQ(target.stlFinishToolNumber, 0);
}

TEST_F(StlZudidaTest, TheStoppingChecksComeInTheirOrder) {
  const auto base = [] {
    // Passes all checks, so a case changes just what it wants to stop. The step is 600 / (2 * 4) =
    // 75. Without a finishing tool the finishing checks are skipped, which is why the finishing
    // feed can stay 0.
    TechnoRecord r{};
    r.number = 1;
    r.toolDiameter = 600;
    r.stlRoughStepDivider = 4;     // step 75
    r.stlRoughPathSpacing = 100;
    r.stlFinishToolDiameter = 0;
    r.pocketEdge = 5;
    r.feed = 0.01f;
    r.partialInfeed = 1;
    return r;
  };
  struct Case {
    const char* what;
    void (*change)(TechnoRecord&);
    bool changer;
    int32_t text;
    const char* focus;
  };
  // Cases with two zero values fix the order: without a changer the tool comes first, then
  // accuracy, then feed. Accuracy must be strictly below step and path spacing, so 75 against a
  // step of 75 stops. The "accuracy = path" case uses divisor 1, a step of 300, so that the path
  // alone stops it. In the finishing case the step of 400 / 8 = 50 passes and the spacing of 5
  // equals the accuracy.
  const Case cases[] = {
      {"all fine", [](TechnoRecord&) {}, false, 0, ""},
      {"no tool", [](TechnoRecord& r) { r.toolDiameter = 0; }, false, 4520, "sidbWerkzDurchM(0)"},
      {"no tool, changer", [](TechnoRecord& r) { r.toolDiameter = 0; r.pocketEdge = 0; }, true, 4529, "sidbGenauigkeit"},
      {"accuracy 0", [](TechnoRecord& r) { r.pocketEdge = 0; r.feed = 0; }, false, 4529, "sidbGenauigkeit"},
      {"accuracy = path", [](TechnoRecord& r) { r.pocketEdge = 100; r.stlRoughPathSpacing = 100; r.stlRoughStepDivider = 1; }, false, 4530, "sidbGenauigkeit"},
      {"accuracy = step", [](TechnoRecord& r) { r.pocketEdge = 75; }, false, 4530, "sidbGenauigkeit"},
      {"divisor 0", [](TechnoRecord& r) { r.stlRoughStepDivider = 0; }, false, 4530, "sidbGenauigkeit"},
      {"finishing pass", [](TechnoRecord& r) { r.stlFinishToolDiameter = 400; r.stlFinishStepDivider = 4; r.stlFinishPathSpacing = 5; }, false, 4530, "sidbGenauigkeit"},
      {"form: no accuracy test", [](TechnoRecord& r) { r.number = 2; r.pocketEdge = 0; }, false, 0, ""},
      {"feed 0", [](TechnoRecord& r) { r.feed = 0; }, false, 4521, "sidbNewVG(0)"},
      {"finishing feed 0", [](TechnoRecord& r) { r.number = 2; r.stlFinishToolDiameter = 400; r.stlFinishFeed = 0; }, false, 4531, "sidbNewVG(1)"},
      {"infeed 0", [](TechnoRecord& r) { r.partialInfeed = 0; }, false, 4532, "sidbTeilZust(0)"},
  };
  for (const Case& k : cases) {
    TechnoRecord r = base();
    k.change(r);
    const StlTurningStoppingCheck c = StlTurningFirstStoppingCheck(r, k.changer);
    EXPECT_EQ(c.text, k.text) << k.what;
    EXPECT_STREQ(c.focus, k.focus) << k.what;
  }
}

TEST_F(StlZudidaTest, OkReadsBackChecksAndSwitchesTheFinishingStopOnForAnotherTool) {
  TechnoDialogModel& w = Open(StlTurningRecord(2));
  Enter(w, 2);
  // Off before OK: the tools of 6 mm and 4 mm differ, so OK has to tick the stop itself, set its
  // bit in the pass flags and tell the user, yet still succeed.
  w.SetChecked("chkManuell(1)", false);
  w.Select("cboBearbeitung", 1);
  ASSERT_TRUE(TechnoStlZudidaOkChecks());
  EXPECT_TRUE(w.Checked("chkManuell(1)"));
  EXPECT_EQ(gEditTechno.stlPassFlags, 2);
  EXPECT_EQ(gEditTechno.stlFormFlags, 1);
  EXPECT_EQ(gEditTechno.sortKey, 3000);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_NE(ui.boxes[0].prompt.find("STOP für Handbedienung"), std::string::npos);
  EXPECT_EQ(w.focus, "sidbTeilZust(0)");

  // A failing check keeps the read-back values and stops with its notice.
  ui.boxes.clear();
  // Feed 0 gets through the read-back and stops in the checks after it, so the record already
  // holds it when OK returns false.
  w.SetValue("sidbNewVG(0)", 0);
  EXPECT_FALSE(TechnoStlZudidaOkChecks());
  EXPECT_FLOAT_EQ(gEditTechno.feed, 0);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].flags, 0);
  EXPECT_EQ(w.focus, "sidbNewVG(0)");

  // A field that does not fit: the range message and the focus to it.
  ui.boxes.clear();
  // 50000 is within the bounds of the field but too large for the 16-bit whole feed, so the
  // read-back refuses it. The flags tell this message from the notice above.
  w.SetValue("sidbNewVG(0)", 50000);
  EXPECT_FALSE(TechnoStlZudidaOkChecks());
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].flags, 48);
  EXPECT_EQ(w.focus, "sidbNewVG(0)");
}

TEST_F(StlZudidaTest, FieldsRefuseValuesOutsideTheirBoundsAndKeepTheFocus) {
  struct Case {
    bool defaults;
    const char* field;
    double value;
    bool refused;
  };
  // Bounds are inclusive: 1.30 and 25.0 pass, 1.29 and 25.1 do not. Accuracy depends on the
  // window: the dialog refuses 0 and takes 150, the defaults window the reverse. Feeds of 0 and
  // 99999.99 pass when the field is left; the checks of OK stop the first and the read-back the
  // second.
  const Case cases[] = {
      {false, "sidbDrehzahlSpg", 1.29, true},  {false, "sidbDrehzahlSpg", 1.30, false},
      {false, "sidbDrehzahlSpg", 25.0, false}, {false, "sidbDrehzahlSpg", 25.1, true},
      {true, "sidbDrehzahlSpg", 1.29, true},   {false, "sidbGenauigkeit", 0, true},
      {true, "sidbGenauigkeit", 0, false},     {false, "sidbGenauigkeit", 150, false},
      {true, "sidbGenauigkeit", 150, true},    {false, "sidbNewVG(0)", 0, false},
      {false, "sidbNewVG(0)", 99999.99, false}, {false, "sidbNewVG(1)", 100000, true},
      {false, "sidbSichAb", 0.99, true},       {false, "silgGesamtZahl", 1200, true},
      {false, "sidbZNullPunkt", -9999.99, false}, {false, "sidbWerkzDurchM(0)", 0, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.field) + " " + std::to_string(k.value) + (k.defaults ? " defaults" : ""));
    if (k.defaults) TechnoStlZudidaDefFormLoad();
    else Open(StlTurningRecord(1));
    TechnoDialogModel& w = k.defaults ? frmTechnoSTLZudidaDef : frmTechnoSTLZudida;
    const TechnoRecord before = gEditTechno;
    // Cleared after the opening, so that the count below covers just the leaving of the field.
    ui.boxes.clear();
    w.focus.clear();
    w.SetValue(k.field, k.value);
    const FieldOutcome out = StlTurningFieldLostFocus(w, k.field);
    EXPECT_EQ(out == FieldOutcome::Refused, k.refused);
    EXPECT_EQ(ui.boxes.size(), k.refused ? 1u : 0u);
    if (k.refused) { EXPECT_EQ(w.focus, k.field); }
    EXPECT_EQ(BytesOf(gEditTechno), BytesOf(before)) << "fields only check";
  }
}

TEST_F(StlZudidaTest, AToolFieldRefillsItsListsOrRefusesAToolTheTableCannotGive) {
  struct Case {
    int16_t changer;
    double value;
    int32_t radius;  // of tool 6
    bool refused;
  };
  // Without a changer 6 is the diameter itself, and the radius of 0 in the table does not matter.
  // With one it is a tool number: radius 300 gives the same 6 mm, number 25 is out of range, and a
  // radius of 1001 is refused.
  for (const Case& k : {Case{0, 6, 0, false}, Case{-1, 6, 300, false}, Case{-1, 25, 300, true},
                        Case{-1, 6, 1001, true}}) {
    SCOPED_TRACE(std::to_string(k.value) + " changer " + std::to_string(k.changer));
    gToolChangerOn = k.changer;
    gToolTable[6].radius = k.radius;
    TechnoDialogModel& w = Open(StlTurningRecord(1));
    ui.boxes.clear();
    w.SetValue("sidbWerkzDurchM(0)", k.value);
    EXPECT_EQ(StlTurningFieldLostFocus(w, "sidbWerkzDurchM(0)") == FieldOutcome::Refused, k.refused);
    if (!k.refused) {
      ASSERT_FALSE(w.Items("cboTeilerX(0)").empty());
      // The first divider entry is half the diameter: 6 / 2 = 3.00.
      EXPECT_EQ(w.Items("cboTeilerX(0)").front().substr(0, 4), "3.00");
      EXPECT_EQ(w.Selection("cboTeilerY(0)"), 0);
      EXPECT_EQ(w.focus, "cboTeilerX(0)");
    }
  }
}

// Adds the defaults window and its file. Loading takes the record from the file, or factory values
// where there is none; saving reads the controls back by the defaults column and writes 192 bytes.
class StlZudidaDefaultsTest : public StlZudidaTest {
 protected:
  static TechnoDialogModel& D() { return frmTechnoSTLZudidaDef; }
  static std::string File() { return TechnoDefaultsPath(kTechnoDefaultStlTurn, TechnoDefaultsUse::kWrite); }
  // Binary mode keeps the bytes as written. A file that cannot be opened gives an empty string.
  static std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
};

TEST_F(StlZudidaDefaultsTest, AFirstOpeningShowsTheFactoryValuesInTheLayoutOfNumberOne) {
  // The factory values below are expected only while no file exists; a file left behind would be
  // loaded instead. They include relay 6 on, which is box index 5.
  ASSERT_FALSE(std::filesystem::exists(File()));
  TechnoStlZudidaDefFormLoad();
  EXPECT_EQ(TechnoStlZudidaDefCaption(), "Technologie-Vorgaben STL-Radeza");
  EXPECT_EQ(D().Caption("cmdExit(0)"), "Speichern");
  EXPECT_DOUBLE_EQ(D().Value("sidbSichAb"), 5.0);
  EXPECT_DOUBLE_EQ(D().Value("sidbNewVG(0)"), 5.0);
  EXPECT_DOUBLE_EQ(D().Value("sidbNewVG(1)"), 5.0);
  EXPECT_EQ(D().Text("sidbSHoehe"), "20");
  EXPECT_EQ(D().Text("sidbSLaenge"), "10");
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(D().Checked("chkRelVor(" + std::to_string(i) + ")"), i == 5) << i;
    EXPECT_EQ(D().Checked("chkRelNach(" + std::to_string(i) + ")"), i == 5) << i;
  }
  EXPECT_TRUE(D().At("Frame2(0)").visible);
  EXPECT_FALSE(D().At("Frame2(1)").visible);
  EXPECT_FALSE(D().At("frmBAE").visible);
  for (const char* off : {"silgTechNum", "silgLayNum", "cboBearbeitung", "cboStrategie(0)", "cboTeilerY(1)",
                          "cmdBearbeitung(0)", "cmdPrivatDaten(1)", "sidbGTiefeVorn"})
    EXPECT_FALSE(D().At(off).enabled) << off;
  EXPECT_EQ(D().At("sidbGTiefeVorn").backColor, kBackButtonFace);
  EXPECT_EQ(D().Selection("cboTeilerY(0)"), -1);
  EXPECT_FALSE(D().At("sidbTeilZust(1)").visible);
  // The number does not switch the layout here.
  D().SetValue("silgTechNum", 4);
  EXPECT_TRUE(D().At("Frame2(0)").visible);
}

TEST_F(StlZudidaDefaultsTest, SpeichernWritesTheFileWhichLoadsBackAndAbbrechenGivesUp) {
  TechnoStlZudidaDefFormLoad();
  const TechnoRecord factory = gTechnoDefaultStlTurn;
  for (int i = 0; i < 8; ++i) D().SetChecked("chkRelVor(" + std::to_string(i) + ")", i == 0 || i == 2);
  // Cut to 7 at offset 6; rounding would give 8.
  D().SetValue("sidbNewVG(0)", 7.6);
  ASSERT_TRUE(TechnoStlZudidaDefSave());
  const std::string bytes = Slurp(File());
  ASSERT_EQ(bytes.size(), 192u);
  int16_t relays = 0;
  std::memcpy(&relays, bytes.data() + 12, 2);
  EXPECT_EQ(relays, 250);
  int16_t feedWhole = 0;
  std::memcpy(&feedWhole, bytes.data() + 6, 2);
  EXPECT_EQ(feedWhole, 7);
  // The defaults column keeps what this window cannot change.
  EXPECT_EQ(gTechnoDefaultStlTurn.layer, factory.layer);
  EXPECT_EQ(gTechnoDefaultStlTurn.zZeroShift, factory.zZeroShift);
  EXPECT_EQ(gTechnoDefaultStlTurn.stlRoughStrategy, factory.stlRoughStrategy);
  const Bytes saved = BytesOf(gTechnoDefaultStlTurn);
  EXPECT_EQ(std::string(saved.begin(), saved.end()), bytes);
  TechnoStlZudidaDefFormLoad();
  // Loading sets the overlap field (offset 86) of every default, as always.
  TechnoRecord expected = gTechnoDefaultStlTurn;
  // Builds the expectation from the saved bytes and takes over just the field that loading sets,
  // so a difference in another field still fails.
  std::memcpy(&expected, saved.data(), saved.size());
  expected.overlapFactor = gTechnoDefaultStlTurn.overlapFactor;
  EXPECT_EQ(BytesOf(gTechnoDefaultStlTurn), BytesOf(expected));
  EXPECT_TRUE(D().Checked("chkRelVor(2)"));
  EXPECT_FALSE(D().Checked("chkRelVor(6)"));

  // "Abbrechen" after a change puts the record back; nothing is written.
  D().SetValue("sidbSichAb", 9);
  TechnoStlZudidaDefCancel();
  EXPECT_EQ(BytesOf(gTechnoDefaultStlTurn), BytesOf(expected));
  EXPECT_EQ(Slurp(File()), bytes);
}

TEST_F(StlZudidaDefaultsTest, ARefusedValueKeepsTheWindowOpenAndTheFileWhole) {
  TechnoStlZudidaDefFormLoad();
  // A complete file has to exist first, so that comparing its contents can show that the refused
  // save left it alone.
  ASSERT_TRUE(TechnoStlZudidaDefSave());
  const std::string before = Slurp(File());
  // Within the bounds of the field, but too large for the 16-bit whole feed.
  D().SetValue("sidbNewVG(0)", 99999.99);
  ui.boxes.clear();
  EXPECT_FALSE(TechnoStlZudidaDefSave());
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(D().focus, "sidbNewVG(0)");
  EXPECT_EQ(Slurp(File()), before);
}

}  // namespace
