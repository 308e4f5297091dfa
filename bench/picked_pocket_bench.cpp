// The pocket of a picked part: a closed polygon of 20,000 vertices (a wavy
// ring of about 60 mm radius) cleared contour-parallel with a 1 mm tool at
// 50 % overlap, the whole command timed (chain search, move to layer 9,
// ordering, both libraries, the result elements). The counter elements is
// the number of path elements the command added.
#include <benchmark/benchmark.h>

#include <cmath>

#include "cam/toolpaths/picked_part_commands.h"
#include "cam/toolpaths/state.h"
#include "core/state.h"
#include "link_bench_support.h"
#include "machine/cycles/cycle_state.h"

namespace {

constexpr int kVertices = 20000;

void DrawWavyRing() {
  OpenLinkBenchStores();
  ResetToolpathState();
  gCurrentHelixOn = 0;
  auto point = [](int k) {
    const double a = 2 * M_PI * (k % kVertices) / kVertices;
    const double r = 6000 + 150 * std::sin(40 * a);
    return std::pair<int32_t, int32_t>{static_cast<int32_t>(std::lround(10000 + r * std::cos(a))),
                                       static_cast<int32_t>(std::lround(10000 + r * std::sin(a)))};
  };
  for (int k = 0; k < kVertices; ++k) {
    ElementRecord r;
    r.type = kElPolygon;
    r.layer = 1;
    r.visible = -1;
    r.lineWidth = 1;
    r.linePattern = -1;
    r.runSeq = k + 1;
    std::tie(r.x1, r.y1) = point(k);
    std::tie(r.x2, r.y2) = point(k + 1);
    AppendBenchElement(r);
  }
}

void BM_ClearPickedPartPocket(benchmark::State& state) {
  LinkBenchPorts ports;
  GeometryViewHooks geometryView;
  GeometryViewPort().Install(&geometryView);
  int32_t added = 0;
  for (auto _ : state) {
    state.PauseTiming();
    DrawWavyRing();
    gBahnKorrToolRadius = 50;
    gPocketKind = -1;
    gPocketOverlapPercent = 50;
    const int32_t before = gElementCount;
    int32_t picked = 1;
    int16_t error = 0;
    state.ResumeTiming();
    ClearPickedPartPocket(picked, error);
    state.PauseTiming();
    if (error != 0) state.SkipWithError("the pocket failed");
    added = gElementCount - before - kVertices;
    state.ResumeTiming();
  }
  state.counters["elements"] = added;
  GeometryViewPort().Install(nullptr);
}
BENCHMARK(BM_ClearPickedPartPocket)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
