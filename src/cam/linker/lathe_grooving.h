// Parting and grooving in lathe mode: grooving elements (type 49) linked one
// by one, each as a short fixed sequence around one grooving cycle record.
#pragma once
#include <cstdint>

constexpr int16_t kLinkErrNoGrooveAtMarker = 180;

// The first grooving candidate of the layer whose link start lies within 2
// units of (x, y) per axis, in element order: linked, and (x, y) move to its
// link start. 180 when there is none.
void FindGrooveElementAtPoint(int32_t& element, int32_t& x, int32_t& y, int16_t layer, int16_t& error);
// The candidate with the smallest |dx| + |dy| from (x, y), the lower index
// on a tie; none -1 when no groove is left.
void FindNearestGrooveElement(int32_t& element, int32_t& x, int32_t& y, int16_t layer, int16_t& none,
                              int16_t& error);
// The records of one groove; on a table machine the spindle start before the
// plunge, and after it the switch back to milling when a milling technology
// follows (only the spindle stop after the last technology).
void LinkGrooveElement(int32_t element, int16_t& error);
