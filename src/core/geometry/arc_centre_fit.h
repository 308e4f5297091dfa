// The centre of an arc through a start S and an end E for a wanted centre C:
// the one rule that the arc command, the reshaping of an arc and the arc
// rubber bands share. A C at equal distance from S and E (within 2
// hundredths) stays; otherwise the centre moves onto the perpendicular
// bisector of the chord, on C's side, at C's distance from S - or onto the
// chord's middle when half the chord is at least that distance.
#pragma once
#include <cstdint>

// How the square of the start radius is formed under the root: as a single
// (the stored arcs), or exactly from the integer radius (the band that moves
// the centre).
enum class ArcRadiusSquare : uint8_t { kSingle, kInteger };

// cx, cy: in the wanted centre, out the fitted one (1/100 mm).
void FitArcCentre(int32_t sx, int32_t sy, int32_t ex, int32_t ey, int32_t& cx, int32_t& cy,
                  ArcRadiusSquare square = ArcRadiusSquare::kSingle);
