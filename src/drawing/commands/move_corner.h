// Inside the move-point command: the box-shaped elements (rectangles,
// pictures, parting elements, text frames, slots), which are stored as a
// corner, two extents and two directions. One outline corner is grabbed and
// the element rebuilt from the box between the opposite corner and the drop.
#pragma once
#include <cstdint>

#include "core/records/element_record.h"

enum class BoxCornerStart : uint8_t {
  kNotBox,   // not a box-shaped element
  kRefused,  // box-shaped, but not in a position whose corners can be moved
  kStarted,  // gMovePointIndex, gAnchorX/Y (the fixed corner), gInputMode set
};

// The first click on r at gCursorX/Y.
BoxCornerStart StartBoxCorner(const ElementRecord& r);
// The copy rebuilt from the fixed corner gPrevPointX/Y and the drop
// gCursorX/Y; false when nothing is to take the old record's place (a
// picture or text frame of zero width or height). Types that are not
// box-shaped are left alone (false).
bool RebuildBoxCorner(ElementRecord& c);
