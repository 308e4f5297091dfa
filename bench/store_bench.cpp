// Throughput of the element store: sequential writes and reads of a million
// records, random reads that cross blocks, and the editing pattern of the
// drawing commands (read one element, append a changed copy) on a drawing of
// 100,000 elements, at the block length the machine's free memory gives and
// at smaller ones.
// Goals: sequential read >= 30 million records/s, append >= 10 million/s,
// editing pattern >= 1 million/s.
#include <benchmark/benchmark.h>

#include <random>

#include "core/state.h"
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

void FillStore(int32_t records = kRecords) {
  for (int32_t i = 1; i <= records; ++i) {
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

void BM_EditingPattern(benchmark::State& state) {
  constexpr int32_t kDrawing = 100000;
  PrepareStore(static_cast<uint64_t>(state.range(0)));
  FillStore(kDrawing);
  int32_t next = 1;
  for (auto _ : state) {
    int16_t slot = 0, block = 0, full = 0;
    SeekElementRecord(next, slot, block, -1, full);
    ElementRecord copy = gElementStore[slot];
    copy.x1 += 100;
    SeekElementRecord(gElementCount, slot, block, -1, full);
    gElementStore[slot] = copy;
    gElementStore.MarkCurrentBlockChanged();
    CommitNewElement();
    if (++next > kDrawing) next = 1;
  }
  state.SetItemsProcessed(state.iterations());
  ResetCoreState();
}

// Argument: the free-memory figure in bytes; 0 takes the machine's own.
BENCHMARK(BM_SequentialWrite)->Arg(0)->Arg(16 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SequentialRead)->Arg(0)->Arg(16 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditingPattern)->Arg(0)->Arg(16 << 20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RandomRead)->Arg(0)->Arg(16 << 20)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
