#include "printing/ui/printer_services.h"

#include <QPrinter>
#include <cmath>

#include "platform_qt/qt_print_device.h"
#include "printing/drawing_print.h"
#include "printing/print_page.h"
#include "printing/program_print.h"
#include "printing/ui/frm_printer_para.h"

namespace {

std::string JobFile(const std::string& base, int job) {
  const size_t dot = base.rfind('.');
  const std::string suffix = "-" + std::to_string(job);
  if (dot == std::string::npos || base.find('/', dot) != std::string::npos) return base + suffix;
  return base.substr(0, dot) + suffix + base.substr(dot);
}

}  // namespace

PrinterServices::PrinterServices(const std::string& pdfFile)
    : pdfFile_(pdfFile), printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
  if (!pdfFile_.empty()) {
    printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setOutputFileName(QString::fromStdString(pdfFile_));
  }
  device_ = std::make_unique<QtPrintDevice>(*printer_);
}

PrinterServices::~PrinterServices() = default;

void PrinterServices::NameJob(int job) {
  if (!pdfFile_.empty()) printer_->setOutputFileName(QString::fromStdString(JobFile(pdfFile_, job)));
}

bool PrinterServices::ReadPrinterMetrics(PrinterPageMetrics& m) {
  if (!::ReadPrinterMetrics(*device_)) return false;
  m.pageWidth = static_cast<float>(gPageWidth);
  m.pageHeight = static_cast<float>(gPageHeight);
  m.printableWidth = static_cast<float>(gPrintableWidth);
  m.printableHeight = static_cast<float>(gPrintableHeight);
  m.marginLeft = static_cast<float>(gPrintMarginLeft);
  m.marginRight = static_cast<float>(gPrintMarginRight);
  m.marginTop = static_cast<float>(gPrintMarginTop);
  m.marginBottom = static_cast<float>(gPrintMarginBottom);
  m.pixelsPerInchX = m.pixelsPerInchY = static_cast<float>(printer_->resolution());
  gPrintAreaWidth = UsablePaperWidth(m);
  gPrintAreaHeight = UsablePaperHeight(m);
  return true;
}

void PrinterServices::PrintDrawing(int16_t plotOption, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  NameJob(1);
  // The technology sheet, when it follows, is the second job.
  SetTechnologySheetJobNamer([this] { NameJob(2); });
  ::PrintDrawing(*device_, plotOption, x1, y1, x2, y2);
  SetTechnologySheetJobNamer(nullptr);
}

bool PrinterServices::CheckReady() { return CheckPrinterReady(*device_); }

bool PrinterServices::ShowPageSetup(QWidget* owner) {
  QtPrinterChooser chooser(*printer_, owner);
  frmPrinterPara window(*device_, chooser, owner);
  return window.exec() == QDialog::Accepted;
}

int32_t PrinterServices::PrintProgram(const std::string& text) {
  NameJob(1);
  return PrintCncProgram(*device_, text);
}

int32_t PrinterServices::PrintProtocol(const std::string& text) {
  NameJob(1);
  return PrintRunProtocol(*device_, text);
}
