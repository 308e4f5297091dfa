// The entity information window's loads on large elements: an STL zone of
// 1,000,000 triangles read through the paged triangle store (goal: the walk
// at 10 million triangle records a second or better, so the window opens in
// well under a second), and a polygon of 32,000 records with its segment
// list, as a page and put into the window's list (goal under 100 ms).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTreeWidget>
#include <memory>

#include "core/state.h"
#include "core/stores/stores.h"
#include "drawing/commands/state.h"
#include "drawing/info/entity_info.h"
#include "drawing/ui/info/frm_zteil_info.h"
#include "files/state.h"
#include "neutral_drawing_ports.h"
#include "platform/system_figures.h"

namespace {

constexpr int32_t kTriangles = 1000000;
constexpr int32_t kSegments = 32000;

void OpenStores() {
  static bench_support::NeutralDrawingPorts* ports = [] {
    bench_support::MakeBenchFolder("zarn-info-bench");
    return new bench_support::NeutralDrawingPorts;
  }();
  (void)ports;
  ResetCoreState();
  ResetFilesState();
  ResetSystemFigures();
  SizeRecordStoreBlocks();
  OpenElementStore();
  OpenTriangleStore();
}

int32_t AppendStlZone() {
  for (int32_t i = 0; i < kTriangles; ++i) {
    int16_t slot = 0, block = 0, full = 0;
    SeekTriangleRecord(gTriangleCount++, slot, block, -1, full);
    const float x = static_cast<float>(i % 1000), y = static_cast<float>(i / 1000);
    gTriangleStore[slot] = TriangleRecord{0, 0, 1, x, y, 0, x + 1, y, 0.5f, x, y + 1, -0.25f};
    gTriangleStore.MarkCurrentBlockChanged();
  }
  ElementRecord zone;
  zone.type = kElZoneStl;
  zone.layer = 1;
  zone.triFirst = 0;
  zone.triLast = kTriangles - 1;
  zone.stlRotX = 10;
  zone.stlRotZ = 30;
  zone.stlScaleX = zone.stlScaleY = zone.stlScaleZ = 1;
  bench_support::AppendRecord(zone);
  return gElementCount - 1;
}

int32_t AppendPolygon() {
  const int32_t first = gElementCount;
  for (int32_t k = 1; k <= kSegments; ++k) {
    ElementRecord r;
    r.type = kElPolygon;
    r.layer = 1;
    r.x1 = (k - 1) * 100;
    r.y1 = (k % 2) * 250;
    r.x2 = k * 100;
    r.y2 = ((k + 1) % 2) * 250;
    r.runSeq = k;
    bench_support::AppendRecord(r);
  }
  return first;
}

void BM_StlZoneInfo1M(benchmark::State& state) {
  OpenStores();
  const int32_t zone = AppendStlZone();
  for (auto _ : state) benchmark::DoNotOptimize(BuildInfoPage(zone));
  state.SetItemsProcessed(state.iterations() * kTriangles);
}
BENCHMARK(BM_StlZoneInfo1M)->Unit(benchmark::kMillisecond);

void BM_PolygonInfoPage32k(benchmark::State& state) {
  OpenStores();
  const int32_t first = AppendPolygon();
  for (auto _ : state) benchmark::DoNotOptimize(BuildInfoPage(first + kSegments / 2));
  state.SetItemsProcessed(state.iterations() * kSegments);
}
BENCHMARK(BM_PolygonInfoPage32k)->Unit(benchmark::kMillisecond);

QApplication& App() {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "entity_info_bench";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

// The window's whole load: the page and its 32,000 rows in the list.
void BM_PolygonInfoWindow32k(benchmark::State& state) {
  App();
  OpenStores();
  gSelectedElement = AppendPolygon();
  for (auto _ : state) {
    auto window = std::make_unique<frmZTeilInfo>(nullptr);
    if (window->ListView1->topLevelItemCount() != kSegments) state.SkipWithError("rows missing");
    // Opening is what the user waits for; the close is not timed.
    state.PauseTiming();
    window.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kSegments);
}
BENCHMARK(BM_PolygonInfoWindow32k)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
