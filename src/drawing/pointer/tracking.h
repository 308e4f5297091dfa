// Pointer tracking: keeps the cursor cross, the pick box, the preview of the
// running command and the coordinate display in step with the pointer, snaps
// to the grid, records freehand strokes, moves the guide lines, shows the
// plot scale, moves the tangent point and scales the placement frame.
//
// The overlay rule: every figure is drawn with the XOR pen on the frame's
// screen layer, and the stored positions (gLastCursorPixelX/Y for the cross,
// gPreviewX/Y for the preview) always say where the visible figures are; an
// operation removes a figure by drawing it again there, draws it at the new
// place and stores that. Which figure and how it follows the pointer is the
// input mode's preview (input_previews.h).
#pragma once
#include <cstdint>

// The pointer moved over the drawing frame to gCursorPixelX, gCursorPixelY.
void HandleDrawMouseMove();
// A point typed into the coordinate boxes (gCursorX/Y and its pixel set, the
// click handler already run): cross and preview shown there, then back to the pointer.
void HandleTypedCoordinateMove();
// The hover search moved gCursorX, gCursorY onto a snap point.
void RefreshCursorAfterSnap();
// The click handler took a point: the preview of the next step drawn once
// and the cross put back at the pointer.
void DrawCrossAndRubberBand();
// The scale (a multiple of 0.001) at which a window of width by height
// (1/100 mm) fits the printable paper; 0 when one side is 0.
float ComputePlotScale(int32_t width, int32_t height);

// The tangent line: the tangent point from the pointer to the picked circle (the one
// gPreviewToggle selects) into gAnchorX/Y; false, the anchor kept, with the
// pointer on or inside the circle.
bool ComputeTangentAnchor();

// The preview of the input mode once for the cursor, as the frame's repaint
// draws it (the guide modes clear the frame first, the limit lines draw by
// their line mode).
void DrawPreviewForRepaint();
