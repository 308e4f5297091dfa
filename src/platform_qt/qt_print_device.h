// The printer device over a QPrinter (a system printer or a PDF file): page
// and unprintable strips from the printer's page layout, page texts and rules
// with one QPainter, and the drawing library's primitives painted through the
// painter backend into a picture that is laid onto the page at the print
// transform's rectangle, clipped to the clipping rectangle.
#pragma once
#include <QPicture>
#include <QRect>
#include <memory>

#include "platform/print_device.h"
#include "platform_qt/qpainter_backend.h"

class QPainter;
class QPrinter;

class QtPrintDevice final : public PrintDevice {
 public:
  explicit QtPrintDevice(QPrinter& printer);
  ~QtPrintDevice() override;
  QtPrintDevice(const QtPrintDevice&) = delete;
  QtPrintDevice& operator=(const QtPrintDevice&) = delete;

  bool Ready() override;
  bool GetPrintOffset(int32_t& xTwips, int32_t& yTwips) override;
  double Width() override;
  double Height() override;
  float ScaleWidth() override;
  float ScaleHeight() override;
  float TwipsPerPixelX() override;
  int16_t Orientation() override;
  void SetOrientation(int16_t orientation) override;
  int16_t ColorMode() override;
  int16_t DrawMode() override { return drawMode_; }
  void SetDrawMode(int16_t mode) override { drawMode_ = mode; }
  int32_t ForeColor() override { return backend_.foreColor; }
  void SetForeColor(int32_t colour) override { backend_.foreColor = colour; }
  std::string DeviceName() override;
  bool OpenPage() override;
  void NewPage() override;
  void EndDoc() override;
  int32_t Page() override { return page_; }
  void PrintLineDirect(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
  void PrintTextDirect(int32_t x, int32_t y, int32_t height, int32_t angle, const std::string& text,
                       const std::string& font) override;
  int32_t GetPrintTextSizeDirect(int32_t height, const std::string& text, const std::string& font) override;
  void SetClippingRect(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
  void ResetClippingRect() override;
  void SetPrintFrame(const PrintTransform& transform) override;
  DrawDevice* Painter() override;
  void PrintPicture(const std::string& path, int32_t x, int32_t y, int32_t w, int32_t h) override;

  QPrinter& Printer() { return printer_; }
  // The device name of PDF output (its file, where one is set, follows in
  // brackets).
  void SetPdfName(std::string name) { pdfName_ = std::move(name); }
  // Paints the next pages into this image instead of the printer (the whole
  // sheet at the printer's resolution, white), to look at a job; nullptr
  // prints again. Each new page starts the image afresh.
  void SetPageImage(QImage* image) { pageImage_ = image; }

 private:
  // Lays the primitives painted since the last frame onto the page.
  void FlushPicture();

  QPrinter& printer_;
  std::unique_ptr<QPainter> painter_;
  QPainterBackend backend_;
  std::unique_ptr<QPicture> picture_;
  QRect frameRect_;
  QRect clip_;
  bool pageOpen_ = false;
  bool newPagePending_ = false;
  int32_t page_ = 0;
  int16_t drawMode_ = 13;
  QImage* pageImage_ = nullptr;
  std::string pdfName_ = "PDF";
  // Begins the painter on the printer or the page image.
  bool BeginPainter();
};
