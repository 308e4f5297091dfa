// Chord polygons of arcs, circles and axis-parallel ellipses, and the angle
// functions on the grids they use. The chord step comes from a chord height
// of 0.01 mm and is snapped to a divisor of 45 degrees, so arc points lie on a
// fixed angular grid and a full circle always closes exactly. The machine
// side (cycles, streamer, simulation) and the dissolve command share them.
#pragma once
#include <cstdint>
#include <vector>

// One point of a chord polygon, 1/100 mm.
struct ChordPointRecord {
  int32_t x = 0;
  int32_t y = 0;
  bool operator==(const ChordPointRecord&) const = default;
};

// The active chord settings (the "Arc" settings key holds the edited copies:
// fixed step in tenths of a degree, chord tolerance in 1/100 mm, fixed-step
// switch). Every arc and circle computation forces tolerance 1 and switch 0.
inline int16_t gChordFixedStep = 50;
inline int16_t gChordTolerance = 10;
inline int16_t gChordFixedStepOn = -1;
void ResetChordSettings();

// Direction of (dx, dy) in hundredths of a degree, 0 .. 35999 (0 along +x,
// 9000 along +y); the null vector gives 0.
int32_t GetAngleHundredthDeg(int32_t dx, int32_t dy);
// The same in tenths of a degree, 0 .. 3599.
int16_t GetAngleTenthDeg(int32_t dx, int32_t dy);
// Tenths of a degree to radians (single): wrapped once into 0 .. 3600, the
// quarter turns exact.
float TenthDegreesToRadians(int16_t angle);
// Chord angle step in tenths of a degree for radius (1/100 mm) and the active
// gChordTolerance: a divisor of 450 from 1 to 450.
int16_t GetArcChordStepTenthDeg(float radius);
// The same for a chord tolerance given by the caller; no setting changes.
int16_t GetArcChordStepTenthDeg(float radius, int16_t tolerance);

// direction -1: counterclockwise from P1 to P2, 0: clockwise. points(0) = P1,
// points(last) = P2; points between on whole multiples of the step.
void ArcToChordPoints(int32_t x1, int32_t y1, int32_t cx, int32_t cy, int32_t x2, int32_t y2, int16_t direction,
                      std::vector<ChordPointRecord>& points);
// The same points for the caller's chord tolerance, leaving the chord
// settings as they are (the surface model's profile tracing).
void ArcToChordPointsAtTolerance(int32_t x1, int32_t y1, int32_t cx, int32_t cy, int32_t x2, int32_t y2,
                                 int16_t direction, int16_t tolerance, std::vector<ChordPointRecord>& points);
// Full circle from P0 about C: 9 to 3601 points, first and last exactly P0.
void CircleToChordPoints(int32_t x0, int32_t y0, int32_t cx, int32_t cy, int16_t direction,
                         std::vector<ChordPointRecord>& points);
// Full ellipse about C with semi-axes |x1 - cx|, |y1 - cy|: 73 points from the
// vertex on the positive x side back to it; direction 0 counterclockwise,
// any other value clockwise.
void EllipseToChordPoints(int32_t x1, int32_t y1, int32_t cx, int32_t cy, int16_t direction,
                          std::vector<ChordPointRecord>& points);
