// The OpenGL model view's frame rate. BM_GlViewFrame500kTriangles/500: a
// model of 500,000 lit triangles (a 500 x 500 height field) turned by one step and
// drawn into a 640 x 480 drawing area, the frame read back as the window
// shows it (goal 30 frames a second on Mesa's software renderer). Needs an
// X display with GLX: run it through tests/run-under-xvfb.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QToolButton>

#include <cmath>
#include <string>

#include "core/ports.h"
#include "core/state.h"
#include "core/stores/stores.h"
#include "files/state.h"
#include "model3d/ui/frm_opengl_view.h"
#include "neutral_drawing_ports.h"

namespace {

float Height(int x, int y) { return 8.0f * std::sin(x / 37.0f) * std::cos(y / 53.0f); }

void AddTriangle(float ax, float ay, float bx, float by, float cx, float cy) {
  TriangleRecord t;
  t.x1 = ax, t.y1 = ay, t.z1 = Height(static_cast<int>(ax), static_cast<int>(ay));
  t.x2 = bx, t.y2 = by, t.z2 = Height(static_cast<int>(bx), static_cast<int>(by));
  t.x3 = cx, t.y3 = cy, t.z3 = Height(static_cast<int>(cx), static_cast<int>(cy));
  const float ux = t.x2 - t.x1, uy = t.y2 - t.y1, uz = t.z2 - t.z1;
  const float vx = t.x3 - t.x1, vy = t.y3 - t.y1, vz = t.z3 - t.z1;
  t.nx = uy * vz - uz * vy, t.ny = uz * vx - ux * vz, t.nz = ux * vy - uy * vx;
  const float n = std::sqrt(t.nx * t.nx + t.ny * t.ny + t.nz * t.nz);
  t.nx /= n, t.ny /= n, t.nz /= n;
  int16_t slot = 0, block = 0, full = 0;
  SeekTriangleRecord(gTriangleCount, slot, block, -1, full);
  gTriangleStore[slot] = t;
  gTriangleStore.MarkCurrentBlockChanged();
  ++gTriangleCount;
}

void BM_GlViewFrame500kTriangles(benchmark::State& state) {
  static int argc = 1;
  static char name[] = "glview_bench";
  static char* argv[] = {name, nullptr};
  static QApplication app(argc, argv);
  static bench_support::NeutralDrawingPorts ports;
  bench_support::MakeBenchFolder("zarn-glview-bench");
  ResetCoreState();
  ResetFilesState();
  SizeRecordStoreBlocks();
  OpenElementStore();
  OpenTriangleStore();
  gTriangleCount = 0;
  const int cells = static_cast<int>(state.range(0));
  for (int y = 0; y < cells; ++y)
    for (int x = 0; x < cells; ++x) {
      const float x0 = static_cast<float>(x), y0 = static_cast<float>(y);
      AddTriangle(x0, y0, x0 + 1, y0, x0 + 1, y0 + 1);
      AddTriangle(x0, y0, x0 + 1, y0 + 1, x0, y0 + 1);
    }
  ElementRecord zone;
  zone.type = kElZoneStl;
  zone.triFirst = 0;
  zone.triLast = gTriangleCount - 1;
  zone.stlScaleX = zone.stlScaleY = zone.stlScaleZ = 1;
  zone.stlRotX = 300;  // seen from above at a slant
  gCurrentZoneElement = zone;

  frmOpenGLView view(nullptr);
  view.Form_Load();
  if (!view.contextReady()) {
    state.SkipWithError("no OpenGL context: run under tests/run-under-xvfb");
    return;
  }
  view.Display();
  const QRect area = view.DrawingArea();
  view.resize(view.width() + 640 - area.width(), view.height() + 480 - area.height());
  QApplication::processEvents();
  view.grabFramebuffer();  // builds the display list
  for (auto _ : state) {
    view.SSRibbon1[4]->click();
    benchmark::DoNotOptimize(view.grabFramebuffer());
  }
  state.counters["triangles"] = gTriangleCount;
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.SetLabel(view.rendererName() + ", " + std::to_string(view.DrawingArea().width()) + "x" +
                 std::to_string(view.DrawingArea().height()));
  view.Form_Unload();
  CloseAllStores();
}
// 500 x 500 cells: the goal's model; 10 x 10: the frame's fixed cost.
BENCHMARK(BM_GlViewFrame500kTriangles)->Arg(500)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
