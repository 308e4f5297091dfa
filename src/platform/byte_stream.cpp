// Parsing of serial line settings.
#include "platform/byte_stream.h"

#include <cstdlib>

// Splits the text at its commas, checks the four parts one by one and fills out only when they all
// pass, so a refused text leaves out as it was.
bool ParseZarnLineSettings(const std::string& text, ZarnLineSettings& out) {
  // baud,parity,data,stop
  std::string parts[4];
  int n = 0;
  for (char c : text) {
    if (c == ',') {
      // Stops at a fourth comma before n could index past parts[3].
      if (++n > 3) return false;
    } else if (c != ' ') {
      parts[n] += c;
    }
  }
  if (n != 3) return false;
  auto number = [](const std::string& s, int32_t& v) {
    // Seven digits at most keep atoi within int32_t.
    if (s.empty() || s.size() > 7) return false;
    for (char c : s)
      if (c < '0' || c > '9') return false;
    v = std::atoi(s.c_str());
    return true;
  };
  ZarnLineSettings r;
  int32_t data = 0, stop = 0;
  if (!number(parts[0], r.baud) || r.baud <= 0) return false;
  if (parts[1].size() != 1) return false;
  // Folds upper case: 'N' (0x4E) becomes 'n' (0x6E).
  r.parity = static_cast<char>(parts[1][0] | 0x20);
  if (std::string("neoms").find(r.parity) == std::string::npos) return false;
  if (!number(parts[2], data) || data < 5 || data > 8) return false;
  if (!number(parts[3], stop) || (stop != 1 && stop != 2)) return false;
  r.dataBits = static_cast<int16_t>(data);
  r.stopBits = static_cast<int16_t>(stop);
  out = r;
  return true;
}
