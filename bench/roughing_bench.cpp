// Roughing a profile of 1,000 segments, layer by layer and band by band: a
// wavy turning contour 200 mm long between 2 and 12 mm below the stock, at
// a 1 mm step.
#include <benchmark/benchmark.h>

#include <cmath>

#include "cam/toolpaths/roughing.h"

namespace {

// Start points are copied from the previous end point, so the chain has no gaps. At 1,000 segments
// x advances 20 units each, and the first line drops steeply from (0, -200) to (20, -715) before
// the wave proper begins.
std::vector<PathSegmentRecord> WavyProfile(int32_t segments) {
  std::vector<PathSegmentRecord> p;
  int32_t x = 0, y = -200;
  for (int32_t i = 1; i <= segments; ++i) {
    const int32_t nx = i * 20000 / segments;
    const int32_t ny = -700 - static_cast<int32_t>(500 * std::sin(i * 0.031) * std::cos(i * 0.0071));
    PathSegmentRecord r;
    r.kind = kSegLine;
    r.startX = x, r.startY = y, r.endX = nx, r.endY = ny;
    p.push_back(r);
    x = nx, y = ny;
  }
  return p;
}

template <bool Linked>
void BM_Roughing(benchmark::State& state) {
  const std::vector<PathSegmentRecord> profile = WavyProfile(static_cast<int32_t>(state.range(0)));
  RoughingParams params;
  params.clearance = 100;
  params.approach = 10;
  params.step = 100;
  params.forcePrePasses = true;
  int64_t records = 0;
  for (auto _ : state) {
    // The roughing call gets a fresh copy and a fresh last index in each pass, so no pass starts
    // from another's result. The copy is made inside the timed loop and counts in the reported
    // time.
    std::vector<PathSegmentRecord> path = profile;
    int32_t last = static_cast<int32_t>(path.size()) - 1;
    int16_t single = 0, error = 0;
    if constexpr (Linked)
      SchruppenContourLinked(path, last, params, single, error);
    else
      SchruppenContour(path, last, params, single, error);
    if (error != 0) state.SkipWithError("roughing failed");
    // last is an index, hence the + 1; the counter shows the final pass.
    records = last + 1;
    benchmark::DoNotOptimize(path.data());
  }
  state.counters["records"] = static_cast<double>(records);
}

BENCHMARK(BM_Roughing<false>)->Name("Layers")->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Roughing<true>)->Name("Bands")->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
