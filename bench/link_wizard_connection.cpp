// The commissioning wizard's connection test against the controller peer on a
// pseudo-terminal: two connection attempts as the test page makes them, with
// a controller (goal under 1 s) and on a port without one (the time to "not
// found"); and the process's CPU time during the spindle test's 3.5-s wait
// (goal under 5 % of one core).
#include <benchmark/benchmark.h>

#include <ctime>
#include <string>

#include "controller_peer.h"
#include "machine/link/link_env.h"
#include "machine/link/uploads.h"
#include "machine/ports.h"
#include "machine/state.h"
#include "peer_transports.h"
#include "platform_qt/qt_serial_port.h"
#include "wizard/machine_actions.h"
#include "wizard/state.h"

namespace {

// Each benchmark declares Ports first, then a serial port, a FakeHidBackend and the
// ZarnLinkDevices that joins them, so Ports is destroyed last, after the objects built while its
// stubs were installed. The connection result travels through globals: TwoAttempts clears
// gZarnAbortRequested and calls ConnectControllerForWizard, and the caller then reads
// gZarnConnected, where -1 counts as a controller found.
class NoAlert final : public EmergencyStopAlertView {
 public:
  void ShowModal(const std::string&) override {}
};
class NoReports final : public ControllerErrorReporter {
 public:
  void ReportControllerError(int16_t&) override {}
};

struct Ports {
  ManualControlView view;
  NoAlert alert;
  NoReports reporter;
  ZarnLinkUploads uploads;
  Ports() {
    ResetMachineState();
    InstallZarnManualView(&view);
    InstallZarnAlertView(&alert);
    InstallZarnErrorReporter(&reporter);
    InstallZarnConnectionUploads(&uploads);
  }
  // The ports are uninstalled before the members they point to are destroyed, so no dangling
  // pointer stays installed for the next benchmark in the process.
  ~Ports() {
    InstallZarnConnectionUploads(nullptr);
    InstallZarnErrorReporter(nullptr);
    InstallZarnAlertView(nullptr);
    InstallZarnManualView(nullptr);
    ResetMachineState();
  }
};

void TwoAttempts(ZarnSerialPort& port, const std::string& device) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    // From the second attempt on, the port may still be open from the one before; it is closed
    // before the device is set again.
    if (port.IsOpen()) port.Close();
    port.SetCommPort(device);
    gZarnAbortRequested = 0;
    ConnectControllerForWizard();
  }
}

void BM_ConnectionTestWithController(benchmark::State& state) {
  Ports ports;
  PtyWire wire;
  PeerConfig c;
  c.logBytes = false;
  ControllerPeer peer(c);
  peer.Start(wire);
  QtZarnSerialPort port;
  FakeHidBackend noUsb;
  ZarnLinkDevices devices(SteadyLinkClock(), port, noUsb);
  for (auto _ : state) {
    TwoAttempts(port, wire.SlavePath());
    // Read after both attempts, so it shows the state the second one left.
    if (gZarnConnected != -1) {
      state.SkipWithError("no controller found");
      // SkipWithError only records the error and does not leave the loop, hence the break.
      break;
    }
  }
  port.Close();
  peer.Stop();
}
BENCHMARK(BM_ConnectionTestWithController)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ConnectionTestWithoutController(benchmark::State& state) {
  Ports ports;
  QtZarnSerialPort port;
  FakeHidBackend noUsb;
  ZarnLinkDevices devices(SteadyLinkClock(), port, noUsb);
  // A line with nothing on its far end.
  PtyWire wire;
  for (auto _ : state) {
    TwoAttempts(port, wire.SlavePath());
    if (gZarnConnected == -1) {
      state.SkipWithError("a controller answered");
      break;
    }
  }
  port.Close();
}
BENCHMARK(BM_ConnectionTestWithoutController)->Unit(benchmark::kMillisecond)->Iterations(3);

double ProcessCpuSeconds() {
  timespec t{};
  // This clock adds up the CPU time of all threads in the process, not just the calling one.
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_SpindleWaitCpu(benchmark::State& state) {
  Ports ports;
  QtZarnSerialPort port;
  FakeHidBackend noUsb;
  ZarnLinkDevices devices(SteadyLinkClock(), port, noUsb);
  double share = 0;
  for (auto _ : state) {
    const double cpu0 = ProcessCpuSeconds();
    const int64_t t0 = SteadyLinkClock().NowMs();
    WizardSpindleTestWait(3500);
    const double wall = static_cast<double>(SteadyLinkClock().NowMs() - t0) / 1000.0;
    // Percent of one core: 0.07 s of CPU in a 3.5 s wait gives 2.
    share = (ProcessCpuSeconds() - cpu0) / wall * 100.0;
  }
  state.counters["cpu_percent"] = share;
}
BENCHMARK(BM_SpindleWaitCpu)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
