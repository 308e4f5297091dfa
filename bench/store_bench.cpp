// Throughput of the element store: sequential writes and reads of a million
// records, and random reads that cross blocks, at the block length the
// machine's free memory gives and at the smallest one.
#include <benchmark/benchmark.h>

#include <random>

#include "core/stores/stores.h"
#include "platform/system_figures.h"

namespace {

constexpr int32_t kRecords = 1000000;

void PrepareStore(uint64_t memory) {
  ResetCoreState();
  if (memory) CurrentSystemFigures().availableMemory = [memory] { return memory; };
  else ResetSystemFigures();
  SizeRecordStoreBlocks();
  OpenElementStore();
}

void FillStore() {
  for (int32_t i = 1; i <= kRecords; ++i) {
    int16_t slot = 0, block = 0, full = 0;
    SeekElementRecord(gElementCount, slot, block, -1, full);
    ElementRecord& r = gElementStore[slot];
    r.type = kElLine;
    r.x1 = i;
    gElementStore.MarkCurrentBlockChanged();
    CommitNewElement();
  }
}

void BM_SequentialWrite(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    PrepareStore(static_cast<uint64_t>(state.range(0)));
    state.ResumeTiming();
    FillStore();
    state.PauseTiming();
    ResetCoreState();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}

void BM_SequentialRead(benchmark::State& state) {
  PrepareStore(static_cast<uint64_t>(state.range(0)));
  FillStore();
  int64_t sum = 0;
  for (auto _ : state) {
    for (int32_t i = 1; i <= kRecords; ++i) {
      int16_t slot = 0, block = 0, full = 0;
      SeekElementRecord(i, slot, block, -1, full);
      sum += gElementStore[slot].x1;
    }
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations() * kRecords);
  ResetCoreState();
}

void BM_RandomRead(benchmark::State& state) {
  PrepareStore(static_cast<uint64_t>(state.range(0)));
  FillStore();
  std::mt19937 rng(42);
  std::uniform_int_distribution<int32_t> pick(1, kRecords);
  int64_t sum = 0;
  for (auto _ : state) {
    int16_t slot = 0, block = 0, full = 0;
    SeekElementRecord(pick(rng), slot, block, -1, full);
    sum += gElementStore[slot].x1;
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations());
  ResetCoreState();
}

// Argument: the free-memory figure in bytes; 0 takes the machine's own.
BENCHMARK(BM_SequentialWrite)->Arg(0)->Arg(16 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SequentialRead)->Arg(0)->Arg(16 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RandomRead)->Arg(0)->Arg(16 << 20)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
