// The tool-path 3D view: filling and preparing the model for 10^5 and 10^6
// moves (a zig-zag of feed lines and rapids with an arc every tenth move),
// and the redraw of 200,000 segments into an 800 × 600 picture: random lines
// across the whole picture (about 400 pixels each), and a pocketing tool path
// of short moves and arcs (a few pixels each).
#include <benchmark/benchmark.h>

#include "view3d/raster_surface.h"
#include "view3d/toolpath_model.h"
#include "view3d/toolpath_redraw.h"

namespace {

void Fill(int64_t moves) {
  ClearView3DModel();
  AddView3DZeroPoint(0, 0, 0);
  int32_t x = 0, y = 0;
  for (int64_t i = 0; i < moves; ++i) {
    const int32_t nx = (i % 2 == 0) ? 50000 - x : x, ny = y + 37;
    if (i % 10 == 9) {
      // A half circle to the next row.
      AddView3DArcMove(true, x, y, x, y + 500, x, y + 1000, -200);
      y += 1000;
      continue;
    }
    AddView3DLineMove(i % 7 != 0, x, y, -200, nx, ny, -200);
    x = nx;
    y = ny;
  }
}

void BM_FillAndPrepare(benchmark::State& state) {
  for (auto _ : state) {
    Fill(state.range(0));
    PrepareView3DModel(800, 600);
  }
  state.counters["segments"] = static_cast<double>(gV3Segments.size());
  ClearView3DModel();
}
BENCHMARK(BM_FillAndPrepare)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

void BM_Redraw200kSegments(benchmark::State& state) {
  ClearView3DModel();
  AddView3DZeroPoint(0, 0, 0);
  auto x = [](int64_t i) { return static_cast<double>((i * 7919) % 60000); };
  auto y = [](int64_t i) { return static_cast<double>((i * 104729) % 40000); };
  auto z = [](int64_t i) { return -static_cast<double>(i % 3000); };
  for (int64_t i = 0; i < 200000; ++i) AddView3DLineMove(true, x(i), y(i), z(i), x(i + 1), y(i + 1), z(i + 1));
  PrepareView3DModel(800, 600);
  RasterView3DSurface surface(800, 600);
  for (auto _ : state) RedrawView3D(surface);
  state.counters["segments"] = static_cast<double>(gV3Segments.size());
  ClearView3DModel();
}
BENCHMARK(BM_Redraw200kSegments)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);

// Rows to and fro over a 600 × 400 mm pocket in 3 mm steps with a little
// wobble, a rapid lift now and then, a half circle to the next row.
void BM_Redraw200kShortSegments(benchmark::State& state) {
  ClearView3DModel();
  AddView3DZeroPoint(0, 0, 0);
  int32_t x = 0, y = 0, z = -200, dir = 1;
  for (int64_t i = 0; gV3RawSegments.size() < 200000; ++i) {
    if (x + dir * 300 > 60000 || x + dir * 300 < 0) {
      AddView3DArcMove(dir > 0, x, y, x, y + 250, x, y + 500, z);
      y = (y + 500) % 40000;
      dir = -dir;
      continue;
    }
    const int32_t nx = x + dir * 300, ny = y + static_cast<int32_t>(i % 5) * 20 - 40;
    const bool lift = i % 97 == 0;
    AddView3DLineMove(!lift, x, y, z, nx, ny, lift ? z + 500 : z);
    x = nx;
    y = ny;
  }
  PrepareView3DModel(800, 600);
  RasterView3DSurface surface(800, 600);
  for (auto _ : state) RedrawView3D(surface);
  state.counters["segments"] = static_cast<double>(gV3Segments.size());
  ClearView3DModel();
}
BENCHMARK(BM_Redraw200kShortSegments)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);

}  // namespace

BENCHMARK_MAIN();
