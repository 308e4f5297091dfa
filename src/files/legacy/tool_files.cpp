// Tool files and tool magazines.
#include "files/legacy/tool_files.h"

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <system_error>
#include <vector>

#include "core/path_helpers.h"
#include "core/text/number_format.h"
#include "core/text/strings.h"
#include "files/legacy/text_fields.h"
#include "platform/ini_file.h"
#include "startup/state.h"

namespace {

// Moves tool records and magazines between profile files and the global tool tables. Two key
// tables pair a key name with a record member, and the readers, the writers and the kind check all
// walk them. A magazine holds just a path for each place: reading makes it absolute, finds the
// file without regard to case and fills the place from it, while writing makes the path relative
// again. Writers gather their changes in a batch, and CommitBatch turns its outcome into a result
// and an errno.
constexpr const char* kToolSection = "Tool";
constexpr const char* kKindSection = "KindOfTool";
constexpr const char* kKindKey = "ToolType";
constexpr const char* kPlaceSection = "ToolNumber";

// A null field marks a key whose number is not stored as it stands but calculated from other
// members.
struct MillingKey {
  const char* key;
  double MillingToolRecord::*field;
};
// Written in this order; GripLength is handled apart (it follows Length).
constexpr MillingKey kMillingKeys[] = {
    {"Diameter", &MillingToolRecord::diameter},   {"TipDiameter", &MillingToolRecord::tipDiameter},
    {"InnerDiameter", &MillingToolRecord::innerDiameter}, {"ShankDiameter", &MillingToolRecord::shankDiameter},
    {"Angle", &MillingToolRecord::angle},         {"Length", &MillingToolRecord::length},
    {"GripLength", nullptr},                      {"BevelLength", &MillingToolRecord::bevelLength},
    {"FreeLength", &MillingToolRecord::freeLength}, {"CuttingLength", &MillingToolRecord::cuttingLength},
};

struct TurningKey {
  const char* key;
  double TurningToolRecord::*field;
};
// "Drill" is missing here because its member is an integer, not a double; the reader, the writer
// and the kind check each handle it after the loop.
constexpr TurningKey kTurningKeys[] = {
    {"AngleL1", &TurningToolRecord::angleL1},   {"AngleL2", &TurningToolRecord::angleL2},
    {"AngleR2", &TurningToolRecord::angleR2},   {"AngleR1", &TurningToolRecord::angleR1},
    {"LengthL1", &TurningToolRecord::lengthL1}, {"LengthL2", &TurningToolRecord::lengthL2},
    {"LengthR2", &TurningToolRecord::lengthR2}, {"LengthR1", &TurningToolRecord::lengthR1},
    {"Orientation", &TurningToolRecord::orientation}, {"FreeAngle", &TurningToolRecord::freeAngle},
    {"CutAngle", &TurningToolRecord::cutAngle}, {"Height", &TurningToolRecord::height},
};

// The number of a key, when it carries a non-empty value.
bool ReadNumberKey(const std::string& path, const char* key, double& v) {
  std::string text;
  // On false, v keeps its value. Text that is no number still counts as present: "abc" gives true
  // and 0.
  if (ReadToolFileValue(path, kToolSection, key, text) != -1 || text.empty()) return false;
  v = NumberRule(text);
  return true;
}

void ReadName(const std::string& path, std::string& name) {
  std::string text;
  // Unlike a number key, an empty Name is taken over and clears the old name.
  if (ReadToolFileValue(path, kToolSection, "Name", text) == -1) name = text;
}

// Ends a writing batch: true when every changed file was written.
bool CommitBatch(IniBatch& batch, int* err) {
  std::vector<IniWriteFailure> failures;
  if (batch.Commit(&failures)) return true;
  // A failure without a system code is reported as EIO, so err does not read 0 after a failed
  // commit.
  if (err != nullptr) *err = failures.empty() || failures.front().error == 0 ? EIO : failures.front().error;
  return false;
}

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// The path with every separator as "/".
std::string Slashes(std::string s) {
  for (char& c : s)
    if (c == '\\') c = '/';
  return s;
}

std::string StripTrailingSeparators(std::string s) {
  while (s.size() > 1 && IsSeparator(s.back())) s.pop_back();
  return s;
}

}  // namespace

void ResetLegacyFilesState() {
  gMillingTools = {};
  gTurningTools = {};
  gSymbolRecordCount = 0;
  gPlaceSrcX1 = gPlaceSrcY1 = gPlaceSrcX2 = gPlaceSrcY2 = 0;
  gPlaceDstX1 = gPlaceDstY1 = gPlaceDstX2 = gPlaceDstY2 = 0;
  // The scales go back to 1, the neutral factor, while the other placement values go to 0.
  gPlaceScaleX = gPlaceScaleY = 1.0f;
  gPlaceMaxAbsX = gPlaceMaxAbsY = 0.0f;
  gPlaceOffsetX = gPlaceOffsetY = 0;
}

int16_t ReadToolFileValue(const std::string& file, const std::string& section, const std::string& key,
                          std::string& out) {
  // The default is the same text that a file may hold for "no value", so one comparison covers
  // both cases. Trimming first lets " n/a " match too.
  out = TrimBlanks(GetPrivateProfileString(section, key, "n/a", file));
  if (out == "n/a") {
    out.clear();
    return 0;
  }
  return -1;
}

void ReadMillingToolFile(const std::string& path, MillingToolRecord& r) {
  ReadName(path, r.name);
  // The table order matters: Length comes before GripLength, so r.length is already the file's
  // when the clamp length is derived. Length 80 and GripLength 30 give clampLength 50. Without a
  // Length key the record's earlier length is used.
  for (const MillingKey& k : kMillingKeys) {
    double v = 0;
    if (!ReadNumberKey(path, k.key, v)) continue;
    if (k.field != nullptr) r.*k.field = v;
    else r.clampLength = r.length - v;
  }
  r.file = path;
}

void ReadTurningToolFile(const std::string& path, TurningToolRecord& r) {
  // These two are cleared first, so a file without "Drill" gives 0 here, while the members in the
  // table keep their old value when their key is missing.
  r.reserved = 0;
  r.drill = 0;
  ReadName(path, r.name);
  for (const TurningKey& k : kTurningKeys) {
    double v = 0;
    if (ReadNumberKey(path, k.key, v)) r.*k.field = v;
  }
  double drill = 0;
  // Halves go to the even number, so 2.5 gives 2, and a value too large for 32 bits is held at the
  // limit.
  if (ReadNumberKey(path, "Drill", drill)) r.drill = SaturateToInt32(RoundHalfEven(drill));
  r.file = path;
}

bool WriteMillingToolFile(const std::string& path, const MillingToolRecord& r, int* err) {
  // The batch must exist before the first write: the calls below do not name it, yet CommitBatch
  // answers for all of them.
  IniBatch batch;
  WritePrivateProfileString(kToolSection, "Name", TrimBlanks(r.name), path);
  for (const MillingKey& k : kMillingKeys) {
    // Reverses the reader's step: length 80 and clampLength 50 write GripLength 30.
    const double v = k.field != nullptr ? r.*k.field : r.length - r.clampLength;
    WritePrivateProfileString(kToolSection, k.key, DecimalTextDouble(v), path);
  }
  return CommitBatch(batch, err);
}

bool WriteTurningToolFile(const std::string& path, const TurningToolRecord& r, int* err) {
  IniBatch batch;
  WritePrivateProfileString(kToolSection, "Name", TrimBlanks(r.name), path);
  for (const TurningKey& k : kTurningKeys)
    WritePrivateProfileString(kToolSection, k.key, DecimalTextDouble(r.*k.field), path);
  WritePrivateProfileString(kToolSection, "Drill", std::to_string(r.drill), path);
  return CommitBatch(batch, err);
}

// One filled key decides, because the two tables share no key name. Kind 0 asks for milling keys,
// any other kind for turning keys or "Drill"; v only takes the unused number.
static bool ToolFileHasKind(const std::string& path, int16_t kind) {
  IniBatch batch;
  double v = 0;
  if (kind == 0) {
    for (const MillingKey& k : kMillingKeys)
      if (ReadNumberKey(path, k.key, v)) return true;
    return false;
  }
  for (const TurningKey& k : kTurningKeys)
    if (ReadNumberKey(path, k.key, v)) return true;
  return ReadNumberKey(path, "Drill", v);
}

ToolFileFit CheckToolFile(const std::string& path, int16_t kind, int* err) {
  IniBatch batch;  // one read of the file for every question below
  // Asked first, because in an unreadable file every key would seem missing and the answer would
  // be WrongKind.
  if (const int e = ProfileFileReadError(path); e != 0) {
    if (err != nullptr) *err = e;
    return ToolFileFit::Unreadable;
  }
  return ToolFileHasKind(path, kind) ? ToolFileFit::Fits : ToolFileFit::WrongKind;
}

void ReadToolMagazineFile(int16_t kind, const std::string& path) {
  IniBatch batch;
  const std::string type = GetPrivateProfileString(kKindSection, kKindKey, "", path);
  // The comparison is exact, and a missing file gives an empty type that fits neither kind. It
  // must come before the tables are cleared, so that a wrong file leaves the loaded magazine
  // alone.
  const bool fits = (kind == 0 && type == "Milling") || (kind == 1 && type == "Turning");
  if (!fits) return;
  // The tool readers keep members that a file does not give, so without this the values of the
  // previous tools would mix with the new ones.
  if (kind == 0) gMillingTools = {};
  else gTurningTools = {};
  for (int16_t place = 1; place <= kMagazinePlaces; ++place) {
    const std::string stored = GetPrivateProfileString(kPlaceSection, std::to_string(place), "", path);
    if (stored.empty()) continue;
    // Stored paths carry "\" and perhaps another case, so they are turned into a path under the
    // tools folder and then matched with the names on disk.
    const std::string file = FindFileIgnoringCase(MakeToolPathAbsolute(stored));
    if (DoesFileExist(file) == 0) continue;
    if (kind == 0) ReadMillingToolFile(file, gMillingTools[static_cast<size_t>(place)]);
    else ReadTurningToolFile(file, gTurningTools[static_cast<size_t>(place)]);
  }
}

bool WriteToolMagazineFile(int16_t kind, const std::string& path,
                           const std::array<MillingToolRecord, kMagazinePlaces + 1>& millingTools,
                           const std::array<TurningToolRecord, kMagazinePlaces + 1>& turningTools, int* err) {
  IniBatch batch;
  WritePrivateProfileString(kKindSection, kKindKey, kind == 1 ? "Turning" : "Milling", path);
  for (int16_t place = 1; place <= kMagazinePlaces; ++place) {
    const size_t i = static_cast<size_t>(place);
    // A place without a tool writes an empty value, which replaces an older entry in the file and
    // is skipped on reading.
    const std::string file = TrimBlanks(kind == 1 ? turningTools[i].file : millingTools[i].file);
    WritePrivateProfileString(kPlaceSection, std::to_string(place), MakeToolPathRelative(file), path);
  }
  return CommitBatch(batch, err);
}

std::string MakeToolPathRelative(const std::string& path) {
  const std::string& base = gToolsFolder;
  if (base.empty() || path.empty()) return path;
  // The closing "/" keeps the folder "/Tools" from matching "/Tools2/F6.tol".
  const std::string prefix = UpperAscii(Slashes(StripTrailingSeparators(base))) + "/";
  const std::string upper = UpperAscii(Slashes(path));
  if (upper.size() <= prefix.size() || upper.compare(0, prefix.size(), prefix) != 0) return path;
  // Cuts path itself at a position found in the upper-case copy, which relies on both having the
  // same length. Stepping back by one keeps the separator: with the folder "/home/tools",
  // "/home/Tools/Milling/F6.tol" gives "\Milling\F6.tol".
  std::string rest = path.substr(prefix.size() - 1);
  for (char& c : rest)
    if (c == '/') c = '\\';
  return rest;
}

std::string MakeToolPathAbsolute(const std::string& path) {
  const std::string& base = gToolsFolder;
  if (base.empty() || path.empty()) return path;
  // Two leading separators are tested before one, otherwise a network path would be put under the
  // tools folder.
  if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) return path;
  if (!IsSeparator(path[0])) return path;
  return StripTrailingSeparators(base) + Slashes(path);
}

std::string FindFileIgnoringCase(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (path.empty() || fs::exists(path, ec)) return path;
  fs::path wanted(path);
  // For a relative path this is empty, which is why the search below then starts in ".".
  fs::path found = wanted.root_path();
  for (const fs::path& part : wanted.relative_path()) {
    fs::path next = found / part;
    // Walks down one part at a time. A part that exists as written is taken; otherwise the first
    // folder entry with the same upper-case name is. There is no going back to try another folder
    // when a later part fails.
    if (!fs::exists(next, ec)) {
      const std::string name = UpperAscii(part.string());
      bool matched = false;
      // The error code forms keep an unreadable folder from throwing; it ends the loop without a
      // match and path is returned.
      for (fs::directory_iterator it(found.empty() ? fs::path(".") : found, ec), end; !ec && it != end;
           it.increment(ec)) {
        if (UpperAscii(it->path().filename().string()) == name) {
          next = found / it->path().filename();
          matched = true;
          break;
        }
      }
      if (!matched) return path;
    }
    found = next;
  }
  return found.string();
}
