// Number forms shared by the number texts, the settings files and the serial
// placeholder. Digits come from std::to_chars and std::from_chars, which work
// in the "C" locale whatever the process locale is.
#include "core/text/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

namespace {

// |value| as significant digits: value = d0.d1d2... x 10^exponent, digits
// without trailing zeros ("0" for zero).
struct Digits {
  std::string digits = "0";
  int exponent = 0;
};

// Splits the output of to_chars in scientific form into digits and exponent.
Digits ParseScientific(const char* first, const char* last) {
  Digits d;
  d.digits.clear();
  const char* p = first;
  for (; p != last && *p != 'e'; ++p) {
    if (*p >= '0' && *p <= '9') d.digits.push_back(*p);
  }
  if (p != last) std::from_chars(*(p + 1) == '+' ? p + 2 : p + 1, last, d.exponent);
  return d;
}

// Adds one unit in the last place of a digit string; returns true when the
// carry ran out of the front (999 -> 000).
bool IncrementDigits(std::string& digits) {
  for (size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return false;
    }
    digits[i] = '0';
  }
  return true;
}

void StripTrailingZeros(Digits& d) {
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
}

// |value| (finite) rounded half away from zero to `precision` significant
// digits. to_chars rounds correctly, but to nearest-even on exact ties, so the
// rounding digit is taken from one digit more; only when that digit reads 5
// can the correctly rounded form hide which side of the half the value lies,
// and then the exact expansion decides.
Digits SignificantDigits(double value, int precision) {
  Digits d;
  value = std::fabs(value);
  if (value == 0) return d;
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, precision);
  d = ParseScientific(buf, r.ptr);
  if (d.digits[static_cast<size_t>(precision)] == '5') {
    // A double has at most 767 significant digits; precision 800 is exact.
    std::vector<char> exact(832);
    auto e = std::to_chars(exact.data(), exact.data() + exact.size(), value, std::chars_format::scientific, 800);
    d = ParseScientific(exact.data(), e.ptr);
  }
  const bool up = d.digits[static_cast<size_t>(precision)] >= '5';
  d.digits.resize(static_cast<size_t>(precision));
  if (up && IncrementDigits(d.digits)) {
    d.digits.insert(d.digits.begin(), '1');
    d.digits.pop_back();
    ++d.exponent;
  }
  StripTrailingZeros(d);
  return d;
}

// The decimal text with at most `precision` significant digits. Like Str$,
// plain notation is used for decimal exponents -4 .. precision - 1 (so
// 0.0001 is ".0001" but 0.00001 is "1E-05", and 1E+15 for doubles and 1E+07
// for singles take the exponent form); the exponent has a sign and at least
// two digits.
std::string DecimalText(double value, int precision) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  if (value == 0) return "0";
  const Digits d = SignificantDigits(value, precision);
  std::string s = value < 0 ? "-" : "";
  const int e = d.exponent;
  const int n = static_cast<int>(d.digits.size());
  if (e < -4 || e >= precision) {
    s += d.digits[0];
    if (n > 1) s += "." + d.digits.substr(1);
    s += e < 0 ? "E-" : "E+";
    const int a = std::abs(e);
    if (a < 10) s += '0';
    s += std::to_string(a);
  } else if (e >= 0) {
    if (n <= e + 1) {
      s += d.digits + std::string(static_cast<size_t>(e + 1 - n), '0');
    } else {
      s += d.digits.substr(0, static_cast<size_t>(e + 1)) + "." + d.digits.substr(static_cast<size_t>(e + 1));
    }
  } else {
    s += "." + std::string(static_cast<size_t>(-e - 1), '0') + d.digits;
  }
  return s;
}

bool IsValBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string DecimalTextDouble(double value) { return DecimalText(value, 15); }

std::string DecimalTextSingle(float value) { return DecimalText(static_cast<double>(value), 7); }

std::string StrNumberDouble(double value) {
  return (value < 0 ? "" : " ") + DecimalTextDouble(value);
}

std::string StrNumberSingle(float value) { return (value < 0 ? "" : " ") + DecimalTextSingle(value); }

std::string StrNumberInteger(int64_t value) { return (value < 0 ? "" : " ") + std::to_string(value); }

double ValNumber(const std::string& text) {
  double v = 0;
  ReadLeadingNumber(text, v);
  return v;
}

bool ReadLeadingNumber(const std::string& text, double& value) {
  value = 0;
  const size_t n = text.size();
  size_t i = 0;
  auto skipBlanks = [&] {
    while (i < n && IsValBlank(text[i])) ++i;
  };
  skipBlanks();
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
    skipBlanks();
  }
  // Mantissa digits without the point; pointPos is where the point stood.
  std::string mantissa;
  int64_t pointPos = -1;
  while (i < n) {
    if (IsDigit(text[i])) {
      mantissa.push_back(text[i]);
    } else if (text[i] == '.' && pointPos < 0) {
      pointPos = static_cast<int64_t>(mantissa.size());
    } else {
      break;
    }
    ++i;
    skipBlanks();
  }
  if (mantissa.empty()) return false;
  if (pointPos < 0) pointPos = static_cast<int64_t>(mantissa.size());

  // Exponent; a letter without digits behind it is not part of the number.
  int64_t exponent = 0;
  if (i < n && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    size_t j = i + 1;
    while (j < n && IsValBlank(text[j])) ++j;
    bool expNegative = false;
    if (j < n && (text[j] == '+' || text[j] == '-')) {
      expNegative = text[j] == '-';
      ++j;
      while (j < n && IsValBlank(text[j])) ++j;
    }
    while (j < n && IsDigit(text[j])) {
      // Far beyond any double; the clamp only keeps the sum from overflowing.
      if (exponent < 100000) exponent = exponent * 10 + (text[j] - '0');
      ++j;
      while (j < n && IsValBlank(text[j])) ++j;
    }
    if (expNegative) exponent = -exponent;
  }

  const size_t firstNonZero = mantissa.find_first_not_of('0');
  if (firstNonZero == std::string::npos) return true;
  // Significant digits, and the exponent of the first of them.
  const std::string significant = mantissa.substr(firstNonZero);
  const int64_t leadExponent = pointPos - static_cast<int64_t>(firstNonZero) - 1 + exponent;
  if (leadExponent > 400) {
    value = negative ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max();
    return true;
  }
  if (leadExponent < -400) return true;

  const std::string clean = significant.substr(0, 1) + "." + significant.substr(1) + "e" + std::to_string(leadExponent);
  double v = 0;
  const auto r = std::from_chars(clean.data(), clean.data() + clean.size(), v);
  if (r.ec == std::errc::result_out_of_range) {
    v = leadExponent > 0 ? std::numeric_limits<double>::max() : 0.0;
  }
  if (v != 0) value = negative ? -v : v;
  return true;
}

double WholePart(double value) { return std::floor(value); }

int32_t SaturateToInt32(double value) {
  if (std::isnan(value)) return 0;
  if (value <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  if (value >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(value);
}

int16_t SaturateToInt16(double value) {
  if (std::isnan(value)) return 0;
  if (value <= -32768.0) return std::numeric_limits<int16_t>::min();
  if (value >= 32767.0) return std::numeric_limits<int16_t>::max();
  return static_cast<int16_t>(value);
}

// ---------------------------------------------------------------------------
// Digit-placeholder formatter. A pattern is split into sections, each section
// into tokens; the value is rounded as a decimal digit string and the tokens
// are filled from it.

namespace {

enum class TokenKind { kZero, kHash, kPoint, kGroup, kLiteral };

struct Token {
  TokenKind kind;
  std::string text;  // literal text
};

bool IsPlaceholder(const Token& t) { return t.kind == TokenKind::kZero || t.kind == TokenKind::kHash; }

// Splits at ";" outside quotes and escapes.
std::vector<std::string> SplitSections(const std::string& pattern) {
  std::vector<std::string> sections(1);
  bool quoted = false;
  for (size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (!quoted && c == ';') {
      sections.emplace_back();
      continue;
    }
    sections.back().push_back(c);
    if (c == '"') {
      quoted = !quoted;
    } else if (!quoted && c == '\\' && i + 1 < pattern.size()) {
      sections.back().push_back(pattern[++i]);
    }
  }
  return sections;
}

// Length of the UTF-8 sequence that starts with byte b (1 for stray bytes).
size_t SequenceLength(unsigned char b) {
  if (b >= 0xF0 && b <= 0xF4) return 4;
  if (b >= 0xE0) return b <= 0xEF ? 3 : 1;
  if (b >= 0xC2) return 2;
  return 1;
}

std::vector<Token> Tokenize(const std::string& section) {
  std::vector<Token> tokens;
  auto literal = [&tokens](const std::string& s) {
    if (!tokens.empty() && tokens.back().kind == TokenKind::kLiteral) {
      tokens.back().text += s;
    } else {
      tokens.push_back({TokenKind::kLiteral, s});
    }
  };
  bool seenPoint = false;
  bool seenDigit = false;
  for (size_t i = 0; i < section.size();) {
    const char c = section[i];
    if (c == '"') {
      const size_t close = section.find('"', i + 1);
      const size_t end = close == std::string::npos ? section.size() : close;
      literal(section.substr(i + 1, end - i - 1));
      i = close == std::string::npos ? section.size() : close + 1;
    } else if (c == '\\') {
      if (i + 1 < section.size()) {
        const size_t len = std::min(SequenceLength(static_cast<unsigned char>(section[i + 1])), section.size() - i - 1);
        literal(section.substr(i + 1, len));
        i += 1 + len;
      } else {
        ++i;  // a trailing backslash escapes nothing
      }
    } else if (c == '0' || c == '#') {
      tokens.push_back({c == '0' ? TokenKind::kZero : TokenKind::kHash, {}});
      seenDigit = true;
      ++i;
    } else if (c == '.' && !seenPoint) {
      tokens.push_back({TokenKind::kPoint, {}});
      seenPoint = true;
      ++i;
    } else if (c == ',' && !seenPoint && seenDigit) {
      tokens.push_back({TokenKind::kGroup, {}});
      ++i;
    } else {
      literal(std::string(1, c));
      ++i;
    }
  }
  return tokens;
}

// |value| as integer and fraction digit strings, rounded half away from zero
// to `decimals` fraction digits. The integer string has no leading zeros
// ("" for a zero integer part).
void SplitRounded(double value, size_t decimals, std::string& integer, std::string& fraction) {
  const Digits d = SignificantDigits(value, 15);
  integer.clear();
  fraction.clear();
  if (value != 0) {
    const int e = d.exponent;
    if (e >= 0) {
      const size_t intLen = static_cast<size_t>(e) + 1;
      integer = d.digits.substr(0, std::min(intLen, d.digits.size()));
      if (integer.size() < intLen) integer.append(intLen - integer.size(), '0');
      if (d.digits.size() > intLen) fraction = d.digits.substr(intLen);
    } else {
      fraction = std::string(static_cast<size_t>(-e - 1), '0') + d.digits;
    }
  }
  bool up = false;
  if (fraction.size() > decimals) {
    up = fraction[decimals] >= '5';
    fraction.resize(decimals);
  }
  fraction.append(decimals - fraction.size(), '0');
  if (up && IncrementDigits(fraction)) {
    if (integer.empty()) integer = "0";
    if (IncrementDigits(integer)) integer.insert(integer.begin(), '1');
  }
  const size_t nz = integer.find_first_not_of('0');
  integer = nz == std::string::npos ? std::string() : integer.substr(nz);
}

std::string FormatSection(double magnitude, const std::vector<Token>& tokens, bool& isZero) {
  size_t intPlaces = 0, minInt = 0, fracPlaces = 0, minFrac = 0;
  bool hasPoint = false, grouping = false, zeroSeen = false;
  for (const Token& t : tokens) {
    if (t.kind == TokenKind::kPoint) {
      hasPoint = true;
    } else if (t.kind == TokenKind::kGroup) {
      grouping = true;
    } else if (IsPlaceholder(t)) {
      if (hasPoint) {
        ++fracPlaces;
        if (t.kind == TokenKind::kZero) minFrac = fracPlaces;
      } else {
        ++intPlaces;
        if (t.kind == TokenKind::kZero) zeroSeen = true;
        if (zeroSeen) ++minInt;
      }
    }
  }
  std::string integer, fraction;
  SplitRounded(magnitude, fracPlaces, integer, fraction);
  isZero = integer.empty() && fraction.find_first_not_of('0') == std::string::npos;
  if (integer.size() < minInt) integer.insert(0, minInt - integer.size(), '0');
  while (fraction.size() > minFrac && fraction.back() == '0') fraction.pop_back();

  const size_t len = integer.size();
  auto emitDigit = [&](std::string& out, size_t i) {
    out += integer[i];
    const size_t remaining = len - 1 - i;
    if (grouping && remaining > 0 && remaining % 3 == 0) out += ',';
  };
  std::string out;
  const int64_t extra = static_cast<int64_t>(len) - static_cast<int64_t>(intPlaces);
  int64_t intToken = 0;
  size_t fracToken = 0;
  for (const Token& t : tokens) {
    switch (t.kind) {
      case TokenKind::kLiteral: out += t.text; break;
      case TokenKind::kGroup: break;
      case TokenKind::kPoint:
        // Without integer placeholders the integer digits stand before the point.
        if (intPlaces == 0) {
          for (size_t i = 0; i < len; ++i) emitDigit(out, i);
        }
        out += '.';
        break;
      case TokenKind::kZero:
      case TokenKind::kHash:
        if (hasPoint && intToken >= static_cast<int64_t>(intPlaces)) {
          if (fracToken < fraction.size()) out += fraction[fracToken];
          ++fracToken;
        } else {
          // Placeholder j holds digit j + extra; the first also takes all
          // digits that have no placeholder of their own.
          const int64_t to = intToken + extra;
          const int64_t from = intToken == 0 ? 0 : to;
          for (int64_t i = std::max<int64_t>(from, 0); i <= to; ++i) emitDigit(out, static_cast<size_t>(i));
          ++intToken;
        }
        break;
    }
  }
  return out;
}

}  // namespace

std::string FormatNumberPattern(double value, const std::string& pattern) {
  if (!std::isfinite(value)) return "";
  const std::vector<std::string> sections = SplitSections(pattern);
  bool isZero = false;
  if (value == 0 && sections.size() >= 3 && !sections[2].empty()) {
    return FormatSection(0, Tokenize(sections[2]), isZero);
  }
  if (value < 0 && sections.size() >= 2 && !sections[1].empty()) {
    return FormatSection(-value, Tokenize(sections[1]), isZero);
  }
  std::string s = FormatSection(std::fabs(value), Tokenize(sections[0]), isZero);
  if (value < 0 && !isZero) s.insert(0, "-");
  return s;
}
