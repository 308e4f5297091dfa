// The shape generators the gear, hatching and formula-curve commands hand
// their positions to: gear and rack outlines from the gear dialog's values,
// the hatching of a picked closed contour, and the formula dialog that draws
// a curve into a frame. The neutral class says in the status bar that the
// generator is not available yet and draws nothing.
#pragma once
#include <cstdint>

#include "core/port.h"

class ShapeGenerators {
 public:
  virtual ~ShapeGenerators() = default;
  // The outline at (x, y) (1/100 mm), with the values of the gear dialog.
  virtual void GenerateExternalGear(int32_t& x, int32_t& y, int16_t& status);
  virtual void GenerateInternalGear(int32_t& x, int32_t& y, int16_t& status);
  virtual void GenerateGearRack(int32_t& x, int32_t& y, int16_t& status);
  // The contour holding picked hatched with the hatching dialog's values;
  // layerMask: the layers whose elements bound it (bit 0 layer 1).
  virtual void HatchPickedContour(int32_t& picked, int16_t layerMask, int16_t& status);
  // frmMathe over the frame (x1, y1) - (x2, y2): it draws y = f(x) into it.
  virtual void ShowFormMathe(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
};

Port<ShapeGenerators>& ShapeGeneratorsPort();
ShapeGenerators& ShapeGeneratorsInForce();
