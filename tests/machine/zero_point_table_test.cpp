// The workpiece zero-point table: its listed texts, the lathe diameter rule,
// the editor's take-over of typed values, the active zero point formed by a
// take-over, the rows kept in the real settings file across a restart, and
// the table window offscreen with the link check reaching the controller.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>
#include <QListWidget>
#include <QTimer>

#include "core/state.h"
#include "link_fixture.h"
#include "manual_host_fixture.h"
#include "machine/settings_names.h"
#include "manual_dialog_fixture.h"
#include "machine/manual/manual_host.h"
#include "machine/manual/manual_state.h"
#include "machine/manual/zero_point_table.h"
#include "machine/manual/zero_points.h"
#include "machine/ui/frm_abtast_kreis_kontur.h"
#include "machine/ui/frm_anreissen.h"
#include "machine/ui/frm_sel_abtast.h"
#include "machine/ui/frm_wnp_edit.h"
#include "machine/ui/frm_zarn_wnp_tab.h"
#include "machine/ui/manual_windows.h"
#include "support/test_folders.h"
#include "startup/command_line.h"
#include "startup/settings/settings_files.h"
#include "startup/state.h"
#include "support/test_ports.h"

namespace {

class ZeroPointTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (auto& r : gZeroPointTable) r = {};
    gMachineIsLathe = 0;
    gAxisTravelPerStep[3] = 1;
    gCurrentZeroPointNo = 2;
    gZeroPointTableRow = 0;
  }
  void TearDown() override {
    gMachineIsLathe = 0;
    SetWorkZeroChangedListener({});
  }
};

TEST_F(ZeroPointTableTest, RowsListConvertedValuesAndRowOneAlwaysTheBase) {
  gZeroPointTable[1] = {10000, 5000, 2000, 40, 0, "gespeichert"};
  gZeroPointTable[4] = {150, -275, 300, 50, 7, "Spann"};
  struct Case {
    int16_t lathe;
    float uStep;
    int16_t row;
    ZeroPointListRow want;
  };
  const Case cases[] = {
      {0, 1, 1, {"1", "0.00", "0.00", "0.00", "0.00", "Basis Werkstück-Nullpunkt (BWNP)"}},
      {0, 1, 4, {"4", "1.50", "-2.75", "-3.00", "0.50", "Spann"}},
      {0, 0.5f, 4, {"4", "1.50", "-2.75", "-3.00", "0.25", "Spann"}},
      // A lathe lists Z as the diameter.
      {-1, 1, 4, {"4", "1.50", "-2.75", "-6.00", "0.50", "Spann"}},
  };
  for (const Case& c : cases) {
    gMachineIsLathe = c.lathe;
    gAxisTravelPerStep[3] = c.uStep;
    const ZeroPointListRow r = ListedZeroPointRow(c.row);
    EXPECT_EQ((std::vector<std::string>{r.nr, r.x, r.y, r.z, r.u, r.remark}),
              (std::vector<std::string>{c.want.nr, c.want.x, c.want.y, c.want.z, c.want.u, c.want.remark}))
        << "lathe " << c.lathe << " row " << c.row;
  }
}

TEST_F(ZeroPointTableTest, TakingARowOverFormsTheActiveZeroPointAndPublishesIt) {
  RecordingManualView view;
  InstallZarnManualView(&view);
  int published = 0;
  SetWorkZeroChangedListener([&] { ++published; });
  gZeroPointTable[1] = {10000, 5000, 2000, 0, 0, "Basis"};
  gZeroPointTable[7] = {500, -300, 100, 0, 0, "Spann"};
  ASSERT_TRUE(TakeOverZeroPointRow(7));
  EXPECT_EQ((std::array<int32_t, 4>{gWorkZeroX, gWorkZeroY, gWorkZeroZ, gWorkZeroU}),
            (std::array<int32_t, 4>{10500, 4700, 2100, 0}));
  EXPECT_EQ((std::array<int32_t, 4>{gLastPosX, gLastPosY, gLastPosZ, gLastPosU}),
            (std::array<int32_t, 4>{10500, 4700, 2100, 0}));
  EXPECT_EQ(gCurrentZeroPointNo, 7);
  EXPECT_EQ(view.texts["lblRefNum(0)"], "7");
  EXPECT_EQ(view.texts["lblRefText"], "Spann");
  EXPECT_EQ(published, 1);
  ASSERT_TRUE(TakeOverZeroPointRow(1));
  EXPECT_EQ((std::array<int32_t, 3>{gWorkZeroX, gWorkZeroY, gWorkZeroZ}), (std::array<int32_t, 3>{10000, 5000, 2000}));
  EXPECT_EQ(view.texts["lblRefText"], "Basis");
  // No row selected: nothing changes.
  EXPECT_FALSE(TakeOverZeroPointRow(0));
  EXPECT_EQ(gCurrentZeroPointNo, 1);
  EXPECT_EQ(published, 2);
  InstallZarnManualView(nullptr);
}

// One field left with a typed text: the value the working copy takes and
// the text the field shows afterwards.
TEST_F(ZeroPointTableTest, EditorTakesTypedValuesByRowAxisAndLathe) {
  gZeroPointTable[1] = {10000, 5000, 2000, 300, 0, "Basis"};
  gZeroPointTable[5] = {1, 2, 3, 4, 9, "alt"};
  struct Case {
    int16_t row, lathe;
    float uStep;
    int axis;
    std::string typed;
    int32_t stored;
    std::string shown;
  };
  const Case cases[] = {
      {1, 0, 1, 0, "5", 10500, "0.00"},       // row 1: a shift of the base
      {1, 0, 1, 0, "", 10000, "0.00"},        // left again without a number: no shift
      {1, 0, 1, 2, "1", 2100, "0.00"},        // one mm further down in machine terms
      {5, 0, 1, 2, "1", -100, "1.00"},        // shown upward, stored downward
      {5, 0, 1, 0, "12.345", 1234, "12.34"},  // halves to the even neighbour
      {5, 0, 1, 1, " -3.5mm", -350, "-3.50"}, // the leading number counts
      {5, 0, 1, 0, "0,5", 50, "0.50"},        // a German keyboard's decimal comma
      {5, 0, 1, 0, "-1,25", -125, "-1.25"},
      {5, 0, 1, 0, "abc", 0, "0.00"},
      {5, -1, 1, 2, "10.01", -500, "10.00"},  // a lathe takes the diameter
      {5, -1, 1, 2, "-10.01", 501, "-10.02"},
      {5, 0, 0.5f, 3, "10", 2000, "10.00"},   // U in steps
      {1, 0, 0.5f, 3, "1", 500, "0.00"},
  };
  for (const Case& c : cases) {
    gMachineIsLathe = c.lathe;
    gAxisTravelPerStep[3] = c.uStep;
    ZeroPointEditor e;
    e.Load(c.row);
    const std::string shown = e.Leave(c.axis, c.typed);
    const int32_t values[4] = {e.edit.x, e.edit.y, e.edit.z, e.edit.u};
    EXPECT_EQ(values[c.axis], c.stored) << "row " << c.row << " axis " << c.axis << " '" << c.typed << "'";
    EXPECT_EQ(shown, c.shown) << "row " << c.row << " axis " << c.axis << " '" << c.typed << "'";
  }
}

TEST_F(ZeroPointTableTest, ApplyWritesTheRowAndKeepsTheFifthAxis) {
  gZeroPointTable[5] = {1, 2, 3, 4, 9, "alt"};
  ZeroPointEditor e;
  e.Load(5);
  EXPECT_EQ(e.FieldText(2), "-0.03");
  e.Leave(0, "100");
  e.edit.remark = "";
  e.Apply();
  EXPECT_EQ(gZeroPointTable[5].x, 10000);
  EXPECT_EQ(gZeroPointTable[5].c, 9);
  EXPECT_EQ(gZeroPointTable[5].remark, "");
  // Row 1 shows zeros but keeps its stored remark for editing.
  gZeroPointTable[1].remark = "Spannplatte";
  e.Load(1);
  EXPECT_EQ(e.FieldText(0), "0.00");
  EXPECT_EQ(e.edit.remark, "Spannplatte");
}

// Rows edited, written by the settings writer into the real common file,
// read back by a new start that selects its zero point with "/WNP=".
TEST_F(ZeroPointTableTest, EditedRowsSurviveARestartAndTheSwitchSelectsOne) {
  TestFolders folders;
  std::string file;
  ApplyCommandLineAndSettings({}, file);
  gZeroPointTable[1] = {10000, 5000, 2000, 0, 0, "Basis"};
  ZeroPointEditor e;
  e.Load(3);
  e.Leave(0, "1");
  e.Leave(1, "-2");
  e.Leave(2, "0");
  e.edit.remark = "Spann";
  e.Apply();
  e.Load(4);
  e.edit.remark = "";
  e.Apply();
  // Zero point 6 takes the machine position over (as "G54" does).
  gCurrentZeroPointNo = 6;
  gWorkZeroX = 12000, gWorkZeroY = 5500, gWorkZeroZ = 2500, gWorkZeroU = 0;
  StoreActiveZeroPoint(7);
  ASSERT_TRUE(SaveAllSettings());
  EXPECT_NE(ReadWholeFile(gCommonIniPath).find("ZeroPoint 3= 100 -200 0 0 0 Spann\r\n"), std::string::npos)
      << ReadWholeFile(gCommonIniPath);

  for (auto& r : gZeroPointTable) r = {};
  ApplyCommandLineAndSettings({"/WNP=3"}, file);
  EXPECT_EQ(gZeroPointTable[3].x, 100);
  EXPECT_EQ(gZeroPointTable[3].y, -200);
  EXPECT_EQ(gZeroPointTable[3].remark, "Spann");
  EXPECT_EQ(gZeroPointTable[4].remark, "");
  EXPECT_EQ((std::array<int32_t, 3>{gZeroPointTable[6].x, gZeroPointTable[6].y, gZeroPointTable[6].z}),
            (std::array<int32_t, 3>{2000, 500, 500}));
  EXPECT_EQ(gCurrentZeroPointNo, 3);
  EXPECT_EQ((std::array<int32_t, 3>{gWorkZeroX, gWorkZeroY, gWorkZeroZ}), (std::array<int32_t, 3>{10100, 4800, 2000}));
  // A number outside 2..20 leaves the start zero point 2.
  ApplyCommandLineAndSettings({"/WNP=21"}, file);
  EXPECT_EQ(gCurrentZeroPointNo, 2);
}

// The table window offscreen, a controller peer on a real pseudo-terminal.
class ZeroPointWindowTest : public ZeroPointTableTest {
 protected:
  void SetUp() override {
    ZeroPointTableTest::SetUp();
    PeerConfig c;
    c.flags = 0x3E83;
    bench.Start(c);
    bench.Assume(0x3E83);
    gZeroPointTable[1] = {10000, 5000, 2000, 0, 0, "Basis"};
    gZeroPointTable[2] = {100, 100, 0, 0, 0, "zwei"};
    gZeroPointTable[5] = {500, 500, 0, 0, 0, "fünf"};
    int16_t err = 0;
    SelectWorkZeroPoint(2, false, err);
    bench.peer.ClearLogs();
  }
  LinkBench bench{LinkWire::kPty};
  AtOnceHost host;
  ScopedPort<ManualControlHost> port{ManualControlHostPort(), &host};
};

TEST_F(ZeroPointWindowTest, EditingARowThenCancellingKeepsTheActiveZeroPointWhole) {
  frmZarnWNPTab table(nullptr);
  table.show();
  EXPECT_EQ(table.List1->count(), 20);
  EXPECT_EQ(table.List10->item(0)->text().toStdString(), "Basis Werkstück-Nullpunkt (BWNP)");
  EXPECT_EQ(gZeroPointTableRow, 2);
  // A click in one list selects the row in all six.
  table.List8->setCurrentRow(4);
  EXPECT_EQ(gZeroPointTableRow, 5);
  EXPECT_EQ(table.List10->currentRow(), 4);
  OnNextModal<frmWNPEdit>([](frmWNPEdit& editor) {
    EXPECT_EQ(editor.lblNr->text(), "5");
    editor.ediX->setText("7");
    editor.edi_LostFocus(0);
    editor.Command1_Click();
  });
  table.comEdit_Click();
  EXPECT_EQ(gZeroPointTable[5].x, 700);
  EXPECT_EQ(table.List6->item(4)->text(), "7.00");
  EXPECT_EQ(gZeroPointTableRow, 5);
  table.comCancel_Click();
  // The active zero point is still number 2 in number and coordinates.
  EXPECT_EQ(gCurrentZeroPointNo, 2);
  EXPECT_EQ(gWorkZeroX, 10100);
  EXPECT_EQ(bench.peer.BytesFromHost(), 0u);
}

TEST_F(ZeroPointWindowTest, OkTakesTheSelectedRowOverAndChecksTheLink) {
  OnNextModal<frmZarnWNPTab>([](frmZarnWNPTab& table) {
    table.List1->setCurrentRow(4);
    table.comOK_Click();
  });
  ASSERT_TRUE(OpenManualControlWindow("frmZarnWNPTab", nullptr));
  EXPECT_EQ(gCurrentZeroPointNo, 5);
  EXPECT_EQ((std::array<int32_t, 2>{gWorkZeroX, gWorkZeroY}), (std::array<int32_t, 2>{10500, 5500}));
  ASSERT_TRUE(bench.peer.WaitIdle());
  EXPECT_NE(bench.peer.Transcript().find("H> 27"), std::string::npos) << bench.peer.Transcript();
}

TEST_F(ZeroPointWindowTest, LatheHidesTheYAndUColumnsAndSwapsTheCaptions) {
  gMachineIsLathe = -1;
  frmZarnWNPTab table(nullptr);
  table.show();
  EXPECT_FALSE(table.List7->isVisible());
  EXPECT_FALSE(table.List9->isVisible());
  EXPECT_EQ(table.Label7->text(), "Z");
  EXPECT_EQ(table.Label9->text(), "X");
  table.hide();
}

}  // namespace

namespace {

// Under a real display: ZARN_WINDOW_SHOTS names a folder that receives
// the zero-point table, the probing kind choice, the scribing dialog and
// the circle-figure set-up as pictures.
TEST(ManualWindowShots, ZeroPointTableAndProbingKindChoice) {
  const char* folder = std::getenv("ZARN_WINDOW_SHOTS");
  if (folder == nullptr) GTEST_SKIP() << "ZARN_WINDOW_SHOTS not set";
  gMachineIsLathe = 0;
  gAxisTravelPerStep[3] = 1;
  gZeroPointTable[1] = {10000, 5000, 2000, 0, 0, "Basis"};
  gZeroPointTable[2] = {150, -275, 300, 50, 0, "Spannplatte links"};
  gZeroPointTable[3] = {100, -200, 0, 0, 0, "Spann"};
  for (int n = 4; n <= kZeroPointCount; ++n) gZeroPointTable[static_cast<size_t>(n)].remark = "unbenutzt";
  gCurrentZeroPointNo = 3;
  frmZarnWNPTab table(nullptr);
  table.show();
  QApplication::processEvents();
  EXPECT_TRUE(table.grab().save(QString(folder) + "/frmZarnWNPTab.png"));
  table.hide();
  frmSelAbtast choice(nullptr);
  choice.show();
  QApplication::processEvents();
  EXPECT_TRUE(choice.grab().save(QString(folder) + "/frmSelAbtast.png"));
  choice.hide();
  frmAnreissen scribe(nullptr);
  scribe.show();
  QApplication::processEvents();
  EXPECT_TRUE(scribe.grab().save(QString(folder) + "/frmAnreissen.png"));
  scribe.hide();
  frmAbtastKreisKontur circle(nullptr);
  circle.show();
  QApplication::processEvents();
  EXPECT_TRUE(circle.grab().save(QString(folder) + "/frmAbtastKreisKontur.png"));
  circle.hide();
}

}  // namespace
