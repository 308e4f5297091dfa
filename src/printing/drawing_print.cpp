/*
 * Prints a section of the drawing as one job and, if the page set-up asks for it, the technology
 * sheet as a second. PrintDrawing first has PlanDrawingPrint turn the picked points into a
 * section, a scale and an orientation, and touches the printer only when that plan may print. It
 * then computes the page frame, opens the page, places the image rectangle and calls
 * PrintDrawingPage, which draws head, body and foot in that order. The steps share globals: the
 * plan leaves gPrintPixelScale and PrintDrawing the gPrintImage edges, and both must be set before
 * the page is drawn.
 */
#include "printing/drawing_print.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "core/drawing_state.h"
#include "core/geometry/slot_outline.h"
#include "core/lathe_flags.h"
#include "core/mode_state.h"
#include "core/records/element_record.h"
#include "core/services/error_report.h"
#include "core/services/message_services.h"
#include "core/services/status_bar.h"
#include "core/services/ui_services.h"
#include "core/stores/record_access.h"
#include "core/stores/store_state.h"
#include "core/stores/stores.h"
#include "core/text/number_text.h"
#include "core/text/res_text.h"
#include "core/text/strings.h"
#include "core/text/text_ids.h"
#include "drawing/display/frame_markers.h"
#include "drawing/pointer/rubber_bands.h"
#include "drawing/pointer/tracking.h"
#include "drawing/state.h"
#include "files/file_commands.h"
#include "files/state.h"
#include "platform/draw_library.h"
#include "platform/int_helpers.h"
#include "printing/print_element.h"
#include "printing/print_page.h"
#include "printing/technology_sheet.h"

namespace {

// Colours hold red in the low byte, so this is full red and full green.
constexpr int32_t kChuckYellow = 0x00FFFF;
constexpr int16_t kPrinterErrorNumber = 482;

// May be empty; PrintDrawing tests it before the call.
std::function<void()> gSheetJobNamer;

// Halves go up, also below zero: 2.5 gives 3 and -2.5 gives -2. The cast is undefined for a value
// outside int32_t, so callers put the value through FitsCoordinate first.
int32_t RoundHalfUp(float v) { return static_cast<int32_t>(std::floor(v + 0.5f)); }

// Whether v is a coordinate (a value a record can hold).
bool FitsCoordinate(double v) { return v >= INT32_MIN && v <= INT32_MAX; }

// Bit 0 of the layer's flags decides. A layer number outside the table counts as hidden, so a
// record with an odd number is skipped and never indexes past the end.
bool LayerVisible(int16_t layer) {
  return layer >= 0 && layer < static_cast<int16_t>(gLayerFlags.size()) && (gLayerFlags[layer] & 1) != 0;
}

// Works on bytes and without a locale: a to z and three umlauts are raised, everything else stays
// as it is.
std::string Upper(std::string s) {
  for (char& ch : s)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  // The German capitals of the placeholder (UTF-8 ä, ö, ü).
  for (size_t i = 0; i + 1 < s.size(); ++i)
    if (static_cast<unsigned char>(s[i]) == 0xC3) {
      // Small and capital umlaut share the lead byte 0xC3 and differ by 0x20 in the second: ä is
      // C3 A4, Ä is C3 84.
      unsigned char& n = reinterpret_cast<unsigned char&>(s[i + 1]);
      if (n == 0xA4 || n == 0xB6 || n == 0xBC) n = static_cast<unsigned char>(n - 0x20);
    }
  return s;
}

int32_t Px(PrintDevice& p, int32_t v) { return HundredthsMmToPrinterPixels(p, v); }

// The chuck outline in lathe mode, at the table edge of the turning axis.
void PrintLatheChuck(PrintDevice& printer, int32_t colour) {
  if (gLatheMode == 0 || (gMarkerFlags & 1) == 0) return;
  // The outline reaches at least 500 beyond the stock radius: r = 2000 gives j = 2500, while r =
  // 1000 gives the least value, 2000.
  const int32_t r = gStockOuterRadius, j = r > 1500 ? r + 500 : 2000;
  const bool alongY = (gLatheFlags & 1) != 0;
  const bool farSide = (gLatheFlags & (alongY ? 4 : 2)) != 0;
  // The table edge as seen from the workpiece zero. With a work area 30000 wide and the zero at
  // 5000, the far edge lies at 25000 and the near one at -5000.
  const int32_t a0 = alongY ? (farSide ? RoundEven(gWorkAreaHeight) : 0) - gWorkpieceZeroY
                            : (farSide ? RoundEven(gWorkAreaWidth) : 0) - gWorkpieceZeroX;
  // The outline grows from the edge into the table, so on the far side it steps towards smaller
  // values.
  const int32_t d = farSide ? -1 : 1;
  // Six corners, symmetrical about the turning axis at 0: a block 2000 deep that tapers to the
  // stock radius at 3000. The modulo in the loop joins the last corner to the first.
  const int32_t along[6] = {a0 + 3000 * d, a0 + 2000 * d, a0, a0, a0 + 2000 * d, a0 + 3000 * d};
  const int32_t across[6] = {r, j, j, -j, -j, -r};
  for (int i = 0; i < 6; ++i) {
    const int k = (i + 1) % 6;
    if (alongY) WinLongLineVE(printer.Painter(), across[i], along[i], across[k], along[k], colour, -1, 1);
    else WinLongLineVE(printer.Painter(), along[i], across[i], along[k], across[k], colour, -1, 1);
  }
}

// One pass over the elements 1 .. n: false when a fetch failed.
template <class F>
bool ForEachElement(F&& f) {
  // Index 0 holds no element, so gElementCount is one more than their number: a count of 4 means
  // elements 1 to 3. A callback that returns false ends the pass with the same result as a failed
  // fetch, so a caller that must tell them apart keeps its own flag.
  for (int32_t i = 1; i < gElementCount; ++i) {
    int16_t slot = 0;
    ElementRecord* r = SeekStoreRecord(gElementStore, i, slot);
    if (r == nullptr) return false;
    if (!f(slot, *r)) return false;
  }
  return true;
}

// The pictures of one plane (0 behind, 1 in front) whose frame meets the
// printed section.
void PrintPicturePass(PrintDevice& printer, int16_t plane, int32_t xMin, int32_t yMax, int32_t xMax, int32_t yMin) {
  if (gPictureCount < 1) return;
  ForEachElement([&](int16_t slot, const ElementRecord& stored) {
    const ElementRecord r = stored;
    (void)slot;
    if (r.type != kElPicture || r.plane != plane || !LayerVisible(r.layer) || r.deleted != 0) return true;
    if (r.refIndex < 1 || static_cast<size_t>(r.refIndex) >= gPictureFiles.size()) return true;
    std::array<int32_t, 4> xs{}, ys{};
    // The test uses the box round the outline's corners. For a turned frame that box is larger
    // than the picture, so a picture just outside the section may pass; the clipping rectangle
    // then cuts it off.
    ComputeSlotOutline(r, xs, ys);
    const int32_t left = *std::min_element(xs.begin(), xs.end()), right = *std::max_element(xs.begin(), xs.end());
    const int32_t bottom = *std::min_element(ys.begin(), ys.end()), top = *std::max_element(ys.begin(), ys.end());
    // Strict comparisons: a picture that only touches the section's edge is left out.
    if (xMin < right && left < xMax && yMin < top && bottom < yMax)
      printer.PrintPicture(gPictureFiles[static_cast<size_t>(r.refIndex)], r.x1, r.y1, r.x2, r.y2);
    // True for skipped pictures as well, since false would end the whole pass.
    return true;
  });
}

// Puts the draw frame back to the screen's pixel size, view and scale. PrintDrawing calls it after
// a failed start too.
void RestoreScreenFrame() {
  ApplyDrawFrame(gFrameWidthPx, gFrameHeightPx, gViewXMin, gViewXMax, gViewYMin, gViewYMax, gViewScale);
}

}  // namespace

void SetTechnologySheetJobNamer(std::function<void()> namer) { gSheetJobNamer = std::move(namer); }

std::string PrintScaleText(float s) {
  const auto [paper, drawing] = PrintScaleSides(s);
  return FormatResText2(texts::kPrintScale, paper, drawing);
}

// Compares only as many bytes as the shorter text has, with case levelled. Against a placeholder
// "LAST", both "la" and "Last 2" count as no name, while "Miller" counts as one.
bool HasLastChangeOperator() {
  const std::string a = Upper(TrimBlanks(gInfoChangeOperator));
  const std::string p = Upper(TrimBlanks(LoadResText(texts::kPrintLastChangeHeading)));
  const size_t n = std::min(a.size(), p.size());
  // With either text empty n is 0, the empty ranges compare equal and the answer is false.
  return a.compare(0, n, p, 0, n) != 0;
}

// Each early return hands back p with print still false, so a caller must test print before it
// uses any other member. gPrintPixelScale is set on the way and belongs to the plan only when
// print is true.
DrawingPrintPlan PlanDrawingPrint(PrintDevice& printer, int16_t mode, int32_t ax, int32_t ay, int32_t cx,
                                  int32_t cy) {
  DrawingPrintPlan p;
  const bool portrait = gPrintPortrait != 0;
  const float areaW = portrait ? gPrintAreaWidth : gPrintAreaHeight;
  const float areaH = portrait ? gPrintAreaHeight : gPrintAreaWidth;
  // A scale of nothing, or one that makes a section beyond the drawing's
  // range, is refused before it divides anything; the section is worked out
  // wider than a coordinate, so one that leaves the range is refused
  // instead of wrapping round.
  if (mode != 0 && !(gPrintScale > 0 && gPrintScale <= 1000)) return p;
  int64_t xmin = 0, xmax = 0, ymin = 0, ymax = 0;
  if (mode == 0) {
    xmin = std::min(ax, cx), xmax = std::max(ax, cx);
    ymin = std::min(ay, cy), ymax = std::max(ay, cy);
  } else if (mode == 1) {
    // The cursor is the section's lower corner in x and y. A paper width of 18200 at scale 2
    // covers 9100 of the drawing, so a cursor at 1000 gives 1000 to 10100.
    const float fxf = static_cast<float>(cx) + areaW / gPrintScale;
    const float fyf = static_cast<float>(cy) + areaH / gPrintScale;
    if (!FitsCoordinate(fxf) || !FitsCoordinate(fyf)) return p;
    const int32_t fx = RoundEven(fxf), fy = RoundEven(fyf);
    xmin = std::min(cx, fx), xmax = std::max(cx, fx);
    ymin = std::min(cy, fy), ymax = std::max(cy, fy);
  } else {
    // Tests the very sum that RoundHalfUp will floor and cast.
    if (!FitsCoordinate(areaW / gPrintScale + 0.5f) || !FitsCoordinate(areaH / gPrintScale + 0.5f)) return p;
    const int64_t limX = RoundHalfUp(areaW / gPrintScale), limY = RoundHalfUp(areaH / gPrintScale);
    // Cuts the distance to the paper's reach and keeps its direction. With a limit of 9100 and the
    // anchor at 1000, a cursor at 12000 gives 1000 to 10100, and one at -12000 gives -8100 to
    // 1000.
    auto limit = [](int64_t v, int64_t lim) { return v < 0 ? std::max(v, -lim) : std::min(v, lim); };
    const int64_t dx = limit(int64_t{cx} - ax, limX), dy = limit(int64_t{cy} - ay, limY);
    xmin = std::min<int64_t>(ax, ax + dx), xmax = std::max<int64_t>(ax, ax + dx);
    ymin = std::min<int64_t>(ay, ay + dy), ymax = std::max<int64_t>(ay, ay + dy);
  }
  if (!FitsCoordinate(xmin) || !FitsCoordinate(xmax) || !FitsCoordinate(ymin) || !FitsCoordinate(ymax)) return p;
  // Two edges can each fit while their distance does not, as with -2000000000 and 2000000000, so
  // the width and height are tested before they are narrowed.
  if (!FitsCoordinate(xmax - xmin) || !FitsCoordinate(ymax - ymin)) return p;
  const int32_t w = static_cast<int32_t>(xmax - xmin), h = static_cast<int32_t>(ymax - ymin);
  if (w == 0 || h == 0) return p;
  const float s = mode == 0 ? ComputePlotScale(w, h) : gPrintScale;
  // Written as a negated test so that a scale that is not a number is refused too.
  if (!(s > 0 && s <= 1000)) return p;
  int64_t wd = w, hd = h;
  if (mode == 2) {
    if (!FitsCoordinate(static_cast<float>(w) * s + 0.5f) || !FitsCoordinate(static_cast<float>(h) * s + 0.5f))
      return p;
    // The pixel scale comes from the rounded image width, so the section fills the image exactly
    // from left to right. If w = 9100 at scale 2 becomes 4300 pixels, the pixel scale is 4300 /
    // 9100, about 0.4725.
    p.imageWidth = Px(printer, RoundHalfUp(static_cast<float>(w) * s));
    p.imageHeight = Px(printer, RoundHalfUp(static_cast<float>(h) * s));
    gPrintPixelScale = static_cast<float>(p.imageWidth) / static_cast<float>(w);
  } else {
    // A section wider than high takes the paper's sides swapped; a square one keeps them as they
    // are.
    const float pageW = w > h ? gPrintAreaHeight : gPrintAreaWidth;
    const float pageH = w > h ? gPrintAreaWidth : gPrintAreaHeight;
    if (!FitsCoordinate(pageW / s + 0.5f) || !FitsCoordinate(pageH / s + 0.5f)) return p;
    // The centre rounded down, as the coordinates' own halving does.
    const int64_t sumX = xmin + xmax, sumY = ymin + ymax;
    // Plain division would round a negative sum towards zero: -3 must give -2, not -1.
    const int64_t cxm = sumX >= 0 ? sumX / 2 : -((1 - sumX) / 2), cym = sumY >= 0 ? sumY / 2 : -((1 - sumY) / 2);
    wd = RoundHalfUp(pageW / s);
    hd = RoundHalfUp(pageH / s);
    gPrintPixelScale = static_cast<float>(Px(printer, RoundEven(pageW))) / static_cast<float>(wd);
    // The section grows or shrinks to the full paper area round its centre. With the centre at
    // 5000 and wd = 13500 it runs from -1750 to 11750. The far edge is taken from the near one, so
    // an odd width loses nothing to the halving.
    xmin = cxm - wd / 2;
    xmax = xmin + wd;
    ymin = cym - hd / 2;
    ymax = ymin + hd;
    if (!FitsCoordinate(xmin) || !FitsCoordinate(xmax) || !FitsCoordinate(ymin) || !FitsCoordinate(ymax))
      return p;
  }
  p.print = true;
  p.xMin = static_cast<int32_t>(xmin), p.xMax = static_cast<int32_t>(xmax);
  p.yMin = static_cast<int32_t>(ymin), p.yMax = static_cast<int32_t>(ymax);
  p.scale = s;
  // A fitted print turns the sheet to suit the section's shape; at a fixed scale the page set-up
  // decides.
  p.landscape = mode == 0 ? hd < wd : gPrintPortrait != -1;
  return p;
}

void PrintPageHead(PrintDevice& printer, const PageTexts& t) {
  const int32_t th = Px(printer, 300), p150 = Px(printer, 150);
  const std::string font = PageFontName();
  const bool portrait = printer.Orientation() == kPrintPortrait;
  printer.SetForeColor(0);
  if ((gPrintOptions & kPrintHeader) != 0) {
    // The width is needed to end the text at the frame's far edge; an empty text is neither
    // measured nor printed.
    const int32_t wr = t.headerRight.empty() ? 0 : printer.GetPrintTextSizeDirect(th, t.headerRight, font);
    if (portrait) {
      const int32_t y = gPageHeaderTextPos + p150;
      if (!t.headerLeft.empty()) printer.PrintTextDirect(gPageFrameLeft, y, th, 0, t.headerLeft, font);
      if (!t.headerRight.empty()) printer.PrintTextDirect(gPageFrameRight - wr, y, th, 0, t.headerRight, font);
      printer.PrintLineDirect(gPageFrameLeft, gPageHeaderRulePos, gPageFrameRight, gPageHeaderRulePos);
    } else {
      // A turned sheet keeps its header on the sheet's own right edge, read
      // downward, so the long top edge is left to the punch mark.
      const int32_t x = gPageHeaderTextPos - p150;
      // Down the page means towards smaller x on a turned sheet, so the text offset is subtracted
      // here and added in portrait. The text runs along y, so its width comes off the frame's
      // bottom.
      if (!t.headerLeft.empty()) printer.PrintTextDirect(x, gPageFrameTop, th, 2700, t.headerLeft, font);
      if (!t.headerRight.empty()) printer.PrintTextDirect(x, gPageFrameBottom - wr, th, 2700, t.headerRight, font);
      printer.PrintLineDirect(gPageHeaderRulePos, gPageFrameTop, gPageHeaderRulePos, gPageFrameBottom);
    }
  }
  if ((gPrintOptions & kPrintPunchMark) != 0) {
    // The mark runs from the sheet's edge towards the frame, on the left in portrait and at the
    // top when turned. It has its own option bit and prints without a header as well.
    const int32_t k = PunchMarkLength(printer, portrait ? gPageFrameLeft : gPageFrameTop);
    if (portrait) printer.PrintLineDirect(0, gPageMiddle, k, gPageMiddle);
    else printer.PrintLineDirect(gPageMiddle, 0, gPageMiddle, k);
  }
}

void PrintPageFoot(PrintDevice& printer, const PageTexts& t) {
  if ((gPrintOptions & kPrintFooter) == 0) return;
  const int32_t th = Px(printer, 300);
  const std::string font = PageFontName();
  printer.SetForeColor(0);
  const int32_t wr = t.footerRight.empty() ? 0 : printer.GetPrintTextSizeDirect(th, t.footerRight, font);
  if (printer.Orientation() == kPrintPortrait) {
    printer.PrintLineDirect(gPageFrameLeft, gPageFooterRulePos, gPageFrameRight, gPageFooterRulePos);
    if (!t.footerLeft.empty()) printer.PrintTextDirect(gPageFrameLeft, gPageFooterTextPos, th, 0, t.footerLeft, font);
    if (!t.footerRight.empty())
      printer.PrintTextDirect(gPageFrameRight - wr, gPageFooterTextPos, th, 0, t.footerRight, font);
  } else {
    // Turned, the footer runs down the left side, opposite the header.
    printer.PrintLineDirect(gPageFooterRulePos, gPageFrameTop, gPageFooterRulePos, gPageFrameBottom);
    if (!t.footerLeft.empty())
      printer.PrintTextDirect(gPageFooterTextPos, gPageFrameTop, th, 2700, t.footerLeft, font);
    if (!t.footerRight.empty())
      printer.PrintTextDirect(gPageFooterTextPos, gPageFrameBottom - wr, th, 2700, t.footerRight, font);
  }
}

void PrintDrawingPage(PrintDevice& printer, const std::string& scaleText, int32_t xMin, int32_t yMax, int32_t xMax,
                      int32_t yMin, bool colour) {
  // Name and date go together: either the last change's operator and date, or the creator and the
  // creation date.
  PageTexts t;
  const bool changed = HasLastChangeOperator();
  t.headerLeft = FormatResText1(texts::kPrintEditor, TrimBlanks(changed ? gInfoChangeOperator : gInfoOperator));
  t.headerRight = changed ? FormatResText1(texts::kPrintLastChange, TrimBlanks(gInfoChangedDate))
                          : FormatResText1(texts::kPrintDate, TrimBlanks(gInfoCreatedDate));
  t.footerLeft = FormatResText1(texts::kPrintDrawingName, TrimBlanks(gCurrentFileName));
  t.footerRight = scaleText + "        " + FormatResText1(texts::kPrintPage, std::to_string(printer.Page()));
  // Taken over a long distance, because a single unit would be rounded to whole pixels: 7016
  // pixels for 29700 units give about 0.236 each.
  gPrinterPixelsPerHmm = static_cast<float>(Px(printer, 29700)) / 29700.0f;
  PrintPageHead(printer, t);

  printer.SetPrintFrame({gPrintImageLeft, gPrintImageTop, gPrintImageRight, gPrintImageBottom, xMin, xMax, yMin, yMax,
                         gPrintPixelScale});
  printer.SetClippingRect(gPrintImageLeft, gPrintImageTop, gPrintImageRight, gPrintImageBottom);
  {
    // The block ends the paint scope before the foot is printed. The scope refers to the frame, so
    // it must be declared after it and goes first.
    PrinterDrawFrame frame(printer);
    PrintPaintScope scope(frame, colour);
    const int32_t n = gElementCount - 1;
    int32_t count = 0;
    int16_t shown = -1;
    auto progress = [&] {
      if (n <= 0) return;
      // Widened before the multiplication, which would overflow int32_t above some 21 million
      // elements. Only a changed percentage is sent on: with n = 200, elements 50 and 51 both show
      // 25.
      const auto percent = static_cast<int16_t>(static_cast<int64_t>(count) * 100 / n);
      if (percent != shown) SetProgressPercent(shown = percent);
    };
    progress();
    if (LayerVisible(10)) PrintLatheChuck(printer, colour ? kChuckYellow : 0);
    // Later drawing covers earlier: first the chuck, then the pictures behind, the elements, and
    // at last the pictures in front.
    PrintPicturePass(printer, 0, xMin, yMax, xMax, yMin);
    bool stopped = false;
    ForEachElement([&](int16_t slot, const ElementRecord& r) {
      if (!LayerVisible(r.layer) || r.deleted != 0 || r.type == kElPicture) return true;
      // The zero point and the reference point stay black on a colour print. The colour is worked
      // out before the element is printed because r refers into the store, which a curve run can
      // move to other blocks; r must not be read after that call.
      const int32_t c = !colour || r.type == kElWorkZeroPoint || r.type == kElReferencePoint ? 0 : r.color;
      int16_t error = 0;
      PrintElementRecord(printer, slot, c, error);
      ++count;
      // An error ends the elements and leaves out the pictures in front, but the foot is still
      // printed.
      if (error != 0) {
        stopped = true;
        return false;
      }
      progress();
      return true;
    });
    if (!stopped) PrintPicturePass(printer, 1, xMin, yMax, xMax, yMin);
  }
  // The foot must not be clipped to the image rectangle.
  printer.ResetClippingRect();
  printer.SetForeColor(0);
  PrintPageFoot(printer, t);
}

PrintResult PrintDrawing(PrintDevice& printer, int16_t mode, int32_t anchorX, int32_t anchorY, int32_t cursorX,
                         int32_t cursorY) {
  if (gMachineType == 7) return PrintResult::NotAvailable;
  // Planned before the printer is touched, so a refused section leaves an open job and the
  // orientation alone.
  const DrawingPrintPlan plan = PlanDrawingPrint(printer, mode, anchorX, anchorY, cursorX, cursorY);
  if (!plan.print) return PrintResult::NothingToPrint;
  ShowProgressWindow(LoadResText(texts::kPrintDrawing));
  SetStatusPrompt(LoadResText(texts::kPleaseWait));
  const std::string scaleText = PrintScaleText(plan.scale);
  // Ends a job that is still open, so the new orientation applies to a job of its own.
  printer.EndDoc();
  const int16_t orientation = printer.Orientation();
  printer.SetOrientation(plan.landscape ? kPrintLandscape : kPrintPortrait);
  PrintResult result = PrintResult::Printed;
  // The frame is worked out after the orientation is set, and a page is opened only when that
  // succeeded.
  if (!ComputePageFrame(printer) || !printer.OpenPage()) {
    result = PrintResult::PrinterFailed;
  } else {
    if (mode == 2) {
      // Centres the image in the frame: a frame from 100 to 4500 and an image of 4000 pixels give
      // 300 to 4300. An image larger than the frame stands out on both sides.
      gPrintImageLeft = gPageFrameLeft + FloorDiv(gPageFrameRight - gPageFrameLeft - plan.imageWidth, 2);
      gPrintImageTop = gPageFrameTop + FloorDiv(gPageFrameBottom - gPageFrameTop - plan.imageHeight, 2);
      gPrintImageRight = gPrintImageLeft + plan.imageWidth;
      gPrintImageBottom = gPrintImageTop + plan.imageHeight;
    } else {
      gPrintImageLeft = gPageFrameLeft, gPrintImageTop = gPageFrameTop;
      gPrintImageRight = gPageFrameRight, gPrintImageBottom = gPageFrameBottom;
    }
    gPrintDate = TodayShortDate();
    const bool colour = IsColourPrinting(printer);
    const int16_t drawMode = printer.DrawMode();
    printer.SetDrawMode(kPrintCopyPen);
    PrintDrawingPage(printer, scaleText, plan.xMin, plan.yMax, plan.xMax, plan.yMin, colour);
    // Closes the drawing's job first, so that the namer runs between the two jobs and its name
    // meets only the sheet.
    printer.EndDoc();
    if (gPrintContent == 1 && LayerVisible(10)) {
      if (gSheetJobNamer) gSheetJobNamer();
      PrintTechnologySheet(printer, colour);
    }
    printer.SetDrawMode(drawMode);
  }
  // Reached on failure as well, so the caller's orientation, the screen frame and the progress
  // window are put right either way.
  printer.SetOrientation(orientation);
  RestoreScreenFrame();
  Ui().HideProgress();
  // A printer that could not start the page is named once.
  if (result == PrintResult::PrinterFailed) ReportRuntimeError(kPrinterErrorNumber);
  return result;
}
