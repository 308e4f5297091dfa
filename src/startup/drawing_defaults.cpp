// Drawing defaults and the TrueType font list.
#include "startup/drawing_defaults.h"

#include <algorithm>
#include <cstring>

#include "core/text/strings.h"
#include "platform/codepage.h"
#include "startup/start_figures.h"

namespace {

constexpr const char* kDefaultTextFontName = "Arial";
constexpr int16_t kDefaultTextFontWeight = 400;
constexpr int16_t kDefaultTextFontValue = 10000;

}  // namespace

std::array<int16_t, 9> LineDashPatternDefaults() {
  constexpr std::array<uint16_t, 9> kPatterns{0,      0xFFFF, 0xF81F, 0xC3C3, 0xF1C7,
                                              0x8888, 0xF087, 0xCF27, 0xF24F};
  std::array<int16_t, 9> out{};
  for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<int16_t>(kPatterns[i]);
  return out;
}

std::array<PcbLayerRecord, 9> PcbLayerOptionDefaults() {
  std::array<PcbLayerRecord, 9> options{};
  options.fill({252, 104});
  options[3] = {376, 156};
  options[4] = {502, 208};
  options[5] = {178, 74};
  return options;
}

void BuildSortedFontList(const std::vector<FontListEntryRecord>& raw, std::vector<FontListEntryRecord>& target) {
  target = raw;
  std::stable_sort(target.begin(), target.end(), [](const FontListEntryRecord& a, const FontListEntryRecord& b) {
    return UpperAscii(a.name) < UpperAscii(b.name);
  });
}

void InitDefaultTextFont() {
  gDefaultTextFont = TextFontRecord{};
  const std::string ansi = Utf8ToAnsi(kDefaultTextFontName);
  std::memcpy(gDefaultTextFont.faceName.data(), ansi.data(), std::min(ansi.size(), gDefaultTextFont.faceName.size()));
  gDefaultTextFont.weight = kDefaultTextFontWeight;
  gDefaultTextFont.next = 0;
  gDefaultTextFont.values.fill(kDefaultTextFontValue);
}

void InitDrawingDefaults() {
  SettingsHooks& hooks = StartupHooks();
  static const StartupValues defaults;
  gCrossColor = defaults.crossColor;
  gRubberBandColor = defaults.rubberBandColor;
  hooks.SetSelectionColor(kSelectionColor);
  hooks.SetLineDashPatterns(LineDashPatternDefaults());

  // The font list; its last index is -1 when there is no font or the query
  // returns none.
  gTrueTypeFonts.clear();
  if (const int16_t n = GetTTFontListSize(); n >= 1) {
    std::vector<FontListEntryRecord> raw(static_cast<size_t>(n));
    if (const int16_t got = GetTTFontList(raw); got >= 1) {
      raw.resize(static_cast<size_t>(got));
      BuildSortedFontList(raw, gTrueTypeFonts);
    }
  }
  gTrueTypeFontLast = static_cast<int16_t>(static_cast<int>(gTrueTypeFonts.size()) - 1);

  hooks.SetPcbLayerOptions(PcbLayerOptionDefaults());
  InitDefaultTextFont();
  hooks.SetDrawFrameForeColor(gLayerColors[9]);
}
