// A controller that goes while the manual-control window is open: the idle
// loop ends on the lost line and is launched again and again; the window
// gets one box for the loss, never one box opened inside another, shows the
// lost link while it retries, and finds the controller when it comes back.
// The view's box is modal as the window's is: an event loop of its own runs
// until the operator answers, and posted calls run inside it.
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "link_fixture.h"
#include "live_manual_window.h"
#include "machine/link/link_env.h"
#include "machine/link/protocol.h"
#include "machine/link/uploads.h"
#include "machine/machine_hooks.h"
#include "machine/machine_thread.h"
#include "machine/manual/manual_jobs.h"
#include "machine/queued_manual_view.h"
#include "machine/state.h"

namespace fs = std::filesystem;

namespace {

using live_window::PumpUntil;

class ModalBoxView final : public ManualControlView {
 public:
  bool IsVisible() override { return true; }
  bool IsEnabled() override { return true; }
  void ShowMachineErrorBox(int16_t, int32_t, const std::string& title) override {
    ++raised;
    titles.push_back(title);
    // A window that stacks boxes without end would keep the test in its
    // innermost box: from the fifth on they are only counted.
    if (raised > 4) return;
    ++open;
    if (open > mostOpen) mostOpen = open;
    if (whileOpen) QTimer::singleShot(20, whileOpen);
    QEventLoop loop;
    QTimer::singleShot(answerMs, &loop, &QEventLoop::quit);
    loop.exec();
    --open;
  }
  void ShowMachineMessage(int16_t code) override { events.push_back("ShowMachineMessage(" + std::to_string(code) + ")"); }
  void HideMachineMessage() override { events.push_back("HideMachineMessage"); }
  void DisableManualControls(int16_t mode) override {
    events.push_back("DisableManualControls(" + std::to_string(mode) + ")");
  }
  void EnableManualControls(int16_t mode) override {
    events.push_back("EnableManualControls(" + std::to_string(mode) + ")");
  }
  bool Has(const std::string& e) const { return std::find(events.begin(), events.end(), e) != events.end(); }

  int answerMs = 400;  // the operator reads the box, then clicks OK
  std::function<void()> whileOpen;  // runs inside the box, shortly after it opened
  int raised = 0;
  int open = 0;
  int mostOpen = 0;
  std::vector<std::string> titles;
  std::vector<std::string> events;
};

class LinkLossTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PeerConfig c;
    c.flags = 0x0117;
    bench.UseLinkUploads();
    bench.Start(c);
    bench.Assume(0x0117);
    // The program opens the device by a name that stays when the controller
    // comes back on another terminal (a by-id link, the simulator's link).
    linkPath = bench.folders.root() + "/controller";
    PointLinkAt(bench.pty->SlavePath());
    bench.qtPort->SetCommPort(linkPath);
    gZarnConnected = -1;
    gZarnManualActive = -1;
    gZarnLinkUp = -1;
    gZarnManualWindowOpen = 1;
    queued.SetShownState(true, true);
    InstallZarnManualView(&queued);
    machine = std::make_unique<ZarnMachineThread>(*bench.devices);
    // The link is up: its connection left the line open, on the machine
    // thread that reads it. A line not yet opened when the cable goes would
    // be up in name only, with no device behind it to lose.
    std::atomic<bool> open{false};
    ASSERT_EQ(machine->StartJob([&open] {
      open = ZarnSerial().Open();
      return int16_t{0};
    }), 0);
    ASSERT_TRUE(machine->WaitUntilIdle(10000));
    ASSERT_TRUE(open) << bench.pty->SlavePath();
    jobs = std::make_unique<ManualJobRunner>(*machine);
  }
  void TearDown() override {
    jobs->StopIdleLoop();
    machine->RequestStop();
    PumpUntil([&] { return !jobs->IdleRunning(); }, 3000);
    machine.reset();
    live_window::Pump(20);
    jobs.reset();
    InstallZarnManualView(&bench.view);
    unsetenv("ZARN_SERIAL_DEVICE");
  }
  // The device is there under its name (listed for the port), or gone.
  void PointLinkAt(const std::string& device) {
    std::error_code ec;
    fs::remove(linkPath, ec);
    fs::create_symlink(device, linkPath);
    setenv("ZARN_SERIAL_DEVICE", linkPath.c_str(), 1);
  }
  void Unplug() {
    bench.peer.Unplug();
    unsetenv("ZARN_SERIAL_DEVICE");
  }
  // The controller is switched on again: a new terminal behind the same name.
  void PlugInAgain() {
    bench.peer.Stop();
    // The name leads to the new terminal before the old one's number is
    // given up, so it never leads to a terminal of someone else.
    auto fresh = std::make_unique<PtyWire>();
    bench.peer.Start(*fresh);
    PointLinkAt(fresh->SlavePath());
    bench.pty = std::move(fresh);
  }
  bool LinkUp() const { return gZarnLinkUp == -1 && gZarnConnected == -1 && gZarnManualActive == -1; }

  LinkBench bench{LinkWire::kPty};
  std::string linkPath;
  ModalBoxView boxes;
  QueuedManualView queued{boxes};
  std::unique_ptr<ZarnMachineThread> machine;
  std::unique_ptr<ManualJobRunner> jobs;
};

TEST_F(LinkLossTest, OneLossGivesOneBoxWhileTheLoopRetriesAndTheControllerIsFoundAgain) {
  live_window::App();
  jobs->StartIdleLoop();
  live_window::Pump(50);
  ASSERT_TRUE(LinkUp());

  Unplug();
  // Waits on the state, long enough for a machine busy with a build.
  ASSERT_TRUE(PumpUntil([&] { return boxes.raised > 0; }, 20000)) << ::testing::PrintToString(bench.peer.Transcript());
  EXPECT_EQ(boxes.titles.front(), LoadResText(texts::kCommunicationError));
  // The loop goes on trying (many turns at the retry pause), quietly.
  live_window::Pump(1500);
  EXPECT_EQ(boxes.raised, 1);
  EXPECT_EQ(boxes.mostOpen, 1);
  EXPECT_TRUE(jobs->IdleRunning() || machine->IsBusy());
  EXPECT_TRUE(boxes.Has("DisableManualControls(2)"));
  EXPECT_TRUE(boxes.Has("ShowMachineMessage(3)"));
  EXPECT_EQ(gZarnLinkUp, 0);

  // Back: the window is usable again without being closed.
  boxes.events.clear();
  PlugInAgain();
  ASSERT_TRUE(PumpUntil([&] { return LinkUp(); }, 20000)) << ::testing::PrintToString(bench.peer.Transcript());
  EXPECT_TRUE(PumpUntil([&] { return boxes.Has("HideMachineMessage"); }, 10000));
  EXPECT_TRUE(boxes.Has("EnableManualControls(2)"));

  // A second loss is a loss of its own: one more box.
  Unplug();
  ASSERT_TRUE(PumpUntil([&] { return boxes.raised > 1; }, 20000));
  live_window::Pump(1000);
  EXPECT_EQ(boxes.raised, 2);
  EXPECT_EQ(boxes.mostOpen, 1);
}

// The jobs that run into the lost line (an upload, a jog, a run) end with
// its failure; what they report then is the loss already told: no second box.
TEST_F(LinkLossTest, AJobThatFailsOnTheLostLineAddsNoBox) {
  live_window::App();
  CoreControllerErrorReporter reporter;
  InstallZarnErrorReporter(&reporter);
  jobs->StartIdleLoop();
  live_window::Pump(50);
  Unplug();
  ASSERT_TRUE(PumpUntil([&] { return boxes.raised > 0 && boxes.open == 0; }, 20000));
  int16_t result = 0;
  bool done = false;
  ASSERT_TRUE(jobs->Start(
      [] {
        int16_t err = 0;
        UploadZarnHandwheelSetup(err);
        if (err) ZarnErrorReporter().ReportControllerError(err);
        return err;
      },
      [&](int16_t r) {
        result = r;
        done = true;
      }));
  ASSERT_TRUE(PumpUntil([&] { return done; }, 20000));
  live_window::Pump(300);
  EXPECT_EQ(result, kZarnSendFailed);
  EXPECT_EQ(boxes.raised, 1);
  EXPECT_TRUE(bench.ui.boxes.empty()) << bench.ui.boxes.front().prompt;
  InstallZarnErrorReporter(&bench.reporter);
}

// A job that meets the lost line ends with whatever its last exchange made
// of it (the line's failure, a silence, bytes that made no answer: a protocol
// fault of a controller that is gone): once the loss has had its box, the
// job's report of it adds none. On a line that is up, a protocol fault is
// the controller's and is told.
TEST_F(LinkLossTest, AJobsFaultOnTheLostLineAddsNoBoxToTheLoss) {
  live_window::App();
  CoreControllerErrorReporter reporter;
  InstallZarnErrorReporter(&reporter);
  jobs->StartIdleLoop();
  live_window::Pump(50);
  Unplug();
  ASSERT_TRUE(PumpUntil([&] { return boxes.raised > 0 && boxes.open == 0; }, 20000));
  ASSERT_EQ(gZarnConnected, 0);
  for (const int16_t fault : {kZarnProtocolError, kZarnTimeout, kZarnSendFailed}) {
    SCOPED_TRACE(fault);
    bool done = false;
    ASSERT_TRUE(PumpUntil([&] {
      return jobs->Start(
          [fault] {
            ReportZarnJobError(fault);
            return fault;
          },
          [&](int16_t) { done = true; });
    }));
    ASSERT_TRUE(PumpUntil([&] { return done; }, 20000));
    live_window::Pump(100);
    EXPECT_EQ(boxes.raised, 1);
    EXPECT_TRUE(bench.ui.boxes.empty()) << bench.ui.boxes.front().prompt;
  }
  // The controller back: its protocol fault is told, once.
  PlugInAgain();
  ASSERT_TRUE(PumpUntil([&] { return LinkUp(); }, 20000));
  bool done = false;
  ASSERT_TRUE(PumpUntil([&] {
    return jobs->Start(
        [] {
          ReportZarnJobError(kZarnProtocolError);
          return kZarnProtocolError;
        },
        [&](int16_t) { done = true; });
  }));
  ASSERT_TRUE(PumpUntil([&] { return done; }, 20000));
  EXPECT_EQ(bench.ui.boxes.size(), 1u);
  InstallZarnErrorReporter(&bench.reporter);
}

// A stop while the box is open (the window closes) ends the machine
// thread's wait at once; the box stays the operator's.
TEST_F(LinkLossTest, AStopEndsTheWaitOfAnOpenBox) {
  live_window::App();
  boxes.answerMs = 3000;
  bool freedWhileOpen = false;
  boxes.whileOpen = [&] {
    jobs->StopIdleLoop();
    freedWhileOpen = machine->WaitUntilIdle(2000) && boxes.open == 1;
  };
  jobs->StartIdleLoop();
  live_window::Pump(50);
  Unplug();
  ASSERT_TRUE(PumpUntil([&] { return boxes.raised > 0 && boxes.open == 0; }, 20000));
  EXPECT_TRUE(freedWhileOpen);
  EXPECT_EQ(boxes.raised, 1);
}

}  // namespace
