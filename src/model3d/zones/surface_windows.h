// What the surface model's logic needs of the windows above it: the surface
// 3D view, the section window and the OpenGL view opened and closed, the
// main window's place and state, the beep and the busy pointer. The neutral
// class says 9100 for the windows that are not built, beeps nowhere and
// places nothing.
#pragma once
#include <cstdint>
#include <string>

#include "core/port.h"

// A window's place in twips.
struct WindowPlace {
  int32_t left = 0, top = 0, width = 0, height = 0;
};

class SurfaceWindows {
 public:
  virtual ~SurfaceWindows() = default;
  // frmSurfaceView shown modeless over the main window (its load builds the
  // grid and draws); unloaded again; restored and brought to the front.
  virtual void ShowSurfaceView();
  virtual void UnloadSurfaceView();
  // Redraws the open view: projection and wireframe.
  virtual void RedrawSurfaceView() {}
  // frmOpenGLView of the STL zones.
  virtual void ShowOpenGLView();
  virtual void UnloadOpenGLView();
  // frmSurfaceSchnitt placed at place and shown modeless (until it is built:
  // the notice, and gSurfSchnittOpen and the main window back).
  virtual void ShowSurfSchnitt(const WindowPlace& place);
  // The main window: its place, enabled state and the drawing area's focus.
  virtual WindowPlace MainWindowPlace() { return {}; }
  virtual void SetMainWindowEnabled(bool enabled) { (void)enabled; }
  virtual void FocusDrawFrame() {}
  virtual void Beep() {}
  // Status title and prompt of the section window while it is open, else of
  // the main window.
  virtual std::string StatusText(int32_t panel);
  virtual void SetStatusTitleAndPrompt(const std::string& title, const std::string& prompt);
};

Port<SurfaceWindows>& SurfaceWindowsPort();
SurfaceWindows& SurfaceWindowsInForce();
