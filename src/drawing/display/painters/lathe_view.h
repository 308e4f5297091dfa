// The lathe view: the thread marking of the turning contour, the lathe
// repaint and the outline of the chuck at the table edge.
#pragma once
#include <cstdint>

// Every live line that starts or ends at the marker of the first
// thread-turning technology in use takes that technology's thread value,
// every other live line 0; only blocks where a value changes are flagged.
// Without such a technology nothing changes.
void MarkLatheThreadLines();
// Drops the selection and repaints the frame with the lathe repaint; the
// drawing's change flags stay as they were.
void RedrawLatheView();
// The lathe repaint: axes and label, grid and ruler, pictures behind, every
// live unselected element on a visible layer, pictures in front. The two
// bounds belong to a material display that is switched off.
void PaintLatheView(int32_t& materialStart, int32_t& materialEnd);
// The chuck outline in light yellow, in lathe mode with a workpiece zero
// point and layer 10 visible.
void DrawLatheChuckOutline();
// Half-width of the chuck for a stock radius: 2000 up to 1500, else R + 500.
int32_t ChuckHalfWidth(int32_t stockRadius);
