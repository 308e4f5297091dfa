// Module state of the surface views: the settings of the point-file import,
// the one display grid (of the zone in gCurrentZoneElement), the view state
// of the surface 3D view and the section list of the zone being edited.
// ResetSurfaceState puts everything back as at program start.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

// ---- Point-file import settings (kept for the run, never saved).
// "Daten importieren als :" 0 lines, 1 polygon, 2 interpolation, 3 approximation curve.
inline int16_t gSurfImportElementKind = 0;
inline int16_t gSurfImportOptimize = 0;   // -1 "Punkte optimieren"
inline int16_t gSurfImportNegative = 0;   // -1 "Negativform"
inline int16_t gSurfImportAlongY = 0;     // 0 sections parallel to X, -1 parallel to Y
inline int32_t gSurfImportSizeAcross = 0; // 1/100 mm

// ---- Display grid.
struct SurfaceGridPointRecord {
  double x = 0, y = 0, z = 0;  // centred, 1/100 mm
  int32_t px = 0, py = 0;      // picture position, written by the projection
  int16_t clip = 0;            // 1 left, 2 right, 4 below, 8 above the picture
};
struct SurfaceGridLineRecord {
  int32_t first = 0;
  int32_t second = 0;
};
inline std::vector<SurfaceGridPointRecord> gSurfaceGrid;
inline int32_t gSurfaceGridLast = -1;
inline std::vector<SurfaceGridLineRecord> gSurfaceGridLines;
inline int32_t gSurfaceGridLinesLast = -1;
inline std::vector<SurfaceGridLineRecord> gSurfaceSectionLines;
// -1: no grid exists; views draw and project only at 0 or more.
inline int32_t gSurfaceSectionLinesLast = -1;
inline double gSurfaceGridDiagonal = 0;
// Picture units per 1/100 mm at zoom 1.
inline double gSurfaceViewScale = 1;
// 1/100 mm, 1 .. 32000.
inline int16_t gSurfaceGridResolution = 250;

// ---- View of the surface 3D view.
inline std::array<int16_t, 3> gSurfaceViewAngles = {345, 0, 15};
inline std::array<double, 3> gSurfaceViewZoom = {1, 1, 1};
inline int32_t gSurfaceViewCentreX = 0;
inline int32_t gSurfaceViewCentreY = 0;
inline double gSurfaceViewScrollX = 0;
inline double gSurfaceViewScrollY = 0;
inline double gSurfaceViewPanX = 0;
inline double gSurfaceViewPanY = 0;
inline int16_t gSurfaceViewStep = 5;
// Scale width and height of the view's pictures picBuff3D (picture units);
// the window writes them on load and resize.
inline int32_t gSurfaceViewPictureWidth = 323;
inline int32_t gSurfaceViewPictureHeight = 233;
// The hidden picture drawn next (0 or 1) and whether section rows are shown.
inline int16_t gSurfaceViewBackBuffer = 1;
inline int16_t gSurfaceViewShowSections = 0;

// ---- Section list of the zone whose section window is open.
struct ZoneSectionRecord {
  int32_t element = 0;       // global index of the section element
  int32_t sectionIndex = 0;
  int32_t position = 0;      // y of the section element's first point
  int32_t spare = 0;
};
inline std::vector<ZoneSectionRecord> gZoneSections;
inline int32_t gZoneSectionLast = -1;
inline int32_t gZoneSectionIndex = 0;
inline int32_t gZoneSectionShown = 0;

void ResetSurfaceState();
