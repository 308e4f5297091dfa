/*
 * Owns the one QPrinter and the device drawn through it, and puts the choice and naming of PDF
 * files in front of each print. A print method first calls BeginJob, which may ask for a file and
 * can cancel the print, then NameJob, and then the print function that does the work. The page
 * set-up window changes the same QPrinter, so a printer chosen there holds for the prints that
 * follow.
 */
#include "printing/ui/printer_services.h"

#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <cmath>

#include "core/services/ui_services.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "files/file_commands.h"
#include "platform_qt/qt_print_device.h"
#include "printing/drawing_print.h"
#include "printing/print_page.h"
#include "printing/program_print.h"
#include "printing/ui/frm_printer_para.h"

namespace {

// Puts the job number before the extension: "out.pdf" with job 2 gives "out-2.pdf". A dot that
// belongs to a folder does not count, so "a.b/out" becomes "a.b/out-2".
std::string JobFile(const std::string& base, int job) {
  const size_t dot = base.rfind('.');
  const std::string suffix = "-" + std::to_string(job);
  if (dot == std::string::npos || base.find('/', dot) != std::string::npos) return base + suffix;
  return base.substr(0, dot) + suffix + base.substr(dot);
}

}  // namespace

namespace {

std::vector<std::string> SystemPrinterNames() {
  std::vector<std::string> names;
  for (const QString& n : QPrinterInfo::availablePrinterNames()) names.push_back(n.toStdString());
  return names;
}

// The current file's name with ".pdf" in place of its extension.
std::string PdfNameOf(const std::string& file) {
  // The folder and the last extension are dropped: "part.v2.cnc" gives "part.v2.pdf". An empty
  // name falls back to "KeinName".
  const QFileInfo info(QString::fromStdString(file));
  const QString stem = info.completeBaseName();
  return (stem.isEmpty() ? QString("KeinName") : stem).toStdString() + ".pdf";
}

}  // namespace

PrinterServices::PrinterServices(const std::string& pdfFile) : PrinterServices(pdfFile, SystemPrinterNames()) {}

PrinterServices::PrinterServices(const std::string& pdfFile, const std::vector<std::string>& systemPrinters)
    : pdfFile_(pdfFile), printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
  // Without a printer QPrinter has nothing to paint on: PDF files instead,
  // as the print dialogs of the desktops offer.
  if (!pdfFile_.empty() || systemPrinters.empty()) printer_->setOutputFormat(QPrinter::PdfFormat);
  if (!pdfFile_.empty()) printer_->setOutputFileName(QString::fromStdString(pdfFile_));
  // The device refers to *printer_, so the printer must exist first and go last; the order of the
  // members in the class sees to the latter.
  device_ = std::make_unique<QtPrintDevice>(*printer_);
  device_->SetPdfName(LoadResText(texts::kPdfDevice));
}

// Defined here because the header only declares QPrinter and QtPrintDevice, and unique_ptr needs
// the complete types to delete them.
PrinterServices::~PrinterServices() = default;

bool PrinterServices::BeginJob() {
  // Without this, NameJob would direct a later print on a real printer to the file of an earlier
  // one.
  jobFile_.clear();
  if (!pdfFile_.empty() || printer_->outputFormat() != QPrinter::PdfFormat) return true;
  FileDialogRequest request;
  request.title = LoadResText(texts::kPdfDialogTitle);
  request.filter = LoadResText(texts::kPdfFilter);
  request.defaultExtension = "pdf";
  request.save = true;
  request.fileName = PdfNameOf(gCurrentFileName);
  request.initialFolder = !pdfFolder_.empty() ? pdfFolder_
                                              : QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                                                    .toStdString();
  std::string chosen;
  // An empty name counts as a cancel.
  if (!Ui().FileDialog(request, chosen) || chosen.empty()) return false;
  jobFile_ = chosen;
  pdfFolder_ = QFileInfo(QString::fromStdString(chosen)).absolutePath().toStdString();
  printer_->setOutputFileName(QString::fromStdString(chosen));
  return true;
}

// With the fixed file every job gets a number, the first one "-1". With a file the user chose, job
// 1 keeps that exact name and job 2 gets "-2". On a real printer neither name is set and nothing
// happens.
void PrinterServices::NameJob(int job) {
  if (!pdfFile_.empty()) printer_->setOutputFileName(QString::fromStdString(JobFile(pdfFile_, job)));
  else if (!jobFile_.empty())
    printer_->setOutputFileName(QString::fromStdString(job == 1 ? jobFile_ : JobFile(jobFile_, job)));
}

bool PrinterServices::ReadPrinterMetrics(PrinterPageMetrics& m) {
  // The global function leaves its results in the g variables, which are copied from there; the ::
  // is needed because this method hides it.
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
  // Both areas are computed from m, so they come after its fields are filled.
  gPrintAreaWidth = UsablePaperWidth(m);
  gPrintAreaHeight = UsablePaperHeight(m);
  return true;
}

void PrinterServices::PrintDrawing(int16_t plotOption, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  if (!BeginJob()) return;
  NameJob(1);
  // The technology sheet, when it follows, is the second job.
  SetTechnologySheetJobNamer([this] { NameJob(2); });
  ::PrintDrawing(*device_, plotOption, x1, y1, x2, y2);
  // The namer captures this object, so it is taken back as soon as the print is over.
  SetTechnologySheetJobNamer(nullptr);
}

bool PrinterServices::CheckReady() { return CheckPrinterReady(*device_); }

bool PrinterServices::ShowPageSetup(QWidget* owner) {
  QtPrinterChooser chooser(*printer_, owner);
  frmPrinterPara window(*device_, chooser, owner);
  return window.exec() == QDialog::Accepted;
}

int32_t PrinterServices::PrintProgram(const std::string& text) {
  // A cancelled file dialog gives 0, and nothing is printed.
  if (!BeginJob()) return 0;
  NameJob(1);
  return PrintCncProgram(*device_, text);
}

int32_t PrinterServices::PrintProtocol(const std::string& text) {
  if (!BeginJob()) return 0;
  NameJob(1);
  return PrintRunProtocol(*device_, text);
}
