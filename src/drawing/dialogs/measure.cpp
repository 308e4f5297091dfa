// The measure dialog's model.
#include "drawing/dialogs/measure.h"

#include <cmath>
#include <cstdlib>

#include "core/drawing_state.h"
#include "core/geometry/vector_angle.h"
#include "core/text/number_text.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "platform/int_helpers.h"

namespace {
// Turns two points into four rows of text: two distances, a length and an angle. The lengths stay
// in the model as millimetres, so each change of unit formats them afresh and no rounding builds
// up. The angle row is filled once at load, as the unit does not affect it.
constexpr int32_t kRowTexts[4] = {3533, 3535, 3536, 3537};
}  // namespace

bool MeasureAllowed() { return gSurfSchnittOpen == 0; }

MeasureModel LoadMeasure(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  MeasureModel m;
  m.caption = LoadResText(texts::kMeasureCaption);
  m.unitFrame = LoadResText(texts::kUnit);
  m.millimetres = LoadResText(texts::kMillimetre);
  m.inches = LoadResText(texts::kInch);
  m.resultFrame = LoadResText(texts::kResults);
  for (size_t i = 0; i < 4; ++i) m.rowLabels[i] = LoadResText(kRowTexts[i]);
  const int32_t dx = x2 - x1;
  const int32_t dy = y2 - y1;
  // The distances lose their sign, while the angle below uses the signed differences: a dx of -300
  // shows as 3 mm but still turns the angle.
  m.dx = std::fabs(static_cast<float>(dx) / 100.0f);
  m.dy = std::fabs(static_cast<float>(dy) / 100.0f);
  m.length = PythagSngL(dx, dy) / 100.0f;
  m.values[3] = FormatFixed2(static_cast<float>(GetVectorAngle36000(dx, dy)) / 100.0f);
  m.units[3] = LoadResText(texts::kDegree);
  // Fills the first three rows, so the three lengths must be set before it.
  MeasureUnitChosen(m, gMeasureUnit);
  return m;
}

void MeasureUnitChosen(MeasureModel& m, int16_t unit) {
  const bool inch = unit == 1;
  const float lengths[3] = {m.dx, m.dy, m.length};
  for (size_t i = 0; i < 3; ++i) {
    m.units[i] = LoadResText(inch ? texts::kInchUnit : texts::kInfoMm);
    m.values[i] = inch ? FormatMmAsInch(lengths[i]) : FormatFixed2(lengths[i]);
  }
  // A unit other than 1 counts as millimetres and is kept as 0.
  m.unit = inch ? 1 : 0;
  gMeasureUnit = m.unit;
}
