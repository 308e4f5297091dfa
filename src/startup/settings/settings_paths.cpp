// Sections DefaultPath (the stored folder of each file kind) and RecentFiles.
#include <cctype>
#include <string>
#include <string_view>

#include "core/path_helpers.h"
#include "platform/codepage.h"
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

// The settings file holds Windows-1252 text, which has no room for letters
// such as "Ł" or "Ő": written as they are they would come back as "?", a
// path to no file. Such a path is written as a file URI (its UTF-8 bytes
// percent-encoded, all ASCII), which a path of the list, always absolute,
// can never be mistaken for; every other path is written as it stands.
constexpr std::string_view kFileUriPrefix = "file://";

bool FitsAnsi(const std::string& utf8) { return AnsiToUtf8(Utf8ToAnsi(utf8)) == utf8; }

std::string RecentPathToProfile(const std::string& path) {
  if (FitsAnsi(path)) return path;
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out(kFileUriPrefix);
  for (const char ch : path) {
    const auto c = static_cast<unsigned char>(ch);
    if (std::isalnum(c) != 0 && c < 0x80) {
      out += ch;
    } else if (c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// A file URI back to its path; any other text is a path as it stands, and
// so is a URI that decodes to no UTF-8 text.
std::string RecentPathFromProfile(const std::string& text) {
  if (!text.starts_with(kFileUriPrefix)) return text;
  std::string out;
  for (size_t i = kFileUriPrefix.size(); i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    const int hi = i + 2 < text.size() ? HexValue(text[i + 1]) : -1;
    const int lo = hi >= 0 ? HexValue(text[i + 2]) : -1;
    if (lo < 0) return text;
    out += static_cast<char>(hi * 16 + lo);
    i += 2;
  }
  return IsValidUtf8(out) ? out : text;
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
  AddRecentFile(RecentPathFromProfile(path), kind, 0);
}

const KeyTable& RecentFilesKeys() {
  static const KeyTable keys = [] {
    KeyTable k;
    for (int n = 1; n <= kRecentFileCount; ++n)
      k.push_back(CustomRow(
                      NumberedKey("File", n),
                      [n] {
                        const std::string& path = gRecentFiles[n - 1];
                        return path.empty() ? "" : IntText(gRecentFileKinds[n - 1]) + " " + RecentPathToProfile(path);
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
