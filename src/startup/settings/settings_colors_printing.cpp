// Sections Colors (layer and table colours), Printing (page set-up) and
// Simulation (zero point and speeds of the two simulations).
#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include "core/text/number_format.h"
#include "startup/settings/settings_hooks.h"
#include "startup/settings/settings_io.h"
#include "startup/settings/settings_sections.h"
#include "startup/state.h"

namespace {

constexpr const char* kColors = "Colors";
constexpr const char* kPrinting = "Printing";
constexpr const char* kSimulation = "Simulation";

constexpr std::array<int32_t, 11> kDefaultLayerColors{0,       65280, 16711680, 16776960, 16711935, 65535,
                                                      8388608, 32768, 32896,    0,        255};

// The margins are held left, top, right, bottom; the key lists them left,
// right, top, bottom.
constexpr size_t kMarginOfWord[4] = {0, 2, 1, 3};

std::string MarginsText() {
  std::vector<std::string> v;
  for (size_t i : kMarginOfWord) v.push_back(IntText(gStoredPageMargins[i]));
  return ListText(v);
}

// A print scale keeps one decimal; zero or below gives 1.
void ReadScale(SettingsReader& r, const char* key, float& scale) {
  std::string text;
  if (!r.Read(kCommon, kPrinting, key, SingleText(scale), text)) return;
  const double v = ValNumber(text);
  const double s = v > 0 ? std::floor(v * 10 + 0.5) / 10 : 1;
  if (s <= FLT_MAX) scale = static_cast<float>(s);
  else r.Fault();
}

}  // namespace

void SetColorsPrintingSimulationDefaults() {
  gStoredLayerColors = kDefaultLayerColors;
  gStoredTableColor = 12632256;
  gManualPositionBackColor = kManualPositionBackColor;
  gManualPositionTextColor = kManualPositionTextColor;

  gStoredPageMargins = {1800, 1000, 1000, 1000};
  gStoredPrintOptions = 3;
  gStoredPrintContent = 0;
  gStoredPrintScaleDrawing = 1;
  gStoredPrintScalePrinter = 1;
  gStoredPrintScaleMode = 1;
  gStoredPrintPortrait = -1;

  gStoredSimZeroPoint = {2000, 2000, 6000};
  gStoredSimSpeedSlider = 100;
  gStoredSimSpeedIndex = 200;
  gStoredSimStepDelayMs = 1;
  gStoredGlSimSpeedSlider = 200;
}

void ReadColorsSection(SettingsReader& r) {
  int32_t v = 0;
  for (int n = 1; n <= 10; ++n)
    if (r.Int32(kUser, kColors, NumberedKey("Color Layer", n), gStoredLayerColors[n], kRounded, v))
      gStoredLayerColors[n] = v;
  if (r.Int32(kUser, kColors, "Color Table", gStoredTableColor, kRounded, v)) gStoredTableColor = v;
  if (r.version4()) return;
  gTableColor = gStoredTableColor;
  StartupHooks().SetDrawingAreaBackColor(gTableColor);
  gManualPositionBackColor = kManualPositionBackColor;
  gManualPositionTextColor = kManualPositionTextColor;
}

void WriteColorsSection(SettingsWriter& w) {
  for (int n = 1; n <= 10; ++n) w.Put(kUser, kColors, NumberedKey("Color Layer", n), IntText(gStoredLayerColors[n]));
  w.Put(kUser, kColors, "Color Table", IntText(gStoredTableColor));
}

void ReadPrintingSection(SettingsReader& r) {
  std::vector<std::string> w;
  if (r.Words(kCommon, kPrinting, "Page margins", MarginsText(), 4, w)) {
    WordParser p(w);
    std::array<int32_t, 4> m{};
    for (size_t i = 0; i < 4; ++i) m[kMarginOfWord[i]] = p.Int32(i);
    if (p.ok()) gStoredPageMargins = m;
    else r.Fault();
  }
  if (r.Words(kCommon, kPrinting, "Settings", ListText({IntText(gStoredPrintOptions), IntText(gStoredPrintContent)}),
              2, w)) {
    WordParser p(w);
    const int16_t options = p.Int16(0, kWholePart), content = p.Int16(1, kWholePart);
    if (p.ok()) {
      gStoredPrintOptions = options & 15;
      gStoredPrintContent = content & 1;
    } else {
      r.Fault();
    }
  }
  ReadScale(r, "ScaleDrawing", gStoredPrintScaleDrawing);
  ReadScale(r, "ScalePrinter", gStoredPrintScalePrinter);

  std::string text;
  if (r.Read(kCommon, kPrinting, "Option", IntText(gStoredPrintScaleMode), text)) {
    const double mode = WholePart(std::fabs(ValNumber(text)));
    if (mode <= 32767.0) gStoredPrintScaleMode = static_cast<int16_t>(LimitTo(static_cast<int32_t>(mode), 0, 2));
    else r.Fault();
  }
  if (r.Read(kCommon, kPrinting, "Orientation", IntText(gStoredPrintPortrait), text))
    gStoredPrintPortrait = WholePart(ValNumber(text)) != 0 ? -1 : 0;
}

void WritePrintingSection(SettingsWriter& w) {
  w.Put(kCommon, kPrinting, "Page margins", MarginsText());
  w.Put(kCommon, kPrinting, "Settings", ListText({IntText(gStoredPrintOptions), IntText(gStoredPrintContent)}));
  w.Put(kCommon, kPrinting, "ScaleDrawing", SingleText(gStoredPrintScaleDrawing));
  w.Put(kCommon, kPrinting, "ScalePrinter", SingleText(gStoredPrintScalePrinter));
  w.Put(kCommon, kPrinting, "Option", IntText(gStoredPrintScaleMode));
  w.Put(kCommon, kPrinting, "Orientation", IntText(gStoredPrintPortrait));
}

void ReadSimulationSection(SettingsReader& r) {
  std::vector<std::string> w;
  const std::string zeroText = ListText(
      {IntText(gStoredSimZeroPoint[0]), IntText(gStoredSimZeroPoint[1]), IntText(gStoredSimZeroPoint[2])});
  if (r.Words(kCommon, kSimulation, "Sim-Zero-Point", zeroText, 3, w)) {
    WordParser p(w);
    std::array<int32_t, 3> z{p.Int32(0), p.Int32(1), p.Int32(2)};
    if (p.ok()) gStoredSimZeroPoint = z;
    else r.Fault();
  }
  int16_t v16 = 0;
  int32_t v32 = 0;
  if (r.Int16(kCommon, kSimulation, "PcIndex", gStoredSimSpeedSlider, kWholePart, v16)) gStoredSimSpeedSlider = v16;
  if (r.Int16(kCommon, kSimulation, "SpeedIndex", gStoredSimSpeedIndex, kWholePart, v16)) gStoredSimSpeedIndex = v16;
  if (r.Int32(kCommon, kSimulation, "SpeedValue", gStoredSimStepDelayMs, kWholePart, v32))
    gStoredSimStepDelayMs = v32;
  if (r.Int16(kCommon, kSimulation, "OpenGL", gStoredGlSimSpeedSlider, kWholePart, v16))
    gStoredGlSimSpeedSlider = static_cast<int16_t>(LimitTo(v16, 0, 200));
}

void WriteSimulationSection(SettingsWriter& w) {
  w.Put(kCommon, kSimulation, "Sim-Zero-Point",
        ListText({IntText(gStoredSimZeroPoint[0]), IntText(gStoredSimZeroPoint[1]), IntText(gStoredSimZeroPoint[2])}));
  w.Put(kCommon, kSimulation, "PcIndex", IntText(gStoredSimSpeedSlider));
  w.Put(kCommon, kSimulation, "SpeedIndex", IntText(gStoredSimSpeedIndex));
  w.Put(kCommon, kSimulation, "SpeedValue", IntText(gStoredSimStepDelayMs));
  w.Put(kCommon, kSimulation, "OpenGL", IntText(gStoredGlSimSpeedSlider));
}
