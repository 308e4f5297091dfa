// Tokenizer, number parser and line normaliser of DIN lines. They work on
// views of the caller's buffer and never copy a line character by character
// through a stream: the interpreter runs them on every line of a program.
#include "machine/run/nc_tokens.h"

#include <cmath>
#include <cstring>

namespace {

inline bool IsBlankByte(char c) { return static_cast<unsigned char>(c) <= 32; }
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }
inline char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }
// std::floor of a float without the library call (the build has no rounding
// instruction to inline it): below 2^23 in magnitude through the integer
// cut, from there on the float is whole. -0 stays -0.
inline float FloorOf(float x) {
  if (!(std::fabs(x) < 8388608.0f) || x == 0) return x;
  const float t = static_cast<float>(static_cast<int32_t>(x));
  return t > x ? t - 1.0f : t;
}

// Letters that start a word of their own even when something other than a
// sign or digit follows (any other capital starts a label), and what makes
// them an address word.
struct CharClasses {
  bool addressLetter[256] = {};
  bool numberStart[256] = {};
  constexpr CharClasses() {
    for (const char c : std::string_view("CFGLMSTUXYZ")) addressLetter[static_cast<unsigned char>(c)] = true;
    for (const char c : std::string_view("+-0123456789")) numberStart[static_cast<unsigned char>(c)] = true;
  }
};
constexpr CharClasses kClasses;

// Position (0-based) of the next blank at or after p, npos when none.
size_t NextBlank(std::string_view s, size_t p) {
  for (size_t i = p; i < s.size(); ++i)
    if (IsBlankByte(s[i])) return i;
  return std::string_view::npos;
}
size_t NextNonBlank(std::string_view s, size_t p) {
  for (size_t i = p; i < s.size(); ++i)
    if (!IsBlankByte(s[i])) return i;
  return std::string_view::npos;
}
// Copies s into out with every character below the blank as a blank.
void AssignBlanked(std::string& out, std::string_view s) {
  out.assign(s.data(), s.size());
  for (char& c : out)
    if (IsBlankByte(c)) c = ' ';
}
std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && IsBlankByte(s.back())) s.remove_suffix(1);
  return s;
}
// G61, G93, G94, and M16, M17, G23 (whose rest ends at a comment).
bool IsRawRestWord(std::string_view w, bool& cutAtComment) {
  cutAtComment = false;
  if (w.size() != 3) return false;
  const char a = w[0], b = w[1], c = w[2];
  if (a == 'M') {
    cutAtComment = b == '1' && (c == '6' || c == '7');
    return cutAtComment;
  }
  if (a != 'G') return false;
  cutAtComment = b == '2' && c == '3';
  return cutAtComment || (b == '6' && c == '1') || (b == '9' && (c == '3' || c == '4'));
}

}  // namespace

int16_t SkipToNonBlank(int16_t start, std::string_view text) {
  if (text.empty() || start < 1) return 0;
  const size_t p = NextNonBlank(text, static_cast<size_t>(start - 1));
  return p == std::string_view::npos ? int16_t{0} : static_cast<int16_t>(p + 1);
}

void SplitCncLine(std::string_view s, NcLineWords& out) {
  out.label = {};
  out.command = {};
  out.words.fill({});
  out.count = 0;
  out.overflow = false;
  size_t p = NextNonBlank(s, 0);
  if (p == std::string_view::npos) {
    out.count = -1;
    return;
  }
  const char c = s[p];
  if (c == ';') {
    out.count = -1;
    return;
  }
  bool label = false;
  if (kClasses.addressLetter[static_cast<unsigned char>(c)]) {
    label = p + 1 < s.size() && !kClasses.numberStart[static_cast<unsigned char>(s[p + 1])];
  } else if (c >= 'A' && c <= 'Z') {
    label = true;
  } else {
    return;  // not a word: the caller decides
  }
  if (label) {
    const size_t blank = NextBlank(s, p);
    if (blank == std::string_view::npos) return;  // a label needs a blank behind it
    out.label = s.substr(p, blank - p);
    p = blank;
  }
  p = NextNonBlank(s, p);
  if (p == std::string_view::npos) return;
  size_t blank = NextBlank(s, p);
  out.command = s.substr(p, blank == std::string_view::npos ? std::string_view::npos : blank - p);
  if (out.command[0] == ';') {
    out.count = -1;
    out.label = {};
    out.command = {};
    return;
  }
  if (blank == std::string_view::npos) return;  // the command alone, as written
  p = blank;
  if (out.command.size() == 2) {
    const char padded[3] = {out.command[0], '0', out.command[1]};
    out.commandBuffer.assign(padded, 3);
    out.command = out.commandBuffer;
  }

  bool cut = false;
  if (IsRawRestWord(out.command, cut)) {
    std::string_view rest = TrimRight(s.substr(p + 1));
    if (cut) {
      const size_t semi = rest.find(';');
      if (semi != std::string_view::npos) rest = TrimRight(rest.substr(0, semi));
    }
    AssignBlanked(out.restBuffer, rest);
    out.words[0] = out.restBuffer;
    out.count = 1;
    return;
  }

  int16_t i = 0;
  while (p != std::string_view::npos) {
    p = NextNonBlank(s, p);
    if (p == std::string_view::npos || s[p] == ';') break;
    if (i == 10) {
      out.overflow = true;
      break;
    }
    ++i;
    blank = NextBlank(s, p);
    const size_t end = blank == std::string_view::npos ? s.size() : blank;
    out.words[static_cast<size_t>(i)] = s.substr(p, end - p);
    p = blank;
  }
  out.count = i;
}

void TokenizeCncLine(std::string_view s, NcLineTokens& out) {
  NcLineWords w;
  SplitCncLine(s, w);
  out.label.assign(w.label);
  out.command.assign(w.command);
  for (size_t i = 0; i < out.words.size(); ++i) out.words[i].assign(w.words[i]);
  out.count = w.count;
  out.overflow = w.overflow;
}

bool ParseNumericView(std::string_view t, float& value) {
  double hundredths = 0;
  return ParseNumericView(t, value, hundredths);
}

bool ParseNumericView(std::string_view t, float& value, double& exactHundredths) {
  const size_t n = t.size();
  if (n == 0 || n > 8) return false;
  const char first = t[0];
  // One pass: the checks (a sign or a point only first, one point at most,
  // a lone first character a digit, a sign or point before a digit when
  // there are two) and the digits as one whole number with the count of
  // decimals behind the point.
  int64_t mantissa = 0;
  int decimals = -1;
  if (IsDigit(first)) {
    mantissa = first - '0';
  } else if (first == '.') {
    if (n == 1) return false;
    decimals = 0;
  } else if (first == '+' || first == '-') {
    if (n == 1) return false;
  } else {
    return false;
  }
  if (n == 2 && !IsDigit(first) && !IsDigit(t[1])) return false;
  for (size_t i = 1; i < n; ++i) {
    const char ch = t[i];
    if (IsDigit(ch)) {
      mantissa = mantissa * 10 + (ch - '0');
      if (decimals >= 0) ++decimals;
    } else if (ch == '.' && decimals < 0) {
      decimals = 0;
    } else {
      return false;
    }
  }
  // The value x 100 is exact for up to two decimals and one correctly
  // rounded division else.
  if (decimals < 0) decimals = 0;
  double hundredths = static_cast<double>(mantissa);
  if (decimals <= 2) {
    hundredths *= decimals == 0 ? 100.0 : (decimals == 1 ? 10.0 : 1.0);
  } else {
    static constexpr double kPow10[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
    hundredths /= kPow10[decimals - 2];
  }
  if (first == '-') hundredths = -hundredths;
  exactHundredths = hundredths;
  const float x = static_cast<float>(hundredths);
  value = FloorOf(x) / 100.0f;
  return true;
}

void ParseNumericText(std::string& text, float& value, int16_t& invalid) {
  size_t b = 0, e = text.size();
  while (b < e && text[b] == ' ') ++b;
  while (e > b && text[e - 1] == ' ') --e;
  if (b != 0 || e != text.size()) text = text.substr(b, e - b);
  invalid = ParseNumericView(text, value) ? 0 : -1;
}

namespace {

inline bool IsSeparator(char c) { return c == ' ' || c == '\t'; }

bool HasTextWord(std::string_view body) {
  for (std::string_view w : {"G61", "G23", "G93", "G94", "M16", "M17"})
    if (body.find(w) != std::string_view::npos) return true;
  return false;
}

// Bytes after which a line's words may differ from those of its normal form.
struct FormatTriggers {
  bool byte[256] = {};
  constexpr FormatTriggers() {
    for (int c = 0; c < 32; ++c) byte[c] = c != '\t';
    for (int c = 'a'; c <= 'z'; ++c) byte[c] = true;
    byte[static_cast<int>(';')] = true;
  }
};
constexpr FormatTriggers kFormatTriggers;

}  // namespace

// The normaliser then only upper-cases first letters (there are none in lower
// case), drops a comment (there is none) and turns runs of blanks and tabs
// into one blank, which the tokenizer splits at all the same.
// Eight bytes at a time: a word with a byte below the blank (the tab too), a
// ";" or a byte from "a" to "z" is looked at byte by byte.
bool CncLineNeedsFormatting(std::string_view line) {
  if (line.size() > static_cast<size_t>(INT16_MAX)) return true;
  constexpr uint64_t kOnes = 0x0101010101010101ull, kHigh = 0x8080808080808080ull, kLow7 = 0x7F7F7F7F7F7F7F7Full;
  const char* p = line.data();
  const char* const end = p + line.size();
  for (; end - p >= 8; p += 8) {
    uint64_t w;
    std::memcpy(&w, p, 8);
    const uint64_t below = (w - kOnes * 0x20) & ~w & kHigh;              // a byte < 0x20
    const uint64_t semi = ((w ^ (kOnes * ';')) - kOnes) & ~(w ^ (kOnes * ';')) & kHigh;  // a ";"
    const uint64_t low7 = w & kLow7;                                       // a byte from 0x61 to 0x7A
    const uint64_t lower = (kOnes * (127 + 0x7B) - low7) & ~w & (low7 + kOnes * (127 - 0x60)) & kHigh;
    if ((below | semi | lower) == 0) continue;
    for (int i = 0; i < 8; ++i)
      if (kFormatTriggers.byte[static_cast<unsigned char>(p[i])]) return true;
  }
  for (; p < end; ++p)
    if (kFormatTriggers.byte[static_cast<unsigned char>(*p)]) return true;
  return false;
}

std::string FormatCncLine(std::string_view text, int16_t length) {
  if (text.empty()) return std::string(text);
  {
    size_t i = 0;
    while (i < text.size() && IsSeparator(text[i])) ++i;
    if (i < text.size() && text[i] == ';') return std::string(text);
  }
  // Code part 0..end-1 and the comment behind it.
  size_t end = 0;
  std::string_view comment;
  bool hasComment = false;
  const size_t semi = text.find(';');
  if (semi != std::string_view::npos) {
    hasComment = true;
    end = semi;
    while (end > 0 && IsSeparator(text[end - 1])) --end;
    comment = text.substr(end);
  } else {
    end = length < 0 ? 0 : std::min(static_cast<size_t>(length), text.size());
  }
  // Start of the command: the first G or M followed by a digit.
  size_t first = 0;
  for (size_t i = 0; i + 1 < end; ++i) {
    const char u = Upper(text[i]);
    if ((u == 'G' || u == 'M') && IsDigit(text[i + 1])) {
      first = i;
      break;
    }
  }
  // First letters of the code part upper case; the argument of a text word as typed.
  std::string body(text.substr(0, end));
  int state = 0;
  for (size_t i = 0; i < body.size(); ++i) {
    const char ch = body[i];
    if (IsSeparator(ch)) {
      if (state == 1) state = 0;
      continue;
    }
    if (state != 0) continue;
    body[i] = Upper(ch);
    state = 1;
    const std::string_view next = std::string_view(body).substr(i + 1, 2);
    if ((body[i] == 'G' && (next == "61" || next == "93" || next == "94" || next == "23")) ||
        (body[i] == 'M' && (next == "16" || next == "17")))
      state = 2;
  }
  // first is 0-based here; the normaliser's "first < end" in 1-based terms is first + 1 < end.
  if (!(first + 1 < end) || HasTextWord(body)) return body;

  std::string out;
  out.reserve(text.size());
  out.append(text.substr(0, first));
  for (char& ch : out)
    if (!IsSeparator(ch)) {
      ch = Upper(ch);
      break;
    }
  state = 0;
  int separators = 0;
  for (size_t i = first; i < end; ++i) {
    const char ch = body[i];
    if (!IsSeparator(ch)) {
      state = 1;
      separators = 0;
      out.push_back(ch);
    } else if (state == 1) {
      if (separators++ == 0) out.push_back(' ');
    } else {
      out.push_back(ch);
    }
  }
  if (hasComment) {
    if (end > out.size()) out.append(end - out.size(), ' ');
    out.append(comment);
  }
  return out;
}
