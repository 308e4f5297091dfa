// The tool-path steps on arrays of path segments: pocket clearing of
// contours, contour following with the tool on one side, the picked-part
// pocket through both libraries, and point reduction. Each replaces the range
// first..last of the caller's array by its result, growing the array.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "cam/toolpaths/path_segment.h"
#include "cam/toolpaths/state.h"

// What a run of the libraries gave beyond the error: the pocket-clearing
// library's code and text when it failed, and whether a library answered
// with nothing. The commands show these; the linker's steps do not.
struct ToolpathRun {
  int32_t libraryCode = 0;
  std::string message;
  bool emptyResult = false;
};

// The values a step takes from the current technology (or a command's dialog).
struct ToolpathTool {
  float radius = 0;        // 1/100 mm
  float scale = 1.0f;      // drawing scale applied to the input
  int16_t helixOn = 0;
  int16_t helixPercent = 0;
};

// The current technology's: gLinkToolRadius / gStepFactor, the drawing's
// scale, the helix settings.
ToolpathTool CurrentToolpathTool();

// Pocket clearing of the closed contours of first..last (contour numbers
// separate them). contourParallel non-zero: contour-parallel.
void ClearContourPockets(std::vector<PathSegmentRecord>& contours, int32_t first, int32_t& last,
                         int16_t contourParallel, float overlap, float angle, int16_t& error);
void ClearContourPocketsWith(const ToolpathTool& tool, std::vector<PathSegmentRecord>& contours, int32_t first,
                             int32_t& last, int16_t contourParallel, float overlap, float angle, int16_t& error,
                             ToolpathRun* run);

// The twin for glyph outlines: 16-bit range, records whose end is their
// start dropped after scaling, and a zero tool radius sent as diameter 0.
void ClearOutlineContourPockets(std::vector<PathSegmentRecord>& contours, int16_t first, int16_t& last,
                                int16_t contourParallel, float overlap, float angle, int16_t& error);
void ClearOutlineContourPocketsWith(const ToolpathTool& tool, std::vector<PathSegmentRecord>& contours, int16_t first,
                                    int16_t& last, int16_t contourParallel, float overlap, float angle,
                                    int16_t& error, ToolpathRun* run);

// The path of the tool centre beside the contour first..last: toolSide 1 or
// 2 (swapped when a closed contour is reoriented), 0 for none; orientation
// 1 clockwise, 0 counter-clockwise for a closed contour.
void FollowContoursWithToolSide(std::vector<PathSegmentRecord>& contours, int16_t first, int16_t& last,
                                int16_t& toolSide, int16_t orientation, int16_t& error);
void FollowContoursWithToolSideWith(const ToolpathTool& tool, std::vector<PathSegmentRecord>& contours,
                                    int16_t first, int16_t& last, int16_t& toolSide, int16_t orientation,
                                    int16_t& error, ToolpathRun* run);

// The pocket of a picked part: the segments are chained, then cleared with
// the pocket dialog's overlap. pocketKind 0 angle-parallel, else
// contour-parallel.
void ChainAndClearContours(std::vector<PathSegmentRecord>& contours, int16_t first, int16_t& last,
                           int16_t pocketKind, float angle, int16_t& error);
void ChainAndClearContoursWith(const ToolpathTool& tool, std::vector<PathSegmentRecord>& contours, int16_t first,
                               int16_t& last, int16_t pocketKind, float angle, int16_t& error, ToolpathRun* run);

// Thins the chain first..last within the settings' tolerance.
void ReducePointsViaContourLib(std::vector<PathSegmentRecord>& segs, int16_t first, int16_t& last,
                               const ThinningSettings& settings, int16_t& error);
