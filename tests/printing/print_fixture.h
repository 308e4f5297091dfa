// The printing tests' fixture: the display fixture's element store and
// recording frame, a recording printer of A4 at 600 dots per inch, and the
// page set-up of a first start; a printer that watches the status line.
#pragma once
#include <QApplication>
#include <string>
#include <vector>

#include "drawing_fixture.h"
#include "platform/recording_print_device.h"
#include "printing/print_page.h"

// A printer that passes every call on to a recording printer and, at each
// call that puts something on the page (from opening it to its last text),
// keeps the status line's prompt as it stands then: what the user reads in
// the status line while the page prints.
class PromptWatchingPrinter final : public PrintDevice {
 public:
  struct Seen {
    std::string call;
    std::string prompt;
  };
  explicit PromptWatchingPrinter(RecordingPrintDevice& inner) : inner_(inner) {}

  bool Ready() override { return inner_.Ready(); }
  bool GetPrintOffset(int32_t& x, int32_t& y) override { return inner_.GetPrintOffset(x, y); }
  double Width() override { return inner_.Width(); }
  double Height() override { return inner_.Height(); }
  float ScaleWidth() override { return inner_.ScaleWidth(); }
  float ScaleHeight() override { return inner_.ScaleHeight(); }
  float TwipsPerPixelX() override { return inner_.TwipsPerPixelX(); }
  int16_t Orientation() override { return inner_.Orientation(); }
  void SetOrientation(int16_t o) override { inner_.SetOrientation(o); }
  int16_t ColorMode() override { return inner_.ColorMode(); }
  int16_t DrawMode() override { return inner_.DrawMode(); }
  void SetDrawMode(int16_t mode) override { inner_.SetDrawMode(mode); }
  int32_t ForeColor() override { return inner_.ForeColor(); }
  void SetForeColor(int32_t colour) override { inner_.SetForeColor(colour); }
  std::string DeviceName() override { return inner_.DeviceName(); }
  bool OpenPage() override;
  void NewPage() override;
  void EndDoc() override { inner_.EndDoc(); }
  int32_t Page() override { return inner_.Page(); }
  void PrintLineDirect(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
  void PrintTextDirect(int32_t x, int32_t y, int32_t height, int32_t angle, const std::string& text,
                       const std::string& font) override;
  int32_t GetPrintTextSizeDirect(int32_t height, const std::string& text, const std::string& font) override {
    return inner_.GetPrintTextSizeDirect(height, text, font);
  }
  void SetClippingRect(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
  void ResetClippingRect() override;
  void SetPrintFrame(const PrintTransform& t) override;
  // Each element the page prints asks for the painter.
  DrawDevice* Painter() override;
  void PrintPicture(const std::string& path, int32_t x, int32_t y, int32_t w, int32_t h) override;

  std::vector<Seen> seen;

 private:
  void Watch(const char* call);
  RecordingPrintDevice& inner_;
};

class PrintTest : public DrawingTest {
 protected:
  void SetUp() override;
  // The printer's log, one call a line; without the calls named in `skip`.
  std::string Printed(const std::vector<std::string>& skip = {}) const;
  // The calls of that name as text lines.
  std::string Named(const std::string& name) const;

  RecordingPrintDevice printer;
};

// 1/100 mm to pixels of a 600-dpi device, written out for the checks.
inline int32_t Px600(int32_t hundredths) {
  return static_cast<int32_t>(std::floor(std::floor(hundredths * 72.0f / 127.0f) / 2.4f + 0.5f));
}
