// Linear search of the compiled resource table: used only for error messages.
#include "platform/library_texts.h"

#include <string_view>

extern const char kResourceTextTable[];

std::string LibraryText(int32_t id) {
  const std::string key = std::to_string(id) + "\t";
  std::string_view all(kResourceTextTable);
  size_t pos = 0;
  while (pos < all.size()) {
    size_t eol = all.find('\n', pos);
    if (eol == std::string_view::npos) eol = all.size();
    std::string_view line = all.substr(pos, eol - pos);
    if (line.substr(0, key.size()) == key) {
      line.remove_prefix(key.size());
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      return std::string(line);
    }
    pos = eol + 1;
  }
  return std::string();
}
