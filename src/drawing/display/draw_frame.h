// The drawing frame picDrawFrame and the controls around it as the display
// logic sees them: plain interfaces that the drawing-area widgets implement
// and tests replace with recorders.
#pragma once
#include <cstdint>
#include <string>

#include "core/overlay.h"

class DrawDevice;

// DrawMode values of the frame.
constexpr int16_t kDrawModeXorPen = 7;
constexpr int16_t kDrawModeCopyPen = 13;

// The picture box the drawing is painted in. It has two surfaces: the
// persistent image (painted while AutoRedraw is on; the committed drawing)
// and the screen (painted while AutoRedraw is off; rubber bands, highlights),
// which shows the persistent image with the screen-only strokes over it.
class DrawFrame {
 public:
  virtual ~DrawFrame() = default;
  // The device context for the surface and pen in force now; the painters
  // take it before every primitive.
  virtual DrawDevice* hDC() = 0;
  // With AutoRedraw on: empties the persistent image (to the background
  // colour) and the screen-only strokes; off: removes the screen-only strokes.
  virtual void Cls() = 0;
  virtual void SetAutoRedraw(bool on) = 0;
  virtual bool AutoRedraw() const = 0;
  virtual void SetDrawMode(int16_t mode) = 0;
  virtual int16_t DrawMode() const = 0;
  // Shows what was painted.
  virtual void Refresh() = 0;
  virtual int32_t BackColor() const = 0;
  virtual void SetBackColor(int32_t colour) = 0;
  virtual int32_t ForeColor() const = 0;
  virtual void SetForeColor(int32_t colour) = 0;
  virtual bool FontBold() const = 0;
  virtual void SetFontBold(bool bold) = 0;
  // CurrentX, CurrentY and Print: the text with its top left corner at the
  // pixel position, in the frame's font and fore colour.
  virtual void Print(int32_t x, int32_t y, const std::string& text) = 0;
  virtual int32_t TextWidth(const std::string& text) = 0;
  // The line controls L1 .. L6 over the frame.
  virtual void SetLine(int index, int32_t x1, int32_t y1, int32_t x2, int32_t y2) = 0;
  virtual void SetLinesVisible(bool visible) = 0;
  // Position and outer size of the frame in its container, and its inner width.
  virtual int32_t Left() const = 0;
  virtual int32_t Top() const = 0;
  virtual int32_t Width() const = 0;
  virtual int32_t Height() const = 0;
  virtual int32_t ScaleWidth() const = 0;
  // A scroll: moves the persistent image by dxPx, dyPx pixels, fills what it
  // uncovers with the background, removes the screen-only strokes and lets
  // the painters paint the uncovered strip only, until EndScroll. False (and
  // nothing changed) where the frame cannot move its image: then the caller
  // paints the whole frame.
  virtual bool BeginScroll(int32_t dxPx, int32_t dyPx) {
    (void)dxPx;
    (void)dyPx;
    return false;
  }
  virtual void EndScroll() {}
};

// The container picSizeDrawFrame with the scroll bars sbXScrollMain and
// sbYScrollMain, the corner button cmdScrollMain and the status line
// picStatusZeile2, plus what the view code asks of the main window.
class ViewControls {
 public:
  virtual ~ViewControls() = default;
  virtual double ContainerScaleWidth() const = 0;
  virtual double ContainerScaleHeight() const = 0;
  virtual int32_t VScrollWidth() const = 0;   // sbYScrollMain.Width
  virtual int32_t HScrollHeight() const = 0;  // sbXScrollMain.Height
  virtual int32_t StatusLineTop() const = 0;
  virtual int32_t StatusLineHeight() const = 0;
  // picDrawFrame: frame at (0, 0) with frameWidthPx + 3 by frameHeightPx + 3,
  // the bars along its right and bottom edge, the corner button between them.
  virtual void LayoutDrawFrame(int32_t frameWidthPx, int32_t frameHeightPx) = 0;
  virtual void SetHScrollEnabled(bool enabled) = 0;
  virtual void SetVScrollEnabled(bool enabled) = 0;
  // Setting a value raises the bar's change event when the value changes.
  virtual void SetHScrollValue(int32_t value) = 0;
  virtual void SetVScrollValue(int32_t value) = 0;
  virtual void SetHScrollSteps(int32_t largeChange, int32_t smallChange) = 0;
  virtual void SetVScrollSteps(int32_t largeChange, int32_t smallChange) = 0;
  virtual void RefreshContainer() = 0;
  virtual void RefreshMainWindow() = 0;
  // The check mark of the view tools 1002 and 21002 of the command bar.
  virtual void SetViewToolsChecked(bool checked) = 0;
  virtual void SetBusyPointer(bool busy) = 0;
  // The coordinate boxes of the status line, from gCursorX, gCursorY.
  virtual void ShowCursorCoordinates() = 0;
};

// A frame that paints nothing and keeps its modes and colours.
class NullDrawFrame : public DrawFrame {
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

// Controls that do nothing and measure 0.
class NullViewControls final : public ViewControls {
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

// The frame and the controls in force (installed through DrawFramePort() and
// ViewControlsPort(), drawing/ports.h). A frame laid over DrawFrameOverlay()
// is the frame in force while its guard lasts: the printer paints the drawing
// through the screen's painters this way, the port keeping the main window's.
DrawFrame& PicDrawFrame();
Overlay<DrawFrame>& DrawFrameOverlay();
ViewControls& MainViewControls();
