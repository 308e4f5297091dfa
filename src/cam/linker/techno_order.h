// The technology order of a link, the link candidates of the elements and
// the change words of every technology in that order.
#pragma once
#include <cstdint>

#include "core/records/techno_record.h"

// gTechnoOrder[1 .. n]: the technologies machined, by ascending key; every
// element's link state 255, 2 or 0. Errors 59 (none in use), 62 (two of one
// key outside 1000-9999), 88 (two single-part technologies on one layer; for
// both, gLinkOrderPos names the second of the pair), or a seek's.
void BuildTechnoOrder(int16_t& error);
// -1 when a live line, polygon, arc or curve of the layer belongs to the
// plastic zone with a section index above 0.
int16_t ZoneHasLinkableContour(int32_t zoneId, int16_t layer);
// Writes the change words of every technology in gTechnoOrder.
void ComputeTechnoChangeFlags();

// The spindle word of a technology (bytes 188 and 189).
int16_t TechnoSpindleWord(const TechnoRecord& t);
void SetTechnoSpindleWord(TechnoRecord& t, int16_t word);
