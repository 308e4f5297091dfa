// Digitising: host time of a 100 x 100 point area scan against the in-process
// controller peer that answers at once (goal: under 1 s), and the writing of
// the STL of a 1,000 x 1,000 height grid (bytes per second).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "controller_peer.h"
#include "link_bench_support.h"
#include "core/ports.h"
#include "core/services/ui_services.h"
#include "machine/cycles/move_output.h"
#include "machine/digitise/digitise_state.h"
#include "machine/digitise/point_files.h"
#include "machine/digitise/surface_digitise.h"
#include "machine/link/link_env.h"
#include "machine/link/ramps.h"
#include "machine/ports.h"
#include "machine/state.h"
#include "peer_transports.h"
#include "startup/ramp_table.h"
#include "startup/state.h"

namespace {

// Runs each posted call at once on the calling thread and reports that thread as the window's, so
// the scan needs no event loop.
class BenchWindow final : public ZarnWindowThread {
 public:
  void Post(std::function<void()> call) override { call(); }
  bool IsCurrent() override { return true; }
};

void BM_AreaScan100x100(benchmark::State& state) {
  ResetMachineState();
  ResetDigitiseState();
  ManualControlView view;
  InstallZarnManualView(&view);
  CycleMoveOutput moves;
  InstallZarnMoveOutput(&moves);
  BenchWindow window;
  InstallZarnWindowThread(&window);
  SilentBenchUi ui;  // every file dialog cancelled: the scan writes no file
  UiPort().Install(&ui);
  PeerConfig c;
  c.flags = 0x0117;
  c.logBytes = false;
  c.motionModel = true;
  c.motionMs = 0;
  c.finalPauseMs = 0;
  c.probeModel = true;
  // The peer's figures are twice the host's: at 0.5 units of travel per step, 20000 steps are the
  // 10000 units of gZarnMachinePos, and a probe travel of 60000 is the 30000 of gZarnAxisTravel.
  // Change one side and the other must follow.
  c.position = {20000, 20000, 4000, 0, 0};
  c.probeTravel = {60000, 40000, 16000};
  // A gentle slope 1 to 3 mm above the work zero (machine Z 5000 units).
  c.surfaceAt = [](int32_t x, int32_t y, int32_t) { return 2 * (5000 - 100 - (x + y) % 200); };
  ControllerPeer peer(c);
  PeerSerialPort port;
  peer.Start(port.PeerEnd());
  FakeHidBackend noUsb;
  ZarnLinkDevices devices(SteadyLinkClock(), port, noUsb);
  gZarnFeatureFlags = c.flags;
  gZarnConnected = -1;
  gZarnLinkWatchdogMs = 5000;
  gAxisTravelPerStep = {0.5f, 0.5f, 0.5f, 7.5f};
  gZarnAxisTravel = {30000, 20000, 8000, 4000, 100000};
  gMoveStartFeed = 40;
  gSpeedFactorAll = 100;
  gSpeedFactorZ = 50;
  gWorkZeroX = 10000, gWorkZeroY = 10000, gWorkZeroZ = 5000;
  BuildZarnRampTable();
  BuildZarnLevelTable(3);
  for (auto _ : state) {
    // Every pass starts at the work zero in X and Y and 3000 units above it in Z, since smaller Z
    // values lie higher here.
    gZarnMachinePos = {10000, 10000, 2000, 0, 0};
    int16_t err = 0;
    // 99 steps of 0.1 mm each way: 100 x 100 points.
    DigitiseRectangularArea(0, 0, 0, 0, 990, 990, 1000, 10, 10, err);
    // SkipWithError does not leave a range-for loop by itself, so the break has to.
    if (err) {
      state.SkipWithError(("the scan failed: " + std::to_string(err)).c_str());
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * 10000);
  peer.Stop();
  // The installed objects are locals of this function. They are taken out again before they are
  // destroyed, so that no port keeps a pointer to one.
  UiPort().Install(nullptr);
  InstallZarnWindowThread(nullptr);
  InstallZarnMoveOutput(nullptr);
  InstallZarnManualView(nullptr);
}
BENCHMARK(BM_AreaScan100x100)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_GridStl1000x1000(benchmark::State& state) {
  std::vector<SurfacePointRecord> points;
  points.reserve(1000 * 1000);
  // The rows run to and fro: even rows go from X 0 to 9990, odd rows back. For j = 1 the first
  // point is (9990, 10) with height 0, the second (9980, 10) with height 1, so the height follows
  // the order in the row and not X.
  for (int32_t j = 0; j < 1000; ++j)
    for (int32_t i = 0; i < 1000; ++i)
      points.push_back({0, (j % 2 == 0 ? i : 999 - i) * 10, j * 10, (i * j) % 300});
  const std::string path = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
                           "/digitise_bench_grid.stl";
  int64_t bytes = 0;
  for (auto _ : state) {
    int16_t rt = 0;
    if (!WriteSurfaceGridStl(1000, 1000, points, path, rt)) {
      state.SkipWithError("the file could not be written");
      break;
    }
    // The size of a binary STL is worked out, not read back: 84 bytes of header and count, then 50
    // for each of the two triangles of 999 x 999 cells, 99,800,184 bytes a pass.
    bytes += 84 + 50LL * 2 * 999 * 999;
  }
  state.SetBytesProcessed(bytes);
  // A failed write breaks out of the loop and still comes through here, so a partial file is
  // removed too.
  std::remove(path.c_str());
}
BENCHMARK(BM_GridStl1000x1000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
