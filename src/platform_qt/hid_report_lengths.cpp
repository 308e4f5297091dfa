// Walks the short items of a report descriptor and sums the bits of every
// Input and Output main item per report id (Report Size x Report Count, with
// Push and Pop of the global state).
#include "platform_qt/hid_report_lengths.h"

#include <algorithm>
#include <map>

namespace {

struct Globals {
  uint32_t reportSize = 0;
  uint32_t reportCount = 0;
  uint32_t reportId = 0;
};

size_t LongestInBytes(const std::map<uint32_t, uint32_t>& bits) {
  uint32_t most = 0;
  for (const auto& [id, b] : bits) most = std::max(most, b);
  return most == 0 ? 0 : (most + 7) / 8 + 1;
}

}  // namespace

HidReportLengths ParseHidReportLengths(const std::vector<uint8_t>& d) {
  std::map<uint32_t, uint32_t> inputBits, outputBits;
  std::vector<Globals> stack;
  Globals g;
  size_t i = 0;
  while (i < d.size()) {
    const uint8_t prefix = d[i];
    if (prefix == 0xFE) {  // long item: size, tag, data
      if (i + 1 >= d.size()) break;
      i += 3 + d[i + 1];
      continue;
    }
    size_t size = prefix & 3;
    if (size == 3) size = 4;
    if (i + 1 + size > d.size()) break;
    uint32_t value = 0;
    for (size_t k = 0; k < size; ++k) value |= static_cast<uint32_t>(d[i + 1 + k]) << (8 * k);
    const uint8_t type = (prefix >> 2) & 3;
    const uint8_t tag = prefix >> 4;
    if (type == 0) {  // main
      if (tag == 8) inputBits[g.reportId] += g.reportSize * g.reportCount;
      if (tag == 9) outputBits[g.reportId] += g.reportSize * g.reportCount;
    } else if (type == 1) {  // global
      if (tag == 7) g.reportSize = value;
      if (tag == 8) g.reportId = value;
      if (tag == 9) g.reportCount = value;
      if (tag == 10) stack.push_back(g);
      if (tag == 11 && !stack.empty()) {
        g = stack.back();
        stack.pop_back();
      }
    }
    i += 1 + size;
  }
  return {LongestInBytes(inputBits), LongestInBytes(outputBits)};
}
