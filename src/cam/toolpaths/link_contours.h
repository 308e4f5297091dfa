// The linker's contour steps over the tool-path libraries: a link contour
// followed with the tool radius on one side, or cleared as a pocket, and the
// pocket of a contour built by the contour commands. All of them replace the
// records from gLinkAppendIndex on by the finished path in program units.
#pragma once
#include <cstdint>

#include "cam/linker/contour_follow.h"

// The pocket step of FollowLinkContoursWithToolSide: the prepared moves are
// chained and cleared (pocketMode 2 contour-parallel, else angle-parallel).
// A pocket-clearing failure or an empty result stops with 150.
void ClearLinkContourPockets(int16_t pocketMode, float& overlap, float& angle, int16_t& error);

// Turns the prepared range first..last (start X, Y, end in bytes 44, 48)
// into the milling direction gLinkClockwise; returns the sense it has after
// (1 clockwise, 0 counter-clockwise or undecided). A failed seek sets error.
int16_t OrientLinkContour(int32_t first, int32_t last, int16_t& error);

// The pocket of the contour that holds element (or of the outer contour of
// the island it belongs to) with all its islands, written from
// gLinkAppendIndex on; its start in gLinkPosX, gLinkPosY (program units) and
// gPathEntryWritten -1 when it begins with a helix. 175: an island without
// outer contour; 150: the library failed or gave nothing.
void ClearKonturPockets(int32_t element, int16_t pocketKind, float& overlap, float& angle, int16_t& error);
