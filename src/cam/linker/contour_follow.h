// The seam between the linker and the contour and pocket-clearing libraries
// of cam/toolpaths: the raw chain records gLinkAppendIndex ..
// gProgramRecordIndex (lines with their end in X, Y; arcs with start X, Y,
// centre Z, U, end in bytes 44, 48; drawing units, unscaled) become the
// finished path in program units, from gLinkAppendIndex on, with
// gProgramRecordIndex on its last record, the link and chain positions on
// its first point, and gPathEntryWritten -1 when it begins with an entry
// record (696). Errors: 150 the libraries failed, 153 and 154 the contour
// library's statuses, 126 an abort, a store error.
#pragma once
#include <cstdint>

void FollowLinkContoursWithToolSide(int16_t pocketKind, float& overlap, float& pocketAngle, int16_t& error);
