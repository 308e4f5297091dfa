// The machining database of the run: the open database, whether it is there,
// the shared selection of its windows, and the opening sequence the main
// window's load runs (compaction with a backup, check, restore).
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/machining_db.h"

inline constexpr const char* kMachiningDbFileName = "talvo45.db3";

inline std::unique_ptr<MachiningDb> gMachiningDb;
// -1 while the database is open, 0 once the opening failed.
inline int16_t gDbAvailable = 0;
// The tree's selection: the record clicked last (0 none) and the kind code
// (material kind × 10 + tool kind, 60 private, 0 none).
inline int32_t gDbRecordId = 0;
inline int16_t gDbKindCode = 0;
// The private record being edited; -1 for a new one.
inline int32_t gPrivateRecordId = -1;
// "Werte anpassen" of the record editor: the editor is built for every
// opening, the box keeps its state for the run.
inline bool gDbEditorAdaptValues = false;
// The database closed and every value above back as at program start.
void ResetMachiningDbState();

// The three files of the database in folder.
struct MachiningDbPaths {
  std::string file;     // talvo45.db3
  std::string backup;   // talvo45.bak
  std::string compact;  // talvo45.neu
};
MachiningDbPaths MachiningDbPathsIn(const std::string& folder);

// Runs the opening sequence on the database in folder: compaction first when
// compact is true (the Database menu is shown), then open, check, restore
// from the backup. Sets gMachiningDb and gDbAvailable; true when the
// database is open. Failures show their message; a damaged file is kept
// beside as "….defekt" and never deleted.
bool OpenMachiningDatabase(MachiningDbFiles& files, const std::string& folder, bool compact);

// Closes the database (the end of the run, and tests).
void CloseMachiningDatabase();
