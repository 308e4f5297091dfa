// Digitising of a roughly round figure about a given centre (machine
// coordinates, 1/100 mm): the edge is sought in a direction, then walked
// once clockwise with tangential steps, a radial retract after every contact
// and an approach to the centre while free. Every contact becomes a vertex
// of the drawing's polygon command.
#pragma once
#include <cstdint>

void DigitiseCircleFigure(int32_t centreX, int32_t& centreY, float feed, int16_t& err);

// The polar angle of (x, y) about the centre, 0 <= degrees < 360; left as it
// is at the centre itself.
void PolarAngleDegrees(double& degrees, double& radians, double cx, double cy, double x, double y);
// The point one step clockwise along the tangent; unchanged at the centre.
void TangentStepTarget(int32_t& tx, int32_t& ty, int32_t x, int32_t y, int32_t cx, int32_t cy, int32_t step);
// Clockwise steps count positive, also across 0 degrees.
double SweptAngleDelta(double previous, double current);
