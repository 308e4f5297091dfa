// Heights of 3D polylines by plan length (the length in x and y only): a
// linear ramp over a run, over a stretch of a point list, and the running
// plan length of a polyline or of the curve through its points.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

// A point of the 3D polyline input, 1/100 mm.
struct PolylineHeightPoint {
  int32_t x = 0;
  int32_t y = 0;
  int32_t z = 0;
};

// A point of the height-profile editor: its own 8 leading bytes, the point
// (1/100 mm) and the running plan length (1/100 mm).
struct ProfilePoint {
  std::array<uint8_t, 8> lead{};
  int32_t x = 0;
  int32_t y = 0;
  int32_t z = 0;
  float length = 0;
};

// Sets the undo point and replaces the run holding element by a 3D polyline
// (3D interpolation for an interpolation curve, else 3D polygon) whose height
// rises linearly with the plan length from zStart to zEnd (1/100 mm). A
// refused append rolls the drawing back (error -1).
void SetPolylineHeightRamp(int32_t element, int32_t zStart, int32_t zEnd, int16_t& error);
// Heights of points first .. last by running plan length.
void SpreadHeightAlongPoints(int32_t first, int32_t last, int32_t zStart, int32_t zEnd,
                             std::vector<PolylineHeightPoint>& points);
// Total plan length of points 0 .. n (kind 52 straight, other kinds along
// their curve), the running lengths written into the points; 0 when nothing
// was measured (above 32,000 segments, or a curve refused).
float GetPolylinePlanLength(int16_t kind, int32_t n, std::vector<ProfilePoint>& points);
