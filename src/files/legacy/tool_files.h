// Tool files (".tol": section "Tool", one key per number) and tool magazines
// (".mgz": the tool type and the tool file of each of the 20 places), both
// profile files.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "files/legacy/state.h"

// One key: -1 with its trimmed text when it carries a value (also an empty
// one), 0 with an empty text when it is missing or reads "n/a".
int16_t ReadToolFileValue(const std::string& file, const std::string& section, const std::string& key,
                          std::string& out);

// Fill the record from the tool file; a missing or empty key keeps its field.
void ReadMillingToolFile(const std::string& path, MillingToolRecord& record);
void ReadTurningToolFile(const std::string& path, TurningToolRecord& record);
// Write the record's keys; other keys of an existing file stay. False when
// the file could not be written (it then stays as it was); err gets errno.
bool WriteMillingToolFile(const std::string& path, const MillingToolRecord& record, int* err = nullptr);
bool WriteTurningToolFile(const std::string& path, const TurningToolRecord& record, int* err = nullptr);

// Whether a chosen tool file may come into a magazine place or the geometry
// editor of kind 0 (milling) or 1 (turning tool or drill). The readers above
// take what they find and keep every field the file does not give, so a file
// they could not read would look loaded; the windows ask this first.
enum class ToolFileFit {
  Fits,
  Unreadable,  // missing, a folder, or no right to read it
  WrongKind,   // readable but no number of that kind: another kind, or not a tool file
};
// err gets the system's reason of an unreadable file.
ToolFileFit CheckToolFile(const std::string& path, int16_t kind, int* err = nullptr);

// Kind 0 reads a milling magazine into gMillingTools, 1 a turning magazine
// into gTurningTools. A missing file, or one of another kind, changes
// nothing; a place whose tool file is gone stays empty. Reading writes nothing.
void ReadToolMagazineFile(int16_t kind, const std::string& path);
// Kind 1 writes a turning magazine, any other kind a milling magazine; false
// (err errno) when the file could not be written.
bool WriteToolMagazineFile(int16_t kind, const std::string& path,
                           const std::array<MillingToolRecord, kMagazinePlaces + 1>& millingTools,
                           const std::array<TurningToolRecord, kMagazinePlaces + 1>& turningTools,
                           int* err = nullptr);

// A path inside gToolsFolder as the magazine stores it: the rest from the
// separator that ends the folder, with "\" separators ("\Milling\F6.tol");
// the folder is compared without regard to case. Any other path unchanged.
std::string MakeToolPathRelative(const std::string& path);
// A stored path back under gToolsFolder ("\" or "/" accepted); a network path
// ("\\..."), a path without a leading separator and any path while the
// folder is empty stay as they are.
std::string MakeToolPathAbsolute(const std::string& path);
// The existing file that path names when its folders and name are compared
// without regard to case; path itself when none is found.
std::string FindFileIgnoringCase(const std::string& path);
