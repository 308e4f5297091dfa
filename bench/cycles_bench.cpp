// The milling cycles through the spooled port into a stream that takes its
// bytes at once: a circular pocket of 200 rings in 10 passes and an elliptic
// pocket, on a controller that steps the arcs itself and on the newest
// generation (arcs as chords, look-ahead on).
// Goal: spooled bytes per second >= 100 x 2,880 (the 28,800-baud line).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "machine/cycles/circle_cycles.h"
#include "machine/cycles/cycle_common.h"
#include "machine/cycles/rotated_cycles.h"
#include "machine/link/function_state.h"
#include "machine/link/link_env.h"
#include "machine/link/ramps.h"
#include "machine/ports.h"
#include "machine/settings_names.h"
#include "machine/spool/look_ahead.h"
#include "machine/spool/spool_state.h"
#include "machine/spool/spool_stream.h"
#include "machine/state.h"
#include "memory_serial_port.h"
#include "startup/ramp_table.h"
#include "startup/state.h"

namespace {

constexpr double kLineBytesPerSecond = 2880.0;
constexpr int32_t kOlderSpool = 0x0415;
constexpr int32_t kNewest = 0x3E83;

// A serial port that takes every byte at once and only counts them.
class CountingPort final : public MemorySerialPort {
 public:
  bool Write(const uint8_t*, size_t count) override {
    bytes += count;
    return true;
  }
  size_t bytes = 0;
};

class NoHid final : public HidBackend {
 public:
  std::vector<HidDeviceInfo> Enumerate() override { return {}; }
  std::unique_ptr<HidDevice> Open(const std::string&) override { return nullptr; }
};

class QuietView final : public ManualControlView {
 public:
  void SetControlText(const std::string&, const std::string&) override {}
  void ShowRealFeed(int16_t) override {}
  void ShowRealFeedThreeDecimals(float) override {}
};
QuietView gQuietView;

void SetUpMachine(int32_t flags) {
  InstallZarnManualView(&gQuietView);
  ResetStartupState();
  ResetMachineState();
  gZarnFeatureFlags = flags;
  gAxisTravelPerStep = {0.25f, 0.25f, 0.25f, 7.5f};
  gZarnAxisTravel = {10000000, 10000000, 100000, 4000, 100000};
  gWorkZeroX = gWorkZeroY = 2000000;
  gWorkZeroZ = 5000;
  gZarnStepPos = {8000000, 8000000, 0, 0, 0};
  UpdateZarnStepPositions();
  gZarnFeed = 400;
  gZarnWithZAxis = -1;
  BuildZarnRampTable();
  BuildZarnLevelTable(3);
  gLookAheadActive = flags == kNewest ? -1 : 0;
  gLookAheadAngle = 10;
  ResetZarnLookAhead();
}

// Runs one cycle per iteration into the counting stream.
template <class Cycle>
void SpoolCycle(benchmark::State& state, int32_t flags, Cycle cycle) {
  CountingPort port;
  NoHid noUsb;
  ZarnLinkDevices devices(SteadyLinkClock(), port, noUsb);
  size_t bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    SetUpMachine(flags);
    gZarnUsbHandle = {0, 0};
    gSpoolStreamOpen = -1;  // a stream already running, written into memory
    gSpoolFilling = 0;
    port.bytes = 0;
    state.ResumeTiming();
    int16_t err = 0;
    cycle(err);
    if (err == 0 && gLookAheadActive) FlushZarnLookAhead(err);
    if (err) {
      state.SkipWithError("spooling failed");
      break;
    }
    bytes += port.bytes;
  }
  gSpoolStreamOpen = 0;
  state.counters["bytes_per_second"] = benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kIsRate);
  state.counters["line_multiple"] =
      benchmark::Counter(static_cast<double>(bytes) / kLineBytesPerSecond, benchmark::Counter::kIsRate);
  state.counters["bytes_per_cycle"] =
      static_cast<double>(bytes) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
}

// 200 rings in 10 passes: a span of 200 stepovers. With a tool radius of
// 0.3 mm (stepover 0.3 mm) the pocket is 60 mm across; with 3 mm (stepover
// 5.4 mm) it is over 2 m across, where the host's tracking of each ring's
// steps (about 240 million per pass) dominates the older generation's time.
void CircularPocket(int16_t toolRadius, int16_t& err) {
  CircularPocketArgs a;
  a.radius = 200 * CycleStepover(toolRadius) + toolRadius;
  a.depth = 1000;
  a.safety = 500;
  a.infeed = 100;
  a.toolRadius = toolRadius;
  SpooledMotion port;
  RunZarnCircularPocket(port, a, err);
}
void FineCircularPocket(int16_t& err) { CircularPocket(30, err); }
void HugeCircularPocket(int16_t& err) { CircularPocket(300, err); }

// 60 x 40 mm, tool 3 mm, 10 passes: 73 turned points per ellipse.
void EllipsePocket(int16_t& err) {
  RotatedFigureArgs a;
  a.sizeA = 6000;
  a.sizeB = 4000;
  a.depth = 1000;
  a.safety = 500;
  a.infeed = 100;
  a.toolRadius = 300;
  a.angle = 3000;
  SpooledMotion port;
  RunZarnEllipsePocket(port, a, err);
}

void BM_CircularPocketStepArcs(benchmark::State& state) { SpoolCycle(state, kOlderSpool, FineCircularPocket); }
BENCHMARK(BM_CircularPocketStepArcs)->Unit(benchmark::kMillisecond);
void BM_CircularPocketChords(benchmark::State& state) { SpoolCycle(state, kNewest, FineCircularPocket); }
BENCHMARK(BM_CircularPocketChords)->Unit(benchmark::kMillisecond);
void BM_HugeCircularPocketStepArcs(benchmark::State& state) { SpoolCycle(state, kOlderSpool, HugeCircularPocket); }
BENCHMARK(BM_HugeCircularPocketStepArcs)->Unit(benchmark::kMillisecond)->Iterations(1);
void BM_EllipsePocketOlder(benchmark::State& state) { SpoolCycle(state, kOlderSpool, EllipsePocket); }
BENCHMARK(BM_EllipsePocketOlder)->Unit(benchmark::kMillisecond);
void BM_EllipsePocketNewest(benchmark::State& state) { SpoolCycle(state, kNewest, EllipsePocket); }
BENCHMARK(BM_EllipsePocketNewest)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
