// Speed and ramp planning of direct moves, in process: 1,000,000 mixed moves
// (every generation, cutting and rapid, one to four axes, short and long).
// Goal: at least 3.4 million moves per second.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "machine/cycles/move_speed.h"
#include "machine/link/ramps.h"
#include "machine/state.h"
#include "startup/ramp_table.h"

namespace {

// A fixed seed yields the same million moves on every run, built before the timed loop so that
// only planning is measured. The ramp and level tables are built before the first plan. Each
// iteration sums the planned speeds and hands the sum to DoNotOptimize, which keeps the results in
// use.
std::vector<ZarnSpeedInput> MixedMoves(size_t n) {
  std::vector<ZarnSpeedInput> moves(n);
  uint32_t seed = 12345;
  auto next = [&seed] {
    // Unsigned overflow wraps by definition. The low bits of such a generator repeat after short
    // periods, so the lowest eight are dropped; next() % 2 and % 4 depend on that.
    seed = seed * 1103515245u + 12345u;
    return seed >> 8;
  };
  const ZarnGeneration gens[] = {ZarnGeneration::kNewest, ZarnGeneration::kDecimal, ZarnGeneration::kTable,
                                 ZarnGeneration::kLinear, ZarnGeneration::kOldest};
  for (ZarnSpeedInput& in : moves) {
    in.generation = gens[next() % 5];
    in.feedMove = next() % 3 != 0;
    in.feed = 250;
    const int axes = 1 + static_cast<int>(next() % 4);
    const int32_t scale = next() % 2 ? 200000 : 400;
    int32_t c[4] = {};
    for (int i = 0; i < axes; ++i) c[i] = 1 + static_cast<int32_t>(next() % static_cast<uint32_t>(scale));
    // The first axis always has a count of at least 1, so clearing the fourth never leaves an
    // empty move.
    if (in.generation == ZarnGeneration::kLinear) c[3] = 0;
    int lead = 0;
    double squares = 0;
    for (int i = 0; i < 4; ++i) {
      if (c[i]) in.mask = static_cast<int16_t>(in.mask | (1 << i));
      // A tie keeps the lower axis: counts 300, 500, 500, 0 give lead 1 and mask 7.
      if (c[i] > c[lead]) lead = i;
      in.length[i] = static_cast<float>(c[i]) * (in.generation == ZarnGeneration::kOldest ? 1.0f : 0.25f);
      squares += static_cast<double>(in.length[i]) * in.length[i];
    }
    in.lead = lead;
    in.leadCount = c[lead];
    in.halfCount = c[lead] / 2;
    in.leadLength = in.length[lead];
    in.pathLength = static_cast<float>(std::sqrt(squares));
    in.pathLengthOldest = std::sqrt(squares);
    for (int k = 0; k < 3; ++k) in.angle[k] = static_cast<int32_t>(next() % 9000);
  }
  return moves;
}

void BM_PlanMixedMoves(benchmark::State& state) {
  ResetMachineState();
  BuildZarnRampTable();
  BuildZarnLevelTable(3);
  gZarnFeed = 250;
  const std::vector<ZarnSpeedInput> moves = MixedMoves(1000000);
  for (auto _ : state) {
    int64_t sum = 0;
    ZarnSpeedPlan plan;
    for (const ZarnSpeedInput& in : moves) {
      PlanZarnMoveSpeed(in, plan);
      sum += plan.speed;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(moves.size()));
}
BENCHMARK(BM_PlanMixedMoves)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
