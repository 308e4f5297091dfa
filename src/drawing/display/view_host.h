// Two ports between the drawing area's logic and the windows around the
// drawing: the view windows a tool opens (the view-section window and the
// grid dialog), and what those windows change on the main window (the
// construction-snap picture of the status line, the hover-search timer and
// the highlight of the picked element). The neutral classes say the window
// is not available yet and change nothing.
#pragma once
#include <cstdint>

class ViewDialogs {
 public:
  virtual ~ViewDialogs() = default;
  // Tool 1003 "Ausschnitt Verschieben": the view-section window.
  virtual void ShowViewSectionWindow();
  // Tool 1018 and the status line's grid picture: the modal grid dialog.
  virtual void ShowGridDialog();
  // Tool 2301 "Zeichenbereich": the drawing-area format dialog.
  virtual void ShowDrawingAreaFormatDialog();
  // Tool 3501 "Ausschnitt": the simulation's view-range dialog.
  virtual void ShowSimViewRangeDialog();
};

class DrawingAreaHost {
 public:
  virtual ~DrawingAreaHost() = default;
  // The construction-snap picture of the status line.
  virtual void ShowConstructionSnapState() {}
  // The main window's hover-search timer (Timer2).
  virtual void SetHoverTimerEnabled(bool on) { (void)on; }
  // Repaints the selected element: flag 1 highlighted, 0 in its own colour.
  virtual void HighlightSelectedElement(int16_t flag) { (void)flag; }
  // Moves the system pointer onto a pixel of the drawing frame (after the
  // hover search snapped to a construction point).
  virtual void MovePointerToFramePixel(int32_t px, int32_t py) {
    (void)px;
    (void)py;
  }
};

// The implementations in force (installed through ViewDialogsPort() and
// DrawingAreaHostPort(), drawing/ports.h).
ViewDialogs& ViewDialogsInForce();
DrawingAreaHost& DrawingAreaHostInForce();
