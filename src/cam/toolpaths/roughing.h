// Roughing a profile in layers: the profile is an open chain of path segments
// in a profile plane (first coordinate along the passes, second the height,
// larger values higher), the material lies between the start level and the
// profile. Both routines replace the profile by the roughing path (kinds 1
// to 5): SchruppenContour cuts layer by layer and finishes the low parts in a
// last pass (the surface machining); SchruppenContourLinked works band by
// band between two levels and follows the profile wherever it lies inside the
// band (the drawing linker's lathe passes).
#pragma once
#include <cstdint>
#include <vector>

#include "cam/toolpaths/path_segment.h"

// What a roughing call is asked for; lengths in 1/100 mm.
struct RoughingParams {
  int32_t clearance = 0;    // retracts end this far above what they must clear
  int32_t approach = 0;     // rapid descents stop this far above the previous layer
  int32_t startLevel = 0;   // the stock's top; the first layer lies one step below
  int32_t step = 0;         // infeed per layer
  bool forcePrePasses = false;  // pre-passes even when the profile's top is at or above 0
};

// Error of both routines: the first layer meets the profile nowhere, or the
// step is not positive; the profile stays as it was.
constexpr int16_t kRoughingNoCut = 154;

// profile[0 .. last] (kinds 1 to 3, at least one segment) becomes the
// roughing path; last becomes its last index (-1 when empty). singlePass is
// -1 when no layer passes were made, else 0; error 0 or kRoughingNoCut.
void SchruppenContour(std::vector<PathSegmentRecord>& profile, int32_t& last, const RoughingParams& params,
                      int16_t& singlePass, int16_t& error);
void SchruppenContourLinked(std::vector<PathSegmentRecord>& profile, int32_t& last, const RoughingParams& params,
                            int16_t& singlePass, int16_t& error);

namespace roughing {

// One point where a layer meets the profile, or a tool position on it.
struct LevelCutRecord {
  int16_t kind = 0;      // kind of the profile segment cut
  int16_t source = 0;    // 0 the current layer; -1 the previous layer (merged lists, last pass)
  int32_t segment = 0;   // index of the profile segment the point lies on
  int32_t cutClass = 0;  // how the tool gets here from the previous cut: 0 along the layer,
                         // 1 along the profile, 2 lifted over it; in a fresh middle-layer
                         // list -1 where the profile crosses downwards, 0 upwards
  int32_t x = 0;
  int32_t y = 0;
};

using Profile = std::vector<PathSegmentRecord>;
using CutList = std::vector<LevelCutRecord>;

// Direction from the first to the second point, 0 to 2 pi, single precision.
float GetVectorAngleRad(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// The arc check of the cleanup: 0 drop, 1 keep as a straight move, 2 keep.
int16_t CheckArcSegment(int32_t x1, int32_t y1, int32_t cx, int32_t cy, int32_t x2, int32_t y2);
// The cuts of the layer at level, in profile order; returns the last index,
// -1 when the layer meets the profile nowhere.
int32_t FindLevelCuts(const Profile& profile, int32_t last, CutList& cuts, int32_t level);
// Highest and lowest height of the profile between two positions (any order).
void GetProfileHeightRange(const Profile& profile, const LevelCutRecord& a, const LevelCutRecord& b,
                           int32_t& highest, int32_t& lowest);
// Widens highest/lowest by the part of the arc from (x1, y1) to (x2, y2),
// both on the arc in its own sense.
void GetArcHeightRange(const PathSegmentRecord& arc, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                       int32_t& highest, int32_t& lowest);
// The highest point between two positions, at least floor.
int32_t GetHighestBetween(const Profile& profile, const LevelCutRecord& a, const LevelCutRecord& b, int32_t floor);
// The quadrant codes of the linker's roughing (offset 2 of every record).
void AssignArcQuadrants(Profile& profile, int32_t last);
// Where the segment reaches height h; a segment that never reaches it gives
// its end point.
LevelCutRecord PointAtHeight(const PathSegmentRecord& segment, int32_t segmentIndex, int32_t h);

}  // namespace roughing
