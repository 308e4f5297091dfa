// The free curve of the section interpolation: per section of the model its
// place along the model and the upper and lower end of the height range the
// start section's drawing is fitted to, as a side view the user edits by
// dragging points or typing heights. This is the editor's state and rules;
// its window paints them.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// One row of the curve table. Row 0 is the start section (the reference);
// row p belongs to position p of gModelSectionList.
struct FreeCurveRow {
  int32_t x = 0;        // picture x of the section line, without the 20-pixel margin
  int32_t upper = 0;    // 1/100 pixel
  int32_t lower = 0;    // 1/100 pixel
  int32_t element = 0;  // the section element
  int16_t section = 0;  // its section number (for the label)
};

constexpr int32_t kCurveMargin = 20;
constexpr int16_t kCurveUpper = 2;
constexpr int16_t kCurveLower = 3;

class FreeCurveEditor {
 public:
  // Pixels per millimetre of height: 32000 / the work area's height.
  float Scale() const { return scale_; }
  void SetScale(float s) { scale_ = s; }
  // The picture's height H (its window height less 4).
  void SetPictureHeight(int32_t h) { height_ = h; }
  int32_t PictureHeight() const { return height_; }

  std::vector<FreeCurveRow>& Rows() { return rows_; }
  const FreeCurveRow& Row(int32_t p) const;
  int32_t Count() const { return static_cast<int32_t>(rows_.size()) - 1; }

  // Picture position of a row's point on curve 2 (upper) or 3 (lower).
  int32_t PointX(int32_t p) const;
  int32_t PointY(int32_t p, int16_t curve) const;
  // Red for section A and for sections on the far side of A, green else;
  // after a typed value every point but A's is green.
  bool PointIsRed(int32_t p) const;
  // Whether a row's points may be moved.
  bool Movable(int32_t p) const;

  // Pointer moved to (x, y) in picture pixels. snap is set with the point
  // the system cursor should be put on.
  struct Snap {
    bool move = false;
    int32_t x = 0, y = 0;
  };
  Snap MouseMove(int32_t x, int32_t y);
  void MouseDown(int32_t x, int32_t y);
  // K or the keypad's plus while a point is dragged: true when the value
  // field takes typing now.
  bool StartTyping(int32_t keyCode);
  bool Typing() const { return typing_; }
  // Enter in the value field: 0, or the message 4368 for a height above the
  // work area (nothing changes then).
  int32_t EnterValue(const std::string& text, float workAreaHeight);
  // OK is refused while a point is held.
  bool CanClose() const { return dragRow_ == 0; }

  int32_t MarkedRow() const { return markedRow_; }
  int16_t MarkedCurve() const { return markedCurve_; }
  int32_t DraggedRow() const { return dragRow_; }
  int32_t DragY() const { return lastY_; }
  const std::string& FieldText() const { return field_; }
  bool AllGreen() const { return allGreen_; }
  int16_t Reversed() const { return reversed_; }
  void SetReversed(int16_t r) { reversed_ = r; }

 private:
  void Store(double mm);
  bool Near(int32_t x, int32_t y, int32_t p, int16_t curve) const;
  int32_t& Value(int32_t p, int16_t curve);

  std::vector<FreeCurveRow> rows_{1};
  float scale_ = 1;
  int32_t height_ = 0;
  int16_t reversed_ = 0;
  int32_t markedRow_ = 0;
  int16_t markedCurve_ = kCurveUpper;
  int32_t dragRow_ = 0;
  int32_t snapX_ = -1, snapY_ = -1;
  int32_t lastY_ = 0;
  double fieldValue_ = 0;
  std::string field_;
  bool typing_ = false;
  bool allGreen_ = false;
};

// Fills the editor's table from the model's sections and their drawings,
// with source as the start section.
void DrawInterpolationCurve(int16_t source, FreeCurveEditor& editor, int16_t& error);
