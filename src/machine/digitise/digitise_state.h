// The digitising settings that the probing dialogs fill and the kinds read,
// the point lists of the section, point and area kinds, and the current
// folders of the saved files. Lengths in 1/100 mm unless noted.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "machine/digitise/surface_points.h"


struct DigitiseSettings {
  int16_t kind = 0;             // 0 area, 1 section, 2 point, 3 edge contour, 4 edge height line, 5 rotation, 6 circle figure
  int16_t sectionAxis = 0;      // 0 section along X, 1 along Y
  int32_t startX = 0, startY = 0;           // area start, work coordinates
  int32_t lengthX = 1000, lengthY = 1000;   // area size
  int32_t resolutionX = 100, resolutionY = 100;
  int32_t safetyDistance = 1000;            // safety plane above the work zero
  int32_t retractUp = 500, retractDown = 500;
  int32_t sectionLength = 1000, sectionStep = 100;
  int16_t direction = 1;        // edge search code (1 +X, -1 -X, 2 -Y, -2 +Y) or side (1 inside, 2 outside)
  int16_t feed = 80;            // probing feed, tenths of mm/s
  int32_t angleStep = 1200;     // rotation scan, 1/100 degree
  int32_t passDistance = 200;   // edge height lines
  int32_t passWidth = 1000;
  int32_t circleCentreX = 0, circleCentreY = 0;  // machine coordinates
  int16_t circleRetract = 50;
  int16_t circleMultiplier = 1;
};

inline DigitiseSettings gDigitise;
inline auto& gDigitiseKind = gDigitise.kind;
inline auto& gDigitiseSectionAxis = gDigitise.sectionAxis;
inline auto& gDigitiseStartX = gDigitise.startX;
inline auto& gDigitiseStartY = gDigitise.startY;
inline auto& gDigitiseLengthX = gDigitise.lengthX;
inline auto& gDigitiseLengthY = gDigitise.lengthY;
inline auto& gDigitiseResolutionX = gDigitise.resolutionX;
inline auto& gDigitiseResolutionY = gDigitise.resolutionY;
inline auto& gDigitiseSafetyDistance = gDigitise.safetyDistance;
inline auto& gDigitiseRetractUp = gDigitise.retractUp;
inline auto& gDigitiseRetractDown = gDigitise.retractDown;
inline auto& gDigitiseSectionLength = gDigitise.sectionLength;
inline auto& gDigitiseSectionStep = gDigitise.sectionStep;
inline auto& gDigitiseDirection = gDigitise.direction;
inline auto& gDigitiseFeed = gDigitise.feed;
inline auto& gDigitiseAngleStep = gDigitise.angleStep;
inline auto& gPassDistance = gDigitise.passDistance;
inline auto& gPassWidth = gDigitise.passWidth;
inline auto& gCircleCentreX = gDigitise.circleCentreX;
inline auto& gCircleCentreY = gDigitise.circleCentreY;
inline auto& gCircleRetract = gDigitise.circleRetract;
inline auto& gCircleMultiplier = gDigitise.circleMultiplier;

// -1 while a series of sections or points is open (F9 adds to it).
inline int16_t gDigitiseSessionOpen = 0;
// The answer of the last probing window: 0 go on, -1 cancelled; after the
// continue/save/cancel question 0 continue, 1 save, 2 cancel.
inline int16_t gProbeDialogResult = 0;

// The point list of sections and points: indices 0 .. gDigitisedPointLast.
inline std::vector<SurfacePointRecord> gDigitisedPoints;
inline int32_t gDigitisedPointLast = -1;
inline int32_t gDigitisedPointCapacity = 0;
// The points of the running area scan: gSurfacePoints (surface_points.h).

// Current folders of surface point and STL files; empty: the settings'
// default folder of that kind.
inline std::string gSurfacePath;
inline std::string gStlPath;
std::string CurrentSurfaceFolder();

// Appends a point to gDigitisedPoints, growing it by 100 at a time.
void AppendDigitisedPoint(int32_t x, int32_t y, int32_t z);
void ClearDigitisedPoints();

void ResetDigitiseState();
