// The real providers of the start figures, on Qt.
#include "startup/start_figures.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>

namespace {

// Every Linux desktop this program builds on counts as a current system.
constexpr int16_t kCurrentSystemVersion = 1000;
// Longest font name the list keeps (46 bytes with the terminating zero).
constexpr int kFontNameChars = 45;
// The font-type word of a TrueType font.
constexpr int16_t kTrueTypeFontType = 4;

bool HaveGuiApplication() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

std::pair<int32_t, int32_t> QtScreenPixels() {
  if (!HaveGuiApplication()) return {0, 0};
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return {0, 0};
  const QSize size = screen->size();
  return {size.width(), size.height()};
}

std::vector<FontListEntryRecord> QtScalableFonts() {
  std::vector<FontListEntryRecord> fonts;
  if (!HaveGuiApplication()) return fonts;
  for (const QString& family : QFontDatabase::families()) {
    if (!QFontDatabase::isScalable(family)) continue;
    fonts.push_back({family.left(kFontNameChars).toStdString(), kTrueTypeFontType});
  }
  return fonts;
}

StartFigures RealFigures() {
  return {[] { return kCurrentSystemVersion; }, QtScreenPixels, QtScalableFonts};
}

StartFigures gFigures = RealFigures();

}  // namespace

StartFigures& CurrentStartFigures() { return gFigures; }

void ResetStartFigures() { gFigures = RealFigures(); }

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
