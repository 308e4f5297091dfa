// The STL turning technology dialog under the technology command on STL
// zones of a turning drawing built in code: a new user's rotational
// technology 1 and form technology 2 entered and confirmed, the drawing
// saved and loaded, both technologies reopened with their values in the
// lathe layout.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cam/techno/state.h"
#include "cam/techno/techno_rel7.h"
#include "cam/techno/techno_stl_zudida.h"
#include "core/techno_state.h"
#include "files/state.h"
#include "command_script.h"
#include "core/records/byte_io.h"
#include "core/records/techno_record.h"
#include "core/state.h"
#include "core/stores/record_slots.h"
#include "core/stores/stores.h"
#include "core/stores/undo_point.h"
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

// The encoded form makes the comparison cover the whole record, including the fields that the test
// never names.
Bytes BytesOf(const TechnoRecord& r) {
  Bytes b{};
  EncodeRecord(r, b.data());
  return b;
}

// Drives the technology command in lathe mode, where the ElementDialogs port leads to
// frmTechnoSTLZudida. The recorder fills the window, notes whether the rotational frame is
// visible, applies the edits and runs TechnoStlZudidaOkChecks. What OK stores is read from
// gTechnoTable, then compared with the table after loading and with gEditTechno when each marker
// is reopened.
class StlTurningOkTest : public StlZoneDrawingTest {
 protected:
  void SetUp() override {
    StlZoneDrawingTest::SetUp();
    gLatheMode = -1;
    gStockOuterRadius = 1000;
    // The expected uStartPosition rests on this rate: 15 degrees are 1500 hundredths, and 1500 /
    // 7.5 gives 200. Another rate changes that expectation.
    gAxisTravelPerStep[3] = 7.5f;
    ResetTechnoDialogState();
    TechnoRecord& d = gTechnoDefaultStlTurn;
    d = TechnoRecord{};
    d.feed = d.stlFinishFeed = 5;
    d.safetyDistance = 500;
    d.relaysBefore = d.relaysAfter = 223;
    d.intervalRelaysBefore = d.intervalRelaysAfter = 255;
    d.databaseRecordId = d.stlFinishDatabaseRecordId = -1;
    // Matches the stock set above: a radius of 1000 is a diameter of 2000.
    d.stlCylinderDiameter = 2000;
    d.firstStepDepth = 1000;
    gToolChangerOn = 0;
    OpenTriangleStore();
    script = std::make_unique<CommandScript>(ui);
    dialogScope = std::make_unique<ScopedPort<ElementDialogs>>(ElementDialogsPort(), &dialogs);
  }
  void TearDown() override {
    // Released before anything else, because the port points at the recorder in this fixture.
    dialogScope.reset();
    script.reset();
    gTechnoCount = 1;
    gTechnoTable.assign(gTechnoTable.size(), TechnoRecord{});
    ResetTechnoDialogState();
    StlZoneDrawingTest::TearDown();
  }
  // Unlike the milling window's handler, this one is given the window itself. Combo boxes are only
  // selected and need no such call.
  static void Type(const char* field, double value) {
    frmTechnoSTLZudida.SetValue(field, value);
    StlTurningFieldLostFocus(frmTechnoSTLZudida, field);
  }

  // Whether the window showed the rotational frame as it opened.
  bool rotationalShown = false;
  // Visibility is read right after the window is filled and before the edits, so it tells how the
  // window opened and not what the test did to it.
  TechnoDialogRecorder dialogs{{[this] {
                                  PrepareStlTurningTechnoDialog();
                                  rotationalShown = frmTechnoSTLZudida.At("Frame2(0)").visible;
                                },
                                TechnoStlZudidaOkChecks}};
  std::unique_ptr<ScopedPort<ElementDialogs>> dialogScope;
};

TEST_F(StlTurningOkTest, RotationalAndFormTechnologiesSurviveSavingAndReopenInTheLatheLayout) {
  // The zones are elements 1 and 2, so the two markers placed later are elements 3 and 4.
  AppendZone(100, 100, 300, 300);
  AppendZone(400, 400, 600, 600);
  Run({"tool 1001"});
  dialogs.edit = [] {
    Type("sidbWerkzDurchM(0)", 6);
    frmTechnoSTLZudida.Select("cboTeilerX(0)", 3);  // d/8
    frmTechnoSTLZudida.Select("cboTeilerY(0)", 9);
    Type("sidbGenauigkeit", 0.05);
    Type("sidbTeilZust(0)", 1);
  };
  PlaceOn(1);
  ASSERT_EQ(dialogs.opened, 1);
  EXPECT_EQ(dialogs.form, "frmTechnoSTLZudida");
  EXPECT_TRUE(rotationalShown);
  ASSERT_TRUE(dialogs.okPassed) << (ui.boxes.empty() ? "" : ui.boxes.back().prompt);
  Run({"tool 1001"});
  dialogs.edit = [] {
    // Number and layer are set without the leave-field call and still reach the record at OK, as
    // the stored number 2 and sort key 2000 show.
    frmTechnoSTLZudida.SetValue("silgTechNum", 2);
    // The key is the layer's: a second technology needs its own layer.
    frmTechnoSTLZudida.SetValue("silgLayNum", 2);
    Type("sidbWerkzDurchM(0)", 4);
    frmTechnoSTLZudida.Select("cboTeilerX(0)", 3);
    frmTechnoSTLZudida.Select("cboTeilerY(0)", 3);
    // Entry 1 makes this a form technology: it is stored as stlFormFlags 1, and on reopening the
    // rotational frame stays hidden.
    frmTechnoSTLZudida.Select("cboBearbeitung", 1);
    Type("sidbGesamtTiefe(0)", 3);
    Type("sidbTeilZust(0)", 0.5);
    Type("sidbStartPos", 15);
  };
  PlaceOn(2);
  ASSERT_EQ(dialogs.opened, 2);
  ASSERT_TRUE(dialogs.okPassed) << (ui.boxes.empty() ? "" : ui.boxes.back().prompt);
  ASSERT_GE(gTechnoCount, 3);
  // Copies, since loading overwrites the table and the reopened dialogs are also checked against
  // these values.
  const TechnoRecord first = gTechnoTable[1];
  const TechnoRecord second = gTechnoTable[2];
  EXPECT_EQ(first.number, 1);
  // The accuracy of 0.05 is kept in hundredths in this field, hence 5.
  EXPECT_EQ(first.pocketEdge, 5);
  EXPECT_EQ(first.toolDiameter, 600);
  EXPECT_EQ(first.stlRoughStepDivider, 4);
  // The defaults of this fixture do not set the unit; it is filled in on the way to the table.
  EXPECT_EQ(first.machiningUnit, 5);
  EXPECT_EQ(second.number, 2);
  EXPECT_EQ(second.sortKey, 2000);
  EXPECT_EQ(second.stlFormFlags, 1);
  EXPECT_EQ(second.totalDepth, 300);
  EXPECT_EQ(second.uStartPosition, 200);  // 15 degrees in 7.5 hundredths per step
  EXPECT_EQ(second.targetKind, 3);

  TestFolders folders;
  const std::string path = folders.root() + "/radeza.zei";
  ui.boxes.clear();
  SaveCadDrawingFile(path, 0);
  ASSERT_TRUE(ui.boxes.empty()) << ui.boxes[0].prompt;
  // Emptied between saving and loading, so that the bytes compared below come from the file.
  ClearDrawingAfterFailedLoad();
  ASSERT_TRUE(LoadCadDrawingFile(path)) << (ui.boxes.empty() ? "" : ui.boxes[0].prompt);
  ASSERT_GE(gTechnoCount, 3);
  EXPECT_EQ(BytesOf(gTechnoTable[1]), BytesOf(first));
  EXPECT_EQ(BytesOf(gTechnoTable[2]), BytesOf(second));

  // Reopened, each shows its values again and OK keeps them.
  for (int marker : {3, 4}) {
    // Confirming marker 3 deletes it by a flag and appends its replacement at the end, so the
    // second technology's marker is still element 4 in the next round.
    Run({"tool 1001"});
    dialogs.edit = nullptr;
    Reopen(marker);
    const TechnoRecord& was = marker == 3 ? first : second;
    EXPECT_EQ(BytesOf(dialogs.atOpening), BytesOf(was)) << marker;
    EXPECT_EQ(rotationalShown, marker == 3);
    // The window shows units and the record holds hundredths: 100 appears as 1 for the first
    // technology, 50 as 0.5 for the second.
    EXPECT_DOUBLE_EQ(frmTechnoSTLZudida.Value("sidbTeilZust(0)"), was.partialInfeed / 100.0);
    // An unchanged technology must pass its own OK, so the number check may not count the slot
    // being edited as taken.
    ASSERT_TRUE(dialogs.okPassed) << marker << " " << (ui.boxes.empty() ? "" : ui.boxes.back().prompt);
  }
}

}  // namespace
