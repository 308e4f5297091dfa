// The base of every print job: the page of the printer in 1/100 mm, the
// conversion of 1/100 mm into printer pixels, the page frame inside the
// user's margins with the places of header, footer and punch mark, the
// choice of colour, and the check that a printer answers at all.
#pragma once
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/print_device.h"
#include "drawing/pointer/state.h"
#include "startup/state.h"

// ---- Active print settings (the page set-up edits them; their saved twins
// are gFileSettings.printing). Margins are held left, top, right, bottom.
inline int32_t& gPrintMarginLeft = gPageMargins[0];
inline int32_t& gPrintMarginTop = gPageMargins[1];
inline int32_t& gPrintMarginRight = gPageMargins[2];
inline int32_t& gPrintMarginBottom = gPageMargins[3];
inline float& gPrintScale = gPrintScaleFactor;

// ---- Page metrics (1/100 mm), valid for the orientation they were read in.
inline int32_t gPageOffsetLeft = 0;
inline int32_t gPageOffsetTop = 0;
inline int32_t gPageOffsetRight = 0;
inline int32_t gPageOffsetBottom = 0;
inline int32_t gPageWidth = 0;
inline int32_t gPageHeight = 0;
inline int32_t gPrintableWidth = 0;
inline int32_t gPrintableHeight = 0;

// ---- Shared state of a job.
// Paper inside the margins (1/100 mm), set when a print window starts.
inline float& gPrintAreaWidth = gPlotPaperWidth;
inline float& gPrintAreaHeight = gPlotPaperHeight;
// Printer pixels per 1/100 mm of the drawing (or of the text layout).
inline float gPrintPixelScale = 0;
inline float gPrinterPixelsPerHmm = 0;
// Where the drawing lands on paper (pixels).
inline int32_t gPrintImageLeft = 0;
inline int32_t gPrintImageTop = 0;
inline int32_t gPrintImageRight = 0;
inline int32_t gPrintImageBottom = 0;
inline std::string gPrintDate;

// ---- Page frame (pixels): the frame inside the margins, and a y position
// in portrait or an x position in landscape for the page texts and rules.
inline int32_t gPageFrameLeft = 0;
inline int32_t gPageFrameRight = 0;
inline int32_t gPageFrameTop = 0;
inline int32_t gPageFrameBottom = 0;
inline int32_t gPageHeaderTextPos = 0;
inline int32_t gPageHeaderRulePos = 0;
inline int32_t gPageFooterTextPos = 0;
inline int32_t gPageFooterRulePos = 0;
inline int32_t gPageMiddle = 0;

// Every value above back as at program start (the margins, scale and paper
// they refer to are the settings' and the display's, reset with those).
void ResetPrintPageState();

// Print-option bits.
constexpr int16_t kPrintHeader = 1;
constexpr int16_t kPrintFooter = 2;
constexpr int16_t kPrintPunchMark = 4;
constexpr int16_t kPrintBlackWhite = 8;

// Copy pen, the draw mode of every job.
constexpr int16_t kPrintCopyPen = 13;

// The face of page texts.
std::string PageFontName();

// floor(t * 127 / 72) in double precision.
int32_t TwipsToHundredths(double twips);
// Fills the page metrics; false (metrics untouched) when the printer does
// not answer.
bool ReadPrinterMetrics(PrintDevice& printer);
int32_t HundredthsMmToPrinterPixels(PrintDevice& printer, int32_t value);
// ReadPrinterMetrics, then the page frame for the printer's orientation.
bool ComputePageFrame(PrintDevice& printer);
// The elements' own colours (true) or black everywhere.
bool IsColourPrinting(PrintDevice& printer);
// True when the printer answers; otherwise the error is reported once.
bool CheckPrinterReady(PrintDevice& printer);

// floor(printer / drawing * 100 + 0.5) / 100; 1 for a zero drawing number.
float PrintScaleOf(float drawing, float printer);

// Punch-mark length: max(0, min(m, edge - floor(m / 2))) with m 10 mm.
int32_t PunchMarkLength(PrintDevice& printer, int32_t edge);

// Nearest integer, halves to the even neighbour; and floor(a / b), b > 0.
inline int32_t RoundEven(double v) { return static_cast<int32_t>(std::nearbyint(v)); }
inline int32_t FloorDiv(int32_t a, int32_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
