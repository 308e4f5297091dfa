// The tool-path 3D view's model: the distinct points of a simulated run, its
// segments, its moves in program order, the box, and the view state that the
// window, the redraw and the printout share. The simulation fills it while a
// "Tisch mit 3D-Ansicht" run translates the program list and prepares it once
// after the run; the lists live until the view window closes.
#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

// Coordinates in 1/100 mm; the screen fields and the clip code (1 left of the
// surface, 2 right, 4 below, 8 above) are written by the projection.
struct View3DPointRecord {
  double x = 0, y = 0, z = 0;
  int32_t screenX = 0, screenY = 0;
  int16_t clipCode = 0;
};

// kind -2 frame edge, -1 zero-point entry or line, 0 rapid, 1 feed.
struct View3DSegmentRecord {
  int16_t kind = 0;
  int32_t fromPoint = 0, toPoint = 0;
};

// kind 0 rapid line, 1 feed line, 2 chord of an arc; remapped -1 once
// segment indexes gV3Segments; chord 1..n within its arc, 0 for lines.
struct View3DMoveRecord {
  int16_t kind = 0;
  int16_t remapped = 0;
  int32_t segment = 0;
  int32_t chord = 0;
};

// ResetView3dState (view3d/state.h) puts them back as at program start.
inline std::vector<View3DPointRecord> gV3Points;
inline int32_t gV3PointLast = -1;
inline std::vector<View3DSegmentRecord> gV3RawSegments;
inline std::vector<View3DMoveRecord> gV3Moves;
inline int32_t gV3MoveLast = -1;
inline std::vector<int32_t> gV3ZeroIdx, gV3RapidIdx, gV3FeedIdx;

inline std::vector<View3DSegmentRecord> gV3Segments;
inline int32_t gV3ZeroFirst = 0, gV3ZeroLast = -1, gV3RapidFirst = 0, gV3RapidLast = -1;
inline int32_t gV3FeedFirst = 0, gV3FeedLast = -1, gV3FrameFirst = 0, gV3FrameLast = -1;

inline double gV3MinX = 0, gV3MaxX = 0, gV3MinY = 0, gV3MaxY = 0, gV3MinZ = 0, gV3MaxZ = 0;
inline double gV3Extent = 0, gV3Scale = 1;
inline int32_t gV3CentreX = 0, gV3CentreY = 0;

inline int16_t gV3AngleX = 345, gV3AngleY = 0, gV3AngleZ = 15, gV3AngleStep = 5;
inline double gV3Zoom[3] = {1, 1, 1};
inline double gV3ScrollX = 0, gV3ScrollY = 0, gV3PanX = 0, gV3PanY = 0;
inline int16_t gV3ShowFlags = 15;  // 1 feed, 2 rapid, 4 zero points, 8 frame
inline int16_t gV3Buffer = 0;
inline int16_t gV3StepMode = 0;  // 0 off, 1..4
inline int32_t gV3StepPos = 0;
inline int16_t gV3StepForward = -1;

// The simulation's wait flag: 0 while it waits for the view, -1 once the
// view window closed.
inline int16_t gSimWaitReply = 0;

// Empties every list (the start of a recording run, and the release after
// the view closed).
void ClearView3DModel();

// The index of (x, y, z): with search an exactly equal point among the newest
// 1001 is found, else the point is appended and the box widened.
int32_t FindOrAddView3DPoint(double x, double y, double z, bool search);
// One arc in the XY plane at height z as chords on the absolute grid of the
// chord step: raw feed segments and one move per chord.
void AddView3DArcMove(bool ccw, int32_t startX, int32_t startY, int32_t centreX, int32_t centreY, int32_t endX,
                      int32_t endY, int32_t z);
// The fill calls of a run: the zero point at the run's start, a straight
// move (rapid when feed is false).
void AddView3DZeroPoint(double x, double y, double z);
void AddView3DLineMove(bool feed, double x0, double y0, double z0, double x1, double y1, double z1);

// The chord step in 1/10 degree: the largest divisor of 450 not above the
// angle whose chord has a sagitta of 2/100 mm.
int16_t ArcChordStepTenthDeg(double radius);

// Resets angles, step, pan and zoom.
void InitView3D();
// The range of moves of the arc whose chord is the move at index.
void GetView3DArcGroup(int32_t index, int32_t& first, int32_t& last);

// After the run: the segment list in its four ranges (three lines through
// the box per zero point, rapids, feeds, twelve frame edges), the moves
// remapped to it, the scale for a picture of width × height, the points
// centred on the box with z reversed, and the start of the single step.
void PrepareView3DModel(double width, double height);
