// The drawing-command engine's entry points as the main window, the typed
// coordinates and the tools call them. With no command active: a click sets
// the previous point and shows the coordinates, the dispatcher runs only the
// view tools 1003 and 1018, and the pick routines find nothing.
#pragma once
#include <cstdint>

// FinishPolylineInput, which ends a running curve input, is the curve painter's.
#include "drawing/display/curve_painter.h"

// A left click (or a typed point, or a point from the machine) at gCursorX, gCursorY.
void HandleDrawingClick();
// A double click on the drawing frame (the single click has already run).
void HandleDrawDoubleClick();
// Makes id the active command; 0 is no command.
void SetActiveCadFunction(int32_t id);
// A drawing tool of the command bar by its command number.
void DispatchDrawingTool(int32_t id);
// F10: removes the element appended last.
void DeleteLastElement();

// The hover search: the element under (x, y) after gSelectedElement; may move
// the point onto the element's snap point. 0 when none.
int32_t IdentifyElementUnderCursor(int32_t& x, int32_t& y);
// Repaints the selected element: flag non-zero highlighted, 0 in its own
// colour (which forgets the selection).
void HighlightSelectedElement(int16_t flag);

// The cursor cross at (gLastCursorPixelX, gLastCursorPixelY) across the whole
// frame and, while the hover search is on, the pick box of +-5 pixels; drawn
// with the frame's pen (a second call removes them under the XOR pen).
void DrawCursorCrossAt(int32_t px, int32_t py);
