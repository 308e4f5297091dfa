// The real providers of the start figures, on Qt.
#include "startup/ui/qt_start_figures.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>

namespace {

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

}  // namespace

StartFigures QtStartFigures() {
  StartFigures figures = PlainStartFigures();
  figures.screenPixels = QtScreenPixels;
  figures.trueTypeFonts = QtScalableFonts;
  return figures;
}
