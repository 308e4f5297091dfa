// Digitising of a surface with the probe on Z: single sections and points
// collected in one list, and a rectangular area scanned line by line in
// serpentine order (with a safety lift after every point, or following the
// surface on controllers that can). Work coordinates, 1/100 mm; err 0 or the
// machine error that ended the run (173: no whole step).
#pragma once
#include <cstdint>

void DigitiseSingleSection(int32_t length, int32_t step, int32_t safety, int16_t axis, int16_t& err);
void DigitiseSinglePoint(int16_t& err);
void DigitiseRectangularArea(int32_t, int32_t, int32_t x0, int32_t y0, int32_t wx, int32_t wy, int32_t safety,
                             int32_t sx, int32_t sy, int16_t& err);
void DigitiseRectangularAreaFollowing(int32_t, int32_t, int32_t x0, int32_t y0, int32_t wx, int32_t wy,
                                      int32_t safety, int32_t retractUp, int32_t retractDown, int32_t sx,
                                      int32_t sy, int16_t& err);

// The positions of one serpentine line from a to b by step s with n steps:
// forward a, a + s, ... b; backward b, then down by s from a + s (n - 1).
void SerpentinePositions(int32_t a, int32_t b, int32_t s, int32_t n, bool forward, int32_t* out);
