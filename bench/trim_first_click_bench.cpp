// The first click of "TRIMMEN" on a drawing of 100,000 lines: the undo point
// and the walk that clears every selection mark. Goal: the walk at least 10
// million records per second (items per second below), and no block written
// back whose records did not change: the marks stand in 3 blocks, and the
// counter "blocks_written" must stay at 3.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "core/state.h"
#include "core/stores/stores.h"
#include "core/stores/undo_point.h"
#include "drawing/commands/engine.h"
#include "drawing/commands/state.h"
#include "drawing/state.h"
#include "neutral_drawing_ports.h"

namespace {

constexpr int32_t kCount = 100000;
// Marked records: one in each of three blocks far apart.
constexpr int32_t kMarked[] = {17, kCount / 2, kCount - 5};

void Put(const ElementRecord& r) { bench_support::AppendRecord(r); }

void BuildDrawing() {
  static bench_support::NeutralDrawingPorts neutral;
  ResetCoreState();
  ResetDrawingState();
  SizeRecordStoreBlocks();
  OpenElementStore();
  gMainWindowMode = 1;
  for (int32_t n = 0; n < kCount; ++n) {
    ElementRecord r;
    r.type = kElLine;
    r.layer = 1;
    r.visible = -1;
    r.lineWidth = 1;
    r.linePattern = -1;
    r.x1 = (n % 400) * 500;
    r.y1 = (n / 400) * 500;
    r.x2 = r.x1 + 100;
    r.y2 = r.y1 + 50;
    Put(r);
  }
}

void Mark(int32_t index) {
  int16_t slot = 0, block = 0, full = 0;
  SeekElementRecord(index, slot, block, -1, full);
  gElementStore[slot].state = -1;
  gElementStore.MarkCurrentBlockChanged();
}

void BM_TrimFirstClick(benchmark::State& state) {
  BuildDrawing();
  SetActiveCadFunction(1140);
  int64_t written = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (const int32_t i : kMarked) Mark(i);
    // The marks are on disk; what the click changes counts from here.
    SetUndoPoint();
    const uint64_t before = PagedStore<ElementRecord>::changes;
    gSelectedElement = 0;
    gCommandStep = 0;
    state.ResumeTiming();
    HandleDrawingClick();
    state.PauseTiming();
    written = static_cast<int64_t>(PagedStore<ElementRecord>::changes - before);
    state.ResumeTiming();
  }
  state.counters["blocks_written"] = static_cast<double>(written);
  state.SetItemsProcessed(state.iterations() * kCount);
  if (written != 3) state.SkipWithError("the walk wrote blocks whose records did not change");
}

}  // namespace

BENCHMARK(BM_TrimFirstClick)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
