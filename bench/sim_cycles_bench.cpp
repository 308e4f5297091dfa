// The simulation's machining-record cycles with the CNC export: a circular
// pocket of 200 rings in 10 passes (record 302) and an engraved text block of
// 10,000 characters in 100 lines (record 261), translated and drawn into the
// three views at delay 0. Goal: under 1 s per 100,000 moves (the translator's
// goal); reported as moves (DIN lines) per second.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "core/state.h"
#include "core/stores/stores.h"
#include "drawing/mainwindow/state.h"
#include "drawing/state.h"
#include "machine/ports.h"
#include "platform/sim_picture.h"
#include "platform/system_figures.h"
#include "sim/din_output.h"
#include "sim/ports.h"
#include "sim/sim_clock.h"
#include "sim/state.h"
#include "sim/translator.h"
#include "sim/views.h"
#include "startup/state.h"
#include "sim_bench_support.h"

namespace {

using namespace sim_bench;

// One stroke font: design height 40, "A" as three strokes.
void LoadBenchFont() {
  gStrokeFont.assign(1, StrokeFontRecord{});
  gStrokeFont[0].designHeight = 40;
  gStrokeGlyphs.assign(1, StrokeGlyphTable{});
  const std::vector<uint8_t> a = {30, 0, 128, 168, 15, 0, 30, 40, 135, 148, 23, 20};
  gStrokeBytes.assign(1, a);
  StrokeGlyphRecord& g = gStrokeGlyphs[0][33];
  g.start = 0;
  g.count = static_cast<uint16_t>(a.size());
  g.advance = 30;
  gStrokeFontCount = 1;
}

void Close(int32_t index) {
  ProgramRecord r;
  r.code = 99;
  Put(index, r);
  gProgramLastIndex = index;
}

void WritePocket() {
  // Tool radius 10: stepover 10, so a radius of 2010 makes 200 rings.
  ProgramRecord r;
  r.code = 302;
  r.x = 5000;
  r.y = 5000;
  r.z = 2010;
  r.value44 = 1000;
  r.value48 = 500;
  r.param2 = 100;
  r.param3 = 10;
  r.feed = 20;
  Put(0, r);
  Close(1);
}

void WriteText() {
  LoadBenchFont();
  std::string text;
  for (int line = 0; line < 100; ++line) text += std::string(100, 'A') + "\r\n";
  if (gTextTable.size() < 2) gTextTable.resize(2);
  gTextTable[1] = text;
  ProgramRecord v;
  v.code = 260;
  v.param3 = 5;
  v.x = 100;
  v.y = 50;
  v.z = 200;
  v.value48 = 100;
  v.feed = 20;
  Put(0, v);
  ProgramRecord r;
  r.code = 261;
  r.axisMask = 1;
  r.x = 1000;
  r.y = 60000;
  r.z = 40000;
  r.u = 50000;
  r.value44 = 500;
  r.value48 = 100;
  Put(1, r);
  Close(2);
}

void Translate(benchmark::State& state) {
  gSimDinOutput = -1;
  gSimStepDelayMs = 0;
  const std::string path = "/tmp/talvo75-sim-cycles-bench-" + std::to_string(::getpid()) + ".znc";
  double seconds = 0;
  for (auto _ : state) {
    StartPass();
    gSimDinPath = path;
    OpenSimDinFile();
    const auto start = std::chrono::steady_clock::now();
    int16_t result = 0;
    TranslateProgramList(result);
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    CloseSimDinFile();
    if (result != 0 || gSimAbortRequested != 0) state.SkipWithError("the program did not run to its end");
  }
  state.counters["moves"] = gSimDinLineCount;
  state.counters["moves_per_s"] = seconds > 0 ? gSimDinLineCount / seconds : 0;
  state.counters["s_per_100k_moves"] = gSimDinLineCount > 0 ? seconds * 100000.0 / gSimDinLineCount : 0;
  std::remove(path.c_str());
  CloseProgramStore();
}

void BM_CirclePocket200Rings(benchmark::State& state) {
  Prepare();
  gTableTravel = {200000, 200000, 20000, 1200, 0};
  WritePocket();
  Translate(state);
}
BENCHMARK(BM_CirclePocket200Rings)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

void BM_TextBlock10000Characters(benchmark::State& state) {
  Prepare();
  gTableTravel = {200000, 200000, 20000, 1200, 0};
  WriteText();
  Translate(state);
}
BENCHMARK(BM_TextBlock10000Characters)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

}  // namespace

BENCHMARK_MAIN();
