// The plot window's printer through Qt: the page, its printable part, the
// margins and the resolution of a QPrinter in hundredths of a millimetre.
// The print itself stays with printing (the neutral answer until then).
#pragma once
#include "drawing/commands/plot_printing.h"

class QPrinter;

class QtPlotPrinting : public PlotPrinting {
 public:
  explicit QtPlotPrinting(QPrinter& printer) : printer_(printer) {}
  bool ReadPrinterMetrics(PrinterPageMetrics& metrics) override;

 private:
  QPrinter& printer_;
};
