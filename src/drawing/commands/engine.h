// The drawing-command engine's entry points as the main window, the typed
// coordinates and the tools call them: clicks and double clicks go to the
// active command's steps, the tools start commands or act at once, F10
// removes the element appended last.
#pragma once
#include <cstdint>

// FinishPolylineInput, which ends a running curve input, is the curve painter's.
#include "drawing/display/curve_painter.h"

// A left click (or a typed point, or a point from the machine) at gCursorX, gCursorY.
void HandleDrawingClick();
// The stages behind HandleDrawingClick: the first click of the commands
// flagged kExtendedFirstClick, and every click of a running command.
void HandleDrawingClickExtended(int16_t dashWord);
void ContinueDrawingCommand();
// A double click on the drawing frame (the single click has already run).
void HandleDrawDoubleClick();
// Makes id the active command; 0 is no command.
void SetActiveCadFunction(int32_t id);
// A drawing tool of the command bar by its command number.
void DispatchDrawingTool(int32_t id);
// F10 and tool 1041: removes the element appended last (a curve or
// freehand run whole); undoable.
void DeleteLastElement();
// The tools that place a workpiece zero point or an unclamp position are
// enabled only while the drawing holds none (gMarkerFlags).
void UpdateZeroPointTools();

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
