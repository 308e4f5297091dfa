// Code-page conversion on iconv.
#include "platform/codepage.h"

#include <cerrno>
#include <iconv.h>

namespace {

std::string Convert(const std::string& in, const char* to, const char* from) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return in;
  std::string out;
  out.reserve(in.size() * 2);
  char* src = const_cast<char*>(in.data());
  size_t srcLeft = in.size();
  char buf[1024];
  while (srcLeft > 0) {
    char* dst = buf;
    size_t dstLeft = sizeof buf;
    size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    out.append(buf, static_cast<size_t>(dst - buf));
    if (r == static_cast<size_t>(-1)) {
      if (errno == E2BIG) continue;
      // Unmappable or broken input: one "?" for the offending byte or character.
      out += '?';
      size_t skip = 1;
      if (errno == EILSEQ && std::string(from) == "UTF-8") {
        unsigned char c = static_cast<unsigned char>(*src);
        skip = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        if (skip > srcLeft) skip = srcLeft;
      }
      src += skip;
      srcLeft -= skip;
      if (errno == EINVAL) break;
    }
  }
  iconv_close(cd);
  return out;
}

}  // namespace

std::string AnsiToUtf8(const std::string& ansi) { return Convert(ansi, "UTF-8", "CP1252"); }
std::string Utf8ToAnsi(const std::string& utf8) { return Convert(utf8, "CP1252", "UTF-8"); }
std::string OemToUtf8(const std::string& oem) { return Convert(oem, "UTF-8", "IBM850"); }
std::string Utf8ToOem(const std::string& utf8) { return Convert(utf8, "IBM850", "UTF-8"); }

bool IsValidUtf8(const std::string& s) {
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : 9;
    if (n == 9 || i + n >= s.size()) return false;
    for (size_t k = 1; k <= n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
    i += n + 1;
  }
  return true;
}

std::string DataFileLineToUtf8(const std::string& line) {
  return IsValidUtf8(line) ? line : AnsiToUtf8(line);
}
