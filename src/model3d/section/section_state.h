// State of the surface section window: its view, steps, function state,
// cursor, anchors and the section list position. One section window exists
// at a time, so this is module state; the window's load sets it afresh.
// gSurfSchnittOpen, gSurfSchnittPickFlags, gSurfSchnittSelectedElement and
// gSurfSchnittSection live in the core, since the shared editing routines
// read them too.
#pragma once
#include <array>
#include <cstdint>

#include "drawing/pointer/state.h"
#include "drawing/state.h"
#include "model3d/section/section_input_mode.h"

// A stored view: x min, y max, x max, y min (1/100 mm), in this order.
struct SurfSchnittView {
  int32_t xMin = 0, yMax = 0, xMax = 0, yMin = 0;
};

// ---- View.
inline int32_t gSurfSchnittViewXMin = 0, gSurfSchnittViewXMax = 0;
inline int32_t gSurfSchnittViewYMin = 0, gSurfSchnittViewYMax = 0;
inline float gSurfSchnittScale = 1;      // pixels per 1/100 mm
inline float gSurfSchnittFullScale = 1;
inline int32_t gSurfSchnittFullWidth = 0, gSurfSchnittFullHeight = 0;
// The full view spans x from -gSurfSchnittOriginOffsetX and heights from
// -gSurfSchnittOriginOffsetY.
inline int32_t gSurfSchnittOriginOffsetX = 0, gSurfSchnittOriginOffsetY = 0;
// The drawn area in pixels; the picture is 3 pixels larger each way.
inline int32_t gSurfSchnittWidthPx = 0, gSurfSchnittHeightPx = 0;
inline int32_t gSurfSchnittGridStep = 1000, gSurfSchnittSnapStep = 1000;
inline int32_t gSurfSchnittFullGridStep = 1000, gSurfSchnittFullSnapStep = 1000;
inline int32_t gSurfSchnittZoomGridStep = 1000, gSurfSchnittZoomSnapStep = 100;
// Slots 0 and 1: the two stored views; slot 2: the window being zoomed to.
inline std::array<SurfSchnittView, 3> gSurfSchnittViewStack{};
inline int16_t gSurfSchnittViewSlot = 0;
// gToolClicksEnabled (drawing state) is 0 while the zoom sets the checked
// state of its tools.

// ---- Function state.
inline int32_t gSurfSchnittFunction = 0;
inline int32_t gSurfSchnittPrevFunction = -1;
inline SurfSchnittInputMode gSurfSchnittInputMode = SurfSchnittInputMode::kLineFromAnchor;
inline int16_t gSurfSchnittPickKind = 0;
inline int16_t gSurfSchnittFunctionRunning = 0;
inline int16_t gSurfSchnittStep = 0;
// Sequence number the next record of a polygon or curve run gets; 2 while
// the run holds one record.
inline int32_t gSurfSchnittRunSequence = 0;

// ---- Pointer, cross and anchors.
inline int32_t gSurfSchnittCursorX = 0, gSurfSchnittCursorY = 0;          // input point, 1/100 mm
inline int32_t gSurfSchnittCursorPixelX = 0, gSurfSchnittCursorPixelY = 0;
inline int32_t gSurfSchnittCrossPixelX = 0, gSurfSchnittCrossPixelY = 0;
inline int32_t gSurfSchnittMovePixelX = -1, gSurfSchnittMovePixelY = -1;  // last move looked at
inline int32_t gSurfSchnittRubberEndX = 0, gSurfSchnittRubberEndY = 0;
// The anchor is the pointer state's section anchor under the window's name.
inline int32_t& gSurfSchnittAnchorX = gSurfAnchorX;
inline int32_t& gSurfSchnittAnchorY = gSurfAnchorY;
inline int32_t gSurfSchnittRelOriginX = 0, gSurfSchnittRelOriginY = 0;
inline int16_t gSurfSchnittTangentSide = 0;

// ---- Coordinate boxes and keys.
inline int16_t gSurfSchnittSkipLostFocus = 0;
inline int16_t gHelpKeyDown = 0;
inline int16_t gCoordBoxButton = 0;

// Puts every value above back as at program start.
void ResetSurfSchnittState();
