// The files of digitised points: the surface point text (X, Y, Z in mm, one
// line per point, CR LF) and the binary STL (an 80-byte header, the facet
// count, 50-byte facets, little-endian), facet by facet or from a height grid
// in serpentine order; and the save steps that ask for the file's name.
// Every file goes to a temporary file that replaces the old one whole.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "machine/digitise/digitise_state.h"
#include "platform/file_system.h"

// The STL header text of this program, before it is cut or padded to 80 bytes.
std::string StlHeaderText();
// The ANSI codes of text into bytes, one per character. Mode 0: into the
// first positions, as many as text and bytes both hold. Mode 1: every
// position, the pad byte beyond the text's end (a longer text is cut).
// Mode 2: bytes becomes the codes, resized to the text's length. An empty
// text or another mode changes nothing.
void StringToByteArray(const std::string& text, std::vector<uint8_t>& bytes, int16_t mode, uint8_t pad);

// One surface point line without its line end: X, Y, Z in mm joined by ", ",
// after indent blanks.
std::string SurfacePointLine(const SurfacePointRecord& p, int indent);
// Writes points first..last as a surface point file; false with a runtime
// error number when the file could not be written (the old file then stays).
bool WriteSurfacePointFile(const std::string& path, const std::vector<SurfacePointRecord>& points, int32_t last,
                           int indent, int16_t& runtimeError);

// An STL file being written: the header and count at the start, the facets
// after it; EndStlFile puts it in place of any old file of that name.
struct StlFile {
  SafeFileWriter writer;
  uint32_t announced = 0;
  uint32_t written = 0;
};
using FacetTriangle = std::array<std::array<double, 3>, 3>;  // vertex by x, y, z, 1/100 mm

bool BeginStlFile(const std::string& path, uint32_t facetCount, StlFile& file);
// The normal comes in hundredths (the unit normal x 100), like the vertices.
void WriteStlFacet(StlFile& file, const FacetTriangle& t, double nx, double ny, double nz);
// One facet of twelve floats already in file units (mm, unit normal).
void WriteStlFacetFloats(StlFile& file, const std::array<float, 12>& values);
bool EndStlFile(StlFile& file, int16_t& runtimeError);

// The unit normal of facet 1 or 2 of a grid cell by its orientation kind and
// the parity of its line pair L; false and (0, 0, 0) for a degenerate facet.
bool ComputeSurfaceFacetNormal(int16_t facet, const FacetTriangle& t, double& nx, double& ny, double& nz,
                               int16_t orientation, int32_t k, int32_t L);
// The STL of a grid of a x b points in serpentine order (points[n - 1] is
// point n); false with a runtime error number when the file failed.
bool WriteSurfaceGridStl(int32_t a, int32_t b, const std::vector<SurfacePointRecord>& points,
                         const std::string& path, int16_t& runtimeError);

// name with ext (".txt", ".stl") appended unless it already ends in it
// (in any case); the folder part of a full name ("" when none).
std::string WithExtension(const std::string& name, const std::string& ext);
std::string FolderOfPath(const std::string& path);

// The save dialog of the digitised files (save, filter index 1, file name
// "KeinName" plus suffix, opened in the surface folder) on the window thread:
// true with the chosen path and filter, false when cancelled.
bool AskDigitiseSaveName(int32_t title, int32_t filter, const std::string& defaultExtension,
                         const std::string& suffix, std::string& path, int32_t& filterIndex);

// The save step of sections and points: asks for a name and writes
// gDigitisedPoints (nothing when the list is empty or the dialog is cancelled).
void SaveDigitisedPointFile();
// The save step of an area of a x b points: a surface point file (indent 14
// or 0) or the grid's STL, as the chosen filter says. gSurfacePoints is
// discarded after it.
void SaveSurfaceArea(int32_t a, int32_t b, int32_t last, int indent);
