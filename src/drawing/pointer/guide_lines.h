// The guide lines of the model commands: a horizontal line at the pointer for
// a new section, a vertical one for a new rotation axis in the lathe view, and
// the two height limit lines "unten" and "oben" of the section interpolation.
// Each draws in gRubberBandColor with the frame's pen (XOR while tracking);
// the limit lines also set their stored position and paint their label in
// the colour given (the background colour paints an old label over).
#pragma once
#include <cstdint>

void DrawModelHorizontalGuide(int32_t y);
void DrawModelVerticalGuide(int32_t x);
void DrawModelLowerLimitLine(int32_t y, int32_t labelColour);
void DrawModelUpperLimitLine(int32_t y, int32_t labelColour);
// The lower line to y, the upper one by the opposite amount (the sum stays).
void DrawModelLimitLinesSymmetric(int32_t y, int32_t labelColour);
// Both lines by the same amount (the distance stays).
void DrawModelLimitLinesShifted(int32_t y, int32_t labelColour);
