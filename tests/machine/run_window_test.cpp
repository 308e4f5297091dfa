// A step-mode run in the manual-control window offscreen, with the real
// machine thread and the peer on a pseudo-terminal: the run waits at its
// first line with the run-mode controls shown, F8 pressed in the window lets
// it run to its end. ZARN_RUN_SHOT names a file for a picture of the waiting
// window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "core/state.h"
#include "core/stores/stores.h"
#include "link_fixture.h"
#include "machine/params/params_state.h"
#include "machine/machine_thread.h"
#include "machine/manual/manual_state.h"
#include "machine/queued_manual_view.h"
#include "machine/run/program_run.h"
#include "machine/run/run_state.h"
#include "machine/state.h"
#include "machine/ui/frm_zarn_hand_neu.h"
#include "platform/system_figures.h"
#include "run_fixture.h"
#include "startup/state.h"
#include "support/test_ports.h"

namespace {

// Keeps this thread's Qt events running while a condition is awaited, so posted window work can go
// on. The limit is wall-clock time.
template <class F>
bool PumpUntil(F ready, int limitMs = 5000) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
  while (std::chrono::steady_clock::now() < until) {
    QApplication::processEvents();
    if (ready()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // One last look after the deadline: the condition may have come true during the final sleep.
  return ready();
}

TEST(RunWindowTest, StepModeRunWaitsWithItsControlsAndF8RunsOn) {
  auto bench = std::make_unique<LinkBench>(LinkWire::kPty);
  bench->WriteControllerErrorFile();
  ResetManualControlState();
  ResetRunState();
  PeerConfig c;
  c.versionA = 2;
  c.versionB = 10;
  c.flags = 0x0E17;
  c.motionModel = true;
  c.motionMs = 0;
  c.finalPauseMs = 0;
  bench->Start(c);
  bench->Assume(0x0E17);
  SetUpMoveMachine(0x0E17);
  PlaceMachine(bench->peer, {10000, 10000, 2000, 0, 0});
  RecordingRunHost runHost;
  ScopedPort<ZarnRunHost> runHostPort(ZarnRunHostPort(), &runHost);
  ScriptedQuestion question;
  InstallZarnOperatorQuestion(&question);
  ResetSystemFigures();
  SizeRecordStoreBlocks();
  OpenProgramStore();
  {
    // The window, its view and the key snapshot live only in this block, so the globals that point
    // at them must be set back before it ends.
    ZarnMachineThread machine(*bench->devices);
    ZarnKeySnapshot keys;
    InstallZarnKeyStates(&keys);
    frmZarnHandNeu window(machine, keys, frmZarnHandNeu::Surroundings{});
    QueuedManualView view(window);
    InstallZarnManualView(&view);
    ManualControlHostPort().Install(&window);
    window.show();
    gWorkZeroX = 1000, gWorkZeroY = 1000, gWorkZeroZ = 4000;
    RunBench::WriteRecordsTo({"36 line=1", "36 line=1", "1 line=2 mask=1 x=500 feed=100",
                              "1 line=3 mask=1 x=900 feed=100", "99 line=4"});
    // A run in test mode, which starts in single steps: only there F8
    // ("Lauf") is a run-mode key.
    gTestMode = -1;
    gStepMode = -1;
    gManualBusy = -1;
    // Starts at a value other than the expected 0, so only the finished job can make the check
    // below pass.
    int16_t result = 1;
    std::atomic<bool> done{false};
    ASSERT_TRUE(window.StartMachineJob(
        [] {
          int16_t err = 0;
          RunProgramListDirect(err);
          return err;
        },
        [&](int16_t r) {
          // The result is stored before done is set: once the test sees done, the result is there
          // to read.
          result = r;
          gManualBusy = 0;
          done = true;
        }));
    ASSERT_TRUE(PumpUntil([] { return gWaitingForRunModeKey != 0; }));
    // The condition is never true, so this simply pumps events for 100 ms. The run may already be
    // waiting while window updates are still queued, and the visibility checks need those
    // delivered.
    PumpUntil([] { return false; }, 100);
    EXPECT_TRUE(window.findChild<QWidget*>("lblLauf")->isVisible());
    EXPECT_TRUE(window.findChild<QWidget*>("cmdZarnF8")->isVisible());
    if (const char* path = std::getenv("ZARN_RUN_SHOT")) { EXPECT_TRUE(window.grab().save(path)); }
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F8, Qt::NoModifier);
    QApplication::sendEvent(&window, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_F8, Qt::NoModifier);
    QApplication::sendEvent(&window, &release);
    // Events must go on being pumped here, not just waited out, since the run still reports to the
    // window on its way to the end.
    ASSERT_TRUE(PumpUntil([&] { return done.load(); }, 10000));
    EXPECT_EQ(result, 0);
    // Machine units: the work zero's 1000 plus the last record's 900 gives 1900.
    EXPECT_EQ(gZarnMachinePos[0], 1000 + 900);
    EXPECT_FALSE(window.findChild<QWidget*>("lblLauf")->isVisible());
    gTestMode = 0;
    window.StopIdleLoop();
    machine.WaitUntilIdle(3000);
    // The host, view and key ports leave the block's locals only after the machine is given time
    // to fall idle.
    ManualControlHostPort().Install(&DefaultTestPorts().manualHost);
    InstallZarnManualView(&bench->view);
    InstallZarnKeyStates(nullptr);
  }
  InstallZarnOperatorQuestion(nullptr);
  CloseProgramStore();
}

}  // namespace
