// The table simulation's translator on a 100,000-move program (feed moves of
// 0.5 to 5 mm in a meander), drawn into the three views at delay 0, with and
// without the CNC export, and with the 3D recording and its hand-over; how
// fast a stop from the window ends a 1 m move that the pacing delay makes last
// minutes; and the steps per second of one arc of 1,000,000 steps.
// Goals: the translation under 1 s (also with 3D recording); the stop under
// 50 ms. The export and the arc's rate are reported.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <thread>

#include "core/ports.h"
#include "sim_bench_support.h"
#include "core/state.h"
#include "core/stores/stores.h"
#include "drawing/mainwindow/state.h"
#include "drawing/state.h"
#include "machine/ports.h"
#include "platform/sim_picture.h"
#include "platform/system_figures.h"
#include "sim/arcs.h"
#include "sim/din_output.h"
#include "sim/displays.h"
#include "sim/ports.h"
#include "sim/sim_clock.h"
#include "sim/sim_thread.h"
#include "sim/state.h"
#include "sim/translator.h"
#include "view3d/toolpath_model.h"
#include "sim/views.h"
#include "startup/state.h"

namespace {

using namespace sim_bench;

// moves feed moves of 50 to 500 table units, rows of 20 left and right, a
// 50-unit step in Y between them, 1 mm deep.
void WriteMeander(int32_t moves) {
  int32_t x = 1000, y = 1000, index = 0, dir = 1;
  ProgramRecord r;
  r.code = 1;
  r.axisMask = 7;
  r.x = x;
  r.y = y;
  r.z = 100;
  r.feed = 20;
  Put(index++, r);
  while (index < moves) {
    for (int i = 0; i < 20 && index < moves; ++i) {
      // The same lengths in both directions, so every row ends where it began.
      x += dir * (50 + (i * 97) % 451);
      r = ProgramRecord{};
      r.code = 1;
      r.axisMask = 1;
      r.x = x;
      Put(index++, r);
    }
    dir = -dir;
    y += (index / 21) % 2 == 0 ? 50 : -50;
    r = ProgramRecord{};
    r.code = 1;
    r.axisMask = 2;
    r.y = y;
    Put(index++, r);
  }
  r = ProgramRecord{};
  r.code = 99;
  Put(index, r);
  gProgramLastIndex = index;
}

void BM_TranslateMeander(benchmark::State& state) {
  Prepare();
  WriteMeander(100000);
  gSimDinOutput = state.range(0) == 1 ? -1 : 0;
  gSimRecord3D = state.range(0) == 2 ? -1 : 0;
  gSimStepDelayMs = 0;
  const std::string path = "/tmp/talvo75-sim-bench-" + std::to_string(::getpid()) + ".znc";
  uint64_t posts = 0;
  for (auto _ : state) {
    StartPass();
    const uint64_t before = SimDisplayPosts();
    if (gSimDinOutput != 0) {
      gSimDinPath = path;
      OpenSimDinFile();
    }
    if (gSimRecord3D != 0) ClearView3DModel();
    int16_t result = 0;
    TranslateProgramList(result);
    if (gSimDinOutput != 0) CloseSimDinFile();
    if (gSimRecord3D != 0) PrepareView3DModel(640, 480);
    posts = SimDisplayPosts() - before;
    if (result != 0 || gSimAbortRequested != 0) state.SkipWithError("the program did not run to its end");
  }
  state.counters["din_lines"] = gSimDinLineCount;
  state.counters["posts"] = static_cast<double>(posts);
  std::remove(path.c_str());
  CloseProgramStore();
}
BENCHMARK(BM_TranslateMeander)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

void BM_StopDuringAOneMetreMove(benchmark::State& state) {
  Prepare();
  ProgramRecord r;
  r.code = 1;
  r.axisMask = 1;
  r.x = 100000;
  r.feed = 10;
  Put(0, r);
  r = ProgramRecord{};
  r.code = 99;
  Put(1, r);
  gProgramLastIndex = 1;
  gTableTravel = {200000, 200000, 10000, 1200, 0};
  gSimStepDelayMs = 1;
  gSimDinOutput = 0;
  double worstMs = 0;
  for (auto _ : state) {
    StartPass();
    TheSimSignals().Reset();
    gSimRunActive = -1;
    TheSimThread().Start(
        [] {
          int16_t result = 0;
          TranslateProgramList(result);
          return result;
        },
        {});
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    const auto asked = std::chrono::steady_clock::now();
    TheSimSignals().RequestStop();
    TheSimThread().WaitUntilIdle(10000);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - asked).count();
    state.SetIterationTime(ms / 1000.0);
    worstMs = std::max(worstMs, ms);
  }
  state.counters["worst_ms"] = worstMs;
  CloseProgramStore();
}
BENCHMARK(BM_StopDuringAOneMetreMove)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3);

// One quadrant of radius 707,107 is about 1,000,000 steps, drawn into the
// three views every half pixel.
void BM_ArcOfAMillionSteps(benchmark::State& state) {
  Prepare();
  gTableTravel = {2000000, 2000000, 10000, 1200, 0};
  gSimStepDelayMs = 0;
  constexpr int32_t kRadius = 707107, kSteps = 1000000;
  for (auto _ : state) {
    StartPass();
    gSimPosX = gSimPosY = 100000;
    int16_t err = 0;
    SimArcMove(0, 1 * 16 + 0 * 4 + 2, 0 * 64 + 1 * 16 + 2 * 4, 0, kRadius, kRadius, kRadius - 1, kSteps, err);
    if (err != 0) state.SkipWithError("the arc was refused");
  }
  state.SetItemsProcessed(state.iterations() * kSteps);
  CloseProgramStore();
}
BENCHMARK(BM_ArcOfAMillionSteps)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

}  // namespace

BENCHMARK_MAIN();
