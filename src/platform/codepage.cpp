// Code-page conversion on iconv.
#include "platform/codepage.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>

namespace {

// Length of the well-formed UTF-8 sequence at s[i] (1 to 4), or 0 when it is
// not one: overlong forms, surrogates and code points above U+10FFFF included.
size_t Utf8SequenceLength(const std::string& s, size_t i) {
  const auto at = [&](size_t k) { return static_cast<unsigned char>(s[i + k]); };
  const unsigned char c = at(0);
  if (c < 0x80) return 1;
  size_t n = 0;
  unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
  // C0 and C1 could only start overlong forms of ASCII, so two-byte leads begin at C2. For longer
  // forms the narrowed second byte does that work: the surrogate ED A0 80 fails because after ED
  // the second byte ends at 9F.
  if (c >= 0xC2 && c <= 0xDF) n = 2;
  else if (c >= 0xE0 && c <= 0xEF) n = 3, lo = c == 0xE0 ? 0xA0 : 0x80, hi = c == 0xED ? 0x9F : 0xBF;
  else if (c >= 0xF0 && c <= 0xF4) n = 4, lo = c == 0xF0 ? 0x90 : 0x80, hi = c == 0xF4 ? 0x8F : 0xBF;
  else return 0;
  // Has to come before the further bytes are looked at: a sequence cut off by the end of the text
  // gives 0 here.
  if (i + n > s.size()) return 0;
  if (at(1) < lo || at(1) > hi) return 0;
  for (size_t k = 2; k < n; ++k)
    if ((at(k) & 0xC0) != 0x80) return 0;
  return n;
}

bool IsAscii(const std::string& s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

std::string Convert(const std::string& in, const char* to, const char* from) {
  // Both code pages and UTF-8 share ASCII, which most texts are.
  if (IsAscii(in)) return in;
  iconv_t cd = iconv_open(to, from);
  // Without a converter for the pair the text goes back unconverted.
  if (cd == reinterpret_cast<iconv_t>(-1)) return in;
  std::string out;
  out.reserve(in.size() * 2);
  char* src = const_cast<char*>(in.data());
  size_t srcLeft = in.size();
  char buf[1024];
  // iconv moves src and srcLeft along, so each round goes on where the last one stopped.
  while (srcLeft > 0) {
    char* dst = buf;
    size_t dstLeft = sizeof buf;
    size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    out.append(buf, static_cast<size_t>(dst - buf));
    if (r == static_cast<size_t>(-1)) {
      // A full buf is no broken input: its bytes are already in out, and the next round takes the
      // rest.
      if (errno == E2BIG) continue;
      // Unmappable or broken input: one "?" for the offending character, or
      // for each byte of a broken sequence, so the text after it survives.
      out += '?';
      size_t skip = 1;
      if (errno == EILSEQ && std::string(from) == "UTF-8") {
        // A well-formed sequence that failed is a character the target lacks and is skipped whole:
        // the euro sign E2 82 AC gives one "?" in IBM850. A broken one has length 0 here, so skip
        // stays 1.
        size_t n = Utf8SequenceLength(in, static_cast<size_t>(src - in.data()));
        if (n > 1) skip = n;
      }
      src += skip;
      srcLeft -= skip;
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
  for (size_t i = 0; i < s.size();) {
    size_t n = Utf8SequenceLength(s, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

std::string DataFileLineToUtf8(const std::string& line) {
  return IsValidUtf8(line) ? line : AnsiToUtf8(line);
}

bool StartsWithUtf8Mark(const std::string& bytes) { return bytes.starts_with("\xEF\xBB\xBF"); }

TextFileForm TextFileFormOf(const std::string& bytes) {
  if (StartsWithUtf8Mark(bytes)) return IsValidUtf8(bytes.substr(3)) ? TextFileForm::kUtf8WithMark : TextFileForm::kCodePage;
  // ASCII alone is valid UTF-8 too, so validity decides only once a byte of 0x80 or more is
  // present.
  const bool beyondAscii =
      std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
  return beyondAscii && IsValidUtf8(bytes) ? TextFileForm::kUtf8 : TextFileForm::kCodePage;
}

std::string TextFileToUtf8(const std::string& bytes, bool oem) {
  switch (TextFileFormOf(bytes)) {
    case TextFileForm::kUtf8WithMark: return bytes.substr(3);
    case TextFileForm::kUtf8: return bytes;
    default: break;
  }
  // A mark can still be here when what follows it is not valid UTF-8; it is dropped so that its
  // three bytes do not turn into characters.
  const std::string text = StartsWithUtf8Mark(bytes) ? bytes.substr(3) : bytes;
  return oem ? OemToUtf8(text) : AnsiToUtf8(text);
}

std::string Utf8ToTextFile(const std::string& utf8, TextFileForm form) {
  switch (form) {
    case TextFileForm::kUtf8WithMark: return "\xEF\xBB\xBF" + utf8;
    case TextFileForm::kUtf8: return utf8;
    default: return Utf8ToOem(utf8);
  }
}
