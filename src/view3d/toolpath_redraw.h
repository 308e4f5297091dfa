// The tool-path view's projection and redraw: the view matrix from the three
// angles and the zoom, a parallel projection onto the x-z plane with clip
// codes, and the drawing of the segment ranges by the show flags and the
// single-step mode onto a surface (a window buffer or a printer page).
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "core/geometry/mesh_matrix.h"

// What the view draws on. Lines are solid and 1 pixel wide; the surface
// clips what lies outside it.
class View3DSurface {
 public:
  virtual ~View3DSurface() = default;
  // Width and height in the surface's pixels.
  virtual int32_t Width() const = 0;
  virtual int32_t Height() const = 0;
  virtual bool BlackBackground() const = 0;
  // Fills the surface with its background colour.
  virtual void Clear() = 0;
  // 0xRRGGBB.
  virtual void SetPen(uint32_t rgb) = 0;
  // Merge (the pen ORed into what is there) or copy.
  virtual void SetMergeMode(bool merge) = 0;
  virtual void MoveTo(int32_t x, int32_t y) = 0;
  // A line from the current position to (x, y), which becomes the current
  // position.
  virtual void LineTo(int32_t x, int32_t y) = 0;
};

constexpr uint32_t kV3FeedColour = 0xFF0000, kV3RapidColour = 0x00FF00, kV3FrameColour = 0x0000FF;
constexpr uint32_t kV3ExecutedColour = 0x808080;

// Sets gV3PanX/Y from the scroll fractions; zoom 1 or less zeroes both and
// the fractions.
void UpdateView3DPan(double zoom);
// The four values of the status bar: X counted the other way, Y, Z, zoom in %.
std::array<std::string, 4> View3DLabels();
void BuildView3DMatrix(double zoom, Matrix4x4& m);
void ProjectView3DPoint(const Vector3D& p, int32_t& screenX, int32_t& screenY);
// The screen fields and clip codes of every point for a surface of w × h.
void ProjectView3DPoints(int32_t w, int32_t h);

// Draws the view onto the surface as the window shows it (merge mode for
// rapids and frame on black; a stepped chord draws its whole arc and moves
// gV3StepPos to the arc's end) or, with printing set, as the printout does
// (copy mode, chords alone, gV3StepPos kept; colour false prints black).
void DrawView3D(View3DSurface& surface, bool printing, bool colour);

// The window's redraw: projects for the surface, clears it and draws.
void RedrawView3D(View3DSurface& surface);
// The printout on a page surface: scaled by the smaller page side, centred;
// scale, centre and the window's projection (for window w × h) restored.
void PrintView3D(View3DSurface& page, bool colour, int32_t windowW, int32_t windowH);
