// The HPGL reader's bytes and numbers: character classes, the plain decimal
// read in place, the scaling of a number into hundredths of a millimetre, and
// the two ways a command's parameter list is taken apart: a plain list (only
// numbers and single commas, the form plotting programs write) read once as
// the cursor passes it, and any other list normalised as a plotter reads it.
#pragma once
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hpgl_detail {

constexpr char kEtx = '\x03';
constexpr char kEsc = '\x1b';

struct Point {
  int32_t x = 0, y = 0;
  bool operator==(const Point&) const = default;
};

// base + (dx, dy), worked out in 64 bits; false when the point leaves the
// drawing's 32-bit range.
inline bool Offset(Point base, int64_t dx, int64_t dy, Point& out) {
  const int64_t x = base.x + dx, y = base.y + dy;
  if (x < INT32_MIN || x > INT32_MAX || y < INT32_MIN || y > INT32_MAX) return false;
  out = {static_cast<int32_t>(x), static_cast<int32_t>(y)};
  return true;
}

// Letters in either case: the file is read as a plotter reads it, without a
// case. Only ASCII letters count; every other byte is what it is.
constexpr bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
constexpr char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// What may follow a command's name: numbers, their signs and points, commas
// and blanks; the last three also by kind, for the list's normalisation.
constexpr uint8_t kParam = 1, kComma = 2, kBlank = 4, kSign = 8;
inline constexpr std::array<uint8_t, 256> kParamChars = [] {
  std::array<uint8_t, 256> t{};
  for (char c : std::string_view("0123456789+-,. ")) t[static_cast<unsigned char>(c)] = kParam;
  t[','] |= kComma;
  t[' '] |= kBlank;
  t['+'] |= kSign;
  t['-'] |= kSign;
  return t;
}();
inline uint8_t ParamKind(char c) { return kParamChars[static_cast<unsigned char>(c)]; }
inline bool IsParamChar(char c) { return ParamKind(c) != 0; }

// What a byte can start where the reader looks for the next command: a
// command (a letter), a token that is none (a number character), printer
// language (ESC, or "@" of a PJL line), or nothing (a blank, a separator or
// any other byte).
enum class ByteRole : uint8_t { kNothing, kLetter, kNumber, kPrinter };
inline constexpr std::array<ByteRole, 256> kByteRoles = [] {
  std::array<ByteRole, 256> t{};
  for (int c = 0; c < 256; ++c) {
    const char ch = static_cast<char>(c);
    if (IsLetter(ch)) t[static_cast<size_t>(c)] = ByteRole::kLetter;
    else if (ch != ' ' && kParamChars[static_cast<size_t>(c)] != 0) t[static_cast<size_t>(c)] = ByteRole::kNumber;
  }
  t[static_cast<unsigned char>(kEsc)] = ByteRole::kPrinter;
  t['@'] = ByteRole::kPrinter;
  return t;
}();
inline ByteRole RoleOf(char c) { return kByteRoles[static_cast<unsigned char>(c)]; }

// Two letters as one number, for the command tables.
constexpr uint32_t Code(char a, char b) {
  return static_cast<uint32_t>(static_cast<uint8_t>(a)) << 8 | static_cast<uint8_t>(b);
}

// A plain decimal at p (a sign, then up to 15 digits with or without a
// point) into v; the position after it, or nullptr for anything else, which
// DxfNumber reads. The digits' integer divided by a power of ten rounds as
// the full conversion does: both are exact doubles and one division rounds
// once.
inline const char* ReadPlainDecimal(const char* p, const char* end, double& v) {
  static constexpr double kPow10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                      1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  // A digit's value, or 10 and more for any other byte. The digits are
  // counted by where they end rather than one by one.
  const auto digit = [](char c) { return static_cast<uint32_t>(static_cast<unsigned char>(c)) - '0'; };
  uint64_t m = 0;
  const char* const first = p;
  for (uint32_t d; p < end && (d = digit(*p)) < 10; ++p) m = m * 10 + d;
  std::ptrdiff_t digits = p - first, fraction = 0;
  if (p < end && *p == '.') {
    const char* const point = ++p;
    for (uint32_t d; p < end && (d = digit(*p)) < 10; ++p) m = m * 10 + d;
    fraction = p - point;
    digits += fraction;
  }
  if (digits == 0 || digits > 15) return nullptr;
  v = fraction == 0 ? static_cast<double>(m) : static_cast<double>(m) / kPow10[fraction];
  if (negative) v = -v;
  return p;
}

// value x factor to the nearest integer (halves to even); false beyond 32 bits.
// The rounding is nearbyint's, done inline: below 2^51, adding and taking off
// 1.5 x 2^52 leaves the nearest integer (ties to even), and anything larger
// is out of range anyway.
inline bool Scaled(double value, double factor, int32_t& out) {
  double v = value * factor;
  if (std::fabs(v) < 0x1p51) v = (v + 0x1.8p52) - 0x1.8p52;
  if (!(v >= -2147483648.0 && v <= 2147483647.0)) return false;
  out = static_cast<int32_t>(v);
  return true;
}

// ---- Lists in any form, as a plotter reads them (hpgl_numbers.cpp).

std::string_view Trim(std::string_view s);
// DxfNumber of the text (its number up to the first character that is none).
double PlotNumber(std::string_view t);
// Takes the next pair off the front of params (a view into the command),
// scaled by fx and fy; count is 2, 1 for a lone number, 0 when a number
// leaves the 32-bit range (params is then emptied).
void TakePair(std::string_view& params, double fx, double fy, int32_t& x, int32_t& y, int16_t& count);
void TakePair(std::string& params, double fx, double fy, int32_t& x, int32_t& y, int16_t& count);
// The numbers of a comma-separated parameter list.
std::vector<double> Numbers(std::string_view params);
// The parameter list of a command as the pairs are taken from it: with a
// comma, blanks go, but the blanks between two numbers are one comma; with
// blanks only, each blank is a comma; with neither, a
// sign after the first character starts a new number. One trailing comma
// goes. rest has no blanks at either end. The result is rest itself where
// nothing changes, else scratch.
std::string_view NormalizeParams(std::string_view rest, std::string& scratch);

// ---- Plain lists, read in place.

// The numbers of a plain list, kept from one command to the next so that a
// list costs no allocation once the longest has been met.
class PlainList {
 public:
  PlainList() { values_.resize(64); }
  // Reads the list at p (just after the command's letters) when it is plain:
  // nothing, or numbers ReadPlainDecimal takes, each after a single comma
  // but the first, with at most one comma after the last, up to the first
  // byte that belongs to no list. The position of that byte, or nullptr when
  // the list has another form (blanks, separating signs, empty or other
  // numbers), which the normalising reader then takes as a whole. The
  // numbers are those TakePair reads from the list's text.
  // Inlined into the cursor's loop, which reads a list per command.
  [[gnu::always_inline]] const char* Read(const char* p, const char* end) {
    size_t n = 0;
    double* out = values_.data();
    size_t room = values_.size();
    if (p < end && IsParamChar(*p)) {
      for (;;) {
        if (n == room) {
          values_.resize(n * 2);
          out = values_.data();
          room = values_.size();
        }
        p = ReadPlainDecimal(p, end, out[n]);
        if (p == nullptr) return nullptr;
        ++n;
        if (p == end) break;
        if (*p != ',') {
          if (IsParamChar(*p)) return nullptr;
          break;
        }
        ++p;
        if (p == end || !IsParamChar(*p)) break;  // the one trailing comma
      }
    }
    size_ = n;
    return p;
  }
  const double* data() const { return values_.data(); }
  size_t size() const { return size_; }

 private:
  std::vector<double> values_;
  size_t size_ = 0;
};

// Pairs off a list's text: the normalising reader.
struct TextPairs {
  std::string_view params;
  bool Empty() const { return params.empty(); }
  void Take(double fx, double fy, int32_t& x, int32_t& y, int16_t& count) { TakePair(params, fx, fy, x, y, count); }
  double First() const { return PlotNumber(params); }
};

// Pairs off a plain list already read, with TakePair's results: a missing
// number reads as 0 and counts as a lone one.
struct ListPairs {
  const double* v;
  size_t n;
  size_t at = 0;
  bool Empty() const { return at >= n; }
  void Take(double fx, double fy, int32_t& x, int32_t& y, int16_t& count) {
    double vx = 0, vy = 0;
    if (at + 2 <= n) {
      vx = v[at];
      vy = v[at + 1];
      at += 2;
      count = 2;
    } else {
      if (at < n) vx = v[at];
      at = n;
      count = 1;
    }
    x = y = 0;
    if (!Scaled(vx, fx, x) || !Scaled(vy, fy, y)) {
      count = 0;
      at = n;
    }
  }
  double First() const { return n > 0 ? v[0] : 0; }
};

}  // namespace hpgl_detail
