// Chord polygons of arc, circle and ellipse elements written as elements: each
// chord a copy of a template with its sequence number and two points set.
#pragma once
#include <cstdint>

#include "core/records/element_record.h"

// seqIncrement 1: the chords form one polygon run (sequence numbers 1, 2 ...);
// 0: independent lines (0). The chords go to gElementCount on; all but the
// last are committed, the caller commits the last. error becomes -1 when the
// store refused to grow (the writers then stop; chords written stay).
// Arcs clockwise from the first point to the end point, as they run; a span
// within one step gives a single chord of type 1.
void ArcToChordElements(const ElementRecord& tmpl, int32_t seqIncrement, int16_t& error);
// Clockwise from the first point round to it.
void CircleToChordElements(const ElementRecord& tmpl, int32_t seqIncrement, int16_t& error);
// 72 chords counterclockwise from the vertex on the positive x side.
void EllipseToChordElements(const ElementRecord& tmpl, int32_t seqIncrement, int16_t& error);
