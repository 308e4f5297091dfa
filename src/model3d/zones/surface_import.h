// The surface point-file import: a text file of "x,y,z" lines (millimetres)
// becomes one rectangular plastic zone with a section element per row of
// points and the row's points as contour elements of that section.
//
// Rows are the runs of points with one y (sections parallel to X) or one x
// (parallel to Y) after a stable sort; within a row the points run in
// increasing x (or y). The two dialogs of the import answer through a
// SurfaceImportDialogs, which tests script.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "machine/digitise/surface_points.h"


// Maxima start at -2e9, minima at 2e9.
struct SurfacePointBounds {
  int32_t maxX = -2000000000, maxY = -2000000000, maxZ = -2000000000;
  int32_t minX = 2000000000, minY = 2000000000, minZ = 2000000000;
};

// ResetModel3dState (model3d/state.h) puts them back as at program start.
// The points of one import are gSurfacePoints (released when it ends).
// Points read; from the sorting on the index of the last point.
inline int32_t gSurfacePointCount = 0;

// At most this many points are read from one file.
constexpr int32_t kMaxSurfacePoints = 640000;
// Size entry of frmSurfImport, millimetres.
constexpr double kSurfImportSizeMin = 0.01;
constexpr double kSurfImportSizeMax = 100000.0;

// The two modal windows of the import.
class SurfaceImportDialogs {
 public:
  virtual ~SurfaceImportDialogs() = default;
  // frmSurface: OK stores the four settings (gSurfImportElementKind,
  // gSurfImportOptimize, gSurfImportNegative, gSurfImportAlongY); the close
  // box keeps them.
  virtual void ShowFrmSurface() = 0;
  // frmSurfImport: gSurfImportSizeAcross from the entry, 0 for "Abbrechen"
  // and the close box.
  virtual void ShowFrmSurfImport() = 0;
};

// The text of frmSurfImport's Label1 for the current direction.
std::string SurfImportPromptText();
// The size entered (mm) in 1/100 mm, cut off: 12.349 gives 1234.
int32_t SurfImportSizeOfEntry(double millimetres);

// What one line of a point file is: a point (up to three fields separated
// by commas, each the number it begins with, at least one of them with a
// number), an empty line, a line in which no field begins with a number (a
// heading: no point at 0, 0, 0), or a point with a value beyond 32 bits.
enum class SurfacePointLine { kPoint, kEmpty, kNotAPoint, kOutOfRange };
// One line into x, y, z of point (the row is left alone).
SurfacePointLine ParseSurfacePointLine(std::string_view line, SurfacePointRecord& point);
// Reads the first kMaxSurfacePoints lines of the file into gSurfacePoints
// from gSurfacePointCount on; empty lines and lines without a number are
// passed over. error 45: the file is empty or damaged (a coordinate, or the
// distance between two points along an axis, beyond 32 bits); fileError:
// the runtime error number when it cannot be opened or read.
void ReadSurfacePointFile(const std::string& path, int16_t& error, int16_t& fileError, bool showProgress);
void SortSurfacePointsByY(int32_t first, int32_t last);
void SortSurfacePointsByX(int32_t first, int32_t last);
void SortAndGroupSurfacePoints(int16_t alongY, SurfacePointBounds& bounds);
void ShiftSurfacePointsToOrigin(const SurfacePointBounds& bounds);
// The contour elements of the row that starts at index; index comes back as
// the row's last point. error -1 when the store is full.
void CreateSurfaceSectionContour(int16_t alongY, int32_t& index, int32_t rowNumber, int32_t heightRange,
                                 int32_t lengthY, int16_t layer, int32_t zoneId, int16_t& error);

// The whole import; errors go to the user.
void ImportSurfacePointFile(const std::string& path, SurfaceImportDialogs& dialogs);
