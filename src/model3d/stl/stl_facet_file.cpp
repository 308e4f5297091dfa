// Facet files and grid text line numbers.
#include "model3d/stl/stl_facet_file.h"

#include <algorithm>
#include <charconv>
#include <cctype>
#include <cmath>
#include <cstring>

#include "core/path_helpers.h"

namespace {

constexpr int16_t kErrFileNotFound = 53;

std::string Trim(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && (s[a] == ' ' || s[a] == '\t')) ++a;
  while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t')) --b;
  return s.substr(a, b - a);
}

size_t FindNoCase(const std::string& text, const std::string& sep) {
  // std::search finds an empty pattern at the very start, so without this test an empty separator
  // would count as found at 0.
  if (sep.empty()) return std::string::npos;
  auto it = std::search(text.begin(), text.end(), sep.begin(), sep.end(), [](char a, char b) {
    // The casts are needed because tolower is undefined for negative char values other than EOF.
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  });
  return it == text.end() ? std::string::npos : static_cast<size_t>(it - text.begin());
}

int32_t RoundEven(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

}  // namespace

FacetFileWriter::~FacetFileWriter() {
  // Acts only when the writer goes away without Close, which sets f_ to null; a failure of this
  // fclose is not reported.
  if (f_ != nullptr) std::fclose(f_);
}

bool FacetFileWriter::Open(const std::string& path, bool append) {
  f_ = std::fopen(path.c_str(), append ? "ab" : "wb");
  ok_ = f_ != nullptr;
  return ok_;
}

void FacetFileWriter::Write(const FacetVertices& v, double nx, double ny, double nz) {
  if (f_ == nullptr) return;
  float values[12] = {static_cast<float>(nx / 100), static_cast<float>(ny / 100), static_cast<float>(nz / 100)};
  // The record holds x, y, z vertex by vertex, while FacetVertices is indexed by coordinate first.
  // The y of the third vertex (k = 2, c = 1) goes to values[10].
  for (int k = 0; k < 3; ++k)
    for (int c = 0; c < 3; ++c) values[3 + 3 * k + c] = static_cast<float>(v[c][k] / 100);
  // The twelve floats fill 48 bytes; the zeroed array leaves the last two at 0.
  unsigned char record[kFacetRecordSize] = {};
  std::memcpy(record, values, sizeof values);
  if (std::fwrite(record, 1, sizeof record, f_) != sizeof record) ok_ = false;
}

bool FacetFileWriter::Close() {
  // fclose writes out what is still buffered, so a full drive may show only here. Its result
  // therefore counts along with those of Write.
  if (f_ != nullptr && std::fclose(f_) != 0) ok_ = false;
  f_ = nullptr;
  return ok_;
}

FacetFileReader::~FacetFileReader() { Close(); }

bool FacetFileReader::Open(const std::string& path) {
  Close();
  f_ = std::fopen(path.c_str(), "rb");
  if (f_ == nullptr) return false;
  // setvbuf has to come before any other operation on the stream, hence before the seeks.
  std::setvbuf(f_, nullptr, _IOFBF, 1 << 16);
  std::fseek(f_, 0, SEEK_END);
  length_ = std::ftell(f_);
  std::fseek(f_, 0, SEEK_SET);
  pos_ = 0;
  return true;
}

// pos_ and length_ keep their values, so Position and Length still answer after closing, while
// Read refuses because f_ is null.
void FacetFileReader::Close() {
  if (f_ != nullptr) std::fclose(f_);
  f_ = nullptr;
}

bool FacetFileReader::Read(FacetVertices& v, double& nx, double& ny, double& nz) {
  // A tail shorter than a record is not read. With a length of 120 there are facets at 0 and 50;
  // at 100 the sum is 150, which is beyond the end.
  if (f_ == nullptr || pos_ + kFacetRecordSize > length_) return false;
  unsigned char record[kFacetRecordSize];
  if (std::fread(record, 1, sizeof record, f_) != sizeof record) {
    // After a short read the position jumps to the end, so AtEnd turns true and later calls stop
    // at the first test.
    pos_ = length_;
    return false;
  }
  pos_ += kFacetRecordSize;
  float values[12];
  std::memcpy(values, record, sizeof values);
  nx = static_cast<double>(values[0]) * 100;
  ny = static_cast<double>(values[1]) * 100;
  nz = static_cast<double>(values[2]) * 100;
  for (int k = 0; k < 3; ++k)
    for (int c = 0; c < 3; ++c) v[c][k] = static_cast<double>(values[3 + 3 * k + c]) * 100;
  return true;
}

void ReadStlFacet(FacetFileReader& file, FacetVertices& v, int16_t& error, int16_t form, double& nx, double& ny,
                  double& nz) {
  (void)error;
  if (form != 0) return;
  file.Read(v, nx, ny, nz);
}

void GetFacetFileExtents(const std::string& path, int32_t& xMin, int32_t& xMax, int32_t& yMin, int32_t& yMax,
                         int32_t& zMin, int32_t& zMax, int16_t& error) {
  xMin = xMax = yMin = yMax = zMin = zMax = 0;
  FacetFileReader r;
  if (!r.Open(path)) {
    // error is written only on failure; a caller that tests it has to clear it beforehand.
    error = kErrFileNotFound;
    return;
  }
  FacetVertices v{};
  double nx, ny, nz;
  if (!r.Read(v, nx, ny, nz)) return;
  // The first vertex seeds the box. Starting from the zeros above would pull the origin into it,
  // even for a model far away from there.
  xMin = xMax = RoundEven(v[0][0]);
  yMin = yMax = RoundEven(v[1][0]);
  zMin = zMax = RoundEven(v[2][0]);
  do {
    for (int k = 0; k < 3; ++k) {
      const int32_t x = RoundEven(v[0][k]), y = RoundEven(v[1][k]), z = RoundEven(v[2][k]);
      xMin = std::min(xMin, x), xMax = std::max(xMax, x);
      yMin = std::min(yMin, y), yMax = std::max(yMax, y);
      zMin = std::min(zMin, z), zMax = std::max(zMax, z);
    }
  } while (r.Read(v, nx, ny, nz));
}

// Collects the accepted characters in n and converts only those, so trailing text is ignored:
// "-12.5 mm" gives -12.5, and "abc" gives 0.
double ReadLeadingNumber(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  std::string n;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) n += text[i++];
  bool digits = false, point = false;
  while (i < text.size()) {
    const char c = text[i];
    if (std::isdigit(static_cast<unsigned char>(c))) {
      n += c, digits = true;
    } else if (c == '.' && !point) {
      n += c, point = true;
    } else {
      break;
    }
    ++i;
  }
  if (!digits) return 0;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    // from_chars knows no D exponent, so either letter becomes "e": "1.5D2" gives 150. The
    // exponent joins n only if a digit follows; "3e+" stays 3.
    std::string e = "e";
    size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) e += text[j++];
    const size_t start = j;
    while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) e += text[j++];
    if (j > start) n += e;
  }
  // from_chars reads the "C" form whatever the locale.
  double value = 0;
  const char* begin = n.c_str();
  // from_chars accepts a leading minus but no plus.
  if (*begin == '+') ++begin;
  // A number outside the range of double leaves value unchanged, so the result is then 0.
  std::from_chars(begin, n.c_str() + n.size(), value);
  return value;
}

void SplitThreeNumbers(const std::string& text, double out[3], const std::string& separator, int16_t& error) {
  (void)error;
  std::string rest = Trim(text);
  for (int k = 0; k < 2; ++k) {
    const size_t at = FindNoCase(rest, separator);
    out[k] = ReadLeadingNumber(at == std::string::npos ? rest : rest.substr(0, at));
    // Without a separator the rest becomes empty, so the last number is not read twice: "4, 5"
    // split at "," gives 4, 5 and 0.
    rest = at == std::string::npos ? std::string() : Trim(rest.substr(at + separator.size()));
  }
  out[2] = ReadLeadingNumber(rest);
}

ScopedTempFile::ScopedTempFile() : path_(MakeTempFileName()) {}

ScopedTempFile::~ScopedTempFile() {
  if (!path_.empty()) std::remove(path_.c_str());
}
