// Whole-entity selection for the editing commands: a run, an inserted symbol
// or a contour is selected as one part, from a picked element or from a
// window. Selected means: the record's selection state is -1 and its block
// is marked changed; the window selection also paints it in the selection
// colour into the drawing's persistent image.
#pragma once
#include <cstdint>

// Every part whose reference point lies in the window spanned by the two
// corners (either order, bounds included), after clearing all selection
// marks. A window without width or height only clears the marks.
void SelectPartsInWindow(int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2);
// The run holding the element at index, not beyond last, selected and
// painted; index comes back as the run's last selected record.
void SelectEntityRun(int32_t& index, int32_t last);
// The inserted symbol holding the element at index, likewise.
void SelectSymbolRun(int32_t& index, int32_t last);
// The whole part of gSelectedElement (symbol before run, contour with its
// islands) selected after clearing all marks, without painting.
void SelectWholeSymbolOrEntity();
