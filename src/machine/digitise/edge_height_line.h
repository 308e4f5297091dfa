// Digitising of edge height lines: passes beside the picked closed outline,
// the surface probed along them at most a pass distance apart, and the
// result stored in the drawing as one run of type 45: the outline copy, then
// the probed path with its heights. Errors are reported inside.
#pragma once
#include <cstdint>

#include "machine/digitise/outline_passes.h"

void DigitiseEdgeHeightLine(int16_t side, int32_t distance, int32_t passDistance, int32_t width, int32_t safety,
                            int16_t feed);
// Writes the run: the outline records with the header on every one, then
// one record per probed point pair. Records that do not fit the store are
// skipped with the store-full message.
void WriteEdgeHeightLineRun(const SegmentList& outline, const ElementRecord& header, const SegmentList& path);
