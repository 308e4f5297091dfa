// The start figures in force and the queries on them.
#include "startup/start_figures.h"

namespace {

// Every Linux desktop this program builds on counts as a current system.
constexpr int16_t kCurrentSystemVersion = 1000;

StartFigures gInstalledFigures = PlainStartFigures();
StartFigures gFigures = gInstalledFigures;

}  // namespace

StartFigures PlainStartFigures() {
  return {[] { return kCurrentSystemVersion; }, [] { return std::pair<int32_t, int32_t>{0, 0}; },
          [] { return std::vector<FontListEntryRecord>{}; }};
}

void InstallStartFigures(const StartFigures& figures) {
  gInstalledFigures = figures;
  gFigures = figures;
}

StartFigures& CurrentStartFigures() { return gFigures; }

void ResetStartFigures() { gFigures = gInstalledFigures; }

int16_t GetWinVersion() { return gFigures.systemVersion(); }

int16_t GetTTFontListSize() {
  const size_t n = gFigures.trueTypeFonts().size();
  return static_cast<int16_t>(n > 32767 ? 32767 : n);
}

int16_t GetTTFontList(std::vector<FontListEntryRecord>& list) {
  std::vector<FontListEntryRecord> fonts = gFigures.trueTypeFonts();
  const size_t n = std::min(fonts.size(), list.size());
  for (size_t i = 0; i < n; ++i) list[i] = fonts[i];
  return static_cast<int16_t>(n);
}
