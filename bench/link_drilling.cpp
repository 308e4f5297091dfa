// The drilling mode against the controller peer on a pseudo-terminal:
// the round trip of one variant-A X move (command, echo, record, ACK, the
// position report and ENQ at its end), and the CPU the mode's machine job
// takes while it idles for 10 s with the stick centred (goal: under 5 % of
// one core), measured on the job's own thread.
#include <benchmark/benchmark.h>

#include <pthread.h>
#include <time.h>

#include <string>
#include <thread>

#include "controller_peer.h"
#include "machine/drilling/drilling_idle.h"
#include "machine/drilling/drilling_joystick.h"
#include "machine/drilling/drilling_moves.h"
#include "machine/drilling/drilling_state.h"
#include "machine/link/link_env.h"
#include "machine/ports.h"
#include "machine/settings_names.h"
#include "machine/state.h"
#include "peer_transports.h"
#include "platform_qt/qt_serial_port.h"
#include "startup/ramp_table.h"

namespace {

// Given to both the peer and gZarnFeatureFlags, so that the two ends agree on the kind of
// controller.
constexpr int32_t kVariantA = 0x0117;

// 32767 is the middle of the range 0 to 65535 from which the rig builds its joystick zones, so the
// stick asks for no motion.
class CentredStick final : public JoystickSource {
 public:
  bool Read(JoystickReading& r) override {
    r = {32767, 0};
    return true;
  }
};

// The clock counts the calling thread alone, so both readings of a difference must be taken on the
// thread being measured.
double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

struct DrillingRig {
  ManualControlView view;
  PtyWire wire;
  ControllerPeer peer;
  QtZarnSerialPort port;
  FakeHidBackend noUsb;
  std::unique_ptr<ZarnLinkDevices> devices;
  CentredStick stick;

  DrillingRig() {
    ResetMachineState();
    ResetDrillingModeState();
    InstallZarnManualView(&view);
    PeerConfig c;
    c.flags = kVariantA;
    c.logBytes = false;
    c.motionModel = true;
    c.motionMs = 0;
    c.finalPauseMs = 0;
    // In steps: at 0.5 units of travel per step this is the host's gZarnMachinePos of 10000,
    // 10000, 2000 set below.
    c.position = {20000, 20000, 4000, 0, 0};
    peer.SetConfig(c);
    peer.Start(wire);
    port.SetCommPort(wire.SlavePath());
    devices = std::make_unique<ZarnLinkDevices>(SteadyLinkClock(), port, noUsb);
    gZarnUsbHandle = {0, 0};
    gZarnFeatureFlags = kVariantA;
    gZarnConnected = -1;
    gZarnLinkWatchdogMs = 5000;
    gAxisTravelPerStep = {0.5f, 0.5f, 0.5f, 7.5f};
    gZarnAxisTravel = {60000, 40000, 16000, 4000, 100000};
    gZarnMachinePos = {10000, 10000, 2000, 0, 0};
    BuildZarnRampTable();
    InitDrillingModeState();
    BohrenBuildJoyZones(0, 65535);
    InstallJoystickSource(&stick);
  }
  // The stick and the view are members of the rig, so they are taken out before they are
  // destroyed. The devices were built on the port and therefore go before it is closed.
  ~DrillingRig() {
    InstallJoystickSource(nullptr);
    peer.Stop();
    devices.reset();
    port.Close();
    InstallZarnManualView(nullptr);
  }
};

void BM_DrillingVariantAMove(benchmark::State& state) {
  DrillingRig rig;
  int32_t dx = 100;
  for (auto _ : state) {
    int16_t err = 0;
    BohrenMoveAxes(1, -1, 0, dx, 0, 0, 0, err);
    if (err) {
      state.SkipWithError(("the move failed: " + std::to_string(err)).c_str());
      break;
    }
    // Going forth and back by 100 keeps the axis next to its start however many passes are run, so
    // it never nears the end of its travel.
    dx = -dx;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DrillingVariantAMove)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_DrillingIdleCpu(benchmark::State& state) {
  DrillingRig rig;
  double percent = 0;
  for (auto _ : state) {
    DrillingSession session;
    double cpu = 0;
    const auto start = std::chrono::steady_clock::now();
    std::thread job([&] {
      // Both readings sit inside the job, which leaves out the sleeping bench thread and the peer.
      // The bench reads cpu only after join, so a plain double is enough.
      const double before = ThreadCpuSeconds();
      session.Run(100);
      cpu = ThreadCpuSeconds() - before;
    });
    std::this_thread::sleep_for(std::chrono::seconds(10));
    // Leave has to come before join: join waits for Run to return, and Run goes on idling until it
    // is told to leave.
    session.Leave();
    job.join();
    // The wall time runs from before the thread's start until after its end, so it is slightly
    // over 10 s. A job that used 0.5 s of CPU in 10 s would show 5 percent.
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    percent = 100.0 * cpu / wall;
  }
  state.counters["cpu_percent"] = percent;
}
BENCHMARK(BM_DrillingIdleCpu)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
