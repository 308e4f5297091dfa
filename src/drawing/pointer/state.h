// State of pointer tracking and the rubber bands: where the last handled move
// was, the position the preview stands for, and the stored values of single
// input modes (tangent circle, placement frame, plot paper, arc being
// reshaped, guide lines). ResetPointerState puts it back as at program start.
#pragma once
#include <cstdint>

#include "files/legacy/state.h"

// Pointer pixel of the last move HandleDrawMouseMove handled.
inline int32_t gLastMovePixelX = 0;
inline int32_t gLastMovePixelY = 0;
// Position (1/100 mm) the visible preview was drawn for.
inline int32_t gPreviewX = 0;
inline int32_t gPreviewY = 0;
// Flipped by the space key: mode 12 takes the other tangent, mode 14 lets the
// pointer rescale the placement frame.
inline int16_t gPreviewToggle = 0;

// Mode 12: the picked circle (centre 1/100 mm, radius as integer, single and squared).
inline int32_t gTangentCentreX = 0;
inline int32_t gTangentCentreY = 0;
inline int32_t gTangentRadius = 0;
inline float gTangentRadiusF = 0;
inline float gTangentRadiusSq = 0;

// Modes 13 and 14 track the placement state of the symbol buffer
// (gPlaceSrcX1 ... gPlaceMaxAbsY), which the symbol loaders set; it is
// defined once, in files/legacy/state.h.

// Modes 9, 10 and 18: the two height limit lines "unten" and "oben" (1/100 mm).
inline int32_t gModelLowerLineY = 0;
inline int32_t gModelUpperLineY = 0;

// Plot window: printable paper (1/100 mm). Its frame's scale and orientation
// are the page set-up's (gPrintScaleFactor, gPrintPortrait).
inline float gPlotPaperWidth = 0;
inline float gPlotPaperHeight = 0;

// Mode 15: the second fixed point of the two-line band.
inline int32_t gSecondAnchorX = 0;
inline int32_t gSecondAnchorY = 0;
// Modes 7 and 8 show the gear's circle and the rack's box from the gear
// dialog's values (shapes/state.h).
// Mode 19: diameter of the thread being placed (1/100 mm).
inline int16_t gThreadDiameter = 0;
// Modes 20 to 22: the arc being reshaped; the arc bands update it.
inline int32_t gArcStartX = 0, gArcStartY = 0;
inline int32_t gArcCentreX = 0, gArcCentreY = 0;
inline int32_t gArcEndX = 0, gArcEndY = 0;
// The surface section window's anchor.
inline int32_t gSurfAnchorX = 0;
inline int32_t gSurfAnchorY = 0;

// Which end of a line the hover search snapped to last (1 first, 2 second),
// for the split and trim commands.
inline int16_t gHoverLineEnd = 0;
// The two lines of the corner the hit test found for the selective fillet and
// chamfer (global indices, 0 none); the highlight paints them.
inline int32_t gPickedCornerFirst = 0;
inline int32_t gPickedCornerSecond = 0;

void ResetPointerState();
