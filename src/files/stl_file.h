// STL exchange: ASCII and binary STL files read into the triangle store with
// an STL zone element (type 44) that places and frames them, the zone's
// triangles written back as ASCII or binary STL, and the extents of a zone's
// triangles after its scale and rotation. Triangles are millimetres; the
// zone's angles are degrees.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "core/records/element_record.h"
#include "core/records/store_records.h"

// Kinds of STL file.
constexpr int16_t kStlNone = 0;
constexpr int16_t kStlAscii = 1;
constexpr int16_t kStlBinary = 2;

// Extents of triangles, millimetres.
struct StlExtents {
  float maxX = 0, minX = 0, maxY = 0, minY = 0, maxZ = 0, minZ = 0;
};

// 1 ASCII (a "facet normal" among the first ten raw lines), 2 binary (the
// length is exactly 84 + 50 x the facet count), 0 anything else or an error.
int16_t DetectStlFileKind(const std::string& path);
// Reads the file of that kind into the triangle store and appends the zone
// element at (x, y) (1/100 mm). placing -1 (the file dialog) sets the undo
// point first, shifts the zone in lathe mode and says how many damaged facets
// were refused. A file without a proper triangle, or a store that fills while
// reading, leaves nothing behind.
void ImportStlModel(int16_t kind, const std::string& path, int32_t x, int32_t y, int16_t placing);
// Append the proper triangles of the file to the triangle store and return
// their extents; error is non-zero when the store could not take them all or
// the file could not be read. damaged, when given, counts the facets refused
// as damaged (IsDamagedTriangle, or in ASCII a vertex word that is no number);
// facets with two equal vertices are left out without a count.
void ReadAsciiStlTriangles(const std::string& path, StlExtents& extents, int16_t& error, int64_t* damaged = nullptr);
void ReadBinaryStlTriangles(const std::string& path, StlExtents& extents, int16_t& error, int64_t* damaged = nullptr);
// The three numbers of a "facet normal" or "vertex" line (after its keyword):
// two numbers give only x, one none. A word read that is no number reads as
// 0, and the answer is false.
bool ParseThreeNumbers(std::string_view text, float& x, float& y, float& z);
// True when the three vertices are pairwise different, finite and within
// 10 km of the origin.
bool IsProperTriangle(const TriangleRecord& t);
// True when a vertex is no finite number or lies 10 km or more from the
// origin: no drawing can hold the facet.
bool IsDamagedTriangle(const TriangleRecord& t);
// Extents of triangles first .. last after scaling and rotating (degrees).
void ComputeRotatedTriangleExtents(int32_t first, int32_t last, float angleX, float angleY, float angleZ,
                                   float scaleX, float scaleY, float scaleZ, StlExtents& extents);
// Writes the zone's triangles (mode 1 ASCII, else binary), scaled and turned
// as the zone shows them, with the model's lowest corner at the origin and its
// top at z = 0. Nothing for another type than 44; false when the file could
// not be written (the old file then stays).
bool SaveStlZoneFile(int16_t mode, const ElementRecord& zone, const std::string& path);
// A single as written in ASCII STL: at most 7 significant digits, "." as
// separator, never a leading point ("0.5", "-0.25").
std::string FormatStlNumber(float value);
