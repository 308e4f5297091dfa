// LEITKONTUR WÄHLEN of the drawing commands opens manual control the way the
// machine menu does: the connection runs on the machine thread over the real
// serial port (a pseudo-terminal with the controller peer behind it), and the
// window opens only when the controller answered.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <cstdlib>

#include "core/state.h"
#include "drawing/commands/engine.h"
#include "drawing/commands/manual_control_start.h"
#include "drawing/commands/state.h"
#include "drawing/ports.h"
#include "link_fixture.h"
#include "machine/machine_thread.h"
#include "machine/manual/manual_state.h"
#include "machine/manual/open_manual.h"
#include "machine/settings_names.h"
#include "machine/state.h"
#include "support/test_ports.h"

namespace {

class GuideContourTest : public ::testing::Test {
 protected:
  // The program's manual-control start: the machine thread's connection, and
  // the window counted where it would open.
  class MachineManualStart final : public ManualControlStart {
   public:
    explicit MachineManualStart(GuideContourTest& t) : t_(t) {}
    void OpenManualControl() override {
      ++t_.starts;
      StartManualControl(*t_.machine, [this] { ++t_.windowsOpened; });
    }

   private:
    GuideContourTest& t_;
  };

  // answering false: nothing is behind the line.
  void Start(bool answering) {
    PeerConfig c;
    c.flags = 0x0E17;
    c.versionA = 2;
    c.versionB = 10;
    bench.Start(c);
    if (!answering) bench.peer.Stop();
    setenv("ZARN_SERIAL_DEVICE", bench.pty->SlavePath().c_str(), 1);
    machine = std::make_unique<ZarnMachineThread>(*bench.devices);
    gZarnConnected = 0;
    gZarnMemoryState = 0;
  }
  void TearDown() override {
    machine.reset();
    unsetenv("ZARN_SERIAL_DEVICE");
  }
  // The guide contour picked and clicked; returns once the connection's
  // answer has come back to this (the window) thread.
  void ClickGuideContour() {
    SetActiveCadFunction(1128);
    gSelectedElement = 1;
    HandleDrawingClick();
    ASSERT_TRUE(machine->WaitUntilIdle(10000));
    // The answer is posted before the job counts as over.
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }

  LinkBench bench{LinkWire::kPty};
  std::unique_ptr<ZarnMachineThread> machine;
  MachineManualStart manualStart{*this};
  ScopedPort<ManualControlStart> scope{ManualControlStartPort(), &manualStart};
  int starts = 0;
  int windowsOpened = 0;
};

TEST_F(GuideContourTest, NoControllerOnTheLineShowsTheNotReadyBoxAndOpensNothing) {
  Start(false);
  ClickGuideContour();
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(gZarnConnected, 0);
  EXPECT_TRUE(bench.view.Has("ShowMachineErrorBox(5, ZARN)")) << ::testing::PrintToString(bench.view.events);
  EXPECT_TRUE(bench.view.Has("ReleaseCursorClip"));
  EXPECT_EQ(windowsOpened, 0);
}

TEST_F(GuideContourTest, AnsweringControllerOpensManualControlWithTheGuideContourKept) {
  Start(true);
  gZarnMemoryState = 0;
  ClickGuideContour();
  EXPECT_EQ(gZarnConnected, -1);
  EXPECT_EQ(windowsOpened, 1);
  EXPECT_FALSE(bench.view.Has("ShowMachineErrorBox(5, ZARN)"));
  EXPECT_EQ(gSelectedElement, 1);
  EXPECT_EQ(gCadFunction, 1128);
}

// Opening manual control puts the machining-time totals to 0 once the
// controller answered as the newest generation (the stored total and the
// one the window counts on); an older controller keeps them.
TEST_F(GuideContourTest, TheNewestGenerationStartsTheMachiningTimeFromZero) {
  struct Case {
    const char* name;
    uint8_t versionA, versionB;
    bool cleared;
  };
  const Case cases[] = {{"5.17, newest", 5, 17, true}, {"2.10", 2, 10, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(true);
    PeerConfig config = bench.peer.Config();
    config.versionA = c.versionA;
    config.versionB = c.versionB;
    config.flags = c.cleared ? 0x3E83 : 0x0E17;
    bench.peer.SetConfig(config);
    bench.UseLinkUploads();
    gMachiningTime = 7200;
    gMachiningTimeTotal = 7200;
    windowsOpened = 0;
    ClickGuideContour();
    EXPECT_EQ(windowsOpened, 1);
    EXPECT_EQ(gMachiningTime, c.cleared ? 0 : 7200);
    EXPECT_EQ(gMachiningTimeTotal, c.cleared ? 0 : 7200);
    machine.reset();
  }
}

TEST_F(GuideContourTest, AClickWithoutAPickConnectsNothing) {
  Start(true);
  SetActiveCadFunction(1128);
  gSelectedElement = 0;
  HandleDrawingClick();
  EXPECT_EQ(starts, 0);
  EXPECT_EQ(bench.peer.BytesFromHost(), 0u);
}

}  // namespace
