// The four coordinate boxes beside the main window's status line: cartesian
// and polar, absolute and relative, each shown when the working display mask
// (gCoordinateModeMask) holds both of its kinds.
#pragma once
#include <array>
#include <string>

struct CoordinateBox {
  std::string label;    // "KA :", "KR :", "PA :", "PR :"
  std::string toolTip;
  bool visible = false;
  int slot = -1;        // place from the left among the shown boxes, -1 hidden
};

// The boxes as InitCoordinateBoxes lays them out: labels and tool tips, and
// the shown ones placed left to right in box order.
std::array<CoordinateBox, 4> InitCoordinateBoxes();
