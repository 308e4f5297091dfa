// A full repaint of a drawing of 100,000 mixed elements (lines, polygons,
// circles, arcs, rectangles, slots, ellipses, curves, points) into a 1920 by
// 1080 drawing frame, through the painter backend and through the recording
// backend (the painters' own cost without pixels). Frames per second are the
// iterations per second. Over the same drawing: the updates that paint on the
// overlay over the cached frame (a rubber band, a hover highlight, the
// pointer cross), each shown on the screen, and a scroll by one step.
// Goals: FullRedraw >= 30 frames per second; rubber band, hover and pointer
// move under 1 ms each; a scroll step under 5 ms. With REDRAW_BENCH_SAVE set
// to a path, the program writes the drawing there as a drawing file instead;
// with REDRAW_BENCH_IMAGE set to a path, it writes the repainted frame there
// as a picture, painted on one band thread and again on two and on eight
// (those files get ".bands2" and ".bands8" before the suffix), so two builds'
// pictures, and the band counts', can be compared pixel for pixel. FullRedrawSize repaints drawings of 10,000
// to 1,000,000 elements, for the growth.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <QApplication>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "files/drawing_file.h"

#include "core/stores/stores.h"
#include "core/ports.h"
#include "drawing/display/draw_frame.h"
#include "drawing/ports.h"
#include "drawing/display/frame_markers.h"
#include "drawing/ui/paint_surface.h"
#include "drawing/display/element_painter.h"
#include "drawing/display/redraw.h"
#include "drawing/display/view_window.h"
#include "drawing/state.h"
#include "platform/recording_backend.h"

namespace {

constexpr int32_t kElements = 100000;

// Deterministic pseudo-random numbers, so every run paints the same drawing.
struct Lcg {
  uint64_t s = 0x9E3779B97F4A7C15ull;
  int32_t Next(int32_t lo, int32_t hi) {
    s = s * 6364136223846793005ull + 1442695040888963407ull;
    return lo + static_cast<int32_t>((s >> 33) % static_cast<uint64_t>(hi - lo + 1));
  }
};

void Append(const ElementRecord& r) {
  int16_t slot = 0, block = 0, full = 0;
  SeekElementRecord(gElementCount, slot, block, -1, full);
  gElementStore[slot] = r;
  gElementStore.MarkCurrentBlockChanged();
  CommitNewElement();
}

// The largest table (92 by 45 cm), filled with a mix of every type the
// display paints itself.
void BuildDrawing(int32_t elements = kElements) {
  ResetCoreState();
  ResetDrawingState();
  SizeRecordStoreBlocks();
  OpenElementStore();
  Lcg rnd;
  const int32_t w = 92000, h = 45000;
  while (gElementCount <= elements) {
    ElementRecord r;
    r.layer = static_cast<int16_t>(rnd.Next(1, 9));
    r.color = gLayerColors[r.layer];
    r.visible = -1;
    r.lineWidth = static_cast<int16_t>(rnd.Next(1, 3));
    r.linePattern = rnd.Next(0, 3) == 0 ? gLineDashPatterns[rnd.Next(2, 8)] : int16_t{-1};
    r.x1 = rnd.Next(0, w);
    r.y1 = rnd.Next(0, h);
    r.x2 = r.x1 + rnd.Next(-3000, 3000);
    r.y2 = r.y1 + rnd.Next(-3000, 3000);
    const int32_t kind = rnd.Next(0, 99);
    if (kind < 40) {
      r.type = kElLine;
    } else if (kind < 60 || kind >= 97) {
      // A run of four sides: polygon, or (3 in 100) a curve.
      r.type = kind < 60 ? kElPolygon : (kind == 97 ? kElCurveInterpolation : kElCurveApproximation);
      for (int32_t k = 1; k <= 4 && gElementCount <= elements; ++k) {
        r.runSeq = k;
        Append(r);
        r.x1 = r.x2;
        r.y1 = r.y2;
        r.x2 = r.x1 + rnd.Next(-3000, 3000);
        r.y2 = r.y1 + rnd.Next(-3000, 3000);
      }
      continue;
    } else if (kind < 70) {
      r.type = kElCircle;
    } else if (kind < 80) {
      r.type = kElArc;
      r.angle1 = static_cast<float>(rnd.Next(0, 628)) / 100.0f;
      r.angle2 = static_cast<float>(rnd.Next(0, 628)) / 100.0f;
    } else if (kind < 85) {
      r.type = kElRectangle;
      r.x2 = rnd.Next(100, 5000);
      r.y2 = rnd.Next(100, 5000);
      r.angle1 = static_cast<float>(rnd.Next(0, 628)) / 100.0f;
      r.angle2 = r.angle1 + 1.5707964f;
    } else if (kind < 90) {
      r.type = kElSlot;
      r.y2 = rnd.Next(200, 1500);
      r.x2 = r.y2 + rnd.Next(0, 5000);
      r.angle1 = static_cast<float>(rnd.Next(0, 628)) / 100.0f;
      r.angle2 = r.angle1 + 1.5707964f;
    } else if (kind < 95) {
      r.type = kElEllipse;
    } else {
      r.type = kElPoint;
    }
    Append(r);
  }
  // The view of the whole table in a 1920 by 1080 frame (3 pixels of border).
  gViewXMin = 0;
  gViewYMin = 0;
  gViewXMax = w;
  gViewYMax = h;
  gViewScale = std::min(1077.0f / h, 1917.0f / w);
  gFrameWidthPx = static_cast<int32_t>(w * gViewScale);
  gFrameHeightPx = static_cast<int32_t>(h * gViewScale);
  gGridFlags = 2;
  gGridStepActive = 1000;
  ApplyDrawFrame(gFrameWidthPx, gFrameHeightPx, gViewXMin, gViewXMax, gViewYMin, gViewYMax, gViewScale);
}

// The application main() owns: a static one would be destroyed after Qt's
// own statics at exit and crash there.
QApplication& App() { return *static_cast<QApplication*>(QCoreApplication::instance()); }

// The ports a redraw uses besides the frame, with nothing behind them.
void InstallQuietPorts() {
  static PolygonCurveBuilder curves;
  static ViewHooks view;
  static NullViewControls controls;
  static DeferredPainters deferred;
  CurveBuilderPort().Install(&curves);
  ViewHooksPort().Install(&view);
  ViewControlsPort().Install(&controls);
  DeferredPaintersPort().Install(&deferred);
}

// User and system time of the whole process so far, in milliseconds.
double ProcessCpuMs() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
  return ms(u.ru_utime) + ms(u.ru_stime);
}

void FullRedraw(benchmark::State& state, int threads, int32_t elements) {
  App();
  InstallQuietPorts();
  BuildDrawing(elements);
  PaintSurface surface;
  surface.resize(1920, 1080);
  surface.SetBandThreads(threads);
  DrawFramePort().Install(&surface);
  RedrawDrawing();  // the first pass also writes the blocks the build left changed
  const double cpuBefore = ProcessCpuMs();
  for (auto _ : state) {
    RedrawDrawing();
    benchmark::DoNotOptimize(surface.PersistentImage().constBits());
  }
  const double cpuMs = ProcessCpuMs() - cpuBefore;
  DrawFramePort().Install(nullptr);
  state.SetItemsProcessed(state.iterations() * elements);
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  // The CPU a frame costs on all threads together: a shared machine moves
  // the frame rate far more than this.
  state.counters["cpu_ms"] = cpuMs / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
  ResetCoreState();
}

// Argument: the threads painting the bands.
void BM_FullRedraw(benchmark::State& state) { FullRedraw(state, static_cast<int>(state.range(0)), kElements); }

// Argument: the elements of the drawing, painted on the default band threads.
void BM_FullRedrawSize(benchmark::State& state) {
  FullRedraw(state, QPainterBackend::DefaultBandThreads(), static_cast<int32_t>(state.range(0)));
}

// The bench drawing's frame as picture files, on one, two and eight band
// threads.
int SaveFramePictures(const std::string& path) {
  InstallQuietPorts();
  BuildDrawing();
  int failed = 0;
  for (const int threads : {1, 2, 8}) {
    PaintSurface surface;
    surface.resize(1920, 1080);
    surface.SetBandThreads(threads);
    DrawFramePort().Install(&surface);
    RedrawDrawing();
    std::string out = path;
    if (threads != 1) {
      const size_t dot = out.rfind('.');
      out.insert(dot == std::string::npos ? out.size() : dot, ".bands" + std::to_string(threads));
    }
    if (!surface.PersistentImage().save(QString::fromStdString(out))) failed = 1;
    DrawFramePort().Install(nullptr);
  }
  ResetCoreState();
  return failed;
}

// The application before any widget member.
struct AppFirst {
  AppFirst() { App(); }
};

// The drawing painted into a shown frame; the screen-only updates follow.
struct ShownDrawing : AppFirst {
  ShownDrawing() {
    InstallQuietPorts();
    BuildDrawing();
    surface.resize(1920, 1080);
    surface.show();
    DrawFramePort().Install(&surface);
    RedrawDrawing();
    QCoreApplication::processEvents();
  }
  ~ShownDrawing() {
    DrawFramePort().Install(nullptr);
    ResetCoreState();
  }
  // Paints on the overlay in XOR, as the interactive commands do.
  DrawDevice* Overlay() {
    surface.SetAutoRedraw(false);
    surface.SetDrawMode(kDrawModeXorPen);
    return surface.hDC();
  }
  // Shows the change on the screen.
  void Show() {
    surface.Refresh();
    QCoreApplication::processEvents();
  }
  PaintSurface surface;
};

// A window rubber band from a fixed corner to the pointer: the previous band
// XOR-ed away, the new one XOR-ed on.
void BM_RubberBandMove(benchmark::State& state) {
  ShownDrawing d;
  const int32_t x0 = 20000, y0 = 10000;
  int32_t x = 40000, y = 30000, step = 0;
  WinLongLineB(d.Overlay(), x0, y0, x, y, gSelectionColor);
  for (auto _ : state) {
    DrawDevice* dc = d.Overlay();
    WinLongLineB(dc, x0, y0, x, y, gSelectionColor);
    x = 40000 + (step % 200) * 50;
    y = 30000 - (step % 150) * 40;
    ++step;
    WinLongLineB(dc, x0, y0, x, y, gSelectionColor);
    d.Show();
  }
}

// The element under the pointer in the selection colour: the previous one
// XOR-ed away, the next one XOR-ed on.
void BM_HoverHighlight(benchmark::State& state) {
  ShownDrawing d;
  int32_t shown = 0, next = 1;
  const auto paint = [](int32_t index) {
    int16_t slot = 0, block = 0, full = 0;
    SeekElementRecord(index, slot, block, -1, full);
    int32_t colour = gSelectionColor;
    int16_t status = 0;
    DrawElementRecord(slot, colour, status);
  };
  for (auto _ : state) {
    d.Overlay();
    if (shown) paint(shown);
    paint(next);
    shown = next;
    next = next % 5000 + 1;
    d.Show();
  }
}

// The pointer cross over the whole frame follows the pointer: the old cross
// XOR-ed away, the new one on, the pointer's coordinates worked out.
void BM_PointerMove(benchmark::State& state) {
  ShownDrawing d;
  int32_t px = 900, py = 500, step = 0;
  const auto cross = [&](DrawDevice* dc) {
    WinLongLineDirect(dc, 0, py, gFrameWidthPx, py, gSelectionColor, kSolidPattern, 1);
    WinLongLineDirect(dc, px, 0, px, gFrameHeightPx, gSelectionColor, kSolidPattern, 1);
  };
  cross(d.Overlay());
  int64_t sum = 0;
  for (auto _ : state) {
    DrawDevice* dc = d.Overlay();
    cross(dc);
    px = 900 + step % 300;
    py = 500 + (step * 7) % 200;
    ++step;
    int32_t x = 0, y = 0;
    PixelToMillimeter(x, y, px, py);
    sum += x + y;
    cross(dc);
    d.Show();
  }
  benchmark::DoNotOptimize(sum);
}

// A scroll by one small step (a tenth of the view) at a view a quarter of
// the table wide, to the right and back.
void BM_ScrollStep(benchmark::State& state) {
  ShownDrawing d;
  const int32_t w = gViewXMax - gViewXMin, h = gViewYMax - gViewYMin;
  gViewScale *= 4.0f;
  gViewXMin = w / 3;
  gViewXMax = gViewXMin + w / 4;
  gViewYMin = h / 3;
  gViewYMax = gViewYMin + h / 4;
  ApplyDrawFrame(gFrameWidthPx, gFrameHeightPx, gViewXMin, gViewXMax, gViewYMin, gViewYMax, gViewScale);
  RedrawDrawing();
  int32_t dir = 1;
  for (auto _ : state) {
    const int32_t step = dir * (gViewXMax - gViewXMin) / 10;
    dir = -dir;
    ScrollDrawFrameBy(step, 0);
    QCoreApplication::processEvents();
  }
}

// A 1920 by 1080 frame that does nothing but log the primitives.
class LogFrame final : public NullDrawFrame {
 public:
  DrawDevice* hDC() override { return &log; }
  void Cls() override { log.Clear(); }
  bool AutoRedraw() const override { return true; }
  int16_t DrawMode() const override { return kDrawModeCopyPen; }
  int32_t BackColor() const override { return gTableColor; }
  int32_t Width() const override { return 1920; }
  int32_t Height() const override { return 1080; }
  int32_t ScaleWidth() const override { return 1920; }
  RecordingBackend log;
};

void BM_FullRedrawRecorded(benchmark::State& state) {
  InstallQuietPorts();
  BuildDrawing();
  LogFrame frame;
  DrawFramePort().Install(&frame);
  RedrawDrawing();
  size_t calls = 0;
  for (auto _ : state) {
    RedrawDrawing();
    calls = frame.log.calls.size();
  }
  DrawFramePort().Install(nullptr);
  state.SetItemsProcessed(state.iterations() * kElements);
  state.counters["calls"] = static_cast<double>(calls);
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  ResetCoreState();
}

}  // namespace

BENCHMARK(BM_FullRedraw)->Arg(QPainterBackend::DefaultBandThreads())->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RubberBandMove)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_HoverHighlight)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_PointerMove)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_ScrollStep)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FullRedrawRecorded)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FullRedrawSize)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
  if (const char* path = std::getenv("REDRAW_BENCH_SAVE")) {
    BuildDrawing();
    SaveCadDrawingFile(path, 0);
    ResetCoreState();
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  int qtArgc = 1;
  char name[] = "redraw_bench";
  char* qtArgv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(qtArgc, qtArgv);
  if (const char* path = std::getenv("REDRAW_BENCH_IMAGE")) return SaveFramePictures(path);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The windows the benches leave behind go before the application does.
  ResetCoreState();
  return 0;
}
