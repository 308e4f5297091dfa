// The drawing-primitive library: lines, arcs, circles, rectangles, text, marks
// and grid points in hundredths of a millimetre (y upward) onto a device,
// mapped to pixels by the frame set last; and the curve maths behind the
// approximation and interpolation curves. A device is one backend: the
// Qt painter backend (platform_qt) paints, the recording backend logs every call.
#pragma once
#include "platform/curve_point.h"
#include <cstdint>
#include <span>
#include <string>

// The frame of SetDrawFrame: pixel size of the target, visible window and
// scale in pixels per 1/100 mm.
struct DrawFrameMapping {
  int32_t widthPx = 0;
  int32_t heightPx = 0;
  int32_t xMin = 0;
  int32_t xMax = 0;
  int32_t yMin = 0;
  int32_t yMax = 0;
  float scale = 0;
};

// Every later primitive maps (x, y) to pixel (round((x - xMin) * scale),
// heightPx - round((y - yMin) * scale)), the difference taken in single
// precision and halves rounded to even, and clips to 0..widthPx, 0..heightPx
// (both edges inside).
void SetDrawFrame(int32_t widthPx, int32_t heightPx, int32_t xMin, int32_t xMax, int32_t yMin,
                  int32_t yMax, float scale);
const DrawFrameMapping& CurrentDrawFrame();
// Puts the frame back as at program start (all zero).
void ResetDrawFrameMapping();

void MillimeterToPixel(int32_t x, int32_t y, int32_t& px, int32_t& py);
// The inverse, rounded to whole hundredths; a zero scale gives the window's
// corner (xMin, yMin).
void PixelToMillimeter(int32_t& x, int32_t& y, int32_t px, int32_t py);
// The pixel position of a drawing point in double precision, unrounded, for
// the shapes the library builds from many points.
void MapPointExact(double x, double y, double& px, double& py);

// A dash pattern is a 16-bit mask, bit 15 first, each bit 3 pixels per unit
// of pen width, starting afresh with each call; -1 (and 0, which would hide
// the stroke altogether) draws solid. Pen widths 1 to 3 are pixels.
constexpr int16_t kSolidPattern = -1;

// A device context: what a primitive paints on. The methods carry the
// library's names and take their arguments in the library's order.
class DrawDevice {
 public:
  virtual ~DrawDevice() = default;

  // Line with dash pattern and pen width (1 to 3; 0 counts as 1).
  virtual void WinLongLineVE(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour,
                             int16_t pattern, int16_t width) = 0;
  // Thin solid line.
  virtual void WinLongLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour) = 0;
  // Axis-parallel rectangle with these two corners, thin and solid.
  virtual void WinLongLineB(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour) = 0;
  // Lines through points[0..count-1] (1/100 mm): WinLongLineVE on each
  // neighbouring pair in order, segment i (from 1) in evenColour when i is
  // even, else in colour. A device may keep the run as one stroke.
  virtual void WinLongPolylineVE(const CurvePoint* points, int32_t count, int32_t colour, int32_t evenColour,
                                 int16_t pattern, int16_t width) {
    for (int32_t i = 1; i < count; ++i)
      WinLongLineVE(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y, i % 2 == 0 ? evenColour : colour,
                    pattern, width);
  }
  // Closed outlines filled in the colour, as a letter is: counts[k] points
  // of ring k, the rings one after the other in points (1/100 mm). Where
  // rings overlap the nonzero winding rule decides, so a letter's counters
  // stay open. A device that keeps no fills draws each ring as a thin solid
  // polyline.
  virtual void FillPolyPolygon(const CurvePoint* points, const int32_t* counts, int32_t rings, int32_t colour) {
    for (int32_t k = 0; k < rings; points += counts[k], ++k)
      WinLongPolylineVE(points, counts[k], colour, colour, kSolidPattern, 1);
  }
  // As WinLongLineVE, in pixel coordinates of the target.
  virtual void WinLongLineDirect(int32_t px1, int32_t py1, int32_t px2, int32_t py2, int32_t colour,
                                 int16_t pattern, int16_t width) = 0;
  // Arc counter-clockwise from angle a to angle b (radians); equal angles,
  // or angles a whole turn apart, draw the full circle.
  virtual void WinLongArcVE(int32_t cx, int32_t cy, int32_t radius, int32_t colour, float a, float b,
                            int16_t pattern, int16_t width) = 0;
  // Circle; a non-zero ratio scales that half-axis (0 stands for 1), so it
  // draws the axis-parallel ellipse with half-axes radius * fx, radius * fy.
  virtual void WinLongCircleVE(int32_t cx, int32_t cy, int32_t radius, int32_t colour, float fx,
                               float fy, int16_t pattern, int16_t width) = 0;
  // Thin solid circle around (cx, cy).
  virtual void WinLongCircle(int32_t cx, int32_t cy, int32_t radius, int32_t colour) = 0;
  // Thin solid axis-parallel ellipse around (x1, y1) through the box corner
  // (x2, y2): half-axes |x2 - x1| and |y2 - y1|.
  virtual void WinLongEllipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour) = 0;
  // Rectangle with a corner at (x, y), side a along direction da and side b
  // along direction db (radians).
  virtual void WinLongRectVE(int32_t x, int32_t y, int32_t a, int32_t b, float da, float db,
                             int32_t colour, int16_t pattern, int16_t width) = 0;
  // Outline of a text box: (x, y) is the top left corner of the unmirrored
  // box, the width runs along the angle and the height at right angles below
  // it; mirror bit 0 turns the width back, bit 1 turns the height upward.
  virtual void WinLongRectText(int32_t x, int32_t y, int32_t w, int32_t h, float angle,
                               int16_t mirror, int32_t colour, int16_t pattern, int16_t width) = 0;
  // Point mark: an upright cross with arms of `size` pixels.
  virtual void DrawVarPointVE(int32_t x, int32_t y, int32_t colour, int16_t size) = 0;
  // Filled arrowhead with its tip at (x, y), its body running from the tip in
  // `direction` (1/100 degree), `width` across its base and `length` from the
  // tip to the base (1/100 mm, so it scales with the drawing). The painters
  // pass 250 and 750: a slim head 2.5 mm wide and 7.5 mm long, which still
  // shows some 12 pixels long on a whole-table view.
  virtual void DrawArrow(int32_t x, int32_t y, int32_t width, int32_t length, int32_t direction,
                         int32_t colour) = 0;
  // TrueType text in the device's fore colour; (x, y) is the lower left
  // corner of the unrotated text, height and position in 1/100 mm, the
  // escapement in 1/10 degree counter-clockwise; length characters of text.
  virtual void cTextOut(int32_t x, int32_t y, int32_t height, int32_t escapement,
                        const std::string& text, int32_t length, const std::string& font) = 0;
  // The same at a fixed scale (pixels per 1/100 mm) instead of the frame's.
  virtual void cTextOutFix(int32_t x, int32_t y, int32_t height, int32_t escapement,
                           const std::string& text, int32_t length, const std::string& font,
                           float scale) = 0;
  // Width and height of the text at that height, in 1/100 mm.
  virtual void GetTextSize(int32_t height, const std::string& text, int32_t length,
                           const std::string& font, int32_t& w, int32_t& h) = 0;
  // Grid points (x0 + i * step, y0 + j * step) over the visible window.
  virtual void cRasterZeichnen(int32_t x0, int32_t y0, int32_t step, int32_t reserved,
                               int16_t tall) = 0;
  // Sets one pixel of the target, whatever the drawing mode.
  virtual void SetPixel(int32_t px, int32_t py, int32_t colour) = 0;
  // Sets the pixels fromPx..toPx of row py; the same as SetPixel on each, in
  // one call for the point markers.
  virtual void SetPixelRow(int32_t fromPx, int32_t toPx, int32_t py, int32_t colour) {
    for (int32_t x = fromPx; x <= toPx; ++x) SetPixel(x, py, colour);
  }
  // The rows fromPy..toPy of such pixels, top row first.
  virtual void SetPixelBlock(int32_t fromPx, int32_t toPx, int32_t fromPy, int32_t toPy, int32_t colour) {
    for (int32_t y = fromPy; y <= toPy; ++y) SetPixelRow(fromPx, toPx, y, colour);
  }

  // ---- Picture-box calls of the table simulation (pixels, Windows colours).
  // The pixel rules live here once, on SetPixel: a filled rectangle holds both
  // corners in either order, a filled circle every pixel whose centre lies
  // within the radius, an outline rectangle the four edges of the filled one.
  // Pixels off the device are dropped by SetPixel.
  virtual void SimPointDirect(int32_t x, int32_t y, int32_t colour) { SetPixel(x, y, colour); }
  virtual void SimRectDirect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour);
  virtual void SimRectDirectF(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour);
  virtual void SimCircleDirectF(int32_t x, int32_t y, int32_t radius, int32_t colour);
  // The colour of a pixel as shown (a picture box's Point); 0 where the
  // device keeps no pixels.
  virtual int32_t SimGetPixel(int32_t x, int32_t y) {
    (void)x;
    (void)y;
    return 0;
  }
  // Cls: with AutoRedraw on both images become the back colour, with it off
  // the shown image becomes the persistent one again.
  virtual void SimCls() {}
  // AutoRedraw: while on, drawing goes into the persistent image as well.
  virtual void SimSetAutoRedraw(bool on) { (void)on; }
  // Print at (x, y): the capitals X, Y and Z from a fixed 5 by 7 pixel set,
  // (x, y) the top left of the first character cell (6 pixels wide, 10 high,
  // the capital in its rows 2 to 8, where a small system font puts it, so a
  // letter at (2, 0) leaves pixel (3, 3), the picture's background probe, as
  // it was); any other character only advances.
  virtual void SimPrint(int32_t x, int32_t y, const std::string& text, int32_t colour);
  // ScaleWidth and ScaleHeight in pixels; 0 where the device keeps no pixels.
  virtual void SimScaleSize(int32_t& width, int32_t& height) {
    width = 0;
    height = 0;
  }

  // Cell and glyph of SimPrint.
  static constexpr int32_t kSimCharWidth = 6;
  static constexpr int32_t kSimCharHeight = 10;

  // Colour of cTextOut (the picture box's fore colour).
  int32_t foreColor = 0;
};

// The library's entry points as the painters call them: a null device
// paints nothing.
inline void WinLongLineVE(DrawDevice* hdc, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                          int32_t colour, int16_t pattern, int16_t width) {
  if (hdc) hdc->WinLongLineVE(x1, y1, x2, y2, colour, pattern, width);
}
inline void WinLongPolylineVE(DrawDevice* hdc, const CurvePoint* points, int32_t count, int32_t colour,
                              int32_t evenColour, int16_t pattern, int16_t width) {
  if (hdc) hdc->WinLongPolylineVE(points, count, colour, evenColour, pattern, width);
}
inline void WinLongLine(DrawDevice* hdc, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                        int32_t colour) {
  if (hdc) hdc->WinLongLine(x1, y1, x2, y2, colour);
}
inline void WinLongLineB(DrawDevice* hdc, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                         int32_t colour) {
  if (hdc) hdc->WinLongLineB(x1, y1, x2, y2, colour);
}
inline void WinLongLineDirect(DrawDevice* hdc, int32_t px1, int32_t py1, int32_t px2, int32_t py2,
                              int32_t colour, int16_t pattern, int16_t width) {
  if (hdc) hdc->WinLongLineDirect(px1, py1, px2, py2, colour, pattern, width);
}
inline void WinLongArcVE(DrawDevice* hdc, int32_t cx, int32_t cy, int32_t radius, int32_t colour,
                         float a, float b, int16_t pattern, int16_t width) {
  if (hdc) hdc->WinLongArcVE(cx, cy, radius, colour, a, b, pattern, width);
}
inline void WinLongCircleVE(DrawDevice* hdc, int32_t cx, int32_t cy, int32_t radius, int32_t colour,
                            float fx, float fy, int16_t pattern, int16_t width) {
  if (hdc) hdc->WinLongCircleVE(cx, cy, radius, colour, fx, fy, pattern, width);
}
inline void WinLongCircle(DrawDevice* hdc, int32_t cx, int32_t cy, int32_t radius, int32_t colour) {
  if (hdc) hdc->WinLongCircle(cx, cy, radius, colour);
}
inline void WinLongEllipse(DrawDevice* hdc, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                           int32_t colour) {
  if (hdc) hdc->WinLongEllipse(x1, y1, x2, y2, colour);
}
inline void WinLongRectVE(DrawDevice* hdc, int32_t x, int32_t y, int32_t a, int32_t b, float da,
                          float db, int32_t colour, int16_t pattern, int16_t width) {
  if (hdc) hdc->WinLongRectVE(x, y, a, b, da, db, colour, pattern, width);
}
inline void WinLongRectText(DrawDevice* hdc, int32_t x, int32_t y, int32_t w, int32_t h,
                            float angle, int16_t mirror, int32_t colour, int16_t pattern,
                            int16_t width) {
  if (hdc) hdc->WinLongRectText(x, y, w, h, angle, mirror, colour, pattern, width);
}
inline void DrawVarPointVE(DrawDevice* hdc, int32_t x, int32_t y, int32_t colour, int16_t size) {
  if (hdc) hdc->DrawVarPointVE(x, y, colour, size);
}
inline void DrawArrow(DrawDevice* hdc, int32_t x, int32_t y, int32_t width, int32_t length,
                      int32_t direction, int32_t colour) {
  if (hdc) hdc->DrawArrow(x, y, width, length, direction, colour);
}
inline void cTextOut(DrawDevice* hdc, int32_t x, int32_t y, int32_t height, int32_t escapement,
                     const std::string& text, int32_t length, const std::string& font) {
  if (hdc) hdc->cTextOut(x, y, height, escapement, text, length, font);
}
inline void cTextOutFix(DrawDevice* hdc, int32_t x, int32_t y, int32_t height, int32_t escapement,
                        const std::string& text, int32_t length, const std::string& font,
                        float scale) {
  if (hdc) hdc->cTextOutFix(x, y, height, escapement, text, length, font, scale);
}
inline void GetTextSize(DrawDevice* hdc, int32_t height, const std::string& text, int32_t length,
                        const std::string& font, int32_t& w, int32_t& h) {
  w = 0;
  h = 0;
  if (hdc) hdc->GetTextSize(height, text, length, font, w, h);
}
inline void cRasterZeichnen(DrawDevice* hdc, int32_t x0, int32_t y0, int32_t step, int32_t reserved,
                            int16_t tall) {
  if (hdc) hdc->cRasterZeichnen(x0, y0, step, reserved, tall);
}

// ---- Curve maths ----

// A point of a computed curve, 1/100 mm (the same two fields as the curve
// point lists of the callers).

// The approximation's copy of a control point.
struct ApproximationNode {
  double x = 0;
  double y = 0;
};

// The interpolation's 32-byte node: the point and six words of the library,
// handed in as zero.
struct InterpolationNode {
  int32_t x = 0;
  int32_t y = 0;
  int32_t work[6] = {};
};
static_assert(sizeof(InterpolationNode) == 32);

// The approximation curve of the control points nodes[0..n]: a clamped
// uniform cubic B-spline (quadratic for three points, the straight line for
// two), sampled at count + 1 evenly spaced parameters into out[0..count]. It
// starts at the first control point and ends at the last. Writes no more
// points than out holds; returns the number of segments written.
int16_t CalcApproximation(std::span<const ApproximationNode> nodes, std::span<CurvePoint> out,
                          int16_t n, int16_t count);

// The interpolation curve through the m points in nodes[1..m] (node 0 is the
// library's): a natural cubic spline over the chord lengths, sampled every
// `step` of chord length into out[0..s]. Returns s, the number of segments,
// at most out.size() - 1.
int16_t CalcInterpolation(std::span<const InterpolationNode> nodes, std::span<CurvePoint> out,
                          int16_t m, float step);
