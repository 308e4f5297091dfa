// The tool-path record of the 3D view: points (with their box), moves, the
// draw order and the index lists by kind, filled by the simulated moves of a
// "Tisch mit 3D-Ansicht" run; and the line list handed to the 3D view after
// the run (path crosses, rapid moves, feed moves, the box edges).
#pragma once
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

// A point in table units (absolute simulated position, Z downwards).
struct View3DPoint {
  double x = 0, y = 0, z = 0;
};

// kind -2 box edge, -1 path-start marker, 0 rapid, 1 feed; from and to are
// point indices.
struct View3DMove {
  int16_t kind = 0;
  int32_t from = 0, to = 0;
};

// kind 0 rapid line, 1 feed line, 2 arc chord; remapped once the move index
// names a line of the hand-over; chord 0 for lines.
struct View3DDrawEntry {
  int16_t kind = 0;
  int16_t remapped = 0;
  int32_t move = 0;
  int32_t chord = 0;
};

struct View3DRecording {
  std::vector<View3DPoint> points;
  double minX = 0, minY = 0, minZ = 0, maxX = 0, maxY = 0, maxZ = 0;
  std::vector<View3DMove> moves;
  std::vector<View3DDrawEntry> draw;
  std::vector<int32_t> pathStarts, rapidMoves, feedMoves;
  // Newest index of every point, for the search among the newest entries.
  struct Key {
    double x, y, z;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  std::unordered_map<Key, int32_t, KeyHash> newest;
};

// What the hand-over gives the 3D view: the lines, the ranges of their
// groups (first, last; last < first when empty) and the view values.
struct View3DLines {
  std::vector<View3DMove> lines;
  int32_t crossFirst = 0, crossLast = -1;
  int32_t rapidFirst = 0, rapidLast = -1;
  int32_t feedFirst = 0, feedLast = -1;
  int32_t boxFirst = 0, boxLast = -1;
  double diagonal = 0, zoom = 1;
  int32_t centreX = 0, centreY = 0;
  int16_t ready = 0;
  int32_t shownLast = 0;
  int16_t bufferIndex = 0;
};

inline View3DRecording gView3D;
inline View3DLines gView3DHandOver;
inline int16_t gView3DDisplayFlags = 0;  // bit 1: start with the whole path shown

// Empties the lists for a new recording (and frees them at the run end).
void ClearView3DRecording();
// The index of (x, y, z): with search = -1 an equal point among the newest
// 1000 is found; else, or when none is, the point is appended and the box
// widened (the first point sets it).
int32_t FindOrAddView3DPoint(double x, double y, double z, int16_t search);
// The XY arc from (x0, y0) about (cx, cy) to (x1, y1) at height z as chords,
// each a feed move with a draw entry of kind 2; direction 0 clockwise, any
// other value counter-clockwise.
void AddView3DArcMove(int16_t first, int16_t direction, int32_t x0, int32_t y0, int32_t cx, int32_t cy, int32_t x1,
                      int32_t y1, int32_t z, View3DRecording& record);
// The recorders of the simulated moves.
void RecordView3DMove(int16_t kind, int32_t x0, int32_t y0, int32_t z0, int32_t x1, int32_t y1, int32_t z1);
void RecordView3DArc(int16_t direction, int32_t x0, int32_t y0, int32_t cx, int32_t cy, int32_t x1, int32_t y1,
                     int32_t z);
// One path start at (x, y, z): three markers.
void RecordView3DPathStart(int32_t x, int32_t y, int32_t z);

// The hand-over: the recording turned into gView3DHandOver for a picture of
// width × height pixels; the points centred on the box with Z turned over.
void BuildView3DLines(int32_t width, int32_t height);
double MinDoubleByValue(double a, double b);
