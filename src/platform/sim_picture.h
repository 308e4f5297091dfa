// A picture box of the table simulation as plain pixels: a persistent image
// (what AutoRedraw keeps) and the shown image, both 32-bit 0xffRRGGBB rows
// that a window can show without a copy. One thread draws, another may show:
// every call takes the picture's lock, and a reader locks it around its read.
#pragma once
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/draw_library.h"

class SimPicture final : public DrawDevice {
 public:
  SimPicture(int32_t width, int32_t height, int32_t backColour);

  int32_t width() const { return width_; }
  int32_t height() const { return height_; }
  int32_t backColour() const { return backColour_; }
  // New size: both images cleared to the back colour.
  void Resize(int32_t width, int32_t height);

  // The shown image, row after row; read it under lock().
  const uint32_t* shownPixels() const { return shown_.data(); }
  std::mutex& lock() const { return mu_; }
  // Counts every change of the shown image, so a window repaints only then.
  uint64_t changes() const;
  bool autoRedraw() const { return autoRedraw_; }

  // Windows colour (0x00BBGGRR) of a pixel of the persistent image; 0 off it.
  int32_t PersistentPixel(int32_t x, int32_t y) const;

  void SetPixel(int32_t px, int32_t py, int32_t colour) override;
  void SetPixelRow(int32_t fromPx, int32_t toPx, int32_t py, int32_t colour) override;
  int32_t SimGetPixel(int32_t x, int32_t y) override;
  void SimCls() override;
  void SimSetAutoRedraw(bool on) override;
  void SimScaleSize(int32_t& width, int32_t& height) override;

  // The drawing's primitives in hundredths of a millimetre have no place on a
  // picture that measures in pixels: they draw nothing here.
  void WinLongLineVE(int32_t, int32_t, int32_t, int32_t, int32_t, int16_t, int16_t) override {}
  void WinLongLine(int32_t, int32_t, int32_t, int32_t, int32_t) override {}
  void WinLongLineB(int32_t, int32_t, int32_t, int32_t, int32_t) override {}
  void WinLongLineDirect(int32_t, int32_t, int32_t, int32_t, int32_t, int16_t, int16_t) override {}
  void WinLongArcVE(int32_t, int32_t, int32_t, int32_t, float, float, int16_t, int16_t) override {}
  void WinLongCircle(int32_t, int32_t, int32_t, int32_t) override {}
  void WinLongEllipse(int32_t, int32_t, int32_t, int32_t, int32_t) override {}
  void WinLongCircleVE(int32_t, int32_t, int32_t, int32_t, float, float, int16_t, int16_t) override {}
  void WinLongRectVE(int32_t, int32_t, int32_t, int32_t, float, float, int32_t, int16_t, int16_t) override {}
  void WinLongRectText(int32_t, int32_t, int32_t, int32_t, float, int16_t, int32_t, int16_t, int16_t) override {}
  void DrawVarPointVE(int32_t, int32_t, int32_t, int16_t) override {}
  void DrawArrow(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) override {}
  void cTextOut(int32_t, int32_t, int32_t, int32_t, const std::string&, int32_t, const std::string&) override {}
  void cTextOutFix(int32_t, int32_t, int32_t, int32_t, const std::string&, int32_t, const std::string&,
                   float) override {}
  void GetTextSize(int32_t, const std::string&, int32_t, const std::string&, int32_t& w, int32_t& h) override {
    w = 0;
    h = 0;
  }
  void cRasterZeichnen(int32_t, int32_t, int32_t, int32_t, int16_t) override {}

 private:
  mutable std::mutex mu_;
  int32_t width_ = 0;
  int32_t height_ = 0;
  int32_t backColour_ = 0;
  bool autoRedraw_ = false;
  uint64_t changes_ = 0;
  std::vector<uint32_t> persistent_;
  std::vector<uint32_t> shown_;
};

// 0x00BBGGRR to 0xffRRGGBB and back.
uint32_t ShownPixelOfColour(int32_t colour);
int32_t ColourOfShownPixel(uint32_t pixel);
