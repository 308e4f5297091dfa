// The board layer sizes' window logic.
#include "files/pcb/pcb_options.h"

#include <cmath>

#include "files/state.h"

namespace {

// Hundredths of a millimetre, halves upwards.
int32_t Hundredths(double mm) { return static_cast<int32_t>(std::floor(mm * 100.0 + 0.5)); }

}  // namespace

void PcbOptionsModel::Load() {
  for (int16_t layer = kFirstLayer; layer <= kLastLayer; ++layer) {
    const PcbLayerOptionRecord& r = gPcbLayerOptions[static_cast<size_t>(layer)];
    // Layer 2 starts at field 0 and layer 8 at field 12.
    const size_t k = static_cast<size_t>(2 * (layer - kFirstLayer));
    fields[k] = r.value1 / 100.0;
    fields[k + 1] = r.value2 / 100.0;
  }
}

void PcbOptionsModel::Standard() {
  // All layers first get the common sizes; the lines after the loop then replace those of layers 3
  // to 5.
  for (size_t k = 0; k < fields.size(); k += 2) {
    fields[k] = 2.52;
    fields[k + 1] = 1.04;
  }
  fields[2] = 3.76, fields[3] = 1.56;  // layer 3
  fields[4] = 5.02, fields[5] = 2.08;  // layer 4
  fields[6] = 1.78, fields[7] = 0.74;  // layer 5
}

void PcbOptionsModel::FieldLeft(int16_t index) {
  if (index < 0 || index >= static_cast<int16_t>(fields.size()) || index % 2 != 0) return;
  const size_t k = static_cast<size_t>(index);
  // Rounded to hundredths: a pad of 2.52 gives 252 / 2.414214 = 104.38, so 1.04, the same pair as
  // in Standard.
  fields[k + 1] = std::floor(fields[k] * 100.0 / 2.414214 + 0.5) / 100.0;
}

void PcbOptionsModel::Store() const {
  for (int16_t layer = kFirstLayer; layer <= kLastLayer; ++layer) {
    const size_t k = static_cast<size_t>(2 * (layer - kFirstLayer));
    // Rounding matters because a product such as 2.52 * 100 may land just beside 252, and cutting
    // it off could lose a hundredth.
    gPcbLayerOptions[static_cast<size_t>(layer)] = {Hundredths(fields[k]), Hundredths(fields[k + 1])};
  }
}
