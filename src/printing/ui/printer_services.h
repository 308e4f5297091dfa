// The program's printer: one QPrinter for the page set-up, the plot window's
// page metrics, the drawing print, the program text and the run protocol.
// The plot window reaches it as its PlotPrinting port; the main window's
// entry points call it directly.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "drawing/commands/plot_printing.h"

class QPrinter;
class QWidget;
class QtPrintDevice;

class PrinterServices final : public PlotPrinting {
 public:
  // With a PDF file name every job goes into that file (tests); the drawing
  // and its technology sheet are two jobs, named with -1 and -2.
  // Otherwise the system's default printer; a system without printers (the
  // names given, QPrinterInfo's when none are) prints into PDF files.
  explicit PrinterServices(const std::string& pdfFile = "");
  PrinterServices(const std::string& pdfFile, const std::vector<std::string>& systemPrinters);
  ~PrinterServices() override;

  // The page of the printer with the user's margins; false when it does not
  // answer. Also sets the paper area of the print window.
  bool ReadPrinterMetrics(PrinterPageMetrics& metrics) override;
  void PrintDrawing(int16_t plotOption, int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;

  bool CheckReady();
  // The page set-up window over owner; true when it was confirmed.
  bool ShowPageSetup(QWidget* owner);
  int32_t PrintProgram(const std::string& text);
  int32_t PrintProtocol(const std::string& text);

  QPrinter& Printer() { return *printer_; }
  QtPrintDevice& Device() { return *device_; }

 private:
  // Before a job: with PDF output the user names the file (the current
  // drawing's or program's name proposed, in the folder chosen last, at first
  // the documents folder). False when the user cancelled: no job then.
  bool BeginJob();
  // The file of the job'th job of this print, when printing into PDF files.
  void NameJob(int job);

  std::string pdfFile_;
  // The file the user chose for the running print, and the folder of the last.
  std::string jobFile_;
  std::string pdfFolder_;
  std::unique_ptr<QPrinter> printer_;
  std::unique_ptr<QtPrintDevice> device_;
};
