// Save and load of a drawing file with 100,000 elements (lines, texts and
// technologies among them) through the paged stores, at the block length the
// machine's free memory gives.
#include <benchmark/benchmark.h>

#include "bench_temp.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "core/state.h"
#include "core/stores/stores.h"
#include "core/techno_state.h"
#include "files/drawing_file.h"
#include "files/drawing_load.h"
#include "files/state.h"
#include "platform/system_figures.h"

namespace {

constexpr int32_t kElements = 100000;

std::string Folder() {
  return bench_support::MakeBenchFolder("zarn-bench");
}

void BuildDrawing() {
  ResetCoreState();
  ResetFilesState();
  ResetSystemFigures();
  Folder();
  SizeRecordStoreBlocks();
  OpenElementStore();
  OpenProgramStore();
  OpenTriangleStore();
  gTextCount = 11;
  for (int i = 1; i <= 10; ++i) gTextTable[static_cast<size_t>(i)] = "Text " + std::to_string(i);
  gTechnoCount = 4;
  for (int i = 1; i <= 3; ++i) gTechnoTable[static_cast<size_t>(i)].number = static_cast<int16_t>(i);
  for (int32_t i = 1; i <= kElements; ++i) {
    int16_t slot = 0, block = 0, full = 0;
    SeekElementRecord(gElementCount, slot, block, -1, full);
    ElementRecord& r = gElementStore[slot];
    r = ElementRecord{};
    r.type = i % 1000 == 0 ? kElStrokeLabel : (i % 5000 == 1 ? kElTechnology : kElLine);
    r.refIndex = r.type == kElStrokeLabel ? 1 + (i / 1000) % 10 : (r.type == kElTechnology ? 1 + i % 3 : 0);
    r.layer = 1;
    r.x1 = i;
    r.y2 = -i;
    gElementStore.MarkCurrentBlockChanged();
    CommitNewElement();
  }
}

std::string DrawingPath() { return Folder() + "/gross.cad"; }

void BM_SaveDrawing100k(benchmark::State& state) {
  BuildDrawing();
  for (auto _ : state) SaveCadDrawingFile(DrawingPath(), 0);
  state.SetItemsProcessed(state.iterations() * kElements);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(DrawingPath())));
}
BENCHMARK(BM_SaveDrawing100k)->Unit(benchmark::kMillisecond);

void BM_LoadDrawing100k(benchmark::State& state) {
  BuildDrawing();
  SaveCadDrawingFile(DrawingPath(), 0);
  for (auto _ : state) {
    state.PauseTiming();
    ClearDrawingAfterFailedLoad();
    state.ResumeTiming();
    if (!LoadCadDrawingFile(DrawingPath()) || gElementCount != kElements + 1) state.SkipWithError("load failed");
  }
  state.SetItemsProcessed(state.iterations() * kElements);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(DrawingPath())));
}
BENCHMARK(BM_LoadDrawing100k)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
