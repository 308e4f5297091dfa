// Global state of the 2D geometry operations: the running part number of a
// result group, the outer contour of the island command, the options of the
// properties window and the contour buffer of the chain commands.
#pragma once
#include <cstdint>
#include <vector>

#include "cam/toolpaths/path_segment.h"
#include "files/legacy/state.h"

// Options of the properties window ("Eigenschaften"); commands 1143 and 1144
// set ConvertMode 1 and 2.
struct CadPropsOptions {
  int16_t ChangeLayer = 0;      // 1: copies get gCurrentLayer
  int16_t ChangeColor = 0;      // 1: copies get the current layer's colour
  int16_t ChangeLineWidth = 0;  // 1: copies get gCurrentLineWidth
  int16_t ChangeLineType = 0;   // 1: copies get the current line type's pattern
  int16_t ConvertMode = 0;      // 1 "In Polygon", 2 "In Gerade", 0 none
  int16_t PictureOrder = 0;     // 1 "Im Hintergrund", 2 "Im Vordergrund", 0 pictures left out
};
inline CadPropsOptions gCadPropsOptions;

// Group part number given to the last element of a numbered result.
inline int32_t gPartCounter = 0;
// contourId of the outer contour the island command's first click took.
inline int32_t gOuterKonturNo = 0;

// The contour buffer: a scratch list of segments (kind, start, centre, end),
// with the program list's capacity, so a loaded or linked program list
// survives the chain commands. gContourBufferCount counts the segments written.
inline constexpr int32_t kContourBufferCapacity = 32000;
inline std::vector<PathSegmentRecord> gContourBuffer;
inline int32_t gContourBufferCount = 0;

// The rotate and polar-copy commands: the angle of a rotation or the total
// angle of a polar copy (1/100 degree, 36000 a full circle) and the number of
// copies, as the single-value and circular-array dialogs set them.
inline int32_t gRotateAngle = 36000;
inline int32_t gRotateCopyCount = 12;

// The cuts of the trim and extend commands (1/100 mm): the only or first cut
// and the second; after PickNearerCutPoint the nearer and the farther one.
// The circle routines set both flags to -1 first and clear one of them:
// (-1, 0) one cut, (0, -1) two cuts, (0, 0) none, (-1, -1) undecided.
inline int32_t gCutPoint1X = 0;
inline int32_t gCutPoint1Y = 0;
inline int32_t gCutPoint2X = 0;
inline int32_t gCutPoint2Y = 0;
inline int16_t gSingleCutFlag = 0;
inline int16_t gDoubleCutFlag = 0;

// The symbol buffer's record count, gSymbolRecordCount, is the symbol
// loaders' (files/legacy/state.h).

void ResetGeometryState();
