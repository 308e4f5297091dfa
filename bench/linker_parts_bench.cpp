// The single-part route over drawings of many separate parts, where every
// part starts a search for the nearest next start and a chain marking:
// 10,000 closed squares of four lines (the searches alone, the chain taken
// as its handlers would), and a whole link of 10,000 drill points of their
// own colour (10,000 point groups) on one layer.
// Goal: both well under a second (a search per part that reads the whole
// drawing makes them grow with the square of the parts).
#include <benchmark/benchmark.h>

#include "core/techno_state.h"
#include "link_bench_support.h"

#include "cam/linker/chain_index.h"
#include "cam/linker/chain_search.h"
#include "cam/linker/link_coordinates.h"
#include "cam/linker/link_driver.h"
#include "cam/linker/link_io.h"
#include "cam/linker/next_part.h"
#include "cam/linker/state.h"
#include "cam/ports.h"
#include "core/ports.h"
#include "core/records/techno_record.h"
#include "core/stores/stores.h"
#include "startup/state.h"

namespace {

constexpr int32_t kParts = 10000;
constexpr int32_t kColumns = 100;
constexpr int32_t kPitch = 1000;  // 10 mm between parts
constexpr int32_t kSide = 500;

int32_t PartX(int32_t k) { return (k % kColumns) * kPitch; }
int32_t PartY(int32_t k) { return (k / kColumns) * kPitch; }

// Square k is elements 4k + 1 .. 4k + 4, its first corner at (PartX, PartY).
void BuildSquares() {
  OpenLinkBenchStores();
  for (int32_t k = 0; k < kParts; ++k) {
    const int32_t x = PartX(k), y = PartY(k);
    const int32_t c[5][2] = {{x, y}, {x + kSide, y}, {x + kSide, y + kSide}, {x, y + kSide}, {x, y}};
    for (int s = 0; s < 4; ++s) {
      ElementRecord e;
      e.type = kElLine;
      e.layer = 1;
      e.x1 = c[s][0];
      e.y1 = c[s][1];
      e.x2 = c[s + 1][0];
      e.y2 = c[s + 1][1];
      AppendBenchElement(e);
    }
  }
  PrepareLinkCoordinates();
}

void SetState(int32_t i, int16_t state) {
  int16_t error = 0;
  ElementRecord* e = LinkElement(i, error);
  if (e != nullptr) SetLinkState(*e, state);
}

void BM_ChainManySquares(benchmark::State& state) {
  LinkBenchPorts ports;
  BuildSquares();
  int32_t parts = 0;
  for (auto _ : state) {
    for (int32_t i = 1; i < gElementCount; ++i) SetState(i, kLinkStateCandidate);
    BuildChainEndIndex();
    parts = 0;
    int32_t ex = 0, ey = 0;
    for (;;) {
      int16_t none = 0, error = 0;
      FindNearestLinkStart(ex, ey, 1, 0, none, error);
      if (none != 0 || error != 0) break;
      int32_t sx = 0, sy = 0;
      MarkContourChain(1, sx, sy, ex, ey, 0, error);
      if (error != 0) break;
      // The chain's handlers take its four lines.
      const int32_t k = (sy / kPitch) * kColumns + sx / kPitch;
      for (int32_t i = 4 * k + 1; i <= 4 * k + 4; ++i) SetState(i, kLinkStateDone);
      ++parts;
    }
    ClearChainEndIndex();
  }
  if (parts != kParts) state.SkipWithError("not every part was chained");
  state.counters["parts"] = parts;
}

// One point per colour: every point is a part of its own.
void BuildPointParts() {
  OpenLinkBenchStores();
  TechnoRecord t;
  t.number = 0;
  t.layer = 1;
  t.sortKey = TechnoSortKey(0, 1);
  t.feed = 100;
  t.relaysBefore = t.relaysAfter = t.intervalRelaysBefore = t.intervalRelaysAfter = 255;
  t.dosingRelays = t.suctionRelays = 255;
  gTechnoTable[static_cast<size_t>(gTechnoCount++)] = t;
  for (int32_t k = 0; k < kParts; ++k) {
    ElementRecord p;
    p.type = kElPoint;
    p.layer = 1;
    p.color = k;
    p.x1 = PartX(k);
    p.y1 = PartY(k);
    AppendBenchElement(p);
  }
  ElementRecord m;
  m.type = kElTechnology;
  m.layer = 10;
  m.refIndex = 1;
  AppendBenchElement(m);
}

void BM_LinkManyPointParts(benchmark::State& state) {
  LinkBenchPorts ports;
  BuildPointParts();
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

BENCHMARK(BM_ChainManySquares)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LinkManyPointParts)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
