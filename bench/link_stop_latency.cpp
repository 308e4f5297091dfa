// Time from a stop request on another thread to the stop byte (ESC) at the
// controller, while the machine thread waits for a reply that does not come.
// Goal: under 5 ms. The peer sits on the far end of a pseudo-terminal.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "controller_peer.h"
#include "machine/link/commands.h"
#include "machine/link/protocol.h"
#include "machine/machine_thread.h"
#include "machine/ports.h"
#include "machine/state.h"
#include "peer_transports.h"
#include "platform_qt/qt_serial_port.h"
#include "platform_qt/qt_worker_thread.h"

namespace {

using Clock = std::chrono::steady_clock;

// Bounded poll of a condition (the benchmark must end on its own).
template <class F>
bool WaitFor(F ready, int limitMs) {
  const auto until = Clock::now() + std::chrono::milliseconds(limitMs);
  while (Clock::now() < until) {
    if (ready()) return true;
    std::this_thread::yield();
  }
  return false;
}

void BM_StopRequestToStopByte(benchmark::State& state) {
  ResetMachineState();
  ManualControlView view;
  InstallZarnManualView(&view);
  PtyWire wire;
  PeerConfig c;
  c.flags = 0x0E17;
  c.logBytes = false;
  ControllerPeer peer(c);
  peer.Start(wire);
  QtZarnSerialPort port;
  port.SetCommPort(wire.SlavePath());
  FakeHidBackend noUsb;
  ZarnLinkDevices devices(SteadyLinkClock(), port, noUsb);
  gZarnUsbHandle = {0, 0};
  gZarnFeatureFlags = 0x0E17;
  gZarnLinkWatchdogMs = 5000;
  // The machine thread opens the serial port: a Qt thread, as in the program.
  InstallQtWorkerThreads();
  ZarnMachineThread machine(devices);
  double longest = 0;

  for (auto _ : state) {
    peer.Inject({PeerFault::kSilence, 40});
    const size_t sent = peer.BytesFromHost();
    int16_t status = 0;
    machine.StartJob([&] {
      RunZarnCommand(ZarnCommand::kSetOutputs, {1}, status);
      return status;
    });
    // The command byte has arrived; the host now waits for its echo.
    if (!WaitFor([&] { return peer.BytesFromHost() > sent; }, 2000)) {
      state.SkipWithError("the command did not arrive");
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    const auto start = Clock::now();
    machine.RequestStop();
    const bool arrived = WaitFor([&] { return peer.BytesFromHost() > sent + 1; }, 2000);
    const auto end = Clock::now();
    const double seconds = std::chrono::duration<double>(end - start).count();
    state.SetIterationTime(seconds);
    longest = std::max(longest, seconds * 1000.0);
    if (!arrived || !machine.WaitUntilIdle(3000) || status != kZarnStopped) {
      state.SkipWithError("the stop did not go out");
      break;
    }
    peer.WaitIdle(5, 500);
  }
  state.counters["longest_ms"] = longest;
  peer.Stop();
  InstallZarnManualView(nullptr);
  ResetMachineState();
}
BENCHMARK(BM_StopRequestToStopByte)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace

BENCHMARK_MAIN();
