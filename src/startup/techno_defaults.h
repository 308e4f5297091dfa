// The three default technologies a new technology starts from (standard
// milling, STL milling, STL turning): factory values in code, the user's copy
// in "talvo75<index>.tec" of the per-user settings folder (or, until the user
// saves one, of the program folder), one 192-byte TechnoRecord with no header.
#pragma once
#include <cstdint>
#include <string>

#include "core/records/techno_record.h"

constexpr int16_t kTechnoDefaultMill = 0;
constexpr int16_t kTechnoDefaultStlMill = 1;
constexpr int16_t kTechnoDefaultStlTurn = 2;

// Factory values into every record, then each record from its file.
void LoadAllTechnoDefaults();
// The factory values of the table into their record; other fields are left
// alone. The first also resets gAddTechnoDefault.
void SetFactoryTechnoDefaultsMill();
void SetFactoryTechnoDefaultsStlMill();
void SetFactoryTechnoDefaultsStlTurn();
// Reads the record of index from its file when the file has exactly the
// record's length (a file of another length is deleted, with a runtime-error
// box naming it), then normalises
// the overlap factor and the helix fields.
void LoadTechnoDefaults(int16_t index, TechnoRecord& record);
// Writes the record to the user's file; a failed write keeps the previous
// file. False when the write failed (no message).
bool SaveTechnoDefaults(int16_t index, const TechnoRecord& record);
// Full path of the file of index. The user's own copy lives in the per-user
// settings folder (the program folder need not be writable): kWrite is that
// file, kRead that file when it exists, else the one in the program folder.
enum class TechnoDefaultsUse : uint8_t { kRead, kWrite };
std::string TechnoDefaultsPath(int16_t index, TechnoDefaultsUse use = TechnoDefaultsUse::kRead);
