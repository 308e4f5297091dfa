// OK and "Abbrechen" of the thread-milling and the dispensing element
// dialogs under their commands, on a real element store: the thread flag
// and the record stored with the marker, the standard dialog's number
// checks, a dispensing element appended, a free slot reused, a corrected
// element replaced, and a full table or "Abbrechen" leaving everything.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cam/techno/state.h"
#include "cam/techno/techno_add_dispense.h"
#include "cam/techno/techno_field_handlers.h"
#include "cam/techno/techno_gewinde.h"
#include "cam/techno/techno_rel7.h"
#include "command_script.h"
#include "core/records/byte_io.h"
#include "core/records/techno_record.h"
#include "core/state.h"
#include "core/stores/record_slots.h"
#include "core/techno_state.h"
#include "drawing/commands/state.h"
#include "drawing_fixture.h"
#include "techno_dialogs_fixture.h"
#include "machine/settings_names.h"
#include "startup/state.h"
#include "startup/techno_state.h"

namespace {

// Runs two commands against the real element store: "tool 1001" opens the thread dialog on an
// element of type 47, and "activate 1117" opens the dispensing dialog. One recorder serves both
// through the ElementDialogs port, with a window of its own for each: fill, the test's edits, then
// cancel or the OK checks. A technology lands in gTechnoTable and a dispensing element in
// gAddTechnoTable, and in both cases a marker in the element store refers to the slot by refIndex.
class ThreadDispenseOkTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    ResetTechnoDialogState();
    gTechnoDefaultMill = TechnoRecord{};
    gTechnoDefaultMill.feed = 10;
    gTechnoDefaultMill.safetyDistance = 300;
    // An unusual value that no edit touches, so finding it in the stored bytes shows that the
    // record started from these defaults.
    gTechnoDefaultMill.suctionRetract = 1234;
    gTechnoDefaultMill.machiningUnit = 5;
    gMachiningUnit = 5;
    gToolChangerOn = 0;
    // Created after the resets above, since it sets up the drawing area.
    script = std::make_unique<CommandScript>(ui);
    dialogScope = std::make_unique<ScopedPort<ElementDialogs>>(ElementDialogsPort(), &dialogs);
  }
  void TearDown() override {
    // The port points at the recorder and goes first, then the script, and only then the tables
    // they work on.
    dialogScope.reset();
    script.reset();
    gTechnoCount = 1;
    gTechnoTable.assign(gTechnoTable.size(), TechnoRecord{});
    // Like the technology table, this one starts at index 1, so a count of 1 is empty.
    gAddTechnoCount = 1;
    gAddTechnoTable.assign(gAddTechnoTable.size(), AddTechnoRecord{});
    gToolChangerOn = 0;
    ResetTechnoDialogState();
    DrawingTest::TearDown();
  }
  // A failed step ends only this helper, not the test that called it; the message names the line,
  // and the checks after it then fail too.
  void Run(std::initializer_list<std::string> lines) {
    std::vector<std::string> out;
    for (const std::string& line : lines) ASSERT_TRUE(script->Step(line, out)) << line;
  }
  // Element `part` picked and the new marker placed.
  void PlaceOn(int32_t part) { Run({"move 100 100", "hover", "pick " + std::to_string(part) + " 100 100", "click 100 100", "click 800 800"}); }
  // The marker picked: its dialog opens on it.
  void Reopen(int32_t marker) { Run({"pick " + std::to_string(marker) + " 800 800", "click 800 800"}); }
  // The leave-field handler is shared with the standard dialog; ThreadTechnoTarget makes it work
  // on the thread window.
  static void TypeThread(const char* field, double value) {
    frmTechnoGewinde.SetValue(field, value);
    TechnoFieldLostFocus(ThreadTechnoTarget(), field);
  }

  std::unique_ptr<CommandScript> script;
  // The number the dispensing window showed as it opened.
  double shownNumber = -1;
  // The OK checks are also the standard ones, given the thread window as argument. The lambda is
  // there because the recorder calls its checks without arguments.
  TechnoDialogRecorder dialogs{{PrepareThreadTechnoDialog, [] { return TechnoOkChecks(frmTechnoGewinde); }},
                               {[this] {
                                  FillDispenseRelayChecks(gEditAddTechno);
                                  // Read while the window is being filled, before the edits run,
                                  // so it is the number offered and not one entered by the test.
                                  shownNumber = frmTechnoAddDispense.Value("silgTechNummer");
                                },
                                TechnoAddDispenseOkChecks}};
  std::unique_ptr<ScopedPort<ElementDialogs>> dialogScope;
};

TEST_F(ThreadDispenseOkTest, AThreadTechnologyIsStoredWithItsFlag) {
  // Element type 47 is what makes the technology command choose frmTechnoGewinde; the last number
  // is the layer.
  Run({"append 47 100 100 300 300 2", "tool 1001"});
  dialogs.edit = [] {
    TypeThread("sidbTeilZust", 0.75);
    TypeThread("sidbRand", 0.2);
  };
  PlaceOn(1);
  ASSERT_EQ(dialogs.opened, 1);
  EXPECT_EQ(dialogs.form, "frmTechnoGewinde");
  ASSERT_TRUE(dialogs.okPassed);
  EXPECT_EQ(gElementCount, 3);
  const ElementRecord marker = CommandScript::Record(2);
  EXPECT_EQ(marker.type, kElTechnology);
  ASSERT_EQ(marker.refIndex, 1);
  uint8_t bytes[TechnoRecord::kSize];
  // Reads the flag and the retract value from fixed places in the encoded record, bytes 134 and
  // 116, so the test also holds the layout in place. Moving a field in the encoding breaks it even
  // if the struct still reads correctly.
  EncodeRecord(gTechnoTable[1], bytes);
  int16_t flag = 0;
  int32_t retract = 0;
  std::memcpy(&flag, bytes + 134, sizeof flag);
  std::memcpy(&retract, bytes + 116, sizeof retract);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(retract, 1234);
  // Stored in hundredths: 0.75 becomes 75 and 0.2 becomes 20.
  EXPECT_EQ(gTechnoTable[1].partialInfeed, 75);
  EXPECT_EQ(gTechnoTable[1].pocketEdge, 20);
  EXPECT_EQ(gTechnoTable[1].slotState, kSlotInUse);
}

TEST_F(ThreadDispenseOkTest, TheThreadDialogPassesTheStandardNumberChecks) {
  struct Case {
    const char* name;
    bool taken;
    bool cancel;
    bool stored;
    const char* message;
  };
  const Case cases[] = {
      {"a free number", false, false, true, nullptr},
      {"a taken number", true, false, false, "Diese Nummer ist\nbereits vorhanden !"},
      {"Abbrechen", false, true, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // SetUp runs once for the whole test, so each case empties the dialog state, both counts, the
    // table and the message boxes itself.
    ResetTechnoDialogState();
    gTechnoCount = 1;
    gTechnoTable.assign(gTechnoTable.size(), TechnoRecord{});
    gElementCount = 1;
    ui.boxes.clear();
    if (c.taken) {
      // Puts number 7 into slot 1, the number that each case types; only in this case does it
      // collide.
      gTechnoTable[1].number = 7;
      gTechnoTable[1].sortKey = 7;
      gTechnoTable[1].slotState = kSlotInUse;
      gTechnoCount = 2;
    }
    // Taken after the slot is filled, so it is 2 in the taken case and 1 otherwise. A stored
    // technology raises it by one.
    const int16_t count = gTechnoCount;
    Run({"append 47 100 100 300 300 2", "tool 1001"});
    dialogs.cancel = c.cancel;
    dialogs.edit = [] { TypeThread("silgEdit1(0)", 7); };
    PlaceOn(1);
    // The element itself makes the count 2; the marker, appended only when OK passes, makes it 3.
    EXPECT_EQ(gElementCount, c.stored ? 3 : 2);
    EXPECT_EQ(gTechnoCount, c.stored ? count + 1 : count);
    if (c.message != nullptr) {
      ASSERT_FALSE(ui.boxes.empty());
      EXPECT_EQ(ui.boxes.back().prompt, c.message);
      // A refused OK sends the user back to the number field.
      EXPECT_EQ(frmTechnoGewinde.focus, "silgEdit1(0)");
    }
  }
}

TEST_F(ThreadDispenseOkTest, ACorrectedThreadTechnologyTakesAnotherSlot) {
  Run({"append 47 100 100 300 300 2", "tool 1001"});
  // No edits here: the defaults alone pass the checks for a new thread technology.
  PlaceOn(1);
  ASSERT_TRUE(dialogs.okPassed);
  // Its own number is not "taken" by its old slot.
  dialogs.edit = [] { TypeThread("sidbGesZust", 3); };
  Reopen(2);
  ASSERT_EQ(dialogs.opened, 2);
  EXPECT_EQ(dialogs.form, "frmTechnoGewinde");
  EXPECT_TRUE(dialogs.okPassed);
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_EQ(CommandScript::Record(2).deleted, 1);
  // The old slot is only marked removed, which keeps it from being reused at once; the correction
  // therefore goes to slot 2.
  EXPECT_EQ(gTechnoTable[1].slotState, kSlotRemoved);
  ASSERT_EQ(CommandScript::Record(3).refIndex, 2);
  EXPECT_EQ(gTechnoTable[2].totalDepth, 300);
  // The thread flag has to survive the correction and not only the first OK.
  EXPECT_EQ(gTechnoTable[2].isThread, 1);
}

TEST_F(ThreadDispenseOkTest, ANewDispensingElementTakesAFreeSlot) {
  // Slots 1 to 3 exist and only slot 2 is free. The new element must take it and leave the count
  // at 4.
  gAddTechnoCount = 4;
  for (int16_t i = 1; i < 4; ++i) gAddTechnoTable[static_cast<size_t>(i)].slotState = kSlotInUse;
  gAddTechnoTable[2].slotState = kSlotFree;
  Run({"append 1 100 100 900 100 1", "activate 1117"});
  dialogs.edit = [] { TechnoAddDispenseCheckClick(gEditAddTechno, "chkDosRel(2)", 1); };
  PlaceOn(1);
  ASSERT_EQ(dialogs.opened, 1);
  // The offered number is 1 although the element goes to slot 2, so number and slot are separate
  // things.
  EXPECT_EQ(shownNumber, 1);
  ASSERT_TRUE(dialogs.okPassed);
  EXPECT_EQ(gElementCount, 3);
  const ElementRecord element = CommandScript::Record(2);
  EXPECT_EQ(element.type, kElAddTechnology);
  EXPECT_EQ(element.refIndex, 2);
  EXPECT_EQ(gAddTechnoTable[2].slotState, kSlotInUse);
  // A checked relay clears its bit: 255 without bit 2, which is worth 4, gives 251.
  EXPECT_EQ(gAddTechnoTable[2].relaysAtPosition, 251);
  EXPECT_EQ(gAddTechnoCount, 4);
  // Without a free slot the next one is taken.
  Run({"activate 1117"});
  PlaceOn(1);
  // Slots 1 to 3 are now all in use, so the element goes to slot 4 and the count grows to 5.
  EXPECT_EQ(CommandScript::Record(3).refIndex, 4);
  EXPECT_EQ(gAddTechnoCount, 5);
}

TEST_F(ThreadDispenseOkTest, ACorrectedDispensingElementIsReplaced) {
  Run({"append 1 100 100 900 100 1", "activate 1117"});
  PlaceOn(1);
  ASSERT_EQ(gElementCount, 3);
  dialogs.edit = [] {
    frmTechnoAddDispense.SetValue("silgSaugZeit", 12);
    TechnoAddDispenseFieldLostFocus(gEditAddTechno, "silgSaugZeit");
  };
  Reopen(2);
  ASSERT_TRUE(dialogs.okPassed);
  EXPECT_EQ(gElementCount, 4);
  const ElementRecord old = CommandScript::Record(2);
  EXPECT_EQ(old.deleted, 1);
  // The deleted element still owns slot 1, so undo can restore both. The slot is marked removed,
  // and the copy has to take slot 2.
  EXPECT_EQ(old.ownsRef, 1);
  EXPECT_EQ(gAddTechnoTable[1].slotState, kSlotRemoved);
  const ElementRecord copy = CommandScript::Record(3);
  EXPECT_EQ(copy.type, kElAddTechnology);
  EXPECT_EQ(copy.refIndex, 2);
  // The time is stored as typed, 12, without the factor of 100 that lengths get.
  EXPECT_EQ(gAddTechnoTable[2].waitTime, 12);
  EXPECT_EQ(gAddTechnoTable[2].slotState, kSlotInUse);
}

TEST_F(ThreadDispenseOkTest, CancelOrAFullTableChangesNothing) {
  Run({"append 1 100 100 900 100 1", "activate 1117"});
  PlaceOn(1);
  const int32_t elements = gElementCount;
  // Copied before the dialog is reopened, since the edit works on gEditAddTechno and must not
  // reach the table unless OK passes.
  const AddTechnoRecord stored = gAddTechnoTable[1];
  dialogs.cancel = true;
  dialogs.edit = [] { TechnoAddDispenseCheckClick(gEditAddTechno, "chkSaugRel(0)", 1); };
  Reopen(2);
  EXPECT_EQ(gElementCount, elements);
  EXPECT_EQ(CommandScript::Record(2).deleted, 0);
  EXPECT_EQ(std::memcmp(&stored, &gAddTechnoTable[1], sizeof stored), 0);

  dialogs.cancel = false;
  dialogs.edit = nullptr;
  // Raises the count to the limit and marks the slots below it as used, so there is neither a free
  // slot to reuse nor room to append.
  gAddTechnoCount = kAddTechnoTableLimit;
  for (int16_t i = 1; i < gAddTechnoCount; ++i) gAddTechnoTable[static_cast<size_t>(i)].slotState = kSlotInUse;
  // The entry at the limit itself is the one that an append without a limit check would write to;
  // comparing it afterwards shows that nothing did.
  const AddTechnoRecord last = gAddTechnoTable[kAddTechnoTableLimit];
  ui.boxes.clear();
  Run({"activate 1117"});
  PlaceOn(1);
  // The cancelled session did not touch this flag, so false here comes from the refused OK itself.
  EXPECT_FALSE(dialogs.okPassed);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].prompt, "Technologiespeicher voll !!");
  // The line and its first element are still the only ones: the refused dialog appended no marker.
  EXPECT_EQ(gElementCount, elements);
  EXPECT_EQ(gAddTechnoCount, kAddTechnoTableLimit);
  EXPECT_EQ(std::memcmp(&last, &gAddTechnoTable[kAddTechnoTableLimit], sizeof last), 0);
}

}  // namespace
