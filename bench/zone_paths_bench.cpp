// The surface model's hot paths. Listing the sections of a zone with 50
// sections in a drawing of 100,000 elements (goal: every store walk at 10
// million records/s or more), and the machining paths of a 100 mm x 100 mm
// zone of two sections with a 1 mm tool radius: about 100 rows, each
// interpolated, roughed and written (goal: under 0.1 s).
#include <benchmark/benchmark.h>

#include <cmath>

#include "link_bench_support.h"

#include "files/state.h"
#include "model3d/zonepaths/rect_zone_paths.h"
#include "model3d/zones/zone_model.h"

namespace {

ElementRecord Element(int16_t type, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t zone, int32_t section) {
  ElementRecord e;
  e.type = type;
  e.layer = 1;
  e.x1 = e.linkX1 = x1;
  e.y1 = e.linkY1 = y1;
  e.x2 = x2;
  e.y2 = y2;
  e.zoneId = zone;
  e.zoneSection = section;
  e.section = section != 0 ? -1 : 0;
  return e;
}

void BM_CollectZoneSections(benchmark::State& state) {
  LinkBenchPorts ports;
  OpenLinkBenchStores();
  AppendBenchElement(Element(kElZoneRectangle, 0, 0, 100000, 100000, 1, 0));
  for (int32_t s = 1; s <= 50; ++s) {
    // Sections in reverse position order, so the sort has work.
    AppendBenchElement(Element(kElZoneSection, 0, 100000 - s * 1900, 100000, 100000 - s * 1900, 1, s));
    AppendBenchElement(Element(kElLine, 0, -100, 100000, -300, 1, s));
  }
  while (gElementCount <= 100000) AppendBenchElement(Element(kElLine, gElementCount, 0, gElementCount + 50, 70, 0, 0));
  SectionList list(11);
  int32_t last = -1;
  for (auto _ : state) {
    CollectZoneSections(0, 1, 0, 0, 0.0f, list, last);
    benchmark::DoNotOptimize(list.data());
  }
  if (last != 49) state.SkipWithError("not 50 sections");
  state.counters["records/s"] =
      benchmark::Counter(static_cast<double>(gElementCount - 1), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_CollectZoneSections)->Unit(benchmark::kMillisecond);

void BM_RectZonePaths(benchmark::State& state) {
  LinkBenchPorts ports;
  OpenLinkBenchStores();
  gStepFactor = 1;
  AppendBenchElement(Element(kElZoneRectangle, 0, 0, 10000, 10000, 1, 0));
  AppendBenchElement(Element(kElZoneSection, 0, 0, 10000, 0, 1, 1));
  AppendBenchElement(Element(kElZoneSection, 0, 10000, 10000, 10000, 1, 2));
  // Two wavy profiles of 40 pieces each.
  for (int32_t s = 1; s <= 2; ++s)
    for (int32_t i = 0; i < 40; ++i) {
      auto h = [s](int32_t k) { return -300 - static_cast<int32_t>(200 * std::sin(k * 0.3 * s)); };
      AppendBenchElement(Element(kElLine, i * 250, h(i), (i + 1) * 250, h(i + 1), 1, s));
    }
  int16_t slot = 0, block = 0, full = 0;
  SeekElementRecord(1, slot, block, -1, full);
  gCurrentZoneElement = gElementStore[slot];
  ZonePathParams p;
  p.toolRadius = 100;
  p.safety = 200;
  p.layerStep = 200;
  int32_t records = 0;
  for (auto _ : state) {
    gLinkAppendIndex = 0;
    gProgramRecordIndex = -1;
    int16_t error = 0;
    LinkRectZonePaths(p, error);
    if (error != 0) state.SkipWithError("the zone paths failed");
    records = gProgramRecordIndex + 1;
  }
  state.counters["records"] = records;
  state.counters["records/s"] =
      benchmark::Counter(static_cast<double>(records), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_RectZonePaths)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
