// Sections of the STL zone on show in the OpenGL model view. Both commands
// first take the view's orientation as the zone's machining position (the
// zone element in the drawing is replaced by the updated copy, the old one
// stays deleted for undo) and prepare a positioned working copy of the
// model; the user command then asks for one cutting height, the predefined
// one cuts at three fixed heights at once.
#pragma once
#include <array>

enum class ViewSectionResult { Done, StoreFull };

// The common preparation for the view angles (degrees): the zone's position
// angles become WrapDegrees360(360 - view angle), its three scale factors
// its X factor, its size the turned box; the zone element is replaced when
// the element store has room (else the store-full message, StoreFull). Then
// a fresh working copy in that position, its box starting at x = y = 0 with
// its top at z = 0, its Z range in gStlCutZMin / gStlCutZMax.
ViewSectionResult PrepareViewSectionCopy(float viewAngleX, float viewAngleY, float viewAngleZ);

// The three cutting heights of the predefined section, in cutting order: one
// tenth of the model's height above its foot, the middle, one tenth below
// its top.
std::array<float, 3> PredefinedSectionHeights(float zMin, float zMax);

// The preparation, then the cuts at the three predefined heights in order
// (also when the store was full: each refused element is reported), and
// the new elements painted.
ViewSectionResult RunPredefinedViewSection(float viewAngleX, float viewAngleY, float viewAngleZ);
