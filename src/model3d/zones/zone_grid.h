// Display grids of plastic zones for the surface 3D view.
//
// Rectangular zones: every section is traced into a row of straight pieces
// and resampled into the same number n of equal chords, measured along the
// row itself, so sample j of every section lies at the fraction j/n of that
// section's length. Cross line j joins sample j of all sections by linear
// interpolation at evenly spaced stations across the zone. A zone with one
// section is extruded to its far edge.
//
// Circular zones: the one profile is resampled the same way and turned about
// the vertical axis in 72 steps of 5 degrees; equal samples form closed rings.
//
// Both write the grid globals of surface_state.h, centre the grid, set the
// view scale and project it. A failed build leaves gSurfaceSectionLinesLast
// and gSurfaceGridLinesLast at -1.
#pragma once
#include <cstdint>

#include "model3d/zones/profile_trace.h"

// Largest grid a build makes (points across times points along).
constexpr int64_t kMaxSurfaceGridPoints = 2000000;

// The row of entry into lastChord + 1 chords of equal length along it.
void ResampleProfileRow(int32_t lastEntry, int32_t entry, int32_t lastChord, double length, const ProfileArray& rows,
                        int32_t lastSegment, ProfileRow& chords, int32_t& chordCount);

void CalcRectZoneGrid(int32_t zoneId);
void CalcCircleZoneGrid(int32_t zoneId);
// The build by the type of gCurrentZoneElement (31 or 32); other types
// leave no grid.
void CalcCurrentZoneGrid();
