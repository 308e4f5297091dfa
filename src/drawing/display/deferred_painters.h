// What the redraw hands to the painters and views beside it: the picture
// passes, the lathe view and the simulation's extents. The base class paints
// nothing; the program installs the display's own painters.
#pragma once
#include <cstdint>

class DeferredPainters {
 public:
  virtual ~DeferredPainters() = default;
  // Pictures of the index range on a visible layer, not deleted, of that plane
  // (0 behind the drawing, 1 in front).
  virtual void DrawPictureElementsByPlane(int32_t first, int32_t last, int16_t plane) {
    (void)first, (void)last, (void)plane;
  }
  // The lathe repaint and the chuck outline.
  virtual void DrawLatheWorkpiece() {}
  virtual void RedrawLatheView() {}
  virtual void DrawLatheChuckOutline() {}
  // The 2D simulation's picture extents and view window for a new work area.
  virtual void ResetSimulationExtents() {}
};

// The painters in force (installed through DeferredPaintersPort(),
// drawing/ports.h).
DeferredPainters& Deferred();
