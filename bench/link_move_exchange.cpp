// Host time of one direct move: StreamZarnMove of the newest generation over
// a pseudo-terminal against a controller peer that executes at once (command,
// echo, payload, acknowledge, position report, ENQ). Goal: under 1 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "controller_peer.h"
#include "machine/cycles/move_output.h"
#include "machine/link/link_env.h"
#include "machine/link/ramps.h"
#include "machine/ports.h"
#include "machine/settings_names.h"
#include "machine/state.h"
#include "peer_transports.h"
#include "platform_qt/qt_serial_port.h"
#include "startup/ramp_table.h"

namespace {

void BM_DirectMoveExchange(benchmark::State& state) {
  ResetMachineState();
  ManualControlView view;
  InstallZarnManualView(&view);
  CycleMoveOutput moves;
  InstallZarnMoveOutput(&moves);
  PtyWire wire;
  PeerConfig c;
  c.flags = 0x3E83;
  c.logBytes = false;
  c.motionModel = true;
  c.motionMs = 0;
  c.finalPauseMs = 0;
  c.position = {40000, 40000, 8000, 0, 0};
  ControllerPeer peer(c);
  peer.Start(wire);
  QtZarnSerialPort port;
  port.SetCommPort(wire.SlavePath());
  FakeHidBackend noUsb;
  ZarnLinkDevices devices(SteadyLinkClock(), port, noUsb);
  gZarnUsbHandle = {0, 0};
  gZarnFeatureFlags = 0x3E83;
  gZarnConnected = -1;
  gZarnLinkWatchdogMs = 5000;
  gAxisTravelPerStep = {0.25f, 0.25f, 0.25f, 7.5f};
  gZarnAxisTravel = {30000, 20000, 8000, 4000, 100000};
  gZarnMachinePos = {10000, 10000, 2000, 0, 0};
  BuildZarnRampTable();
  BuildZarnLevelTable(3);
  int32_t dx = 100;
  for (auto _ : state) {
    int16_t err = 0;
    StreamZarnMove(3, 1, 1, dx, dx / 2, 0, 0, err);
    if (err) {
      state.SkipWithError(("the move failed: " + std::to_string(err)).c_str());
      break;
    }
    dx = -dx;  // back and forth inside the travel (no backlash: none set)
  }
  state.SetItemsProcessed(state.iterations());
  peer.Stop();
  port.Close();
  InstallZarnMoveOutput(nullptr);
  InstallZarnManualView(nullptr);
}
BENCHMARK(BM_DirectMoveExchange)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
