// Slots (two straight sides joined by two half circles): the slot contour
// 316 and the slot pockets 317-319, with the half circle and the slot
// outline they are built of; and the turned moves and the 73-point ellipse
// the rotated cycles use. Direct and spooled; machine units, absolute moves.
#pragma once
#include <cstdint>

#include "machine/cycles/motion_port.h"

// Half circle in XY about (cx, cy) from the point opposite (ex, ey) to it;
// direction 0 clockwise, 1 counterclockwise. 29 when the end lies on the
// centre (nothing is sent).
void StreamZarnHalfCircle(MotionPort& port, int16_t direction, int32_t cx, int32_t cy, int32_t ex, int32_t ey,
                          int16_t& err);

// One closed outline of width w about the slot from (x1, y1) with centre
// distance c; start kind 2 starts and ends at P3, others at P1; width 0 is
// the centre line. a the axis angle, b its normal (radians).
void StreamZarnSlotPath(MotionPort& port, int16_t startKind, int16_t direction, int32_t x1, int32_t y1,
                        int32_t centreDistance, int32_t width, float a, float b, int16_t& err);

struct SlotArgs {
  int32_t x1 = 0, y1 = 0;  // centre of the first end circle
  int32_t length = 0;      // end to end
  int32_t width = 0;
  int32_t depth = 0;
  int32_t safety = 0;
  int16_t infeed = 0;
  int16_t toolRadius = 0;  // pockets only
  int32_t angle = 0;       // axis angle, 1/100 degree
  int32_t edgeWidth = 0;   // pockets only
  int16_t direction = 0;
  int16_t kind = 3;        // pockets: 3 whole slot (317), 1 first step (318), 2 second step (319)
};
void RunZarnSlotContour(MotionPort& port, const SlotArgs& a, int16_t& err);
void RunZarnSlotPocket(MotionPort& port, const SlotArgs& a, int16_t& err);

// The record angle (1/100 degree) in radians, single precision.
float CycleAngleRadians(int32_t centiDegrees);

// (x, y) reflected through (gRotationCentreX, gRotationCentreY) and turned
// by angle: a turn by angle + pi about the centre.
void RotatePointAroundCentre(int32_t x, int32_t y, float angle, int32_t& outX, int32_t& outY);
// A move to the turned point.
void StreamZarnRotatedMove(MotionPort& port, int16_t mask, int16_t relative, int16_t feed, int32_t x, int32_t y,
                           float angle, int16_t& err);
// 73 turned feed moves round the ellipse of semi-axes a, b from the start
// angle (1/10 degree) in 5-degree steps, downward when reverse is non-zero.
void StreamZarnEllipse(MotionPort& port, int32_t cx, int32_t cy, int32_t a, int32_t b, int16_t reverse,
                       int16_t startAngle, float rotation, int16_t& err);
