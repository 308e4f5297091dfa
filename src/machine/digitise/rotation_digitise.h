// Digitising of a part on the rotary U axis: lines along the rotary axis,
// one per angle step over a full turn, saved as a closed STL surface. Two
// variants: probe-guarded steps with a retract that follows the surface, or
// a lift to the safety plane after every point. Work coordinates, 1/100 mm,
// angles 1/100 degree; err 0 or the error that ended the scan (173 no whole
// step, 19 parameters that give no scan).
#pragma once
#include <cstdint>

// The angle step made a divisor of the full turn and a multiple of the U
// increment; inc the U increments per step. False when no such step is
// found near it or it is below one increment.
bool NormaliseRotationAngleStep(int32_t& step, int32_t& inc);

void DigitiseRotationWithRetract(int32_t startX, int32_t startY, int32_t angleStep, int32_t lengthX,
                                 int32_t lengthY, int32_t safety, int32_t retractUp, int32_t retractDown,
                                 int32_t resolutionX, int32_t resolutionY, int16_t& axisFlag, int16_t& err);
void DigitiseRotationWithSafetyLift(int32_t startX, int32_t startY, int32_t angleStep, int32_t lengthX,
                                    int32_t lengthY, int32_t safety, int32_t resolutionX, int32_t resolutionY,
                                    int16_t& axisFlag, int16_t& err);
