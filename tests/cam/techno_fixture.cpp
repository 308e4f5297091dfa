// Technology dialog test fixture.
#include "techno_fixture.h"

#include <QApplication>
#include <QPixmap>
#include <QWidget>
#include <cstdlib>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include "cam/techno/state.h"
#include "core/state.h"
#include "core/techno_state.h"
#include "files/state.h"
#include "machine/settings_names.h"
#include "platform_qt/controls/numeric_edit.h"
#include "platform_qt/sqlite_machining_records.h"
#include "startup/state.h"

// Gives the technology tests known global state, ready-made records, small SQLite databases and
// helpers that drive real windows. SetUp resets the global state first and then lays down spindle
// curves with easily checked numbers; TearDown resets it again. OpenDatabase writes its rows to a
// file and reads them back through OpenMachiningRecords, leaving the result in gMachiningRecordset
// for the dialog code. ExpectLines compares a model by its text dump, while the window helpers
// work through Qt's event loop and focus changes.
void WriteMachiningDatabase(const std::string& path, const std::vector<TestMachiningRow>& rows) {
  const QString connection = QStringLiteral("techno-test-writer");
  {
    // The inner block ends the lives of db and q before removeDatabase runs. Qt warns about a
    // connection still in use when one of them is left.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    db.setDatabaseName(QString::fromStdString(path));
    ASSERT_TRUE(db.open());
    QSqlQuery q(db);
    // The statement fails when the table exists already, so a path can be written once.
    ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE Bearbeitung (bID INTEGER PRIMARY KEY, Material TEXT, "
                                      "DrehZahl REAL, Drehstufe TEXT, Bemerkung TEXT)")));
    for (const TestMachiningRow& r : rows) {
      // Values are bound by position and must follow the column order above. bID is the primary
      // key, so two rows with the same id make exec fail.
      ASSERT_TRUE(q.prepare(QStringLiteral("INSERT INTO Bearbeitung VALUES (?, ?, ?, ?, ?)")));
      q.addBindValue(r.id);
      q.addBindValue(QString::fromStdString(r.material));
      q.addBindValue(r.rpm);
      q.addBindValue(QString::fromStdString(r.speedStage));
      q.addBindValue(QString::fromStdString(r.remark));
      ASSERT_TRUE(q.exec());
    }
    db.close();
  }
  QSqlDatabase::removeDatabase(connection);
}

void WriteSqliteStatement(const std::string& path, const std::string& statement) {
  const QString connection = QStringLiteral("techno-test-statement");
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    db.setDatabaseName(QString::fromStdString(path));
    ASSERT_TRUE(db.open());
    QSqlQuery q(db);
    // EXPECT lets the function go on after a failed statement, so the connection is still closed
    // and removed.
    EXPECT_TRUE(q.exec(QString::fromStdString(statement)));
    q.finish();
    db.close();
  }
  QSqlDatabase::removeDatabase(connection);
}

void TechnoTest::SetUp() {
  ResetCoreState();
  ResetStartupState();
  ResetFilesState();
  ResetTechnoDialogState();
  // 1000 rpm at 1 V up to 24000 rpm at 24 V: any speed on this line divided by 1000 is its
  // voltage.
  const SpindleCurve line{1000, 1, 24000, 24};
  gThreePhaseSpindle = line;
  gActiveSpindleCurve = line;
  gOsadaSpindle = SpindleCurve{3000, 3, 18000, 18};
  gHighFrequencySpindle = SpindleCurve{3000, 3, 24001, 24};
  // One volt above the end of the line, so the output limit and the end of the curve can be told
  // apart.
  gSpindleMaxControlVoltage = 25;
  gSpindleHardwareDivider = 1;
  for (size_t i = 0; i < gRelayNames.size(); ++i) gRelayNames[i].clear();
}

void TechnoTest::TearDown() {
  // TearDown runs before the members ui and folders are destroyed, so the state is reset while the
  // temporary folder object still exists.
  ResetTechnoDialogState();
  ResetFilesState();
  ResetStartupState();
  ResetCoreState();
}

TechnoRecord TechnoTest::StandardRecord(int16_t number, int16_t layer) {
  TechnoRecord r;
  r.feedWhole = 5;
  // 223 is 255 - 32: bit 5 is cleared, and a cleared bit means on, so relay 6 is on and the others
  // are off. The 255 in the masks below leaves all eight off.
  r.relaysBefore = r.relaysAfter = 223;
  r.millingFlags = 1;
  r.intervalRelaysBefore = r.intervalRelaysAfter = r.dosingRelays = r.suctionRelays = 255;
  r.safetyDistance = 500;
  r.uAxisRpm = 250;
  r.uOffset = 1;
  // -1 means that no database row is chosen.
  r.databaseRecordId = -1;
  r.feed = 5.0f;
  r.helixRadiusPercent = 100;
  r.machiningUnit = 5;
  r.number = number;
  r.layer = layer;
  // The key is worked out from number and layer here; a test that changes either later keeps the
  // old key.
  r.sortKey = TechnoSortKey(number, layer);
  return r;
}

TechnoRecord TechnoTest::StlTurningRecord(int16_t number) {
  TechnoRecord r = StandardRecord(number, 1);
  r.targetKind = 3;
  r.millingFlags = 0;
  r.firstStepDepth = 1000;
  r.stlFinishFeed = 5.0f;
  r.stlCylinderDiameter = 2000;
  r.stlFinishDatabaseRecordId = -1;
  return r;
}

void TechnoTest::AddUsedTechnology(int16_t sortKey) {
  // A key below 1000 also becomes the number, so 12 gives number 12 while 1005 gives number 0. The
  // key itself is then set directly over the one StandardRecord worked out.
  TechnoRecord t = StandardRecord(sortKey < 1000 ? sortKey : 0, 1);
  t.sortKey = sortKey;
  t.slotState = kSlotInUse;
  gTechnoTable[static_cast<size_t>(gTechnoCount)] = t;
  ++gTechnoCount;
}

void TechnoTest::OpenDatabase(const std::vector<TestMachiningRow>& rows) {
  const std::string path = folders.root() + "/talvo45.mdb";
  WriteMachiningDatabase(path, rows);
  std::string error;
  gMachiningRecordset = OpenMachiningRecords(path, error);
  ASSERT_TRUE(gMachiningRecordset) << error;
}

void ExpectLines(const TechnoDialogModel& model, std::initializer_list<std::string> lines) {
  // The line break put in front lets the first line match like the others. Searching with a break
  // on both sides compares whole lines, so "value 1" is not found in "value 12".
  const std::string dump = "\n" + model.Dump();
  for (const std::string& line : lines)
    if (dump.find("\n" + line + "\n") == std::string::npos) ADD_FAILURE() << model.Name() << " lacks \"" << line << "\"";
}

void OpenTechnoWindow(QWidget* w) {
  w->show();
  QApplication::setActiveWindow(w);
  QApplication::processEvents();
}

void TypeAndLeave(NumericEdit* field, const QString& text, QWidget* next) {
  // The field must have the focus first, so that moving it to next makes it lose the focus. Qt
  // delivers these focus events in the active window, which OpenTechnoWindow provides.
  field->setFocus();
  QApplication::processEvents();
  field->setText(text);
  next->setFocus();
  QApplication::processEvents();
}

void ShotOfTechnoWindow(QWidget* w, const char* name) {
  const char* folder = std::getenv("ZARN_TECHNO_SHOTS");
  if (folder == nullptr) return;
  w->adjustSize();
  QApplication::processEvents();
  w->grab().save(QString::fromStdString(std::string(folder) + "/" + name + ".png"));
}
