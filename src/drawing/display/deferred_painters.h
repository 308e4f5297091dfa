// What the display hands to painters and views that have their own modules:
// texts and symbols, zones and model sections, dimensions, pictures, the
// lathe view and the simulation's extents. The base class paints nothing, as
// long as those modules are not built.
#pragma once
#include <cstdint>

class DeferredPainters {
 public:
  virtual ~DeferredPainters() = default;
  // Texts and symbols: types 5, 6, 19, 21, 23, 25, 26, 29, 30, 46, 47, 49, 50, 51.
  virtual void DrawTextOrSymbolElement(int16_t slot, int32_t colour) { (void)slot, (void)colour; }
  // Zones, model sections, the lathe axis and the 3D types: 24, 28, 31, 32,
  // 34, 44, 52, 53. Type 24 comes in every section.
  virtual void DrawZoneOrModelElement(int16_t slot, int32_t colour) { (void)slot, (void)colour; }
  // Dimensions, unclamp position, technology markers, additional
  // technologies and information texts: 14..18, 20, 22, 35, 36..42.
  virtual void DrawDimensionElement(int16_t slot, int32_t colour) { (void)slot, (void)colour; }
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
