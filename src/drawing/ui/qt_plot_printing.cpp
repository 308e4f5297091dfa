// Page metrics of a QPrinter.
#include "drawing/ui/qt_plot_printing.h"

#include <QPageLayout>
#include <QPrinter>

namespace {

// Fills a metrics record from a QPrinter, turning millimetres into hundredths, so a page 210 mm
// wide gives 21000. The resolution is passed on unscaled, as dots per inch.
float Hundredths(qreal millimetres) { return static_cast<float>(millimetres * 100.0); }

}  // namespace

bool QtPlotPrinting::ReadPrinterMetrics(PrinterPageMetrics& m) {
  // An invalid printer ends the call before anything is written, so m keeps the caller's values.
  if (!printer_.isValid()) return false;
  const QPageLayout layout = printer_.pageLayout();
  const QRectF page = layout.fullRect(QPageLayout::Millimeter);
  const QRectF printable = printer_.pageRect(QPrinter::Millimeter);
  const QMarginsF margins = layout.margins(QPageLayout::Millimeter);
  m.pageWidth = Hundredths(page.width());
  m.pageHeight = Hundredths(page.height());
  m.printableWidth = Hundredths(printable.width());
  m.printableHeight = Hundredths(printable.height());
  m.marginLeft = Hundredths(margins.left());
  m.marginRight = Hundredths(margins.right());
  m.marginTop = Hundredths(margins.top());
  m.marginBottom = Hundredths(margins.bottom());
  m.pixelsPerInchX = static_cast<float>(printer_.logicalDpiX());
  m.pixelsPerInchY = static_cast<float>(printer_.logicalDpiY());
  return true;
}
