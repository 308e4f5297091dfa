// The machining database on real SQLite files: schema, queries, the general
// sort order, the opening sequence with damaged and locked files, the text
// export, the tree, the editors' computations and the CNC-word help.
#include <gtest/gtest.h>

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <filesystem>
#include <fstream>
#include <regex>

#include "platform_qt/sqlite_machining_db.h"
#include "support/process_locale.h"
#include "support/recording_ui.h"
#include "support/test_folders.h"
#include "tools/db/cnc_word_help.h"
#include "tools/db/machining_calc.h"
#include "tools/db/machining_db.h"
#include "tools/db/machining_export.h"
#include "tools/db/machining_list.h"
#include "tools/db/machining_tree.h"
#include "support/build_paths.h"

namespace fs = std::filesystem;

namespace {

// Test records differ only in the fields a case needs; the tool name is the same throughout.
// Lengths are whole hundredths of a millimetre, so d = 600 is 6 mm and d = 1250 is 12.5 mm.
MachiningRecord Rec(const std::string& material, int32_t mk, int32_t tk, int32_t d, int32_t spindle = 0) {
  MachiningRecord r;
  r.material = material;
  r.materialKind = mk;
  r.toolKind = tk;
  r.tool = "Fräser";
  r.d = d;
  r.spindle = spindle;
  return r;
}

class MachiningDbTest : public ::testing::Test {
 protected:
  // The opened database lives in globals, not in the fixture, so it would outlast a test that
  // leaves it open. This body runs before the members are destroyed, so the database is closed
  // while the folders and file objects still exist.
  ~MachiningDbTest() override { CloseMachiningDatabase(); }
  std::string Folder() const { return folders.root() + "/db"; }
  MachiningDbPaths Paths() const { return MachiningDbPathsIn(Folder()); }
  // A new database with records, closed again.
  void MakeDb(const std::string& path, std::initializer_list<MachiningRecord> records = {}) {
    fs::create_directories(fs::path(path).parent_path());
    std::string error;
    ASSERT_TRUE(CreateMachiningDbFile(path, error)) << error;
    MachiningDbOpenStatus status;
    auto db = files.Open(path, status);
    ASSERT_TRUE(db);
    for (const MachiningRecord& r : records) ASSERT_NE(db->Insert(r), 0);
  }
  std::vector<std::string> Materials(const std::vector<MachiningRecord>& list) {
    std::vector<std::string> out;
    for (const auto& r : list) out.push_back(r.material);
    return out;
  }

  TestFolders folders;
  RecordingUi ui;
  SqliteMachiningDbFiles files;
};

TEST_F(MachiningDbTest, RecordsRoundTripWithBoundValuesAndIdsBeyondSixteenBits) {
  MakeDb(Paths().file);
  MachiningDbOpenStatus status;
  auto db = files.Open(Paths().file, status);
  ASSERT_TRUE(db);
  // The quote and the SQL inside the name would break or alter a statement pasted together from
  // text; bound, they come back as plain characters. Only the blanks at both ends are lost.
  MachiningRecord r = Rec("  Buche'; DROP TABLE Bearbeitung; --  ", 1, 2, 600, 1);
  r.feed = 2500;
  r.remark = " Öl ";
  const int32_t id = db->Insert(r);
  ASSERT_GT(id, 0);
  MachiningRecord back;
  ASSERT_TRUE(db->Find(id, back));
  EXPECT_EQ(back.material, "Buche'; DROP TABLE Bearbeitung; --");
  EXPECT_EQ(back.remark, "Öl");
  EXPECT_EQ(back.feed, 2500);
  back.rpm = 18000;
  back.materialKind = 5;  // the kinds stay as stored
  ASSERT_TRUE(db->Update(back));
  MachiningRecord again;
  ASSERT_TRUE(db->Find(id, again));
  EXPECT_EQ(again.rpm, 18000);
  EXPECT_EQ(again.materialKind, 1);
  // The technology dialogs read the same file through the same object.
  MachiningRecordRow row;
  ASSERT_TRUE(db->FindById(id, row));
  // This row type carries the speed stage as text, so the unset stage 0 arrives as "0".
  EXPECT_EQ(row.speedStage, "0");
  // A record that vanished is neither changed nor deleted.
  ASSERT_TRUE(db->Delete(id));
  EXPECT_FALSE(db->Delete(id));
  EXPECT_FALSE(db->Update(again));
  EXPECT_FALSE(db->Find(id, again));
  // Ids of five and more digits stay whole.
  {
    QSqlDatabase raw = QSqlDatabase::addDatabase("QSQLITE", "raw-ids");
    raw.setDatabaseName(QString::fromStdString(Paths().file));
    ASSERT_TRUE(raw.open());
    QSqlQuery q(raw);
    // SQLite keeps the highest id handed out in sqlite_sequence. Setting it to 123455 makes the
    // next insert get 123456, which no longer fits in sixteen bits, without inserting that many
    // records first.
    ASSERT_TRUE(q.exec("UPDATE sqlite_sequence SET seq = 123455 WHERE name = 'Bearbeitung'"));
    raw.close();
  }
  // Done after the block, once the query and the handle in it are gone. Qt warns about a
  // connection that is removed while a handle still refers to it.
  QSqlDatabase::removeDatabase("raw-ids");
  const int32_t big = db->Insert(Rec("Eiche", 1, 1, 300));
  EXPECT_EQ(big, 123456);
  ASSERT_TRUE(db->Find(big, back));
  EXPECT_EQ(back.material, "Eiche");
}

TEST_F(MachiningDbTest, ListsFilterByBoundIntegersAndSortInTheGeneralOrder) {
  MakeDb(Paths().file, {Rec("Zink", 2, 2, 200), Rec("ärger", 1, 1, 100), Rec("Abachi", 1, 2, 200),
                        Rec("Straße", 5, 1, 80), Rec("Strasse", 5, 1, 80), Rec("9er", 3, 3, 200),
                        Rec("buche", 1, 2, 200), Rec("Privat1", 6, 0, 300)});
  MachiningDbOpenStatus status;
  auto db = files.Open(Paths().file, status);
  ASSERT_TRUE(db);
  // Case-insensitive, ä = a, ß = ss (equal keys keep bID order), digits first.
  EXPECT_EQ(Materials(db->ByMaterial()), (std::vector<std::string>{"9er", "Abachi", "ärger", "buche", "Privat1",
                                                                    "Straße", "Strasse", "Zink"}));
  struct Case {
    MachiningSearchFilter filter;
    std::vector<std::string> materials;
  };
  // A filter holds material kind, tool kind and diameter. Material kind 7, tool kind 6 and
  // diameter -1 each leave their field unrestricted. For example {1, 2, 200} drops "ärger", which
  // has material kind 1 but tool kind 1, and keeps "Abachi" and "buche". Private records have
  // material kind 6 and here tool kind 0, so {6, 2, -1} finds nothing.
  const Case cases[] = {
      {{7, 6, -1}, {"9er", "Abachi", "ärger", "buche", "Privat1", "Straße", "Strasse", "Zink"}},
      {{1, 6, -1}, {"Abachi", "ärger", "buche"}},
      {{1, 2, 200}, {"Abachi", "buche"}},
      {{7, 6, 200}, {"9er", "Abachi", "buche", "Zink"}},
      {{6, 6, -1}, {"Privat1"}},
      {{6, 2, -1}, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Materials(db->Search(c.filter)), c.materials) << c.filter.materialKind << " " << c.filter.toolKind;
  EXPECT_EQ(Materials(db->Private()), (std::vector<std::string>{"Privat1"}));
  // The export has an order of its own: by name "9er" would lead, by id "Zink". "ärger" is the one
  // record with material kind 1 and tool kind 1.
  EXPECT_EQ(Materials(db->ForExport()).front(), "ärger");
}

// The search by diameter as the window runs it: each quick choice, and a
// typed diameter read whole (12.5 is 12.5 mm, not the 12 of its first three
// characters), finds the records of that diameter, the same under the
// users' German locale as under C.
TEST_F(MachiningDbTest, EachQuickChoiceAndATypedDiameterFindItsRecordsInEveryLocale) {
  // 1200 and 1250 are both present so that a wrongly read "12.5" finds "Acryl" instead of "POM"
  // and does not merely come back empty.
  MakeDb(Paths().file, {Rec("Buche", 1, 2, 80), Rec("Eiche", 1, 2, 100), Rec("Alu", 2, 1, 200),
                        Rec("Messing", 2, 1, 300), Rec("Acryl", 3, 1, 1200), Rec("POM", 3, 1, 1250)});
  MachiningDbOpenStatus status;
  auto db = files.Open(Paths().file, status);
  ASSERT_TRUE(db);
  const std::pair<const char*, std::vector<std::string>> want[] = {
      {"0.8 mm", {"Buche"}}, {"1.0 mm", {"Eiche"}}, {"2.0 mm", {"Alu"}}, {"3.0 mm", {"Messing"}},
      {"12.5", {"POM"}},     {"12", {"Acryl"}},     {"Alle", {"Acryl", "Alu", "Buche", "Eiche", "Messing", "POM"}}};
  // C comes first, so its checks have already run when the German locale turns out not to be
  // installed.
  for (const char* name : {"C", kGermanLocale}) {
    SCOPED_TRACE(name);
    ProcessLocale locale(name);
    if (!locale.Active()) ZARN_SKIP_WITHOUT_LOCALE(name);
    for (const auto& [text, materials] : want) {
      const std::optional<int32_t> d = ReadDiameterFilter(text);
      // Must be an ASSERT: the next line dereferences the optional. "Alle" also yields a value,
      // -1, which the search takes as any diameter.
      ASSERT_TRUE(d.has_value()) << text;
      EXPECT_EQ(Materials(db->Search({7, 6, *d})), materials) << text;
    }
  }
}

TEST_F(MachiningDbTest, OpeningCompactsIntoTheBackupAndTwoStartsKeepTheFirstRunsState) {
  MakeDb(Paths().file, {Rec("Buche", 1, 2, 200)});
  ASSERT_TRUE(OpenMachiningDatabase(files, Folder(), true));
  // The flag is -1 for an available database and 0 for none, so compare with these values and not
  // with 1.
  EXPECT_EQ(gDbAvailable, -1);
  EXPECT_TRUE(fs::exists(Paths().backup));
  // The compacted copy is an intermediate file and must not stay behind after a successful start.
  EXPECT_FALSE(fs::exists(Paths().compact));
  // Added after the first start has written its backup. The two records counted in the backup
  // below therefore show that the second start renewed it with what the first run left.
  gMachiningDb->Insert(Rec("Eiche", 1, 1, 300));
  CloseMachiningDatabase();
  ASSERT_TRUE(OpenMachiningDatabase(files, Folder(), true));
  MachiningDbOpenStatus status;
  auto backup = files.Open(Paths().backup, status);
  ASSERT_TRUE(backup);
  EXPECT_EQ(backup->ByMaterial().size(), 2u);
  EXPECT_TRUE(ui.boxes.empty());
  // With the Database menu hidden nothing is compacted or backed up.
  CloseMachiningDatabase();
  // The earlier backup has to go first, otherwise its mere existence would hide whether this start
  // wrote one.
  fs::remove(Paths().backup);
  ASSERT_TRUE(OpenMachiningDatabase(files, Folder(), false));
  EXPECT_FALSE(fs::exists(Paths().backup));
}

TEST_F(MachiningDbTest, DamagedFilesAreRestoredFromTheBackupAndKept) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> damage;
  };
  // The two kinds of damage differ in what is left: the first overwrites everything, header
  // included. The second keeps a third of the file plus 100 bytes, at least the length of SQLite's
  // header, so the file still begins like a database but lacks pages.
  const Case cases[] = {
      {"random bytes", [](const std::string& p) {
         std::ofstream(p, std::ios::binary | std::ios::trunc) << std::string(8192, '\x5a');
       }},
      {"truncated", [](const std::string& p) { fs::resize_file(p, fs::file_size(p) / 3 + 100); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs an empty folder; a backup or a ".defekt" file from the case before would
    // falsify the checks.
    fs::remove_all(Folder());
    ui.boxes.clear();
    MakeDb(Paths().file, {Rec("Buche", 1, 2, 200)});
    for (int i = 0; i < 200; ++i) {
      MachiningDbOpenStatus status;
      auto db = files.Open(Paths().file, status);
      db->Insert(Rec(std::string(300, 'x'), 1, 1, i));
      break;
    }
    // Copied while no connection is open and before the damage, so the backup is a complete
    // database holding both records.
    fs::copy_file(Paths().file, Paths().backup);
    // Damages the file and reads it in one step, because the opening replaces it. These bytes are
    // what the file set aside must contain.
    const std::string damagedBytes = [&] {
      c.damage(Paths().file);
      return ReadWholeFile(Paths().file);
    }();
    ASSERT_TRUE(OpenMachiningDatabase(files, Folder(), false));
    EXPECT_EQ(gDbAvailable, -1);
    EXPECT_EQ(gMachiningDb->ByMaterial().size(), 2u);
    // The damaged file is not discarded by the restore: it is kept under the added ending, byte
    // for byte, so that data may still be recovered from it.
    EXPECT_EQ(ReadWholeFile(Paths().file + ".defekt"), damagedBytes);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(ui.boxes[0].prompt.find("Sicherung vom"), std::string::npos);
    CloseMachiningDatabase();
  }
}

// The steps build on one another in the same folder: no file, random bytes, a Jet file, then a
// SQLite file lacking a table. The message boxes are cleared before each new opening so that the
// first one recorded belongs to that step.
TEST_F(MachiningDbTest, FailuresShowTheirMessageAndDeleteNothing) {
  const std::string damage =
      "Die Datenbank ist defekt!\n\nDer Reparaturversuch ist fehlgeschlagen!\nInstallieren Sie die Datenbank neu!\n";
  const std::string format = "Die Datenbank hat nicht das richtige Format!\n\nInstallieren Sie die Datenbank neu!\n";
  // No file anywhere and no backup.
  fs::create_directories(Folder());
  EXPECT_FALSE(OpenMachiningDatabase(files, Folder(), false));
  EXPECT_EQ(gDbAvailable, 0);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].prompt, damage);
  EXPECT_EQ(ui.boxes[0].title, "Datenbankfehler");
  // Random bytes without a backup stay as they are.
  const std::string junk(4096, '\x11');
  std::ofstream(Paths().file, std::ios::binary) << junk;
  ui.boxes.clear();
  EXPECT_FALSE(OpenMachiningDatabase(files, Folder(), false));
  // at() throws when no message was shown, whereas the index operator would read past the end of
  // an empty list.
  EXPECT_EQ(ui.boxes.at(0).prompt, damage);
  EXPECT_EQ(ReadWholeFile(Paths().file), junk);
  // A Jet file is a format failure.
  std::string jet(2048, '\0');
  // The explicit length 19 (4 lead bytes plus the 15 characters of the name) is needed because the
  // text starts with a zero byte; without it the string would end there and be empty. Replacing 19
  // bytes by 19 keeps the file at 2048 bytes.
  jet.replace(0, 19, std::string("\0\1\0\0Standard Jet DB", 19));
  std::ofstream(Paths().file, std::ios::binary | std::ios::trunc) << jet;
  ui.boxes.clear();
  EXPECT_FALSE(OpenMachiningDatabase(files, Folder(), false));
  EXPECT_EQ(ui.boxes.at(0).prompt, format);
  // A file without Funktion: the format failure, no restore tried.
  fs::remove(Paths().file);
  MakeDb(Paths().file);
  {
    QSqlDatabase raw = QSqlDatabase::addDatabase("QSQLITE", "raw-drop");
    raw.setDatabaseName(QString::fromStdString(Paths().file));
    ASSERT_TRUE(raw.open());
    QSqlQuery q(raw);
    // The file remains a sound SQLite database, so this tests the check of the schema and not the
    // detection of damage.
    ASSERT_TRUE(q.exec("DROP TABLE Funktion"));
    raw.close();
  }
  QSqlDatabase::removeDatabase("raw-drop");
  // Not a database at all, only a marker. Had a restore been tried, the message or the files would
  // show it; the marker is compared again at the end.
  std::ofstream(Paths().backup, std::ios::binary) << "backup";
  ui.boxes.clear();
  EXPECT_FALSE(OpenMachiningDatabase(files, Folder(), false));
  EXPECT_EQ(ui.boxes.at(0).prompt, format);
  EXPECT_EQ(ReadWholeFile(Paths().backup), "backup");
}

// An empty file, and a SQLite file without any table, are damaged
// databases: never a new empty database in their place, and never a reason
// to lose the backup, also when the start compacts first.
TEST_F(MachiningDbTest, AnEmptyDatabaseIsDamagedAndTheBackupComesBack) {
  const std::string damage =
      "Die Datenbank ist defekt!\n\nDer Reparaturversuch ist fehlgeschlagen!\nInstallieren Sie die Datenbank neu!\n";
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
  };
  const Case kinds[] = {
      {"0 bytes", [](const std::string& p) { std::ofstream(p, std::ios::binary | std::ios::trunc); }},
      {"no table", [](const std::string& p) {
         QSqlDatabase raw = QSqlDatabase::addDatabase("QSQLITE", "raw-empty");
         raw.setDatabaseName(QString::fromStdString(p));
         ASSERT_TRUE(raw.open());
         QSqlQuery q(raw);
         ASSERT_TRUE(q.exec("PRAGMA user_version = 0"));
         ASSERT_TRUE(q.exec("VACUUM"));
         raw.close();
         // Assigning an empty handle gives up the reference to the connection, which has to happen
         // before the connection is removed by name.
         raw = QSqlDatabase();
         QSqlDatabase::removeDatabase("raw-empty");
         ASSERT_GT(fs::file_size(p), 0u);
       }},
  };
  // Two kinds of file, with and without compacting, with and without a backup: eight runs, each
  // starting from an emptied folder. The database opened by the run before is closed first, since
  // its file is about to be deleted.
  for (const Case& kind : kinds) {
    for (const bool compact : {false, true}) {
      for (const bool withBackup : {true, false}) {
        SCOPED_TRACE(std::string(kind.name) + (compact ? ", compacting" : "") + (withBackup ? ", backup" : ""));
        CloseMachiningDatabase();
        fs::remove_all(Folder());
        fs::create_directories(Folder());
        ui.boxes.clear();
        if (withBackup) MakeDb(Paths().backup, {Rec("Buche", 1, 2, 200), Rec("Eiche", 1, 1, 300)});
        kind.make(Paths().file);
        const std::string damagedBytes = ReadWholeFile(Paths().file);
        const bool open = OpenMachiningDatabase(files, Folder(), compact);
        // The checks below look at the last message, which needs at least one. It is the last and
        // not the first because compacting may put a message of its own in front.
        ASSERT_FALSE(ui.boxes.empty());
        if (withBackup) {
          ASSERT_TRUE(open);
          EXPECT_EQ(gDbAvailable, -1);
          EXPECT_EQ(gMachiningDb->ByMaterial().size(), 2u);
          EXPECT_NE(ui.boxes.back().prompt.find("Sicherung vom"), std::string::npos);
          EXPECT_EQ(ReadWholeFile(Paths().file + ".defekt"), damagedBytes);
        } else {
          EXPECT_FALSE(open);
          EXPECT_EQ(gDbAvailable, 0);
          EXPECT_EQ(ui.boxes.back().prompt, damage);
          EXPECT_EQ(ui.boxes.back().title, "Datenbankfehler");
          // Without a backup there is nothing to put in its place, so the file stays where it is,
          // unchanged.
          EXPECT_EQ(ReadWholeFile(Paths().file), damagedBytes);
        }
      }
    }
  }
  CloseMachiningDatabase();
}

// A table Bearbeitung that is not ours (columns missing or renamed, or bID
// not the row id the database assigns) would answer every query with
// nothing: the opening reports the format failure and touches no file.
TEST_F(MachiningDbTest, ABearbeitungTableWithOtherColumnsIsAFormatFailure) {
  const std::string format = "Die Datenbank hat nicht das richtige Format!\n\nInstallieren Sie die Datenbank neu!\n";
  // One table for each reason to refuse. The first lacks nearly all columns. The second has them
  // all except that TeilZustellung is called Zustellung. The third has every name right, but a bID
  // of type TEXT is not SQLite's row id, so an insert would not fill it.
  const char* const tables[] = {
      "CREATE TABLE Bearbeitung (id INTEGER PRIMARY KEY, Name TEXT)",
      "CREATE TABLE Bearbeitung (bID INTEGER PRIMARY KEY, Material TEXT, MaterialArt INT, Werkzeug TEXT, "
      "WerkzeugArt INT, D INT, Maschine INT, vc INT, fz INT, Z INT, S INT, Dach INT, Winkel INT, DrehZahl INT, "
      "Drehstufe INT, Vorschub INT, Zustellung INT, DrehU INT, Bemerkung TEXT)",
      "CREATE TABLE Bearbeitung (bID TEXT, Material TEXT, MaterialArt INT, Werkzeug TEXT, WerkzeugArt INT, D INT, "
      "Maschine INT, vc INT, fz INT, Z INT, S INT, Dach INT, Winkel INT, DrehZahl INT, Drehstufe INT, "
      "Vorschub INT, TeilZustellung INT, DrehU INT, Bemerkung TEXT)",
  };
  struct Case {
    const char* table;
    bool compact;
  };
  std::vector<Case> cases;
  for (const char* table : tables)
    for (const bool compact : {false, true}) cases.push_back({table, compact});
  for (const auto& [table, compact] : cases) {
    SCOPED_TRACE(std::string(table) + (compact ? ", compacting" : ""));
    CloseMachiningDatabase();
    fs::remove_all(Folder());
    fs::create_directories(Folder());
    ui.boxes.clear();
    {
      QSqlDatabase raw = QSqlDatabase::addDatabase("QSQLITE", "raw-columns");
      raw.setDatabaseName(QString::fromStdString(Paths().file));
      ASSERT_TRUE(raw.open());
      QSqlQuery q(raw);
      // The other tables exist and the version is set, so the form of Bearbeitung is the only
      // thing left that can cause the failure.
      for (const char* sql : {"CREATE TABLE Gruppe (gID INTEGER PRIMARY KEY)",
                              "CREATE TABLE Untergruppe (uID INTEGER PRIMARY KEY)",
                              "CREATE TABLE Funktion (fID INTEGER PRIMARY KEY)", table})
        ASSERT_TRUE(q.exec(sql)) << sql;
      ASSERT_TRUE(q.exec("PRAGMA user_version = 1"));
      raw.close();
      raw = QSqlDatabase();
    }
    QSqlDatabase::removeDatabase("raw-columns");
    // A good backup lies ready on purpose: a wrong format must not lead to a restore, and both
    // files are compared with their earlier bytes afterwards.
    MakeDb(Paths().backup, {Rec("Buche", 1, 2, 200)});
    const std::string before = ReadWholeFile(Paths().file);
    const std::string backup = ReadWholeFile(Paths().backup);
    EXPECT_FALSE(OpenMachiningDatabase(files, Folder(), compact));
    EXPECT_EQ(gDbAvailable, 0);
    // Compacting first, the compaction's own message comes before.
    ASSERT_EQ(ui.boxes.size(), compact ? 2u : 1u);
    EXPECT_EQ(ui.boxes.back().prompt, format);
    EXPECT_EQ(ui.boxes.back().title, "Datenbankfehler");
    EXPECT_EQ(ReadWholeFile(Paths().file), before);
    EXPECT_EQ(ReadWholeFile(Paths().backup), backup);
  }
  // Our own schema passes.
  CloseMachiningDatabase();
  // The counter-check: a column test that refused everything would pass all the cases above and
  // fail here.
  fs::remove_all(Folder());
  MakeDb(Paths().file, {Rec("Buche", 1, 2, 200)});
  ui.boxes.clear();
  EXPECT_TRUE(OpenMachiningDatabase(files, Folder(), false));
  EXPECT_TRUE(ui.boxes.empty());
  CloseMachiningDatabase();
}

TEST_F(MachiningDbTest, ALockedFileGivesTheCompactionMessageAndIsLeftAlone) {
  MakeDb(Paths().file, {Rec("Buche", 1, 2, 200)});
  QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "holder");
  other.setDatabaseName(QString::fromStdString(Paths().file));
  ASSERT_TRUE(other.open());
  {
    QSqlQuery q(other);
    // An exclusive transaction on a second connection keeps the database under test from reading
    // as well as writing. It lasts until the ROLLBACK below; the query object itself may go before
    // that.
    ASSERT_TRUE(q.exec("BEGIN EXCLUSIVE"));
  }
  const std::string before = ReadWholeFile(Paths().file);
  EXPECT_FALSE(OpenMachiningDatabase(files, Folder(), true));
  // At least one and not exactly one: after the compaction fails, the opening may add its own
  // message. Only the first is compared.
  ASSERT_GE(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].prompt, "Datenbank konnte nicht gesichert werden.\nDatenbank ist geöffnet!");
  EXPECT_EQ(ui.boxes[0].title, "talvo75 Hinweis");
  EXPECT_FALSE(fs::exists(Paths().backup));
  // A locked file must not be mistaken for a damaged one, which would be set aside under this
  // name.
  EXPECT_FALSE(fs::exists(Paths().file + ".defekt"));
  EXPECT_EQ(ReadWholeFile(Paths().file), before);
  {
    QSqlQuery q(other);
    q.exec("ROLLBACK");
  }
  other.close();
  // The connection is closed, then the handle emptied, then the name removed. The name belongs to
  // the whole process, so leaving it registered would affect later tests.
  other = QSqlDatabase();
  QSqlDatabase::removeDatabase("holder");
}

TEST_F(MachiningDbTest, NoQueryTextIsBuiltFromValues) {
  // Query texts are constants: no "+" and no arg() of a value on a line that
  // holds SQL, in the tools area and in the database's Qt side.
  const std::regex sql(R"((SELECT|INSERT|UPDATE|DELETE|WHERE|ORDER BY)\b)");
  std::vector<fs::path> sources{fs::path(TestSourceDir()) / "src/platform_qt/sqlite_machining_db.cpp"};
  for (const auto& e : fs::recursive_directory_iterator(fs::path(TestSourceDir()) / "src/tools"))
    if (e.path().extension() == ".cpp" || e.path().extension() == ".h") sources.push_back(e.path());
  int sqlLines = 0;
  for (const fs::path& p : sources) {
    std::ifstream in(p);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
      ++n;
      if (!std::regex_search(line, sql)) continue;
      ++sqlLines;
      // The two patterns catch a string joined to something on either side, as in "... WHERE bID =
      // " + id, and the third a number turned into text on the same line.
      EXPECT_EQ(line.find("\" +"), std::string::npos) << p << ":" << n;
      EXPECT_EQ(line.find("+ \""), std::string::npos) << p << ":" << n;
      EXPECT_EQ(line.find("toString"), std::string::npos) << p << ":" << n;
    }
  }
  // Guards the check itself: a file that cannot be read yields no lines and no failures, so the
  // scan must have met a fair number of SQL lines to count.
  EXPECT_GT(sqlLines, 5);
}

TEST_F(MachiningDbTest, ExportWritesTheBlocksInWindows1252) {
  MakeDb(Paths().file);
  MachiningDbOpenStatus status;
  auto db = files.Open(Paths().file, status);
  MachiningRecord r = Rec("Buche", 1, 2, 1250, 1);
  r.tool = "Fräser";
  r.feed = 2500;
  r.infeed = 50;
  r.vc = 300;
  r.fz = 5;
  r.z = 2;
  r.rpm = 18000;
  r.stage = 3;
  r.remark = "";
  db->Insert(r);
  // An empty material and the tool kind 5 show the fallback texts: the label stays with nothing
  // after it, and the kind is written as "Unbekannt".
  MachiningRecord other = Rec("", 5, 5, 300, 3);
  other.feed = 2555;
  db->Insert(other);
  // A private record, material kind 6. It does not appear in the expected text, as the export
  // leaves these out.
  db->Insert(Rec("Mein", 6, 0, 300));
  const std::string path = folders.user() + "/" + kMachiningExportFileName;
  std::string error;
  ASSERT_TRUE(ExportMachiningDataText(*db, path, error)) << error;
  ASSERT_TRUE(ExportMachiningDataText(*db, path, error)) << error;  // replaced, not appended
  // The escapes are the single Windows-1252 bytes for ä (e4) and the degree sign (b0), while the
  // records hold UTF-8. Lengths and fz are divided by 100 and keep two decimals, 1250 giving 12.50
  // and fz 5 giving 0.05. The feed drops trailing zeros: 2500 gives 25, 2555 gives 25.55.
  const std::string golden =
      "Index                : 1\r\n"
      "Material-Art         : 1 (Holz)\r\n"
      "Werkzeug-Art         : 2 (Fr\xe4sen)\r\n"
      "Material             : Buche\r\n"
      "Werkzeug             : Fr\xe4ser\r\n"
      "Durchmesser          : 12.50  [mm]\r\n"
      "Dach                 : 0.00  [mm]\r\n"
      "Winkel               : 0.00  [\xb0]\r\n"
      "Vc                   : 300  [m/min]\r\n"
      "fz                   : 0.05  [mm/(Zahn*Umdreh.)]\r\n"
      "Z\xe4hne                : 2\r\n"
      "Teil-Zustellung ber. : 0.00  [mm]\r\n"
      "Maschine             : 1 (SF-Spindel)\r\n"
      "Drehzahl             : 18000  [U/min]\r\n"
      "Drehstufe            : 3\r\n"
      "Vorschub             : 25  [*0.1 mm/sec]\r\n"
      "Teil-Zustellung      : 0.50  [mm]\r\n"
      "Dreh U               : 0\r\n"
      "Bemerkung            : \r\n"
      "\r\n"
      "Index                : 2\r\n"
      "Material-Art         : 5 (Sonstiges)\r\n"
      "Werkzeug-Art         : 5 (Unbekannt)\r\n"
      "Material             : \r\n"
      "Werkzeug             : Fr\xe4ser\r\n"
      "Durchmesser          : 3.00  [mm]\r\n"
      "Dach                 : 0.00  [mm]\r\n"
      "Winkel               : 0.00  [\xb0]\r\n"
      "Vc                   : 0  [m/min]\r\n"
      "fz                   : 0.00  [mm/(Zahn*Umdreh.)]\r\n"
      "Z\xe4hne                : 0\r\n"
      "Teil-Zustellung ber. : 0.00  [mm]\r\n"
      "Maschine             : 3 (Sonstige)\r\n"
      "Drehzahl             : 0  [U/min]\r\n"
      "Drehstufe            : 0\r\n"
      "Vorschub             : 25.55  [*0.1 mm/sec]\r\n"
      "Teil-Zustellung      : 0.00  [mm]\r\n"
      "Dreh U               : 0\r\n"
      "Bemerkung            : \r\n"
      "\r\n";
  EXPECT_EQ(ReadWholeFile(path), golden);
  // An empty database gives an empty file; an unwritable place is reported.
  db->Delete(1);
  db->Delete(2);
  // "Mein" is still in the database here. As private records are not exported, the file
  // nevertheless ends up empty, and the earlier content is gone.
  ASSERT_TRUE(ExportMachiningDataText(*db, path, error));
  EXPECT_EQ(ReadWholeFile(path), "");
  // The export does not create missing folders; it returns false and fills in the error text.
  EXPECT_FALSE(ExportMachiningDataText(*db, folders.root() + "/no/such/folder/x.txt", error));
  EXPECT_FALSE(error.empty());
}

TEST(MachiningTreeTest, FixedNodesRecordsAndKinds) {
  RecordingUi ui;
  const auto empty = MachiningTreeNodes({});
  // One root-level entry and five kinds for each of five materials make 30 nodes, and the node for
  // private records is the 31st. Records follow after these, so the first record is at index 31.
  ASSERT_EQ(empty.size(), 31u);
  std::vector<std::string> keys;
  for (const auto& n : empty) keys.push_back(n.key);
  EXPECT_EQ(keys[0], "hh");
  EXPECT_EQ(std::vector<std::string>(keys.begin() + 1, keys.begin() + 7),
            (std::vector<std::string>{"pp11", "pp12", "pp13", "pp14", "pp15", "mm"}));
  EXPECT_EQ(keys[24], "ss");
  EXPECT_EQ(keys[29], "pp55");
  EXPECT_EQ(keys[30], "pr60");
  EXPECT_EQ(empty[22].text, "Radeza");

  MachiningRecord a = Rec("Acryl", 2, 3, 600, 1);
  a.id = 17;
  // Two records that fit no node exactly: tool kind 9 falls back to the last kind of its material,
  // pp15, and material kind 0 goes to the private node whatever its tool kind. The id 40000 also
  // exceeds a signed 16-bit number.
  MachiningRecord b = Rec("X", 1, 9, 115, 3);
  b.id = 40000;
  MachiningRecord c = Rec("Y", 0, 2, 125, 2);
  c.id = 3;
  const auto nodes = MachiningTreeNodes({a, b, c});
  ASSERT_EQ(nodes.size(), 34u);
  EXPECT_EQ(nodes[31].key, "id 17");
  EXPECT_EQ(nodes[31].text, "Acryl      Fräser      Ø 6.0      SF-Spindel");
  // Parents are numbered from 1 while the vector counts from 0, hence the minus one. The parent 31
  // checked further down is thus index 30, "pr60".
  EXPECT_EQ(nodes[nodes[31].parent - 1].key, "pp23");
  EXPECT_EQ(nodes[32].recordId, 40000);
  EXPECT_EQ(nodes[nodes[32].parent - 1].key, "pp15");
  EXPECT_EQ(nodes[32].text, "X      Fräser      Ø 1.1      Sonst. Spindel");
  EXPECT_EQ(nodes[33].parent, 31);
  // 125 is shown as 1.3 but 115 above as 1.1. As a double, 1.25 is exactly half way and goes up,
  // while 1.15 is stored slightly below the half and goes down.
  EXPECT_EQ(nodes[33].text, "Y      Fräser      Ø 1.3      Drehstrom");

  EXPECT_EQ(KindCodeOfKey("pp34"), 34);
  EXPECT_EQ(KindCodeOfKey("pr60"), 60);
  // A material heading carries no number in its key and gives 0, so it cannot be confused with a
  // kind.
  EXPECT_EQ(KindCodeOfKey("mm"), 0);

  MachiningTreeExpansion e;
  e.Set("mm", 7, true);
  e.Set("pp22", 10, true);
  e.Set("hh", 1, true);
  e.Set("pp11", 2, true);
  e.Set("hh", 1, false);
  // The positions come in the order of the keys mm, pp11, pp22, neither ascending nor in the order
  // of the calls. "hh" was opened and closed again and is missing.
  EXPECT_EQ(e.Positions(), (std::vector<int32_t>{7, 2, 10}));
}

TEST(MachiningCalcTest, SwitchingComputesSpeedStageFeedAndInfeed) {
  SpindleTable table;
  table.minRpm[0] = 5000;
  table.maxRpm[0] = 25000;
  CuttingData in;
  in.vc = 100;
  in.d = 2.0;
  in.fz = 0.05;
  in.z = 2;
  in.s = 1.0;
  auto v = ComputeFromCuttingData(in, table);
  ASSERT_TRUE(v);
  // Speed is vc * 1000 / (pi * d) = 100000 / 6.2832 = 15915. The feed is 15915 * 0.05 * 2 = 1591.5
  // mm/min, or 26.5 mm/s, given in tenths as 265.
  EXPECT_EQ(v->rpm, 15915);
  EXPECT_EQ(v->stage, 2);
  EXPECT_EQ(v->feed, 265);
  EXPECT_DOUBLE_EQ(v->infeed, 1.0);
  in.d = 1.0;
  v = ComputeFromCuttingData(in, table);
  EXPECT_EQ(v->rpm, 31831);
  EXPECT_EQ(v->stage, 6);
  // s is still 1.0, so the lower infeed comes from the thinner tool. The speed doubles to 31831,
  // above the maximum of 25000, which without adapting is reported but not corrected.
  EXPECT_DOUBLE_EQ(v->infeed, 0.3);
  EXPECT_TRUE(v->rpmOutOfRange);
  in.adapt = true;
  v = ComputeFromCuttingData(in, table);
  EXPECT_EQ(v->rpm, 25000);
  // At 25000 turns the feed formula alone would give 416, so adapting limits the feed beyond what
  // the lower speed accounts for.
  EXPECT_LE(v->feed, 250);
  in.adapt = false;
  in.drilling = true;
  in.fz = 0;
  // With fz at 0 the milling formula would give no feed; drilling gets its feed another way.
  EXPECT_EQ(ComputeFromCuttingData(in, table)->feed, 150);
  in.vc = 0;
  // Without a cutting speed there is nothing to compute, so the result is empty and must be tested
  // before use.
  EXPECT_FALSE(ComputeFromCuttingData(in, table));
}

TEST(MachiningCalcTest, NumbersFiltersRangesAndPrivateRecords) {
  RecordingUi ui;
  EXPECT_DOUBLE_EQ(ReadDbNumber("12,5"), 12.5);
  EXPECT_DOUBLE_EQ(ReadDbNumber(" 0.8 "), 0.8);
  // Three outcomes to keep apart: -1 for any diameter, a value in hundredths, and no value for
  // text that is refused. Empty text counts as 0 and not as any. "400" would be 40000 hundredths,
  // more than a signed 16-bit field holds.
  const std::pair<const char*, std::optional<int32_t>> filters[] = {
      {"Alle", -1}, {"12.5", 1250}, {"6,5", 650}, {"1.0 mm", 100}, {"", 0}, {"abc", std::nullopt}, {"400", std::nullopt}};
  for (const auto& [text, want] : filters) EXPECT_EQ(ReadDiameterFilter(text), want) << text;
  MachiningRecord r;
  r.fz = 40000;
  EXPECT_EQ(FirstOutOfRange16(r), "fz");
  r.fz = 5;
  EXPECT_EQ(FirstOutOfRange16(r), "");
  // The texts are given by position: material, tool, and at the end feed, infeed and diameter.
  // These three are multiplied by 100, so "0.5" becomes 50. The material kind is not among the
  // inputs; it is set to 6.
  const MachiningRecord p = PrivateRecordOf({" Alu ", "VHM", "", "", "", "", "25", "0.5", "3"});
  EXPECT_EQ(p.feed, 2500);
  EXPECT_EQ(p.infeed, 50);
  EXPECT_EQ(p.d, 300);
  EXPECT_EQ(p.materialKind, 6);
  EXPECT_EQ(p.material, "Alu");
}

TEST(CncWordHelpTest, WordAtTheCaretOrInTheSelection) {
  struct Case {
    const char* line;
    int32_t column;
    const char* selected;
    int32_t topic;
  };
  // Columns count from 1, so 8 is the caret behind the seven characters of "N10 G01". A caret at
  // either edge of a word still belongs to it. G words give 9000 plus their number, M words 9200
  // plus theirs, so M98 gives 9298. Anything else gives 8999, including G21, three-digit numbers
  // and a G cut off from its number by a tab. A selection is used in place of the line, and small
  // letters count as capitals.
  const Case cases[] = {
      {"N10 G01", 8, "", 9001},  {"G01", 4, "", 9001},       {"M98 P10", 2, "", 9298},
      {"X100 Y2", 3, "", 8999},  {"Z5", 2, "", 8999},        {"", 0, "g2 x10", 9002},
      {"G100", 2, "", 8999},     {"N1 M123", 5, "", 8999},   {"G21", 2, "", 8999},
      {"G", 1, "", 8999},        {"", 1, "", 8999},          {"m3 s100", 1, "", 9203},
      {"G\t90 X1", 2, "", 8999}, {"N5 G90 X1", 5, "", 9090}, {"N5 G90 X1", 7, "", 9090},
  };
  for (const Case& c : cases) EXPECT_EQ(GetCncWordHelpId(c.line, c.column, c.selected), c.topic) << c.line << " " << c.column;
}

}  // namespace
