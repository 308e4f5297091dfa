// Turning a point about the drawing's centre of rotation (gRotateCentreX,
// gRotateCentreY): the rotate and polar-copy commands, the zone routines and
// the section window all turn their points with it.
#pragma once
#include <cstdint>

// Turns (x, y) (1/100 mm) by angle (radians, counterclockwise) about the
// centre of rotation. The offsets, cosine and sine are singles; the products
// and their sum are formed in double and rounded half to even.
void RotatePointAboutCentre(int32_t& x, int32_t& y, float angle);
