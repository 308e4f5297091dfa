// The private machining records as a user reaches them: the turning
// technology window open, its button "Privatdaten bearbeiten" pressed, the
// list window shown by the program's own table of tool windows over a real
// SQLite file; what the list and the editor show first, "Neu..." with the
// editor's boxes filled, OK or "Abbrechen", the record read back from the
// file through a connection of the test's own, the list refilled, and
// "Schließen" closing the list window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cam/ports.h"
#include "cam/techno/techno_filler.h"
#include "cam/ui/frm_techno_zudida.h"
#include "core/mode_state.h"
#include "core/techno_state.h"
#include "platform_qt/controls/numeric_edit.h"
#include "platform_qt/sqlite_machining_db.h"
#include "support/menu_road.h"
#include "support/test_ports.h"
#include "techno_fixture.h"
#include "tools/db/machining_db.h"
#include "tools/ui/frm_db_privat.h"
#include "tools/ui/tool_windows.h"

namespace {

// Every private record of the file, "Material|MaterialArt|Werkzeug|
// WerkzeugArt|D|Maschine|vc|fz|Z|S|Dach|Winkel|DrehZahl|Drehstufe|Vorschub|
// TeilZustellung|DrehU|Bemerkung", by material; read through a connection of
// its own, as another program would see the file.
std::vector<std::string> PrivateRowsInFile(const std::string& path) {
  std::vector<std::string> rows;
  const QString connection = QStringLiteral("db-private-road-reader");
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    db.setDatabaseName(QString::fromStdString(path));
    EXPECT_TRUE(db.open());
    QSqlQuery q(db);
    EXPECT_TRUE(
        q.exec(QStringLiteral("SELECT Material, MaterialArt, Werkzeug, WerkzeugArt, D, Maschine, vc, fz, Z, S, Dach, "
                              "Winkel, DrehZahl, Drehstufe, Vorschub, TeilZustellung, DrehU, Bemerkung "
                              "FROM Bearbeitung WHERE MaterialArt = 6 ORDER BY Material")));
    while (q.next()) {
      std::string row;
      for (int i = 0; i < q.record().count(); ++i) row += (i == 0 ? "" : "|") + q.value(i).toString().toStdString();
      rows.push_back(row);
    }
    q.finish();
    db.close();
  }
  QSqlDatabase::removeDatabase(connection);
  return rows;
}

// The first five cells of every line (material, tool kind, tool, diameter,
// spindle), as the user reads them.
std::vector<std::string> PrivateListLines(const QListWidget* list) {
  std::vector<std::string> out;
  for (int i = 0; i < list->count(); ++i) out.push_back(list->item(i)->text().section('\t', 0, 4).toStdString());
  return out;
}

class DbPrivateRoadTest : public TechnoTest {
 protected:
  void SetUp() override {
    TechnoTest::SetUp();
    gLatheMode = -1;
    gPrivateRecordId = -1;
  }
  void TearDown() override {
    window.reset();
    CloseMachiningDatabase();
    gPrivateRecordId = -1;
    gLatheMode = 0;
    TechnoTest::TearDown();
  }

  // A new database file with two private records and an ordinary one,
  // written by plain SQL, then opened as the program opens it.
  void FreshDatabase() {
    CloseMachiningDatabase();
    const std::string folder = folders.root() + "/db";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    file = MachiningDbPathsIn(folder).file;
    std::string error;
    ASSERT_TRUE(CreateMachiningDbFile(file, error)) << error;
    WriteSqliteStatement(file,
                         "INSERT INTO Bearbeitung (Material, MaterialArt, Werkzeug, WerkzeugArt, D, Vorschub, "
                         "TeilZustellung, DrehZahl, Drehstufe) VALUES "
                         "('Messing', 6, 'VHM 2', 0, 200, 900, 30, 12000, 2), "
                         "('Aluminium', 2, 'Einschneider', 1, 300, 2000, 100, 18000, 5), "
                         "('Buche', 6, 'Spirale', 0, 300, 1500, 100, 16000, 4)");
    ASSERT_TRUE(OpenMachiningDatabase(files, folder, false));
  }

  // The turning technology window open on a technology with feed 12.5,
  // partial infeed 0.75 mm and tool diameter 2 mm.
  void OpenTurningWindow() {
    TechnoRecord t = StandardRecord();
    t.feed = 12.5f;
    t.partialInfeed = 75;
    t.toolDiameter = 200;
    t.totalDepth = 300;
    gEditTechno = t;
    window = std::make_unique<FrmTechnoZudida>();
    PrepareTechnoDialog();
    window->Refresh();
    OpenTechnoWindow(window.get());
  }

  SqliteMachiningDbFiles files;
  std::string file;
  std::unique_ptr<FrmTechnoZudida> window;
};

struct DbPrivateRoadRow {
  const char* name;
  // Types into the editor's boxes and presses its button.
  std::function<void(frmDBedPrivat&)> edit;
  std::vector<std::string> rowsAfter;   // the private records in the file
  std::vector<std::string> linesAfter;  // the list once the editor is closed
};

TEST_F(DbPrivateRoadTest, ANewPrivateRecordFromTheTurningWindowReachesTheFileAndTheList) {
  const std::vector<std::string> seededRows = {
      "Buche|6|Spirale|0|300|0|0|0|0|0|0|0|16000|4|1500|100|0|",
      "Messing|6|VHM 2|0|200|0|0|0|0|0|0|0|12000|2|900|30|0|",
  };
  const std::vector<std::string> seededLines = {
      "Buche\tPrivat\tSpirale\t3.00\tMetabo",
      "Messing\tPrivat\tVHM 2\t2.00\tMetabo",
  };
  const DbPrivateRoadRow rows[] = {
      {"OK",
       [](frmDBedPrivat& e) {
         // The feed and the infeed stay as the technology gave them.
         e.txtMaterial->setText(" Birnbaum ");
         e.txtWerkzeug->setText("Drehmeißel");
         e.txtDurchmesser->setText("1.5");
         e.txtDrehzahl->setText("1800");
         e.txtDrehstufe->setText("3");
         e.txtDrehU->setText("12");
         e.txtBemerkung->setText("mit Öl ");
         e.Command1->click();
       },
       {"Birnbaum|6|Drehmeißel|0|150|0|0|0|0|0|0|0|1800|3|1250|75|12|mit Öl", seededRows[0], seededRows[1]},
       {"Birnbaum\tPrivat\tDrehmeißel\t1.50\tMetabo", seededLines[0], seededLines[1]}},
      {"Abbrechen",
       [](frmDBedPrivat& e) {
         e.txtMaterial->setText("Birnbaum");
         e.txtWerkzeug->setText("Drehmeißel");
         e.txtDurchmesser->setText("1.5");
         e.Command2->click();
       },
       seededRows, seededLines},
  };
  const std::vector<std::string> listPreset = {"Bearbeitungsdaten ändern", "Neu...", "new on", "change hidden",
                                               "delete hidden", "Schließen"};
  const std::vector<std::string> editorPreset = {"Bearbeitungsdaten bearbeiten", "12.5", "0.75", "2", "", "", "", "",
                                                 "", ""};
  for (const DbPrivateRoadRow& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_NO_FATAL_FAILURE(FreshDatabase());
    OpenTurningWindow();
    ASSERT_EQ(PrivateRowsInFile(file), seededRows);
    QtMachiningDbWindows shown(window.get());
    ScopedPort<MachiningDbWindows> scope(MachiningDbWindowsPort(), &shown);

    std::vector<std::string> preset, lines, editor;
    std::vector<std::string> linesAfter;
    bool editorShown = false, closedByButton = false, editorCentred = false;
    WhenModal onList(
        [&](QWidget* w) {
          auto* list = dynamic_cast<frmDBPrivat*>(w);
          ASSERT_NE(list, nullptr) << "no list window";
          preset = {list->windowTitle().toStdString(), list->Command1->text().toStdString(),
                    list->Command1->isEnabled() ? "new on" : "new off",
                    list->Command2->isVisible() ? "change shown" : "change hidden",
                    list->Command3->isVisible() ? "delete shown" : "delete hidden",
                    list->Command4->text().toStdString()};
          lines = PrivateListLines(list->List1);
          {
            WhenModal onEditor(
                [&](QWidget* e) {
                  auto* ed = dynamic_cast<frmDBedPrivat*>(e);
                  ASSERT_NE(ed, nullptr) << "no editor";
                  editorShown = true;
                  // Centred on the screen at the size it shows with.
                  const QPoint off = ed->geometry().center() - ed->screen()->geometry().center();
                  editorCentred = std::abs(off.x()) <= 1 && std::abs(off.y()) <= 1;
                  editor = {ed->windowTitle().toStdString(),      ed->txtVorschub->text().toStdString(),
                            ed->txtZustellung->text().toStdString(), ed->txtDurchmesser->text().toStdString(),
                            ed->txtMaterial->text().toStdString(),   ed->txtWerkzeug->text().toStdString(),
                            ed->txtDrehzahl->text().toStdString(),   ed->txtDrehstufe->text().toStdString(),
                            ed->txtDrehU->text().toStdString(),      ed->txtBemerkung->text().toStdString()};
                  row.edit(*ed);
                  EXPECT_FALSE(ed->isVisible()) << "the editor stays open";
                });
            list->Command1->click();
          }
          linesAfter = PrivateListLines(list->List1);
          list->Command4->click();
          closedByButton = !list->isVisible();
        });
    ASSERT_EQ(window->Command4->text(), "Privatdaten bearbeiten...");
    window->Command4->click();
    ASSERT_TRUE(onList.Ran());
    EXPECT_EQ(preset, listPreset);
    EXPECT_EQ(lines, seededLines);
    ASSERT_TRUE(editorShown);
    EXPECT_TRUE(editorCentred);
    EXPECT_EQ(editor, editorPreset);
    EXPECT_EQ(PrivateRowsInFile(file), row.rowsAfter);
    EXPECT_EQ(linesAfter, row.linesAfter);
    EXPECT_TRUE(closedByButton) << "\"Schließen\" leaves the list window open";
    EXPECT_TRUE(ui.boxes.empty());
    // Nothing comes back into the technology.
    EXPECT_FLOAT_EQ(gEditTechno.feed, 12.5f);
    EXPECT_EQ(gEditTechno.partialInfeed, 75);
    EXPECT_EQ(gEditTechno.toolDiameter, 200);
    EXPECT_EQ(window->sidbEdit1[1]->text(), "2.00");
    window.reset();
  }
}

}  // namespace
