// Section profile tracing: a section's open profile, followed from one end
// element to element, as one row of straight pieces. Lines and polyline
// records give one piece each, arcs their chords on the fixed angular grid
// of the chord step (so arcs of one circle share their chord points), curves
// the chords between their computed curve points.
#pragma once
#include <cstdint>
#include <vector>

#include "cam/toolpaths/path_segment.h"
#include "model3d/zones/section_elements.h"

// One straight piece of a traced row.
struct ProfileSegmentRecord {
  PathSegmentRecord segment;  // kind 1; the profile's second coordinate is the height
  int16_t xDirection = 0;     // 1 start x < end x, -1 end x < start x, 0 equal
  double length = 0;          // 1/100 mm
};
using ProfileRow = std::vector<ProfileSegmentRecord>;
// One row per listed section; the caller sizes the rows, the tracing grows
// a row as it appends.
using ProfileArray = std::vector<ProfileRow>;

// The chord tolerance the tracing always works with (0.01 mm); the
// configured setting is left as it is.
constexpr int16_t kProfileChordTolerance = 1;

// Fills row from the start element and point: length and last are reset,
// then the connected marked elements of the section are appended in the
// direction of travel and their marks cleared. Element 0 gives an empty
// row. error: set above 0 when the store could not be read (the row keeps
// what was traced).
void TraceSectionProfile(int32_t zoneId, int32_t sectionIndex, int32_t startElement, int32_t startX, int32_t startY,
                         int32_t row, double& length, int32_t& last, ProfileArray& profile, int16_t& error);

// Appends the chords of an arc segment (kind 2 clockwise or 3 counter-
// clockwise from start to end) after last; returns their total length.
double AppendArcChords(const PathSegmentRecord& arc, ProfileRow& row, int32_t& last,
                       int16_t tolerance = kProfileChordTolerance);
// Appends the chords of the curve run elements[first .. lastEntry] (type 9
// interpolation, 10 approximation), forward or reversed (reverse non-zero),
// and clears the run's marks; returns their total length. Runs of more than
// 32000 records, or whose point count is out of range, append nothing.
double AppendCurveRunSegments(std::vector<SectionElement>& elements, size_t first, size_t lastEntry, int16_t reverse,
                              ProfileRow& row, int32_t& last);

// Pieces first .. last run towards larger x when mode is -1, else towards
// smaller x; a reversed range swaps start and end of each piece.
void OrientProfileRow(ProfileRow& row, int32_t first, int32_t last, int16_t mode);

// One straight piece from (sx, sy) to (ex, ey) with its flag and length.
ProfileSegmentRecord MakeProfilePiece(int32_t sx, int32_t sy, int32_t ex, int32_t ey);
