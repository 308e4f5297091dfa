// What the HPGL reader passes over: label texts (LB, BL up to their
// terminator, DT setting it), comments (CO), encoded polylines (PE) and the
// printer language around a plot (escapes, PJL lines).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "files/hpgl/hpgl_numbers.h"

namespace hpgl_detail {

class HpglPlotter;

// The commands whose text is no list: LB, BL, CO, PE and DT.
constexpr bool IsTextCommand(uint32_t name) {
  return name == Code('L', 'B') || name == Code('B', 'L') || name == Code('C', 'O') || name == Code('P', 'E') ||
         name == Code('D', 'T');
}

// Passes over the text of such a command (name in upper case) whose second
// letter is at i: i becomes the last position that belongs to it. The label
// commands, CO and PE are told to the plotter (it counts them); DT sets the
// label terminator (in upper case; ETX for DT;).
void PassOverText(uint32_t name, std::string_view text, size_t& i, char& terminator, HpglPlotter& plotter);

// Printer language around the plot at i: an escape or a PJL line.
inline bool IsPrinterLanguage(std::string_view text, size_t i) {
  const char c = text[i];
  return c == kEsc || (c == '@' && i + 3 < text.size() && Upper(text[i + 1]) == 'P' && Upper(text[i + 2]) == 'J' &&
                       Upper(text[i + 3]) == 'L');
}
// The last position of the printer language at i: the escape sequence, or
// the PJL line up to its line end.
size_t SkipPrinterLanguage(std::string_view text, size_t i);

}  // namespace hpgl_detail
