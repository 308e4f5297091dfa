// Case-insensitive substring search. The comparison folds case with our own
// table (ASCII, Latin-1, Latin Extended-A), so results never depend on the
// process locale. Positions are 16-bit: an occurrence that begins beyond
// character 32767 cannot be reported and counts as not found.
#include "core/text/text_search.h"

#include <vector>

namespace {

constexpr int32_t kMaxPosition = 32767;

// Simple one-to-one case folding to lower case. Characters whose folding
// changes the length (sharp s, dotted capital I) or leaves these blocks (micro
// sign) fold to themselves.
char32_t FoldCase(char32_t c) {
  if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;  // Latin-1 capitals, not the multiplication sign
  if (c >= 0x100 && c <= 0x17F) {
    if (c == 0x130 || c == 0x131 || c == 0x138 || c == 0x149) return c;  // no simple pair
    if (c == 0x178) return 0xFF;                                       // Y with diaeresis
    if (c == 0x17F) return U's';                                       // long s
    // Capital and small letters alternate; the parity flips in 0x139..0x148
    // and again in 0x179..0x17E.
    const bool oddCapitals = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    const bool isCapital = oddCapitals ? (c % 2 == 1) : (c % 2 == 0);
    return isCapital ? c + 1 : c;
  }
  return c;
}

// Decodes UTF-8 into folded code points. A byte that does not start a valid
// sequence stands for itself, outside the code-point range, so it matches only
// the same stray byte.
std::vector<char32_t> FoldedCodePoints(const std::string& s) {
  std::vector<char32_t> out;
  out.reserve(s.size());
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const size_t n = s.size();
  size_t i = 0;
  while (i < n) {
    const unsigned char b = p[i];
    int extra = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if (b < 0x80) {
      out.push_back(FoldCase(b));
      ++i;
      continue;
    } else if (b >= 0xC2 && b <= 0xDF) {
      extra = 1, cp = b & 0x1F, minimum = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
      extra = 2, cp = b & 0x0F, minimum = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
      extra = 3, cp = b & 0x07, minimum = 0x10000;
    } else {
      extra = -1;
    }
    bool valid = extra > 0;
    if (valid) {
      for (int k = 1; k <= extra; ++k) {
        if (i + k >= n || (p[i + k] & 0xC0) != 0x80) {
          valid = false;
          break;
        }
        cp = (cp << 6) | (p[i + k] & 0x3F);
      }
    }
    if (valid && (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) valid = false;
    if (valid) {
      out.push_back(FoldCase(cp));
      i += extra + 1;
    } else {
      out.push_back(0x110000 + b);
      ++i;
    }
  }
  return out;
}

bool MatchesAt(const std::vector<char32_t>& text, const std::vector<char32_t>& find, size_t at) {
  for (size_t k = 0; k < find.size(); ++k) {
    if (text[at + k] != find[k]) return false;
  }
  return true;
}

}  // namespace

int16_t FindTextNoCase(int16_t start, const std::string& text, const std::string& find) {
  if (start <= 0) return 0;
  if (text.empty() || find.empty()) return 0;
  const std::vector<char32_t> t = FoldedCodePoints(text);
  const std::vector<char32_t> f = FoldedCodePoints(find);
  const int64_t last = static_cast<int64_t>(t.size()) - static_cast<int64_t>(f.size()) + 1;
  if (start > last) return 0;
  const int64_t end = last < kMaxPosition ? last : kMaxPosition;
  for (int64_t p = start; p <= end; ++p) {
    if (MatchesAt(t, f, static_cast<size_t>(p - 1))) return static_cast<int16_t>(p);
  }
  return 0;
}

int16_t FindTextNoCaseBackward(int16_t start, const std::string& text, const std::string& find) {
  if (start == 0) return 0;
  if (text.empty() || find.empty()) return 0;
  const std::vector<char32_t> t = FoldedCodePoints(text);
  const std::vector<char32_t> f = FoldedCodePoints(find);
  const int64_t last = static_cast<int64_t>(t.size()) - static_cast<int64_t>(f.size()) + 1;
  int64_t p = (start != -1 && start <= last) ? start : last;
  if (p > kMaxPosition) p = kMaxPosition;
  for (; p >= 1; --p) {
    if (MatchesAt(t, f, static_cast<size_t>(p - 1))) return static_cast<int16_t>(p);
  }
  return 0;
}
