// Height correction of 3D polylines (types 52 and 53): the picked vertex
// gets a typed height, and the change is spread over the run by plan length
// as the chosen mode says, or every point's height comes from the profile
// editor. The run is rewritten whole (copies at the end of the store, the
// old records deleted since the undo point).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "cam/geometry/polyline_heights.h"

// The run of a picked record: records first..last, points P0..Pn (P0 the
// first point of the first record, Pk the second point of record k), and
// the current point c.
struct PolylineRun {
  int32_t first = 0, last = 0;
  int16_t type = 0;
  std::vector<PolylineHeightPoint> points;
  int32_t current = 0;
  int32_t n() const { return last - first + 1; }
};

enum HeightCorrectionMode : int16_t {
  kCorrectPointOnly = 0,
  kCorrectFromFirst = 1,
  kCorrectToLast = 2,
  kCorrectBothSides = 3,
  kCorrectProfile = 4,
};

// The current point is the picked record's first point when that lies at
// (cursorX, cursorY), else its second point.
bool ReadPolylineRun(int32_t element, int32_t cursorX, int32_t cursorY, PolylineRun& run, int16_t& error);

// The heights z0..zn after a mode 1 to 3 with the typed height v; empty when
// the mode only sets the current point. A stretch of plan length 0 keeps the
// heights between its ends.
std::vector<int32_t> SpreadCorrection(const PolylineRun& run, int16_t mode, int32_t v);

// Sets the undo point and rewrites the run: with heights (n + 1 values)
// every record from the list, else only the records at the current point get
// v there. Stops at a full store (told once); false then.
bool RewritePolylineHeights(const PolylineRun& run, const std::vector<int32_t>& heights, int32_t v);

// The OK of the correction dialog for modes 0 to 3.
void ApplyHeightCorrection(int32_t element, int32_t cursorX, int32_t cursorY, int16_t mode, int32_t v);

// The height-profile editor's state and rules; its window paints them.
class HeightProfileEditor {
 public:
  // Loads the run holding element; false when it cannot be read.
  bool Load(int32_t element);
  // The picture's size in pixels: sets both scales and the zero line.
  void Layout(int32_t width, int32_t height);

  struct Point {
    int32_t px = 0, py = 0;
  };
  const std::vector<Point>& Pixels() const { return pixels_; }
  const std::vector<ProfilePoint>& Points() const { return points_; }
  int32_t ZeroLine() const { return zeroY_; }
  int32_t Marked() const { return marked_; }
  bool Dragging() const { return dragging_; }
  bool Typing() const { return typing_; }
  const std::string& FieldText() const { return field_; }

  void MouseMove(int32_t x, int32_t y);
  void MouseDown();
  bool StartTyping(int32_t keyCode);
  // Enter in the value field: 0, or the message 4368 outside -50..50 mm.
  int32_t EnterValue(const std::string& text);
  bool CanClose() const { return !dragging_; }
  // The edited heights, one per point.
  std::vector<int32_t> Heights() const;
  int32_t element() const { return element_; }

 private:
  void PlacePixel(size_t i);
  void ShowPointerHeight(int32_t y);

  int32_t element_ = 0;
  std::vector<ProfilePoint> points_;
  std::vector<Point> pixels_;
  float total_ = 0;
  float scaleX_ = 1, scaleY_ = 1;
  int32_t zeroY_ = 0;
  int32_t marked_ = -1;
  bool dragging_ = false;
  bool typing_ = false;
  int32_t previousY_ = -1;
  double fieldValue_ = 0;
  std::string field_;
};
