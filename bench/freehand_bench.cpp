// A freehand stroke of 10,000 pointer moves on the screen's paint surface:
// every move stores one segment in the element store, paints its chord into
// the persistent image and opens the next one. The time of each move is
// taken; the counters give the median of the first and of the last thousand.
// Goal: the last thousand's median within 10 % of the first thousand's, and
// each under 1 ms a move: the cost of a move must not grow with the stroke.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "core/ports.h"
#include "core/state.h"
#include "core/stores/stores.h"
#include "drawing/commands/engine.h"
#include "drawing/commands/state.h"
#include "drawing/display/draw_frame.h"
#include "drawing/display/frame_markers.h"
#include "drawing/display/redraw.h"
#include "drawing/mainwindow/neighbours.h"
#include "drawing/ports.h"
#include "drawing/pointer/tracking.h"
#include "drawing/state.h"
#include "drawing/ui/drawing_area.h"
#include "drawing/ui/paint_surface.h"
#include "files/state.h"
#include "startup/state.h"

namespace {

QApplication& App() {
  static int argc = 1;
  static char name[] = "freehand_bench";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication app(argc, argv);
  return app;
}

// Status texts and boxes go nowhere.
class QuietUi final : public UiServices {
 public:
  int16_t MessageBox(const std::string&, int16_t, const std::string&) override { return 1; }
  void SetStatusPanel(int32_t, const std::string&) override {}
  void ShowProgress(const std::string&) override {}
  void SetProgress(int16_t) override {}
  void HideProgress() override {}
};

constexpr int kMoves = 10000;
constexpr int kWindow = 1000;

double MedianMicroseconds(std::vector<double> v) {
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

void BM_FreehandStroke(benchmark::State& state) {
  App();
  static PolygonCurveBuilder curves;
  static ViewHooks view;
  static DeferredPainters deferred;
  static QuietUi ui;
  static DrawingAreaHost host;
  static MainNeighbours neighbours;
  static CommandHost commands;
  CurveBuilderPort().Install(&curves);
  ViewHooksPort().Install(&view);
  DeferredPaintersPort().Install(&deferred);
  UiPort().Install(&ui);
  DrawingAreaHostPort().Install(&host);
  MainNeighboursPort().Install(&neighbours);
  CommandHostPort().Install(&commands);
  DrawingArea area;
  area.resize(1960, 1130);
  area.show();
  PaintSurface& frame = *area.frame();
  DrawFramePort().Install(&frame);
  ViewControlsPort().Install(&area);
  double first = 0, last = 0, worst = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ResetCoreState();
    ResetDrawingState();
    ResetCommandState();
    SizeRecordStoreBlocks();
    OpenElementStore();
    gFrameWidthPx = 1920;
    gFrameHeightPx = 1080;
    area.LayoutDrawFrame(gFrameWidthPx, gFrameHeightPx);
    gViewXMin = 0, gViewYMin = 0, gViewXMax = 92000, gViewYMax = 45000;
    gViewScale = gFullViewScale = 1920.0f / 92000.0f;
    ApplyDrawFrame(gFrameWidthPx, gFrameHeightPx, gViewXMin, gViewXMax, gViewYMin, gViewYMax, gViewScale);
    RedrawDrawing();
    QCoreApplication::processEvents();
    gMainWindowMode = 1;
    SetActiveCadFunction(1068);
    gCursorPixelX = 100;
    gCursorPixelY = 100;
    HandleDrawMouseMove();
    HandleDrawingClick();
    state.ResumeTiming();
    std::vector<double> times(kMoves);
    for (int i = 0; i < kMoves; ++i) {
      // A new pixel every move, back and forth over the frame in rows.
      const int row = i / 1700, col = i % 1700;
      gCursorPixelX = 100 + (row % 2 == 0 ? col : 1699 - col);
      gCursorPixelY = 120 + row * 10;
      const auto t0 = std::chrono::steady_clock::now();
      HandleDrawMouseMove();
      times[static_cast<size_t>(i)] =
          std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    }
    first = MedianMicroseconds({times.begin(), times.begin() + kWindow});
    last = MedianMicroseconds({times.end() - kWindow, times.end()});
    worst = *std::max_element(times.begin(), times.end());
    if (gElementCount != kMoves + 1) state.SkipWithError("the stroke did not store a segment per move");
  }
  state.counters["first1000_median_us"] = first;
  state.counters["last1000_median_us"] = last;
  state.counters["slowest_move_us"] = worst;
  DrawFramePort().Install(nullptr);
  ViewControlsPort().Install(nullptr);
  ResetCoreState();
  ResetDrawingState();
}

}  // namespace

BENCHMARK(BM_FreehandStroke)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  App();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
