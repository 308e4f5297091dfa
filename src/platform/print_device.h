// The printer as the print jobs see it: the page in twips, its orientation,
// colour and draw modes, pages and documents, the few operations in printer
// pixels (page texts, rules, clipping), and a drawing-library device whose
// 1/100 mm primitives land on the paper through an explicit print transform.
// The Qt printer (platform_qt) and the recording device (tests) implement it.
#pragma once
#include <cstdint>
#include <string>

class DrawDevice;

// Printer orientation values.
constexpr int16_t kPrintPortrait = 1;
constexpr int16_t kPrintLandscape = 2;
// Colour-mode value of a colour printer.
constexpr int16_t kPrinterColour = 2;

// Maps the drawing window xMin..xMax, yMin..yMax (1/100 mm, y upward) onto
// the pixel rectangle left, top, right, bottom of the printable area at
// `scale` pixels per 1/100 mm.
struct PrintTransform {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  int32_t xMin = 0;
  int32_t xMax = 0;
  int32_t yMin = 0;
  int32_t yMax = 0;
  float scale = 0;
};

class PrintDevice {
 public:
  virtual ~PrintDevice() = default;

  // False when the printer cannot be reached (no device, no page).
  virtual bool Ready() = 0;
  // The unprintable strips at the left and top edge, in twips; false when
  // the printer does not answer.
  virtual bool GetPrintOffset(int32_t& xTwips, int32_t& yTwips) = 0;
  // Physical page and printable area in twips, for the current orientation.
  virtual double Width() = 0;
  virtual double Height() = 0;
  virtual float ScaleWidth() = 0;
  virtual float ScaleHeight() = 0;
  // Twips per printer pixel (one value for both axes).
  virtual float TwipsPerPixelX() = 0;
  virtual int16_t Orientation() = 0;
  virtual void SetOrientation(int16_t orientation) = 0;
  virtual int16_t ColorMode() = 0;
  virtual int16_t DrawMode() = 0;
  virtual void SetDrawMode(int16_t mode) = 0;
  virtual int32_t ForeColor() = 0;
  virtual void SetForeColor(int32_t colour) = 0;
  virtual std::string DeviceName() = 0;

  // Opens the page (and, first, the document) when none is open; false when
  // the device cannot be painted on.
  virtual bool OpenPage() = 0;
  // Ends the current page; the next OpenPage starts the following one.
  virtual void NewPage() = 0;
  // Ends the document (nothing when none is open).
  virtual void EndDoc() = 0;
  // The page number of the open page, from 1.
  virtual int32_t Page() = 0;

  // ---- Printer pixels, from the top left of the printable area.
  virtual void PrintLineDirect(int32_t x1, int32_t y1, int32_t x2, int32_t y2) = 0;
  // Text in the fore colour with its top left corner at (x, y); angle 0 or
  // 2700 (tenths of a degree, clockwise downward).
  virtual void PrintTextDirect(int32_t x, int32_t y, int32_t height, int32_t angle, const std::string& text,
                               const std::string& font) = 0;
  virtual int32_t GetPrintTextSizeDirect(int32_t height, const std::string& text, const std::string& font) = 0;
  virtual void SetClippingRect(int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;
  virtual void ResetClippingRect() = 0;

  // ---- 1/100 mm through the transform.
  virtual void SetPrintFrame(const PrintTransform& transform) = 0;
  // The device the drawing library's primitives print on.
  virtual DrawDevice* Painter() = 0;
  // The picture file stretched into the frame with its top left corner at
  // (x, y) (1/100 mm), w to the right and h downward; a negative extent
  // mirrors it. Clipped like the primitives; a file that cannot be read
  // prints nothing.
  virtual void PrintPicture(const std::string& path, int32_t x, int32_t y, int32_t w, int32_t h) = 0;
};
