// Facet files of the STL passes: 50-byte binary STL facet records without
// header and count (millimetres, little-endian), written and read one facet
// at a time in hundredths of a millimetre; their extents; and the splitter of
// the three comma-separated numbers of a grid text line.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

#include "model3d/stl/stl_mesh.h"

// Error word when a facet or grid file cannot be written (no room on the drive).
constexpr int16_t kStlErrDiskFull = 39;
constexpr int32_t kFacetRecordSize = 50;

class FacetFileWriter {
 public:
  ~FacetFileWriter();
  // append: continue an existing file.
  bool Open(const std::string& path, bool append = false);
  // Normal and vertices in hundredths; stored as millimetres.
  void Write(const FacetVertices& v, double nx, double ny, double nz);
  // False when any write failed.
  bool Close();

 private:
  std::FILE* f_ = nullptr;
  bool ok_ = true;
};

class FacetFileReader {
 public:
  ~FacetFileReader();
  bool Open(const std::string& path);
  void Close();
  int64_t Position() const { return pos_; }
  int64_t Length() const { return length_; }
  bool AtEnd() const { return pos_ >= length_; }
  // The next facet, values times 100; false (outputs untouched) at the end.
  bool Read(FacetVertices& v, double& nx, double& ny, double& nz);

 private:
  std::FILE* f_ = nullptr;
  int64_t pos_ = 0;
  int64_t length_ = 0;
};

// Form 0: the binary facet record; other forms read nothing.
void ReadStlFacet(FacetFileReader& file, FacetVertices& v, int16_t& error, int16_t form, double& nx, double& ny,
                  double& nz);
// The box of every vertex (hundredths, halves to even); six zeros for an
// empty file; error 53 when the file cannot be opened.
void GetFacetFileExtents(const std::string& path, int32_t& xMin, int32_t& xMax, int32_t& yMin, int32_t& yMax,
                         int32_t& zMin, int32_t& zMax, int16_t& error);
// "a, b, c" by the separator (letter case ignored), "." decimals whatever the
// locale, a missing number reads as 0.
void SplitThreeNumbers(const std::string& text, double out[3], const std::string& separator, int16_t& error);
// The leading number of text (blanks, sign, digits, point, E or D exponent).
double ReadLeadingNumber(const std::string& text);

// A temporary file of the system's temporary folder, made (empty, with a
// unique name) when constructed and removed when it goes out of scope.
class ScopedTempFile {
 public:
  ScopedTempFile();
  ~ScopedTempFile();
  ScopedTempFile(const ScopedTempFile&) = delete;
  ScopedTempFile& operator=(const ScopedTempFile&) = delete;
  const std::string& path() const { return path_; }
  bool ok() const { return !path_.empty(); }

 private:
  std::string path_;
};
