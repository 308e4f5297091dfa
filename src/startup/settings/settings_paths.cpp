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

// The stored folder of each file kind.
const KeyTable& DefaultPathKeys() {
  static const KeyTable keys = {
      TextRow("CAD", gDefaultPathCad),         TextRow("CNC", gDefaultPathCnc),
      TextRow("DXF", gDefaultPathDxf),         TextRow("LIST", gDefaultPathList),
      TextRow("SYMBOL", gDefaultPathSymbol),   TextRow("HPGL", gDefaultPathHpgl),
      TextRow("SURFACE", gDefaultPathSurface), TextRow("STL", gDefaultPathStl),
      TextRow("DXFLayerOrder", gDefaultPathDxfLayerOrder),
      TextRow("BMP", gDefaultPathBmp),         TextRow("TOOLS", gDefaultPathTools),
      TextRow("CADTemplate", gDefaultPathTemplate),
  };
  return keys;
}

// Entry n of the list: its kind, a blank and its path, or empty. The reader
// starts from an empty key and adds each file it reads to the top of the list.
void ReadRecentFile(SettingsReader& r, const KeyPlace& at) {
  std::string text;
  r.Read(at.home, at.section, at.key, "", text);
  text = TrimBlanks(text);
  if (text.empty()) return;
  int16_t kind = 0;
  std::string path = text;
  if (size_t blank = text.find(' '); blank != std::string::npos) {
    if (!ParseInt16(text.substr(0, blank + 1), kRounded, kind)) return r.Fault();
    path = TrimBlanks(text.substr(blank + 1));
  }
  AddRecentFile(path, kind, 0);
}

const KeyTable& RecentFilesKeys() {
  static const KeyTable keys = [] {
    KeyTable k;
    for (int n = 1; n <= kRecentFileCount; ++n)
      k.push_back(CustomRow(
                      NumberedKey("File", n),
                      [n] {
                        const std::string& path = gRecentFiles[n - 1];
                        return path.empty() ? "" : IntText(gRecentFileKinds[n - 1]) + " " + path;
                      },
                      ReadRecentFile)
                      .PerUser());
    return k;
  }();
  return keys;
}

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

void ReadDefaultPathSection(SettingsReader& r) { ReadKeys(r, kDefaultPath, DefaultPathKeys()); }

void WriteDefaultPathSection(SettingsWriter& w) { WriteKeys(w, kDefaultPath, DefaultPathKeys()); }

void ClearRecentFiles() {
  for (auto& f : gRecentFiles) f.clear();
  gRecentFileKinds.fill(0);
}

// File 10 first, so that File 1 ends at the top of the list.
void ReadRecentFilesSection(SettingsReader& r) { ReadKeys(r, kRecentFiles, RecentFilesKeys(), ReadOrder::Backward); }

void WriteRecentFilesSection(SettingsWriter& w) { WriteKeys(w, kRecentFiles, RecentFilesKeys()); }
