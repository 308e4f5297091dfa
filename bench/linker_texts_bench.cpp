// The link painter and the "/BCF=" ordering variants at volume:
// RedrawLinkView of 100,000 elements of mixed types into a recording device,
// and a whole "/BCF=3" link of 10,000 chained lines (connected search from
// the element found last) and a sorted drill group of 5,000 points.
// Goal: both well under a second.
#include <benchmark/benchmark.h>

#include "core/techno_state.h"
#include "link_bench_support.h"

#include "cam/linker/link_driver.h"
#include "cam/linker/link_element_painter.h"
#include "cam/linker/state.h"
#include "cam/ports.h"
#include "core/records/techno_record.h"
#include "platform/recording_backend.h"
#include "startup/state.h"

namespace {

// A host whose drawing frame is a recording device.
class BenchPaintHost final : public LinkHost {
 public:
  DrawDevice* LinkDrawDevice() override { return &device; }
  RecordingBackend device;
};

void BuildMixedDrawing(int32_t count) {
  OpenLinkBenchStores();
  const int16_t types[] = {kElLine, kElCircle, kElArc, kElPoint, kElRectangle, kElEllipse, kElThread, kElLine};
  for (int32_t k = 0; k < count; ++k) {
    ElementRecord e;
    e.type = types[k % 8];
    e.layer = static_cast<int16_t>(1 + k % 8);
    e.color = k;
    e.x1 = (k % 300) * 100;
    e.y1 = (k / 300) * 100;
    e.x2 = e.x1 + 80;
    e.y2 = e.y1 + 40;
    e.angle2 = 1.5f;
    e.lineWidth = 1;
    e.linePattern = -1;
    AppendBenchElement(e);
  }
}

void BM_RedrawLinkView100k(benchmark::State& state) {
  LinkBenchPorts ports;
  BenchPaintHost host;
  LinkHostPort().Install(&host);
  BuildMixedDrawing(100000);
  size_t calls = 0;
  for (auto _ : state) {
    host.device.Clear();
    RedrawLinkView();
    calls = host.device.calls.size();
  }
  state.counters["calls"] = static_cast<double>(calls);
  LinkHostPort().Install(&ports.host);
}

TechnoRecord BenchTechno(int16_t number, int16_t layer, int16_t kind) {
  TechnoRecord t;
  t.number = number;
  t.layer = layer;
  t.sortKey = TechnoSortKey(number, layer);
  t.feed = 100;
  t.machiningKind = kind;
  t.toolDiameter = 200;
  t.relaysBefore = t.relaysAfter = t.intervalRelaysBefore = t.intervalRelaysAfter = 255;
  t.dosingRelays = t.suctionRelays = 255;
  return t;
}

void BuildLinesAndPoints() {
  OpenLinkBenchStores();
  gTechnoTable[static_cast<size_t>(gTechnoCount++)] = BenchTechno(1, 1, 3);
  gTechnoTable[static_cast<size_t>(gTechnoCount++)] = BenchTechno(2, 2, 0);
  // 10,000 lines in a zigzag, each starting where the one before ends.
  for (int32_t k = 0; k < 10000; ++k) {
    ElementRecord e;
    e.type = kElLine;
    e.layer = 1;
    e.x1 = k * 10;
    e.y1 = (k % 2) * 500;
    e.x2 = (k + 1) * 10;
    e.y2 = ((k + 1) % 2) * 500;
    AppendBenchElement(e);
  }
  for (int32_t k = 0; k < 5000; ++k) {
    ElementRecord p;
    p.type = kElPoint;
    p.layer = 2;
    p.color = 255;
    p.x1 = (k * 7919) % 100 * 300;
    p.y1 = 1000 + (k * 104729) % 50 * 300 + k / 5000;
    AppendBenchElement(p);
  }
  ElementRecord m;
  m.type = kElTechnology;
  m.layer = 10;
  m.refIndex = 1;
  AppendBenchElement(m);
  // The drill marker on the first point.
  m.refIndex = 2;
  m.x1 = 0;
  m.y1 = 1000;
  AppendBenchElement(m);
}

void BM_LinkBcf3LinesAndDrillGroup(benchmark::State& state) {
  LinkBenchPorts ports;
  BuildLinesAndPoints();
  gBcfLevel = 3;
  int32_t records = 0;
  for (auto _ : state) {
    gProgramOutdated = -1;
    int16_t error = 0;
    LinkDrawingToProgram(error);
    if (error != 0) state.SkipWithError("link failed");
    records = gProgramLastIndex + 1;
  }
  gBcfLevel = 0;
  state.counters["records"] = records;
}

BENCHMARK(BM_RedrawLinkView100k)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LinkBcf3LinesAndDrillGroup)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
