// What the HPGL reader passes over: label texts (LB, BL up to their
// terminator, DT setting it), comments (CO), encoded polylines (PE), the
// symbol of symbol mode (SM) and the
// printer language around a plot (escapes, PJL lines). Each tells where what
// it passes over ends, from the bytes up to one after that end (or the end
// of the text, when it runs to it).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "files/hpgl/hpgl_numbers.h"

namespace hpgl_detail {

// The commands whose text is no list: LB, BL, CO, PE, DT and SM.
constexpr bool IsTextCommand(uint32_t name) {
  return name == Code('L', 'B') || name == Code('B', 'L') || name == Code('C', 'O') || name == Code('P', 'E') ||
         name == Code('D', 'T') || name == Code('S', 'M');
}

// The last position of the text of such a command (name in upper case)
// whose second letter is at i. DT sets the label terminator (in upper case;
// ETX for DT;); the others change nothing. SM's text is the one symbol
// character after it (none: symbol mode ends).
size_t TextCommandEnd(uint32_t name, std::string_view text, size_t i, char& terminator);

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
