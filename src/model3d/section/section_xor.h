// The screen-only figures of the section picture, drawn with the XOR pen so
// that drawing one again removes it: the cursor cross with its pick box and
// the rubber bands of the input modes. Points are 1/100 mm in the frame in
// force; the cross is in pixels.
#pragma once
#include <cstdint>

class DrawDevice;

// Cross at the pixel (two lines over the drawn area), with the 11-pixel pick
// box when box is set.
void XorSurfCross(DrawDevice& dc, int32_t px, int32_t py, bool box);

void XorSurfLineFromAnchor(DrawDevice& dc, int32_t x, int32_t y);
void XorSurfRectFromAnchor(DrawDevice& dc, int32_t x, int32_t y);
void XorSurfCircleAroundAnchor(DrawDevice& dc, int32_t x, int32_t y);
void XorSurfOffsetBoxAtCursor(DrawDevice& dc, int32_t x, int32_t y);
void XorSurfBoxAtAnchor(DrawDevice& dc);
void XorSurfTwoLinesToCursor(DrawDevice& dc, int32_t x, int32_t y);
// The arc of gArcStart/Centre/End with the centre, start or end following
// (x, y); the centre is corrected in place so that a second call with the
// same point draws the same arc.
void XorSurfArcMoveCentre(DrawDevice& dc, int32_t x, int32_t y);
void XorSurfArcMoveStart(DrawDevice& dc, int32_t x, int32_t y);
void XorSurfArcMoveEnd(DrawDevice& dc, int32_t x, int32_t y);

// Moves the rubber band of gSurfSchnittInputMode from the recorded end
// (gSurfSchnittRubberEndX/Y) to (x, y), tangent and scaled frame included;
// records the new end.
void MoveSurfSchnittRubberBand(DrawDevice& dc, int32_t x, int32_t y);
// Draws the band once at (x, y) (after the picture was cleared).
void DrawSurfSchnittRubberBand(DrawDevice& dc, int32_t x, int32_t y);
// Removes the cross at the recorded pixel and draws it at
// gSurfSchnittCursorPixelX/Y, moves the rubber band to the input point
// (while a function runs) and records both.
void UpdateSurfSchnittCursor(DrawDevice& dc);
