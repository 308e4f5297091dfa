// The drawing commands over the tool-path libraries, as the entries their
// click stages call: the pocket of a contour with its islands (1077 on a
// contour element), the tracing of loose elements into contours (1078), and
// the import of a contour result file.
#pragma once
#include <cstdint>
#include <vector>

#include "cam/toolpaths/path_segment.h"

// Appends after last the segments of the contour that holds element, each
// with contourNo; every collected element gets selection state 255. The list
// grows by 100 records when last passes capacity. planeFlag non-zero takes
// the lathe coordinates (the link copies of y).
void CollectKonturSegments(int32_t element, int32_t contourNo, std::vector<PathSegmentRecord>& list,
                           int32_t& capacity, int32_t& last, int16_t planeFlag, int16_t& error);

// The pocket of the contour that holds picked (or of the outer contour of
// the island that holds it) with all its islands, with the pocket dialog's
// values: the contours go to layer 9, the paths onto the contour's layer as
// one group. picked becomes 0 unless it could not be read or lies on layer 9
// or above. A library failure or an empty result shows the library's text
// and leaves the drawing as it was.
void GenerateTasche(int32_t& picked, int16_t& error);

// Traces the selected loose lines, arcs, open polygons, freehand lines and
// curves into contours with the snap radius gTraceCaptureRadius: the taken
// elements are deleted, the traced lines and arcs appended. Reports its own
// errors.
void TraceElementsToContours();

// Adds the lines, arcs and circles of the result file gContourResultFile to
// the drawing as one group and moves them into the work area when they lie
// outside it (the work area's size in hundredths, from the drawing's
// settings). Reports its own errors (15: no such file). No user entry: a test
// entry.
void ImportClearingResultFile(float workAreaWidth, float workAreaHeight, int16_t& error);
