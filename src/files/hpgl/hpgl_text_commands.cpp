// The HPGL reader's texts, comments and printer language, passed over.
#include "files/hpgl/hpgl_text_commands.h"

#include <cstring>


namespace hpgl_detail {

namespace {

// The position of the next c after position i (the last one when there is
// none).
size_t SkipTo(std::string_view text, size_t i, char c) {
  const size_t at = text.find(c, i + 1);
  return at == std::string_view::npos ? text.size() - 1 : at;
}

// The last position of the escape sequence at i: device control (ESC . and
// a letter, with numbers up to a colon for those that take them), PCL and
// PJL switches (ESC % or ESC & ... up to their closing letter), or ESC and
// one character.
size_t SkipEscape(std::string_view text, size_t i) {
  const size_t n = text.size();
  if (i + 1 >= n) return i;
  const char kind = text[i + 1];
  if (kind == '.') {
    if (i + 2 >= n) return n - 1;
    size_t j = i + 2;
    if (std::string_view("@HIMNST").find(Upper(text[j])) == std::string_view::npos) return j;
    ++j;
    while (j < n && (IsDigit(text[j]) || text[j] == ';' || text[j] == ' ')) ++j;
    return j < n && text[j] == ':' ? j : j - 1;
  }
  if (kind == '%' || kind == '&' || kind == '*' || kind == '(' || kind == ')') {
    size_t j = i + 2;
    if (kind != '%' && j < n && IsLetter(text[j])) ++j;  // the group letter
    while (j < n && !IsLetter(text[j]) && text[j] != kEsc) ++j;
    return j < n && text[j] != kEsc ? j : j - 1;
  }
  return i + 1;
}

// The position of the label's terminator from i on (n when there is none).
// Upper case only changes letters, so a terminator that is none is found as
// the byte itself.
size_t FindTerminator(std::string_view text, size_t i, char terminator) {
  const size_t n = text.size();
  if (i >= n) return i;
  if (!IsLetter(terminator)) {
    const void* at = std::memchr(text.data() + i, terminator, n - i);
    return at == nullptr ? n : static_cast<size_t>(static_cast<const char*>(at) - text.data());
  }
  while (i < n && Upper(text[i]) != terminator) ++i;
  return i;
}

}  // namespace

size_t TextCommandEnd(uint32_t name, std::string_view text, size_t i, char& terminator) {
  const size_t n = text.size();
  // A label's text is no command: pass over it up to its terminator; so are
  // a comment (quoted, or up to the semicolon) and the characters of an
  // encoded polyline.
  if (name == Code('L', 'B') || name == Code('B', 'L')) return FindTerminator(text, i + 1, terminator);
  if (name == Code('C', 'O')) {
    size_t j = i + 1;
    while (j < n && text[j] == ' ') ++j;
    return j < n && text[j] == '"' ? SkipTo(text, j, '"') : SkipTo(text, i, ';');
  }
  if (name == Code('P', 'E')) return SkipTo(text, i, ';');
  if (name == Code('S', 'M')) {
    // Any printing character but the separator is the symbol.
    const bool symbol = i + 1 < n && static_cast<unsigned char>(text[i + 1]) > ' ' && text[i + 1] != ';';
    return symbol ? i + 1 : i;
  }
  if (name == Code('D', 'T') && i + 1 < n) {
    const char t = Upper(text[i + 1]);
    terminator = t == ';' ? kEtx : t;
    return i + 1;
  }
  return i;
}

size_t SkipPrinterLanguage(std::string_view text, size_t i) {
  return text[i] == kEsc ? SkipEscape(text, i) : SkipTo(text, i, '\n');
}

}  // namespace hpgl_detail
