// A pointer move over the drawing while a line command runs: the cross and
// the line rubber band XOR-ed away and on again, the four coordinate labels
// of the status line written, the change shown on the screen. The drawing
// holds 1,000 or 100,000 elements; the move never walks them.
// Goal: HandleDrawMouseMove under 1 ms per move, the same for both sizes.
// BM_MoveAndShow adds Qt's repaint of the frame and the labels on the screen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdint>

#include "core/ports.h"
#include "core/state.h"
#include "core/stores/stores.h"
#include "drawing/commands/state.h"
#include "drawing/display/draw_frame.h"
#include "drawing/display/frame_markers.h"
#include "drawing/display/redraw.h"
#include "drawing/ports.h"
#include "drawing/pointer/tracking.h"
#include "drawing/state.h"
#include "drawing/ui/drawing_area.h"
#include "drawing/ui/paint_surface.h"
#include "startup/state.h"

namespace {

QApplication& App() {
  static int argc = 1;
  static char name[] = "pointer_tracking_bench";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication app(argc, argv);
  return app;
}

void BuildDrawing(int32_t count) {
  ResetCoreState();
  ResetDrawingState();
  SizeRecordStoreBlocks();
  OpenElementStore();
  for (int32_t i = 0; i < count; ++i) {
    ElementRecord r;
    r.type = 1;
    r.layer = 1;
    r.color = 0x0000FF;
    r.visible = -1;
    r.x1 = (i * 37) % 92000;
    r.y1 = (i * 53) % 45000;
    r.x2 = r.x1 + 500;
    r.y2 = r.y1 + 300;
    r.lineWidth = 1;
    r.linePattern = -1;
    int16_t slot = 0, block = 0, full = 0;
    SeekElementRecord(gElementCount, slot, block, -1, full);
    gElementStore[slot] = r;
    gElementStore.MarkCurrentBlockChanged();
    CommitNewElement();
  }
}

// show: the frame and the labels are shown on the screen after each move
// (their repaint is Qt's, outside the tracking).
void PointerMoves(benchmark::State& state, bool show) {
  App();
  static PolygonCurveBuilder curves;
  static ViewHooks view;
  static DeferredPainters deferred;
  CurveBuilderPort().Install(&curves);
  ViewHooksPort().Install(&view);
  DeferredPaintersPort().Install(&deferred);
  BuildDrawing(static_cast<int32_t>(state.range(0)));
  DrawingArea area;
  area.resize(1960, 1130);
  area.show();
  PaintSurface& frame = *area.frame();
  DrawFramePort().Install(&frame);
  ViewControlsPort().Install(&area);
  gFrameWidthPx = 1920;
  gFrameHeightPx = 1080;
  area.LayoutDrawFrame(gFrameWidthPx, gFrameHeightPx);
  gViewXMin = 0, gViewYMin = 0, gViewXMax = 92000, gViewYMax = 45000;
  gViewScale = gFullViewScale = 1920.0f / 92000.0f;
  ApplyDrawFrame(gFrameWidthPx, gFrameHeightPx, gViewXMin, gViewXMax, gViewYMin, gViewYMax, gViewScale);
  RedrawDrawing();
  QCoreApplication::processEvents();
  gMainWindowMode = 1;
  gCadFunction = 1012;
  gCadFunctionRunning = 1;
  gInputMode = InputMode::kLineFromAnchor;
  gAnchorX = 20000, gAnchorY = 10000;
  int32_t step = 0;
  for (auto _ : state) {
    gCursorPixelX = 600 + step % 700;
    gCursorPixelY = 300 + (step * 7) % 400;
    ++step;
    HandleDrawMouseMove();
    if (show) {
      frame.Refresh();
      QCoreApplication::processEvents();
    }
  }
  DrawFramePort().Install(nullptr);
  ViewControlsPort().Install(nullptr);
  ResetCoreState();
  ResetDrawingState();
}

void BM_HandleDrawMouseMove(benchmark::State& state) { PointerMoves(state, false); }
void BM_MoveAndShow(benchmark::State& state) { PointerMoves(state, true); }

}  // namespace

BENCHMARK(BM_HandleDrawMouseMove)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MoveAndShow)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  App();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
