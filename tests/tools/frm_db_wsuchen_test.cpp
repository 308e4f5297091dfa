// The search window and the private-record windows over a real SQLite file,
// and the take-over into the standard and turning technology windows with
// real focus changes: the filters, the enabled "Daten übernehmen", the
// fields reaching the edited technology through the dialogs' own checks, a
// refused value stopping it, the buttons that open the windows; pictures on
// request.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "cam/ports.h"
#include "cam/techno/state.h"
#include "cam/techno/techno_filler.h"
#include "cam/techno/techno_stl.h"
#include "cam/techno/techno_stl_zudida.h"
#include "cam/ui/frm_techno_rel7.h"
#include "cam/ui/frm_techno_stl.h"
#include "cam/ui/frm_techno_stl_zudida.h"
#include "cam/ui/frm_techno_zudida.h"
#include "core/mode_state.h"
#include "core/state.h"
#include "core/techno_state.h"
#include "core/ui/qt_translations.h"
#include "platform_qt/controls/caption_box.h"
#include "platform_qt/controls/numeric_edit.h"
#include "platform_qt/sqlite_machining_db.h"
#include "startup/state.h"
#include "support/menu_road.h"
#include "support/number_texts.h"
#include "support/test_ports.h"
#include "techno_fixture.h"
#include "tools_fixture.h"
#include "tools/db/machining_db.h"
#include "tools/ui/frm_db_privat.h"
#include "tools/ui/frm_db_wsuchen.h"
#include "tools/ui/tool_windows.h"
#include "support/build_paths.h"

namespace {

class DbSearchTest : public TechnoTest {
 protected:
  void SetUp() override {
    TechnoTest::SetUp();
    const std::string folder = folders.root() + "/db";
    std::filesystem::create_directories(folder);
    std::string error;
    ASSERT_TRUE(CreateMachiningDbFile(MachiningDbPathsIn(folder).file, error)) << error;
    ASSERT_TRUE(OpenMachiningDatabase(files, folder, false));
    gPrivateRecordId = -1;
  }
  void TearDown() override {
    CloseMachiningDatabase();
    TechnoTest::TearDown();
  }
  int32_t Add(const std::string& material, int32_t mk, int32_t tk, int32_t d, int32_t infeed = 150) {
    MachiningRecord r = TestMachiningRecord(material, mk, tk, d);
    r.infeed = infeed;
    r.feed = 1250;
    r.spindle = 1;
    r.stage = 4;
    r.remark = "trocken";
    return gMachiningDb->Insert(r);
  }
  static std::vector<std::string> Materials(const QListWidget* list) {
    std::vector<std::string> out;
    for (int i = 0; i < list->count(); ++i) out.push_back(list->item(i)->text().section('\t', 0, 0).toStdString());
    return out;
  }
  static void Choose(MachiningListWidget* list, int32_t id) {
    for (int i = 0; i < list->count(); ++i)
      if (list->item(i)->data(Qt::UserRole).toInt() == id) {
        list->setCurrentRow(i);
        emit list->itemClicked(list->item(i));
        return;
      }
    ADD_FAILURE() << "no line of record " << id;
  }
  SqliteMachiningDbFiles files;
};

TEST_F(DbSearchTest, FiltersRefillTheListAndDisableTheTakeOver) {
  Add("Buche", 1, 1, 200);
  Add("Aluminium", 2, 2, 300);
  Add("Messing", 2, 1, 1250);
  Add("Eigenes", 6, 0, 300);
  frmDBWSuchen w(nullptr);
  EXPECT_EQ(w.windowTitle(), "Bearbeitungs - Datenbank");
  EXPECT_EQ(Materials(w.List1), (std::vector<std::string>{"Aluminium", "Buche", "Eigenes", "Messing"}));
  EXPECT_TRUE(w.Option1[6]->isChecked() && w.Option2[5]->isChecked());
  EXPECT_EQ(w.Text1->text(), "Alle");
  EXPECT_FALSE(w.comOK->isEnabled());
  EXPECT_EQ(w.List1->item(2)->text().toStdString(), "Eigenes\tPrivat\tVHM\t3.00\tSF-Spindel\t");
  EXPECT_EQ(w.List1->TabStops().size(), 5u);

  struct Case {
    int material, tool;  // option indexes
    const char* diameter;
    std::vector<std::string> found;
  } cases[] = {
      {6, 5, "3.0 mm", {"Aluminium", "Eigenes"}},
      {5, 5, "3", {"Eigenes"}},
      {5, 0, "Alle", {}},  // private records have no tool kind
      {1, 0, "Alle", {"Messing"}},
      {6, 5, "12,5", {"Messing"}},  // the whole text, with a comma
      {6, 5, "12.5 mm", {"Messing"}},
      {6, 5, "abc", {}},
      {6, 5, "400", {}},
      {6, 5, "", {}},
  };
  for (const Case& c : cases) {
    w.Option1[static_cast<size_t>(c.material)]->click();
    w.Option2[static_cast<size_t>(c.tool)]->click();
    w.Text1->setText(c.diameter);
    EXPECT_EQ(Materials(w.List1), c.found) << c.material << " " << c.tool << " " << c.diameter;
  }
  // The quick choices are the fixed diameters and "Alle", whatever the
  // records hold; a click puts its text into Text1, which filters.
  std::vector<std::string> choices;
  for (int i = 0; i < w.List2->count(); ++i) choices.push_back(w.List2->item(i)->text().toStdString());
  EXPECT_EQ(choices, (std::vector<std::string>{"0.8 mm", "1.0 mm", "2.0 mm", "3.0 mm", "Alle"}));
  w.Option1[6]->click();
  const std::vector<std::string> found[] = {{}, {}, {"Buche"}, {"Aluminium", "Eigenes"}};
  for (int i = 0; i < 4; ++i) {
    w.List2_Click(w.List2->item(i));
    EXPECT_EQ(w.Text1->text().toStdString(), choices[static_cast<size_t>(i)]);
    EXPECT_EQ(Materials(w.List1), found[i]) << choices[static_cast<size_t>(i)];
  }
  w.List2_Click(w.List2->item(4));  // "Alle"
  EXPECT_EQ(w.Text1->text(), "Alle");
  EXPECT_EQ(w.List1->count(), 4);
  // No technology dialog is open to receive a record.
  Choose(w.List1, w.List1->item(0)->data(Qt::UserRole).toInt());
  EXPECT_FALSE(w.comOK->isEnabled());
}

TEST_F(DbSearchTest, WithoutADatabaseNothingCanBeChosen) {
  Add("Buche", 1, 1, 200);
  CloseMachiningDatabase();
  frmDBWSuchen w(nullptr);
  EXPECT_EQ(w.List1->count(), 0);
  EXPECT_FALSE(w.comOK->isEnabled());
  EXPECT_FALSE(w.Option1[0]->isEnabled());
  EXPECT_FALSE(w.Text1->isEnabled());
  frmDBPrivat p(nullptr);
  EXPECT_FALSE(p.Command1->isEnabled());
}

class RecordingDbWindows final : public MachiningDbWindows {
 public:
  void ShowMachiningDbWindow(const std::string& form) override { forms.push_back(form); }
  std::vector<std::string> forms;
};

class TakeOverTest : public DbSearchTest {
 protected:
  // The standard dialog (or in lathe mode the turning dialog) open on t.
  void Open(const TechnoRecord& t) {
    gEditTechno = t;
    if (gLatheMode != 0) {
      auto z = std::make_unique<FrmTechnoZudida>();
      diameter = z->sidbEdit1[1];
      infeed = z->sidbEdit1[3];
      feed = z->sidbNewVG;
      other = z->sidbEdit1[0];
      window = std::move(z);
    } else {
      auto s = std::make_unique<FrmTechnoRel7>();
      diameter = s->sidbEdit1[1];
      infeed = s->sidbEdit1[3];
      feed = s->sidbNewVG;
      other = s->sidbEdit1[0];
      window = std::move(s);
    }
    PrepareTechnoDialog();
    window->Refresh();
    OpenTechnoWindow(window.get());
  }
  // The search window's take-over of record id; the feed field then left.
  void TakeOver(int32_t id) {
    frmDBWSuchen w(window.get());
    w.show();
    Choose(w.List1, id);
    ASSERT_TRUE(w.comOK->isEnabled());
    w.comOK->click();
    EXPECT_FALSE(w.isVisible());
    LeaveTheFeed();
  }
  // Back in the technology window, the focus leaves the feed field.
  void LeaveTheFeed() {
    QApplication::setActiveWindow(window.get());
    QApplication::processEvents();
    other->setFocus();
    QApplication::processEvents();
  }
  void TearDown() override {
    window.reset();
    gLatheMode = 0;
    DbSearchTest::TearDown();
  }
  std::unique_ptr<TechnoWindow> window;
  NumericEdit *diameter = nullptr, *infeed = nullptr, *feed = nullptr, *other = nullptr;
};

TEST_F(TakeOverTest, TheStandardDialogTakesTheRecordThroughItsChecks) {
  const int32_t id = Add("Buche", 1, 1, 300);
  TechnoRecord t = StandardRecord();
  t.totalDepth = 500;
  Open(t);
  TakeOver(id);
  EXPECT_EQ(diameter->text(), "3.00");
  EXPECT_EQ(infeed->text(), "1.50");
  EXPECT_EQ(gEditTechno.toolDiameter, 300);
  EXPECT_EQ(gEditTechno.partialInfeed, 150);
  EXPECT_EQ(gEditTechno.totalDepth, 500);
  EXPECT_FLOAT_EQ(gEditTechno.feed, 12.5f);
  EXPECT_EQ(gEditTechno.databaseRecordId, id);
  EXPECT_EQ(frmTechnoRel7.Caption("lblBaeData(0)"), "Buche");
  EXPECT_EQ(frmTechnoRel7.Caption("lblBaeData(1)"), "SF-Spindel");
  EXPECT_EQ(frmTechnoRel7.Caption("lblBaeData(2)"), "4");
  EXPECT_EQ(frmTechnoRel7.Text("txtBemerkung"), "trocken");
  EXPECT_TRUE(ui.boxes.empty());

  // A technology without a depth takes the record's infeed as both.
  const int32_t second = Add("Eiche", 1, 1, 200);
  gEditTechno.totalDepth = 0;
  gEditTechno.partialInfeed = 0;
  PrepareTechnoDialog();
  window->Refresh();
  TakeOver(second);
  EXPECT_EQ(gEditTechno.totalDepth, 150);
  EXPECT_EQ(gEditTechno.partialInfeed, 150);
  EXPECT_EQ(gEditTechno.toolDiameter, 200);
  EXPECT_EQ(gEditTechno.databaseRecordId, second);
}

// After the take-over the focus stays in the last field written, the feed,
// which holds the record's text; back in the window, its own check stores
// it as a value typed there (the take-over no longer holds the checks back).
TEST_F(TakeOverTest, TheFeedKeepsTheFocusAndItsCheckStoresIt) {
  const int32_t id = Add("Buche", 1, 1, 300);
  TechnoRecord t = StandardRecord();
  t.totalDepth = 500;
  t.feed = 3;
  Open(t);
  frmDBWSuchen w(window.get());
  w.show();
  Choose(w.List1, id);
  w.comOK->click();
  QApplication::setActiveWindow(window.get());
  QApplication::processEvents();
  EXPECT_EQ(window->focusWidget(), feed);
  EXPECT_EQ(feed->text(), "12.50");
  EXPECT_EQ(gEditTechno.toolDiameter, 300) << "the fields before it are checked and stored on the way";
  LeaveTheFeed();
  EXPECT_FLOAT_EQ(gEditTechno.feed, 12.5f);
  EXPECT_TRUE(ui.boxes.empty());
  // A feed typed afterwards is checked as the user leaves it.
  feed->setFocus();
  QApplication::processEvents();
  feed->setText("7");
  other->setFocus();
  QApplication::processEvents();
  EXPECT_FLOAT_EQ(gEditTechno.feed, 7);
}

TEST_F(TakeOverTest, AZoneTakesTheInfeedAsItsDepth) {
  const int32_t id = Add("Buche", 1, 1, 300);
  TechnoRecord t = StandardRecord();
  t.targetKind = 1;  // rectangular zone
  t.totalDepth = 500;
  t.partialInfeed = 500;
  Open(t);
  TakeOver(id);
  EXPECT_EQ(gEditTechno.totalDepth, 150);
  EXPECT_EQ(gEditTechno.partialInfeed, 150);
  EXPECT_EQ(gEditTechno.databaseRecordId, id);
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(TakeOverTest, AClickOnALineEnablesTheTakeOverUntilTheNextRefill) {
  const int32_t id = Add("Buche", 1, 1, 200);
  Add("Eiche", 1, 1, 300);
  Open(StandardRecord());
  frmDBWSuchen w(window.get());
  Choose(w.List1, id);
  EXPECT_TRUE(w.comOK->isEnabled());
  w.Text1->setText("2");
  EXPECT_FALSE(w.comOK->isEnabled());
  Choose(w.List1, id);
  w.Option2[0]->click();
  EXPECT_FALSE(w.comOK->isEnabled());
  EXPECT_EQ(gEditTechno.databaseRecordId, StandardRecord().databaseRecordId);
  // A Ctrl+click that takes the line's selection away turns it off again.
  w.Option2[5]->click();  // every kind
  Choose(w.List1, id);
  ASSERT_TRUE(w.comOK->isEnabled());
  QListWidgetItem* line = w.List1->currentItem();
  line->setSelected(false);
  emit w.List1->itemClicked(line);
  EXPECT_FALSE(w.comOK->isEnabled()) << "no line is chosen";
}

TEST_F(TakeOverTest, TheDialogsButtonOpensTheSearchWhoseTakeOverFillsIt) {
  const int32_t id = Add("Buche", 1, 1, 300);
  TechnoRecord t = StandardRecord();
  t.totalDepth = 500;
  Open(t);
  QtMachiningDbWindows windows(window.get());
  ScopedPort<MachiningDbWindows> scope(MachiningDbWindowsPort(), &windows);
  bool seen = false;
  QTimer::singleShot(0, [&] {
    auto* w = dynamic_cast<frmDBWSuchen*>(QApplication::activeModalWidget());
    if (w == nullptr) return;
    seen = true;
    Choose(w->List1, id);
    w->comOK->click();
  });
  static_cast<FrmTechnoRel7*>(window.get())->Command1->click();
  ASSERT_TRUE(seen);
  EXPECT_EQ(QApplication::activeModalWidget(), window.get());
  LeaveTheFeed();
  EXPECT_EQ(gEditTechno.toolDiameter, 300);
  EXPECT_EQ(gEditTechno.partialInfeed, 150);
  EXPECT_FLOAT_EQ(gEditTechno.feed, 12.5f);
  EXPECT_EQ(gEditTechno.databaseRecordId, id);
}

TEST_F(TakeOverTest, ARecordRemovedMeanwhileIsNotTakenOver) {
  const int32_t id = Add("Buche", 1, 1, 200);
  TechnoRecord t = StandardRecord();
  t.databaseRecordId = -1;
  Open(t);
  frmDBWSuchen w(window.get());
  w.show();
  Choose(w.List1, id);
  ASSERT_TRUE(gMachiningDb->Delete(id));
  w.comOK->click();
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].prompt, "Diese Bearbeitungsdaten sind nicht mehr in der Datenbank.");
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.List1->count(), 0);
  EXPECT_EQ(gEditTechno.databaseRecordId, -1);
}

TEST_F(TakeOverTest, TheTurningDialogKeepsItsDepth) {
  const int32_t id = Add("Stahl", 2, 4, 300);
  gLatheMode = 1;
  TechnoRecord t = StandardRecord();
  t.totalDepth = 100;
  Open(t);
  TakeOver(id);
  EXPECT_EQ(gEditTechno.partialInfeed, 100);
  EXPECT_EQ(gEditTechno.totalDepth, 100);
  EXPECT_EQ(gEditTechno.databaseRecordId, id);
  EXPECT_EQ(frmTechnoZudida.Caption("lblBaeData(0)"), "Stahl");
}

TEST_F(TakeOverTest, ARefusedValueStopsTheTakeOver) {
  TechnoRecord t = StandardRecord();
  t.totalDepth = 500;
  t.databaseRecordId = -1;
  Open(t);
  const double most = frmTechnoRel7.At("sidbEdit1(1)").maximum;
  ASSERT_LT(most, 327);
  const int32_t id = Add("Riesig", 1, 1, static_cast<int32_t>(most * 100) + 100);
  const int32_t diameterBefore = gEditTechno.toolDiameter;
  TakeOver(id);
  ASSERT_FALSE(ui.boxes.empty());
  EXPECT_EQ(ui.boxes[0].prompt, "Zahleneingabe liegt außerhalb\ndes gültigen Bereichs !");
  EXPECT_EQ(gEditTechno.toolDiameter, diameterBefore);
  EXPECT_EQ(gEditTechno.partialInfeed, t.partialInfeed);
  EXPECT_EQ(gEditTechno.databaseRecordId, -1);
}

TEST_F(TakeOverTest, NoOpenTargetTakesNothingAndTheButtonsOpenTheWindows) {
  const int32_t id = Add("Buche", 1, 1, 300);
  gEditTechno = StandardRecord();
  gEditTechno.databaseRecordId = -1;
  MachiningRecord r;
  ASSERT_TRUE(gMachiningDb->Find(id, r));
  EXPECT_FALSE(TakeOverMachiningRecord(r));
  EXPECT_EQ(gEditTechno.databaseRecordId, -1);

  RecordingDbWindows windows;
  ScopedPort<MachiningDbWindows> scope(MachiningDbWindowsPort(), &windows);
  Open(StandardRecord());
  auto* standard = static_cast<FrmTechnoRel7*>(window.get());
  standard->Command1->click();
  standard->Command4->click();
  EXPECT_EQ(windows.forms, (std::vector<std::string>{"frmDBWSuchen", "frmDBPrivat"}));
}

// The database the program ships, as a new user finds it in the turning
// dialog: under "Radeza" every common material has its outer and inner
// turning, facing, grooving and parting and threading; every quick choice of
// a diameter finds records; and every turning record but the threads (whose
// dialog is no take-over target) passes the turning dialog's own checks.
TEST_F(TakeOverTest, TheShippedDatabaseHasTurningDataForTheLathe) {
  CloseMachiningDatabase();
  const std::string folder = folders.root() + "/db";
  std::filesystem::copy_file(std::string(TestBuiltProgramDir()) + "/talvo45.db3", MachiningDbPathsIn(folder).file,
                             std::filesystem::copy_options::overwrite_existing);
  ASSERT_TRUE(OpenMachiningDatabase(files, folder, false));
  gLatheMode = -1;
  Open(StandardRecord());
  std::vector<MachiningRecord> turning;
  {
    frmDBWSuchen w(window.get());
    w.Option2[3]->click();  // "Radeza"
    ASSERT_EQ(w.Option2[3]->text(), "Radeza");
    std::map<std::string, std::set<std::string>> operations;
    for (int i = 0; i < w.List1->count(); ++i) {
      MachiningRecord r;
      ASSERT_TRUE(gMachiningDb->Find(w.List1->item(i)->data(Qt::UserRole).toInt(), r));
      EXPECT_EQ(r.toolKind, 4);
      operations[r.material].insert(r.tool.substr(0, r.tool.find(' ')));
      turning.push_back(r);
    }
    const std::set<std::string> all{"Außendrehen", "Innendrehen", "Plandrehen", "Einstechen/Abstechen", "Gewindedrehen"};
    for (const char* m : {"Baustahl", "Edelstahl", "Aluminium", "Messing", "POM", "Polyamid"})
      EXPECT_EQ(operations[m], all) << m;

    // Each quick choice finds exactly the records of its diameter.
    w.Option2[5]->click();  // every tool kind
    const int32_t diameters[] = {80, 100, 200, 300};
    ASSERT_EQ(w.List2->count(), 5);
    for (int i = 0; i < 4; ++i) {
      w.List2_Click(w.List2->item(i));
      size_t held = 0;
      for (const MachiningRecord& r : gMachiningDb->ByMaterial()) held += r.d == diameters[i];
      EXPECT_EQ(static_cast<size_t>(w.List1->count()), held) << w.List2->item(i)->text().toStdString();
      for (int k = 0; k < w.List1->count(); ++k) {
        MachiningRecord r;
        ASSERT_TRUE(gMachiningDb->Find(w.List1->item(k)->data(Qt::UserRole).toInt(), r));
        EXPECT_EQ(r.d, diameters[i]);
      }
    }
    EXPECT_EQ(w.List2->item(4)->text(), "Alle");
  }
  for (const MachiningRecord& r : turning) {
    if (r.tool.rfind("Gewindedrehen", 0) == 0) continue;
    TechnoRecord t = StandardRecord();
    t.totalDepth = 300;
    t.databaseRecordId = -1;
    Open(t);
    ui.boxes.clear();
    TakeOver(r.id);
    for (const auto& box : ui.boxes) ADD_FAILURE() << r.material << " " << r.tool << ": " << box.prompt;
    EXPECT_EQ(gEditTechno.databaseRecordId, r.id) << r.material << " " << r.tool;
    EXPECT_EQ(gEditTechno.toolDiameter, r.d) << r.material << " " << r.tool;
    EXPECT_FLOAT_EQ(gEditTechno.feed, r.feed / 100.0f) << r.material << " " << r.tool;
    EXPECT_EQ(gEditTechno.partialInfeed, r.infeed) << r.material << " " << r.tool;
  }
}

// One pass of an STL technology window as the user reads it: tool diameter,
// partial infeed, feed, the three database labels and the remark.
std::vector<std::string> StlPassSeen(const TechnoWindow& w, bool turning, int pass) {
  const auto ix = [](const char* n, int i) { return std::string(n) + "(" + std::to_string(i) + ")"; };
  const auto text = [&](const std::string& name) -> std::string {
    QWidget* c = w.Control(name);
    if (auto* e = qobject_cast<QLineEdit*>(c)) return e->text().toStdString();
    if (auto* l = qobject_cast<QLabel*>(c)) return l->text().toStdString();
    return "no " + name;
  };
  return {text(ix(turning ? "sidbWerkzDurchM" : "sidbWerkzDurchm", pass)),
          text(ix("sidbTeilZust", pass)),
          text(ix("sidbNewVG", pass)),
          text(ix("lblBaeData", 3 * pass)),
          text(ix("lblBaeData", 3 * pass + 1)),
          text(ix("lblBaeData", 3 * pass + 2)),
          text(ix("txtBemerkung", pass))};
}

// The search opened with the "Bearbeitungsdatenbank" button of an STL
// technology window, the window run as the technology command runs it (the
// milling one outside lathe mode, the turning one in it): what the search
// shows first, the record taken over into the pass of the tab on which the
// button was pressed, the other pass untouched, and the values kept by the
// window's OK in the technology, with the record's id in that pass. Its
// "Abbrechen" takes nothing over.
TEST_F(DbSearchTest, TheStlWindowsButtonTakesTheRecordIntoThePassOfItsTab) {
  struct Row {
    const char* name;
    int16_t lathe;  // 0 the milling window "frmTechnoSTL", -1 the turning one
    int tab;        // 0 roughing, 1 finishing
    bool takeOver;  // "Daten übernehmen", else "Abbrechen"
  };
  const Row rows[] = {
      {"milling, roughing", 0, 0, true},
      {"milling, finishing", 0, 1, true},
      {"turning, roughing", -1, 0, true},
      {"turning, finishing", -1, 1, true},
      {"milling, finishing, Abbrechen", 0, 1, false},
  };
  // The record: 3 mm, partial infeed 1.5 mm, feed 12.5, SF spindle, stage 4.
  const int32_t id = Add("Buche", 1, 1, 300);
  const std::vector<std::string> takenOver = {"3.00", "1.50", "12.50", "Buche", "SF-Spindel", "4", "trocken"};
  const std::vector<std::string> searchPreset = {"Bearbeitungs - Datenbank", "every material", "every kind", "Alle",
                                                 "Buche", "take-over off"};
  // What each pass shows first: the technology's tool, infeed and feed, no
  // database data.
  const std::vector<std::string> shownFirst[2] = {{"6.00", "5.00", "3.00", "", "", "", ""},
                                                  {"6.00", "1.00", "5.00", "", "", "", ""}};
  struct LatheModeBack {
    ~LatheModeBack() { gLatheMode = 0; }
  } latheModeBack;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const bool turning = row.lathe != 0;
    gLatheMode = row.lathe;
    // Both passes with a 6 mm tool, 5 mm deep; roughing infeed 5 mm at feed
    // 3, finishing infeed 1 mm at feed 5; an accuracy of 0.1 mm.
    TechnoRecord t = StlTurningRecord(5);
    t.pocketEdge = 10;
    t.toolDiameter = t.stlFinishToolDiameter = 600;
    t.totalDepth = t.stlFinishTotalDepth = 500;
    t.partialInfeed = 500;
    t.stlFinishPartialInfeed = 100;
    t.feed = 3;
    t.stlFinishFeed = 5;
    t.databaseRecordId = t.stlFinishDatabaseRecordId = -1;
    gEditTechno = t;
    if (turning) PrepareStlTurningTechnoDialog();
    else PrepareStlTechnoDialog();
    // The other kind's window was last left on the other pass; its tab is
    // not the one that counts.
    const int other = 1 - row.tab;
    (turning ? frmTechnoSTL : frmTechnoSTLZudida).Select("TabStrip1", other);
    std::unique_ptr<TechnoWindow> window;
    if (turning) window = std::make_unique<FrmTechnoSTLZudida>();
    else window = std::make_unique<FrmTechnoSTL>();
    window->adjustSize();
    QtMachiningDbWindows shown(window.get());
    ScopedPort<MachiningDbWindows> scope(MachiningDbWindowsPort(), &shown);
    ui.boxes.clear();

    std::vector<std::string> preset, passBefore, otherBefore, passAfter, otherAfter;
    bool searched = false;
    WhenModal onStl([&](QWidget* w) {
      ASSERT_EQ(w, window.get()) << "the STL window is not shown";
      auto* tabs = qobject_cast<QTabBar*>(window->Control("TabStrip1"));
      ASSERT_NE(tabs, nullptr);
      tabs->setCurrentIndex(row.tab);
      QApplication::processEvents();
      passBefore = StlPassSeen(*window, turning, row.tab);
      otherBefore = StlPassSeen(*window, turning, other);
      auto* button = qobject_cast<QPushButton*>(window->Control("cmdBearbeitung(" + std::to_string(row.tab) + ")"));
      ASSERT_TRUE(button != nullptr && button->isVisible()) << "no database button on the tab";
      {
        WhenModal onSearch([&](QWidget* s) {
          auto* search = dynamic_cast<frmDBWSuchen*>(s);
          ASSERT_NE(search, nullptr) << "no search window";
          searched = true;
          preset = {search->windowTitle().toStdString(),
                    search->Option1[6]->isChecked() ? "every material" : "a material",
                    search->Option2[5]->isChecked() ? "every kind" : "a kind", search->Text1->text().toStdString()};
          for (const std::string& m : Materials(search->List1)) preset.push_back(m);
          preset.push_back(search->comOK->isEnabled() ? "take-over on" : "take-over off");
          Choose(search->List1, id);
          (row.takeOver ? search->comOK : search->comDBNew)->click();
        });
        button->click();
      }
      // Back in the STL window the user moves on from the feed.
      QApplication::setActiveWindow(window.get());
      QApplication::processEvents();
      window->Control(std::string(turning ? "sidbWerkzDurchM" : "sidbWerkzDurchm") + "(" +
                      std::to_string(row.tab) + ")")
          ->setFocus();
      QApplication::processEvents();
      passAfter = StlPassSeen(*window, turning, row.tab);
      otherAfter = StlPassSeen(*window, turning, other);
      qobject_cast<QPushButton*>(window->Control("cmdExit(0)"))->click();
    });
    const bool ok = turning ? static_cast<FrmTechnoSTLZudida*>(window.get())->Run()
                            : static_cast<FrmTechnoSTL*>(window.get())->Run();
    ASSERT_TRUE(onStl.Ran());
    ASSERT_TRUE(searched);
    EXPECT_EQ(preset, searchPreset);
    EXPECT_EQ(passBefore, shownFirst[row.tab]);
    EXPECT_EQ(passAfter, row.takeOver ? takenOver : shownFirst[row.tab]);
    EXPECT_EQ(otherAfter, otherBefore);
    EXPECT_TRUE(ok) << "OK did not close the window";
    // A pass taken over now has its own tool: OK says that the finishing
    // pass stops for the change, and says nothing else.
    std::vector<std::string> prompts;
    for (const auto& box : ui.boxes) prompts.push_back(box.prompt);
    EXPECT_EQ(prompts.size(), row.takeOver ? 1u : 0u) << ::testing::PrintToString(prompts);
    if (row.takeOver && !prompts.empty()) {
      EXPECT_NE(prompts[0].find("'STOP für Handbedienung'"), std::string::npos) << prompts[0];
    }

    // What OK keeps in the technology.
    const bool rough = row.takeOver && row.tab == 0, finish = row.takeOver && row.tab == 1;
    EXPECT_EQ(gEditTechno.toolDiameter, rough ? 300 : 600);
    EXPECT_EQ(gEditTechno.partialInfeed, rough ? 150 : 500);
    EXPECT_FLOAT_EQ(gEditTechno.feed, rough ? 12.5f : 3.0f);
    EXPECT_EQ(gEditTechno.databaseRecordId, rough ? id : -1);
    EXPECT_EQ(gEditTechno.stlFinishToolDiameter, finish ? 300 : 600);
    EXPECT_EQ(gEditTechno.stlFinishPartialInfeed, finish ? 150 : 100);
    EXPECT_FLOAT_EQ(gEditTechno.stlFinishFeed, finish ? 12.5f : 5.0f);
    EXPECT_EQ(gEditTechno.stlFinishDatabaseRecordId, finish ? id : -1);
  }
}

TEST_F(DbSearchTest, ANewPrivateRecordStartsFromTheTechnology) {
  frmTechnoRel7.SetValue("sidbNewVG", 25);
  frmTechnoRel7.SetValue("sidbEdit1(3)", 0.5);
  frmTechnoRel7.SetValue("sidbEdit1(1)", 3);
  frmDBPrivat list(nullptr);
  EXPECT_EQ(list.windowTitle(), "Bearbeitungsdaten ändern");
  EXPECT_TRUE(list.Command2->isHidden() && list.Command3->isHidden());
  bool seen = false;
  QTimer::singleShot(0, [&] {
    auto* e = dynamic_cast<frmDBedPrivat*>(QApplication::activeModalWidget());
    if (e == nullptr) return;
    seen = true;
    EXPECT_EQ(e->txtVorschub->text(), "25");
    EXPECT_EQ(e->txtZustellung->text(), "0.5");
    EXPECT_EQ(e->txtDurchmesser->text(), "3");
    EXPECT_TRUE(e->txtMaterial->text().isEmpty());
    e->txtMaterial->setText(" Birke ");
    e->txtWerkzeug->setText("Spiral");
    e->Command1->click();
  });
  list.Command1->click();
  ASSERT_TRUE(seen);
  const std::vector<MachiningRecord> stored = gMachiningDb->Private();
  ASSERT_EQ(stored.size(), 1u);
  const MachiningRecord& r = stored[0];
  EXPECT_EQ(r.material, "Birke");
  EXPECT_EQ(r.feed, 2500);
  EXPECT_EQ(r.infeed, 50);
  EXPECT_EQ(r.d, 300);
  EXPECT_EQ(r.materialKind, 6);
  EXPECT_EQ(r.toolKind, 0);
  EXPECT_EQ(r.vc + r.fz + r.s + r.z + r.dach + r.winkel + r.spindle, 0);
  ASSERT_EQ(list.List1->count(), 1);
  EXPECT_TRUE(list.List1->item(0)->text().startsWith("Birke\tPrivat\tSpiral\t3.00\t"));
}

TEST_F(DbSearchTest, PrivateRecordsAreChangedAndDeleted) {
  const int32_t id = Add("Eigenes", 6, 0, 1250, 5);
  const int32_t other = Add("Anderes", 6, 0, 200);
  Add("Buche", 1, 1, 300);
  frmDBPrivat list(nullptr);
  EXPECT_EQ(Materials(list.List1), (std::vector<std::string>{"Anderes", "Eigenes"}));
  Choose(list.List1, id);
  EXPECT_FALSE(list.Command2->isHidden());
  EXPECT_FALSE(list.Command3->isHidden());

  // The editor shows the stored values; a comma is read as the decimals.
  gPrivateRecordId = id;
  {
    frmDBedPrivat e(nullptr);
    EXPECT_EQ(e.txtDurchmesser->text(), "12.5");
    EXPECT_EQ(e.txtZustellung->text(), "0.05");
    e.txtDurchmesser->setText("3,5");
    e.Command1->click();
    MachiningRecord r;
    ASSERT_TRUE(gMachiningDb->Find(id, r));
    EXPECT_EQ(r.d, 350);
    EXPECT_EQ(r.materialKind, 6);
    // A diameter beyond the field is refused and the window stays.
    e.txtDurchmesser->setText("400");
    e.Command1->click();
    EXPECT_EQ(ui.boxes.back().title, "talvo75 Fehler");
    ASSERT_TRUE(gMachiningDb->Find(id, r));
    EXPECT_EQ(r.d, 350);
    // A record gone meanwhile is not written, nor is any other.
    ASSERT_TRUE(gMachiningDb->Delete(id));
    e.txtDurchmesser->setText("1");
    e.Command1->click();
    EXPECT_EQ(ui.boxes.back().prompt,
              "Die Bearbeitungsdaten konnten nicht gespeichert werden: der Datensatz ist nicht mehr in der "
              "Datenbank oder die Datenbank ist gesperrt.");
    ASSERT_TRUE(gMachiningDb->Find(other, r));
    EXPECT_EQ(r.d, 200);
  }

  // Delete asks; No keeps the record, Yes removes its line.
  list.FillPrivateList();
  Choose(list.List1, other);
  ui.ScriptAnswers({kAnswerNo});
  list.Command3->click();
  EXPECT_EQ(list.List1->count(), 1);
  ui.ScriptAnswers({kAnswerYes});
  list.Command3->click();
  EXPECT_EQ(ui.boxes.back().prompt, "Wollen Sie diese Bearbeitungsdaten wirklich löschen?");
  EXPECT_EQ(ui.boxes.back().title, "Löschen");
  EXPECT_EQ(list.List1->count(), 0);
  EXPECT_TRUE(list.Command2->isHidden());
}

TEST_F(DbSearchTest, WritesPicturesWhenAskedTo) {
  const char* dir = std::getenv("ZARN_TOOL_SCREENSHOTS");
  if (dir == nullptr) GTEST_SKIP() << "ZARN_TOOL_SCREENSHOTS names no folder";
  Add("Aluminium", 2, 2, 300);
  Add("Buche", 1, 1, 200);
  Add("Messing", 2, 1, 1250);
  Add("Eigenes", 6, 0, 600);
  frmDBWSuchen w(nullptr);
  w.show();
  Choose(w.List1, w.List1->item(1)->data(Qt::UserRole).toInt());
  QApplication::processEvents();
  EXPECT_TRUE(w.grab().save(QString::fromUtf8(dir) + "/db_search.png"));
  frmDBPrivat p(nullptr);
  p.show();
  Choose(p.List1, p.List1->item(0)->data(Qt::UserRole).toInt());
  QApplication::processEvents();
  EXPECT_TRUE(p.grab().save(QString::fromUtf8(dir) + "/db_private.png"));
  gPrivateRecordId = p.List1->item(0)->data(Qt::UserRole).toInt();
  frmDBedPrivat e(nullptr);
  e.show();
  QApplication::processEvents();
  EXPECT_TRUE(e.grab().save(QString::fromUtf8(dir) + "/db_private_editor.png"));
}

TEST_F(TakeOverTest, WritesPictureWhenAskedTo) {
  const char* dir = std::getenv("ZARN_TOOL_SCREENSHOTS");
  if (dir == nullptr) GTEST_SKIP() << "ZARN_TOOL_SCREENSHOTS names no folder";
  const int32_t id = Add("Buche", 1, 1, 300);
  TechnoRecord t = StandardRecord();
  t.totalDepth = 500;
  Open(t);
  TakeOver(id);
  QApplication::processEvents();
  EXPECT_TRUE(window->grab().save(QString::fromUtf8(dir) + "/db_taken_over.png"));
}

// On a German desktop the search window's list and the turning dialog that
// took a record over write their numbers with a decimal point.
TEST_F(TakeOverTest, TheListAndTheTakenOverFieldsWriteAPoint) {
  UseGermanLocale();
  gLatheMode = -1;
  const int32_t id = Add("Messing", 2, 1, 1250, 75);
  Open(StandardRecord());
  {
    frmDBWSuchen w(window.get());
    w.show();
    QApplication::processEvents();
    ASSERT_GT(w.List1->count(), 0);
    for (const std::string& found : NumbersWrittenWithAComma(w)) ADD_FAILURE() << found;
  }
  TakeOver(id);
  EXPECT_EQ(diameter->text(), "12.50");
  EXPECT_EQ(infeed->text(), "0.75");
  // The thread list holds the thread names as they are ("M1,2").
  for (const std::string& found : NumbersWrittenWithAComma(*window, {"Combo3"})) ADD_FAILURE() << found;
  QLocale::setDefault(QLocale::c());
}

}  // namespace
