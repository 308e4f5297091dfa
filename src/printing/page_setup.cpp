/*
 * Carries the page set-up between the print globals, which hold 1/100 mm, and the window's values
 * in millimetres. The caller runs CheckPageSetup before ApplyPageSetup, which stores what it is
 * given without a check of its own.
 */
#include "printing/page_setup.h"

#include <algorithm>
#include <cmath>

#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "startup/settings/settings_files.h"
#include "startup/state.h"
#include "printing/print_page.h"

namespace {

// Rounded, not cut off, because a product such as 0.29 * 100 can fall just below the whole number.
int32_t Hundredths(double mm) { return RoundEven(mm * 100.0); }

bool InScaleRange(double v) { return v >= kPrintScaleMin && v <= kPrintScaleMax; }

}  // namespace

PageSetupValues LoadPageSetup() {
  PageSetupValues v;
  v.marginsMm = {gPrintMarginLeft / 100.0, gPrintMarginRight / 100.0, gPrintMarginTop / 100.0,
                 gPrintMarginBottom / 100.0};
  v.content = gPrintContent;
  v.options = gPrintOptions;
  // Any stored mode other than 0 or 1 is shown as 2.
  v.scaleMode = gPrintScaleMode == 0 || gPrintScaleMode == 1 ? gPrintScaleMode : int16_t{2};
  v.scaleDrawing = gPrintScaleDrawing;
  v.scalePrinter = gPrintScalePrinter;
  v.portrait = gPrintPortrait == -1;
  return v;
}

PageSetupCheck CheckPageSetup(const PageSetupValues& v, int32_t pageWidth, int32_t pageHeight) {
  if (!InScaleRange(v.scaleDrawing)) return PageSetupCheck::ScaleDrawingOutOfRange;
  if (!InScaleRange(v.scalePrinter)) return PageSetupCheck::ScalePrinterOutOfRange;
  if (pageWidth > 0 && pageHeight > 0) {
    const int32_t l = Hundredths(v.marginsMm[0]), r = Hundredths(v.marginsMm[1]);
    const int32_t t = Hundredths(v.marginsMm[2]), b = Hundredths(v.marginsMm[3]);
    // Left and right lie along the sheet's short side, top and bottom along
    // its long one, in either orientation (landscape turns the frame, not
    // the margins).
    const int32_t shorter = std::min(pageWidth, pageHeight), longer = std::max(pageWidth, pageHeight);
    // Tested one by one, since a negative margin could hide in a sum that still fits.
    if (l < 0 || r < 0 || t < 0 || b < 0) return PageSetupCheck::MarginsLeaveNoPage;
    // Equality fails too: 10500 on either side of a sheet 21000 wide leaves nothing to print on.
    if (l + r >= shorter || t + b >= longer) return PageSetupCheck::MarginsLeaveNoPage;
  }
  return PageSetupCheck::Ok;
}

std::string PageSetupMessage(PageSetupCheck check) {
  switch (check) {
    case PageSetupCheck::Ok: return "";
    case PageSetupCheck::MarginsLeaveNoPage: return LoadResText(texts::kMarginsLeaveNoPage);
    default: return LoadResText(texts::kOutOfRange);
  }
}

bool ApplyPageSetup(const PageSetupValues& v, bool save) {
  gPrintMarginLeft = Hundredths(v.marginsMm[0]);
  gPrintMarginRight = Hundredths(v.marginsMm[1]);
  gPrintMarginTop = Hundredths(v.marginsMm[2]);
  gPrintMarginBottom = Hundredths(v.marginsMm[3]);
  gPrintContent = v.content;
  gPrintScaleDrawing = static_cast<float>(v.scaleDrawing);
  gPrintScalePrinter = static_cast<float>(v.scalePrinter);
  // Derived from the two sides just stored, so it must follow them.
  gPrintScale = PrintScaleOf(gPrintScaleDrawing, gPrintScalePrinter);
  gPrintPortrait = v.portrait ? int16_t{-1} : int16_t{0};
  gPrintScaleMode = v.scaleMode;
  // Only the four low option bits are kept.
  gPrintOptions = static_cast<int16_t>(v.options & 15);
  if (!save) return true;
  // Only the printing group is copied to the saved twins; other active settings do not slip in
  // with it.
  gFileSettings.printing = gSettings.printing;
  return SaveAllSettings();
}
