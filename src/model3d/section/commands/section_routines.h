// The editing routines of the section window that work on the element store
// directly: window selection, window deletion, the last element taken back,
// the rotation of the selection and the painting of new elements. They keep
// to the elements of the shown section.
#pragma once
#include <cstdint>

class SurfSchnittHost;

// Selects the section's elements whose reference point lies in the window
// (runs and symbols whole) and paints them in the selection colour. Every
// other element of the drawing loses its selection. A flat window: nothing.
void SelectSurfSchnittWindow(SurfSchnittHost& host, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// The same for mirroring: only visible, selectable, pickable elements; sets
// gUndoKind by the copy flag and counts the selected elements as deleted when
// mirroring by moving. A reference point in the window stays where it is.
void SelectSurfSchnittWindowForMirror(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int16_t copy);
// Deletes the section's elements in the window (runs and symbols whole),
// undoable as one step; a flat window deletes nothing.
void DeleteSurfSchnittWindowElements(SurfSchnittHost& host, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// F10 and tool 1041: drops deleted records at the store's end, then removes
// the last record when it belongs to the shown section.
void DeleteLastSurfSchnittElement(SurfSchnittHost& host);
// Rotates the selection by gRotateAngle (1/100 degree) about the rotation
// centre, replacing the elements, and paints the result.
void RotateSurfSchnittSelection(SurfSchnittHost& host);
// "w" at the rotate command's angle step: the angle typed in the value
// dialog (over the section window) turns the selection; the command then
// starts over with its next set.
void AskSurfSchnittRotationAngle(SurfSchnittHost& host);
// gRotateAngle := the direction from the rotation centre to (x, y) in 1/100
// degree, 0 to 36000.
void SetSurfSchnittRotateAngleTowards(int32_t x, int32_t y);
// Paints the elements appended since the undo mark that belong to the zone.
void DrawNewSurfSchnittElements(SurfSchnittHost& host);
