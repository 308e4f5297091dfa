// The element hit test of the commands that pick an element of one kind by
// one of its construction points (pick kinds 13 to 20): the first element
// after the one found last whose point lies under the pointer, wrapping
// round, so repeated calls at a resting pointer cycle through all of them.
// For the selective fillet and chamfer (18) it finds the corner of two lines
// on one layer (gPickedCornerFirst, gPickedCornerSecond).
#pragma once
#include <cstdint>

// resume: the index found by the previous call (0 at the start of a pick),
// set to the index found. hitX, hitY: the point that hit, valid when found is
// -1. Returns the index found; 0 when none, when the search was interrupted
// or when gPickKind is outside 13..20.
int32_t HitTestElementAtPoint(int32_t& x, int32_t& y, int32_t& resume, int32_t& hitX, int32_t& hitY,
                              int16_t& found);
