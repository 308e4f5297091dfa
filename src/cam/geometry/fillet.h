// Fillets and chamfers at the corners of a segment list: every corner where
// two straight segments meet gets an arc of the radius (or a bevel line of
// the length), corners at arcs stay sharp. The rounding commands of a whole
// contour and of two picked lines share it.
#pragma once
#include <cstdint>
#include <vector>

#include "cam/toolpaths/path_segment.h"

constexpr int16_t kFilletModeRound = -1;
constexpr int16_t kFilletModeChamfer = 0;
constexpr int16_t kErrFilletMisfit = 159;
constexpr int16_t kErrChamferMisfit = 160;

// Rounds (mode -1, value the radius) or chamfers (mode 0, value the bevel
// length) list 0 .. last, 1/100 mm; a closed list (first start equal to last
// end) also at its closing corner. On success list and last are replaced;
// when a corner cannot take the value, or the two corners of one line would
// need more than its length, the list stays as it was and error is 159
// (round) or 160 (chamfer).
void FilletBetweenElements(std::vector<PathSegmentRecord>& list, int32_t& last, int16_t mode, int32_t value,
                           int16_t& error);

// The helpers, single precision, angles in [0, 2 pi):
// direction from the first point to the second (0 for equal points),
float DirectionAngleRad(float x1, float y1, float x2, float y2);
// the unsigned angle between two directions (0 .. pi; exactly opposite is 0),
float AngleBetweenDirections(float a1, float a2);
// cosine and sine by quarter turns (0 outside [0, 2 pi]),
float CosByQuadrant(float a);
float SinByQuadrant(float a);
// and whole tenths of a millimetre, halves up: 10 * trunc((v + 5) / 10).
int32_t QuantiseToTenth(int32_t v);
