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

// The stored copies this file reads and writes.
ColorsSettings& colors = gFileSettings.colors;
PrintingSettings& printing = gFileSettings.printing;
SimulationSettings& simulation = gFileSettings.simulation;

constexpr const char* kColors = "Colors";
constexpr const char* kPrinting = "Printing";
constexpr const char* kSimulation = "Simulation";

// The margins are held left, top, right, bottom; the key lists them left,
// right, top, bottom.
constexpr size_t kMarginOfWord[4] = {0, 2, 1, 3};

std::string MarginsText() {
  std::vector<std::string> v;
  for (size_t i : kMarginOfWord) v.push_back(IntText(printing.pageMargins[i]));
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
  gFileSettings.colors = {};
  gStartup.manualPositionColors = {};
  gFileSettings.printing = {};
  gFileSettings.simulation = {};
  // A lathe program lies at negative X from its zero: the simulated table
  // places that zero at the end of the X travel, as the base zero point.
  if (gFileSettings.machineIsLathe != 0)
    gFileSettings.simulation.simZeroPoint[0] = gFileSettings.coordinates.tableTravel[0];
}

void ReadColorsSection(SettingsReader& r) {
  int32_t v = 0;
  for (int n = 1; n <= 10; ++n)
    if (r.Int32(kUser, kColors, NumberedKey("Color Layer", n), colors.layerColors[n], kRounded, v))
      colors.layerColors[n] = v;
  if (r.Int32(kUser, kColors, "Color Table", colors.tableColor, kRounded, v)) colors.tableColor = v;
  if (r.version4()) return;
  gTableColor = colors.tableColor;
  StartupHooks().SetDrawingAreaBackColor(gTableColor);
  gStartup.manualPositionColors = {};
}

void WriteColorsSection(SettingsWriter& w) {
  for (int n = 1; n <= 10; ++n) w.Put(kUser, kColors, NumberedKey("Color Layer", n), IntText(colors.layerColors[n]));
  w.Put(kUser, kColors, "Color Table", IntText(colors.tableColor));
}

void ReadPrintingSection(SettingsReader& r) {
  std::vector<std::string> w;
  if (r.Words(kCommon, kPrinting, "Page margins", MarginsText(), 4, w)) {
    WordParser p(w);
    std::array<int32_t, 4> m{};
    for (size_t i = 0; i < 4; ++i) m[kMarginOfWord[i]] = p.Int32(i);
    if (p.ok()) printing.pageMargins = m;
    else r.Fault();
  }
  if (r.Words(kCommon, kPrinting, "Settings",
              ListText({IntText(printing.printOptions), IntText(printing.printContent)}), 2, w)) {
    WordParser p(w);
    const int16_t options = p.Int16(0, kWholePart), content = p.Int16(1, kWholePart);
    if (p.ok()) {
      printing.printOptions = options & 15;
      printing.printContent = content & 1;
    } else {
      r.Fault();
    }
  }
  ReadScale(r, "ScaleDrawing", printing.printScaleDrawing);
  ReadScale(r, "ScalePrinter", printing.printScalePrinter);

  std::string text;
  if (r.Read(kCommon, kPrinting, "Option", IntText(printing.printScaleMode), text)) {
    const double mode = WholePart(std::fabs(ValNumber(text)));
    if (mode <= 32767.0) printing.printScaleMode = static_cast<int16_t>(LimitTo(static_cast<int32_t>(mode), 0, 2));
    else r.Fault();
  }
  if (r.Read(kCommon, kPrinting, "Orientation", IntText(printing.printPortrait), text))
    printing.printPortrait = WholePart(ValNumber(text)) != 0 ? -1 : 0;
}

void WritePrintingSection(SettingsWriter& w) {
  w.Put(kCommon, kPrinting, "Page margins", MarginsText());
  w.Put(kCommon, kPrinting, "Settings", ListText({IntText(printing.printOptions), IntText(printing.printContent)}));
  w.Put(kCommon, kPrinting, "ScaleDrawing", SingleText(printing.printScaleDrawing));
  w.Put(kCommon, kPrinting, "ScalePrinter", SingleText(printing.printScalePrinter));
  w.Put(kCommon, kPrinting, "Option", IntText(printing.printScaleMode));
  w.Put(kCommon, kPrinting, "Orientation", IntText(printing.printPortrait));
}

void ReadSimulationSection(SettingsReader& r) {
  std::vector<std::string> w;
  const std::string zeroText = ListText(
      {IntText(simulation.simZeroPoint[0]), IntText(simulation.simZeroPoint[1]), IntText(simulation.simZeroPoint[2])});
  if (r.Words(kCommon, kSimulation, "Sim-Zero-Point", zeroText, 3, w)) {
    WordParser p(w);
    std::array<int32_t, 3> z{p.Int32(0), p.Int32(1), p.Int32(2)};
    if (p.ok()) simulation.simZeroPoint = z;
    else r.Fault();
  }
  int16_t v16 = 0;
  int32_t v32 = 0;
  if (r.Int16(kCommon, kSimulation, "PcIndex", simulation.simSpeedSlider, kWholePart, v16))
    simulation.simSpeedSlider = v16;
  if (r.Int16(kCommon, kSimulation, "SpeedIndex", simulation.simSpeedIndex, kWholePart, v16))
    simulation.simSpeedIndex = v16;
  if (r.Int32(kCommon, kSimulation, "SpeedValue", simulation.simStepDelayMs, kWholePart, v32))
    simulation.simStepDelayMs = v32;
  if (r.Int16(kCommon, kSimulation, "OpenGL", simulation.glSimSpeedSlider, kWholePart, v16))
    simulation.glSimSpeedSlider = static_cast<int16_t>(LimitTo(v16, 0, 200));
}

void WriteSimulationSection(SettingsWriter& w) {
  w.Put(kCommon, kSimulation, "Sim-Zero-Point",
        ListText({IntText(simulation.simZeroPoint[0]), IntText(simulation.simZeroPoint[1]),
                  IntText(simulation.simZeroPoint[2])}));
  w.Put(kCommon, kSimulation, "PcIndex", IntText(simulation.simSpeedSlider));
  w.Put(kCommon, kSimulation, "SpeedIndex", IntText(simulation.simSpeedIndex));
  w.Put(kCommon, kSimulation, "SpeedValue", IntText(simulation.simStepDelayMs));
  w.Put(kCommon, kSimulation, "OpenGL", IntText(simulation.glSimSpeedSlider));
}
