// The controller conversation on the machine thread: jobs, stop requests that
// end any wait, a window thread that stays free, a line that goes, a silent
// controller, and ports that nobody installed.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "core/services/controller_hooks.h"
#include "core/services/error_report.h"
#include "link_fixture.h"
#include "machine/link/commands.h"
#include "machine/link/connection.h"
#include "machine/link/link_env.h"
#include "machine/link/protocol.h"
#include "machine/link/transport.h"
#include "core/ports.h"
#include "core/ui/qt_ui_services.h"
#include "machine/machine_hooks.h"
#include "machine/machine_thread.h"
#include "machine/job_boxes.h"
#include "machine/operator_question.h"
#include "machine/queued_manual_view.h"
#include "machine/ports.h"
#include "machine/settings_names.h"
#include "machine/state.h"
#include "machine/ui/qt_window_thread.h"
#include "support/test_ports.h"

namespace {

constexpr int32_t kIntermediate = 0x0E17;
constexpr int32_t kNewest = 0x3E83;

class MachineThreadTest : public ::testing::TestWithParam<LinkWire> {
 protected:
  MachineThreadTest() : bench(GetParam()) {
    gZarnAxisTravel = {100000, 100000, 100000, 100000, 100000};
  }
  void Start(PeerConfig c = {}) {
    c.flags = kIntermediate;
    bench.Start(c);
    bench.Assume(kIntermediate);
    machine = std::make_unique<ZarnMachineThread>(*bench.devices);
  }
  // Runs a job and waits for its end; the job's result.
  int16_t RunJob(std::function<int16_t()> job) {
    if (machine->StartJob(std::move(job)) != 0) return 1;
    EXPECT_TRUE(machine->WaitUntilIdle(10000));
    return lastResult;
  }
  std::function<int16_t()> Command(ZarnCommand command, std::vector<double> values) {
    return [this, command, values] {
      int16_t st = 0;
      RunZarnCommand(command, values, st);
      lastResult = st;
      return st;
    };
  }
  // Pulls the cable: the pseudo-terminal's far end closes, or the in-process
  // line hangs up.
  void Unplug() {
    if (bench.pty) bench.pty->Unplug();
    if (bench.channelPort) bench.channelPort->unplugged = true;
  }
  void TearDown() override { machine.reset(); }

  LinkBench bench;
  std::unique_ptr<ZarnMachineThread> machine;
  std::atomic<int16_t> lastResult{0};
};

// The echo of a command never comes; the stop ends the five-second wait with
// the stop result, ESC goes out and is answered, and the next command runs.
TEST_P(MachineThreadTest, StopEndsALongWaitAndLeavesTheLinkInStep) {
  Start();
  bench.peer.Inject({PeerFault::kSilence, 40});
  std::atomic<int16_t> result{1};
  ASSERT_EQ(machine->StartJob([&] {
    int16_t st = 0;
    SendZarnCommand(ZarnCommand::kSetOutputs, kZarnSyn, st, 5);
    result = st;
    return st;
  }), 0);
  ASSERT_TRUE(Eventually([&] { return bench.peer.BytesFromHost() >= 1; }));
  machine->RequestStop();
  ASSERT_TRUE(machine->WaitUntilIdle(3000));
  EXPECT_EQ(result, kZarnStopped);
  EXPECT_TRUE(bench.peer.WaitIdle());
  EXPECT_EQ(bench.peer.Transcript(), "H> 28 1B\nC> 05\n");

  bench.peer.ClearLogs();
  gZarnAbortRequested = 0;
  EXPECT_EQ(RunJob(Command(ZarnCommand::kSetOutputs, {1})), 0);
  EXPECT_EQ(DecodedCommands(bench.peer), "40: 01\n");
  EXPECT_TRUE(bench.Violations().empty()) << ::testing::PrintToString(bench.Violations());
}

// The emergency stop ends a running move the same way, with its own result.
TEST_P(MachineThreadTest, EmergencyStopEndsAMoveWithItsResult) {
  PeerConfig c;
  c.motionMs = 3000;
  Start(c);
  ASSERT_EQ(machine->StartJob(Command(ZarnCommand::kReferenceX, {7})), 0);
  ASSERT_TRUE(Eventually([&] { return bench.peer.BytesFromHost() >= 2; }));
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  machine->RequestEmergencyStop();
  ASSERT_TRUE(machine->WaitUntilIdle(3000));
  EXPECT_EQ(lastResult, kZarnEmergencyStopped);
  EXPECT_EQ(gZarnAbortRequested, -1);
}

INSTANTIATE_TEST_SUITE_P(Wires, MachineThreadTest,
                         ::testing::Values(LinkWire::kPty, LinkWire::kHid, LinkWire::kChannel),
                         LinkWireName);

// The window thread handles its events while the machine thread waits: an
// event posted during the wait runs before the job's result arrives.
TEST(WindowThreadTest, EventsRunWhileTheMachineWaits) {
  LinkBench bench(LinkWire::kPty);
  bench.Start(PeerConfig{});
  bench.Assume(kIntermediate);
  bench.peer.Inject({PeerFault::kSilence, 40});
  ZarnMachineThread machine(*bench.devices);
  QEventLoop loop;
  bool sawBusyMachine = false;
  bool eventBeforeResult = false;
  bool resultArrived = false;
  int16_t result = 1;
  ASSERT_EQ(machine.StartJob(
                [] {
                  int16_t st = 0;
                  SendZarnCommand(ZarnCommand::kSetOutputs, kZarnSyn, st, 5);
                  return st;
                },
                [&](int16_t r) {
                  result = r;
                  resultArrived = true;
                  loop.quit();
                }),
            0);
  QTimer::singleShot(50, [&] {
    sawBusyMachine = machine.IsBusy();
    eventBeforeResult = !resultArrived;
    machine.RequestStop();
  });
  QTimer::singleShot(10000, &loop, &QEventLoop::quit);  // bound of the test
  loop.exec();
  EXPECT_TRUE(sawBusyMachine);
  EXPECT_TRUE(eventBeforeResult);
  ASSERT_TRUE(resultArrived);
  EXPECT_EQ(result, kZarnStopped);
}

// Pulling the cable during a move gives the link-lost result at once (not the
// watchdog's time-out), the state "not connected" and the window says so; a
// write to the closed line is 117.
class LinkLostTest : public MachineThreadTest {};

TEST_P(LinkLostTest, UnplugDuringAMoveLosesTheLink) {
  PeerConfig c;
  c.motionMs = 3000;
  Start(c);
  gZarnConnected = -1;
  gZarnLinkUp = -1;
  gZarnManualActive = -1;
  ASSERT_EQ(machine->StartJob(Command(ZarnCommand::kReferenceX, {7})), 0);
  ASSERT_TRUE(Eventually([&] { return bench.peer.BytesFromHost() >= 2; }));
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  Unplug();
  ASSERT_TRUE(machine->WaitUntilIdle(3000));
  EXPECT_EQ(lastResult, kZarnSendFailed);
  EXPECT_EQ(gZarnConnected, 0);
  EXPECT_EQ(gZarnLinkUp, 0);
  EXPECT_TRUE(bench.view.Has("ShowMachineMessage(3)"));

  EXPECT_EQ(RunJob([this] {
    int16_t st = 0;
    SendZarnByte(kZarnDc1, st);
    lastResult = st;
    return st;
  }), kZarnSendFailed);
}

// The manual window's idle loop notices the unplugged line and ends.
TEST_P(LinkLostTest, IdleLoopEndsWhenTheLineGoes) {
  Start();
  gZarnConnected = -1;
  gZarnLinkUp = -1;
  gZarnManualActive = -1;
  ASSERT_EQ(machine->StartJob([] {
    RunManualControlIdleLoop();
    return int16_t{0};
  }), 0);
  EXPECT_FALSE(machine->WaitUntilIdle(50));
  Unplug();
  // The loop ends within a few of its 50-ms looks; the bound leaves room for
  // a machine whose two cores are shared with a build, and stays far below
  // the watchdog's minute.
  ASSERT_TRUE(machine->WaitUntilIdle(10000));
  EXPECT_EQ(gZarnConnected, 0);
  EXPECT_EQ(gZarnLinkUp, 0);
  EXPECT_TRUE(bench.view.Has("DisableManualControls(2)"));
  bench.peer.Stop();
}

// A line that went before the idle loop first opened it (the adapter pulled
// while the window came up): its port does not open, and the loop ends with
// the link lost instead of looking at a closed port for ever.
TEST_P(LinkLostTest, IdleLoopEndsWhenTheLineWentBeforeItOpened) {
  Start();
  gZarnConnected = -1;
  gZarnLinkUp = -1;
  gZarnManualActive = -1;
  ASSERT_FALSE(bench.devices->serial.IsOpen());
  Unplug();
  if (bench.channelPort) bench.channelPort->refuseOpen = true;
  ASSERT_EQ(machine->StartJob([] {
    RunManualControlIdleLoop();
    return int16_t{0};
  }), 0);
  ASSERT_TRUE(machine->WaitUntilIdle(10000));
  EXPECT_EQ(gZarnConnected, 0);
  EXPECT_EQ(gZarnLinkUp, 0);
  EXPECT_TRUE(bench.view.Has("DisableManualControls(2)"));
  bench.peer.Stop();
}

INSTANTIATE_TEST_SUITE_P(Wires, LinkLostTest, ::testing::Values(LinkWire::kPty, LinkWire::kChannel),
                         LinkWireName);

// The emergency-stop alert asks with ENQ while the switch is held; a
// controller that falls silent or a line that goes ends the wait with the
// link lost, within the watchdog.
TEST(AlertWaitTest, SilenceOrAPulledCableEndsTheAlertWait) {
  struct Case {
    const char* name;
    bool unplug;
    int16_t result;
  };
  for (const Case& k : {Case{"silent controller", false, kZarnTimeout},
                        Case{"pulled cable", true, kZarnSendFailed}}) {
    SCOPED_TRACE(k.name);
    LinkBench bench(LinkWire::kChannel);
    bench.Start(PeerConfig{});
    bench.Assume(kIntermediate);
    gZarnConnected = -1;
    bench.peer.PressEmergencyStop(1 << 30);  // held for good
    ZarnMachineThread machine(*bench.devices);
    std::atomic<int16_t> result{0};
    ASSERT_EQ(machine.StartJob([&] {
      int16_t st = 0;
      RunZarnEmergencyStopAlertWait(st);
      result = st;
      return st;
    }), 0);
    ASSERT_TRUE(Eventually([&] { return bench.peer.BytesFromHost() >= 3; }));
    if (k.unplug)
      bench.channelPort->unplugged = true;
    else
      bench.peer.Stop();
    ASSERT_TRUE(machine.WaitUntilIdle(5000));
    EXPECT_EQ(result, k.result);
    EXPECT_EQ(gZarnConnected, 0);
  }
}

// Keep-alives during a move extend the watchdog only up to the move's own
// time plus one watchdog period.
TEST(KeepAliveTest, EndlessKeepAlivesEndAfterTheMovesBound) {
  LinkBench bench(LinkWire::kChannel);
  PeerConfig c;
  c.motionMs = 5000;
  c.keepAliveMs = 20;
  bench.Start(c);
  bench.Assume(kIntermediate);
  gZarnLinkWatchdogMs = 1000;
  int16_t st = 0;
  SendZarnCommand(ZarnCommand::kReferenceX, kZarnSyn, st, 1);
  SendZarnByte(7, st);
  ExpectZarnByte(kZarnAck, st);
  ASSERT_EQ(st, 0);
  const int64_t start = ZarnTickCount();
  WaitZarnCommandDone(st, 500);
  EXPECT_EQ(st, kZarnTimeout);
  EXPECT_GE(ZarnTickCount() - start, 1500);
  EXPECT_NE(bench.peer.Transcript().find("C> 16\nH> 16\n"), std::string::npos);
  bench.peer.Stop();
}

// Garbage where a status report's SPACE belongs: the link resets (ESC) and
// the wait ends with 118. The controller is played by hand here.
TEST(ResyncTest, GarbageInAStatusReportResetsTheLink) {
  RecordingUi ui;
  RecordingManualView view;
  InstallZarnManualView(&view);
  ResetMachineState();
  PeerSerialPort port;
  FakeHidBackend none;
  ScaledClock clock(kLinkTimeScale);
  ZarnLinkDevices devices(clock, port, none);
  gZarnFeatureFlags = kNewest;
  gZarnLinkWatchdogMs = 3000;
  ZarnMachineThread machine(devices);
  std::atomic<int16_t> result{0};
  ASSERT_EQ(machine.StartJob([&] {
    int16_t st = 0;
    WaitZarnCommandDone(st);
    result = st;
    return st;
  }), 0);
  const uint8_t report[] = {kZarnEsc, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0x41, 0x42};
  port.PeerEnd().Write(report, sizeof report);
  int escapes = 0;
  for (int i = 0; i < 200 && machine.IsBusy(); ++i) {
    uint8_t b = 0;
    if (!port.PeerEnd().ReadByte(b, 10)) continue;
    if (b == kZarnEsc) {
      ++escapes;
      const uint8_t enq = kZarnEnq;
      port.PeerEnd().Write(&enq, 1);
    }
  }
  ASSERT_TRUE(machine.WaitUntilIdle(3000));
  EXPECT_EQ(result, kZarnProtocolError);
  EXPECT_GE(escapes, 1);
  EXPECT_EQ(gZarnAbortRequested, -1);
  InstallZarnManualView(nullptr);
  ResetMachineState();
}

// A port used while nothing is installed is a runtime error: the test
// programs abort, the program reports error 91.
TEST(MachinePortsTest, UninstalledPortIsARuntimeError) {
  EXPECT_DEATH(ZarnKeys(), "machine port not installed: key states");
  EXPECT_DEATH(ZarnDevices(), "machine port not installed: link devices");

  RecordingUi ui;
  unsetenv("ZARN_ABORT_ON_MISSING_PORT");
  const bool down = ZarnKeys().IsKeyDown(37);
  setenv("ZARN_ABORT_ON_MISSING_PORT", "1", 1);
  EXPECT_FALSE(down);
  ASSERT_EQ(ui.boxes.size(), 1u);
  const std::string description = StandardErrorDescription(91);
  if (!description.empty()) {
    EXPECT_NE(ui.boxes[0].prompt.find(description), std::string::npos);
  }
}

// Runs the window thread's events (where queued calls and questions are
// served) until the machine thread has no job, at most ten seconds.
void RunWindowEventsUntilIdle(ZarnMachineThread& machine) {
  QEventLoop loop;
  QTimer::singleShot(10000, &loop, &QEventLoop::quit);
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (!machine.IsBusy()) loop.quit();
  });
  poll.start(1);
  loop.exec();
}

}  // namespace

namespace {


// A question from the machine thread waits for the window thread's answer,
// and a stop ends the wait even while no answer comes.
TEST(OperatorQuestionTest, BlocksTheMachineThreadUntilAnsweredOrStopped) {
  LinkBench bench(LinkWire::kChannel);
  bench.Start(PeerConfig{});
  bench.Assume(kIntermediate);
  ScriptedQuestion question;
  question.answer = 6;
  InstallZarnOperatorQuestion(&question);
  ZarnMachineThread machine(*bench.devices);
  std::atomic<int16_t> answer{0};
  auto ask = [&] {
    answer = AskZarnJobBox(ZarnJobBox::kFeedQuestion, "Weiter?");
    return int16_t{0};
  };

  ASSERT_EQ(machine.StartJob(ask), 0);
  // Nothing is answered until the window thread runs its events.
  EXPECT_FALSE(machine.WaitUntilIdle(50));
  EXPECT_TRUE(question.prompts.empty());
  RunWindowEventsUntilIdle(machine);
  EXPECT_EQ(answer, 6);
  EXPECT_EQ(question.asked, std::vector<std::string>{"Programmlauf: Weiter?"});

  // Stopped before the window could answer: the question's No (the feed
  // question's answer that starts nothing), ESC to the controller, and the
  // question nobody waits for any more is never put.
  ASSERT_EQ(machine.StartJob(ask), 0);
  EXPECT_FALSE(machine.WaitUntilIdle(30));
  machine.RequestStop();
  ASSERT_TRUE(machine.WaitUntilIdle(3000));
  EXPECT_EQ(answer, kAnswerNo);
  EXPECT_TRUE(bench.peer.WaitIdle());
  EXPECT_NE(bench.peer.Transcript().find("H> 1B\nC> 05\n"), std::string::npos);
  QCoreApplication::processEvents();
  EXPECT_EQ(question.prompts.size(), 1u);
  InstallZarnOperatorQuestion(nullptr);
}

// The program's real box for a question of the machine thread: built on the
// window thread under its row's title, and closed once the program is left,
// the question answered as ending the job (the run's "Programm abbrechen ?"
// while the program ends: its Yes, never the No that goes on).
TEST(OperatorQuestionTest, TheBoxOfAQuestionIsTheWindowThreadsAndGoesWhenTheProgramIsLeft) {
  LinkBench bench(LinkWire::kChannel);
  bench.Start(PeerConfig{});
  bench.Assume(kIntermediate);
  QMainWindow main;
  main.show();
  QtUiServices ui(&main);
  const ScopedPort<UiServices> boxes(UiPort(), &ui);
  QtZarnWindowThread window;
  InstallZarnWindowThread(&window);
  CoreOperatorQuestion question;
  InstallZarnOperatorQuestion(&question);
  ZarnMachineThread machine(*bench.devices);
  std::atomic<int16_t> answer{0};
  ASSERT_EQ(machine.StartJob([&] {
    answer = AskZarnJobBox(ZarnJobBox::kStopQuestion, "Programm abbrechen ?");
    return int16_t{0};
  }),
            0);
  QPointer<QMessageBox> shown;
  QTimer look;
  QObject::connect(&look, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || shown) return;
    shown = box;
    EXPECT_EQ(box->thread(), QCoreApplication::instance()->thread());
    EXPECT_EQ(box->windowTitle().toStdString(), "Nothalt");
    gZarnLeaving = true;
  });
  look.start(5);
  RunWindowEventsUntilIdle(machine);
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (shown && shown->isVisible() && std::chrono::steady_clock::now() < until)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  EXPECT_FALSE(shown.isNull() && answer == 0) << "no box came";
  EXPECT_EQ(answer, kAnswerYes);
  EXPECT_TRUE(shown.isNull() || !shown->isVisible()) << "the box stayed open";
  gZarnLeaving = false;
  InstallZarnOperatorQuestion(nullptr);
  // The bench takes its window thread back as it goes.
}

}  // namespace

namespace {

// What the link shows from the machine thread reaches the window's view on
// the window thread, in order, only when that thread runs its events.
TEST(QueuedManualViewTest, DisplayCallsRunOnTheWindowThreadInOrder) {
  LinkBench bench(LinkWire::kChannel);
  PeerConfig c;
  c.flags = kIntermediate;
  bench.Start(c);
  bench.Assume(kIntermediate);
  gZarnAxisTravel = {100000, 100000, 100000, 100000, 100000};
  QueuedManualView queued(bench.view);
  InstallZarnManualView(&queued);
  queued.SetShownState(true, true);
  ZarnMachineThread machine(*bench.devices);
  const std::thread::id window = std::this_thread::get_id();
  std::thread::id shownOn;
  bool visibleOnMachine = false;
  ASSERT_EQ(machine.StartJob([&] {
    visibleOnMachine = ZarnManualView().IsVisible();
    ResetZarnLinkAfterError();  // sends ESC and resets every display
    return int16_t{0};
  }), 0);
  ASSERT_TRUE(machine.WaitUntilIdle(3000));
  EXPECT_TRUE(visibleOnMachine);
  EXPECT_TRUE(bench.view.events.empty());  // nothing ran on the machine thread
  QCoreApplication::processEvents();
  ASSERT_FALSE(bench.view.events.empty());
  EXPECT_EQ(bench.view.events.back(), "UncheckHandwheel");
  EXPECT_EQ(bench.view.texts["sidbVoltage(0)"], "0.00");
  ZarnWindow().Post([&] { shownOn = std::this_thread::get_id(); });
  QCoreApplication::processEvents();
  EXPECT_EQ(shownOn, window);
  InstallZarnManualView(&bench.view);
}

}  // namespace

namespace {

// A machine error found on the machine thread: the box appears on the window
// thread while the machine thread waits, and the C-axis servo reset the
// report asks for goes to the controller from the machine thread afterwards.
TEST(MachineErrorReportTest, BoxOnTheWindowThreadLinkWorkOnTheMachineThread) {
  LinkBench bench(LinkWire::kChannel);
  bench.WriteControllerErrorFile();
  bench.Start(PeerConfig{});
  bench.Assume(kNewest);
  ZarnControllerLinkHooks hooks;
  ScopedPort<ControllerLinkHooks> linkPort(ControllerLinkPort(), &hooks);
  CoreControllerErrorReporter reporter;
  InstallZarnErrorReporter(&reporter);
  gZarnStatusBytes = {1, 0, 5, 0, 0, 29, 0, 0, 0};
  ZarnMachineThread machine(*bench.devices);
  ASSERT_EQ(machine.StartJob([] {
    int16_t number = kZarnStopReport;
    ZarnErrorReporter().ReportControllerError(number);
    return int16_t{0};
  }), 0);
  // The box waits for the window thread; no servo reset before it.
  EXPECT_FALSE(machine.WaitUntilIdle(50));
  EXPECT_TRUE(bench.ui.boxes.empty());
  EXPECT_TRUE(bench.uploads.calls.empty());
  RunWindowEventsUntilIdle(machine);
  ASSERT_EQ(bench.ui.boxes.size(), 1u);
  EXPECT_EQ(bench.ui.boxes[0].prompt, "E193\r\nE220\r\n");
  EXPECT_EQ(bench.uploads.calls, std::vector<std::string>{"ResetZarnCAxisServo"});
}

// The C servo's settle between the box and its reset is a plain 500 ms: a
// stop pending (the stop whose report the box often is: here it comes while
// the box stands, as a key pressed then) does not cut it short, and stays
// pending for the next exchange. On the window thread and reported for the
// machine thread alike. The time is the link clock's from the box, answered
// at once, to the reset.
TEST(MachineErrorReportTest, TheServoSettleKeepsItsTimeWithAStopPending) {
  // The box, recorded; it takes the time and raises the stop.
  struct StopAtTheBox final : UiServices {
    explicit StopAtTheBox(LinkBench& b) : bench(b) {}
    int16_t MessageBox(const std::string& prompt, int16_t flags, const std::string& title) override {
      boxAt = bench.clock.NowMs();
      RequestZarnStop(ZarnStopKind::kStop);
      return bench.ui.MessageBox(prompt, flags, title);
    }
    void SetStatusPanel(int32_t panel, const std::string& text) override { bench.ui.SetStatusPanel(panel, text); }
    void ShowProgress(const std::string& caption) override { bench.ui.ShowProgress(caption); }
    void SetProgress(int16_t percent) override { bench.ui.SetProgress(percent); }
    void HideProgress() override { bench.ui.HideProgress(); }
    LinkBench& bench;
    std::atomic<int64_t> boxAt{-1};
  };
  for (const bool fromMachineThread : {false, true}) {
    SCOPED_TRACE(fromMachineThread ? "machine thread" : "window thread");
    LinkBench bench(LinkWire::kChannel);
    bench.WriteControllerErrorFile();
    bench.Start(PeerConfig{});
    bench.Assume(kNewest);
    ZarnControllerLinkHooks hooks;
    ScopedPort<ControllerLinkHooks> linkPort(ControllerLinkPort(), &hooks);
    StopAtTheBox ui(bench);
    ScopedPort<UiServices> uiPort(UiPort(), &ui);
    CoreControllerErrorReporter reporter;
    InstallZarnErrorReporter(&reporter);
    gZarnStatusBytes = {1, 0, 5, 0, 0, 29, 0, 0, 0};
    std::atomic<bool> stillPending{false};
    std::atomic<int64_t> resetAt{-1};
    auto report = [&] {
      int16_t number = kZarnStopReport;
      ZarnErrorReporter().ReportControllerError(number);
      resetAt = bench.clock.NowMs();
      stillPending = ZarnStopRequested();
      TakeZarnStopRequest();
    };
    if (fromMachineThread) {
      ZarnMachineThread machine(*bench.devices);
      ASSERT_EQ(machine.StartJob([&] {
        report();
        return int16_t{0};
      }), 0);
      RunWindowEventsUntilIdle(machine);
    } else {
      report();
    }
    ASSERT_EQ(bench.ui.boxes.size(), 1u);
    EXPECT_EQ(bench.uploads.calls, std::vector<std::string>{"ResetZarnCAxisServo"});
    ASSERT_GE(ui.boxAt.load(), 0);
    // The report is through once the reset has gone out after the settle.
    EXPECT_GE(resetAt - ui.boxAt, 500) << "the settle before the servo reset";
    EXPECT_TRUE(stillPending) << "the wait took the stop";
  }
}

}  // namespace
