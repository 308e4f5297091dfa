// The plot window commands (1999 free window, 2000 a paper-sized frame at a
// click, 2001 a window limited to the paper): the corners of the part to
// print, then the print, after which the line command is in force.
#include "core/drawing_state.h"
#include "core/services/status_bar.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "drawing/commands/command_steps.h"
#include "drawing/commands/engine.h"
#include "drawing/commands/plot_printing.h"
#include "drawing/commands/service_steps.h"
#include "drawing/commands/state.h"
#include "drawing/mainwindow/neighbours.h"
#include "drawing/pointer/state.h"
#include "drawing/state.h"

namespace {

constexpr int32_t kFirstPlotCommand = 1999;

void ReadPrinterPixels() {
  PrinterPageMetrics m;
  if (PlotPrintingInForce().ReadPrinterMetrics(m)) gPrinterPixelsPerInch = PrinterPixelsPerInch(m);
}

void TakePaperSize(const PrinterPageMetrics& m) {
  gPlotPaperWidth = UsablePaperWidth(m);
  gPlotPaperHeight = UsablePaperHeight(m);
}

}  // namespace

void ComputePlotPaperSize() {
  PrinterPageMetrics m;
  if (PlotPrintingInForce().ReadPrinterMetrics(m)) TakePaperSize(m);
}

void PlotWindowFirstClick() {
  gCadFunctionRunning = 1;
  gAnchorX = gCursorX;
  gAnchorY = gCursorY;
  // The paper and the printer's resolution from one reading.
  PrinterPageMetrics m;
  if (PlotPrintingInForce().ReadPrinterMetrics(m)) {
    TakePaperSize(m);
    gPrinterPixelsPerInch = PrinterPixelsPerInch(m);
  }
  SetStatusPrompt(LoadResText(texts::kSecondCorner));
}

void PlotWindowLaterClick() {
  if (gCadFunction == 2000) ReadPrinterPixels();
  const auto option = static_cast<int16_t>(gCadFunction - kFirstPlotCommand);
  PlotPrintingInForce().PrintDrawing(option, gAnchorX, gAnchorY, gCursorX, gCursorY);
  // The print ends the plot window.
  gCadFunctionRunning = 0;
  Neighbours().SetInfoPanelVisible(false);
  SetActiveCadFunction(1012);
}

void PlotOptionChanged(int16_t plotOption) {
  if (gCadFunction < kFirstPlotCommand || gCadFunction > kFirstPlotCommand + 2) return;
  if (plotOption < 0 || plotOption > 2) return;
  const int32_t id = kFirstPlotCommand + plotOption;
  if (id != gCadFunction) return SetActiveCadFunction(id);
  // The same option starts its command afresh, with the new scale shown.
  const int32_t previous = gPreviousCadFunction;
  gCadFunction = 0;
  SetActiveCadFunction(id);
  gPreviousCadFunction = previous;
}
