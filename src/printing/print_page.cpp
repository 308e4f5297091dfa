/*
 * Turns the printer's twips into page metrics in 1/100 mm, and those into a page frame in printer
 * pixels, all held in shared globals that the print jobs read. ComputePageFrame refreshes the
 * metrics through ReadPrinterMetrics before it lays out the frame, so the printer's orientation
 * must be set before the call. HundredthsMmToPrinterPixels is the last step for each frame
 * position and also sizes the punch mark.
 */
#include "printing/print_page.h"

#include <algorithm>
#include <cmath>

#include "core/services/error_report.h"
#include "drawing/pointer/rubber_bands.h"

namespace {

// The printer error of the runtime's error table.
constexpr int16_t kPrinterErrorNumber = 482;

}  // namespace

std::string PageFontName() { return "Liberation Sans"; }

// One inch, 1440 twips, gives 2540. Floor takes a negative value downward, where a plain cast
// would cut it toward zero.
int32_t TwipsToHundredths(double twips) { return static_cast<int32_t>(std::floor(twips * 127.0 / 72.0)); }

bool ReadPrinterMetrics(PrintDevice& printer) {
  int32_t ox = 0, oy = 0;
  if (!printer.GetPrintOffset(ox, oy)) return false;
  gPageOffsetLeft = TwipsToHundredths(ox);
  gPageOffsetTop = TwipsToHundredths(oy);
  gPageWidth = TwipsToHundredths(printer.Width());
  gPageHeight = TwipsToHundredths(printer.Height());
  gPrintableWidth = TwipsToHundredths(printer.ScaleWidth());
  gPrintableHeight = TwipsToHundredths(printer.ScaleHeight());
  // The right offset is what remains of the sheet, so both offsets and the printable width add up
  // to the page width although each value was floored.
  gPageOffsetRight = gPageWidth - (gPageOffsetLeft + gPrintableWidth);
  gPageOffsetBottom = gPageHeight - (gPageOffsetTop + gPrintableHeight);
  return true;
}

int32_t HundredthsMmToPrinterPixels(PrintDevice& printer, int32_t value) {
  // Rounds twice, down to whole twips and then to the nearest pixel: at 2.4 twips per pixel, 1000
  // becomes 566 twips, 235.8 pixels and so 236.
  const float twips = std::floor(static_cast<float>(value) * 72.0f / 127.0f);
  const float perPixel = printer.TwipsPerPixelX();
  if (!(perPixel > 0)) return 0;
  return static_cast<int32_t>(std::floor(twips / perPixel + 0.5f));
}

bool ComputePageFrame(PrintDevice& printer) {
  if (!ReadPrinterMetrics(printer)) return false;
  const int32_t l = gPrintMarginLeft, t = gPrintMarginTop, r = gPrintMarginRight, b = gPrintMarginBottom;
  const int32_t ol = gPageOffsetLeft, ot = gPageOffsetTop, w = gPageWidth, h = gPageHeight;
  int32_t left, right, top, bottom, header, headerRule, footer, footerRule, middle;
  if (printer.Orientation() == kPrintPortrait) {
    // Positions count from the corner of the printable area, so the offset comes off each sheet
    // position: a margin of 2000 with an offset of 400 starts the frame at 1600.
    left = l - ol;
    right = w - r - ol;
    top = t - ot;
    bottom = h - b - ot;
    header = top - 650;
    headerRule = top - 100;
    footer = bottom + 150;
    footerRule = bottom + 100;
    middle = h / 2 - ot;
  } else {
    // The margins stay with the sheet's edges: the frame's left edge is the
    // bottom margin, its top the left one. The header keeps to the sheet's
    // top edge, which now lies on the right; the footer to the left, and the
    // long top edge is the punch edge.
    left = b - ol;
    right = w - t - ol;
    top = l - ot;
    bottom = h - r - ot;
    header = right + 650;
    headerRule = right + 100;
    footer = left - 150;
    footerRule = left - 100;
    middle = w / 2 - ol;
  }
  auto px = [&](int32_t v) { return HundredthsMmToPrinterPixels(printer, v); };
  gPageFrameLeft = px(left);
  gPageFrameRight = px(right);
  gPageFrameTop = px(top);
  gPageFrameBottom = px(bottom);
  gPageHeaderTextPos = px(header);
  gPageHeaderRulePos = px(headerRule);
  gPageFooterTextPos = px(footer);
  gPageFooterRulePos = px(footerRule);
  gPageMiddle = px(middle);
  return true;
}

bool IsColourPrinting(PrintDevice& printer) {
  return (gPrintOptions & kPrintBlackWhite) == 0 && printer.ColorMode() == kPrinterColour;
}

bool CheckPrinterReady(PrintDevice& printer) {
  int32_t x = 0, y = 0;
  if (printer.Ready() && printer.GetPrintOffset(x, y)) return true;
  ReportRuntimeError(kPrinterErrorNumber);
  return false;
}

float PrintScaleOf(float drawing, float printer) { return PrintScaleOfFields(drawing, printer); }

// A short edge shrinks the mark: with m = 236 an edge of 200 leaves 82, and an edge of 100 gives
// 0.
int32_t PunchMarkLength(PrintDevice& printer, int32_t edge) {
  const int32_t m = HundredthsMmToPrinterPixels(printer, 1000);
  return std::max(0, std::min(m, edge - m / 2));
}

void ResetPrintPageState() {
  gPageOffsetLeft = gPageOffsetTop = gPageOffsetRight = gPageOffsetBottom = 0;
  gPageWidth = gPageHeight = 0;
  gPrintableWidth = gPrintableHeight = 0;
  gPrintPixelScale = 0;
  gPrinterPixelsPerHmm = 0;
  gPrintImageLeft = gPrintImageTop = gPrintImageRight = gPrintImageBottom = 0;
  gPrintDate.clear();
  gPageFrameLeft = gPageFrameRight = gPageFrameTop = gPageFrameBottom = 0;
  gPageHeaderTextPos = gPageHeaderRulePos = 0;
  gPageFooterTextPos = gPageFooterRulePos = 0;
  gPageMiddle = 0;
}
