// The STL milling technology dialog under the technology command on an STL
// zone of a milling drawing built in code: the new technology starts from
// the STL milling defaults, OK stores it with its marker, the drawing saved
// and loaded gives back the same 192 bytes, a correction replaces marker and
// slot and undo brings the old state back; a stopping check, "Abbrechen" and
// a taken number store nothing.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cam/techno/state.h"
#include "cam/techno/techno_rel7.h"
#include "cam/techno/techno_stl.h"
#include "command_script.h"
#include "core/records/byte_io.h"
#include "core/records/techno_record.h"
#include "core/state.h"
#include "core/stores/record_slots.h"
#include "core/stores/stores.h"
#include "core/stores/undo_point.h"
#include "core/techno_state.h"
#include "drawing/commands/state.h"
#include "drawing_fixture.h"
#include "techno_dialogs_fixture.h"
#include "machine/settings_names.h"
#include "startup/techno_state.h"
#include "stl_zone_drawing_test.h"
#include "files/drawing_file.h"
#include "files/drawing_load.h"
#include "startup/state.h"
#include "support/test_folders.h"

namespace {

using Bytes = std::array<uint8_t, TechnoRecord::kSize>;

// Turns a record into its encoded bytes, so that two records compare as whole arrays and a
// difference in a field that no test names still shows.
Bytes BytesOf(const TechnoRecord& r) {
  Bytes b{};
  EncodeRecord(r, b.data());
  return b;
}

// Runs the technology command on STL zones with the milling dialog. The script feeds the command
// its picks and clicks; the command asks the ElementDialogs port for the dialog, and the recorder
// behind that port fills frmTechnoSTL, applies the test's edits and runs TechnoStlOkChecks. The
// tests then read the outcome from the element store, gTechnoTable and the message boxes.
class StlOkTest : public StlZoneDrawingTest {
 protected:
  void SetUp() override {
    StlZoneDrawingTest::SetUp();
    // Mode 0 leads the command to frmTechnoSTL; the turning tests set -1 and get the other STL
    // window.
    gLatheMode = 0;
    ResetTechnoDialogState();
    gTechnoDefaultStlMill = TechnoRecord{};
    gTechnoDefaultStlMill.feed = 5;
    // Differs from feed on purpose of the check on atOpening: a finish feed of 4 there can only be
    // told apart from the roughing feed because the two values are unequal.
    gTechnoDefaultStlMill.stlFinishFeed = 4;
    gTechnoDefaultStlMill.safetyDistance = 500;
    gTechnoDefaultStlMill.relaysBefore = gTechnoDefaultStlMill.relaysAfter = 223;
    gTechnoDefaultStlMill.intervalRelaysBefore = gTechnoDefaultStlMill.intervalRelaysAfter = 255;
    gTechnoDefaultStlMill.databaseRecordId = gTechnoDefaultStlMill.stlFinishDatabaseRecordId = -1;
    gMachiningUnit = 0;
    gToolChangerOn = 0;
    OpenTriangleStore();
    // Comes after the base SetUp and the resets, because creating the script sets up the drawing
    // area, which a later reset would undo.
    script = std::make_unique<CommandScript>(ui);
    dialogScope = std::make_unique<ScopedPort<ElementDialogs>>(ElementDialogsPort(), &dialogs);
  }
  void TearDown() override {
    // The port holds a pointer to dialogs, so it is released first, before the script and the
    // state behind the command go.
    dialogScope.reset();
    script.reset();
    // Entries start at index 1, so a count of 1 means an empty table. The assign keeps the table's
    // size and only clears its contents.
    gTechnoCount = 1;
    gTechnoTable.assign(gTechnoTable.size(), TechnoRecord{});
    ResetTechnoDialogState();
    StlZoneDrawingTest::TearDown();
  }
  // Enters a number as a user does: the value alone is not enough, the leave-field handler has to
  // run on it as well.
  static void Type(const char* field, double value) {
    frmTechnoSTL.SetValue(field, value);
    StlFieldLostFocus(StlTechnoTarget(), field);
  }
  // Both passes of a new user's technology.
  static void FillBothPasses() {
    // Lengths are typed in units and stored in hundredths: 6 becomes 600, 4 becomes 400, 0.5
    // becomes 50. No partial infeed is typed for the second pass, and the test expects it to equal
    // that pass's total, 50.
    Type("sidbWerkzDurchm(0)", 6);
    Type("sidbGesZust(0)", 4);
    Type("sidbTeilZust(0)", 1);
    Type("sidbWerkzDurchm(1)", 6);
    Type("sidbGesZust(1)", 0.5);
    // The divider is the list index plus one, so entry 3 is stored as 4, while the strategy is
    // stored as the index itself.
    frmTechnoSTL.Select("cboTeilerX(1)", 3);
    frmTechnoSTL.Select("cboStrategie(0)", 1);
  }

  TechnoDialogRecorder dialogs{{PrepareStlTechnoDialog, TechnoStlOkChecks}};
  std::unique_ptr<ScopedPort<ElementDialogs>> dialogScope;
};

TEST_F(StlOkTest, AnStlZoneGetsItsTechnologyWhichSurvivesSavingAndIsCorrectedWithUndo) {
  // The zone becomes element 1 and the marker element 2. gElementCount is one past the last
  // element, hence 3 after OK.
  AppendZone(100, 100, 300, 300);
  Run({"tool 1001"});
  dialogs.edit = FillBothPasses;
  PlaceOn(1);
  ASSERT_EQ(dialogs.opened, 1);
  EXPECT_EQ(dialogs.form, "frmTechnoSTL");
  EXPECT_EQ(dialogs.atOpening.targetKind, 3);
  EXPECT_FLOAT_EQ(dialogs.atOpening.stlFinishFeed, 4.0f) << "the STL milling defaults";
  ASSERT_TRUE(dialogs.okPassed);
  ASSERT_EQ(gElementCount, 3);
  EXPECT_EQ(CommandScript::Record(2).type, kElTechnology);
  ASSERT_EQ(CommandScript::Record(2).refIndex, 1);
  // A copy, not a reference: loading and correcting both write to the table, and the later
  // comparisons need the values from the first OK.
  const TechnoRecord stored = gTechnoTable[1];
  EXPECT_EQ(stored.toolDiameter, 600);
  EXPECT_EQ(stored.totalDepth, 400);
  EXPECT_EQ(stored.partialInfeed, 100);
  EXPECT_EQ(stored.stlFinishTotalDepth, 50);
  EXPECT_EQ(stored.stlFinishPartialInfeed, 50);
  EXPECT_EQ(stored.stlFinishStepDivider, 4);
  EXPECT_EQ(stored.stlRoughStrategy, 1);
  EXPECT_EQ(ui.panels[kPanelTitle], "TECHNOLOGIE");
  EXPECT_EQ(ui.panels[kPanelPrompt], "Teil wählen");

  // Saved and loaded, the technology is the same 192 bytes, and the marker
  // opens on them.
  ASSERT_EQ(CommandScript::Record(1).type, kElZoneStl);
  TestFolders folders;
  const std::string path = folders.root() + "/stl.zei";
  ui.boxes.clear();
  SaveCadDrawingFile(path, 0);
  ASSERT_TRUE(ui.boxes.empty()) << ui.boxes[0].prompt;
  // Without this step the comparison after loading could pass on the records still in memory
  // instead of those read from the file.
  ClearDrawingAfterFailedLoad();
  ASSERT_TRUE(LoadCadDrawingFile(path)) << (ui.boxes.empty() ? "" : ui.boxes[0].prompt);
  ASSERT_GE(gTechnoCount, 2);
  EXPECT_EQ(BytesOf(gTechnoTable[1]), BytesOf(stored));
  Run({"tool 1001"});
  dialogs.edit = [] { Type("sidbGesZust(0)", 3); };
  Reopen(2);
  ASSERT_EQ(dialogs.opened, 2);
  EXPECT_EQ(BytesOf(dialogs.atOpening), BytesOf(stored));
  ASSERT_TRUE(dialogs.okPassed);
  // The correction: the old marker deleted, its slot replaced, the new one appended.
  EXPECT_EQ(CommandScript::Record(2).deleted, 1);
  // The old slot is marked removed and not free, so the correction goes to slot 2 and undo can
  // still bring slot 1 back.
  EXPECT_EQ(gTechnoTable[1].slotState, kSlotRemoved);
  ASSERT_EQ(CommandScript::Record(3).refIndex, 2);
  EXPECT_EQ(gTechnoTable[2].totalDepth, 300);

  // Takes back the whole correction in one step: the count drops from 4 to 3, marker 2 is no
  // longer deleted, and slot 1 is in use with its old bytes.
  RestoreUndoPoint();
  EXPECT_EQ(gElementCount, 3) << "the new marker goes";
  EXPECT_EQ(CommandScript::Record(2).deleted, 0);
  EXPECT_EQ(gTechnoTable[1].slotState, kSlotInUse);
  EXPECT_EQ(BytesOf(gTechnoTable[1]), BytesOf(stored));
}

TEST_F(StlOkTest, NothingIsStoredForAStoppingCheckATakenNumberOrAbbrechen) {
  struct Case {
    const char* name;
    std::function<void()> edit;
    bool cancel;
    const char* message;
  };
  // The first case leaves the roughing diameter at the default of 0, which the check refuses. The
  // second is complete apart from number 1, which the technology stored before the loop already
  // has.
  const Case cases[] = {
      {"no roughing tool", [] { Type("sidbTeilZust(0)", 1); }, false,
       "Schrupp-Werkzeugdurchmesser muß größer 0 sein !"},
      {"a taken number",
       [] {
         FillBothPasses();
         Type("silgTechNum", 1);
       },
       false, "Diese Nummer ist\nbereits vorhanden !"},
      {"Abbrechen", FillBothPasses, true, ""},
  };
  AppendZone(100, 100, 300, 300);
  Run({"tool 1001"});
  dialogs.edit = FillBothPasses;
  PlaceOn(1);
  ASSERT_TRUE(dialogs.okPassed);
  EXPECT_EQ(gTechnoTable[1].number, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AppendZone(500, 500, 700, 700);
    // The zone just appended is the last element. In the first round elements 1 and 2 are the
    // first zone and its marker, so part is 3 and the count 4; as no case stores a marker, the
    // next round gets 4 and 5.
    const int32_t part = gElementCount - 1;
    const int32_t before = gElementCount;
    const int16_t slots = gTechnoCount;
    ui.boxes.clear();
    dialogs.edit = c.edit;
    dialogs.cancel = c.cancel;
    // Needed for the cancelled case, since the recorder does not touch the flag then and the
    // earlier successful OK would still show.
    dialogs.okPassed = false;
    // Picks the zone at its centre, 600 600, and puts the marker at 900 900.
    Run({"move 600 600", "hover", "pick " + std::to_string(part) + " 600 600", "click 600 600", "click 900 900"});
    EXPECT_FALSE(dialogs.okPassed);
    EXPECT_EQ(gElementCount, before) << "no marker";
    EXPECT_EQ(gTechnoCount, slots);
    if (*c.message != '\0') {
      ASSERT_FALSE(ui.boxes.empty());
      EXPECT_EQ(ui.boxes[0].prompt, c.message);
    }
    // The title shows that the technology command is still active after a refused or cancelled
    // dialog.
    EXPECT_EQ(ui.panels[kPanelTitle], "TECHNOLOGIE");
  }
}

}  // namespace
