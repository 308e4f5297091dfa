// The turning technology dialog on its model: the load by machine kind, the
// standard threads, the field checks where turning differs, and OK's
// thread-size check; and the turning stock window's logic.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "cam/techno/state.h"
#include "cam/techno/techno_zudida.h"
#include "cam/techno/turning_stock.h"
#include "core/records/techno_record.h"
#include "core/state.h"
#include "core/techno_state.h"
#include "files/state.h"
#include "machine/settings_names.h"
#include "startup/state.h"
#include "techno_fixture.h"

namespace {

// Compared character for character with the message box's prompt, so the line break inside the
// text has to match as well.
constexpr const char* kOutOfRange = "Zahleneingabe liegt außerhalb\ndes gültigen Bereichs !";

// Drives the dialog without a window. Type puts a value into the global model frmTechnoZudida and
// then reports the field as left, and the tests read the result from gEditTechno, from the model
// and from the recorded message boxes. The record, the flags and the model are globals shared by
// all steps of a test, so earlier steps colour later ones unless a test sets them again.
class TurningDialogTest : public TechnoTest {
 protected:
  void SetUp() override {
    TechnoTest::SetUp();
    // This flag stays on throughout the fixture. The machine kind is a second flag,
    // gMachineIsLathe, which the tests switch themselves, so the turning dialog is also tried on a
    // machine that is no lathe.
    gLatheMode = -1;
    gEditTechno = StandardRecord(5, 1);
    // Travel per step counts in hundredths of a millimetre: 10.00 mm is 1000 hundredths, and 1000
    // / 2.5 gives the 400 steps expected further down.
    gAxisTravelPerStep[3] = 2.5f;
    TechnoZudidaFormLoad();
  }
  // The flags are globals that outlive the test object. Left at -1 they would carry the turning
  // setup into whatever test runs next.
  void TearDown() override {
    gLatheMode = 0;
    gMachineIsLathe = 0;
    TechnoTest::TearDown();
  }
  // The value is set first because the lost-focus check reads it from the model. A refused value
  // therefore stays in the field while the record keeps its old content.
  static FieldOutcome Type(const char* field, double value) {
    frmTechnoZudida.SetValue(field, value);
    return TechnoZudidaFieldLostFocus(field);
  }
  static TechnoDialogModel& W() { return frmTechnoZudida; }
};

// Both passes load the same global model, the lathe first. The second load has to replace the
// three tabs, the number bounds and the captions of the first, not add to them.
TEST_F(TurningDialogTest, TheLoadFollowsTheMachineKind) {
  struct Case {
    int16_t lathe;
    std::vector<std::string> tabs;
    double numberMin, numberMax;
    const char* toolRow;
    const char* zeroRow;
  };
  const Case cases[] = {
      {-1, {"Bearbeitung", "Steuerung", "Mindermengen-Dosierung"}, 1, 999, "Werkzeugbreite :",
       "X-Nullpunkt verschieben :"},
      {0,
       {"Bearbeitung", "Eintauchen", "Steuerung", "Mindermengen-Dosierung", "Punkt-/Bahn-Dosierung"},
       0,
       1999,
       "Werkzeugdurchmesser :",
       "Z-Nullpunkt verschieben :"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lathe);
    gMachineIsLathe = c.lathe;
    TechnoZudidaFormLoad();
    EXPECT_EQ(W().Items("TabStrip1"), c.tabs);
    EXPECT_EQ(W().Selection("TabStrip1"), 0);
    EXPECT_EQ(W().At("silgEdit1(0)").minimum, c.numberMin);
    EXPECT_EQ(W().At("silgEdit1(0)").maximum, c.numberMax);
    EXPECT_EQ(W().Caption("Label1(9)"), c.toolRow);
    EXPECT_EQ(W().Caption("Label1(14)"), c.zeroRow);
    EXPECT_EQ(TechnoZudidaCaption(), "Technologie Radeza");
    // These states are the same for both machine kinds, which is why they stand outside the case
    // table.
    ExpectLines(W(), {"fraTabStrip(0) visible 1", "fraTabStrip(1) visible 0", "frmBAE visible 1",
                      "frmBAE enabled 0", "sidbEdit2 enabled 0", "fraTabStrip(3) enabled 0",
                      "chkEinVorOffen(0) enabled 0", "lblUnit(16) caption [*55 ms]",
                      "lblUnit(17) caption [*55 ms]", "lblUnit(18) caption [%]", "lblUnit(19) caption [Volt]",
                      "silgEdit2(0) visible 0"});
    // The lower bound matters to the refusal test, where 0.19 lies one hundredth below it.
    EXPECT_DOUBLE_EQ(W().At("sidbEdit1(0)").minimum, 0.2);
    EXPECT_EQ(W().At("silgToolNum").maximum, 20);
    // Eighteen entries make 17 the highest index, the one the thread test uses for its largest
    // thread.
    EXPECT_EQ(W().Items("Combo3").size(), 18u);
  }
}

// Choosing a row is enough to write the record, no field has to be left. For a thread zZeroShift
// carries the radius, so row 10 gives pitch 1.50 mm, depth 0.92 mm and radius 5.00 mm as 150, 92
// and 500.
TEST_F(TurningDialogTest, AStandardThreadWritesPitchDepthRadiusAndInfeed) {
  struct Case {
    int16_t lathe;
    int index;
    int16_t pitch;
    int32_t depth, radius, infeed;
  };
  // Row 1 appears with both machine kinds because its infeed differs: 5 on a lathe, 10 otherwise.
  // The deep row 17 gets 10 on a lathe too, so the smaller infeed belongs to the shallow thread
  // and not to the lathe as such.
  const Case cases[] = {
      {0, 10, 150, 92, 500, 10},
      {-1, 1, 25, 15, 60, 5},
      {0, 1, 25, 15, 60, 10},
      {-1, 17, 450, 276, 2100, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    gMachineIsLathe = c.lathe;
    // Clearing the choice first makes each selection a real change. The second and third case both
    // pick row 1, and without this step the third would choose the row already chosen.
    W().Select("Combo3", -1);
    W().Select("Combo3", c.index);
    EXPECT_EQ(gEditTechno.threadPitch, c.pitch);
    EXPECT_EQ(gEditTechno.totalDepth, c.depth);
    EXPECT_EQ(gEditTechno.zZeroShift, c.radius);
    EXPECT_EQ(gEditTechno.partialInfeed, c.infeed);
    // The fields show millimetres while the record holds hundredths, so a depth of 92 must read
    // 0.92.
    EXPECT_DOUBLE_EQ(W().Value("sidbEdit1(2)"), c.depth / 100.0);
    EXPECT_DOUBLE_EQ(W().Value("sidbEdit1(6)"), c.radius / 100.0);
  }
  // Holds for the last case of the table, row 17; reordering the cases changes the expected text.
  EXPECT_EQ(W().SelectedText("Combo3"), "M42     04.50");
}

TEST_F(TurningDialogTest, FieldsStoreInTheRecordsUnits) {
  // Exactly one of the two member pointers is set per case, by the width of the record member. The
  // other is nullptr, and the check below picks by i32.
  struct Case {
    const char* field;
    double value;
    int32_t TechnoRecord::*i32;
    int16_t TechnoRecord::*i16;
    int32_t expected;
  };
  // Several rows pin down the rounding. 0.29 * 100 falls just short of 29 in binary floating
  // point, so cutting it off would store 28. For the U position 10.01 mm is 400.4 steps and
  // becomes 400, while 10.02 mm is 400.8 and becomes 401. The feed behaves differently: 12.7 drops
  // to 12, yet 0.5 is lifted to 1 instead of falling to 0. The helix percentage is stored as its
  // complement, 100 - 4 = 96, and the count as one less, so 0 gives -1.
  const Case cases[] = {
      {"sidbEdit1(0)", 0.29, &TechnoRecord::safetyDistance, nullptr, 29},
      {"sidbEdit3(0)", 10.00, nullptr, &TechnoRecord::uStartPosition, 400},
      {"sidbEdit3(0)", 10.01, nullptr, &TechnoRecord::uStartPosition, 400},
      {"sidbEdit3(0)", 10.02, nullptr, &TechnoRecord::uStartPosition, 401},
      {"silgEdit2(2)", 5, nullptr, &TechnoRecord::uCountMinusOne, 4},
      {"silgEdit2(2)", 0, nullptr, &TechnoRecord::uCountMinusOne, -1},
      {"silgEdit2(1)", 1200, nullptr, &TechnoRecord::uAxisRpm, 1200},
      {"silgHelixRadPercent", 4, nullptr, &TechnoRecord::helixRadiusPercent, 96},
      {"sidbEdit1(8)", 0.5, nullptr, &TechnoRecord::overlapFactor, 50},
      {"sidbEdit1(9)", 45, nullptr, &TechnoRecord::pocketAngle, 4500},
      {"silgToolNum", 7, nullptr, &TechnoRecord::toolNumber, 7},
      {"sidbNewVG", 12.7, nullptr, &TechnoRecord::feedWhole, 12},
      {"sidbNewVG", 0.5, nullptr, &TechnoRecord::feedWhole, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + std::to_string(c.value));
    // An assertion and not an expectation, because the record member says nothing about the
    // conversion if the value was not stored.
    ASSERT_EQ(Type(c.field, c.value), FieldOutcome::Stored);
    EXPECT_EQ(c.i32 ? gEditTechno.*c.i32 : gEditTechno.*c.i16, c.expected);
  }
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(TurningDialogTest, RefusedValuesKeepTheRecordAndAskTheFocusBack) {
  struct Case {
    const char* field;
    double value;
  };
  // Beyond the bounds, a step past them, and converted values that have no
  // 16-bit place in the record.
  const Case cases[] = {
      {"sidbEdit1(0)", 0.19}, {"sidbEdit1(7)", 100}, {"silgEdit2(1)", 40000}, {"silgEdit2(2)", 1200},
      {"silgToolNum", 21},    {"sidbEdit3(0)", 900}, {"silgEdit3(0)", 1000},  {"sidbSpindelRPM", 999},
  };
  // The tiny factor makes the step count the reason for refusing sidbEdit3(0).
  gAxisTravelPerStep[3] = 0.01f;  // 900 mm is 9 000 000 steps
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    // The copy is compared over the whole record, so a refusal that wrote some other member than
    // the field's own would show as well.
    const TechnoRecord before = gEditTechno;
    // Emptied per case, since the check below wants exactly one box for this value.
    ui.boxes.clear();
    EXPECT_EQ(Type(c.field, c.value), FieldOutcome::Refused);
    EXPECT_EQ(std::memcmp(&before, &gEditTechno, sizeof before), 0);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].prompt, kOutOfRange);
    EXPECT_EQ(ui.boxes[0].title, "talvo75 Fehler");
    EXPECT_EQ(W().focus, c.field);
    EXPECT_DOUBLE_EQ(W().Value(c.field), c.value) << "the field keeps what was typed";
  }
  // No U axis factor: no position to store.
  gAxisTravelPerStep[3] = 0;
  EXPECT_EQ(Type("sidbEdit3(1)", 5), FieldOutcome::Refused);
}

// A new depth caps both smaller steps. With 2.0 mm, stored as 200, an infeed of 300 and a first
// step of 300 both come down to 200, while a first step of 50 is below the cap and stays.
TEST_F(TurningDialogTest, TheTotalDepthClipsInfeedAndFirstStep) {
  struct Case {
    int16_t number;
    int32_t infeed, firstStep;
    double depth;
    int32_t infeedAfter, firstStepAfter;
  };
  const Case cases[] = {
      {5, 300, 300, 2.0, 200, 200},  // both above the new depth
      {5, 0, 50, 2.0, 200, 50},      // an infeed of 0 takes the depth
      {1, 0, 50, 2.0, 0, 50},        // except for the first technology
      {1, 500, 50, 2.0, 200, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    // Has to come before the record members are set, because choosing a thread writes the infeed
    // itself and would overwrite the case's value. It also gives the depth entry a selection to
    // clear, which is checked as -1 below.
    W().Select("Combo3", 3);
    gEditTechno.number = c.number;
    gEditTechno.partialInfeed = c.infeed;
    gEditTechno.firstStepDepth = c.firstStep;
    ASSERT_EQ(Type("sidbEdit1(2)", c.depth), FieldOutcome::Stored);
    EXPECT_EQ(gEditTechno.totalDepth, 200);
    EXPECT_EQ(gEditTechno.partialInfeed, c.infeedAfter);
    EXPECT_EQ(gEditTechno.firstStepDepth, c.firstStepAfter);
    EXPECT_EQ(W().Selection("Combo3"), -1);
    // The infeed field's upper bound moves with the depth, so a later infeed above 2.0 mm is out
    // of its range.
    EXPECT_DOUBLE_EQ(W().At("sidbEdit1(3)").maximum, 2.0);
  }
}

// The depth follows at about 0.61 times the pitch: 1.5 mm gives 0.92 mm and 1.25 mm gives 0.76 mm.
// The rule applies while a row of Combo3 is selected.
TEST_F(TurningDialogTest, APitchGivesTheThreadDepthOnlyWithAStandardThreadChosen) {
  W().Select("Combo3", 5);
  ASSERT_EQ(Type("sidbEdit1(7)", 1.5), FieldOutcome::Stored);
  EXPECT_EQ(gEditTechno.threadPitch, 150);
  EXPECT_EQ(gEditTechno.totalDepth, 92);
  EXPECT_DOUBLE_EQ(W().Value("sidbEdit1(2)"), 0.92);
  // Storing a pitch drops the standard thread, as the pitch no longer has to match it. The row
  // must be chosen again before the next pitch can change the depth; the last entry below skips
  // that and leaves it at 76.
  EXPECT_EQ(W().Selection("Combo3"), -1);
  W().Select("Combo3", 5);
  ASSERT_EQ(Type("sidbEdit1(7)", 1.25), FieldOutcome::Stored);
  EXPECT_EQ(gEditTechno.totalDepth, 76);
  // Without a standard thread the depth stays.
  ASSERT_EQ(Type("sidbEdit1(7)", 3), FieldOutcome::Stored);
  EXPECT_EQ(gEditTechno.threadPitch, 300);
  EXPECT_EQ(gEditTechno.totalDepth, 76);
}

// The same input means two things. On a lathe 3 is a width of 3 mm; elsewhere, with a tool
// changer, it is the number of a tool in the table.
TEST_F(TurningDialogTest, ALatheToolRowHoldsTheWidthAndLeavesThePocketEdge) {
  gToolChangerOn = -1;
  // Radius 150 gives tool 3 a diameter of 300, the same figure as a width of 3 mm. The diameter
  // alone cannot tell the two meanings apart, so the pocket edge and the tool number have to.
  gToolTable[3].radius = 150;
  gEditTechno.pocketEdge = 900;
  gMachineIsLathe = -1;
  ASSERT_EQ(Type("sidbEdit1(1)", 3), FieldOutcome::Stored);
  EXPECT_EQ(gEditTechno.toolDiameter, 300) << "3 mm wide, not tool 3";
  EXPECT_EQ(gEditTechno.pocketEdge, 900);
  gMachineIsLathe = 0;
  ASSERT_EQ(Type("sidbEdit1(1)", 3), FieldOutcome::Stored);
  EXPECT_EQ(gEditTechno.toolNumber, 3);
  EXPECT_EQ(gEditTechno.toolDiameter, 300);
  // Off the lathe the pocket edge follows the diameter, replacing the 900 that the lathe pass
  // kept.
  EXPECT_EQ(gEditTechno.pocketEdge, 300);
}

TEST_F(TurningDialogTest, OkRefusesAThreadWithoutSizeAndTouchesNothing) {
  folders.CopyProgramDataFile("talvo75.err");
  gEditTechno.machiningKind = 16;
  // For kind 16 this member is the thread's radius, shown in sidbEdit1(6). Zero means no size was
  // given, and the focus goes to that field.
  gEditTechno.zZeroShift = 0;
  const int16_t count = gTechnoCount;
  EXPECT_FALSE(TechnoZudidaOkChecks());
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].prompt, "Keine Gewindegröße angegeben.");
  EXPECT_EQ(ui.boxes[0].title, "talvo75 Fehler");
  EXPECT_EQ(W().focus, "sidbEdit1(6)");
  EXPECT_EQ(gTechnoCount, count);
  // The same record with a radius of 5.00 mm passes, which shows that the size was the sole ground
  // for the refusal.
  gEditTechno.zZeroShift = 500;
  EXPECT_TRUE(TechnoZudidaOkChecks());
}

TEST_F(TurningDialogTest, OkRefusesAKeyInUse) {
  struct Case {
    int16_t number, layer, key;
    const char* message;
  };
  // The wording depends on the number: number 0 is reported together with its layer, while 1500
  // gets the general message.
  const Case cases[] = {
      {0, 3, 3000, "Nummer 0 ist in diesem\nLayer bereits vorhanden !"},
      {1500, 1, 10500, "Diese Nummer ist\nbereits vorhanden !"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    ui.boxes.clear();
    AddUsedTechnology(c.key);
    // The saved copy is taken before number, layer and key change. Taken afterwards it would equal
    // the edited record, and the changed key could not be told from the one the technology had
    // before.
    gEditTechnoSaved = gEditTechno;
    gEditTechno.number = c.number;
    gEditTechno.layer = c.layer;
    gEditTechno.sortKey = c.key;
    EXPECT_FALSE(TechnoZudidaOkChecks());
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].prompt, c.message);
    EXPECT_EQ(W().focus, "silgEdit1(0)");
  }
}

// ---- The turning stock window.

class TurningStockTest : public TechnoTest {
 protected:
  // Each test gets a freshly built model. FormLoad and Activate are left to the tests, because the
  // load depends on gMachineIsLathe, which has to be set first.
  void SetUp() override {
    TechnoTest::SetUp();
    w = MakeDrehRadModel();
  }
  void TearDown() override {
    gMachineIsLathe = 0;
    TechnoTest::TearDown();
  }
  // Owned by the fixture and passed to each DrehRad function, so a test can hold a second window's
  // model beside it.
  TechnoDialogModel w;
};

// The fields take diameters and the globals hold radii in hundredths. 25.01 mm is 2501, and half
// of that, 1250.5, is cut to 1250; 25.02 mm gives an even 1251. The length is not halved, so 120
// becomes 12000.
TEST_F(TurningStockTest, OkKeepsRadiiHalvedTowardZero) {
  gMachineIsLathe = -1;
  DrehRadFormLoad(w);
  DrehRadActivate(w, 32000);
  struct Case {
    double outer, length, inner;
    int32_t outerRadius, stockLength, innerRadius;
  };
  const Case cases[] = {{25.01, 120, 10.01, 1250, 12000, 500}, {25.02, 0.29, 0, 1251, 29, 0}};
  for (const Case& c : cases) {
    w.SetValue("sidbEdit1(0)", c.outer);
    w.SetValue("sidbEdit1(1)", c.length);
    w.SetValue("sidbEdit1(2)", c.inner);
    DrehRadOk(w);
    EXPECT_EQ(gStockOuterRadius, c.outerRadius);
    EXPECT_EQ(gStockLength, c.stockLength);
    EXPECT_EQ(gStockInnerRadius, c.innerRadius);
  }
}

TEST_F(TurningStockTest, ActivateShowsDefaultsAndTheLengthLimitWithoutStoring) {
  gMachineIsLathe = -1;
  DrehRadFormLoad(w);
  DrehRadActivate(w, 32000);
  // With nothing stored yet the fields fall back to 20 and 100 instead of showing zeros.
  EXPECT_DOUBLE_EQ(w.Value("sidbEdit1(0)"), 20);
  EXPECT_DOUBLE_EQ(w.Value("sidbEdit1(1)"), 100);
  EXPECT_DOUBLE_EQ(w.At("sidbEdit1(1)").maximum, 250);
  EXPECT_EQ(w.focus, "sidbEdit1(0)");
  EXPECT_EQ(gStockOuterRadius, 0) << "only OK stores";
  EXPECT_EQ(gStockLength, 0);
  // 300 mm is longer than the 250 mm the field allows. The display is cut, but the stored length
  // must stay 30000 because showing the window stores nothing.
  gStockLength = 30000;
  gStockOuterRadius = 2000;
  gStockInnerRadius = 500;
  DrehRadActivate(w, 32000);
  EXPECT_DOUBLE_EQ(w.Value("sidbEdit1(1)"), 250) << "cut to the limit";
  // The radius is doubled again for display: 2000 is a diameter of 40 mm, and the inner 500 one of
  // 10 mm.
  EXPECT_DOUBLE_EQ(w.Value("sidbEdit1(0)"), 40);
  EXPECT_DOUBLE_EQ(w.Value("sidbEdit1(2)"), 10);
  EXPECT_EQ(gStockLength, 30000);
  // The axis along the height.
  EXPECT_EQ(TurningAxisExtent(1, 32000, 20000), 20000);
  // Axis 0 takes the first extent, axis 1 the second, both unchanged.
  EXPECT_EQ(TurningAxisExtent(0, 32000, 20000), 32000);
}

TEST_F(TurningStockTest, AMachineThatIsNoLatheHasTwoRowsAndNoBore) {
  // The flag is read during the load, so it is set inside the lambda just before it and switched
  // off again for the second model.
  const DrehRadGeometry lathe = [&] {
    gMachineIsLathe = -1;
    return DrehRadFormLoad(w);
  }();
  gMachineIsLathe = 0;
  TechnoDialogModel other = MakeDrehRadModel();
  const DrehRadGeometry mill = DrehRadFormLoad(other);
  EXPECT_EQ(lathe.buttonsTop, 855 + 255 + 150);
  // Without the bore row everything below moves up by one row height of 360, and the window
  // shrinks by the same amount.
  EXPECT_EQ(mill.buttonsTop, lathe.buttonsTop - 360);
  EXPECT_EQ(mill.innerHeight, lathe.innerHeight - 360);
  EXPECT_FALSE(other.At("sidbEdit1(2)").visible);
  EXPECT_FALSE(other.At("Label1(2)").visible);
  // A bore left over from lathe work. As the row is hidden the user could not clear it, so OK has
  // to store 0 in place of the 700.
  gStockInnerRadius = 700;
  DrehRadActivate(other, 32000);
  DrehRadOk(other);
  EXPECT_EQ(gStockInnerRadius, 0);
  EXPECT_EQ(other.Caption("Label1(1)"), "Länge:");
}

TEST_F(TurningStockTest, OutOfRangeValuesSayWhichAndKeepTheFocus) {
  gMachineIsLathe = -1;
  DrehRadFormLoad(w);
  DrehRadActivate(w, 32000);
  struct Case {
    int index;
    double value;
    const char* message;
  };
  // 250.01 is one hundredth past the limit that Activate set for the length. Both diameters, outer
  // and inner, share one message, so the focus is what shows which field was meant.
  const Case cases[] = {
      {0, 0.01, "Durchmesser liegt außerhalb des gültigen Bereiches !!"},
      {1, 250.01, "Länge liegt außerhalb des gültigen Bereiches !!"},
      {2, 999.99, "Durchmesser liegt außerhalb des gültigen Bereiches !!"},
  };
  for (const Case& c : cases) {
    ui.boxes.clear();
    // Activate already puts the focus on sidbEdit1(0). Without clearing it the first case would
    // pass even if the refusal set no focus.
    w.focus.clear();
    w.SetValue(DrehRadField(c.index), c.value);
    EXPECT_FALSE(DrehRadFieldLostFocus(w, c.index));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].prompt, c.message);
    EXPECT_EQ(ui.boxes[0].flags, 0);
    EXPECT_EQ(w.focus, DrehRadField(c.index));
  }
  // The limit itself is still valid; the range includes its upper end.
  w.SetValue("sidbEdit1(1)", 250);
  EXPECT_TRUE(DrehRadFieldLostFocus(w, 1));
}

}  // namespace
