// Reading one key of a settings file, the way every settings reader does it.
#pragma once
#include <string>

// Reads the key (at most 511 characters, trimmed of blanks). A text that
// differs from def replaces value; otherwise the caller's value is written
// under the key, so a missing or empty key is filled in with the value in use.
// True when the key gave its text.
bool ReadProfileStringOrStore(const std::string& file, const std::string& section, const std::string& key,
                              const std::string& def, std::string& value);
// As ReadProfileStringOrStore, but a text equal to def leaves value unchanged
// and writes nothing.
void ReadProfileString(const std::string& file, const std::string& section, const std::string& key,
                       const std::string& def, std::string& value);
