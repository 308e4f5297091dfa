// A whole lathe link of a 100,000-element drawing: 1,000 outer turning
// contours of 100 lines each on one layer, linked by one technology of the
// layer (every part in turn), each contour roughed by a scripted roughing
// that gives back ten fixed passes, then finished along the contour read
// back from its temporary file. Reported in ms; no goal is set.
#include <benchmark/benchmark.h>

#include <vector>

#include "core/techno_state.h"
#include "link_bench_support.h"

#include "cam/linker/link_driver.h"
#include "cam/linker/state.h"
#include "cam/ports.h"
#include "core/records/techno_record.h"
#include "core/state.h"
#include "files/state.h"

namespace {

constexpr int32_t kContours = 1000;
constexpr int32_t kLinesPerContour = 100;
constexpr int32_t kContourPitch = 20000;  // 200 mm between the contours' starts

// Ten passes across the contour's length, the same for every contour: the
// roughing library's work is not what is measured here.
class ScriptedRoughing final : public LinkMachining {
 public:
  void SchruppenContourLinked(std::vector<PathSegmentRecord>& segments, int32_t& last, int32_t, int32_t, int32_t,
                              int32_t, int16_t, int16_t& followed, int16_t, int16_t& error) override {
    const int32_t x0 = segments.front().startX, x1 = segments[static_cast<size_t>(last)].endX;
    segments.clear();
    for (int32_t k = 0; k < 10; ++k) {
      const int32_t level = 1900 - 50 * k;
      PathSegmentRecord s;
      s.kind = kSegRapidFirst;
      s.startX = x1;
      s.endX = x0;
      s.startY = s.endY = level + 50;
      segments.push_back(s);
      s.kind = kSegRapidSecond;
      s.startX = s.endX = x0;
      s.endY = level;
      segments.push_back(s);
      s.kind = kSegLine;
      s.startY = level;
      s.endX = x1;
      segments.push_back(s);
      s.kind = kSegRapidSecond;
      s.startX = x1;
      s.endY = level + 50;
      segments.push_back(s);
    }
    last = static_cast<int32_t>(segments.size()) - 1;
    followed = 0;
    error = 0;
  }
};

// Contour k starts at (k * 200 mm, 10 mm) and steps 100 lines along the
// axis: axial moves of 1 mm alternating with radial ones of -0.5 mm and
// +0.5 mm, so the contour stays a staircase between 9.5 and 10 mm.
void BuildTurningDrawing() {
  OpenLinkBenchStores();
  gLatheMode = -1;
  gStockOuterRadius = 2000;
  TechnoRecord t;
  t.number = 0;
  t.layer = 1;
  t.sortKey = TechnoSortKey(0, 1);
  t.feed = 100;
  t.machiningKind = 64;
  t.safetyDistance = 2500;
  t.totalDepth = 50;
  t.partialInfeed = 10;
  t.relaysBefore = t.relaysAfter = t.intervalRelaysBefore = t.intervalRelaysAfter = 255;
  t.dosingRelays = t.suctionRelays = 255;
  gTechnoTable[static_cast<size_t>(gTechnoCount++)] = t;
  for (int32_t k = 0; k < kContours; ++k) {
    int32_t x = k * kContourPitch, y = 1000;
    for (int32_t i = 0; i < kLinesPerContour; ++i) {
      ElementRecord l;
      l.type = kElLine;
      l.layer = 1;
      l.x1 = x;
      l.y1 = y;
      if (i % 2 == 0) x += 100;
      else y += (i % 4 == 1) ? -50 : 50;
      l.x2 = x;
      l.y2 = y;
      AppendBenchElement(l);
    }
  }
  ElementRecord m;
  m.type = kElTechnology;
  m.layer = 10;
  m.refIndex = 1;
  m.x1 = 0;
  m.y1 = 1000;
  AppendBenchElement(m);
}

void BM_LatheLinkOuterContours(benchmark::State& state) {
  LinkBenchPorts ports;
  ScriptedRoughing roughing;
  LinkMachiningPort().Install(&roughing);
  BuildTurningDrawing();
  int32_t records = 0;
  for (auto _ : state) {
    gProgramOutdated = -1;
    int16_t error = 0;
    LinkDrawingToProgram(error);
    if (error != 0) state.SkipWithError("link failed");
    records = gProgramLastIndex + 1;
  }
  state.counters["records"] = records;
  LinkMachiningPort().Install(&ports.machining);
  gLatheMode = 0;
  gStockOuterRadius = 0;
}

BENCHMARK(BM_LatheLinkOuterContours)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
