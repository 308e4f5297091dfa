// The repaint of the drawing frame: the full repaint from the stores, the
// painting of appended elements, grid and ruler, the grid and snap defaults
// of a machine type, and the axis cross with the view label.
#pragma once
#include <cstdint>
#include <string>

#include "platform/draw_library.h"

// Full repaint: axes and label, grid and ruler, pictures behind, every
// visible live element, pictures in front. Ends with AutoRedraw off and the
// XOR pen.
void RedrawDrawing();
// The repaint after a scroll from the view `before` to the one in force at
// the same scale and frame size: the frame's image moves by whole pixels and
// only the uncovered strip is painted. Anything else (a change of scale or
// size, a step across the whole frame, a ruler or label fixed on the frame,
// a frame that cannot move its image) paints the whole frame.
void RedrawAfterScroll(const DrawFrameMapping& before);
// False when nothing inside the box (1/100 mm, x0 <= x1, y0 <= y1) can reach
// the pixels the repaint under way paints; true outside a repaint. For the
// painters that know their extent only once they have worked it out.
bool PaintPassMayShow(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
// Paints the pictures and elements gUndoMark .. gElementCount - 1 into the
// persistent image, after removing what was on the screen only.
void PaintElementsFromIndex();
// Grid points (as the grid flags say) and the ruler.
void DrawGridAndRuler();
// Grid and snap steps for gMachineType.
void ResetGridSpacing();
// The axis cross and view label of a drawing with model sections, the lathe
// label and chuck outline in lathe mode; otherwise hides the axis lines.
void DrawAxesAndViewLabels();

// The grid message of a repaint that found the grid too fine, shown once
// after the repaint (never while painting). RedrawDrawing and
// RelayoutDrawFrame call it at their end; other callers of DrawGridAndRuler
// call it when they have finished painting.
void ShowPendingGridNotice();

// The smallest multiple of step not below v (also for negative v).
int32_t FirstGridMultiple(int32_t v, int32_t step);
// The view label for a section number: "Schnitt A", "Schnitt E",
// "Schnitt n", "Schnitt Zn" or empty.
std::string SectionViewLabel(int32_t section);
