// The geometry hot paths: chord points of circles and arcs over radii 1 to
// 1,000,000, the window selection over 100,000 elements, and the chain search
// of a 1,000-element contour in a 50,000-element drawing.
// Goals: chord points >= 20 million points/s; MarkElementsInsideWindow >= 10
// million records/s; GenerateKontur: reported.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "cam/geometry/kontur.h"
#include "cam/geometry/window_select.h"
#include "cam/ports.h"
#include "core/geometry/chord_points.h"
#include "core/ports.h"
#include "core/state.h"
#include "core/stores/stores.h"
#include "core/stores/undo_point.h"
#include "platform/system_figures.h"

namespace {

// The hooks are static because the ports are handed their addresses and are used long after this
// function returns; a repeated call installs the same objects again.
void InstallQuietPorts() {
  static ViewHooks view;
  static GeometryViewHooks geometry;
  static PolygonCurveBuilder curves;
  ViewHooksPort().Install(&view);
  GeometryViewPort().Install(&geometry);
  CurveBuilderPort().Install(&curves);
}

// Fills the record numbered gElementCount, the next one free. CommitNewElement then takes it into
// the drawing, so it has to come last.
void AppendLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  int16_t slot = 0, block = 0, full = 0;
  SeekElementRecord(gElementCount, slot, block, -1, full);
  ElementRecord& r = gElementStore[slot];
  // Clears whatever the slot held before, so the fields not set below have their defaults.
  r = ElementRecord{};
  r.type = kElLine;
  r.layer = 1;
  r.visible = -1;
  r.x1 = x1, r.y1 = y1, r.x2 = x2, r.y2 = y2;
  gElementStore.MarkCurrentBlockChanged();
  CommitNewElement();
}

// Builds an empty drawing. The record blocks get their sizes before the store is opened.
void PrepareStore() {
  ResetCoreState();
  ResetSystemFigures();
  SizeRecordStoreBlocks();
  OpenElementStore();
  InstallQuietPorts();
}

void BM_ChordPoints(benchmark::State& state) {
  // 200 radii spread evenly on a log scale from 1 to 1,000,000.
  std::vector<int32_t> radii;
  // k = 0 gives 1, k = 100 gives 1035 and k = 199 gives 1,000,000. Rounding repeats the small
  // radii: the first six entries are all 1.
  for (int k = 0; k < 200; ++k) radii.push_back(static_cast<int32_t>(std::lround(std::pow(10.0, 6.0 * k / 199))));
  std::vector<ChordPointRecord> points;
  int64_t produced = 0;
  for (auto _ : state) {
    for (const int32_t r : radii) {
      CircleToChordPoints(r, 0, 0, 0, 0, points);
      produced += static_cast<int64_t>(points.size());
      ArcToChordPoints(r, 0, 0, 0, 0, r, -1, points);  // a quarter counterclockwise
      produced += static_cast<int64_t>(points.size());
      benchmark::DoNotOptimize(points.data());
    }
  }
  // The sum already covers all iterations, so it is not multiplied by their number.
  state.SetItemsProcessed(produced);
}
BENCHMARK(BM_ChordPoints)->Unit(benchmark::kMillisecond);

void BM_MarkElementsInsideWindow(benchmark::State& state) {
  constexpr int32_t kElements = 100000;
  PrepareStore();
  // 37 and 91 share no factor with 100,000, so each x and each y from 0 to 99,999 occurs once. The
  // second end is at the origin, outside the window, so no line has both ends inside.
  for (int32_t i = 0; i < kElements; ++i) AppendLine((i * 37) % 100000, (i * 91) % 100000, 0, 0);
  for (auto _ : state) MarkElementsInsideWindow(10000, 10000, 60000, 60000);
  state.SetItemsProcessed(state.iterations() * kElements);
  ResetCoreState();
}
BENCHMARK(BM_MarkElementsInsideWindow)->Unit(benchmark::kMillisecond);

void BM_GenerateKontur(benchmark::State& state) {
  constexpr int32_t kDrawing = 50000, kContour = 1000;
  for (auto _ : state) {
    state.PauseTiming();
    PrepareStore();
    // Loose lines first, then the contour's edges (a 1000-gon) in chain order.
    for (int32_t i = 0; i < kDrawing - kContour; ++i) AppendLine(500000 + i, 0, 500000 + i, 100);
    // Read before the first edge is appended, so it is the number that edge gets.
    const int32_t picked = gElementCount;
    // Neighbouring edges meet exactly, since both round the same corner. at(1000) comes back to
    // (100000, 0), which is at(0), and closes the contour. The loose lines start at x = 500000,
    // well clear of it.
    auto at = [](int32_t k) {
      const double a = 2 * 3.141592653589793 * k / kContour;
      return std::pair<int32_t, int32_t>{static_cast<int32_t>(std::lround(100000 * std::cos(a))),
                                         static_cast<int32_t>(std::lround(100000 * std::sin(a)))};
    };
    for (int32_t k = 0; k < kContour; ++k) {
      const auto [x1, y1] = at(k);
      const auto [x2, y2] = at(k + 1);
      AppendLine(x1, y1, x2, y2);
    }
    // Set after the last edge, so the whole drawing lies before the undo point.
    SetUndoPoint();
    state.ResumeTiming();
    int16_t error = 0;
    GenerateKontur(picked, error);
    benchmark::DoNotOptimize(error);
  }
  ResetCoreState();
}
BENCHMARK(BM_GenerateKontur)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
