// Throughput of the drawing linker on a drawing of 100,000 elements: the
// copy pass of the link coordinates and the marking pass of the technology
// order, and a whole link of 100,000 drill points in 100 colour groups on 8
// layers (one single-part technology per layer).
// Goals: a simple pass >= 10 million records/s; the whole link under 1 s.
#include <benchmark/benchmark.h>

#include "cam/linker/link_coordinates.h"
#include "cam/linker/link_driver.h"
#include "cam/linker/state.h"
#include "cam/linker/techno_order.h"
#include "cam/ports.h"
#include "core/ports.h"
#include "core/records/techno_record.h"
#include "core/stores/stores.h"
#include "machine/state.h"
#include "startup/state.h"

namespace {

constexpr int32_t kElements = 100000;
constexpr int16_t kLayers = 8;
constexpr int32_t kGroups = 100;

class SilentUi final : public UiServices {
 public:
  int16_t MessageBox(const std::string&, int16_t, const std::string&) override { return kAnswerOk; }
  void SetStatusPanel(int32_t, const std::string&) override {}
  void ShowProgress(const std::string&) override {}
  void SetProgress(int16_t) override {}
  void HideProgress() override {}
};

struct Ports {
  SilentUi ui;
  ViewHooks view;
  EventPump events;
  ControllerLinkHooks link;
  LinkHost host;
  LinkRoutes routes;
  Ports() {
    UiPort().Install(&ui);
    ViewHooksPort().Install(&view);
    EventPumpPort().Install(&events);
    ControllerLinkPort().Install(&link);
    LinkHostPort().Install(&host);
    LinkRoutesPort().Install(&routes);
  }
};

void Append(const ElementRecord& r) {
  int16_t slot = 0, block = 0, full = 0;
  SeekElementRecord(gElementCount, slot, block, -1, full);
  gElementStore[slot] = r;
  gElementStore.MarkCurrentBlockChanged();
  CommitNewElement();
}

// Points on a grid: point i lies in colour group i % 100, on layer
// 1 + group % 8; each layer's technology has its marker on its first point.
void BuildDrillDrawing() {
  ResetCoreState();
  ResetStartupState();
  ResetLinkerState();
  SizeRecordStoreBlocks();
  OpenElementStore();
  OpenProgramStore();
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
    Append(p);
  }
  for (int16_t layer = 1; layer <= kLayers; ++layer) {
    ElementRecord m;
    m.type = kElTechnology;
    m.layer = 10;
    m.refIndex = layer;
    const int32_t first = layer - 1;  // point index 'first' lies in group first
    m.x1 = (first % 400) * 100;
    m.y1 = (first / 400) * 100;
    Append(m);
  }
}

void BM_LinkCoordinatesPass(benchmark::State& state) {
  Ports ports;
  BuildDrillDrawing();
  for (auto _ : state) PrepareLinkCoordinates();
  state.SetItemsProcessed(state.iterations() * (gElementCount - 1));
}

void BM_TechnoOrderMarkingPass(benchmark::State& state) {
  Ports ports;
  BuildDrillDrawing();
  for (auto _ : state) {
    int16_t error = 0;
    BuildTechnoOrder(error);
    benchmark::DoNotOptimize(error);
  }
  state.SetItemsProcessed(state.iterations() * (gElementCount - 1));
}

void BM_LinkDrillPoints(benchmark::State& state) {
  Ports ports;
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

}  // namespace

BENCHMARK_MAIN();
