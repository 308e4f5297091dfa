// Gear dialog rules. The tip diameter of an external gear, the root diameter
// of an internal gear and the length of a rack are kept within the table.
#include "shapes/gears/gear_dialog.h"

#include <algorithm>
#include <cmath>

#include "core/services/status_bar.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "shapes/state.h"

namespace {

// Derives the bounds and captions of the gear dialog from the kind, the module and the tooth
// count. Opening fills a model with defaults. Each leave handler then changes that model in place,
// the module limiting the tooth count and both limiting the diameter. Storing converts the model
// into the globals that the gear generators read.
constexpr double kPi = 3.141593;

std::string WholeText(double v) { return std::to_string(static_cast<int64_t>(std::floor(v))); }

// Largest count that fits 220 mm, or 320 mm for a vertical rack. With module 1 this gives 218
// teeth for an external gear, 216 for an internal one and 70 for a horizontal rack.
double TeethMaximum(const GearDialogModel& m) {
  const double mod = m.module.value;
  switch (m.kind) {
    case 0: return std::floor(220 / mod) - 2;
    case 1: return std::floor(219 / mod - 2.332);
    default: return std::floor((m.vertical ? 320 : 220) / (mod * kPi));
  }
}

// The bore's upper bound (external gear) or the ring's lower bound (internal).
void DiameterBounds(GearDialogModel& m) {
  const double mod = m.module.value, z = m.teeth.value;
  if (m.kind == 0) {
    m.diameter.minimum = 0;
    m.diameter.maximum = std::floor(mod * (z - 2.332));
    m.diameterLabel = FormatResText1(texts::kBoreDiameterRangeLabel, WholeText(m.diameter.maximum));
  } else if (m.kind == 1) {
    // The next whole number above the root diameter: module 1 and 15 teeth give 17.332, so the
    // ring starts at 18.
    m.diameter.minimum = std::floor(mod * (z + 2.332)) + 1;
    m.diameter.maximum = 220;
    m.diameter.value = std::max(m.diameter.value, m.diameter.minimum);
    m.diameterLabel = FormatResText1(texts::kOuterDiameterRangeLabel, WholeText(m.diameter.minimum));
  }
}

void TeethCaption(GearDialogModel& m) {
  const int32_t range[] = {3390, 3382, 3387}, fixed[] = {3395, 3393, 3394};
  // A large module can leave no choice: module 14 on an external gear gives 15 - 2 = 13, which is
  // also the minimum.
  m.teethLocked = m.teeth.maximum <= m.teeth.minimum;
  if (m.teethLocked) {
    m.teeth.value = m.teeth.minimum;
    m.teethLabel = LoadResText(fixed[m.kind]);
  } else {
    m.teethLabel = FormatResText1(range[m.kind], WholeText(m.teeth.maximum));
  }
}

}  // namespace

// std::clamp needs ordered bounds, so a maximum below the minimum is raised to it and the minimum
// wins.
void GearDialogField::Clamp() { value = std::clamp(value, minimum, std::max(minimum, maximum)); }

GearDialogModel OpenGearDialog(int16_t kind) {
  GearDialogModel m;
  // The kind indexes the caption and bound arrays, so it is forced into 0 .. 2 first.
  m.kind = std::clamp<int16_t>(kind, 0, 2);
  const int32_t captions[] = {3389, 3381, 1300};
  m.caption = LoadResText(captions[m.kind]);
  m.module = {0.3, 0.3, m.kind == 1 ? 12.0 : 14.0};
  const double lowest[] = {13, 15, 3};
  m.teeth = {lowest[m.kind], lowest[m.kind], 0};
  // Needs the module and kind set above.
  m.teeth.maximum = TeethMaximum(m);
  m.resolution = {20, 10, 40};
  m.diameter = {m.kind == 1 ? 6.0 : 0.0, 0, 0};
  DiameterBounds(m);
  m.diameterLabel = m.Rack() ? LoadResText(texts::kAlignmentLabel) : m.diameterLabel;
  TeethCaption(m);
  m.resolutionLabel = LoadResText(texts::kResolutionRangeLabel);
  m.moduleLabel = FormatResText1(texts::kModuleRangeLabel, WholeText(m.module.maximum));
  return m;
}

void GearModuleLeft(GearDialogModel& m) {
  m.module.Clamp();
  m.teeth.maximum = TeethMaximum(m);
  if (!m.Rack()) DiameterBounds(m);
  TeethCaption(m);
}

void GearTeethLeft(GearDialogModel& m) {
  // Rounded before clamping, so 12.6 becomes 13 and passes a minimum of 13.
  m.teeth.value = std::round(m.teeth.value);
  m.teeth.Clamp();
  if (!m.Rack()) DiameterBounds(m);
}

void GearOrientationLeft(GearDialogModel& m) {
  if (!m.Rack()) return;
  m.teeth.maximum = TeethMaximum(m);
  TeethCaption(m);
}

void StoreGearDialog(const GearDialogModel& m) {
  gGearModule = static_cast<float>(m.module.value);
  gGearToothCount = static_cast<int16_t>(m.teeth.value);
  gGearResolution = static_cast<int16_t>(m.resolution.value);
  // Read back from the globals, so the sizes follow the narrowed values the generators will use.
  const double mod = gGearModule, z = gGearToothCount;
  const auto round = [](double v) { return static_cast<int32_t>(std::nearbyint(v)); };
  if (m.kind == 0) {
    gGearDiameter = round(100 * m.diameter.value);
    gGearPreviewSize = round((z + 2.332) * mod * 50);
  } else if (m.kind == 1) {
    gGearDiameter = round(100 * m.diameter.value);
    gGearPreviewSize = round(50 * m.diameter.value);
  } else if (!m.vertical) {
    gGearDiameter = round(z * kPi * mod * 100);
    // Rack height in 1/100 mm: 2 m of back plus 2.166 m of tooth.
    gGearPreviewSize = round(416.6 * mod);
    gRackHorizontal = -1;
  } else {
    // A vertical rack swaps the two sizes and stores its height as a negative number.
    gGearDiameter = -round(416.6 * mod);
    gGearPreviewSize = round(z * kPi * mod * 100);
    gRackHorizontal = 0;
  }
  SetStatusPrompt(LoadResText(texts::kPickPosition));
}
