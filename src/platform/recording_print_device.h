// A printer that prints nothing: it answers the page of its fields and logs
// every page operation into the log of its drawing-library recorder, so one
// ordered list holds page texts, rules, frames and primitives alike. Text
// widths follow the recorder's fixed metric (6/10 of the height a character).
#pragma once
#include <cstdint>
#include <string>

#include "platform/print_device.h"
#include "platform/recording_backend.h"

class RecordingPrintDevice final : public PrintDevice {
 public:
  // A4 at 600 dots per inch, no unprintable strips, portrait.
  double width = 11906;
  double height = 16838;
  float scaleWidth = 11906;
  float scaleHeight = 16838;
  int32_t offsetX = 0;
  int32_t offsetY = 0;
  float twipsPerPixel = 2.4f;
  int16_t orientation = kPrintPortrait;
  int16_t colorMode = kPrinterColour;
  int16_t drawMode = 7;
  int32_t foreColor = 0;
  std::string deviceName = "Recorder";
  // Cleared: the printer does not answer (Ready, GetPrintOffset, OpenPage).
  bool answers = true;
  // Pages opened so far (the open one included) and documents ended.
  int32_t pages = 0;
  int32_t documents = 0;
  bool pageOpen = false;

  // Swaps width and height with the orientation, as a printer driver does.
  void SetOrientation(int16_t o) override;

  bool Ready() override { return answers; }
  bool GetPrintOffset(int32_t& x, int32_t& y) override;
  double Width() override { return width; }
  double Height() override { return height; }
  float ScaleWidth() override { return scaleWidth; }
  float ScaleHeight() override { return scaleHeight; }
  float TwipsPerPixelX() override { return twipsPerPixel; }
  int16_t Orientation() override { return orientation; }
  int16_t ColorMode() override { return colorMode; }
  int16_t DrawMode() override { return drawMode; }
  void SetDrawMode(int16_t mode) override { drawMode = mode; }
  int32_t ForeColor() override { return foreColor; }
  void SetForeColor(int32_t colour) override;
  std::string DeviceName() override { return deviceName; }
  bool OpenPage() override;
  void NewPage() override;
  void EndDoc() override;
  int32_t Page() override { return pages; }
  void PrintLineDirect(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
  void PrintTextDirect(int32_t x, int32_t y, int32_t height, int32_t angle, const std::string& text,
                       const std::string& font) override;
  int32_t GetPrintTextSizeDirect(int32_t height, const std::string& text, const std::string& font) override;
  void SetClippingRect(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
  void ResetClippingRect() override;
  void SetPrintFrame(const PrintTransform& t) override;
  DrawDevice* Painter() override { return &log; }
  void PrintPicture(const std::string& path, int32_t x, int32_t y, int32_t w, int32_t h) override;

  RecordingBackend log;
};
