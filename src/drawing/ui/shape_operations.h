// The shape generators as the drawing commands call them: gears, racks and
// hatching written into the drawing, and the formula-curve dialog over the
// main window, which stays loaded between uses.
#pragma once
#include <QPointer>

#include "core/records/element_record.h"
#include "drawing/commands/shape_generators.h"
#include "shapes/ui/frm_mathe.h"

class QWidget;

class QtShapeGenerators final : public ShapeGenerators {
 public:
  explicit QtShapeGenerators(QWidget* owner);
  ~QtShapeGenerators() override;

  void GenerateExternalGear(int32_t& x, int32_t& y, int16_t& status) override;
  void GenerateInternalGear(int32_t& x, int32_t& y, int16_t& status) override;
  void GenerateGearRack(int32_t& x, int32_t& y, int16_t& status) override;
  void HatchPickedContour(int32_t& picked, int16_t layerMask, int16_t& status) override;
  void ShowFormMathe(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;

  frmMathe* FormMathe() const { return mathe_; }

 private:
  void HideFormMathe();
  QWidget* owner_;
  // Owned by the owner window, or by this object without one.
  QPointer<frmMathe> mathe_;
};

// The record every generated element starts from: the section words of the
// current section state.
ElementRecord NewGeneratedElementBase();
