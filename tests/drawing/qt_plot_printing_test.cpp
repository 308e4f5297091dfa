// The plot window over a real printer: a PDF QPrinter of fixed page size
// and margins gives the page metrics the first corner turns into the usable
// paper and the printer's resolution.
#include <gtest/gtest.h>

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

#include "command_script.h"
#include "drawing/commands/state.h"
#include "drawing/pointer/state.h"
#include "drawing/ports.h"
#include "drawing/ui/qt_plot_printing.h"
#include "drawing_fixture.h"

namespace {

class QtPlotPrintingTest : public DrawingTest {
 protected:
  QtPlotPrintingTest() {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(folders.program() + "/plot.pdf"));
    printer.setResolution(600);
  }
  // A4 portrait with the margins (mm).
  void Page(qreal left, qreal top, qreal right, qreal bottom) {
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(left, top, right, bottom), QPageLayout::Millimeter));
  }
  QPrinter printer{QPrinter::HighResolution};
  QtPlotPrinting plot{printer};
};

TEST_F(QtPlotPrintingTest, AnA4PdfPrinterGivesItsPageMarginsAndResolution) {
  Page(10, 20, 15, 25);
  PrinterPageMetrics m;
  ASSERT_TRUE(plot.ReadPrinterMetrics(m));
  EXPECT_NEAR(m.pageWidth, 21000, 1);
  EXPECT_NEAR(m.pageHeight, 29700, 1);
  EXPECT_NEAR(m.marginLeft, 1000, 1);
  EXPECT_NEAR(m.marginTop, 2000, 1);
  EXPECT_NEAR(m.marginRight, 1500, 1);
  EXPECT_NEAR(m.marginBottom, 2500, 1);
  EXPECT_NEAR(m.printableWidth, 21000 - 2500, 1);
  EXPECT_NEAR(m.printableHeight, 29700 - 4500, 1);
  EXPECT_EQ(PrinterPixelsPerInch(m), 600);
}

TEST_F(QtPlotPrintingTest, TheFirstCornerOfThePlotWindowTakesTheUsablePaper) {
  Page(10, 10, 10, 10);
  CommandScript script(ui);
  ScopedPort<PlotPrinting> scope(PlotPrintingPort(), &plot);
  script.Run({"tool 1012", "activate 1999", "click 100 100"});
  EXPECT_NEAR(gPlotPaperWidth, 19000, 1);
  EXPECT_NEAR(gPlotPaperHeight, 27700, 1);
  EXPECT_EQ(gPrinterPixelsPerInch, 600);
  EXPECT_EQ(gCadFunctionRunning, 1);
}

}  // namespace
