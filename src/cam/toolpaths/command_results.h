// What the drawing commands over the tool-path libraries share: a library
// run that failed or computed nothing told to the user with the drawing
// taken back to the undo point, and a result list added as elements.
#pragma once
#include <cstdint>
#include <vector>

#include "cam/toolpaths/clearing.h"
#include "cam/toolpaths/path_segment.h"

// The library's text (ours for an empty result) in a box, then the drawing
// back as it was at the undo point; error becomes -1 (the user was told).
void ReportLibraryFailure(const ToolpathRun& run, int16_t& error);
// True when the run failed or gave nothing.
inline bool LibraryRunFailed(const ToolpathRun& run) { return run.libraryCode != 0 || run.emptyResult; }

// The result records 0..last as elements on layer in its colour, each the
// next member of the running group (gPartCounter); with circles, the helix
// plunges on layer 10 in red. A refused append rolls back (error -1).
void AppendResultElements(const std::vector<PathSegmentRecord>& segs, int32_t last, int16_t layer, bool circles,
                          int16_t& error);
