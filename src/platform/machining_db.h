// The machining database: the records of table "Bearbeitung" with the fixed
// queries the tools windows, the export and the technology dialogs use, and
// the file operations of the start-up (open, check, compact). The Qt side
// keeps it in a SQLite file (platform_qt/sqlite_machining_db); every value
// reaches the database as a bound parameter.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/machining_records.h"

// One row of "Bearbeitung", texts in UTF-8. Units: see the field comments.
struct MachiningRecord {
  int32_t id = 0;            // bID, assigned by the database
  std::string material;      // Material
  int32_t materialKind = 0;  // MaterialArt 1..5, 6 private
  std::string tool;          // Werkzeug
  int32_t toolKind = 0;      // WerkzeugArt 1..5, 0 private
  int32_t d = 0;             // D, 1/100 mm
  int32_t spindle = 0;       // Maschine 0..3
  int32_t vc = 0;            // m/min
  int32_t fz = 0;            // 1/100 mm per tooth and revolution
  int32_t z = 0;             // teeth
  int32_t s = 0;             // norm partial infeed, 1/100 mm
  int32_t dach = 0;          // 1/100 degree
  int32_t winkel = 0;        // 1/100 degree
  int32_t rpm = 0;           // DrehZahl
  int32_t stage = 0;         // Drehstufe 0..6
  int32_t feed = 0;          // Vorschub, 1/100 of 0.1 mm/s
  int32_t infeed = 0;        // TeilZustellung, 1/100 mm
  int32_t drehU = 0;         // DrehU
  std::string remark;        // Bemerkung
  bool operator==(const MachiningRecord&) const = default;
};

// The search window's filters: 7 every material kind, 6 every tool kind,
// -1 every diameter.
struct MachiningSearchFilter {
  int32_t materialKind = 7;
  int32_t toolKind = 6;
  int32_t diameter = -1;
};

class MachiningDb : public MachiningRecordLookup {
 public:
  // False when no record has the id (record untouched) or on a read error.
  virtual bool Find(int32_t id, MachiningRecord& record) = 0;
  // Adds the record (its id is ignored); the new id, or 0 on failure.
  virtual int32_t Insert(const MachiningRecord& record) = 0;
  // Writes every field but the kinds of the record with record.id; false
  // when there is no such record or the write failed.
  virtual bool Update(const MachiningRecord& record) = 0;
  // False when there was no such record.
  virtual bool Delete(int32_t id) = 0;
  // Every record by Material (the tree).
  virtual std::vector<MachiningRecord> ByMaterial() = 0;
  // Every record by MaterialArt, WerkzeugArt, Material, Werkzeug, D (export).
  virtual std::vector<MachiningRecord> ForExport() = 0;
  // The records that pass the filter, by Material.
  virtual std::vector<MachiningRecord> Search(const MachiningSearchFilter& filter) = 0;
  // The private records (MaterialArt 6), by Material.
  virtual std::vector<MachiningRecord> Private() = 0;
  // Every list ends its sort keys with bID.
};

// How an open of the file ended.
enum class MachiningDbOpenStatus {
  kOk,
  kCannotOpen,  // missing, unreadable or damaged (an empty file or one without tables too)
  kBusy,        // another program holds the file locked
  kFormat,      // a foreign format (such as a Jet file), a table missing or Bearbeitung without our columns
};

// The file operations of the start-up.
class MachiningDbFiles {
 public:
  virtual ~MachiningDbFiles() = default;
  // Opens an existing file; migrates an older schema first (after a backup
  // copy beside it). Null with the reason in status on failure.
  virtual std::unique_ptr<MachiningDb> Open(const std::string& path, MachiningDbOpenStatus& status) = 0;
  // The file's full consistency check; true when it passes.
  virtual bool Check(const std::string& path) = 0;
  // Writes a compacted copy of path to target and checks it; false (target
  // removed) when path cannot be read, is locked, is no database of ours
  // (empty, without tables, other columns) or the copy fails its check.
  virtual bool Compact(const std::string& path, const std::string& target) = 0;
};
