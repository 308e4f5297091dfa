// Stamp machining ("Invers" technologies, keys 10000 and above): the tool
// clears the background inside an upright rectangle drawn around the shapes
// of the technology's layer, along parallel fill lines in a zig-zag, and is
// lifted over the inside of every shape, so the shapes stay standing.
//
// Four stages: the frame is found and checked against the tool; the shapes
// of the layer that reach into the frame are marked; every marked shape
// stores the points where its outline crosses the fill lines in the crossing
// store (one emitter per element type); the fill lines are walked and their
// moves written, once for all depths.
#pragma once
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/records/element_record.h"
#include "core/stores/paged_store.h"
#include "platform/curve_point.h"

// ---- Errors ----
constexpr int16_t kStampErrNoTool = 77;
constexpr int16_t kStampErrFrameTooSmall = 78;
constexpr int16_t kStampErrOpenRun = 103;
constexpr int16_t kStampErrNoFrame = 104;
constexpr int16_t kStampErrCrossings = 105;
constexpr int16_t kStampErrFrameNotUpright = 113;

// Element states while the linker runs: a shape of the stamp being linked;
// a free element (the linker's candidate); one that is done.
constexpr int16_t kStampMember = 3;
constexpr int16_t kStampFree = 2;
constexpr int16_t kStampDone = 0;

// ResetToolpathState (cam/toolpaths/state.h) puts the stamp's globals back as at program start.
// ---- Frame and fill grid ----
// The frame's edges: drawing units while the frame is found and the shapes
// are marked, scaled units (times the drawing scale, rounded half to even)
// from the crossings on.
inline int32_t gStampXMin = 0, gStampXMax = 0, gStampYMin = 0, gStampYMax = 0;
// -1: the fill lines run along X (constant y); 0: along Y (constant x).
inline int16_t gStampFillAlongX = -1;

// The tool radius in 1/100 mm and the spacing of the fill lines: one tool
// diameter less 0.60 mm of overlap, never less than the radius.
int32_t StampToolRadius();
int32_t StampLineSpacing();
// A drawing coordinate in scaled units.
int32_t ScaleStampCoordinate(int32_t v);
// The scan range of the fill lines (lower and upper edge across them) and the
// frame along them.
void StampScanRange(int32_t& lo, int32_t& hi);
void StampValueRange(int32_t& lo, int32_t& hi);
// The fill lines: lo + s, lo + 2s, ... below hi.
std::vector<int32_t> StampFillLines();

// ---- Crossing store ----
struct StampCrossingRecord {
  static constexpr int32_t kSize = 8;
  int32_t x = 0;
  int32_t y = 0;
  template <class Self, class F>
  static void Fields(Self& r, F&& f) {
    f(r.x);
    f(r.y);
  }
};

// One crossing of the outline being worked on with one fill line.
struct LineCrossingRecord {
  int32_t value = 0;      // along the line
  int16_t direction = 0;  // -1, 0, +1 across the lines
};

// The most records a crossing block holds (lowered by tests so that small
// stamps already cross blocks).
inline int32_t gCrossingBlockLimit = 16384;
inline PagedStore<StampCrossingRecord> gCrossingStore;
// The next free crossing index; the store holds 1 .. gCrossingCount - 1.
inline int32_t gCrossingCount = 1;

// Opens an empty store with its file in the process's private folder; false
// (nothing left behind) when the file cannot be made or written.
bool OpenCrossingStore();
// The slot of the index in the block it makes current; status 0 after a block
// change, -1 when the block could not be brought or made (the store stays on
// the block it had), untouched inside the current block.
void SeekCrossingRecord(int32_t index, int16_t& slot, int16_t& block, int16_t& status);
// Appends (x, y) at gCrossingCount: 105 when the store cannot take it, 126 on
// the user's stop request; nothing is stored on an error.
void AddStampCrossing(int32_t x, int32_t y, int16_t& error);
// Closes and deletes the file; harmless when closed.
void CloseCrossingStore();
// Calls visit(x, y) for the crossings 1 .. gCrossingCount - 1 in order, a
// block at a time; false when a block could not be read.
template <class F>
bool ForEachStampCrossing(F&& visit) {
  const int32_t b = gCrossingStore.blockLength;
  for (int32_t first = 1; first < gCrossingCount;) {
    int16_t slot = 0, block = 0, status = 0;
    SeekCrossingRecord(first, slot, block, status);
    if (status != 0) return false;
    const int32_t end = std::min<int32_t>(gCrossingCount, (first / b + 1) * b);
    for (int32_t i = first; i < end; ++i, ++slot) visit(gCrossingStore[slot].x, gCrossingStore[slot].y);
    first = end;
  }
  return true;
}

// Ascending in place; equal values keep their order.
void SortCrossingCoordinates(std::vector<int32_t>& values);
void SortLineCrossings(std::vector<LineCrossingRecord>& entries);

// ---- Frame and shapes ----
// The frame: the first live, free rectangle whose first point, else whose
// opposite corner, lies on (gLinkPosX, gLinkPosY); sets the four edges in
// drawing units. 104 none, 113 not upright.
void FindStampFrame(int32_t& frame, int16_t& error);
// Marks the free shapes of gLinkLayer that belong to the stamp.
void MarkStampElements(int32_t frame, int16_t& error);
// -1 when a segment of the curve of the run first .. last is not trivially
// outside the frame, else 0.
void CurveTouchesStampFrame(int32_t first, int32_t last, int16_t& flag, int16_t& error);
// The control points of a curve run (the first point of each record, then
// the last record's second point) and its kind (the last record's type);
// false on a store error.
bool StampCurveControlPoints(int32_t first, int32_t last, std::vector<CurvePoint>& points, int16_t& kind,
                             int16_t& error);
// The curve's points 0 .. m; false when there are none to compute.
bool StampCurvePoints(const std::vector<CurvePoint>& control, int16_t kind, std::vector<CurvePoint>& out);
// The corners of a single-line stroke text's box.
void GetStrokeTextBoxCorners(const ElementRecord& e, int32_t (&x)[4], int32_t (&y)[4]);

// ---- Emitters ----
// Whether t lies on the counter-clockwise sweep from a to b.
bool IsAngleInArc(float a, float b, float t);
// The crossing of one segment (scaled ends) with fill line t, appended to the
// line's buffer; 105 past 32,768 entries.
void AddSegmentLineCrossing(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t t,
                            std::vector<LineCrossingRecord>& buffer, int16_t& error);
// The reduction of a closed outline's crossings on line t, then the store.
void EmitReducedLineCrossings(std::vector<LineCrossingRecord>& buffer, int32_t t, int16_t& error);
// Stores (value, t) or (t, value) as the lines run.
void AddStampLinePoint(int32_t value, int32_t t, int16_t& error);

void AddLineStampCrossings(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int16_t& error);
void AddCircleStampCrossings(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int16_t& error);
void AddArcStampCrossings(int32_t x1, int32_t y1, int32_t x2, int32_t y2, float a, float b, int16_t& error);
void AddPolygonStampCrossings(int32_t first, int32_t last, int16_t& error);
void AddCurveStampCrossings(int32_t first, int32_t last, int16_t& error);
void AddEllipseStampCrossings(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int16_t& error);
void AddRectangleStampCrossings(const ElementRecord& e, int16_t& error);
void AddSlotStampCrossings(const ElementRecord& e, int16_t& error);

// Texts: the text is as stored (converted to the OEM code page here).
void AddStrokeTextStampCrossings(int32_t x, int32_t y, const std::string& text, int16_t font, float angle,
                                 float slant, int32_t height, int16_t spacing, int16_t mirror, int16_t& error);
void AddStrokeTextLineStampCrossings(int32_t x, int32_t y, int32_t gap, const std::string& oemText, int16_t font,
                                     float angle, float slant, int32_t height, int16_t spacing, int16_t mirror,
                                     int16_t& error);
void AddMultiLineTextStampCrossings(const ElementRecord& e, int16_t& error);
void AddRtfTextStampCrossings(const ElementRecord& e, int16_t& error);

// ---- The technology ----
// Machines the current stamp technology (the linker's current-technology
// globals set); leaves the linker's position on the fill's start point.
void LinkStampTechnology(int16_t& error);
// The fill of stage 4 alone, from the stored crossings: the fill start at
// (startX, startY) (program units), the lines, the fill end. Exposed for the
// bench.
void WriteStampFill(int32_t startX, int32_t startY, int16_t& error);
