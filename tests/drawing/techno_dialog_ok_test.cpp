// OK and "Abbrechen" of the standard technology dialog under the technology
// command, on a real element store: the number checks, a full table, a
// corrected technology stored in another slot with its old marker released
// at the next undo point, the safety distance of the first technology, the
// drawing's tool-changer mark, and a technology edited many times.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cam/techno/state.h"
#include "cam/techno/techno_field_handlers.h"
#include "cam/techno/techno_filler.h"
#include "cam/techno/techno_rel7.h"
#include "command_script.h"
#include "core/records/byte_io.h"
#include "core/records/techno_record.h"
#include "core/state.h"
#include "core/stores/record_slots.h"
#include "core/techno_state.h"
#include "drawing/mainwindow/state.h"
#include "drawing/ports.h"
#include "drawing_fixture.h"
#include "techno_dialogs_fixture.h"
#include "files/drawing_file.h"
#include "files/state.h"
#include "machine/settings_names.h"
#include "startup/state.h"
#include "startup/techno_state.h"

namespace {

class TechnoDialogOkTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    ResetTechnoDialogState();
    gTechnoDefaultMill = TechnoRecord{};
    gTechnoDefaultMill.feed = 10;
    gTechnoDefaultMill.safetyDistance = 300;
    gTechnoDefaultMill.machiningUnit = 5;
    gMachiningUnit = 5;
    gToolChangerOn = 0;
    gDrawingToolChangeFlag = 0;
    // The script sets up the drawing area after the fixture's resets.
    script = std::make_unique<CommandScript>(ui);
    dialogScope = std::make_unique<ScopedPort<ElementDialogs>>(ElementDialogsPort(), &dialogs);
  }
  void TearDown() override {
    dialogScope.reset();
    script.reset();
    gTechnoCount = 1;
    gTechnoTable.assign(gTechnoTable.size(), TechnoRecord{});
    gToolChangerOn = 0;
    gDrawingToolChangeFlag = 0;
    gCaptionToolChange = 0;
    ResetTechnoDialogState();
    DrawingTest::TearDown();
  }
  void Run(std::initializer_list<std::string> lines) {
    std::vector<std::string> out;
    for (const std::string& line : lines) ASSERT_TRUE(script->Step(line, out)) << line;
    for (const std::string& o : out) trace += o + "\n";
  }
  std::string trace;
  // A line on the layer (element 1) with the technology command active.
  void Start(int layer = 3) { Run({"append 1 100 100 900 100 " + std::to_string(layer), "tool 1001"}); }
  // Picks element `part` and places the new technology's marker.
  void PlaceOn(int32_t part, int32_t y = 100) {
    const std::string at = " 100 " + std::to_string(y);
    Run({"move" + at, "hover", "pick " + std::to_string(part) + at, "click" + at, "click 800 800"});
  }
  // Picks the marker and opens its technology.
  void Reopen(int32_t marker) { Run({"pick " + std::to_string(marker) + " 800 800", "click 800 800"}); }
  // Types into a field of the dialog and leaves it.
  static void Type(const char* field, double value) {
    frmTechnoRel7.SetValue(field, value);
    TechnoFieldLostFocus(StandardTechnoTarget(), field);
  }
  static void UseSlot(int16_t index, int16_t number, int16_t layer) {
    TechnoRecord& t = gTechnoTable[static_cast<size_t>(index)];
    t = TechnoRecord{};
    t.number = number;
    t.layer = layer;
    t.sortKey = TechnoSortKey(number, layer);
    t.slotState = kSlotInUse;
    if (gTechnoCount <= index) gTechnoCount = static_cast<int16_t>(index + 1);
  }

  std::unique_ptr<CommandScript> script;
  // The dialog as the user works it: the fields edited, then OK; a refused OK
  // leaves the dialog open, and the user then gives up with "Abbrechen".
  TechnoDialogRecorder dialogs{{PrepareTechnoDialog, TechnoRel7OkChecks}};
  std::unique_ptr<ScopedPort<ElementDialogs>> dialogScope;
};

TEST_F(TechnoDialogOkTest, ANewTechnologyComesWithItsMarker) {
  Start();
  PlaceOn(1);
  ASSERT_EQ(dialogs.opened, 1) << trace;
  EXPECT_TRUE(dialogs.okPassed);
  EXPECT_EQ(gElementCount, 3);
  const ElementRecord marker = CommandScript::Record(2);
  EXPECT_EQ(marker.type, kElTechnology);
  EXPECT_EQ(marker.refIndex, 1);
  EXPECT_EQ(gTechnoTable[1].slotState, kSlotInUse);
  EXPECT_EQ(gTechnoTable[1].sortKey, 3000);
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(TechnoDialogOkTest, ATakenNumberKeepsTheDialogOpenAndStoresNothing) {
  struct Case {
    const char* name;
    double number;
    const char* message;
  };
  const Case cases[] = {
      {"a listed number", 7, "Diese Nummer ist\nbereits vorhanden !"},
      {"an inverse number", 1500, "Diese Nummer ist\nbereits vorhanden !"},
      {"number 0 on a layer that has one", 0, "Nummer 0 ist in diesem\nLayer bereits vorhanden !"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetTechnoDialogState();
    gTechnoCount = 1;
    UseSlot(1, 7, 1);
    UseSlot(2, 1500, 1);
    UseSlot(3, 0, 4);
    ui.boxes.clear();
    gElementCount = 1;
    // A line on layer 4, whose number-0 key is taken: the new technology gets 8.
    Start(4);
    dialogs.edit = [&] { Type("silgEdit1(0)", c.number); };
    PlaceOn(1);
    EXPECT_FALSE(dialogs.okPassed);
    EXPECT_EQ(frmTechnoRel7.focus, "silgEdit1(0)");
    ASSERT_FALSE(ui.boxes.empty());
    EXPECT_EQ(ui.boxes.back().prompt, c.message);
    EXPECT_EQ(ui.boxes.back().flags, 48);
    EXPECT_EQ(gTechnoCount, 4);
    EXPECT_EQ(gElementCount, 2);
  }
}

TEST_F(TechnoDialogOkTest, AFullTableStoresNothing) {
  for (int16_t i = 1; i <= 97; ++i) UseSlot(i, static_cast<int16_t>(i + 100), 1);
  Start();
  PlaceOn(1);
  EXPECT_FALSE(dialogs.okPassed);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].prompt, "Technologiespeicher voll !!");
  EXPECT_EQ(gTechnoCount, 98);
  EXPECT_EQ(gElementCount, 2);
}

TEST_F(TechnoDialogOkTest, AConfirmedCorrectionTakesAnotherSlot) {
  gToolChangerOn = -1;
  Start();
  PlaceOn(1);
  EXPECT_EQ(gDrawingToolChangeFlag, -1);
  EXPECT_EQ(gCaptionToolChange, -1);
  ui.boxes.clear();
  Reopen(2);
  EXPECT_TRUE(dialogs.okPassed);
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_EQ(gElementCount, 4);
  const ElementRecord old = CommandScript::Record(2);
  EXPECT_EQ(old.deleted, 1);
  EXPECT_EQ(old.ownsRef, 1);
  EXPECT_EQ(gTechnoTable[1].slotState, kSlotRemoved);
  EXPECT_EQ(CommandScript::Record(3).refIndex, 2);
  EXPECT_EQ(gTechnoTable[2].slotState, kSlotInUse);
  // The next pick's undo point frees the old slot; the following OK reuses it.
  Reopen(3);
  EXPECT_EQ(gTechnoTable[2].slotState, kSlotRemoved);
  EXPECT_EQ(CommandScript::Record(4).refIndex, 1);
}

TEST_F(TechnoDialogOkTest, EditingOneTechnologyManyTimesNeverFillsTheTable) {
  Start();
  PlaceOn(1);
  int32_t marker = 2;
  for (int i = 0; i < 200; ++i) {
    Reopen(marker);
    ASSERT_TRUE(dialogs.okPassed) << i;
    marker = gElementCount - 1;
  }
  EXPECT_LE(gTechnoCount, 3);
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(TechnoDialogOkTest, TheFirstTechnologyGivesItsSafetyDistanceToAll) {
  UseSlot(1, 7, 1);
  UseSlot(2, 8, 1);
  gTechnoTable[2].slotState = kSlotFree;
  Start();
  // Number 0 on layer 3 (key 3000) comes after 7: nothing is spread.
  dialogs.edit = [] { Type("sidbEdit1(0)", 4); };
  PlaceOn(1);
  EXPECT_EQ(gTechnoTable[1].safetyDistance, 0);
  // Number 2 comes first.
  Run({"append 1 100 300 900 300 3"});
  dialogs.edit = [] {
    Type("silgEdit1(0)", 2);
    Type("sidbEdit1(0)", 5);
  };
  PlaceOn(3, 300);
  ASSERT_EQ(dialogs.opened, 2);
  ASSERT_TRUE(dialogs.okPassed);
  for (int16_t i = 1; i < gTechnoCount; ++i) EXPECT_EQ(gTechnoTable[static_cast<size_t>(i)].safetyDistance, 500) << i;
}

TEST_F(TechnoDialogOkTest, CancelChangesNothing) {
  Start();
  PlaceOn(1);
  const int16_t count = gTechnoCount;
  const TechnoRecord stored = gTechnoTable[1];
  dialogs.cancel = true;
  dialogs.edit = [] { Type("sidbEdit1(2)", 9); };
  Reopen(2);
  EXPECT_EQ(gElementCount, 3);
  EXPECT_EQ(gTechnoCount, count);
  EXPECT_EQ(std::memcmp(&stored, &gTechnoTable[1], sizeof stored), 0);
  EXPECT_EQ(CommandScript::Record(2).deleted, 0);
}

// After OK or "Abbrechen" the hover search runs again at once: the cross and
// its pick box are back and the hover timer is on, so the next part is picked
// without choosing the tool again.
TEST_F(TechnoDialogOkTest, AfterTheDialogTheHoverSearchPicksTheNextPart) {
  struct AreaHost final : DrawingAreaHost {
    void SetHoverTimerEnabled(bool on) override { timer.push_back(on); }
    void MovePointerToFramePixel(int32_t, int32_t) override {}
    std::vector<bool> timer;
  };
  for (const bool cancel : {false, true}) {
    SCOPED_TRACE(cancel ? "Abbrechen" : "OK");
    AreaHost area;
    ScopedPort<DrawingAreaHost> areaScope(DrawingAreaHostPort(), &area);
    gElementCount = 1;
    Start();
    dialogs.cancel = cancel;
    PlaceOn(1);
    ASSERT_FALSE(area.timer.empty());
    EXPECT_TRUE(area.timer.back());
    EXPECT_EQ(gPickFlags, 3);
    EXPECT_EQ(gPickKind, 1);
    EXPECT_EQ(gCadFunctionRunning, 0);
    EXPECT_EQ(gMainWindowMode, 1);
    const int opened = dialogs.opened;
    PlaceOn(1);
    EXPECT_EQ(dialogs.opened, opened + 1);
    EXPECT_TRUE(area.timer.back());
  }
}

TEST_F(TechnoDialogOkTest, ATechnologySavedAndLoadedOpensWithItsValues) {
  Start();
  dialogs.edit = [] {
    Type("sidbEdit1(2)", 4.5);
    Type("sidbNewVG", 12.5);
    Type("silgEdit3(0)", 7);
    Type("sidbEdit1(0)", 1.25);
    frmTechnoRel7.Select("Combo2", 0);
    TechnoCheckClick(StandardTechnoTarget(), "chkRelNach(1)", 1);
  };
  PlaceOn(1);
  ASSERT_TRUE(dialogs.okPassed);
  uint8_t before[TechnoRecord::kSize];
  EncodeRecord(gTechnoTable[1], before);
  const char* fields[] = {"sidbEdit1(2)", "sidbEdit1(3)", "sidbNewVG", "silgEdit3(0)", "sidbEdit1(0)", "silgEdit1(0)"};
  std::vector<double> shown;
  for (const char* f : fields) shown.push_back(frmTechnoRel7.Value(f));

  const std::string path = folders.root() + "/teil.cad";
  SaveCadDrawingFile(path, 0);
  ASSERT_TRUE(ui.boxes.empty()) << ui.boxes[0].prompt;
  ResetRecordTables();
  ResetTechnoDialogState();
  ASSERT_TRUE(LoadCadDrawingFile(path));
  int32_t marker = 0;
  for (int32_t i = 1; i < gElementCount; ++i)
    if (CommandScript::Record(i).type == kElTechnology) marker = i;
  ASSERT_GT(marker, 0);
  const int32_t slot = CommandScript::Record(marker).refIndex;

  dialogs.edit = nullptr;
  dialogs.cancel = true;
  Run({"tool 1001"});
  Reopen(marker);
  ASSERT_EQ(dialogs.opened, 2);
  for (size_t i = 0; i < std::size(fields); ++i) EXPECT_EQ(frmTechnoRel7.Value(fields[i]), shown[i]) << fields[i];
  EXPECT_TRUE(frmTechnoRel7.Checked("chkRelNach(1)"));
  EXPECT_EQ(frmTechnoRel7.Selection("Combo2"), 0);
  uint8_t after[TechnoRecord::kSize];
  EncodeRecord(gTechnoTable[static_cast<size_t>(slot)], after);
  EXPECT_EQ(std::memcmp(before, after, sizeof before), 0);
}

}  // namespace

#include <QApplication>
#include <QImage>

#include "drawing/display/redraw.h"
#include "drawing/ui/paint_surface.h"

namespace {

int FrameDifferences(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return -1;
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) n += (a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF);
  return n;
}

// A technology renumbered through its marker (3 to 5 on layer 4): the frame
// shows the label "5/4" alone, as a fresh repaint of the drawing shows it,
// and not over the old "3/4".
TEST_F(TechnoDialogOkTest, ARenumberedTechnologyShowsItsNewLabelAlone) {
  ASSERT_NE(qobject_cast<QApplication*>(QCoreApplication::instance()), nullptr);
  PaintSurface surface;
  surface.resize(200, 200);
  surface.show();
  DrawFramePort().Install(&surface);
  Start(4);
  dialogs.edit = [] { Type("silgEdit1(0)", 3); };
  PlaceOn(1);
  ASSERT_TRUE(dialogs.okPassed) << trace;
  ASSERT_EQ(gTechnoTable[static_cast<size_t>(CommandScript::Record(2).refIndex)].number, 3);
  dialogs.edit = [] { Type("silgEdit1(0)", 5); };
  Reopen(2);
  ASSERT_TRUE(dialogs.okPassed) << trace;
  ASSERT_EQ(gTechnoTable[static_cast<size_t>(CommandScript::Record(3).refIndex)].number, 5);
  const QImage shown = surface.PersistentImage().copy();
  RedrawDrawing();
  EXPECT_EQ(FrameDifferences(shown, surface.PersistentImage()), 0) << "the old label stands beside the new one";
  frame.Install();
}

}  // namespace
