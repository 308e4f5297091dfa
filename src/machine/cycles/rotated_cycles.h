// The turned figures of the linker's milling records: rectangle outline 306,
// rectangular pocket 300/301 (also the typed G87), ellipse outline 320 and
// elliptic pocket 321, in depth passes about the figure's centre. Direct and
// spooled; machine units, angles in 1/100 degree.
#pragma once
#include <cstdint>

#include "machine/cycles/motion_port.h"

struct RotatedFigureArgs {
  int32_t cx = 0, cy = 0;
  int32_t sizeA = 0;       // width, side A or axis A (along X before turning)
  int32_t sizeB = 0;       // height, side B or axis B
  int32_t depth = 0;
  int32_t safety = 0;
  int32_t infeed = 0;
  int32_t toolRadius = 0;  // pockets only
  int32_t angle = 0;
  int16_t direction = 0;
};

void RunZarnRectangleOutline(MotionPort& port, const RotatedFigureArgs& a, int16_t& err);
void RunZarnRotatedRecord(MotionPort& port, const RotatedFigureArgs& a, int16_t& err);
void RunZarnEllipseOutline(MotionPort& port, const RotatedFigureArgs& a, int16_t& err);
void RunZarnEllipsePocket(MotionPort& port, const RotatedFigureArgs& a, int16_t& err);
