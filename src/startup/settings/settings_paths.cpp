// Sections DefaultPath (the stored folder of each file kind) and RecentFiles.
#include <string>

#include "core/path_helpers.h"
#include "platform/folders.h"
#include "startup/recent_files.h"
#include "startup/settings/settings_io.h"
#include "startup/settings/settings_sections.h"
#include "startup/state.h"

namespace {

constexpr const char* kDefaultPath = "DefaultPath";
constexpr const char* kRecentFiles = "RecentFiles";

struct FolderKey {
  const char* key;
  std::string* folder;
};

// The keys in the files' order.
const FolderKey kFolderKeys[] = {
    {"CAD", &gDefaultPathCad},         {"CNC", &gDefaultPathCnc},
    {"DXF", &gDefaultPathDxf},         {"LIST", &gDefaultPathList},
    {"SYMBOL", &gDefaultPathSymbol},   {"HPGL", &gDefaultPathHpgl},
    {"SURFACE", &gDefaultPathSurface}, {"STL", &gDefaultPathStl},
    {"DXFLayerOrder", &gDefaultPathDxfLayerOrder},
    {"BMP", &gDefaultPathBmp},         {"TOOLS", &gDefaultPathTools},
    {"CADTemplate", &gDefaultPathTemplate},
};

}  // namespace

// The program's working folders live in the user's data folder, where the
// user may write; the closing step of the readers makes them (and copies the
// shipped examples into "Beispiele").
void SetDefaultPathDefaults() {
  const std::string data = AddTrailingBackslash(GetProgramDataFolder());
  gDefaultPathCad = data + "Beispiele";
  gDefaultPathCnc = data + "Beispiele";
  gDefaultPathDxf = data + "Beispiele/Dxf_Hpgl";
  gDefaultPathList = data + "Beispiele";
  gDefaultPathSymbol = data + "Symbole";
  gDefaultPathHpgl = data + "Beispiele/Dxf_Hpgl";
  gDefaultPathSurface = data + "Beispiele/Abtasten";
  gDefaultPathStl = data + "Beispiele/STL-Beispiele";
  gDefaultPathDxfLayerOrder = data + "Data";
  gDefaultPathBmp = GetSpecialFolderPath(kFolderMyPictures, -1, -1);
  gDefaultPathTools = data + "Tools";
  gDefaultPathTemplate = data + "Vorlagen";
}

void ReadDefaultPathSection(SettingsReader& r) {
  for (const FolderKey& k : kFolderKeys) r.Text(kCommon, kDefaultPath, k.key, *k.folder);
}

void WriteDefaultPathSection(SettingsWriter& w) {
  for (const FolderKey& k : kFolderKeys) w.Put(kCommon, kDefaultPath, k.key, *k.folder);
}

void ClearRecentFiles() {
  for (auto& f : gRecentFiles) f.clear();
  gRecentFileKinds.fill(0);
}

// File 10 first, so that File 1 ends at the top of the list.
void ReadRecentFilesSection(SettingsReader& r) {
  for (int n = kRecentFileCount; n >= 1; --n) {
    std::string text;
    r.Read(kUser, kRecentFiles, NumberedKey("File", n), "", text);
    text = TrimBlanks(text);
    if (text.empty()) continue;
    int16_t kind = 0;
    std::string path = text;
    if (size_t blank = text.find(' '); blank != std::string::npos) {
      if (!ParseInt16(text.substr(0, blank + 1), kRounded, kind)) {
        r.Fault();
        continue;
      }
      path = TrimBlanks(text.substr(blank + 1));
    }
    AddRecentFile(path, kind, 0);
  }
}

void WriteRecentFilesSection(SettingsWriter& w) {
  for (int n = 1; n <= kRecentFileCount; ++n) {
    const std::string& path = gRecentFiles[n - 1];
    w.Put(kUser, kRecentFiles, NumberedKey("File", n),
          path.empty() ? "" : IntText(gRecentFileKinds[n - 1]) + " " + path);
  }
}
