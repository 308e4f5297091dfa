// OK and "Abbrechen" of the turning technology dialog under the technology
// command in turning mode, on a real element store: the record stored with
// its marker, a correction taking another slot, and a thread without size,
// a taken number or "Abbrechen" storing nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cam/techno/state.h"
#include "cam/techno/techno_filler.h"
#include "cam/techno/techno_rel7.h"
#include "cam/techno/techno_zudida.h"
#include "command_script.h"
#include "core/records/techno_record.h"
#include "core/ports.h"
#include "core/services/view_hooks.h"
#include "core/state.h"
#include "core/stores/record_slots.h"
#include "core/techno_state.h"
#include "drawing/commands/state.h"
#include "drawing_fixture.h"
#include "techno_dialogs_fixture.h"
#include "files/drawing_file.h"
#include "files/drawing_load.h"
#include "machine/settings_names.h"
#include "startup/state.h"
#include "startup/techno_state.h"
#include "support/test_folders.h"

namespace {

// Fixture for the turning dialog without a window. Run feeds command lines to the script; when the
// command opens the dialog, the call lands in the recorder behind ElementDialogsPort. The test's
// edit lambda then fills in the fields, and cancel chooses "Abbrechen" instead of OK. The form,
// the technology table and the mode flags are globals, so SetUp and TearDown both put them into a
// known state.
class TurningOkTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    gLatheMode = -1;
    gMachineIsLathe = -1;
    ResetTechnoDialogState();
    // Starts from a blank record, so feed and safety distance are the two presets that differ from
    // it and nothing carries over from an earlier test.
    gTechnoDefaultMill = TechnoRecord{};
    gTechnoDefaultMill.feed = 10;
    gTechnoDefaultMill.safetyDistance = 300;
    gMachiningUnit = 5;
    gToolChangerOn = 0;
    script = std::make_unique<CommandScript>(ui);
    dialogScope = std::make_unique<ScopedPort<ElementDialogs>>(ElementDialogsPort(), &dialogs);
  }
  void TearDown() override {
    // Taken down in the reverse order of SetUp: the port lets go of the recorder before the script
    // goes.
    dialogScope.reset();
    script.reset();
    // Counting starts at 1 because slot 0 holds no technology; the first one stored lands in slot
    // 1. The assign blanks the entries but keeps the table's size, so indexes stay valid for the
    // next test.
    gTechnoCount = 1;
    gTechnoTable.assign(gTechnoTable.size(), TechnoRecord{});
    gLatheMode = 0;
    gMachineIsLathe = 0;
    ResetTechnoDialogState();
    DrawingTest::TearDown();
  }
  // A step that fails ends Run and prints its line. As usual with ASSERT in a helper, only the
  // helper is left, so the test body goes on to its own checks.
  void Run(std::initializer_list<std::string> lines) {
    std::vector<std::string> out;
    for (const std::string& line : lines) ASSERT_TRUE(script->Step(line, out)) << line;
  }
  // Picks the part at 100 100, the first corner the tests give it, and places the marker with the
  // last click at 800 800. Reopen looks for the marker at that same point, so the two must change
  // together.
  void PlaceOn(int32_t part) {
    Run({"move 100 100", "hover", "pick " + std::to_string(part) + " 100 100", "click 100 100", "click 800 800"});
  }
  void Reopen(int32_t marker) { Run({"pick " + std::to_string(marker) + " 800 800", "click 800 800"}); }
  // Setting the value alone does not run the field's handler; the lost-focus call does what
  // leaving the field would do.
  static void Type(const char* field, double value) {
    frmTechnoZudida.SetValue(field, value);
    TechnoZudidaFieldLostFocus(field);
  }

  std::unique_ptr<CommandScript> script;
  TechnoDialogRecorder dialogs{{[] {
                                  TechnoZudidaFormLoad();
                                  PrepareTechnoDialog();
                                },
                                TechnoZudidaOkChecks}};
  // Declared after dialogs, so it is destroyed first and the port never outlives the recorder it
  // points to.
  std::unique_ptr<ScopedPort<ElementDialogs>> dialogScope;
};

TEST_F(TurningOkTest, ATurningTechnologyIsStoredAndCorrectedInAnotherSlot) {
  Run({"append 1 100 100 300 300", "tool 1001"});
  dialogs.edit = [] {
    Type("silgEdit1(0)", 7);
    Type("sidbEdit1(2)", 2.5);
    Type("sidbEdit1(1)", 3);
  };
  PlaceOn(1);
  ASSERT_EQ(dialogs.opened, 1);
  EXPECT_EQ(dialogs.form, "frmTechnoZudida");
  ASSERT_TRUE(dialogs.okPassed);
  // An empty drawing counts 1, as index 0 is not used: the part is element 1 and its marker
  // element 2.
  ASSERT_EQ(gElementCount, 3);
  EXPECT_EQ(CommandScript::Record(2).type, kElTechnology);
  ASSERT_EQ(CommandScript::Record(2).refIndex, 1);
  EXPECT_EQ(gTechnoTable[1].number, 7);
  // Lengths are stored in hundredths: 2.5 typed gives 250, the diameter 3 gives 300.
  EXPECT_EQ(gTechnoTable[1].totalDepth, 250);
  EXPECT_EQ(gTechnoTable[1].toolDiameter, 300);

  dialogs.edit = [] { Type("sidbEdit1(2)", 4); };
  Reopen(2);
  ASSERT_TRUE(dialogs.okPassed);
  // The correction does not write over the old data. Marker 2 is flagged deleted and slot 1
  // removed, while a new marker 3 refers to slot 2. Only the depth was typed, so number 7 must
  // have come over from the old record.
  EXPECT_EQ(CommandScript::Record(2).deleted, 1);
  EXPECT_EQ(gTechnoTable[1].slotState, kSlotRemoved);
  ASSERT_EQ(CommandScript::Record(3).refIndex, 2);
  EXPECT_EQ(gTechnoTable[2].totalDepth, 400);
  EXPECT_EQ(gTechnoTable[2].number, 7);
}

// As a user would: typed, stored, saved, read back and the marker opened
// again: the slot holds the same 192 bytes and the dialog shows the values.
TEST_F(TurningOkTest, AStoredTurningTechnologyComesBackFromTheDrawingFile) {
  // Relay patterns are active-low: all relays off, as a new drawing has them.
  gTechnoDefaultMill.relaysBefore = gTechnoDefaultMill.relaysAfter = 255;
  Run({"append 1 100 100 300 300", "tool 1001"});
  dialogs.edit = [] {
    Type("silgEdit1(0)", 12);
    Type("sidbEdit1(2)", 1.75);
    Type("sidbEdit1(1)", 6);
  };
  PlaceOn(1);
  ASSERT_TRUE(dialogs.okPassed);
  ASSERT_EQ(CommandScript::Record(2).refIndex, 1);
  uint8_t stored[sizeof(TechnoRecord)];
  std::memcpy(stored, &gTechnoTable[1], sizeof stored);

  const std::string path = folders.root() + "/drehen.cad";
  SaveCadDrawingFile(path, 0);
  ASSERT_TRUE(ui.boxes.empty());
  // Drawing and table are both emptied, so whatever is found afterwards can only have come from
  // the file.
  ClearDrawingAfterFailedLoad();
  gTechnoTable.assign(gTechnoTable.size(), TechnoRecord{});
  ASSERT_TRUE(LoadCadDrawingFile(path));
  ASSERT_EQ(CommandScript::Record(2).type, kElTechnology);
  ASSERT_EQ(CommandScript::Record(2).refIndex, 1);
  const auto* loaded = reinterpret_cast<const uint8_t*>(&gTechnoTable[1]);
  // The bytes are widened to int so that a mismatch prints as a number and not as a character.
  for (size_t i = 0; i < sizeof stored; ++i) EXPECT_EQ(int{stored[i]}, int{loaded[i]}) << "byte " << i;

  double depth = 0, diameter = 0, number = 0;
  dialogs.edit = [&] {
    depth = frmTechnoZudida.Value("sidbEdit1(2)");
    diameter = frmTechnoZudida.Value("sidbEdit1(1)");
    number = frmTechnoZudida.Value("silgEdit1(0)");
  };
  // The reopening is only there to read the fields, so it ends with "Abbrechen" and changes
  // nothing.
  dialogs.cancel = true;
  Reopen(2);
  EXPECT_DOUBLE_EQ(depth, 1.75);
  EXPECT_DOUBLE_EQ(diameter, 6);
  EXPECT_DOUBLE_EQ(number, 12);
}

TEST_F(TurningOkTest, NothingIsStoredWithoutThreadSizeOnCancelOrForATakenNumber) {
  struct Case {
    const char* name;
    std::function<void()> edit;
    bool cancel;
  };
  const Case cases[] = {
      {"thread without size", [] { frmTechnoZudida.Select("Combo1(0)", 2); }, false},
      {"a taken number", [] { Type("silgEdit1(0)", 7); }, false},
      {"Abbrechen", [] { Type("sidbEdit1(2)", 9); }, true},
  };
  TestFolders folders;
  folders.CopyProgramDataFile("talvo75.err");
  Run({"append 1 100 100 300 300", "tool 1001"});
  // Stores number 7 first; the second case needs it to be taken.
  dialogs.edit = [] { Type("silgEdit1(0)", 7); };
  PlaceOn(1);
  ASSERT_TRUE(dialogs.okPassed);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Run({"append 1 500 500 700 700"});
    const int32_t part = gElementCount - 1;
    // Read after the append, so a marker is the one thing that could still raise the count. In the
    // first pass the append raises it from 3 to 4 and the part is element 3.
    const int32_t before = gElementCount;
    const int16_t slots = gTechnoCount;
    ui.boxes.clear();
    dialogs.edit = c.edit;
    dialogs.cancel = c.cancel;
    Run({"move 600 600", "hover", "pick " + std::to_string(part) + " 600 600", "click 600 600", "click 900 900"});
    EXPECT_FALSE(dialogs.okPassed && !c.cancel);
    EXPECT_EQ(gElementCount, before) << "no marker";
    EXPECT_EQ(gTechnoCount, slots);
    if (!c.cancel) { EXPECT_EQ(ui.boxes.size(), 1u); }
    dialogs.okPassed = false;
  }
}

// OK and "Abbrechen" of the turning dialog with technology number 1 have the
// whole drawing repainted; another number leaves the repaint to the marker.
TEST_F(TurningOkTest, TechnologyNumberOneRepaintsTheWholeDrawing) {
  struct Redraws final : ViewHooks {
    void RedrawDrawing() override { ++count; }
    int count = 0;
  } view;
  ScopedPort<ViewHooks> viewScope(ViewHooksPort(), &view);
  struct Case {
    const char* name;
    double number;
    bool cancel;
    int redraws;
  };
  // "Abbrechen with 1" stores nothing, so number 1 is still free when the last case confirms it.
  const Case cases[] = {{"OK with 2", 2, false, 0}, {"Abbrechen with 1", 1, true, 1}, {"OK with 1", 1, false, 1}};
  Run({"tool 1001"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Run({"append 1 100 100 300 300"});
    const int32_t part = gElementCount - 1;
    const double number = c.number;
    dialogs.edit = [number] { Type("silgEdit1(0)", number); };
    dialogs.cancel = c.cancel;
    // Cleared after the append, so a repaint for the new part is not counted.
    view.count = 0;
    Run({"move 100 100", "hover", "pick " + std::to_string(part) + " 100 100", "click 100 100", "click 800 800"});
    EXPECT_EQ(dialogs.form, "frmTechnoZudida");
    EXPECT_EQ(view.count, c.redraws);
  }
}

}  // namespace
