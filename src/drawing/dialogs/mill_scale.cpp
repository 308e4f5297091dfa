// The milling scale dialog's model.
#include "drawing/dialogs/mill_scale.h"

#include "core/drawing_state.h"
#include "core/mode_state.h"
#include "core/stores/store_state.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "drawing/state.h"
#include "files/state.h"

// Loads the two parts of the milling scale and on OK turns them into the single factor
// gDrawingScale. Both parts are checked before either is stored, so a refusal leaves the old scale
// whole.
MillScaleModel LoadMillScale() {
  MillScaleModel m;
  m.caption = LoadResText(texts::kMillScaleCaption);
  m.label = LoadResText(texts::kMillScaleLabel);
  m.drawingLabel = LoadResText(texts::kMillScaleDrawing);
  m.natureLabel = LoadResText(texts::kNaturalSize);
  m.separator = LoadResText(texts::kColonSeparator);
  m.drawing.value = gMillScaleDrawing;
  m.nature.value = gMillScaleReal;
  return m;
}

DialogAnswer MillScaleOk(const MillScaleModel& m) {
  // The factor divides by the drawing part: it never takes a value below
  // its field's limit.
  if (!m.drawing.InRange()) return CheckField(m.drawing, 0);
  if (!m.nature.InRange()) return CheckField(m.nature, 1);
  gMillScaleDrawing = static_cast<float>(m.drawing.value);
  gMillScaleReal = static_cast<float>(m.nature.value);
  const float factor = gMillScaleReal / gMillScaleDrawing;
  // The old factor is compared before it is replaced: going from 1 : 2 to 2 : 4 keeps the factor 2
  // and marks nothing. The count must exceed the deleted elements by at least two, so 5 elements
  // with 4 deleted mark nothing either.
  if (factor != gDrawingScale && gMainWindowMode == 1 && gElementCount - gDeletedElementCount - 1 > 0) {
    gProgramOutdated = -1;
    gDrawingModified = -1;
  }
  gDrawingScale = factor;
  return {};
}
