// What the core asks of the drawing display, the drawing commands and the
// surface section window: repaints, the drawing frame, the zero-point tools and
// the busy pointer.
#pragma once
#include <string>

#include "core/overlay.h"

class ViewHooks {
 public:
  virtual ~ViewHooks() = default;
  // Repaints the whole drawing frame.
  virtual void RedrawDrawing() {}
  // Passes the current visible window and scale to the drawing primitives.
  virtual void ApplyDrawFrame() {}
  // Enables or disables the tools that create a zero point or an unclamp
  // position, after gMarkerFlags.
  virtual void UpdateZeroPointTools() {}
  // Repaints the view of the surface section window.
  virtual void RedrawSurfSchnittView() {}
  // Writes the prompt panel of the surface section window's status bar, and
  // reads it back.
  virtual void SetSurfSchnittStatusPrompt(const std::string& text) { (void)text; }
  virtual std::string SurfSchnittStatusPrompt() { return ""; }
  // Hourglass pointer on (true) or the normal pointer back (false).
  virtual void SetBusyPointer(bool busy) { (void)busy; }
};

// The hooks in force (installed through ViewHooksPort(), core/ports.h). While
// the surface section window is open its layer lies over them in
// ViewHooksOverlay(), answers the window's own calls and passes the others on.
ViewHooks& View();
Overlay<ViewHooks>& ViewHooksOverlay();
