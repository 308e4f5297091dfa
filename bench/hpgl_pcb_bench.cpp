// The plot writer and the board commands: the HPGL export of 100,000 mixed
// elements (goal: every store pass at 10 million records/s or more, the
// whole export under 0.2 s), the outline merge of 500 pads and 500 tracks
// (goal under 1 s) and the polygon runs of 100,000 lines on one layer (no
// goal). The counters "pass_Mrec_per_s" give one marking pass's speed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "cam/pcb/pcb_commands.h"
#include "cam/ports.h"
#include "core/ports.h"
#include "core/services/user_abort.h"
#include "core/state.h"
#include "core/stores/store_walk.h"
#include "core/stores/stores.h"
#include "core/stores/undo_point.h"
#include "files/hpgl/hpgl_export.h"
#include "files/ports.h"
#include "files/state.h"
#include "link_bench_support.h"
#include "startup/drawing_defaults.h"

namespace {

// Accepts every write and keeps only the sum of the sizes, so the export is timed without the cost
// of writing a file.
class CountingSink final : public HpglSink {
 public:
  bool Write(const char*, size_t size) override {
    bytes += size;
    return true;
  }
  size_t bytes = 0;
};

// The work sits in the initializer of a static, so it runs on the first call only and later calls
// return at once.
void Setup() {
  static bool done = [] {
    // mkdtemp overwrites the six X in place, which is why it gets the string's own writable
    // buffer.
    std::string pattern = (std::filesystem::temp_directory_path() / "zarn-hpgl-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    // Changed before the first store is opened. Later lookups through temp_directory_path lead to
    // the new folder too.
    setenv("TMPDIR", pattern.c_str(), 1);
    // An atexit handler cannot capture, so it reaches the path through this static. The string is
    // constructed before the handler is registered and is therefore destroyed after the handler
    // has run.
    static std::string folder = pattern;
    // The stores are closed before their folder goes. The error_code overload keeps a failed
    // removal from throwing during exit.
    std::atexit([] {
      CloseAllStores();
      std::error_code ignored;
      std::filesystem::remove_all(folder, ignored);
    });
    static SilentBenchUi ui;
    static ViewHooks view;
    static DrawingFileHooks fileHooks;
    static GeometryViewHooks geometry;
    static EventPump pump;
    UiPort().Install(&ui);
    ViewHooksPort().Install(&view);
    FileHooksPort().Install(&fileHooks);
    GeometryViewPort().Install(&geometry);
    EventPumpPort().Install(&pump);
    SizeRecordStoreBlocks();
    const auto defaults = PcbLayerOptionDefaults();
    for (size_t i = 0; i < defaults.size(); ++i) gPcbLayerOptions[i] = {defaults[i].first, defaults[i].second};
    return true;
  }();
  (void)done;
}

// Record numbers start at 1, so an empty drawing has gElementCount 1 and a filled one holds
// gElementCount - 1 records. The old store is closed before the new one is opened.
void FreshDrawing() {
  Setup();
  CloseElementStore();
  gElementCount = 1;
  gUndoMark = 1;
  OpenElementStore();
}

// Takes the record by value, because visible and linePattern are overwritten here whatever the
// caller set.
void Append(ElementRecord r) {
  int16_t slot = 0, block = 0, full = 0;
  SeekElementRecord(gElementCount, slot, block, -1, full);
  // A full store ends the program, so no figure is reported for a drawing smaller than intended.
  if (full != 0) std::abort();
  r.visible = -1;
  r.linePattern = -1;
  gElementStore[slot] = r;
  gElementStore.MarkCurrentBlockChanged();
  CommitNewElement();
}

ElementRecord Make(int16_t type, int16_t layer, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  ElementRecord r;
  r.type = type;
  r.layer = layer;
  r.x1 = x1, r.y1 = y1, r.x2 = x2, r.y2 = y2;
  return r;
}

// Lines, circles, arcs, points, rectangles, slots and three-record polygon
// runs on layers 1..9, 100,000 records in all.
void MixedDrawing(int32_t records) {
  FreshDrawing();
  // The fixed seed gives the same coordinates on each call.
  std::mt19937 random(7);
  std::uniform_int_distribution<int32_t> coordinate(0, 40000);
  // The count starts at 1 and the loop ends at 100,001, which leaves exactly 100,000 records.
  while (gElementCount <= records) {
    // Read once per turn, so the three records of a polygon run share one layer although the count
    // moves on between them. Count 8 gives layer 9, count 9 layer 1.
    const int16_t layer = static_cast<int16_t>(1 + gElementCount % 9);
    const int32_t x = coordinate(random), y = coordinate(random);
    switch (gElementCount % 7) {
      case 0: Append(Make(kElLine, layer, x, y, x + 500, y + 300)); break;
      case 1: Append(Make(kElCircle, layer, x + 200, y, x, y)); break;
      case 2: {
        ElementRecord r = Make(kElArc, layer, x + 200, y, x, y);
        r.angle1 = 1.0f;
        Append(r);
        break;
      }
      case 3: Append(Make(kElPoint, layer, x, y, 0, 0)); break;
      case 4: {
        ElementRecord r = Make(kElRectangle, layer, x, y, 800, 400);
        r.angle2 = 1.570796f;
        Append(r);
        break;
      }
      case 5: {
        ElementRecord r = Make(kElSlot, layer, x, y, 900, 200);
        r.angle1 = 1.570796f;
        Append(r);
        break;
      }
      default:
        for (int32_t k = 1; k <= 3; ++k) {
          ElementRecord r = Make(kElPolygon, layer, x + 100 * k, y, x + 100 * (k + 1), y + 50 * k);
          r.runSeq = k;
          Append(r);
        }
        break;
    }
  }
}

// The drawing is built once, outside the loop, and each iteration exports the same records.
void BM_HpglExportMixed100k(benchmark::State& state) {
  MixedDrawing(100000);
  HpglExportContext context;
  // The view ends at 40000, the upper limit of the random coordinates in MixedDrawing.
  context.frame.viewXMax = context.frame.viewYMax = 40000;
  for (int16_t e = 1; e <= 8; ++e) context.frame.dashPatterns[static_cast<size_t>(e)] = static_cast<int16_t>(e);
  context.showProgress = false;
  double passRate = 0;
  size_t bytes = 0;
  for (auto _ : state) {
    // A new sink for each export, so bytes is the size of one plot and not a running sum.
    CountingSink sink;
    int16_t error = 0;
    benchmark::DoNotOptimize(WriteHpglFile(context, sink, error));
    bytes = sink.bytes;
    // The bare pass has its own clock and is kept out of the export's time.
    state.PauseTiming();
    // One bare pass as the marking pass walks.
    const auto t0 = std::chrono::steady_clock::now();
    int64_t live = 0;
    WalkPagedRecords(gElementStore, 1, gElementCount - 1, [&](ElementRecord& r, int32_t) {
      // Reads two fields of each record, so the pass has to touch the store's memory;
      // DoNotOptimize below keeps the compiler from dropping the count.
      live += r.deleted == 0 && r.visible == -1;
      return WalkStep::kNext;
    });
    benchmark::DoNotOptimize(live);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    // Millions of records a second: 100,000 records in 0.01 s give 10. Each iteration overwrites
    // it, so the counter shows the last pass.
    passRate = (gElementCount - 1) / s / 1e6;
    state.ResumeTiming();
  }
  state.counters["pass_Mrec_per_s"] = passRate;
  state.counters["plot_kb"] = static_cast<double>(bytes) / 1024.0;
}

void BM_OutlineMerge500Pads500Tracks(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    FreshDrawing();
    // Pairs of pads 1000 apart, each pair joined by a track, on a grid.
    for (int32_t k = 0; k < 250; ++k) {
      // 25 pairs to a row and 10 rows: k = 26 lands at (2500, 1500). The second pad sits at x +
      // 1000, which leaves 1500 to the first pad of the next pair.
      const int32_t x = (k % 25) * 2500, y = (k / 25) * 1500;
      int16_t error = 0;
      GenerateOctagonPad(x, y, 2, 1.0f, error);
      GenerateOctagonPad(x + 1000, y, 2, 1.0f, error);
      GenerateTrackOutline(x, y, x + 1000, y, 2, 1.0f, error);
      // The same track a second time: 250 pairs thus give 500 pads and 500 tracks, and each track
      // lies exactly on its twin.
      GenerateTrackOutline(x, y, x + 1000, y, 2, 1.0f, error);
    }
    // Cleared before the clock starts, so that an abort latched earlier does not carry over into
    // the merge.
    ClearUserAbortLatch();
    state.ResumeTiming();
    int16_t error = 0;
    MergePcbOutlines(error);
    if (error != 0) state.SkipWithError("merge failed");
  }
}

void BM_LayerPolygons100kLines(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    FreshDrawing();
    // 1,000 zigzag chains of 100 lines each, drawn in shuffled order.
    std::vector<ElementRecord> lines;
    for (int32_t c = 0; c < 1000; ++c)
      for (int32_t k = 0; k < 100; ++k) {
        const int32_t x = k * 100, y = c * 1000 + (k % 2) * 300;
        lines.push_back(Make(kElLine, 1, x, y, x + 100, c * 1000 + ((k + 1) % 2) * 300));
      }
    // The generator is made anew with the same seed, so each iteration gets the same order. Lines
    // that join are now scattered over the store.
    std::shuffle(lines.begin(), lines.end(), std::mt19937(3));
    for (const ElementRecord& r : lines) Append(r);
    state.ResumeTiming();
    int16_t error = 0;
    GenerateLayerPolygons(1, error);
    if (error != 0) state.SkipWithError("polygon runs failed");
  }
}

}  // namespace

// A fixed count keeps the library from adding iterations to fill its minimum time; in the two
// benchmarks below, each one costs an untimed rebuild of the drawing.
BENCHMARK(BM_HpglExportMixed100k)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OutlineMerge500Pads500Tracks)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LayerPolygons100kLines)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
