// The machining database file read through Qt Sql: rows by record id, a
// missing file, a file that is no database and one without the table.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform_qt/sqlite_machining_records.h"
#include "support/test_folders.h"
#include "techno_fixture.h"

namespace {

// Database files are written with the fixture's helpers and read back through
// OpenMachiningRecords. It hands out an object that finds rows by id, or an empty result with the
// reason in the error string.
TEST(MachiningRecords, RowsAreFoundByTheirIdOnly) {
  TestFolders folders;
  const std::string path = folders.root() + "/talvo45.mdb";
  WriteMachiningDatabase(path, {{1, "Aluminium", 18000, "3", "Nassschnitt"}, {2, "Buche", 30000, "", ""}});
  std::string error;
  auto records = OpenMachiningRecords(path, error);
  ASSERT_TRUE(records) << error;
  MachiningRecordRow row;
  ASSERT_TRUE(records->FindById(1, row));
  EXPECT_EQ(row.material, "Aluminium");
  EXPECT_EQ(row.rpm, 18000);
  EXPECT_EQ(row.speedStage, "3");
  EXPECT_EQ(row.remark, "Nassschnitt");
  ASSERT_TRUE(records->FindById(2, row));
  EXPECT_EQ(row.material, "Buche");
  // A marker put in the row shows that a failed search leaves the caller's row untouched.
  row.material = "unchanged";
  EXPECT_FALSE(records->FindById(3, row));
  EXPECT_FALSE(records->FindById(-1, row));
  EXPECT_EQ(row.material, "unchanged");
}

TEST(MachiningRecords, FilesThatHoldNoTableAreRefusedWithAReason) {
  TestFolders folders;
  std::string error;
  const std::string missing = folders.root() + "/none.mdb";
  EXPECT_FALSE(OpenMachiningRecords(missing, error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(std::filesystem::exists(missing));  // opening never creates the file

  // Cleared before each attempt, so a reason left from the one before cannot pass the next check.
  error.clear();
  // SQLite does not read a file's contents on opening it, so the refusal needs an actual access to
  // the file.
  const std::string garbage = folders.WriteFile("garbage.mdb", std::string(4096, 'x'));
  EXPECT_FALSE(OpenMachiningRecords(garbage, error));
  EXPECT_FALSE(error.empty());

  error.clear();
  const std::string other = folders.root() + "/other.mdb";
  // A valid database, but without the table Bearbeitung.
  WriteSqliteStatement(other, "CREATE TABLE Werkzeuge (bID INTEGER PRIMARY KEY, Material TEXT)");
  EXPECT_FALSE(OpenMachiningRecords(other, error));
  EXPECT_FALSE(error.empty());

  error.clear();
  const std::string empty = folders.root() + "/empty.mdb";
  // A table without rows is accepted; it is the search that finds nothing.
  WriteMachiningDatabase(empty, {});
  auto records = OpenMachiningRecords(empty, error);
  ASSERT_TRUE(records) << error;
  MachiningRecordRow row;
  EXPECT_FALSE(records->FindById(1, row));
}

}  // namespace
