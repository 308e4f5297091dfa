// What the surface 3D view does, apart from its widgets: the ribbon buttons'
// steps of angle and zoom, the held-button repeat (first after 300 ms, then
// every 100 ms, stopped while it redraws), the background keys, the value
// labels, the lines of the wireframe with their move-to and line-to calls,
// the axis cross, and the grid dialog's resolution.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model3d/zones/surface_state.h"

// The window's side: the redraw (projection and wireframe into the back
// buffer, then the swap), the scroll bars, the background and the grid
// dialog.
class SurfaceViewWindow {
 public:
  virtual ~SurfaceViewWindow() = default;
  virtual void Redraw() = 0;
  // HScroll1, VScroll1 and Command1 enabled or not.
  virtual void SetScrollEnabled(bool enabled) = 0;
  // Both scroll bars to 100 (which also sets the scroll fractions to 0).
  virtual void CentreScrollBars() = 0;
  virtual bool BackgroundBlack() = 0;
  virtual void SetBackgroundBlack(bool black) = 0;
  // frmGrid3D, modal over the view.
  virtual void ShowGrid3D() = 0;
  // The ribbon button back to not pressed.
  virtual void ReleaseButton(int index) = 0;
};

// The timer of the held-button repeat (a QTimer in the window, a fake clock
// in tests).
class RepeatTimer {
 public:
  virtual ~RepeatTimer() = default;
  virtual void Start(int milliseconds) = 0;
  virtual void Stop() = 0;
};

constexpr int kRepeatFirstMs = 300;
constexpr int kRepeatNextMs = 100;

bool SurfaceGridPresent();

class SurfaceViewControl {
 public:
  SurfaceViewControl(SurfaceViewWindow& window, RepeatTimer& timer) : window_(window), timer_(timer) {}
  // Load: timer off, flags 0.
  void Reset();
  void MouseDown(int index);
  void MouseUp();
  void Tick();
  // value: the button's pressed state after the click (button 12 toggles).
  void Click(int index, bool value);
  // S/s black, W/w white; true when the key was one of them.
  bool KeyPress(char key);
  // The step of buttons 0 to 11 on the view state; true when it changed.
  bool ApplyButton(int index);

  int heldButton() const { return held_; }
  bool repeated() const { return repeated_ != 0; }

 private:
  void Zoom(double z);

  SurfaceViewWindow& window_;
  RepeatTimer& timer_;
  int held_ = -1;
  int16_t repeated_ = 0;
};

// lblSurfViewKoor(0..3): (360 - angle X) mod 360, angle Y, angle Z, zoom in percent.
std::array<std::string, 4> SurfaceViewLabelTexts();

// The draw calls of a line list: move-to only where a line does not go on
// from the end of the one before; lines whose ends lie beyond one edge are
// left out.
class WireframeSink {
 public:
  virtual ~WireframeSink() = default;
  virtual void MoveTo(int32_t x, int32_t y) = 0;
  virtual void LineTo(int32_t x, int32_t y) = 0;
};
void TraceWireframe(const std::vector<SurfaceGridLineRecord>& lines, int32_t last, WireframeSink& sink);

// The axis cross: origin and the ends of X, Y and Z in picture units, and
// the order the three axes are drawn in (the nearest last).
struct SurfaceAxisCross {
  std::array<int32_t, 4> px{}, py{};
  std::array<int, 3> order{};  // axis numbers 1 X, 2 Y, 3 Z
};
SurfaceAxisCross ComputeSurfaceAxisCross(const std::array<int16_t, 3>& angles);

// frmGrid3D: the resolution of an entry in mm, floor(v x 100 + 0.5) within
// 1..32000.
int16_t Grid3DResolutionOfEntry(double millimetres);
// Stores r as the grid resolution of the current zone and of its element in
// the drawing (the drawing counts as changed when the element's differs).
void StoreZoneGridResolution(int16_t r);
// The zone's own resolution, when it has one, into gSurfaceGridResolution.
void TakeZoneGridResolution();
