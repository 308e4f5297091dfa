// The two key readers of the settings files.
#include "core/profile_helpers.h"

#include "core/text/strings.h"
#include "platform/ini_file.h"

namespace {

// True when the key gave a text other than def, which is then in value.
bool ReadKey(const std::string& file, const std::string& section, const std::string& key,
             const std::string& def, std::string& value) {
  const std::string text = TrimBlanks(GetPrivateProfileString(section, key, def, file));
  if (text == def) return false;
  value = text;
  return true;
}

}  // namespace

bool ReadProfileStringOrStore(const std::string& file, const std::string& section, const std::string& key,
                              const std::string& def, std::string& value) {
  if (ReadKey(file, section, key, def, value)) return true;
  // A failed write is not reported: the value in use stays in force either way.
  WritePrivateProfileString(section, key, value, file);
  return false;
}

void ReadProfileString(const std::string& file, const std::string& section, const std::string& key,
                       const std::string& def, std::string& value) {
  ReadKey(file, section, key, def, value);
}
