// Stamp machining of a 1 m by 1 m frame with a 1 mm tool (lines 0.5 mm
// apart, 1,999 of them) over 2,000 circles of 12.5 mm radius at scattered
// places: about 200,000 crossings. Measured: storing the circles' crossings,
// one walk of the crossing store, and the whole fill (the store walked once,
// its crossings put to their lines, each line sorted and written).
// Goal: the walk >= 10 million crossings/s.
#include <benchmark/benchmark.h>

#include "link_bench_support.h"

#include "cam/linker/state.h"
#include "cam/toolpaths/stamp.h"

namespace {

constexpr int32_t kCircles = 2000;
constexpr int32_t kRadius = 1250;

void SetUpGrid() {
  OpenLinkBenchStores();
  gStampXMin = gStampYMin = 0;
  gStampXMax = gStampYMax = 100000;
  gStampFillAlongX = -1;
  gLinkToolRadius = 50;
  gStepFactor = 1;
}

void StoreCircles() {
  OpenCrossingStore();
  uint32_t seed = 12345;
  const auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int32_t>((seed >> 8) % 95000u) + 2500;
  };
  int16_t error = 0;
  for (int32_t i = 0; i < kCircles && error == 0; ++i) {
    const int32_t cx = next(), cy = next();
    AddCircleStampCrossings(cx + kRadius, cy, cx, cy, error);
  }
}

void BM_StoreCrossings(benchmark::State& state) {
  SetUpGrid();
  for (auto _ : state) StoreCircles();
  state.counters["crossings"] = static_cast<double>(gCrossingCount - 1);
  state.counters["crossings/s"] =
      benchmark::Counter(static_cast<double>(gCrossingCount - 1), benchmark::Counter::kIsIterationInvariantRate);
  CloseCrossingStore();
}
BENCHMARK(BM_StoreCrossings)->Unit(benchmark::kMillisecond);

void BM_WalkStore(benchmark::State& state) {
  SetUpGrid();
  StoreCircles();
  int64_t sum = 0;
  for (auto _ : state) {
    ForEachStampCrossing([&](int32_t x, int32_t y) { sum += x ^ y; });
    benchmark::DoNotOptimize(sum);
  }
  state.counters["crossings/s"] =
      benchmark::Counter(static_cast<double>(gCrossingCount - 1), benchmark::Counter::kIsIterationInvariantRate);
  CloseCrossingStore();
}
BENCHMARK(BM_WalkStore)->Unit(benchmark::kMillisecond);

void BM_WriteFill(benchmark::State& state) {
  SetUpGrid();
  StoreCircles();
  int32_t records = 0;
  for (auto _ : state) {
    gProgramRecordIndex = -1;
    int16_t error = 0;
    WriteStampFill(0, 50, error);
    records = gProgramRecordIndex + 1;
  }
  state.counters["records"] = records;
  state.counters["crossings/s"] =
      benchmark::Counter(static_cast<double>(gCrossingCount - 1), benchmark::Counter::kIsIterationInvariantRate);
  CloseCrossingStore();
}
BENCHMARK(BM_WriteFill)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
