// The layout of the main window's coordinate boxes.
#include "machine/params/coordinate_boxes.h"

#include "core/services/status_bar.h"
#include "core/text/res_text.h"

// Hidden boxes use up no place: if only boxes 0 and 2 are allowed, they get slots 0 and 1, and the
// others get -1.
std::array<CoordinateBox, 4> InitCoordinateBoxes() {
  std::array<CoordinateBox, 4> boxes;
  int slot = 0;
  for (int16_t i = 0; i < 4; ++i) {
    CoordinateBox& b = boxes[static_cast<size_t>(i)];
    b.label = LoadResText(CoordinateBoxCaption(i));
    b.toolTip = LoadResText(CoordinateBoxToolTip(i));
    b.visible = IsCoordinateModeAllowed(static_cast<int16_t>(i)) != 0;
    b.slot = b.visible ? slot++ : -1;
  }
  return boxes;
}
