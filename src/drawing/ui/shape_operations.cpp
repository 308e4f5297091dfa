// The shape generators over the main window.
#include "drawing/ui/shape_operations.h"

#include "core/drawing_state.h"
#include "core/mode_state.h"
#include "core/services/ui_services.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "drawing/commands/state.h"
#include "drawing/display/draw_frame.h"
#include "drawing/display/painters/paint_common.h"
#include "drawing/state.h"
#include "files/state.h"
#include "shapes/formula/formula_curve.h"
#include "shapes/gears/gear_generators.h"
#include "shapes/hatch/contour_hatching.h"

namespace {

// Passes the drawing commands on to the gear, rack, hatching and formula generators, giving each a
// fresh base record built from the current section state. Gears, racks and hatching finish within
// the call and report through status. The formula curve is drawn later, from a callback, once its
// dialog is accepted.
void Notice(int32_t text) {
  ShowMessageBox(LoadResText(text), kMbIconExclamation, FormatResText1(texts::kErrorTitle, kProductName));
}

}  // namespace

ElementRecord NewGeneratedElementBase() {
  ElementRecord base;
  base.section = gCurrentSection;
  base.viewCode = gSectionState1;
  base.viewFlag = gSectionState2;
  base.visible = -1;
  return base;
}

QtShapeGenerators::QtShapeGenerators(QWidget* owner) : owner_(owner) {}
QtShapeGenerators::~QtShapeGenerators() {
  // A dialog with a parent is deleted by that parent, so only a parentless one is deleted here.
  // The QPointer turns null if the dialog has already gone.
  if (mathe_ && mathe_->parent() == nullptr) delete mathe_.data();
}

void QtShapeGenerators::GenerateExternalGear(int32_t& x, int32_t& y, int16_t& status) {
  status = ::GenerateExternalGear(x, y, NewGeneratedElementBase());
}

void QtShapeGenerators::GenerateInternalGear(int32_t& x, int32_t& y, int16_t& status) {
  status = ::GenerateInternalGear(x, y, NewGeneratedElementBase());
}

void QtShapeGenerators::GenerateGearRack(int32_t& x, int32_t& y, int16_t& status) {
  status = ::GenerateGearRack(x, y, NewGeneratedElementBase());
}

void QtShapeGenerators::HatchPickedContour(int32_t& picked, int16_t layerMask, int16_t& status) {
  const HatchOutcome outcome = ::HatchPickedContour(picked, layerMask, NewGeneratedElementBase());
  status = outcome.status;
  PicDrawFrame().Refresh();
  // The two flags are tested separately, so one hatching can bring up both notices.
  if (outcome.crossingLimit) Notice(texts::kTooManyCrossings);
  if (outcome.badSpacing) Notice(texts::kOutOfRange);
}

void QtShapeGenerators::ShowFormMathe(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  if (!mathe_) mathe_ = new frmMathe(owner_);
  // The callbacks are set anew on each call because they capture this call's rectangle. They hold
  // it by value, since they run after this method has returned.
  mathe_->accepted = [this, x1, y1, x2, y2](const std::string& formula, float xmin, float ymin, float xmax,
                                           float ymax) {
    const FormulaFrame frame{x1, y1, x2, y2, xmin, ymin, xmax, ymax};
    GenerateFormulaCurve(formula, frame, PicDrawFrame().hDC(), LabelFontName(), NewGeneratedElementBase());
    PicDrawFrame().Refresh();
    HideFormMathe();
  };
  mathe_->cancelled = [this] { HideFormMathe(); };
  // The main window takes no input while the dialog is open.
  mathe_->setWindowModality(Qt::ApplicationModal);
  // show() returns at once, so the caller gets control back before there is a curve.
  mathe_->show();
  mathe_->raise();
}

// Accepting and cancelling both end here. The dialog is hidden, not deleted, so the next
// ShowFormMathe reuses it.
void QtShapeGenerators::HideFormMathe() {
  if (mathe_) mathe_->hide();
  gMainWindowMode = 1;
  if (owner_) owner_->setFocus();
}
