// The program run's hot paths: a direct run of short moves over a
// pseudo-terminal to a peer that executes at once (goal: host time per
// record < 1 ms), a spooled run of short moves into a peer that takes the
// packets at once (the in-process serial port) (goal: >= 100 x the 2,880 bytes/s of the line), and the
// walk over the list before the run (goal: >= 10 million records/s).
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <chrono>

#include "controller_peer.h"
#include "core/ports.h"
#include "core/state.h"
#include "core/stores/stores.h"
#include "machine/cycles/move_output.h"
#include "machine/link/function_state.h"
#include "machine/link/link_env.h"
#include "machine/link/ramps.h"
#include "machine/manual/manual_state.h"
#include "machine/ports.h"
#include "machine/run/program_run.h"
#include "machine/run/run_host.h"
#include "machine/run/run_state.h"
#include "machine/settings_names.h"
#include "machine/spool/spool_stream.h"
#include "machine/state.h"
#include "peer_transports.h"
#include "platform/system_figures.h"
#include "platform_qt/qt_serial_port.h"
#include "startup/ramp_table.h"
#include "startup/state.h"

namespace {

constexpr double kLineBytesPerSecond = 2880.0;

class QuietView final : public ManualControlView {
 public:
  void SetControlText(const std::string&, const std::string&) override {}
  void ShowMachineMessage(int16_t) override {}
  void DisableManualControls(int16_t) override {}
  void EnableManualControls(int16_t) override {}
  void ShowTurningFeedRate(int16_t) override {}
  void ShowRealFeed(int16_t) override {}
  void ShowRealFeedThreeDecimals(float) override {}
  void ShowMachiningTime(int32_t) override {}
  void ShowZarnPosition(const ZarnShownPosition&) override {}
};
class QuietAlert final : public EmergencyStopAlertView {
 public:
  void ShowModal(const std::string&) override {}
};
class QuietReporter final : public ControllerErrorReporter {
 public:
  void ReportControllerError(int16_t&) override {}
};
class NowThread final : public ZarnWindowThread {
 public:
  void Post(std::function<void()> call) override { call(); }
  bool IsCurrent() override { return true; }
};
class YesQuestion final : public ZarnOperatorQuestion {
 public:
  int16_t Ask(ZarnJobBox, const std::string&) override { return 6; }
};
class NoKeys final : public ZarnKeyStates {
 public:
  bool IsKeyDown(int) override { return false; }
};
class SilentUi final : public UiServices {
 public:
  int16_t MessageBox(const std::string&, int16_t, const std::string&) override { return kAnswerOk; }
  void SetStatusPanel(int32_t, const std::string&) override {}
  void ShowProgress(const std::string&) override {}
  void SetProgress(int16_t) override {}
  void HideProgress() override {}
};

struct RunPorts {
  QuietView view;
  QuietAlert alert;
  QuietReporter reporter;
  ZarnConnectionUploads uploads;
  NowThread thread;
  YesQuestion question;
  NoKeys keys;
  CycleMoveOutput moves;
  ZarnRunHost runHost;
  SilentUi ui;
  RunPorts() {
    UiPort().Install(&ui);
    InstallZarnManualView(&view);
    InstallZarnAlertView(&alert);
    InstallZarnErrorReporter(&reporter);
    InstallZarnConnectionUploads(&uploads);
    InstallZarnWindowThread(&thread);
    InstallZarnOperatorQuestion(&question);
    InstallZarnKeyStates(&keys);
    InstallZarnMoveOutput(&moves);
    ZarnRunHostPort().Install(&runHost);
  }
};

void EnsureApplication() {
  static int argc = 1;
  static char name[] = "link_program_run";
  static char* argv[] = {name, nullptr};
  if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
}

// A list of n short X moves between 100.00 and 100.50 mm, then the end.
void WriteShortMoves(int32_t n) {
  ResetCoreState();
  ResetSystemFigures();
  SizeRecordStoreBlocks();
  OpenProgramStore();
  for (int32_t i = 0; i <= n; ++i) {
    int16_t slot = 0, block = 0, full = 0;
    SeekProgramRecord(i, slot, block, -1, full);
    ProgramRecord r;
    r.stepNo = i + 1;
    if (i < n) {
      r.code = 1;
      r.axisMask = 1;
      r.x = i % 2 ? 20000 : 20100;
      r.feed = 400;
    } else {
      r.code = 99;
    }
    gProgramStore[slot] = r;
    gProgramStore.MarkCurrentBlockChanged();
  }
  gProgramLastIndex = n;
  gProgramFromDinText = 0;
}

void SetUpMachine() {
  ResetStartupState();
  ResetMachineState();
  ResetManualControlState();
  ResetRunState();
  gZarnFeatureFlags = 0x3E83;
  gAxisTravelPerStep = {0.25f, 0.25f, 0.25f, 7.5f};
  gZarnAxisTravel = {1000000, 1000000, 8000, 4000, 100000};
  gZarnStepPos = {40000, 40000, 0, 0, 0};
  UpdateZarnStepPositions();
  gZarnMachinePos = {10000, 10000, 0, 0, 0};
  gZarnFeed = 400;
  gZarnWithZAxis = -1;
  gZarnLinkWatchdogMs = 20000;
  BuildZarnRampTable();
  BuildZarnLevelTable(3);
  gLookAheadActive = 0;
}

PeerConfig RunPeerConfig() {
  PeerConfig c;
  c.versionA = 5;
  c.versionB = 17;
  c.flags = 0x3E83;
  c.logBytes = false;
  c.motionModel = true;
  c.motionMs = 0;
  c.finalPauseMs = 0;
  c.spoolLineRate = 0;
  c.spoolBlockMs = 0;
  c.spoolMemory = 1 << 30;
  c.position = gZarnStepPos;
  return c;
}

double TimedRun(bool spooled, int16_t& err) {
  gSpoolerOn = -1;
  const auto start = std::chrono::steady_clock::now();
  if (spooled)
    RunProgramListSpooled(err);
  else
    RunProgramListDirect(err);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The direct run over the pseudo-terminal (the real serial port); real seconds.
double DirectRunOverPty(int16_t& err) {
  PtyWire wire;
  QtZarnSerialPort port;
  FakeHidBackend noUsb;
  ControllerPeer peer(RunPeerConfig());
  peer.Start(wire);
  port.SetCommPort(wire.SlavePath());
  gZarnUsbHandle = {0, 0};
  double seconds = 0;
  {
    ZarnLinkDevices devices(SteadyLinkClock(), port, noUsb);
    seconds = TimedRun(false, err);
  }
  peer.Stop();
  port.Close();
  return seconds;
}

// The spooled run over the in-process serial port whose output leaves at
// once (a real serial line paces every byte at its 28,800 baud, and the USB
// reports carry eight bytes each, so neither can carry a stream a hundred
// times faster than the line); real seconds and the stream's bytes.
double SpooledRunAtOnce(size_t& streamBytes, double& arrivalRate, int16_t& err) {
  PeerSerialPort port;
  FakeHidBackend noUsb;
  ControllerPeer peer(RunPeerConfig());
  peer.Start(port.PeerEnd());
  gZarnUsbHandle = {0, 0};
  double seconds = 0;
  {
    ZarnLinkDevices devices(SteadyLinkClock(), port, noUsb);
    seconds = TimedRun(true, err);
    streamBytes = peer.Spool().streamBytes;
    arrivalRate = peer.Spool().bytesPerSecond;
  }
  peer.Stop();
  return seconds;
}

void BM_DirectRunShortMoves(benchmark::State& state) {
  EnsureApplication();
  RunPorts ports;
  const auto n = static_cast<int32_t>(state.range(0));
  double perRecordMs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    SetUpMachine();
    WriteShortMoves(n);
    state.ResumeTiming();
    int16_t err = 0;
    const double s = DirectRunOverPty(err);
    if (err) {
      state.SkipWithError(("run failed: " + std::to_string(err)).c_str());
      break;
    }
    perRecordMs = s * 1000.0 / n;
  }
  state.counters["ms_per_record"] = perRecordMs;
}
BENCHMARK(BM_DirectRunShortMoves)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SpooledRunShortMoves(benchmark::State& state) {
  EnsureApplication();
  RunPorts ports;
  const auto n = static_cast<int32_t>(state.range(0));
  double rate = 0, arrivalRate = 0;
  for (auto _ : state) {
    state.PauseTiming();
    SetUpMachine();
    WriteShortMoves(n);
    state.ResumeTiming();
    size_t bytes = 0;
    double arrival = 0;
    int16_t err = 0;
    const double s = SpooledRunAtOnce(bytes, arrival, err);
    if (err) {
      state.SkipWithError(("run failed: " + std::to_string(err)).c_str());
      break;
    }
    rate = static_cast<double>(bytes) / s;
    arrivalRate = arrival;
  }
  state.counters["bytes_per_second"] = rate;
  state.counters["times_line_rate"] = rate / kLineBytesPerSecond;
  // The rate at which the packets reached the controller, first to last:
  // the stream itself, without the wait for the controller's end report.
  state.counters["stream_times_line_rate"] = arrivalRate / kLineBytesPerSecond;
}
BENCHMARK(BM_SpooledRunShortMoves)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WalkBeforeRun(benchmark::State& state) {
  RunPorts ports;
  SetUpMachine();
  const auto n = static_cast<int32_t>(state.range(0));
  WriteShortMoves(n);
  int64_t done = 0;
  for (auto _ : state) {
    const int16_t err = CheckProgramListBeforeRun();
    benchmark::DoNotOptimize(err);
    done += n + 1;
  }
  state.counters["records_per_second"] = benchmark::Counter(static_cast<double>(done), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WalkBeforeRun)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
