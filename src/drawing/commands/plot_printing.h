// What the plot window commands need of printing: the page metrics of the
// printer in use and the print of a window of the drawing. The neutral class
// says in the status bar that printing is not available yet.
#pragma once
#include <cstdint>

#include "core/port.h"

// The printer's page in 1/100 mm: the page, its printable part, and the four
// margins of the printer settings; pixels per inch in x and y.
struct PrinterPageMetrics {
  float pageWidth = 0;
  float pageHeight = 0;
  float printableWidth = 0;
  float printableHeight = 0;
  float marginLeft = 0;
  float marginRight = 0;
  float marginTop = 0;
  float marginBottom = 0;
  float pixelsPerInchX = 0;
  float pixelsPerInchY = 0;
};

class PlotPrinting {
 public:
  virtual ~PlotPrinting() = default;
  // False, the metrics untouched, when the printer cannot be read.
  virtual bool ReadPrinterMetrics(PrinterPageMetrics& metrics);
  // Prints the window the plot option takes from the anchor (x1, y1) and the
  // click (x2, y2), 1/100 mm.
  virtual void PrintDrawing(int16_t plotOption, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
};

Port<PlotPrinting>& PlotPrintingPort();
PlotPrinting& PlotPrintingInForce();

// The usable paper of the metrics (1/100 mm): the page less its margins,
// taken as an absolute difference, and never more than the printable part.
float UsablePaperWidth(const PrinterPageMetrics& m);
float UsablePaperHeight(const PrinterPageMetrics& m);
// The smaller of the two resolutions, each rounded to whole pixels per inch.
float PrinterPixelsPerInch(const PrinterPageMetrics& m);

// What the printer settings call when they are confirmed with plot option
// (0 variable, 1 fixed section, 2 fixed scale with a variable section): a
// plot window command in force starts again as the command of that option.
void PlotOptionChanged(int16_t plotOption);
