// The page set-up's values as the window shows them, and what "OK" and
// "Speichern" make of them: every field checked first, then all applied (or
// nothing), "Speichern" also the saved twins and the settings file.
#pragma once
#include <array>
#include <cstdint>
#include <string>

struct PageSetupValues {
  // Millimetres: left, right, top, bottom (the window's order).
  std::array<double, 4> marginsMm{18, 10, 10, 10};
  int16_t content = 0;
  int16_t options = 3;
  int16_t scaleMode = 1;
  double scaleDrawing = 1;
  double scalePrinter = 1;
  bool portrait = true;
};

// Limits of the scale fields.
constexpr double kPrintScaleMin = 0.1;
constexpr double kPrintScaleMax = 99.9;

// The active print settings as the window shows them.
PageSetupValues LoadPageSetup();

enum class PageSetupCheck { Ok, ScaleDrawingOutOfRange, ScalePrinterOutOfRange, MarginsLeaveNoPage };
// pageWidth, pageHeight: the sheet in portrait (1/100 mm); 0 skips the
// margin check (no printer metrics at hand).
PageSetupCheck CheckPageSetup(const PageSetupValues& v, int32_t pageWidth, int32_t pageHeight);
// The message of a failed check.
std::string PageSetupMessage(PageSetupCheck check);

// Applies checked values to the active settings; with save, also to the
// saved twins, and writes all settings. False when the file could not be written.
bool ApplyPageSetup(const PageSetupValues& v, bool save);
