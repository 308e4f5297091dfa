// The dispensing element dialog on its model: what a new element shows, the
// relay boxes on both masks, the depth-control statement, the field bounds,
// and OK on a full table.
#include <gtest/gtest.h>

#include <string>

#include "cam/techno/state.h"
#include "cam/techno/techno_add_dispense.h"
#include "core/records/techno_record.h"
#include "core/state.h"
#include "core/stores/record_slots.h"
#include "core/techno_state.h"
#include "machine/settings_names.h"
#include "techno_fixture.h"

namespace {

// Exercises the dispensing element dialog through its model, with a local AddTechnoRecord handed
// to each fill, click and lost-focus call. Filling carries the record's relay masks and
// depth-control flags to the boxes, while clicks and field exits carry changes back. The check
// behind OK works on the global element table instead. Setup mounts depth control and takes a
// factory record; teardown empties the table and resets its count to 1, because slots are used
// from index 1.
class DispenseDialogTest : public TechnoTest {
 protected:
  void SetUp() override {
    TechnoTest::SetUp();
    gDepthControlMounted = -1;
    record = MakeAddTechnoDefault();
  }
  void TearDown() override {
    gDepthControlMounted = 0;
    gAddTechnoCount = 1;
    gAddTechnoTable.assign(gAddTechnoTable.size(), AddTechnoRecord{});
    TechnoTest::TearDown();
  }
  static TechnoDialogModel& W() { return frmTechnoAddDispense; }
  bool Type(const char* field, double value) {
    W().SetValue(field, value);
    return TechnoAddDispenseFieldLostFocus(record, field);
  }
  AddTechnoRecord record;
};

TEST_F(DispenseDialogTest, ANewElementShowsTheFactoryRecord) {
  FillDispenseRelayChecks(record);
  EXPECT_EQ(W().Value("silgTechNummer"), 1);
  EXPECT_EQ(W().Value("silgSaugZeit"), 0);
  for (int i = 0; i < 6; ++i) {
    EXPECT_FALSE(W().Checked("chkDosRel(" + std::to_string(i) + ")")) << i;
    EXPECT_FALSE(W().Checked("chkSaugRel(" + std::to_string(i) + ")")) << i;
  }
  EXPECT_TRUE(W().At("chkRegeln").visible);
  EXPECT_FALSE(W().Checked("chkRegeln"));
  ExpectLines(W(), {"Label1(0) caption Gehört zu Technologie Nummer :", "Label1(1) caption Relais an Position :",
                    "Label1(2) caption Wartezeit :", "Label1(3) caption Relais nach Wartezeit :",
                    "chkDosRel(5) caption BAE", "chkSaugRel(4) caption 5", "chkRegeln caption Tiefenregelung",
                    "Command1(0) caption OK", "Command1(1) caption Abbrechen"});
  EXPECT_EQ(TechnoAddDispenseCaption(), "Zusatztechnologie");
}

TEST_F(DispenseDialogTest, TheBoxesShowAndWriteTheActiveLowMasks) {
  struct Case {
    int16_t mask;
    int checked;  // bit set of checked boxes 0..5
  };
  // A cleared bit means a checked box: 254 lacks bit 0, so box 0 is checked, and 223 = 255 - 32
  // lacks bit 5, so box 5 is. Mask 0 checks all six boxes, giving 63; bits 6 and 7 have no box
  // here.
  for (const Case& c : {Case{255, 0}, Case{254, 1}, Case{0, 63}, Case{223, 32}}) {
    record.relaysAtPosition = c.mask;
    record.relaysAfterWait = c.mask;
    FillDispenseRelayChecks(record);
    for (int i = 0; i < 6; ++i) {
      EXPECT_EQ(W().Checked("chkDosRel(" + std::to_string(i) + ")"), ((c.checked >> i) & 1) != 0) << c.mask << " " << i;
      EXPECT_EQ(W().Checked("chkSaugRel(" + std::to_string(i) + ")"), ((c.checked >> i) & 1) != 0) << c.mask << " " << i;
    }
  }
  record = MakeAddTechnoDefault();
  TechnoAddDispenseCheckClick(record, "chkDosRel(2)", 1);
  // Checking box 2 clears its bit, 255 - 4 = 251, and the other mask must stay at 255 because the
  // two rows of boxes write separate fields.
  EXPECT_EQ(record.relaysAtPosition, 251);
  EXPECT_EQ(record.relaysAfterWait, 255);
  TechnoAddDispenseCheckClick(record, "chkDosRel(2)", 0);
  EXPECT_EQ(record.relaysAtPosition, 255);
  TechnoAddDispenseCheckClick(record, "chkSaugRel(5)", 1);
  EXPECT_EQ(record.relaysAfterWait, 223);
}

TEST_F(DispenseDialogTest, DepthControlIsAStatementOnOrOff) {
  EXPECT_EQ(record.flags, 0);
  // Starts with both statement bits (2 and 4) and a higher bit set, to show that a click replaces
  // the whole field instead of switching single bits: the result is exactly 2 for on or 4 for off.
  record.flags = static_cast<int16_t>(0x0106);
  TechnoAddDispenseCheckClick(record, "chkRegeln", 1);
  EXPECT_EQ(record.flags, 2);
  TechnoAddDispenseCheckClick(record, "chkRegeln", 0);
  EXPECT_EQ(record.flags, 4);
  record.flags = 4;
  FillDispenseRelayChecks(record);
  EXPECT_FALSE(W().Checked("chkRegeln"));
  // Without depth control the box is hidden and disabled, its value kept.
  gDepthControlMounted = 0;
  // Checked by hand against flags of 0, so a fill that still wrote the value while depth control
  // is absent would clear the box and be noticed.
  W().SetChecked("chkRegeln", true);
  record.flags = 0;
  FillDispenseRelayChecks(record);
  EXPECT_FALSE(W().At("chkRegeln").visible);
  EXPECT_FALSE(W().At("chkRegeln").enabled);
  EXPECT_TRUE(W().Checked("chkRegeln"));
}

TEST_F(DispenseDialogTest, TheFieldsKeepTheirBounds) {
  struct Case {
    const char* field;
    double value;
    bool accepted;
  };
  // Both sides of each limit are tried, except that the wait time's lower limit is tested just
  // from below with -1. The technology number runs from 1 to 999.
  const Case cases[] = {{"silgTechNummer", 0, false},  {"silgTechNummer", 1000, false}, {"silgTechNummer", 999, true},
                        {"silgTechNummer", 1, true},   {"silgSaugZeit", -1, false},     {"silgSaugZeit", 1000, false},
                        {"silgSaugZeit", 999, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.field << " " << c.value);
    record = MakeAddTechnoDefault();
    // 7 and 3 are valid and differ from every value tried, so a refused entry that slipped into
    // the record can't pass for the kept one.
    record.technoNumber = 7;
    record.waitTime = 3;
    ui.boxes.clear();
    // Focus is emptied first so that finding the field's name there afterwards proves the refusal
    // sent the user back to it.
    W().focus.clear();
    EXPECT_EQ(Type(c.field, c.value), c.accepted);
    const int16_t stored = std::string(c.field) == "silgTechNummer" ? record.technoNumber : record.waitTime;
    const int16_t kept = std::string(c.field) == "silgTechNummer" ? 7 : 3;
    EXPECT_EQ(stored, c.accepted ? static_cast<int16_t>(c.value) : kept);
    EXPECT_EQ(ui.boxes.size(), c.accepted ? 0u : 1u);
    if (!c.accepted) {
      EXPECT_EQ(ui.boxes[0].prompt, "Zahleneingabe liegt außerhalb\ndes gültigen Bereichs !");
      EXPECT_EQ(W().focus, c.field);
    }
  }
}

TEST_F(DispenseDialogTest, AFullTableStoresNothing) {
  EXPECT_TRUE(TechnoAddDispenseOkChecks());
  gAddTechnoCount = kAddTechnoTableLimit;
  // A full count isn't enough for a refusal; the slots must be in use as well. Slot 0 is left out,
  // in line with the count of 1 that stands for an empty table.
  for (int16_t i = 1; i < gAddTechnoCount; ++i) gAddTechnoTable[static_cast<size_t>(i)].slotState = kSlotInUse;
  EXPECT_FALSE(TechnoAddDispenseOkChecks());
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].prompt, "Technologiespeicher voll !!");
  EXPECT_EQ(gAddTechnoCount, kAddTechnoTableLimit);
  // A freed slot is room again.
  gAddTechnoTable[17].slotState = kSlotFree;
  // The count still stands at the limit here, so the room comes from finding slot 17 free, not
  // from growing the table.
  EXPECT_TRUE(TechnoAddDispenseOkChecks());
}

}  // namespace
