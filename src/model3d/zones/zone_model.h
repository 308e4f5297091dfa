// The plastic zone model: how a zone's sections and their profile contents
// sit in the element store, listing a zone's sections in their order across
// the zone, and finding the two ends of a section's open profile.
//
// A rectangular zone (type 31) is cut by section elements (type 34) that
// carry the zone id and a section index; a circular zone (type 32) has the
// one profile of section index 1. The content elements (lines, polyline
// runs, arcs, curve runs with the zone id and the section index) draw the
// profile in the section's vertical plane: x along the section, y the height.
#pragma once
#include <cstdint>
#include <vector>

#include "core/records/element_record.h"

// One listed section.
struct SectionProfileRecord {
  double profileLength = 0;     // traced profile, 1/100 mm (filled by the tracing)
  int32_t sectionIndex = 0;
  int32_t position = 0;         // coordinate across the zone, 1/100 mm
  int32_t crossCoordinate = 0;  // the section element's x (not set for a circular zone)
  int32_t lastSegment = -1;     // last segment of its traced row (filled by the tracing)
};
using SectionList = std::vector<SectionProfileRecord>;

// The profile-forming types of section contents.
bool IsProfileElementType(int16_t type);

// The sections of a rectangular zone that hold profile content, in
// ascending position; positions of a turned zone are turned back about the
// turn centre by the turn angle (radians). Equal positions keep element
// order. last: the last valid entry, -1 for none. The list grows by 10.
// lathe non-zero reads the linker's saved first point.
void CollectZoneSections(int16_t lathe, int32_t zoneId, int32_t turnX, int32_t turnY, float turnAngle,
                         SectionList& list, int32_t& last);
// The one-entry list of a circular zone: last 0 with profile content, else
// -1 (entry 0 is filled whenever the zone element exists).
void CollectCircleZoneSection(int16_t lathe, int32_t zoneId, SectionList& list, int32_t& last);

// The leftmost and rightmost end points of the section's open profile and
// the elements (global indices) owning them; ties go to the later candidate.
// Writes the profile marks (state word 1 on the open profile's elements, 0
// on the section's other elements). Without an open profile: left x
// 2000000000, right x -2000000000, both elements 0, the y values untouched.
void FindSectionEndpoints(int32_t zoneId, int32_t sectionIndex, int32_t& leftX, int32_t& leftY, int32_t& rightX,
                          int32_t& rightY, int32_t& leftElement, int32_t& rightElement);

// The end point of an arc element: centre + r (cos e, sin e), r the single
// distance of the first point from the centre, each coordinate rounded.
void ArcElementEndPoint(const ElementRecord& arc, int32_t& x, int32_t& y);
