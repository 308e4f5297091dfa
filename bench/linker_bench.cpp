// Throughput of the drawing linker on a drawing of 100,000 elements: the
// copy pass of the link coordinates and the marking pass of the technology
// order, and a whole link of 100,000 drill points in 100 colour groups on 8
// layers (one single-part technology per layer), and a whole link of 25,000
// closed four-line contours (100,000 lines) on 4 layers, with correction 0
// and with a 3 mm tool on either side ("Innen/Links", "Außen/Rechts").
// Goals: a simple pass >= 10 million records/s; each whole link under 1 s,
// and the time linear in the drawing up to 1,000,000 lines.
#include <benchmark/benchmark.h>

#include "core/techno_state.h"
#include "link_bench_support.h"

#include "cam/linker/link_coordinates.h"
#include "cam/linker/link_driver.h"
#include "cam/linker/state.h"
#include "cam/linker/techno_order.h"
#include "cam/ports.h"
#include "core/ports.h"
#include "core/records/techno_record.h"
#include "core/stores/stores.h"
#include "startup/state.h"

namespace {

constexpr int32_t kElements = 100000;
constexpr int16_t kLayers = 8;
constexpr int32_t kGroups = 100;

// Points on a grid: point i lies in colour group i % 100, on layer
// 1 + group % 8; each layer's technology has its marker on its first point.
void BuildDrillDrawing() {
  OpenLinkBenchStores();
  for (int16_t layer = 1; layer <= kLayers; ++layer) {
    TechnoRecord t;
    t.number = 0;
    t.layer = layer;
    t.sortKey = TechnoSortKey(0, layer);
    t.feed = 100;
    t.relaysBefore = t.relaysAfter = t.intervalRelaysBefore = t.intervalRelaysAfter = 255;
    t.dosingRelays = t.suctionRelays = 255;
    gTechnoTable[static_cast<size_t>(gTechnoCount++)] = t;
  }
  for (int32_t i = 0; i < kElements; ++i) {
    ElementRecord p;
    p.type = kElPoint;
    const int32_t group = i % kGroups;
    p.layer = static_cast<int16_t>(1 + group % kLayers);
    p.color = group;
    p.x1 = (i % 400) * 100;
    p.y1 = (i / 400) * 100;
    AppendBenchElement(p);
  }
  for (int16_t layer = 1; layer <= kLayers; ++layer) {
    ElementRecord m;
    m.type = kElTechnology;
    m.layer = 10;
    m.refIndex = layer;
    const int32_t first = layer - 1;  // point index 'first' lies in group first
    m.x1 = (first % 400) * 100;
    m.y1 = (first / 400) * 100;
    AppendBenchElement(m);
  }
}

constexpr int16_t kContourLayers = 4;

// Squares of 10 x 10 mm on a 20 mm grid, 4 lines each, corners meeting end
// to start; square k lies on layer 1 + k % 4, and each layer's marker sits on
// the first corner of its first square.
void BuildContourDrawing(int32_t squares, int16_t side) {
  OpenLinkBenchStores();
  for (int16_t layer = 1; layer <= kContourLayers; ++layer) {
    TechnoRecord t;
    t.number = 0;
    t.layer = layer;
    t.sortKey = TechnoSortKey(0, layer);
    t.feed = 100;
    t.machiningKind = 1;
    t.pathCorrection = side;
    t.toolDiameter = side != 0 ? 300 : 0;
    t.relaysBefore = t.relaysAfter = t.intervalRelaysBefore = t.intervalRelaysAfter = 255;
    t.dosingRelays = t.suctionRelays = 255;
    gTechnoTable[static_cast<size_t>(gTechnoCount++)] = t;
  }
  const int32_t columns = 200;
  for (int32_t k = 0; k < squares; ++k) {
    const int32_t x = (k % columns) * 2000, y = (k / columns) * 2000;
    const int32_t cx[5] = {x, x + 1000, x + 1000, x, x};
    const int32_t cy[5] = {y, y, y + 1000, y + 1000, y};
    for (int s = 0; s < 4; ++s) {
      ElementRecord l;
      l.type = kElLine;
      l.layer = static_cast<int16_t>(1 + k % kContourLayers);
      l.x1 = cx[s];
      l.y1 = cy[s];
      l.x2 = cx[s + 1];
      l.y2 = cy[s + 1];
      AppendBenchElement(l);
    }
  }
  for (int16_t layer = 1; layer <= kContourLayers; ++layer) {
    ElementRecord m;
    m.type = kElTechnology;
    m.layer = 10;
    m.refIndex = layer;
    const int32_t k = layer - 1;
    m.x1 = (k % columns) * 2000;
    m.y1 = (k / columns) * 2000;
    AppendBenchElement(m);
  }
}

void BM_LinkClosedContours(benchmark::State& state) {
  LinkBenchPorts ports;
  BuildContourDrawing(static_cast<int32_t>(state.range(0)), static_cast<int16_t>(state.range(1)));
  int32_t records = 0;
  for (auto _ : state) {
    gProgramOutdated = -1;
    int16_t error = 0;
    LinkDrawingToProgram(error);
    if (error != 0) state.SkipWithError("link failed");
    records = gProgramLastIndex + 1;
  }
  state.counters["records"] = records;
  state.counters["lines"] = 4.0 * static_cast<double>(state.range(0));
}

void BM_LinkCoordinatesPass(benchmark::State& state) {
  LinkBenchPorts ports;
  BuildDrillDrawing();
  for (auto _ : state) PrepareLinkCoordinates();
  state.SetItemsProcessed(state.iterations() * (gElementCount - 1));
}

void BM_TechnoOrderMarkingPass(benchmark::State& state) {
  LinkBenchPorts ports;
  BuildDrillDrawing();
  for (auto _ : state) {
    int16_t error = 0;
    BuildTechnoOrder(error);
    benchmark::DoNotOptimize(error);
  }
  state.SetItemsProcessed(state.iterations() * (gElementCount - 1));
}

void BM_LinkDrillPoints(benchmark::State& state) {
  LinkBenchPorts ports;
  BuildDrillDrawing();
  int32_t records = 0;
  for (auto _ : state) {
    gProgramOutdated = -1;
    int16_t error = 0;
    LinkDrawingToProgram(error);
    if (error != 0) state.SkipWithError("link failed");
    records = gProgramLastIndex + 1;
  }
  state.counters["records"] = records;
}

BENCHMARK(BM_LinkCoordinatesPass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TechnoOrderMarkingPass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LinkDrillPoints)->Unit(benchmark::kMillisecond)->Iterations(3);
// 25,000 contours (100,000 lines) is the goal's drawing (under 1 s); 2,500
// and 250,000 (10,000 and 1,000,000 lines, the latter under 10 s) show that
// the time grows linearly with the drawing. The second argument is the tool
// side: 0 none, 1 "Innen/Links", 2 "Außen/Rechts".
BENCHMARK(BM_LinkClosedContours)
    ->ArgNames({"squares", "side"})
    ->ArgsProduct({{2500, 25000, 250000}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
