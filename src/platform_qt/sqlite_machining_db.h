// The machining database in a SQLite file through Qt Sql: the schema made by
// a migration list keyed by PRAGMA user_version, the fixed queries with bound
// values, the general sort order as a collation of the connection, and the
// file check and compaction of the start-up.
#pragma once
#include <memory>
#include <string>

#include "platform/machining_db.h"

// The schema version this program writes.
constexpr int kMachiningDbSchemaVersion = 1;

// Makes a new, empty database at path by the migrations (false when the file
// exists or cannot be made).
bool CreateMachiningDbFile(const std::string& path, std::string& error);

// The file operations on SQLite files.
class SqliteMachiningDbFiles final : public MachiningDbFiles {
 public:
  std::unique_ptr<MachiningDb> Open(const std::string& path, MachiningDbOpenStatus& status) override;
  bool Check(const std::string& path) override;
  bool Compact(const std::string& path, const std::string& target) override;
};
