// The turning handlers of polygons, freehand lines, curves and arcs: in a
// turning technology every element of the contour is written as plain X/Z
// moves (axial coordinate in X, radial in Z, whichever way the turning axis
// lies on the drawing) for the turning cycle that finishes the chain.
#pragma once
#include <cstdint>

// Turning contours are open: a chain that comes back to its start is refused.
constexpr int16_t kLinkErrTurningClosed = 132;

// index: the run's first record when the chain reached it at its first
// point, its last record when at its last point. firstElement non-zero for
// the chain's first element (the chain then starts where the run is entered).
void LinkTurningPolygonElement(int32_t& index, int16_t& firstElement, int16_t& error);
void LinkTurningCurveElement(int32_t index, int16_t& firstElement, int16_t& error);
// The curve of the run first .. last as X/Z moves; writeEntry non-zero also
// writes its first point, backwards non-zero reads the run from its end.
void AppendTurningCurvePoints(int32_t& first, int32_t& last, int16_t& writeEntry, int16_t& backwards,
                              int16_t& error);
// entry 1: reached at its first point, 0: at its end point.
void LinkTurningArcElement(int32_t index, int16_t& entry, int16_t& error);
