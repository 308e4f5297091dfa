// Turn-milling path points and what all turn-milling paths share: moving a
// path, clamping it with height bands, mirroring y for the rotary-axis mode,
// positioning the rotary axis and emitting a path as program records.
#pragma once
#include <cstdint>
#include <vector>

// Orientation of the rotation axis.
constexpr int16_t kTurnAlongX = 0, kTurnAlongY = 1;

// ResetModel3dState (model3d/state.h) puts them back as at program start.
// The rotary axis as the settings give it: the active scale (one axis unit is
// scale / 100 degrees) and the mode (5 turns models along Y over and negates
// their y). The controller link's speed value feeds the rotary positioning.
inline float gUAxisScale = 1.0f;
inline int16_t gUAxisMode = 0;
inline int16_t gZarnSpeedValue = 0;

struct StlPathPoint {
  int32_t x = 0, y = 0, z = 0, u = 0;
  int16_t command = 0;   // 0 rapid, 1 feed move
  int16_t axisMask = 0;  // 1 X, 2 Y, 4 Z, 8 U and their sums
};
using StlPath = std::vector<StlPathPoint>;

// Heights from the stock top (0) downwards; kind 0 raise to at least, 1 lower
// to at most, 2 set to the height.
struct HeightBand {
  int32_t from = 0, to = 0;
  int32_t height = 0;
  int16_t kind = 0;
};

// Axis units of one full turn: Int(360 / scale + 0.5) x 100.
int32_t RevolutionUnits();
void OffsetPathPoints(StlPath& path, int32_t dx, int32_t dy, int32_t dz);
int32_t MirrorYForUAxisMode(int32_t value, int16_t orientation);
// Points strictly between a band's from and to (x or y by the orientation).
void ApplyHeightBandsToPath(StlPath& path, const std::vector<HeightBand>& bands, int16_t orientation);
// A rapid to U = u at half the controller speed value; the technology's feed
// is in force again afterwards.
void AppendUAxisPosition(int32_t u, int16_t& error);
// Every point as a record (y mirrored, Z = -z); stops at the first error.
void EmitPathPoints(const StlPath& path, int32_t feed, int16_t orientation, int16_t& error);
