// The layout of the main window's coordinate boxes.
#include "machine/params/coordinate_boxes.h"

#include "core/services/status_bar.h"
#include "core/text/res_text.h"

std::array<CoordinateBox, 4> InitCoordinateBoxes() {
  static constexpr int32_t kLabels[4] = {4346, 4347, 4348, 4349};
  static constexpr int32_t kToolTips[4] = {4340, 4341, 4344, 4345};
  std::array<CoordinateBox, 4> boxes;
  int slot = 0;
  for (int i = 0; i < 4; ++i) {
    CoordinateBox& b = boxes[static_cast<size_t>(i)];
    b.label = LoadResText(kLabels[i]);
    b.toolTip = LoadResText(kToolTips[i]);
    b.visible = IsCoordinateModeAllowed(static_cast<int16_t>(i)) != 0;
    b.slot = b.visible ? slot++ : -1;
  }
  return boxes;
}
