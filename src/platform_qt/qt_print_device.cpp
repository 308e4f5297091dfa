/*
 * Paints print jobs through one QPainter that lives from the first OpenPage to EndDoc, either on
 * the printer or on a page image when one is set. Drawing made through Painter is recorded into a
 * picture, and FlushPicture plays it onto the page. Whatever draws directly, changes the clip or
 * frame, or ends a page flushes first, so output keeps its call order and a recording is played
 * under the settings it was made with. Direct output does nothing until OpenPage has succeeded.
 */
#include "platform_qt/qt_print_device.h"

#include <QFont>
#include <QImage>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

#include "platform/draw_library.h"

namespace {

// 1440 twips to the inch over 25.4 mm to the inch, about 56.69: a sheet 210 mm wide measures about
// 11905.5 twips.
constexpr double kTwipsPerMm = 1440.0 / 25.4;

// Qt rejects pixel sizes below 1, so a zero or negative height becomes 1.
QFont PixelFont(const std::string& face, int32_t height) {
  QFont f(QString::fromStdString(face));
  f.setPixelSize(std::max(1, height));
  return f;
}

}  // namespace

QtPrintDevice::QtPrintDevice(QPrinter& printer) : printer_(printer) {}

// Ending the document still uses the printer, which is held by reference and so must outlive this
// object.
QtPrintDevice::~QtPrintDevice() { EndDoc(); }

bool QtPrintDevice::Ready() { return printer_.isValid(); }

// On failure x and y are left untouched. Fractions of a twip are cut off: a 5 mm margin gives 283,
// not 283.46.
bool QtPrintDevice::GetPrintOffset(int32_t& x, int32_t& y) {
  if (!printer_.isValid()) return false;
  const QRectF paint = printer_.pageLayout().paintRect(QPageLayout::Millimeter);
  x = static_cast<int32_t>(paint.left() * kTwipsPerMm);
  y = static_cast<int32_t>(paint.top() * kTwipsPerMm);
  return true;
}

double QtPrintDevice::Width() { return printer_.pageLayout().fullRect(QPageLayout::Millimeter).width() * kTwipsPerMm; }
double QtPrintDevice::Height() {
  return printer_.pageLayout().fullRect(QPageLayout::Millimeter).height() * kTwipsPerMm;
}
float QtPrintDevice::ScaleWidth() {
  return static_cast<float>(printer_.pageLayout().paintRect(QPageLayout::Millimeter).width() * kTwipsPerMm);
}
float QtPrintDevice::ScaleHeight() {
  return static_cast<float>(printer_.pageLayout().paintRect(QPageLayout::Millimeter).height() * kTwipsPerMm);
}
// At 600 dpi this is 2.4; a printer without a resolution gives 0 instead of a division by zero.
float QtPrintDevice::TwipsPerPixelX() {
  const int dpi = printer_.resolution();
  return dpi > 0 ? 1440.0f / static_cast<float>(dpi) : 0.0f;
}

int16_t QtPrintDevice::Orientation() {
  return printer_.pageLayout().orientation() == QPageLayout::Portrait ? kPrintPortrait : kPrintLandscape;
}

void QtPrintDevice::SetOrientation(int16_t o) {
  // The page of an open document keeps its orientation.
  if (pageOpen_) return;
  printer_.setPageOrientation(o == kPrintPortrait ? QPageLayout::Portrait : QPageLayout::Landscape);
}

int16_t QtPrintDevice::ColorMode() { return printer_.colorMode() == QPrinter::Color ? kPrinterColour : 1; }

std::string QtPrintDevice::DeviceName() {
  if (printer_.outputFormat() == QPrinter::PdfFormat) {
    const QString file = printer_.outputFileName();
    return file.isEmpty() ? pdfName_ : pdfName_ + " (" + file.toStdString() + ")";
  }
  return printer_.printerName().toStdString();
}

// The first call starts the document at page 1. Later calls change page only if NewPage was called
// since, so repeated calls stay on the same page and a final NewPage leaves no blank sheet.
bool QtPrintDevice::OpenPage() {
  if (!painter_) {
    if (!BeginPainter()) return false;
    page_ = 1;
    pageOpen_ = true;
    newPagePending_ = false;
    return true;
  }
  if (newPagePending_) {
    FlushPicture();
    if (pageImage_) {
      // The painter must let go of the page image before BeginPainter replaces it. The image
      // therefore holds only the current page.
      painter_->end();
      if (!BeginPainter()) return false;
    } else if (!printer_.newPage()) {
      return false;
    }
    ++page_;
    newPagePending_ = false;
  }
  return true;
}

bool QtPrintDevice::BeginPainter() {
  painter_ = std::make_unique<QPainter>();
  if (pageImage_) {
    const QRect paper = printer_.pageLayout().fullRectPixels(printer_.resolution());
    *pageImage_ = QImage(paper.size(), QImage::Format_RGB32);
    pageImage_->fill(Qt::white);
    if (!painter_->begin(pageImage_)) return painter_.reset(), false;
    // Printer pixels count from the printable area's corner.
    painter_->translate(printer_.pageLayout().paintRectPixels(printer_.resolution()).topLeft());
    return true;
  }
  if (!painter_->begin(&printer_)) return painter_.reset(), false;
  return true;
}

// The recording is played first, while the painter is still on the page being finished.
void QtPrintDevice::NewPage() {
  FlushPicture();
  if (painter_) newPagePending_ = true;
}

void QtPrintDevice::EndDoc() {
  FlushPicture();
  if (painter_) {
    painter_->end();
    painter_.reset();
  }
  pageOpen_ = false;
  newPagePending_ = false;
  page_ = 0;
}

void QtPrintDevice::PrintLineDirect(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  if (!painter_) return;
  FlushPicture();
  // Width 0 is Qt's cosmetic pen: one device pixel at any scale.
  painter_->setPen(QPen(ColorFromWin(backend_.foreColor), 0));
  painter_->drawLine(x1, y1, x2, y2);
}

void QtPrintDevice::PrintTextDirect(int32_t x, int32_t y, int32_t height, int32_t angle, const std::string& text,
                                    const std::string& font) {
  if (!painter_ || text.empty()) return;
  FlushPicture();
  const QFont f = PixelFont(font, height);
  painter_->save();
  painter_->setFont(f);
  painter_->setPen(ColorFromWin(backend_.foreColor));
  painter_->translate(x, y);
  // 2700 tenths: the text runs downward, its top toward the right.
  if (angle == 2700) painter_->rotate(90);
  // y is the top of the text, but drawText wants the baseline, hence the ascent.
  painter_->drawText(0, QFontMetrics(f, &printer_).ascent(), QString::fromStdString(text));
  painter_->restore();
}

int32_t QtPrintDevice::GetPrintTextSizeDirect(int32_t height, const std::string& text, const std::string& font) {
  return QFontMetrics(PixelFont(font, height), &printer_).horizontalAdvance(QString::fromStdString(text));
}

void QtPrintDevice::SetClippingRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  FlushPicture();
  // QRect built from two points includes both corners.
  clip_ = QRect(QPoint(left, top), QPoint(right, bottom));
}

void QtPrintDevice::ResetClippingRect() {
  FlushPicture();
  clip_ = QRect();
}

void QtPrintDevice::SetPrintFrame(const PrintTransform& t) {
  FlushPicture();
  frameRect_ = QRect(QPoint(t.left, t.top), QPoint(t.right, t.bottom));
  SetDrawFrame(t.right - t.left, t.bottom - t.top, t.xMin, t.xMax, t.yMin, t.yMax, t.scale);
}

// FlushPicture detaches the backend from its picture, so call this again before drawing after any
// flush.
DrawDevice* QtPrintDevice::Painter() {
  if (!picture_) {
    picture_ = std::make_unique<QPicture>();
    backend_.SetTarget(picture_.get());
    // At 600 dpi this is about 0.236, so cTextOutFix draws a height of 500 at about 118 pixels.
    backend_.paperTextScale = static_cast<float>(printer_.resolution()) / 2540.0f;
  }
  return &backend_;
}

// The backend finishes and drops its target before the picture is played and destroyed. Without an
// open painter the recording is discarded.
void QtPrintDevice::FlushPicture() {
  if (!picture_) return;
  backend_.End();
  backend_.SetTarget(nullptr);
  if (painter_) {
    painter_->save();
    if (!clip_.isNull()) painter_->setClipRect(clip_);
    painter_->translate(frameRect_.topLeft());
    // A picture played on a device scales itself by the device's resolution
    // over its own (the screen's): on a 1200-dpi printer its printer pixels
    // would grow twelvefold and leave the sheet. They are the device's pixels
    // already, so that scaling is undone.
    const QPaintDevice* device = painter_->device();
    // For a 96-dpi picture on a 1200-dpi device this is 0.08, cancelling the factor of 12.5
    // applied in playback.
    painter_->scale(static_cast<double>(picture_->logicalDpiX()) / device->logicalDpiX(),
                    static_cast<double>(picture_->logicalDpiY()) / device->logicalDpiY());
    painter_->drawPicture(QPoint(0, 0), *picture_);
    painter_->restore();
  }
  picture_.reset();
}

void QtPrintDevice::PrintPicture(const std::string& path, int32_t x, int32_t y, int32_t w, int32_t h) {
  if (!painter_ || w == 0 || h == 0) return;
  FlushPicture();
  QImage image(QString::fromStdString(path));
  if (image.isNull()) return;
  // The frame's corners through the print transform, on the page.
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  MapPointExact(x, y, x0, y0);
  // The opposite corner lies at y - h. A negative w or h swaps the corners: normalized() restores
  // a positive rectangle, and the image is mirrored to match.
  MapPointExact(static_cast<double>(x) + w, static_cast<double>(y) - h, x1, y1);
  const QPointF origin = frameRect_.topLeft();
  const QRectF target = QRectF(QPointF(x0, y0) + origin, QPointF(x1, y1) + origin).normalized();
  image = image.mirrored(w < 0, h < 0);
  painter_->save();
  if (!clip_.isNull()) painter_->setClipRect(clip_);
  painter_->drawImage(target, image);
  painter_->restore();
}
