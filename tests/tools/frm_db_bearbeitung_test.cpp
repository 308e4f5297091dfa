// The database tree and the record editor over a real SQLite file: fixed
// nodes, selection, expansion kept across a change, delete with its
// question, the editor's switch and its refusals; pictures on request.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRect>
#include <algorithm>
#include <filesystem>
#include <initializer_list>

#include "platform_qt/sqlite_machining_db.h"
#include "tools/db/machining_db.h"
#include "tools/ui/frm_db_bearbeitung.h"
#include "tools/ui/frm_db_privat.h"
#include "tools/ui/frm_db_werkzeug.h"
#include "tools/ui/tool_windows.h"
#include "support/menu_road.h"
#include "tools_fixture.h"

namespace {

class DbWindowTest : public ToolsTest {
 protected:
  DbWindowTest() {
    const std::string folder = folders.root() + "/db";
    std::filesystem::create_directories(folder);
    std::string error;
    EXPECT_TRUE(CreateMachiningDbFile(MachiningDbPathsIn(folder).file, error)) << error;
    EXPECT_TRUE(OpenMachiningDatabase(files, folder, false));
    gDbRecordId = 0;
    gDbKindCode = 0;
    gDbEditorAdaptValues = false;
  }
  ~DbWindowTest() override {
    CloseMachiningDatabase();
    gDbEditorAdaptValues = false;
  }
  int32_t Add(const std::string& material, int32_t mk, int32_t tk, int32_t d) {
    return gMachiningDb->Insert(TestMachiningRecord(material, mk, tk, d));
  }
  SqliteMachiningDbFiles files;
};

TEST_F(DbWindowTest, TreeSelectionExpansionAndDelete) {
  frmDBBearbeitung empty(nullptr);
  EXPECT_EQ(empty.TreeView1->topLevelItemCount(), 6);
  EXPECT_TRUE(empty.comNew->isHidden() && empty.comMod->isHidden() && empty.comDel->isHidden());

  const int32_t id = Add("Aluminium", 2, 2, 300);
  Add("Buche", 1, 1, 200);
  frmDBBearbeitung w(nullptr);
  ASSERT_NE(w.NodeAt(32), nullptr);
  EXPECT_EQ(w.NodeAt(32)->parent(), w.NodeAt(9));  // pp22 under Metall
  w.TreeView1_NodeClick(w.NodeAt(9));
  EXPECT_EQ(gDbKindCode, 22);
  EXPECT_FALSE(w.comNew->isHidden());
  w.TreeView1_NodeClick(w.NodeAt(32));
  EXPECT_EQ(gDbRecordId, id);
  EXPECT_FALSE(w.comMod->isHidden());
  EXPECT_TRUE(w.comNew->isHidden());
  w.TreeView1_NodeClick(w.NodeAt(7));
  EXPECT_EQ(gDbRecordId, 0);
  EXPECT_EQ(gDbKindCode, 0);

  // Expansion survives a rebuild.
  w.NodeAt(7)->setExpanded(true);
  w.NodeAt(9)->setExpanded(true);
  w.FillMachiningDbTree();
  w.RestoreMachiningDbTreeExpansion();
  EXPECT_TRUE(w.NodeAt(7)->isExpanded());
  EXPECT_TRUE(w.NodeAt(9)->isExpanded());
  EXPECT_FALSE(w.NodeAt(1)->isExpanded());

  // Delete: No keeps the record, Yes removes it.
  w.TreeView1_NodeClick(w.NodeAt(32));
  ui.ScriptAnswers({kAnswerNo});
  w.comDel_Click();
  MachiningRecord r;
  EXPECT_TRUE(gMachiningDb->Find(id, r));
  ui.ScriptAnswers({kAnswerYes});
  w.comDel_Click();
  EXPECT_FALSE(gMachiningDb->Find(id, r));
  EXPECT_EQ(ui.boxes.back().prompt, "Wollen Sie diese Bearbeitungsdaten wirklich löschen?");
  EXPECT_TRUE(w.NodeAt(9)->isExpanded());
}

TEST_F(DbWindowTest, EditorSwitchesComputesAndRefusesOverflow) {
  gDbKindCode = 22;
  frmDBWerkzeug e(nullptr, false, true);
  e.cboD->setEditText("2.0");
  e.txtVc->setText("100");
  e.txtfz->setText("0,05");
  e.txtz->setText("2");
  e.comCng_Click();
  EXPECT_EQ(e.txtDrehzahl->text(), "15915");
  EXPECT_EQ(e.txtDrehstufe->text(), "2");
  EXPECT_EQ(e.txtVorschub->text(), "265");
  EXPECT_FALSE(e.txtVc->isEnabled());
  e.comCng_Click();
  EXPECT_TRUE(e.txtVc->isEnabled());

  // fz above 327.67 does not fit its field: refused, nothing stored.
  e.txtfz->setText("400");
  e.comOK_Click();
  EXPECT_EQ(ui.boxes.back().title, "talvo75 Fehler");
  EXPECT_TRUE(gMachiningDb->ByMaterial().empty());
  // "Alle" makes one record per listed diameter.
  e.txtfz->setText("0.05");
  e.cboD->setEditText("Alle");
  e.txtMaterial->setText(" Alu ");
  e.comOK_Click();
  const auto all = gMachiningDb->ByMaterial();
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[2].d, 200);
  EXPECT_EQ(all[2].rpm, 15915);
  EXPECT_EQ(all[2].feed, 26525);
  EXPECT_EQ(all[2].materialKind, 2);
  EXPECT_EQ(all[2].material, "Alu");

  // A change of a record that vanished keeps the window and says so.
  gDbRecordId = all[0].id;
  frmDBWerkzeug m(nullptr, true, false);
  EXPECT_EQ(m.txtMaterial->text(), "Alu");
  gMachiningDb->Delete(all[0].id);
  const size_t boxes = ui.boxes.size();
  m.comOK_Click();
  EXPECT_EQ(ui.boxes.size(), boxes + 1);
  EXPECT_EQ(m.result(), 0);
}

// A missing and a zero diameter have messages of their own; the window
// stays open and nothing is written.
TEST_F(DbWindowTest, EditorNamesAMissingAndAZeroDiameter) {
  gDbKindCode = 22;
  frmDBWerkzeug e(nullptr, false, true);
  e.txtVc->setText("100");
  e.txtfz->setText("0.05");
  e.txtz->setText("2");
  for (const auto& [text, message] : {std::pair<const char*, const char*>{"", "Werkzeugdurchmesser fehlt!"},
                                      {"0", "Werkzeugdurchmesser muß größer als 0 sein!"},
                                      {"x", "Werkzeugdurchmesser muß größer als 0 sein!"}}) {
    e.cboD->setEditText(text);
    e.comOK_Click();
    ASSERT_FALSE(ui.boxes.empty()) << text;
    EXPECT_EQ(ui.boxes.back().prompt, message) << text;
    EXPECT_EQ(ui.boxes.back().title, "talvo75 Fehler");
  }
  EXPECT_TRUE(gMachiningDb->ByMaterial().empty());
  EXPECT_EQ(e.result(), 0);
}

// New records from norm values: drilling stores no feed; unadapted the
// stage is the one typed, adapted it follows the limited speed.
TEST_F(DbWindowTest, NewNormRecordsTakeFeedAndStageByTheirMode) {
  struct Case {
    const char* name;
    int16_t kind;
    bool adapt;
    int32_t feed, stage;
  };
  // vc 100, D 2.0, fz 0.05, z 2: n = 15915 (stage 2), formula feed 265.25;
  // the spindle table caps the adapted speed at 10000 (stage 1, feed 166.67).
  const Case cases[] = {
      {"drilling", 21, false, 0, 4},
      {"drilling adapted", 21, true, 0, 1},
      {"milling", 22, false, 26525, 4},
      {"milling adapted", 22, true, 16700, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const MachiningRecord& r : gMachiningDb->ByMaterial()) gMachiningDb->Delete(r.id);
    gDbKindCode = c.kind;
    frmDBWerkzeug e(nullptr, false, true);
    e.spindles.maxRpm[0] = 10000;
    e.cboD->setEditText("2.0");
    e.txtVc->setText("100");
    e.txtfz->setText("0.05");
    e.txtz->setText("2");
    e.txtDrehstufe->setText("4");
    e.chkWerte->setChecked(c.adapt);
    e.comOK_Click();
    const auto records = gMachiningDb->ByMaterial();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].feed, c.feed);
    EXPECT_EQ(records[0].stage, c.stage);
    EXPECT_EQ(records[0].rpm, c.adapt ? 10000 : 15915);
  }
}

// A changed record keeps the typed stage and drills at 150.
TEST_F(DbWindowTest, ChangedNormRecordKeepsTheTypedStage) {
  gDbRecordId = Add("Alu", 2, 1, 200);
  gDbKindCode = 21;
  frmDBWerkzeug m(nullptr, true, false);
  m.cboD->setEditText("2.0");
  m.txtVc->setText("100");
  m.txtfz->setText("0.05");
  m.txtz->setText("2");
  m.txtDrehstufe->setText("5");
  m.comOK_Click();
  const auto records = gMachiningDb->ByMaterial();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].feed, 15000);
  EXPECT_EQ(records[0].stage, 5);
  EXPECT_EQ(records[0].rpm, 15915);
}

// "Werte anpassen" keeps its state from one opening of the editor to the next.
TEST_F(DbWindowTest, AdaptValuesOutlivesTheEditor) {
  gDbKindCode = 22;
  {
    frmDBWerkzeug e(nullptr, false, true);
    EXPECT_FALSE(e.chkWerte->isChecked());
    e.chkWerte->setChecked(true);
  }
  frmDBWerkzeug again(nullptr, false, true);
  EXPECT_TRUE(again.chkWerte->isChecked());
  again.chkWerte->setChecked(false);
  frmDBWerkzeug third(nullptr, true, false);
  EXPECT_FALSE(third.chkWerte->isChecked());
}

TEST_F(DbWindowTest, WritesPicturesWhenAskedTo) {
  const char* dir = std::getenv("ZARN_TOOL_SCREENSHOTS");
  if (dir == nullptr) GTEST_SKIP() << "ZARN_TOOL_SCREENSHOTS names no folder";
  Add("Aluminium", 2, 2, 300);
  Add("Buche", 1, 1, 200);
  Add("Eigenes", 6, 0, 600);
  frmDBBearbeitung w(nullptr);
  w.show();
  w.NodeAt(7)->setExpanded(true);
  w.NodeAt(9)->setExpanded(true);
  w.NodeAt(31)->setExpanded(true);
  w.TreeView1_NodeClick(w.NodeAt(32));
  QApplication::processEvents();
  EXPECT_TRUE(w.grab().save(QString::fromUtf8(dir) + "/db_tree.png"));
  gDbRecordId = 1;
  frmDBWerkzeug e(nullptr, true, false);
  e.show();
  QApplication::processEvents();
  EXPECT_TRUE(e.grab().save(QString::fromUtf8(dir) + "/db_record_editor.png"));
}

}  // namespace

namespace {

// Opened by the program's table of tool windows, as the main window's tool
// 2500 does: the client area and every control where the window's layout puts
// them, in pixels of 15 twips.
TEST_F(DbWindowTest, OpensWithEachControlInItsPlace) {
  struct Place {
    const char* control;
    QRect twips;  // left, top, width, height
  };
  const Place places[] = {
      {"TreeView1", {60, 60, 8160, 4980}},   {"comMod", {120, 5160, 2400, 360}},
      {"comNew", {210, 5160, 2235, 360}},    {"comDel", {2640, 5160, 2400, 360}},
      {"comOK", {6720, 5160, 1440, 360}},    {"Command1", {5160, 5160, 1440, 360}},
  };
  std::vector<std::string> seen;
  WhenModal onTree(
      [&](QWidget* w) {
        ASSERT_NE(w, nullptr) << "no database window";
        seen.push_back(std::to_string(w->width()) + "x" + std::to_string(w->height()));
        for (const Place& p : places) {
          auto* c = w->findChild<QWidget*>(p.control);
          ASSERT_NE(c, nullptr) << p.control;
          const QRect r = c->geometry();
          seen.push_back(std::string(p.control) + " " + std::to_string(r.x()) + "," + std::to_string(r.y()) + "," +
                         std::to_string(r.width()) + "," + std::to_string(r.height()));
        }
      },
      "frmDBBearbeitung");
  ASSERT_TRUE(ShowToolWindow("frmDBBearbeitung", nullptr));
  ASSERT_TRUE(onTree.Ran());
  std::vector<std::string> expected = {"552x376"};  // 8280 x 5640 twips
  for (const Place& p : places) {
    const QRect& t = p.twips;
    expected.push_back(std::string(p.control) + " " + std::to_string(t.x() / 15) + "," + std::to_string(t.y() / 15) +
                       "," + std::to_string(t.width() / 15) + "," + std::to_string(t.height() / 15));
  }
  EXPECT_EQ(seen, expected);
}

}  // namespace

namespace {

// The record editor names each norm field beside it, lists the machine types
// and spindles in their order, and its switch to the
// experience values offers the U axis speed to the turning kinds only.
TEST_F(DbWindowTest, EditorLabelsItsFieldsAndOffersTheUSpeedToTurningOnly) {
  struct Case {
    const char* name;
    int16_t kind;
    bool uSpeed;
  };
  const Case cases[] = {{"milling", 22, false}, {"drilling", 21, false}, {"turning", 24, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gDbKindCode = c.kind;
    frmDBWerkzeug e(nullptr, false, true);
    e.show();
    std::vector<std::string> shown;
    for (const QLabel* l : e.findChildren<QLabel*>())
      if (l->isVisible()) shown.push_back(l->text().toStdString());
    for (const char* label : {"Vc", "fz", "Drehgeschwindigkeit U-Achse :"})
      EXPECT_NE(std::find(shown.begin(), shown.end(), label), shown.end()) << label;
    std::vector<std::string> types, spindles;
    for (int i = 0; i < e.cboTyp->count(); ++i) types.push_back(e.cboTyp->itemText(i).toStdString());
    for (int i = 0; i < e.cboSpindel->count(); ++i) spindles.push_back(e.cboSpindel->itemText(i).toStdString());
    EXPECT_EQ(types, (std::vector<std::string>{"Standard", "Massiv", "Portal", "Sonder"}));
    EXPECT_EQ(spindles, (std::vector<std::string>{"Metabo", "SF-Spindel", "Drehstrom", "Sonst. Spindel"}));
    EXPECT_FALSE(e.txtDrehU->isEnabled()) << "the norm values come first";
    e.cboD->setEditText("2.0");
    e.txtVc->setText("100");
    e.txtfz->setText("0.05");
    e.txtz->setText("2");
    e.comCng->click();
    EXPECT_TRUE(e.txtDrehzahl->isEnabled());
    EXPECT_EQ(e.txtDrehU->isEnabled(), c.uSpeed);
    e.reject();
  }
}

// A new record on the private node has no norm values: the editor opens with
// the experience group, the U axis speed included, and no switch.
TEST_F(DbWindowTest, ANewPrivateRecordOpensWithTheWholeExperienceGroup) {
  gDbKindCode = 60;
  frmDBWerkzeug e(nullptr, false, true);
  e.show();
  EXPECT_EQ(e.windowTitle(), "Privat");
  EXPECT_FALSE(e.comCng->isEnabled());
  for (QWidget* w : std::initializer_list<QWidget*>{e.txtVc, e.txtfz, e.txts, e.txtz, e.txtDach, e.txtWinkel})
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  for (QWidget* w : {e.txtVorschub, e.txtZustellung, e.txtDrehzahl, e.txtDrehstufe, e.txtDrehU})
    EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
  e.reject();
}

}  // namespace

namespace {

// Opened on a private record, its editor shows every stored number in the
// field's form: the feed and the infeed in millimetres with two decimals, the
// diameter with one.
TEST_F(DbWindowTest, PrivateRecordEditorShowsTheStoredNumbers) {
  MachiningRecord r = TestMachiningRecord("Messing", 6, 0, 300);
  r.feed = 26525;
  r.infeed = 125;
  r.rpm = 15915;
  r.stage = 2;
  r.drehU = 12;
  r.tool = "F3";
  const int32_t id = gMachiningDb->Insert(r);
  ASSERT_NE(id, 0);
  gPrivateRecordId = id;
  frmDBedPrivat e(nullptr);
  EXPECT_EQ(e.txtMaterial->text(), "Messing");
  EXPECT_EQ(e.txtWerkzeug->text(), "F3");
  EXPECT_EQ(e.txtVorschub->text(), "265.25");
  EXPECT_EQ(e.txtZustellung->text(), "1.25");
  EXPECT_EQ(e.txtDurchmesser->text(), "3.0");
  EXPECT_EQ(e.txtDrehzahl->text(), "15915");
  EXPECT_EQ(e.txtDrehstufe->text(), "2");
  EXPECT_EQ(e.txtDrehU->text(), "12");
  gPrivateRecordId = 0;
}

}  // namespace
