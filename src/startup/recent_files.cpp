// The recent-file list.
#include "startup/recent_files.h"

#include "core/path_helpers.h"
#include "startup/settings/settings_files.h"
#include "startup/settings/settings_io.h"
#include "startup/settings/settings_hooks.h"
#include "startup/state.h"

namespace {

// Capitals of the ASCII letters and of the Latin-1 letters in UTF-8 (ä and Ä
// are one name, as the file system of the settings' home system sees them).
std::string UpperName(const std::string& s) {
  std::string out = s;
  for (size_t i = 0; i < out.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(out[i]);
    if (c >= 'a' && c <= 'z') {
      out[i] = static_cast<char>(c - 32);
    } else if (c == 0xC3 && i + 1 < out.size()) {
      unsigned char d = static_cast<unsigned char>(out[i + 1]);
      if (d >= 0xA0 && d <= 0xBE && d != 0xB7) out[i + 1] = static_cast<char>(d - 32);
      ++i;
    }
  }
  return out;
}

}  // namespace

void AddRecentFile(const std::string& path, int16_t kind, int16_t saveSettings) {
  const std::string trimmed = TrimBlanks(path);
  if (gRecentListEnabled == 0 || trimmed.empty()) return;

  const std::string name = UpperName(GetFileNamePart(trimmed));
  for (int i = 0; i < kRecentFileCount; ++i) {
    if (UpperName(GetFileNamePart(gRecentFiles[i])) != name) continue;
    for (int j = i; j + 1 < kRecentFileCount; ++j) {
      gRecentFiles[j] = gRecentFiles[j + 1];
      gRecentFileKinds[j] = gRecentFileKinds[j + 1];
    }
    gRecentFiles[kRecentFileCount - 1].clear();
    gRecentFileKinds[kRecentFileCount - 1] = 0;
    break;
  }
  for (int j = kRecentFileCount - 1; j > 0; --j) {
    gRecentFiles[j] = gRecentFiles[j - 1];
    gRecentFileKinds[j] = gRecentFileKinds[j - 1];
  }
  gRecentFiles[0] = trimmed;
  gRecentFileKinds[0] = kind;

  StartupHooks().RefreshRecentFileMenu();
  if (saveSettings != 0) SaveAllSettings();
}
