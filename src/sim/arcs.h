// Simulated arcs: the controller's step-coded circular interpolation played
// on the simulated table, the arc records whose step values are completed
// from the position at run time, and the half circles of the slot ends.
#pragma once
#include <array>
#include <cstdint>

#include "core/records/program_record.h"

// One coded arc (codes 2 and 3): direction 0 or 1; axis code bits 0-1 the
// plane (0 YZ, 1 XZ, 2 XY), bits 2-3 axis A2, bits 4-5 axis A1; sign code
// bits 6-7 C1, 4-5 C2, 2-3 C3, bit 1 C1 starts negative, bit 0 C2 starts
// negative; d, e the quadrant start, r the radius, g the start of the error
// term, n the step count (all in steps). A step count of 0 or less gives 29
// before any step; otherwise err is left alone (arcs have no travel check).
void SimArcMove(int16_t direction, int16_t axisCode, int16_t signCode, int32_t d, int32_t e, int32_t r, int32_t g,
                int32_t n, int16_t& err);

// Records 202 and 203: centre, end point and radius completed into an arc
// from the current position, then a feed move to the exact end point.
// 44: the end is more than 3 units off the circle; 29: no step.
void SimulateArcRecord(const ProgramRecord& rec, int16_t& err);

// The half circle about (mx, my) from 2M - T to T (work coordinates, table
// units), direction 0 clockwise, 1 counter-clockwise; 29 and no move when it
// comes out with no step.
void SimulateSemicircleArc(int16_t direction, int32_t mx, int32_t my, int32_t tx, int32_t ty, int16_t& err);

// Steps of the record handlers' own arcs are table units: the stepping values
// are 1.0 while one lives, and what they were afterwards.
class SimUnitSteps {
 public:
  SimUnitSteps();
  ~SimUnitSteps();
  SimUnitSteps(const SimUnitSteps&) = delete;
  SimUnitSteps& operator=(const SimUnitSteps&) = delete;

 private:
  std::array<float, 4> kept_;
};

// The step values of an arc from its centre offset (i, j) = centre - start,
// its sweep in radians (CalcVectorAngle frame), radius and steps per quarter
// circle: the quadrant start d, e, the error term g and the step count n.
struct SimArcSteps {
  int32_t d = 0, e = 0, g = 0, n = 0;
};
SimArcSteps ComputeSimArcSteps(int32_t i, int32_t j, float sweep, int32_t radius, int32_t quarterSteps, bool ccw);
// Sweep from the start to the end, both seen from the centre; a sweep of 0 is
// the full circle.
float SimArcSweep(int32_t startX, int32_t startY, int32_t endX, int32_t endY, bool ccw);
