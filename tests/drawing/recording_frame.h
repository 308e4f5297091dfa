// Recorders of the drawing frame and of its controls for the display tests:
// every frame operation goes into the same log as the primitives, so a test
// sees one order over both. Install with Install(); the destructor removes
// them again.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "drawing/display/deferred_painters.h"
#include "drawing/display/draw_frame.h"
#include "platform/recording_backend.h"
#include "support/test_ports.h"

// Implements the drawing frame and its view controls on one object, so a size given to
// LayoutDrawFrame is what the frame side then reports. Painting and mode calls are noted in log,
// which also serves as the drawing device. Colours, the bold flag and scroll settings only change
// fields, which a test may preset or read directly. Construction already installs the object into
// both ports. RecordingDeferred keeps its own list of strings, so the order between its calls and
// the frame's log is not recorded.
class RecordingFrame final : public DrawFrame, public ViewControls {
 public:
  RecordingFrame() { Install(); }
  ~RecordingFrame() override;
  void Install();

  // DrawFrame
  DrawDevice* hDC() override { return &log; }
  // The argument is the auto-redraw state at the moment of clearing: Cls(-1) when it is on, Cls(0)
  // when it is off.
  void Cls() override { log.Note("Cls", {int64_t{autoRedraw ? -1 : 0}}); }
  void SetAutoRedraw(bool on) override {
    autoRedraw = on;
    log.Note("AutoRedraw", {int64_t{on ? -1 : 0}});
  }
  bool AutoRedraw() const override { return autoRedraw; }
  void SetDrawMode(int16_t mode) override {
    drawMode = mode;
    log.Note("DrawMode", {int64_t{mode}});
  }
  int16_t DrawMode() const override { return drawMode; }
  void Refresh() override { log.Note("Refresh"); }
  int32_t BackColor() const override { return backColor; }
  void SetBackColor(int32_t c) override { backColor = c; }
  int32_t ForeColor() const override { return foreColor; }
  void SetForeColor(int32_t c) override { foreColor = c; }
  bool FontBold() const override { return bold; }
  void SetFontBold(bool b) override { bold = b; }
  void Print(int32_t x, int32_t y, const std::string& text) override {
    // Setting the colour or the bold flag leaves no entry of its own; both are captured here with
    // the text. A blue, plain "Z" at (3, 467) reads Print(3, 467, "Z", 8388608, 0).
    log.Note("Print", {int64_t{x}, int64_t{y}, text, int64_t{foreColor}, int64_t{bold ? 1 : 0}});
  }
  // Eight pixels a character.
  int32_t TextWidth(const std::string& text) override { return static_cast<int32_t>(text.size()) * 8; }
  void SetLine(int index, int32_t x1, int32_t y1, int32_t x2, int32_t y2) override {
    log.Note("Line", {int64_t{index}, int64_t{x1}, int64_t{y1}, int64_t{x2}, int64_t{y2}});
  }
  void SetLinesVisible(bool visible) override { log.Note("LinesVisible", {int64_t{visible ? -1 : 0}}); }
  int32_t Left() const override { return 0; }
  int32_t Top() const override { return 0; }
  // Three pixels more than the size last laid out: a frameWidth of 312 gives 315.
  int32_t Width() const override { return frameWidth + 3; }
  int32_t Height() const override { return frameHeight + 3; }
  // Only the inner width loses the border; with the default border of 0 it equals Width().
  int32_t ScaleWidth() const override { return frameWidth + 3 - border; }

  // ViewControls
  double ContainerScaleWidth() const override { return containerWidth; }
  double ContainerScaleHeight() const override { return containerHeight; }
  int32_t VScrollWidth() const override { return barWidth; }
  int32_t HScrollHeight() const override { return barHeight; }
  // The status line ends at the container's bottom edge: with the defaults, 560 - 40 puts its top
  // at 520.
  int32_t StatusLineTop() const override { return static_cast<int32_t>(containerHeight) - statusHeight; }
  int32_t StatusLineHeight() const override { return statusHeight; }
  void LayoutDrawFrame(int32_t w, int32_t h) override {
    frameWidth = w;
    frameHeight = h;
    ++layouts;
  }
  void SetHScrollEnabled(bool e) override { hEnabled = e; }
  void SetVScrollEnabled(bool e) override { vEnabled = e; }
  void SetHScrollValue(int32_t v) override;
  void SetVScrollValue(int32_t v) override;
  void SetHScrollSteps(int32_t large, int32_t small) override { hLarge = large, hSmall = small; }
  void SetVScrollSteps(int32_t large, int32_t small) override { vLarge = large, vSmall = small; }
  void RefreshContainer() override {}
  void RefreshMainWindow() override {}
  void SetViewToolsChecked(bool checked) override { toolMarks.push_back(checked); }
  // Counts nesting instead of storing a flag, so matched on and off calls bring it back to 0 and a
  // missing one stays visible.
  void SetBusyPointer(bool busy) override { busyDepth += busy ? 1 : -1; }
  void ShowCursorCoordinates() override { ++coordinateShows; }

  RecordingBackend log;
  // Auto-redraw off and the XOR pen are the resting state that the repaint tests expect to find
  // again afterwards.
  bool autoRedraw = false;
  int16_t drawMode = kDrawModeXorPen;
  int32_t backColor = 0xC0C0C0;
  int32_t foreColor = 0;
  bool bold = false;

  double containerWidth = 624;
  double containerHeight = 560;
  int32_t barWidth = 21;
  int32_t barHeight = 17;
  int32_t statusHeight = 40;
  int32_t border = 0;
  // Zero until LayoutDrawFrame runs or a test assigns them directly.
  int32_t frameWidth = 0;
  int32_t frameHeight = 0;
  int layouts = 0;
  bool hEnabled = false, vEnabled = false;
  int32_t hValue = 0, vValue = 0;
  int32_t hLarge = 0, hSmall = 0, vLarge = 0, vSmall = 0;
  // Raise the change events as a real bar does when its value changes.
  bool raiseChangeEvents = true;
  std::vector<bool> toolMarks;
  int busyDepth = 0;
  int coordinateShows = 0;
};

// Records what goes to the painters of other modules.
class RecordingDeferred final : public DeferredPainters {
 public:
  RecordingDeferred() { DeferredPaintersPort().Install(this); }
  // Puts the default back whichever painter is installed at that moment, so the lifetimes of two
  // of these should not overlap.
  ~RecordingDeferred() override { DeferredPaintersPort().Install(&DefaultTestPorts().deferred); }
  void DrawPictureElementsByPlane(int32_t first, int32_t last, int16_t plane) override {
    // The arguments keep their order, so elements 1 to 6 on plane 0 become "Pictures(1, 6, 0)".
    calls.push_back("Pictures(" + std::to_string(first) + ", " + std::to_string(last) + ", " +
                    std::to_string(plane) + ")");
  }
  void DrawLatheWorkpiece() override { calls.push_back("DrawLatheWorkpiece"); }
  void RedrawLatheView() override { calls.push_back("RedrawLatheView"); }
  void DrawLatheChuckOutline() override { calls.push_back("DrawLatheChuckOutline"); }
  void ResetSimulationExtents() override { calls.push_back("ResetSimulationExtents"); }

  std::vector<std::string> calls;
};
