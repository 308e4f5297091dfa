// The circular array dialog's model.
#include "drawing/dialogs/circular_array.h"

#include <algorithm>
#include <cmath>

#include "cam/geometry/state.h"
#include "core/services/status_bar.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"

namespace {

// Keeps the total angle and the copy count of a circular array in step. The angle sets the count's
// maximum, the count is pulled into the new range, and the label and enabled state follow from
// that range. Nothing global changes until the OK function stores both values and prompts for the
// set.
double Clamp(double v, double lo, double hi) { return std::min(std::max(v, lo), hi); }

// The label says the count's range; a range of one value leaves nothing to
// choose.
void UpdateCountLabel(CircularArrayModel& m) {
  if (m.count.maximum == m.count.minimum) {
    m.countLabel = LoadResText(texts::kCountSingle);
    m.count.enabled = false;
    m.count.value = 2;
  } else {
    m.countLabel = FormatResText1(texts::kCountRange, std::to_string(static_cast<int32_t>(m.count.maximum)));
    m.count.enabled = true;
  }
}

// A limit below one copy would let the array divide by zero.
double CountLimit(double limit) { return std::max(limit, 1.0); }

}  // namespace

CircularArrayModel LoadCircularArray() {
  CircularArrayModel m;
  m.caption = LoadResText(texts::kCircularArrayCaption);
  m.frame = LoadResText(texts::kCircularArraySettings);
  m.angleLabel = LoadResText(texts::kAngleLabel);
  m.angleUnit = LoadResText(texts::kDegreesUnit);
  // The stored angle is in hundredths of a degree, so 36000 is the full circle.
  const int32_t angle = gRotateAngle > 0 ? gRotateAngle : 36000;
  m.angle.value = Clamp(angle / 100.0, m.angle.minimum, m.angle.maximum);
  m.count.value = gRotateCopyCount;
  m.count.maximum = CountLimit(angle);
  if (m.count.maximum < m.count.value) m.count.value = m.count.maximum;
  if (m.count.value < m.count.minimum) m.count.value = m.count.minimum;
  UpdateCountLabel(m);
  return m;
}

void CircularArrayAngleLeft(CircularArrayModel& m) {
  m.angle.value = Clamp(m.angle.value, m.angle.minimum, m.angle.maximum);
  // At 90 degrees this allows 900 copies; at 0.02 degrees the product 0.2 rounds to 0 and
  // CountLimit raises it to 1.
  m.count.maximum = CountLimit(std::nearbyint(m.angle.value * 10));
  if (m.count.maximum < m.count.value) m.count.value = m.count.maximum;
  else if (m.count.value < m.count.minimum) m.count.value = m.count.minimum;
  UpdateCountLabel(m);
}

void CircularArrayCountLeft(CircularArrayModel& m) {
  // A disabled count holds the 2 set by UpdateCountLabel, which clamping to the maximum of 1 would
  // overwrite.
  if (!m.count.enabled) return;
  m.count.value = Clamp(std::floor(m.count.value), m.count.minimum, m.count.maximum);
}

void CircularArrayOk(const CircularArrayModel& m) {
  // Just the lower limits are enforced here; the upper ones come from the two lost-focus
  // functions, which have to run first.
  gRotateAngle = std::max(ToHundredths(m.angle.value), int32_t{2});
  gRotateCopyCount = std::max(static_cast<int32_t>(m.count.value), int32_t{1});
  SetStatusPrompt(LoadResText(texts::kPickOrFirstCorner));
}
