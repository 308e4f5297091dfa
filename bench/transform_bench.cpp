// The copy-and-append pass: mirror and move of 100,000 selected elements, the
// walk of the pass alone (block copies read, every selected record turned by
// its rule) and the whole command with its appends; and a polar copy of
// 100,000 elements in 12 copies over the full circle (11 copy passes).
// Goals: the pass's walk >= 10 million records/s; the commands and the polar
// copy: reported.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "cam/geometry/element_edit.h"
#include "cam/geometry/state.h"
#include "cam/geometry/transform.h"
#include "cam/ports.h"
#include "core/ports.h"
#include "core/state.h"
#include "core/stores/store_walk.h"
#include "core/stores/stores.h"
#include "core/stores/undo_point.h"
#include "platform/system_figures.h"
#include "platform/temp_blocks.h"

namespace {

constexpr int32_t kElements = 100000;

// Boxes answered at once, panels and progress nowhere: the commands prompt
// "Bitte warten" and a full store would say so.
class SilentUi final : public UiServices {
 public:
  int16_t MessageBox(const std::string&, int16_t, const std::string&) override { return kAnswerOk; }
  void SetStatusPanel(int32_t, const std::string&) override {}
  void ShowProgress(const std::string&) override {}
  void SetProgress(int16_t) override {}
  void HideProgress() override {}
};

void InstallQuietPorts() {
  static SilentUi ui;
  static ViewHooks view;
  static GeometryViewHooks geometry;
  static ZoneRoutines zones;
  UiPort().Install(&ui);
  ViewHooksPort().Install(&view);
  GeometryViewPort().Install(&geometry);
  ZoneRoutinesPort().Install(&zones);
}

// 100,000 selected lines below the undo mark.
void PrepareDrawing() {
  ResetCoreState();
  ResetSystemFigures();
  SizeRecordStoreBlocks();
  OpenElementStore();
  InstallQuietPorts();
  ResetGeometryState();
  for (int32_t i = 0; i < kElements; ++i) {
    int16_t slot = 0, block = 0, full = 0;
    SeekElementRecord(gElementCount, slot, block, -1, full);
    ElementRecord& r = gElementStore[slot];
    r = ElementRecord{};
    r.type = kElLine;
    r.layer = 1;
    r.visible = -1;
    r.x1 = (i * 37) % 100000, r.y1 = (i * 91) % 100000;
    r.x2 = r.x1 + 500, r.y2 = r.y1 + 300;
    gElementStore.MarkCurrentBlockChanged();
    CommitNewElement();
  }
  SetUndoPoint();
}

void SelectAllSources() {
  WalkPagedRecords(gElementStore, 1, gUndoMark - 1, [](ElementRecord& r, int32_t) {
    r.state = -1;
    return WalkStep::kChanged;
  });
}

// The walk of the pass without its appends: each block copied once, every
// selected record turned by the mirror rule into the pending copies.
void BM_MirrorPassWalk(benchmark::State& state) {
  PrepareDrawing();
  SelectAllSources();
  TransformOp op;
  op.kind = TransformKind::kMirror;
  op.copy = true;
  op.axis = 0;
  op.c = 50000;
  std::vector<ElementRecord> buffer;
  std::vector<PendingCopy> out;
  int64_t turned = 0;
  for (auto _ : state) {
    const int16_t length = gElementStore.blockLength;
    for (int32_t first = 1; first < gUndoMark;) {
      int16_t slot = 0, block = 0, error = 0;
      GetIndexBlock(first, length, slot, block);
      SeekElement(first, error);
      buffer.assign(gElementStore.records.begin(), gElementStore.records.end());
      const int32_t last = std::min<int32_t>(gUndoMark - 1, GetGlobalIndex(static_cast<int16_t>(length - 1), block, length));
      out.clear();
      TransformBlockRecords(op, buffer, slot, static_cast<int16_t>(slot + (last - first)), out);
      turned += static_cast<int64_t>(out.size());
      benchmark::DoNotOptimize(out.data());
      first = last + 1;
    }
  }
  state.SetItemsProcessed(turned);
  ResetCoreState();
}
BENCHMARK(BM_MirrorPassWalk)->Unit(benchmark::kMillisecond);

// The whole command: the walk, the flags and 100,000 appends; the undo
// afterwards is not timed.
template <typename Run>
void RunCommand(benchmark::State& state, bool countsAtSelection, Run run) {
  PrepareDrawing();
  for (auto _ : state) {
    state.PauseTiming();
    SelectAllSources();
    if (countsAtSelection) gDeletedElementCount += kElements;
    state.ResumeTiming();
    run();
    state.PauseTiming();
    if (gElementCount != gUndoMark + kElements) state.SkipWithError("copies missing");
    RollBackToUndoPoint();
    ResetAllElementStates();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kElements);
  ResetCoreState();
}

void BM_MirrorCommand(benchmark::State& state) {
  RunCommand(state, true, [] {
    gUndoKind = 1;
    int16_t error = 0, copy = 0;
    MirrorSelectedElements(0, 50000, error, copy);
  });
}
BENCHMARK(BM_MirrorCommand)->Unit(benchmark::kMillisecond);

void BM_MirrorCopyCommand(benchmark::State& state) {
  RunCommand(state, false, [] {
    gUndoKind = 0;
    int16_t error = 0, copy = -1;
    MirrorSelectedElements(1, 50000, error, copy);
  });
}
BENCHMARK(BM_MirrorCopyCommand)->Unit(benchmark::kMillisecond);

void BM_MoveCommand(benchmark::State& state) {
  RunCommand(state, false, [] { MoveCopySelection(500, 300, 0); });
}
BENCHMARK(BM_MoveCommand)->Unit(benchmark::kMillisecond);

void BM_PolarCopy(benchmark::State& state) {
  PrepareDrawing();
  for (auto _ : state) {
    state.PauseTiming();
    SelectAllSources();
    gRotateCopyCount = 12;
    gRotateAngle = 36000;
    gRotateCentreX = gRotateCentreY = 50000;
    state.ResumeTiming();
    CopySelectionPolar();
    state.PauseTiming();
    if (gElementCount != gUndoMark + 11 * kElements) state.SkipWithError("copies missing");
    RollBackToUndoPoint();
    ResetAllElementStates();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 11 * kElements);
  ResetCoreState();
}
BENCHMARK(BM_PolarCopy)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
