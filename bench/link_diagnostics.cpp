// Host time of one diagnostic exchange over a pseudo-terminal against the
// controller peer (the measuring service switch, 136; the C axis's alarm
// read, 134; the counter read, 238, alone and after 78 as the window without
// motors makes it; 79; the controller id of the file information, 223; the
// input test's reads, 235 and 48; goal: under 1 ms each), and the CPU the
// emergency-stop alert's poll loop takes while the switch is held for 10 s
// (polls 50 ms apart).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <string>
#include <vector>

#include "controller_peer.h"
#include "machine/diagnostics/file_info_link.h"
#include "machine/diagnostics/input_test.h"
#include "machine/link/encoders.h"
#include "machine/manual/wegmess_counters.h"
#include "machine/diagnostics/servo_test.h"
#include "machine/diagnostics/wegmess_service.h"
#include "machine/link/connection.h"
#include "machine/link/link_env.h"
#include "machine/ports.h"
#include "machine/state.h"
#include "peer_transports.h"
#include "platform_qt/qt_serial_port.h"

namespace {

double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// The link bound to a peer on a pseudo-terminal for the bench's life.
struct PeerLink {
  explicit PeerLink(int32_t flags) : peer(Config(flags)) {
    ResetMachineState();
    InstallZarnManualView(&view);
    peer.Start(wire);
    port.SetCommPort(wire.SlavePath());
    devices = std::make_unique<ZarnLinkDevices>(SteadyLinkClock(), port, noUsb);
    gZarnUsbHandle = {0, 0};
    gZarnFeatureFlags = flags;
    gZarnConnected = -1;
    gZarnLinkWatchdogMs = 0;
  }
  ~PeerLink() {
    peer.Stop();
    devices.reset();
    port.Close();
    InstallZarnManualView(nullptr);
  }
  static PeerConfig Config(int32_t flags) {
    PeerConfig c;
    c.flags = flags;
    c.logBytes = false;
    c.finalPauseMs = 0;
    return c;
  }
  ManualControlView view;
  PtyWire wire;
  ControllerPeer peer;
  QtZarnSerialPort port;
  FakeHidBackend noUsb;
  std::unique_ptr<ZarnLinkDevices> devices;
};

void BM_ServiceSwitchExchange(benchmark::State& state) {
  PeerLink link(0x3E83);
  int16_t on = 0;
  for (auto _ : state) {
    int16_t err = 0;
    SwitchZarnWegmessService(on, err);
    if (err) {
      state.SkipWithError(("136 failed: " + std::to_string(err)).c_str());
      break;
    }
    on = static_cast<int16_t>(1 - on);
  }
}
BENCHMARK(BM_ServiceSwitchExchange)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_AlarmReadExchange(benchmark::State& state) {
  PeerLink link(0x3E83);
  link.peer.SetReadReply(134, {3});
  for (auto _ : state) {
    int16_t err = 0;
    uint8_t alarm = 0;
    if (!ReadZarnCAxisAlarm(alarm, err)) {
      state.SkipWithError(("134 failed: " + std::to_string(err)).c_str());
      break;
    }
  }
}
BENCHMARK(BM_AlarmReadExchange)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_CounterReadExchange(benchmark::State& state) {
  PeerLink link(0x3E83);
  link.peer.SetReadReply(238, {0, 0, 0x0F, 0xA0, 0, 0, 0x1F, 0x40, 0, 0, 1, 0x2C});
  for (auto _ : state) {
    ZarnEncoderReadout out;
    int16_t err = 0;
    ReadWegmessCounters(out, err);
    if (!out.complete) {
      state.SkipWithError(("238 failed: " + std::to_string(err)).c_str());
      break;
    }
  }
}
BENCHMARK(BM_CounterReadExchange)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// 78 with its ACK and ENQ, then 238: one tick of the window without motors.
void BM_CountingOnAndReadExchange(benchmark::State& state) {
  PeerLink link(0x3E83);
  for (auto _ : state) {
    ZarnEncoderReadout out;
    int16_t err = 0;
    bool echoed = false;
    ReadWegmessIdleCounters(out, err, echoed);
    if (!out.complete) {
      state.SkipWithError(("78/238 failed: " + std::to_string(err)).c_str());
      break;
    }
  }
}
BENCHMARK(BM_CountingOnAndReadExchange)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_CountingOffExchange(benchmark::State& state) {
  PeerLink link(0x3E83);
  for (auto _ : state) {
    int16_t err = 0;
    CloseWegmessIdleCounters(err);
    if (err) {
      state.SkipWithError(("79 failed: " + std::to_string(err)).c_str());
      break;
    }
  }
}
BENCHMARK(BM_CountingOffExchange)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_ControllerIdExchange(benchmark::State& state) {
  PeerLink link(0x3E83);
  for (auto _ : state) {
    if (ReadZarnControllerIdFigure() != 128) {
      state.SkipWithError("223 gave no id");
      break;
    }
  }
}
BENCHMARK(BM_ControllerIdExchange)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// One poll of an input test window on a controller of these flags.
void InputPoll(benchmark::State& state, int32_t flags, uint8_t command, std::vector<uint8_t> reply) {
  PeerLink link(flags);
  link.peer.SetReadReply(command, std::move(reply));
  const ZarnInputWindow window = ZarnInputWindowOf(flags);
  for (auto _ : state) {
    int16_t err = 0;
    ZarnInputBytes bytes{};
    ReadZarnInputTest(window, flags, bytes, err);
    if (err) {
      state.SkipWithError((std::to_string(command) + " failed: " + std::to_string(err)).c_str());
      break;
    }
  }
}

// The seven status bytes (235) of frmShowDIN3.
void BM_InputReadExchange235(benchmark::State& state) { InputPoll(state, 0x7E83, 235, {0xFF, 0xFF, 0xFF, 0x80, 0xFE, 0xFF, 0}); }
BENCHMARK(BM_InputReadExchange235)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The input port alone (48), as frmShowDIN reads it on the 0x20 family.
void BM_InputReadExchange48(benchmark::State& state) { InputPoll(state, 0x0020, 48, {0x48}); }
BENCHMARK(BM_InputReadExchange48)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The switch held for 200 polls (about 10 s); the counter "cpu_share" is the
// process's CPU time over the wall time of the hold (peer thread included).
class NoWindowAlert final : public EmergencyStopAlertView {
 public:
  void ShowModal(const std::string&) override {}
};

void BM_AlertPollLoopHeld10s(benchmark::State& state) {
  PeerLink link(0x0E17);
  NoWindowAlert alert;
  InstallZarnAlertView(&alert);
  for (auto _ : state) {
    const double cpu0 = CpuSeconds();
    const auto t0 = std::chrono::steady_clock::now();
    link.peer.PressEmergencyStop(200);  // held for 200 polls, then released
    int16_t st = 0;
    // The wait ends with the release and then reconnects (about 2 s more).
    RunZarnEmergencyStopAlertWait(st);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.counters["cpu_share"] = (CpuSeconds() - cpu0) / wall;
    state.counters["wall_s"] = wall;
  }
  InstallZarnAlertView(nullptr);
}
BENCHMARK(BM_AlertPollLoopHeld10s)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
