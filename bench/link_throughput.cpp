// Bytes per second through the controller protocol over a pseudo-terminal,
// with the controller peer on the far end and the program's serial port on
// the near one. The machine line carries 2,880 bytes per second (28,800 baud,
// ten bits a byte); the ratio counter says how many times the protocol layer
// could fill it, so the line and not the host stays the limit.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <memory>

#include "controller_peer.h"
#include "core/ports.h"
#include "machine/ports.h"
#include "machine/link/commands.h"
#include "machine/link/link_env.h"
#include "machine/link/protocol.h"
#include "machine/machine_thread.h"
#include "machine/state.h"
#include "peer_transports.h"
#include "platform_qt/qt_serial_port.h"
#include "platform_qt/qt_worker_thread.h"

namespace {

constexpr double kLineBytesPerSecond = 2880.0;

// Counts the boxes the run shows: every runtime error ends in one, and a
// bench whose commands report errors measures nothing.
class CountingUi final : public UiServices {
 public:
  int16_t MessageBox(const std::string&, int16_t, const std::string&) override {
    ++boxes;
    return kAnswerOk;
  }
  void SetStatusPanel(int32_t, const std::string&) override {}
  void ShowProgress(const std::string&) override {}
  void SetProgress(int16_t) override {}
  void HideProgress() override {}
  int boxes = 0;
};

struct PtyLink {
  explicit PtyLink(int32_t flags) {
    static int argc = 1;
    static char name[] = "link_throughput";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
    // The machine thread opens the serial port: a Qt thread, as in the program.
    InstallQtWorkerThreads();
    ResetMachineState();
    PeerConfig c;
    c.flags = flags;
    c.motionMs = 0;
    c.finalPauseMs = 0;
    c.logBytes = false;
    peer = std::make_unique<ControllerPeer>(c);
    UiPort().Install(&ui);
    InstallZarnManualView(&view);
    peer->Start(wire);
    port.SetCommPort(wire.SlavePath());
    gZarnUsbHandle = {0, 0};
    gZarnFeatureFlags = flags;
  }
  ~PtyLink() {
    peer->Stop();
    port.Close();
    ResetMachineState();
    InstallZarnManualView(nullptr);
    UiPort().Install(nullptr);
  }
  size_t Bytes() { return peer->BytesFromHost() + peer->BytesToHost(); }

  CountingUi ui;
  ManualControlView view;
  PtyWire wire;
  QtZarnSerialPort port;
  FakeHidBackend noUsb;
  ZarnLinkDevices devices{SteadyLinkClock(), port, noUsb};
  std::unique_ptr<ControllerPeer> peer;
};

void Report(benchmark::State& state, PtyLink& link, size_t before) {
  if (link.ui.boxes != 0)
    state.SkipWithError((std::to_string(link.ui.boxes) + " error boxes during the run").c_str());
  const double bytes = static_cast<double>(link.Bytes() - before);
  state.counters["bytes_per_second"] = benchmark::Counter(bytes, benchmark::Counter::kIsRate);
  state.counters["line_ratio"] =
      benchmark::Counter(bytes / kLineBytesPerSecond, benchmark::Counter::kIsRate);
}

// Command 45 of the newest generation: 15 parameter bytes, echo, ACK, ENQ.
void BM_EchoedCommand(benchmark::State& state) {
  PtyLink link(0x3E83);
  const std::vector<double> positions = {4000, 8000, 1200, 16, -2};
  const size_t before = link.Bytes();
  for (auto _ : state) {
    int16_t status = 0;
    RunZarnCommand(ZarnCommand::kSetAxisPositions, positions, status);
    if (status != 0) state.SkipWithError("command failed");
  }
  Report(state, link, before);
}
BENCHMARK(BM_EchoedCommand)->UseRealTime()->MinTime(1.0);

// The same command as a job of the machine thread, started and awaited by
// another thread as the window would: the cost of the hand-over.
void BM_EchoedCommandAsJob(benchmark::State& state) {
  PtyLink link(0x3E83);
  ZarnMachineThread machine(link.devices);
  const std::vector<double> positions = {4000, 8000, 1200, 16, -2};
  const size_t before = link.Bytes();
  for (auto _ : state) {
    int16_t status = 1;
    machine.StartJob([&] {
      RunZarnCommand(ZarnCommand::kSetAxisPositions, positions, status);
      return status;
    });
    if (!machine.WaitUntilIdle(5000) || status != 0) state.SkipWithError("command failed");
  }
  Report(state, link, before);
}
BENCHMARK(BM_EchoedCommandAsJob)->UseRealTime()->MinTime(1.0);

// A buffered move block with its completion: SPACE, 15-byte position report, ENQ.
void BM_MotionBlock(benchmark::State& state) {
  PtyLink link(0x3E83);
  const std::vector<double> block = {1, 7, 300, 2, 3, 4, 5, 100, 200, -1};
  const size_t before = link.Bytes();
  for (auto _ : state) {
    int16_t status = 0;
    RunZarnCommand(ZarnCommand::kMove, block, status);
    if (status != 0) state.SkipWithError("move failed");
  }
  Report(state, link, before);
}
BENCHMARK(BM_MotionBlock)->UseRealTime()->MinTime(1.0);

// The memory dump: 65,536 data bytes read one at a time through the protocol.
void BM_MemoryDump(benchmark::State& state) {
  PtyLink link(0x3E83);
  std::vector<uint8_t> data;
  const size_t before = link.Bytes();
  for (auto _ : state) {
    int16_t status = 0;
    RunZarnReadCommand(ZarnCommand::kDumpMemory, data, status);
    if (status != 0 || data.size() != 65536) state.SkipWithError("dump failed");
  }
  Report(state, link, before);
}
BENCHMARK(BM_MemoryDump)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
