// What the OpenGL model view shows and how its controls change it, apart from
// any window or rendering context: the view angles, zoom and background, the
// six preset views, turning by mouse from the press and move points, the
// held-button repeat of the ribbon, the frustum, the viewport and the
// model-view matrix handed to OpenGL.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "core/geometry/mesh_matrix.h"
#include "core/records/element_record.h"
#include "model3d/zones/surface_view.h"

// The view angles are the machining-position angles of the STL dialogs
// (gStlPositionAngleX/Y/Z, degrees 0..360); the turn step is the surface
// view's gSurfaceViewStep.
constexpr int kGlRibbonButtons = 17;
constexpr int kGlButtonSaveBmp = 16;

struct GlFrustum {
  double left = 0, right = 0, bottom = 0, top = 0, nearPlane = 1, farPlane = 5;
};

// A viewport in OpenGL's coordinates of the drawing area (the part of the
// window left of the icon bar and above the status bar): y from its bottom.
struct GlViewport {
  int x = 0, y = 0, width = 0, height = 0;
};

class GlViewScene {
 public:
  // Load: angles from the zone's machining position (their negatives modulo
  // 360), zoom 1, black background, turn step 5, not turning.
  void Load(const ElementRecord& zone);

  // The step of ribbon button index 0..15 (turns, presets, zoom, zoom 1,
  // background); false for an index without one.
  bool ApplyButton(int index);
  // S or W in either case: black or white background; false for any other key.
  bool KeyPress(char key);

  // Turning by mouse over a window of innerWidth x innerHeight pixels; the
  // press starts only without Shift, Ctrl or Alt. MouseMove turns by whole
  // degrees and returns true when it turned.
  void MousePress(double x, double y, int innerWidth, int innerHeight);
  bool MouseMove(double x, double y);
  void MouseRelease() { rotating = 0; }

  float zoom = 1;
  int16_t whiteBackground = 0;  // -1 white, 0 black
  int16_t rotating = 0;         // -1 while the left button turns the model
  float refAngleX = 0, refAngleY = 0, refAngleZ = 0;  // radians
  float centreX = 0, centreY = 0, pointerScale = 1;

 private:
  void PointerAngles(double x, double y, float& ax, float& ay, float& az) const;
};

// The projection fixed at load: the shorter side of width x height spans
// -0.5..0.5 at the near plane 1; far plane 5.
GlFrustum GlViewFrustum(int width, int height);
// The viewport after a resize: the drawing area's height, and that height
// times the load-time aspect ratio (whole pixels) as width.
GlViewport GlViewViewport(int drawingHeight, double aspectRatio);
// Translation (0, 0, -3), the zoom as scale, the angles negated modulo 360.
Matrix4x4 GlViewModelMatrix(float zoom);
// The same in OpenGL's column order, for glLoadMatrixd.
std::array<double, 16> GlViewModelMatrixColumns(float zoom);
// lblSurfViewKoor(0..3): angle X, Y, Z and zoom x 100 as plain numbers.
std::array<std::string, 4> GlViewLabelTexts(float zoom);

// The window's side of the ribbon: repaint, the clear colour, the button
// released, and the BMP save of button 16.
class GlViewWindow {
 public:
  virtual ~GlViewWindow() = default;
  virtual void Repaint() = 0;
  virtual void SetClearColour(bool white) = 0;
  virtual void ReleaseButton(int index) = 0;
  virtual void SaveBmp() = 0;
};

// The ribbon buttons with their held-button repeat: buttons 0..7, 12 and 13
// start the timer on press (300 ms, then 100 ms); a tick applies the held
// turn or zoom (6 and 7 do nothing held); the click after a repeat does not
// step once more.
class GlViewControl {
 public:
  GlViewControl(GlViewScene& scene, GlViewWindow& window, RepeatTimer& timer)
      : scene_(scene), window_(window), timer_(timer) {}
  void Reset();
  void MouseDown(int index);
  void MouseUp();
  void Tick();
  void Click(int index);
  bool KeyPress(char key);

  int16_t repeatActive = 0;
  int16_t heldButton = -1;

 private:
  GlViewScene& scene_;
  GlViewWindow& window_;
  RepeatTimer& timer_;
};
