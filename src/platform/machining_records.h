// The machining database as the technology dialogs read it: one row of the
// table "Bearbeitung" by its record id. The Qt side opens the SQLite file
// (platform_qt/sqlite_machining_records); tests may put their own rows in.
#pragma once
#include <cstdint>
#include <string>

// The fields of a row that the technology dialogs show, texts in UTF-8.
struct MachiningRecordRow {
  std::string material;    // "Material"
  double rpm = 0;          // "DrehZahl", spindle speed in rpm
  std::string speedStage;  // "Drehstufe", the speed stage of the machining unit
  std::string remark;      // "Bemerkung"
};

class MachiningRecordLookup {
 public:
  virtual ~MachiningRecordLookup() = default;
  // The row whose key "bID" is id: false, with row untouched, when no row
  // has it or the database cannot be read.
  virtual bool FindById(int32_t id, MachiningRecordRow& row) = 0;
};
