// Step-coded arcs: an arc or full circle as the controller cuts it in one
// interpolated move, in whole axis steps of its plane.
#pragma once
#include <array>
#include <cstdint>

// The record values of one step-coded arc. codes: [0] code (2 clockwise,
// 3 counter-clockwise) at byte 12, [1] axis pattern at byte 4, [2] feed code
// at byte 14, [3] start pattern at byte 16. values: start coordinates su, sv
// in steps (X, Y), radius in steps (Z), start of the step error term (U),
// steps of the whole arc (byte 44), 0 (byte 48).
struct ArcCodes {
  std::array<int16_t, 4> codes{};
  std::array<int32_t, 6> values{};
};

// The axes of an arc plane by their 2-bit numbers (A, B, C) and its step
// size in program units per controller step.
struct ArcPlane {
  int16_t a = 0, b = 1, c = 2;
  float step = 1.0f;
};

// The one encoder of all planes. direction 1 clockwise, else
// counter-clockwise; sweep in radians (a full circle 6.283185), on return the
// remainder within -pi/4 .. pi/4; (x, y) the vector from the arc's start to
// its centre in program units. A vector that rounds to 0 steps has no arc:
// callers test StartVectorInSteps first.
void EncodeArcInPlane(const ArcPlane& plane, int16_t direction, float& sweep, int32_t x, int32_t y, ArcCodes& out);
// True when (x, y) gives a start vector of at least one step in the plane.
bool StartVectorInSteps(const ArcPlane& plane, int32_t x, int32_t y);

// The X/Y plane: step gAxisFactorX, axes (0, 1, 2).
ArcPlane ArcPlaneXY();
// The turning plane X/Z: step the larger of the X and Z factors, axes (0, 2, 1).
ArcPlane ArcPlaneXZ();
// The turning plane Y/Z (the turning axis along the machine's Y): step the
// larger of the Y and Z factors, axes (1, 2, 0).
ArcPlane ArcPlaneYZ();

void EncodeArcOctants(int16_t direction, float& sweep, int32_t x, int32_t y, ArcCodes& out, int16_t& error);
void EncodeArcOctantsXZ(int16_t direction, float& sweep, int32_t x, int32_t y, ArcCodes& out, int16_t& error);
void EncodeArcOctantsYZ(int16_t direction, float& sweep, int32_t x, int32_t y, ArcCodes& out, int16_t& error);

struct ProgramRecord;
// Copies the encoder's outputs into an arc record (code, mask, feed code,
// start pattern, X .. byte 48).
void CopyArcCodes(const ArcCodes& arc, ProgramRecord& rec);
