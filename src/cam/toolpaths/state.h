// Global state of the tool-path steps and of the pocket, thinning and
// tracing dialogs they read. ResetToolpathState puts it back as at start-up.
#pragma once
#include <cstdint>
#include <string>

#include "text/state.h"

// A point reduction's settings ("Verdünnen").
struct ThinningSettings {
  int16_t Kind = -1;          // -1 reduce to lines, else to lines and arcs
  int16_t ResolveArcs = 0;    // 1: arcs become lines first (reduce to lines only)
  float Tolerance = 0.02f;    // mm
  float AngleLineLine = 50;   // degrees (lines and arcs only)
  float AngleArcLine = 15;    // degrees
  float LineFactor = 2.5f;
};

inline ThinningSettings gThinningParams;
// Snap radius of contour tracing ("Fangradius :"), mm.
inline float gTraceCaptureRadius = 0.02f;
// The pocket dialog: kind -1 contour-parallel, 0 angle-parallel (the linker's
// own pocket kind is a different value); angle in degrees; overlap percent.
inline int16_t gPocketKind = -1;
inline float gPocketAngle = 0;
inline float gPocketOverlapPercent = 50;
// Tool radius of the pocket and path-correction dialogs, 1/100 mm: the
// diameter last confirmed in either.
inline int32_t gBahnKorrToolRadius = 0;
// Side of the path correction: 0 "Außen/Rechts", any other "Innen/Links".
inline int16_t gBahnKorrSide = -1;
// Radius of the rounding commands and length of the chamfer commands, 1/100 mm.
inline int32_t gFilletRadius = 300;
inline int32_t gChamferLength = 300;
// -1 when the last converted clearing result began with a helix circle.
inline int16_t gResultStartsWithCircle = 0;
// The end point of the last prepared input segment of a picked-part pocket.
inline int32_t gCurrentPosX = 0;
inline int32_t gCurrentPosY = 0;
// The result file the import reads (set by its test entry only).
inline std::string gContourResultFile;


void ResetToolpathState();
