// The live manual-control window frmZarnHandNeu offscreen (or on a virtual
// X server) against the controller peer on a pseudo-terminal, with the real
// machine thread: the view and host of manual control, as the program runs
// it. Shared by the tests of the pointer hold and of the older window.
#pragma once
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <chrono>
#include <memory>
#include <thread>

#include "link_fixture.h"
#include "machine/machine_thread.h"
#include "machine/manual/manual_host.h"
#include "machine/manual/manual_state.h"
#include "machine/queued_manual_view.h"
#include "machine/settings_names.h"
#include "machine/state.h"
#include "machine/ui/frm_zarn_hand_neu.h"
#include "support/test_ports.h"

namespace live_window {

inline QApplication* App() {
  static int argc = 1;
  static char name[] = "test_machine";
  static char* argv[] = {name, nullptr};
  if (!QCoreApplication::instance()) new QApplication(argc, argv);
  return qobject_cast<QApplication*>(QCoreApplication::instance());
}

// The bound only ends a wait that would never end.
template <class F>
bool PumpUntil(F ready, int limitMs = 10000) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
  while (std::chrono::steady_clock::now() < until) {
    QApplication::processEvents();
    if (ready()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return ready();
}

inline void Pump(int ms) {
  PumpUntil([] { return false; }, ms);
}

inline void SendKey(QWidget* target, QEvent::Type type, int key, Qt::KeyboardModifiers m = Qt::NoModifier,
                    bool repeat = false) {
  QKeyEvent e(type, key, m, QString(), repeat);
  QApplication::sendEvent(target, &e);
}

}  // namespace live_window

class LiveManualWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!app) GTEST_SKIP() << "a non-widget application runs in this process";
    bench = std::make_unique<LinkBench>(LinkWire::kPty);
    ResetManualControlState();
    PeerConfig c;
    c.flags = PeerFlags();
    c.motionModel = true;
    c.motionMs = 0;
    c.finalPauseMs = 0;
    bench->UseLinkUploads();
    // The protocol's bounds (a second per reply byte) in real time: on a
    // busy machine a fifth of a second is no bound for a peer thread that
    // waits for its turn, and a reply taken for missing loses the link.
    bench->clock.RunInRealTime();
    bench->Start(c);
    bench->Assume(PeerFlags());
    gZarnConnected = -1;
    gZarnManualActive = -1;
    gZarnLinkUp = -1;
    gMoveStartFeed = 80;
    gSpeedFactorAll = 100;
    machine = std::make_unique<ZarnMachineThread>(*bench->devices);
    InstallZarnKeyStates(&keys);
    if (OwnedByMainWindow()) owner = MakeOwner();
    window = std::make_unique<frmZarnHandNeu>(*machine, keys, Around(), owner.get());
    view = std::make_unique<QueuedManualView>(*window);
    InstallZarnManualView(view.get());
    ManualControlHostPort().Install(window.get());
  }
  // Opens the session and waits until the idle loop has the link: running,
  // the line open (the peer has heard from the host: the port is the machine
  // thread's, which opens it, so this thread asks the other end), the
  // controller connected.
  void Open() {
    const size_t heard = bench->peer.BytesFromHost();
    window->OpenSession();
    ASSERT_TRUE(live_window::PumpUntil(
        [&] { return window->Jobs().IdleRunning() && bench->peer.BytesFromHost() > heard; }));
    ASSERT_TRUE(live_window::PumpUntil([] { return gZarnLinkUp == -1 && gZarnManualActive == -1; }))
        << "connected " << gZarnConnected << ", link up " << gZarnLinkUp << ", active " << gZarnManualActive
        << ", idle loop " << window->Jobs().IdleRunning() << ", command " << window->Jobs().CommandPending()
        << ", machine busy " << machine->IsBusy() << ", bytes from the host " << bench->peer.BytesFromHost()
        << "\n"
        << bench->peer.Transcript();
    live_window::Pump(20);
    bench->peer.ClearLogs();
  }
  void TearDown() override {
    if (!app || !window) return;
    window->StopIdleLoop();
    machine->RequestStop();
    machine->WaitUntilIdle(3000);
    // The ends of this test's jobs are taken here, not by the next test's
    // window: nothing of this repetition is left for the next.
    live_window::PumpUntil([&] { return !window->Jobs().IdleRunning() && !window->Jobs().CommandPending(); }, 3000);
    live_window::Pump(20);
    ManualControlHostPort().Install(&DefaultTestPorts().manualHost);
    InstallZarnManualView(&bench->view);
    InstallZarnKeyStates(nullptr);
    window.reset();
    owner.reset();
    machine.reset();
    bench.reset();
  }
  virtual frmZarnHandNeu::Surroundings Around() { return {}; }
  // The controller's capabilities (its generation's flags).
  virtual int32_t PeerFlags() const { return 0x0117; }
  // A main window owns the manual-control window, as in the program.
  virtual bool OwnedByMainWindow() const { return false; }
  // That main window; the program's own where a test needs its parts.
  virtual std::unique_ptr<QMainWindow> MakeOwner() { return std::make_unique<QMainWindow>(); }
  // The window is idle: no jog, no command, the idle loop has the link.
  bool Idle() { return gZarnJogKey == 0 && gManualBusy == 0 && !window->Jobs().CommandPending(); }

  QApplication* app = live_window::App();
  std::unique_ptr<LinkBench> bench;
  ZarnKeySnapshot keys;
  std::unique_ptr<ZarnMachineThread> machine;
  std::unique_ptr<QMainWindow> owner;  // with OwnedByMainWindow
  std::unique_ptr<frmZarnHandNeu> window;
  std::unique_ptr<QueuedManualView> view;
};
