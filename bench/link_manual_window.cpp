// The manual-control window offscreen against the controller peer on a
// pseudo-terminal, with the real machine thread:
// - the processor time the open, idle window costs over 10 s (the window
//   and machine threads, the peer's own thread left out; goal: under 5 % of
//   one core);
// - the time from a key press to the stop byte (ESC) at the controller,
//   during a jog (Esc) and during a command (a digit); goal: under 100 ms,
//   and under 5 ms on the host's side (key event to the byte written).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "controller_peer.h"
#include "core/ports.h"
#include "link_bench_support.h"
#include "machine/link/link_env.h"
#include "machine/machine_thread.h"
#include "machine/manual/manual_dispatcher.h"
#include "machine/manual/manual_host.h"
#include "machine/manual/manual_state.h"
#include "machine/operator_question.h"
#include "machine/ports.h"
#include "machine/queued_manual_view.h"
#include "machine/state.h"
#include "machine/ui/frm_zarn_hand_neu.h"
#include "machine/ui/qt_window_thread.h"
#include "peer_transports.h"
#include "platform_qt/qt_serial_port.h"
#include "platform_qt/qt_worker_thread.h"
#include "startup/state.h"

namespace {

using Clock = std::chrono::steady_clock;

// The application is built on the first call and never deleted. QApplication keeps referring to
// argc and argv for its whole life, so these are static as well.
QApplication& App() {
  static int argc = 1;
  static char name[] = "link_manual_window";
  static char* argv[] = {name, nullptr};
  // Must come before the QApplication, which picks its platform plugin while it is constructed. A
  // platform already set in the environment is kept.
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static QApplication* app = new QApplication(argc, argv);
  // The machine thread opens the serial port: a Qt thread, as in the program.
  InstallQtWorkerThreads();
  return *app;
}

// Linux lists one directory per thread of the process here; the names that start with a dot are
// not threads. If the listing can't be opened, the set is empty.
std::set<std::string> ThreadIds() {
  std::set<std::string> out;
  if (DIR* d = opendir("/proc/self/task")) {
    while (dirent* e = readdir(d))
      if (e->d_name[0] != '.') out.insert(e->d_name);
    closedir(d);
  }
  return out;
}

// Nanoseconds on a processor of the thread (its scheduler statistics).
double ThreadCpuNs(const std::string& tid) {
  std::ifstream in("/proc/self/task/" + tid + "/schedstat");
  double ns = 0;
  in >> ns;
  // A thread that has ended since it was listed has no file any more; the read then fails and the
  // thread counts as 0.
  return ns;
}

// With only false it sums the threads outside the set, with only true those inside it. For threads
// 1, 2 and 3 and the set {3}, false gives 1 + 2 and true gives 3.
double CpuNs(const std::set<std::string>& except, bool only) {
  double sum = 0;
  for (const std::string& t : ThreadIds())
    if ((except.count(t) != 0) == only) sum += ThreadCpuNs(t);
  return sum;
}

// The serial port with the moment the host last wrote an ESC.
class TimedPort final : public ZarnSerialPort {
 public:
  QtZarnSerialPort inner;
  // Atomic because the port may be written on the machine thread while the bench thread polls this
  // value. 0 means no ESC since the bench last cleared it.
  std::atomic<int64_t> escAtNs{0};
  void SetCommPort(const std::string& device) override { inner.SetCommPort(device); }
  std::string CommPort() const override { return inner.CommPort(); }
  void SetSettings(const std::string& s) override { inner.SetSettings(s); }
  std::string Settings() const override { return inner.Settings(); }
  bool Open() override { return inner.Open(); }
  bool IsOpen() const override { return inner.IsOpen(); }
  void Close() override { inner.Close(); }
  bool Write(const uint8_t* data, size_t count) override {
    // The time is taken after the inner write has returned, so the host figure includes the write
    // itself. A byte 27 anywhere in the block counts, and a later one replaces the earlier time.
    const bool ok = inner.Write(data, count);
    if (std::find(data, data + count, uint8_t{27}) != data + count)
      escAtNs = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
    return ok;
  }
  int32_t BytesAvailable() override { return inner.BytesAvailable(); }
  int ReadByte() override { return inner.ReadByte(); }
  int32_t BytesPending() override { return inner.BytesPending(); }
  void ClearBuffers() override { inner.ClearBuffers(); }
  void DiscardInput() override { inner.DiscardInput(); }
  LineWait WaitForInput(int timeoutMs) override { return inner.WaitForInput(timeoutMs); }
  void Wake() override { inner.Wake(); }
};

// The window open and connected, as the operator finds it.
struct OpenWindow {
  LinkBenchPorts ports;
  QtZarnWindowThread windowThread;
  PtyWire wire;
  ControllerPeer peer;
  std::set<std::string> peerThreads;
  TimedPort port;
  FakeHidBackend noUsb;
  std::unique_ptr<ZarnLinkDevices> devices;
  std::unique_ptr<ZarnMachineThread> machine;
  ZarnKeySnapshot keys;
  std::unique_ptr<frmZarnHandNeu> window;
  std::unique_ptr<QueuedManualView> view;
  ManualControlView neutralView;

  explicit OpenWindow(PeerConfig c) {
    App();
    ResetStartupState();
    ResetMachineState();
    ResetManualControlState();
    InstallZarnWindowThread(&windowThread);
    // Set whatever the caller's configuration says, because the key bench looks for the ESC in the
    // peer's transcript.
    c.logBytes = true;
    peer.SetConfig(c);
    // The peer's threads are found as those that appear across Start. Nothing else may start a
    // thread between the two listings, or its time would be booked to the peer.
    const std::set<std::string> before = ThreadIds();
    peer.Start(wire);
    for (const std::string& t : ThreadIds())
      if (!before.count(t)) peerThreads.insert(t);
    port.SetCommPort(wire.SlavePath());
    devices = std::make_unique<ZarnLinkDevices>(SteadyLinkClock(), port, noUsb);
    gZarnFeatureFlags = c.flags;
    gZarnConnected = -1;
    gZarnManualActive = -1;
    gZarnLinkUp = -1;
    gMoveStartFeed = 80;
    gSpeedFactorAll = 100;
    machine = std::make_unique<ZarnMachineThread>(*devices);
    InstallZarnKeyStates(&keys);
    // The window is built on the machine thread and the key states, and the queued view on the
    // window, so these steps keep their order.
    window = std::make_unique<frmZarnHandNeu>(*machine, keys, frmZarnHandNeu::Surroundings{});
    view = std::make_unique<QueuedManualView>(*window);
    InstallZarnManualView(view.get());
    ManualControlHostPort().Install(window.get());
    window->OpenSession();
    Until([] { return gZarnLinkUp == -1 && gZarnManualActive == -1; }, 3000);
    // A condition that is never true makes Until a plain wait that keeps handling events, here for
    // 50 ms.
    Until([] { return false; }, 50);
  }
  // New work is stopped first, then the machine thread gets up to 3 s to finish, and 20 ms of
  // events let calls already queued reach the window while it still exists. Only then are the
  // window and the machine thread it refers to destroyed, in that order.
  ~OpenWindow() {
    window->StopIdleLoop();
    machine->RequestStop();
    machine->WaitUntilIdle(3000);
    Until([] { return false; }, 20);
    ManualControlHostPort().Install(nullptr);
    // Takes the place of the queued view, which forwards to the window, before that window is
    // destroyed.
    InstallZarnManualView(&neutralView);
    InstallZarnKeyStates(nullptr);
    window.reset();
    machine.reset();
    peer.Stop();
    port.Close();
    InstallZarnManualView(nullptr);
    InstallZarnWindowThread(nullptr);
    ResetMachineState();
  }
  template <class F>
  static bool Until(F ready, int limitMs) {
    // The loop handles events without sleeping, so it keeps a core busy; it must not be used where
    // idle CPU is measured. After the limit the condition is tested once more, and that answer is
    // returned.
    const auto end = Clock::now() + std::chrono::milliseconds(limitMs);
    while (Clock::now() < end) {
      QApplication::processEvents();
      if (ready()) return true;
    }
    return ready();
  }
  void Key(QEvent::Type type, int key, const QString& text = {}) {
    QKeyEvent e(type, key, Qt::NoModifier, text);
    // sendEvent runs the window's handler before it returns, so the event can live on the stack.
    QApplication::sendEvent(window.get(), &e);
  }
};

PeerConfig IdlePeer() {
  PeerConfig c;
  c.flags = 0x0117;
  c.motionModel = true;
  c.motionMs = 0;
  c.finalPauseMs = 0;
  return c;
}

void BM_IdleManualWindowCpu(benchmark::State& state) {
  OpenWindow w(IdlePeer());
  for (auto _ : state) {
    // The counters are totals since each thread began, so the cost of the 10 s is the difference
    // from these starting values.
    const double host0 = CpuNs(w.peerThreads, false), peer0 = CpuNs(w.peerThreads, true);
    const auto t0 = Clock::now();
    QEventLoop loop;
    QTimer::singleShot(10000, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    // A real event loop sleeps between events, as in the running program; polling with Until would
    // add its own load to the result.
    loop.exec();
    const double wall = std::chrono::duration<double, std::nano>(Clock::now() - t0).count();
    state.SetIterationTime(wall / 1e9);
    // Both figures are in nanoseconds: 0.5e9 on a processor over a wall time of 10e9 gives 5
    // percent. All threads but the peer's are added up.
    state.counters["cpu_percent"] = 100.0 * (CpuNs(w.peerThreads, false) - host0) / wall;
    state.counters["peer_cpu_percent"] = 100.0 * (CpuNs(w.peerThreads, true) - peer0) / wall;
  }
  // Tells whether the CPU figure belongs to a window that still had its link at the end.
  state.counters["link_up"] = gZarnLinkUp == -1 ? 1 : 0;
}
BENCHMARK(BM_IdleManualWindowCpu)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

// range(0): 0 Esc during a jog, 1 a digit during a command (a probe move
// that never touches).
void BM_KeyPressToStopByte(benchmark::State& state) {
  const bool command = state.range(0) == 1;
  PeerConfig c = IdlePeer();
  if (command) {
    c.probeModel = true;
    c.sensorZ = 999999;
    c.motionMs = 20000;
  }
  OpenWindow w(c);
  // Set after the window is open, because its constructor resets the startup and machine state.
  gMachineIsLathe = 0;
  gToolLengthSensorMounted = -1;
  double hostWorst = 0, wireWorst = 0, hostSum = 0;
  int runs = 0;
  for (auto _ : state) {
    if (command) {
      if (!StartManualBlock("M98", 0) || !OpenWindow::Until([] { return gManualBusy != 0; }, 2000)) {
        state.SkipWithError("the command did not start");
        break;
      }
      // The busy flag shows only that the command was accepted; another 30 ms let it get under way
      // before the key is pressed.
      OpenWindow::Until([] { return false; }, 30);
    } else {
      // The key stays down until the end of the pass, so the jog is still running when Esc
      // arrives.
      w.Key(QEvent::KeyPress, Qt::Key_Right);
      if (!OpenWindow::Until([&] { return w.peer.Jogging(); }, 2000)) {
        state.SkipWithError("the jog did not start");
        break;
      }
    }
    const size_t before = w.peer.BytesFromHost();
    // Cleared before the key goes down, so that a time other than 0 belongs to this pass.
    w.port.escAtNs = 0;
    const auto t0 = Clock::now();
    if (command)
      w.Key(QEvent::KeyPress, Qt::Key_5, "5");
    else
      w.Key(QEvent::KeyPress, Qt::Key_Escape);
    // The host wrote the ESC; then the controller has read it.
    const bool arrived = OpenWindow::Until(
        [&] {
          // The byte count alone could grow through any other byte, so the transcript must show
          // the ESC as well. It is emptied after each pass, otherwise an earlier ESC would match
          // here.
          return w.port.escAtNs != 0 && w.peer.BytesFromHost() > before &&
                 w.peer.Transcript().find("H> 1B") != std::string::npos;
        },
        3000);
    // Taken when the polling notices the byte, so the wire time includes up to one turn of event
    // handling and is, if anything, too long.
    const auto t1 = Clock::now();
    if (!arrived || w.port.escAtNs == 0) {
      state.SkipWithError("no stop byte at the controller");
      break;
    }
    const double wire = std::chrono::duration<double>(t1 - t0).count();
    // Both times count from the epoch of the same steady clock. An ESC written at 5,002,000,000 ns
    // after a press at 5,000,000,000 ns gives 0.002 s, added below as 2 ms.
    const double host =
        (static_cast<double>(w.port.escAtNs) -
         std::chrono::duration_cast<std::chrono::nanoseconds>(t0.time_since_epoch()).count()) / 1e9;
    state.SetIterationTime(wire);
    hostWorst = std::max(hostWorst, host * 1000);
    wireWorst = std::max(wireWorst, wire * 1000);
    hostSum += host * 1000;
    ++runs;
    w.Key(QEvent::KeyRelease, command ? Qt::Key_5 : Qt::Key_Escape);
    if (!command) w.Key(QEvent::KeyRelease, Qt::Key_Right);
    // The next pass may start only when the jog key, the busy flag and the peer's motion have all
    // cleared, or it would measure the end of this one.
    OpenWindow::Until([&] { return gZarnJogKey == 0 && gManualBusy == 0 && !w.peer.Jogging(); }, 8000);
    w.peer.WaitIdle(5, 500);
    OpenWindow::Until([] { return false; }, 20);
    w.peer.ClearLogs();
  }
  // If the very first pass breaks off, runs is still 0 and must not be divided by.
  state.counters["host_mean_ms"] = runs ? hostSum / runs : 0;
  state.counters["host_worst_ms"] = hostWorst;
  state.counters["wire_worst_ms"] = wireWorst;
}
BENCHMARK(BM_KeyPressToStopByte)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
