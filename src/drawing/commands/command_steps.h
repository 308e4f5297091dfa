// Inside the drawing-command engine: the building blocks every command step
// uses (start an element, commit it, return to the first step, the hover
// search, the cursor cross), the prompts the steps write, and the step
// routines of the command families. The click routing calls the steps through
// its table; nothing outside src/drawing/commands/ needs this header.
#pragma once
#include <cstdint>

// ---- Building blocks.
// The dash word of new elements: the current line type's pattern on layer 9,
// solid on every other layer.
// Every click stage keeps it in gDashWord on entry.
int16_t CurrentDashWord();

// Starts an element of `type` at the click point in gCurrentElement (as its
// second point when asCentre): running, anchor, undo point, the new element's
// layer, colour, line and section words, then promptId. False (store-full
// message shown, nothing changed) when the element store has no room.
bool StartElement(int16_t type, bool asCentre, int32_t promptId);
// The same without the running flag and the prompt (the arc's first click).
bool StartElementQuietly(int16_t type, bool asCentre);
// Fills gCurrentElement as a fresh element of `type` at (x, y) (first point)
// with the layer's colour and the section words; lineDash goes to the
// dash-pattern field.
void OpenCurrentElement(int16_t type, int32_t x, int32_t y, int16_t lineDash);
// Writes gCurrentElement at gElementCount, marks its block and commits it;
// false when the store has no room or could not grow (the message is shown).
bool WriteCurrentElement();
// WriteCurrentElement, then the new element painted into the persistent layer.
bool CommitCurrentElement();
// A two-point element whose points coincide becomes a point there.
void PointWhenPointsCoincide();
// Paints the element just committed (index gElementCount - 1) persistently.
void PaintNewestElement();
// Back at the first step: not running, step 0, the first prompt again.
void ReturnToFirstStep(int32_t promptId);
// The store-full check of every later click: false (message shown) without room.
bool StoreHasRoom();
// The cursor cross (and pick box) redrawn on a cleared volatile layer; the
// hover timer runs when the search is on.
void RedrawCursorCross();
// The hover search while a picking command works on its pick: off (timer
// stopped, information panel hidden), and on again for the next step with
// that pick kind (flags 1, or 3 to start over at the next tick) with the
// cursor cross redrawn.
void StopHoverSearch();
void ResumeHoverSearch(int16_t pickKind, int16_t pickFlags);
// The element the hover search has picked (gSelectedElement), 0 when none.
int32_t TakePick();
// Before a point input: with construction snap on the search snaps the
// cursor onto element points and picks nothing.
void SnapForPointInput();
// Activates gPreviousCadFunction, or no command when that one works through a
// parameter dialog: where a cancelled set-up dialog goes.
void ReturnToPreviousCommand();
// The persistent layer for the painting in between: copy pen, auto-redraw on
// (and back to XOR, auto-redraw off).
void BeginPersistentPaint();
void EndPersistentPaint();
// A construction-point marker at (x, y) in the persistent layer while the
// clicks of an arc are collected.
void MarkConstructionPoint(int32_t x, int32_t y);
// The first two clicks of the three-click arcs: the start (a new element of
// `type`, marked) and the end (marked, then running for the centre).
void CollectArcEnds(int16_t type, int32_t endPrompt, int32_t centrePrompt);

// ---- Steps of the command families (first click / later click).
void LineFirstClick();
void LineLaterClick();
void CircleFirstClick();
void CircleLaterClick();
void ArcFirstClick();
void ArcLaterClick();
void PointClick();
void RectangleFirstClick();
void RectangleLaterClick();
void SlotFirstClick();
void SlotLaterClick();
void EllipseFirstClick();
void EllipseLaterClick();
// Polygon (1028) and the two curves (1065, 1066).
void RunFirstClick();
void RunLaterClick();
// Double click of 1028, 1065 and 1066.
void RunDoubleClick();
void FreehandFirstClick();
void FreehandLaterClick();
void ViewSectionFirstClick();
void ViewSectionLaterClick();
