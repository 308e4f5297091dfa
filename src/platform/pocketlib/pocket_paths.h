// Inside the pocket-clearing library: the technology and the contours as the
// algorithms take them, at the library's working unit of 1/100 mm.
#pragma once
#include <polyclipping/clipper.hpp>

#include <cstdint>
#include <vector>

#include "platform/pocketlib/exact_offset.h"
#include "platform/pocketlib/pocketlib.h"

namespace pocketlib::detail {

constexpr double kUnitsPerMm = 100.0;
// Largest distance of a flattened arc or a round join from the true curve.
constexpr double kArcTolerance = 0.25;
// Point reduction and arc fitting tolerance of the results.
constexpr double kFitTolerance = 0.5;

enum class Side { kLeft, kRight, kOn };

struct Technology {
  bool contourFollowing = false;  // TCD; else TCA
  bool angleParallel = false;     // AVAR 23
  double angleDeg = 0;            // WI
  double diameter = 0;            // WDRM, mm
  double overlapPercent = 50;     // ULF
  bool helix = false;             // ETV
  double helixRadius = 0;         // ETVR, mm
  bool clockwise = true;          // UML 1
  Side side = Side::kLeft;        // WZLAGE
  bool clipperFollowing = false;  // TCD through Clipper only (a test hook)
};

struct InputContour {
  ClipperLib::Path points;        // flattened, without a repeated closing point
  std::vector<Element> elements;  // the lines and arcs as given, end to start
  bool closed = false;
};

// Parses the text; 0 or an error code.
int32_t ParseTechnology(const char* text, Technology& tech);
// Flattens the records into contours; 0 or kErrContour.
int32_t ParseContours(int32_t count, const ClearingExchangeRecord* records, std::vector<InputContour>& out);

// The computations; each appends result records and returns 0 or an error.
int32_t ClearPocket(const Technology& tech, const std::vector<InputContour>& contours,
                    std::vector<ClearingExchangeRecord>& out);
int32_t FollowContours(const Technology& tech, const std::vector<InputContour>& contours,
                       std::vector<ClearingExchangeRecord>& out);

}  // namespace pocketlib::detail
