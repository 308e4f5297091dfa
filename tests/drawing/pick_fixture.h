// The fixture of the picking tests: a real element store, a recording frame,
// a view of one pixel per 1/100 mm (pick tolerance 5), recorders of the
// information panel, the pointer and the view hooks, and helpers that build
// the elements the cases need.
#pragma once
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "core/state.h"
#include "drawing/commands/state.h"
#include "drawing/display/view_host.h"
#include "drawing/mainwindow/neighbours.h"
#include "drawing/pointer/pick_scan.h"
#include "drawing/pointer/state.h"
#include "drawing/ports.h"
#include "drawing/state.h"
#include "drawing_fixture.h"
#include "platform/draw_library.h"
#include "support/test_ports.h"

struct PanelRecorder final : MainNeighbours {
  void SetInfoPanelVisible(bool visible) override { shown.push_back(visible); }
  std::vector<bool> shown;
};

struct AreaHostRecorder final : DrawingAreaHost {
  void SetHoverTimerEnabled(bool on) override { timer.push_back(on); }
  void MovePointerToFramePixel(int32_t px, int32_t py) override { pointer.emplace_back(px, py); }
  std::vector<bool> timer;
  std::vector<std::pair<int32_t, int32_t>> pointer;
};

struct ViewHooksRecorder final : ViewHooks {
  void RedrawDrawing() override { ++redraws; }
  void ApplyDrawFrame() override { ++frames; }
  void UpdateZeroPointTools() override { ++zeroTools; }
  void RedrawSurfSchnittView() override { ++sectionRedraws; }
  int redraws = 0, frames = 0, zeroTools = 0, sectionRedraws = 0;
};

class PickTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    gFrameWidthPx = gFrameHeightPx = 1000;
    gViewScale = 1.0f;
    gViewXMin = gViewYMin = 0;
    gViewXMax = gViewYMax = 1000;
    SetDrawFrame(1000, 1000, 0, 1000, 0, 1000, 1.0f);
    gMainWindowMode = 1;
    SetPickScanPolling(4096, std::chrono::microseconds(3000));
  }
  void TearDown() override {
    SetPickScanPolling(4096, std::chrono::microseconds(3000));
    DrawingTest::TearDown();
  }

  ElementRecord Read(int32_t index) const {
    int16_t slot = 0, block = 0, full = 0;
    SeekElementRecord(index, slot, block, -1, full);
    return gElementStore[slot];
  }
  void Change(int32_t index, void (*edit)(ElementRecord&)) {
    int16_t slot = 0, block = 0, full = 0;
    SeekElementRecord(index, slot, block, -1, full);
    edit(gElementStore[slot]);
    gElementStore.MarkCurrentBlockChanged();
  }
  // Lines painted in the selection colour (x1, y1, x2, y2 as the painters
  // hand them to the drawing library, in 1/100 mm).
  std::set<std::tuple<int64_t, int64_t, int64_t, int64_t>> HighlightedLines() const {
    std::set<std::tuple<int64_t, int64_t, int64_t, int64_t>> lines;
    for (const RecordedCall& c : frame.log.WithoutPixels()) {
      if ((c.name == "WinLongLineVE" || c.name == "WinLongLine") && c.Int(4) == gSelectionColor)
        lines.insert({c.Int(0), c.Int(1), c.Int(2), c.Int(3)});
    }
    return lines;
  }
  static std::tuple<int64_t, int64_t, int64_t, int64_t> Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    return {x1, y1, x2, y2};
  }
  // Count of records with the deleted flag set, among 1 .. gElementCount - 1.
  std::vector<int32_t> Deleted() const {
    std::vector<int32_t> out;
    for (int32_t i = 1; i < gElementCount; ++i)
      if (Read(i).deleted != 0) out.push_back(i);
    return out;
  }
  std::vector<int32_t> Selected() const {
    std::vector<int32_t> out;
    for (int32_t i = 1; i < gElementCount; ++i)
      if (Read(i).state == -1) out.push_back(i);
    return out;
  }

  PanelRecorder panel;
  AreaHostRecorder host;
  ViewHooksRecorder hooks;
  ScopedPort<MainNeighbours> panelScope{MainNeighboursPort(), &panel};
  ScopedPort<DrawingAreaHost> hostScope{DrawingAreaHostPort(), &host};
  ScopedPort<ViewHooks> hooksScope{ViewHooksPort(), &hooks};
};
