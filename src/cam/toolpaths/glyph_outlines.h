// TrueType glyph outlines as closed contours of path segments: the count of
// segments a flattening gives (the bound every caller sizes its arrays by),
// the flattening itself, the box tests that tell outer contours from holes,
// and the grouping of an outer contour with its holes for a pocket.
#pragma once
#include <cstdint>
#include <vector>

#include "cam/toolpaths/path_segment.h"
#include "platform/richtext/text_outlines.h"

// One contour's segments in a flattened glyph.
struct SegmentRange {
  int16_t first = 0;
  int16_t count = 0;
};

// Left (smallest x), top (largest y), right, bottom.
struct ContourBox {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// hole: the nesting depth while it is computed, then -1 a hole, 0 an outer
// contour; parent: the directly enclosing contour (-1 none); done: grouped.
struct ContourNestingRecord {
  int16_t hole = 0;
  int16_t parent = -1;
  int16_t done = 0;
};

// The number of segments the flattening of contours 0..lastContour gives: per
// contour 1, per straight step 1, per quadratic piece (kinds 0 or 3, 2, 3)
// max(4, floor(L / 50)) with L its control polygon's length, per other curve
// step 2. A contour that ends on a control point counts that point as a
// straight step; nothing past a contour is read. lastPoint is not used.
int16_t CountTextOutlinePoints(const OutlineContourRecord* contours, const OutlinePointRecord* points,
                               int16_t lastContour, int16_t lastPoint);

// Box i inside box j, equal edges counting as inside.
bool BoxInside(const ContourBox& i, const ContourBox& j);
// The box of a contour: its segments' start points and its last end point.
ContourBox ContourBoxOf(const std::vector<PathSegmentRecord>& segs, const SegmentRange& range);
// result[i]: how many other boxes enclose box i; matrix (last + 1)^2 entries,
// (i, j) -1 when i lies inside j.
void CountContainingBoxes(int16_t last, const std::vector<ContourBox>& boxes, std::vector<int16_t>& matrix,
                          std::vector<int16_t>& result);
void CountEnclosingContours(const std::vector<SegmentRange>& ranges, const std::vector<PathSegmentRecord>& segs,
                            std::vector<int16_t>& counts, int16_t lastContour);

// Depths, parents and hole flags of the contours from their boxes. A hole
// whose box relations fit no contour one level up gets the smallest contour
// of even depth whose outline holds its first point, so it is never cleared
// away with the letter.
void NestContourBoxes(int16_t lastContour, const std::vector<ContourBox>& boxes,
                      const std::vector<PathSegmentRecord>& segs, const std::vector<SegmentRange>& ranges,
                      std::vector<int16_t>& matrix, std::vector<ContourNestingRecord>& nesting);
void NestOutlineContours(const std::vector<SegmentRange>& ranges, const std::vector<PathSegmentRecord>& segs,
                         std::vector<ContourNestingRecord>& nesting, int16_t lastContour);

// A glyph's outline flattened into line segments (drawing units, the glyph
// origin added; times scale, rounded half to even, when scale is not 1).
struct FlatGlyph {
  std::vector<SegmentRange> ranges;  // 0 .. lastContour
  std::vector<PathSegmentRecord> segs;
  int16_t lastContour = -1;
  int16_t bound = 0;  // CountTextOutlinePoints
};

// Flattens the arrays of one outline (the caller's counts as last indices).
void FlattenOutline(const std::vector<OutlineContourRecord>& contours, const std::vector<OutlinePointRecord>& points,
                    int32_t xOffset, int32_t yOffset, float scale, FlatGlyph& out);
// The outline the text layout prepared last, fetched and flattened; false
// when there is nothing (no contours or points, or a count of 0).
bool FetchFlatGlyph(TextOutlines& source, int32_t xOffset, int32_t yOffset, int16_t contourCount, int16_t pointCount,
                    float scale, FlatGlyph& out);

// The segments of contour c copied behind last with contour number no.
void AppendContourSegments(const FlatGlyph& g, int16_t c, int32_t no, std::vector<PathSegmentRecord>& group,
                           int32_t& last);
// The pocket groups in order: each outer contour, then its holes.
std::vector<std::vector<int16_t>> OutlinePocketGroups(std::vector<ContourNestingRecord>& nesting);
