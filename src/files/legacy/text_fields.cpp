// The bounded line and field reader of the keyword-text drawing files.
#include "files/legacy/text_fields.h"
#include "platform/c_numbers.h"

#include <cmath>
#include <cstdlib>

namespace {

// Reads lines and comma-separated fields from a copy of the whole file in memory, moving one
// position forward. ReadField cuts out the raw text, ReadNumber checks and converts it, and the
// integer and single readers narrow that result. A failure sticks, so a caller can make a run of
// reads and ask failed() once at the end. NumberRule works apart from the reader and is more
// lenient: it accepts a number followed by other text, where the reader wants the whole field to
// be a number.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the number at the start of s (sign, digits, point, exponent);
// digits tells whether any mantissa digit was seen.
size_t NumberLength(std::string_view s, bool& digits) {
  size_t i = 0;
  digits = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  while (i < s.size() && IsDigit(s[i])) ++i, digits = true;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsDigit(s[i])) ++i, digits = true;
  }
  // The exponent counts only when a digit follows it: "12E+" has length 2, so NumberRule gives 12
  // while ReadNumber rejects the field.
  if (digits && i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
    size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    if (j < s.size() && IsDigit(s[j])) {
      while (j < s.size() && IsDigit(s[j])) ++j;
      i = j;
    }
  }
  return i;
}

// Old files may write the exponent with D; "1.5D2" goes to CNumber as "1.5E2".
double ParseNumber(std::string_view s) {
  std::string text(s);
  for (char& c : text)
    if (c == 'D' || c == 'd') c = 'E';
  return CNumber(text);
}

}  // namespace

double NumberRule(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  text.remove_prefix(i);
  bool digits = false;
  const size_t n = NumberLength(text, digits);
  if (!digits) return 0;
  const double v = ParseNumber(text.substr(0, n));
  return std::isfinite(v) ? v : 0;
}

bool TextFieldReader::ReadLine(std::string& out) {
  out.clear();
  if (failed_ || AtEnd()) return Fail();
  const size_t start = pos_;
  while (pos_ < bytes_.size() && bytes_[pos_] != '\r' && bytes_[pos_] != '\n') ++pos_;
  out.assign(bytes_, start, pos_ - start);
  // CR and LF are each optional here, so CR LF, a lone CR and a lone LF all count as one line end.
  if (pos_ < bytes_.size() && bytes_[pos_] == '\r') ++pos_;
  if (pos_ < bytes_.size() && bytes_[pos_] == '\n') ++pos_;
  return true;
}

bool TextFieldReader::ReadField(std::string& out) {
  out.clear();
  if (failed_) return false;
  while (pos_ < bytes_.size() && IsBlank(bytes_[pos_])) ++pos_;
  // Only the end of the buffer fails. A delimiter right here is an empty field, which succeeds.
  if (AtEnd()) return Fail();
  auto endDelimiter = [&] {
    // Drops what is left up to the comma or line end, and the delimiter itself.
    while (pos_ < bytes_.size() && bytes_[pos_] != ',' && bytes_[pos_] != '\r' && bytes_[pos_] != '\n') ++pos_;
    if (pos_ >= bytes_.size()) return;
    if (bytes_[pos_] == ',') {
      ++pos_;
      return;
    }
    // A line end closes a field just as a comma does, so the next ReadField goes on in the
    // following line.
    if (bytes_[pos_] == '\r') ++pos_;
    if (pos_ < bytes_.size() && bytes_[pos_] == '\n') ++pos_;
  };
  // Between quotes, commas, line ends and blanks belong to the text; without a closing quote the
  // field runs to the end of the buffer.
  if (bytes_[pos_] == '"') {
    const size_t start = ++pos_;
    while (pos_ < bytes_.size() && bytes_[pos_] != '"') ++pos_;
    out.assign(bytes_, start, pos_ - start);
    if (pos_ < bytes_.size()) ++pos_;
    endDelimiter();
    return true;
  }
  const size_t start = pos_;
  while (pos_ < bytes_.size() && bytes_[pos_] != ',' && bytes_[pos_] != '\r' && bytes_[pos_] != '\n') ++pos_;
  size_t end = pos_;
  while (end > start && IsBlank(bytes_[end - 1])) --end;
  out.assign(bytes_, start, end - start);
  endDelimiter();
  return true;
}

bool TextFieldReader::ReadNumber(double& v) {
  std::string f;
  if (!ReadField(f)) return false;
  v = 0;
  if (f.empty()) return true;
  bool digits = false;
  std::string_view s(f);
  const size_t n = NumberLength(s, digits);
  if (!digits || n != s.size()) return Fail();
  v = ParseNumber(s);
  if (!std::isfinite(v)) return Fail();
  return true;
}

bool TextFieldReader::ReadInt16(int16_t& v) {
  double d = 0;
  if (!ReadNumber(d)) return false;
  // Rounding comes before the range check: 32767.4 becomes 32767 and fits, 32768.2 becomes 32768
  // and fails.
  d = std::nearbyint(d);
  if (d < -32768 || d > 32767) return Fail();
  v = static_cast<int16_t>(d);
  return true;
}

bool TextFieldReader::ReadInt32(int32_t& v) {
  double d = 0;
  if (!ReadNumber(d)) return false;
  d = std::nearbyint(d);
  if (d < -2147483648.0 || d > 2147483647.0) return Fail();
  v = static_cast<int32_t>(d);
  return true;
}

bool TextFieldReader::ReadSingle(float& v) {
  double d = 0;
  if (!ReadNumber(d)) return false;
  // The range is checked first because casting a double beyond the float range is undefined.
  if (std::fabs(d) > 3.4028234663852886e38) return Fail();
  v = static_cast<float>(d);
  return true;
}

bool TextFieldReader::ReadChar(int16_t& code) {
  std::string f;
  if (!ReadField(f)) return false;
  // The unsigned cast keeps codes 128 to 255 positive where char is signed.
  code = f.empty() ? 32 : static_cast<uint8_t>(f[0]);
  return true;
}
