// Ramp planning per streamed move: PlanZarnRampSegment over the newest
// generation's 510-level table and FindZarnRampIndex over the older ramp
// table. The look-ahead plans every move, often thousands per program, so
// both must run in well under a microsecond.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "machine/link/ramps.h"
#include "machine/settings_names.h"
#include "machine/state.h"
#include "startup/ramp_table.h"

namespace {

void BM_PlanZarnRampSegment(benchmark::State& state) {
  ResetMachineState();
  gAxisTravelPerStep = {0.25f, 0.25f, 0.25f, 7.5f};
  BuildZarnLevelTable(0);  // 510 levels
  int32_t length = 100;
  for (auto _ : state) {
    int32_t start = 490, target = 60000 + (length & 1023), constant = 0;
    int16_t a = 0, b = 0, c = 0;
    PlanZarnRampSegment(start, target, length, constant, a, b, c);
    benchmark::DoNotOptimize(constant);
    length = length * 7 % 200000 + 50;  // long and short moves alike
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlanZarnRampSegment);

void BM_FindZarnRampIndex(benchmark::State& state) {
  BuildZarnRampTable();
  ScaleZarnRampTable(240);
  int32_t length = 100;
  for (auto _ : state) {
    int16_t end = 1000;
    FindZarnRampIndex(80, end, length);
    benchmark::DoNotOptimize(end);
    length = length * 7 % 200000 + 50;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FindZarnRampIndex);

}  // namespace

BENCHMARK_MAIN();
