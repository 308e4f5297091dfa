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

// A print scale keeps one decimal; zero or below, and a text that is no
// number, give 1.
SettingsKey ScaleRow(const char* key, float& scale) {
  return CustomRow(key, [&scale] { return SingleText(scale); }, [&scale](SettingsReader& r, const KeyPlace& at) {
    std::string text;
    if (!r.Read(at.home, at.section, at.key, SingleText(scale), text)) return;
    double v = 0;
    if (!ParseDouble(text, v)) v = 0;
    const double s = v > 0 ? std::floor(v * 10 + 0.5) / 10 : 1;
    if (s <= FLT_MAX) scale = static_cast<float>(s);
    else r.Fault();
  });
}

// The layer colours and the table colour; a current-generation read sets
// the table colour in use at once and starts the manual window's colours
// afresh.
const KeyTable& ColorsKeys() {
  static const KeyTable keys = [] {
    KeyTable k;
    for (int n = 1; n <= 10; ++n) k.push_back(Int32Row(NumberedKey("Color Layer", n), colors.layerColors[n]).PerUser());
    k.push_back(Int32Row("Color Table", colors.tableColor).PerUser().Follows([] {
      gTableColor = colors.tableColor;
      StartupHooks().SetDrawingAreaBackColor(gTableColor);
      gStartup.manualPositionColors = {};
    }));
    return k;
  }();
  return keys;
}

const KeyTable& PrintingKeys() {
  static const KeyTable keys = {
      ListRow({"Page margins", 4, MarginsText,
               [](WordParser& p) {
                 std::array<int32_t, 4> m{};
                 for (size_t i = 0; i < 4; ++i) m[kMarginOfWord[i]] = p.Int32(i);
                 if (!p.ok()) return false;
                 printing.pageMargins = m;
                 return true;
               }}),
      ListRow({"Settings", 2, [] { return ListText({IntText(printing.printOptions), IntText(printing.printContent)}); },
               [](WordParser& p) {
                 const int16_t options = p.Int16(0, kWholePart), content = p.Int16(1, kWholePart);
                 if (!p.ok()) return false;
                 printing.printOptions = options & 15;
                 printing.printContent = content & 1;
                 return true;
               }}),
      ScaleRow("ScaleDrawing", printing.printScaleDrawing),
      ScaleRow("ScalePrinter", printing.printScalePrinter),
      // The whole part of the size, limited to 0..2.
      CustomRow("Option", [] { return IntText(printing.printScaleMode); },
                [](SettingsReader& r, const KeyPlace& at) {
                  std::string text;
                  if (!r.Read(at.home, at.section, at.key, IntText(printing.printScaleMode), text)) return;
                  double read = 0;
                  if (!ParseDouble(text, read)) return r.Fault();
                  const double mode = WholePart(std::fabs(read));
                  if (mode <= 32767.0)
                    printing.printScaleMode = static_cast<int16_t>(LimitTo(static_cast<int32_t>(mode), 0, 2));
                  else
                    r.Fault();
                }),
      CustomRow("Orientation", [] { return IntText(printing.printPortrait); },
                [](SettingsReader& r, const KeyPlace& at) {
                  std::string text;
                  if (!r.Read(at.home, at.section, at.key, IntText(printing.printPortrait), text)) return;
                  double read = 0;
                  if (!ParseDouble(text, read)) return r.Fault();
                  printing.printPortrait = WholePart(read) != 0 ? -1 : 0;
                }),
  };
  return keys;
}

const KeyTable& SimulationKeys() {
  static const KeyTable keys = {
      ListRow(Int32ListKey("Sim-Zero-Point", simulation.simZeroPoint)),
      Int16Row("PcIndex", simulation.simSpeedSlider, kWholePart),
      Int16Row("SpeedIndex", simulation.simSpeedIndex, kWholePart),
      Int32Row("SpeedValue", simulation.simStepDelayMs, kWholePart),
      // A text that is no number gives 0, the slowest.
      Int16OrZeroRow("OpenGL", simulation.glSimSpeedSlider, kWholePart, WordCheck::None,
                     [](int16_t v) { return static_cast<int16_t>(LimitTo(v, 0, 200)); }),
  };
  return keys;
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

void ReadColorsSection(SettingsReader& r) { ReadKeys(r, kColors, ColorsKeys()); }

void WriteColorsSection(SettingsWriter& w) { WriteKeys(w, kColors, ColorsKeys()); }

void ReadPrintingSection(SettingsReader& r) { ReadKeys(r, kPrinting, PrintingKeys()); }

void WritePrintingSection(SettingsWriter& w) { WriteKeys(w, kPrinting, PrintingKeys()); }

void ReadSimulationSection(SettingsReader& r) { ReadKeys(r, kSimulation, SimulationKeys()); }

void WriteSimulationSection(SettingsWriter& w) { WriteKeys(w, kSimulation, SimulationKeys()); }
