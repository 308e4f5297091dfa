// Number texts in the C form over std::from_chars and std::to_chars, which
// never look at the locale.
#include "platform/c_numbers.h"

#include <cctype>
#include <charconv>
#include <clocale>
#include <cmath>
#include <limits>
#include <system_error>

void UseCNumbers() { std::setlocale(LC_NUMERIC, "C"); }

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Out of range: from_chars leaves the value alone. Whether the text is too
// large or too small follows from its decimal exponent: the place of its
// first non-zero digit plus the written exponent.
template <typename T>
T OutOfRange(const char* first, const char* last) {
  long place = 0;
  bool seenPoint = false, seenNonZero = false;
  const char* p = first;
  for (; p != last && (IsDigit(*p) || *p == '.'); ++p) {
    if (*p == '.') { seenPoint = true; continue; }
    if (!seenNonZero && *p != '0') seenNonZero = true;
    if (seenNonZero && !seenPoint) ++place;
    if (!seenNonZero && seenPoint) --place;
  }
  long exponent = 0;
  if (p != last && (*p == 'e' || *p == 'E')) {
    ++p;
    bool negative = false;
    if (p != last && (*p == '+' || *p == '-')) negative = *p++ == '-';
    for (; p != last && IsDigit(*p); ++p)
      if (exponent < 100000) exponent = exponent * 10 + (*p - '0');
    if (negative) exponent = -exponent;
  }
  return place + exponent > 0 ? std::numeric_limits<T>::infinity() : T(0);
}

template <typename T>
size_t Read(std::string_view text, T& value) {
  value = 0;
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  const char* p = begin;
  while (p != end && IsBlank(*p)) ++p;
  bool negative = false;
  if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  // from_chars takes no "+" and reads a sign itself only as "-"; after the
  // sign here a second one is no number.
  if (p == end || *p == '+' || *p == '-') return 0;
  T v = 0;
  const auto r = std::from_chars(p, end, v, std::chars_format::general);
  if (r.ec == std::errc::invalid_argument) return 0;
  if (r.ec == std::errc::result_out_of_range) v = OutOfRange<T>(p, r.ptr);
  value = negative ? -v : v;
  return static_cast<size_t>(r.ptr - begin);
}

std::string Chars(double value, std::chars_format form, int precision) {
  char buf[400];
  // Without a precision: the shorter of the plain and the exponent form.
  const auto r = precision < 0 ? std::to_chars(buf, buf + sizeof buf, value)
                               : std::to_chars(buf, buf + sizeof buf, value, form, precision);
  if (r.ec != std::errc()) {
    // Only "%f" of a huge value with many decimals is that long.
    std::string big(1200, '\0');
    const auto b = std::to_chars(big.data(), big.data() + big.size(), value, form, precision);
    big.resize(static_cast<size_t>(b.ptr - big.data()));
    return big;
  }
  return std::string(buf, r.ptr);
}

}  // namespace

size_t ReadCNumber(std::string_view text, double& value) { return Read(text, value); }
size_t ReadCNumber(std::string_view text, float& value) { return Read(text, value); }

double CNumber(std::string_view text) {
  double v = 0;
  ReadCNumber(text, v);
  return v;
}

bool WholeCNumber(std::string_view text, double& value) {
  double v = 0;
  size_t used = ReadCNumber(text, v);
  if (used == 0) return false;
  while (used < text.size() && IsBlank(text[used])) ++used;
  if (used != text.size()) return false;
  value = v;
  return true;
}

std::string CFixedText(double value, int decimals) {
  return Chars(value, std::chars_format::fixed, decimals < 0 ? 0 : decimals);
}
std::string CScientificText(double value, int decimals) {
  return Chars(value, std::chars_format::scientific, decimals < 0 ? 0 : decimals);
}
std::string CGeneralText(double value, int digits) {
  return Chars(value, std::chars_format::general, digits < 0 ? 0 : digits);
}
std::string CShortestText(double value) { return Chars(value, std::chars_format::general, -1); }
