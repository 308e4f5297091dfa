// The conversions every caller of the two tool-path libraries shares: arc
// checks and fits, millimetre rounding, contour orientation, the exchange
// array for the pocket-clearing library, its technology texts and the
// conversion of its results back into path segments.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "cam/toolpaths/path_segment.h"
#include "platform/int_helpers.h"  // PythagLong
#include "platform/pocketlib/pocketlib.h"

// Errors of the tool-path steps.
constexpr int16_t kErrUserStop = 126;
constexpr int16_t kErrStoreFull = 34;
constexpr int16_t kErrChainNegative = 153;   // contour library before offsetting or clearing
constexpr int16_t kErrChainPositive = 154;
constexpr int16_t kErrReduceNegative = 155;  // contour library in point reduction and tracing
constexpr int16_t kErrReducePositive = 156;
constexpr int16_t kErrIslandWithoutOuter = 175;
constexpr int16_t kErrNoResultFile = 15;
// The range indices are 16-bit: the most records a range may reach.
constexpr int32_t kMaxRangeIndex = 32767;

// Int(x * 100 + 0.5), rounding down.
int32_t MmToHundredths(double x);
// The leading decimal number of the trimmed text (sign, digits, point,
// exponent; 0 when there is none) in hundredths, rounded half up.
int32_t MmTextToHundredthsMm(const std::string& text);
// Rates the arc from point 1 counter-clockwise to point 2 about the centre:
// 0 drop it, 1 make it a line, 2 keep it.
int16_t CheckArcSegment(int32_t x1, int32_t y1, int32_t cx, int32_t cy, int32_t x2, int32_t y2);
// The centre (mm) that puts both ends of the arc on one circle.
void FitArcCentreToEnds(const PathSegmentRecord& s, double& centreX, double& centreY);
// The end point moved, in its direction from the centre, onto the circle
// through the start (mm); moved becomes -1 when it differs from the stored end.
void ProjectArcEndPoint(const PathSegmentRecord& s, double& x, double& y, int16_t& moved);
// The overlap value of the technology text for a tool of radius r (hundredths).
float GetOverlapValue(float toolRadius, float overlap);
// Brings the closed contour first..last into the sense wanted (1 clockwise,
// 0 counter-clockwise), reversing it when needed; returns its sense after.
int16_t OrientClosedContour(std::vector<PathSegmentRecord>& contours, int16_t first, int16_t last, int16_t wanted);

// Single-precision values as the technology texts write them (".75", "45").
std::string FormatTechNumber(float v);
// "TECH_TYP,TCA;..." for a pocket: diameter in mm, overlap value, helix radius
// in hundredths (used when helixOn is non-zero).
std::string BuildPocketTechnology(bool contourParallel, float angle, float diameterMm, float overlapValue,
                                  int16_t helixOn, int32_t helixRadius);
// "TECH_TYP,TCD;..." with the tool right of the travel for side 2, else left.
std::string BuildFollowTechnology(float diameterMm, int16_t side);

// Appends the contours of first..last (contour number changes open a new
// contour) to exchange after lastRecord, growing it by growStep.
void BuildClearingExchange(int32_t first, int32_t last, int32_t growStep, int32_t& upperBound, int32_t& lastRecord,
                           const std::vector<PathSegmentRecord>& contours,
                           std::vector<ClearingExchangeRecord>& exchange);

// How the library's results are turned back into segments.
enum class ResultNumbering {
  kContours,  // contour numbers counted from 0, gResultStartsWithCircle written
  kPicked,    // no numbers; kind-10 helix points read as helix points (picked-part pocket)
};
// Replaces first..last by the results; false when the range would pass
// kMaxRangeIndex (the range is then cut there).
bool ConvertClearingResults(const std::vector<ClearingExchangeRecord>& results,
                            std::vector<PathSegmentRecord>& contours, int32_t first, int32_t& last,
                            ResultNumbering numbering);

// One run of the pocket-clearing library: 0 and the results, or its code
// (its message text in message).
int32_t RunPocketLibrary(const std::vector<ClearingExchangeRecord>& input, int32_t count,
                         const std::string& technology, std::vector<ClearingExchangeRecord>& results,
                         std::string& message);
