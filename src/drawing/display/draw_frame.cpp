// The silent stand-ins of the drawing frame and its controls.
#include "drawing/display/draw_frame.h"

namespace {

class SilentFrame final : public DrawFrame {
 public:
  DrawDevice* hDC() override { return nullptr; }
  void Cls() override {}
  void SetAutoRedraw(bool on) override { autoRedraw_ = on; }
  bool AutoRedraw() const override { return autoRedraw_; }
  void SetDrawMode(int16_t mode) override { drawMode_ = mode; }
  int16_t DrawMode() const override { return drawMode_; }
  void Refresh() override {}
  int32_t BackColor() const override { return backColor_; }
  void SetBackColor(int32_t colour) override { backColor_ = colour; }
  int32_t ForeColor() const override { return foreColor_; }
  void SetForeColor(int32_t colour) override { foreColor_ = colour; }
  bool FontBold() const override { return bold_; }
  void SetFontBold(bool bold) override { bold_ = bold; }
  void Print(int32_t, int32_t, const std::string&) override {}
  int32_t TextWidth(const std::string&) override { return 0; }
  void SetLine(int, int32_t, int32_t, int32_t, int32_t) override {}
  void SetLinesVisible(bool) override {}
  int32_t Left() const override { return 0; }
  int32_t Top() const override { return 0; }
  int32_t Width() const override { return 0; }
  int32_t Height() const override { return 0; }
  int32_t ScaleWidth() const override { return 0; }

 private:
  bool autoRedraw_ = false;
  int16_t drawMode_ = kDrawModeXorPen;
  int32_t backColor_ = 0xFFFFFF;
  int32_t foreColor_ = 0;
  bool bold_ = false;
};

class SilentControls final : public ViewControls {
 public:
  double ContainerScaleWidth() const override { return 0; }
  double ContainerScaleHeight() const override { return 0; }
  int32_t VScrollWidth() const override { return 0; }
  int32_t HScrollHeight() const override { return 0; }
  int32_t StatusLineTop() const override { return 0; }
  int32_t StatusLineHeight() const override { return 0; }
  void LayoutDrawFrame(int32_t, int32_t) override {}
  void SetHScrollEnabled(bool) override {}
  void SetVScrollEnabled(bool) override {}
  void SetHScrollValue(int32_t) override {}
  void SetVScrollValue(int32_t) override {}
  void SetHScrollSteps(int32_t, int32_t) override {}
  void SetVScrollSteps(int32_t, int32_t) override {}
  void RefreshContainer() override {}
  void RefreshMainWindow() override {}
  void SetViewToolsChecked(bool) override {}
  void SetBusyPointer(bool) override {}
  void ShowCursorCoordinates() override {}
};

SilentFrame gSilentFrame;
SilentControls gSilentControls;
DrawFrame* gInstalledFrame = nullptr;
ViewControls* gInstalledControls = nullptr;

}  // namespace

DrawFrame& PicDrawFrame() { return gInstalledFrame ? *gInstalledFrame : gSilentFrame; }

void SetPicDrawFrame(DrawFrame* frame) { gInstalledFrame = frame; }

ViewControls& MainViewControls() { return gInstalledControls ? *gInstalledControls : gSilentControls; }

void SetViewControls(ViewControls* controls) { gInstalledControls = controls; }
