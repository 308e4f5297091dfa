// The step-coded arc (command 34): feed and ramp of the arc for the
// connected generation, its fields repacked from the arc codes, sent and
// awaited. The newest generation runs the arc as chords instead.
#pragma once
#include <cstdint>

#include "machine/cycles/move_speed.h"

// The speed and ramp an older generation's step-coded arc of steps at feed
// (tenths of a millimetre a second) runs with, in the plane of Z or not, as
// StreamZarnPathBuffered sends it: speed the top speed, divisor the fine
// feed's, realFeed the feed it shows. Pure.
ZarnSpeedPlan PlanZarnOlderArc(ZarnGeneration gen, float feed, bool zPlane, int32_t steps);
// The steps a second such an arc runs at: its controller steps an arc step
// slower than a straight one, by the arcs' factor.
double ZarnOlderArcStepRate(const ZarnSpeedPlan& plan);

// direction: 0 or 1 (command code AND 1); axisCode: a x 16 + b x 4 + c (c the
// axis off the plane); octantCode: first x 64 + second x 16 + .. + start
// quadrant; the five values in motor steps.
void StreamZarnPathBuffered(int16_t direction, int16_t axisCode, int16_t octantCode, int32_t startA, int32_t startB,
                            int32_t radius, int32_t decision, int32_t steps, int16_t& err);
void SendZarnStepArc(int16_t code, int16_t mask, int16_t rampMode, int16_t startRate, int16_t topRate,
                     int16_t rampSteps, int16_t arcByte, int16_t directionA, int16_t directionB, int16_t divisor,
                     int32_t steps, int32_t radius, int32_t decision, int32_t startA, int32_t startB, int16_t& err);
