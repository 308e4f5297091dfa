// The wizard's machine jobs against the controller peer on a pseudo-terminal:
// the homing stop during a reference run, the spindle stop during the
// spindle wait, and the busy lock around a job.
#include <gtest/gtest.h>


#include <atomic>
#include <chrono>
#include <thread>

#include "link_fixture.h"
#include "machine/link/commands.h"
#include "machine/link/protocol.h"
#include "machine/link/reference.h"
#include "machine/machine_thread.h"
#include "machine/state.h"
#include "wizard/machine_actions.h"
#include "wizard/state.h"
#include "wizard_app.h"

namespace {

constexpr int32_t kIntermediate = 0x0E17;


// ESC bytes the host sent after the transcript's position from.
int EscapesFromHost(const std::string& transcript) {
  int n = 0;
  size_t line = 0;
  while (line < transcript.size()) {
    size_t end = transcript.find('\n', line);
    if (end == std::string::npos) end = transcript.size();
    const std::string text = transcript.substr(line, end - line);
    if (text.rfind("H> ", 0) == 0)
      for (size_t i = 3; i + 1 < text.size(); i += 3)
        if (text.compare(i, 2, "1B") == 0) ++n;
    line = end + 1;
  }
  return n;
}

class WizardMachineJobs : public ::testing::Test {
 protected:
  WizardMachineJobs() : bench(LinkWire::kPty) {
    ResetWizardState();
    gZarnAxisTravel = {100000, 100000, 100000, 100000, 100000};
  }
  ~WizardMachineJobs() override {
    machine.reset();
    ResetWizardState();
  }
  void Start(int motionMs) {
    PeerConfig c;
    c.flags = kIntermediate;
    c.motionMs = motionMs;
    bench.Start(c);
    bench.Assume(kIntermediate);
    machine = std::make_unique<ZarnMachineThread>(*bench.devices);
  }
  // A homing run of Z as a wizard job; stopped by the homing stop once the
  // controller has begun to move.
  void StopAHomingRun(size_t bytesBeforeStop = 2) {
    std::atomic<bool> ended{false};
    ASSERT_TRUE(StartWizardMachineJob(
        *machine,
        [this] {
          int16_t st = 0;
          RunZarnReferenceRun(4, st);
          homingStatus = st;
          return st;
        },
        [&](int16_t) { ended = true; }));
    EXPECT_EQ(gWizardMachineBusy, -1);
    // The main window's own jobs meanwhile get the queue's busy answer.
    EXPECT_EQ(machine->StartJob([] { return int16_t{0}; }), kZarnStopped);
    ASSERT_TRUE(WizardEventually([&] { return bench.peer.BytesFromHost() >= bytesBeforeStop; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    bench.peer.ClearLogs();
    WizardHomingEmergencyStop();
    ASSERT_TRUE(WizardEventually([&] { return ended.load(); }));
    EXPECT_EQ(gWizardMachineBusy, 0);
    EXPECT_EQ(gZarnAbortRequested, -1);
  }
  // The link answers the next job as before.
  void ExpectTheLinkUsable() {
    bench.peer.ClearLogs();
    std::atomic<int16_t> result{1};
    ASSERT_EQ(machine->StartJob([&] {
      int16_t st = 0;
      RunZarnCommand(ZarnCommand::kSetOutputs, {1}, st);
      result = st;
      return st;
    }), 0);
    ASSERT_TRUE(machine->WaitUntilIdle(5000));
    EXPECT_EQ(result, 0);
    EXPECT_EQ(DecodedCommands(bench.peer), "40: 01\n");
  }

  LinkBench bench;
  std::unique_ptr<ZarnMachineThread> machine;
  std::atomic<int16_t> homingStatus{1};
};

TEST_F(WizardMachineJobs, TheHomingStopSendsOneEscWhenTheControllerAnswers) {
  Start(3000);
  StopAHomingRun();
  EXPECT_EQ(homingStatus, kZarnStopped);
  EXPECT_TRUE(bench.peer.WaitIdle());
  EXPECT_EQ(EscapesFromHost(bench.peer.Transcript()), 1) << bench.peer.Transcript();
  ExpectTheLinkUsable();
}

TEST_F(WizardMachineJobs, ASilentControllerGetsItsInputDrainedAndASecondEsc) {
  Start(3000);
  // The controller swallows the run's first command, and then the ESC.
  bench.peer.Inject({PeerFault::kSilence});
  bench.peer.Inject({PeerFault::kSilence, kZarnEsc});
  StopAHomingRun(1);
  EXPECT_EQ(homingStatus, kZarnStopped);
  EXPECT_TRUE(bench.peer.WaitIdle());
  EXPECT_EQ(EscapesFromHost(bench.peer.Transcript()), 2) << bench.peer.Transcript();
  ExpectTheLinkUsable();
}

TEST_F(WizardMachineJobs, TheSpindleStopSendsTheSavedOutputsAtOnce) {
  Start(2);
  gZarnOutputFlags = 0xDF;  // relay 6 on for the test
  gWizardSavedOutputs = 0xFF;
  std::atomic<bool> ended{false};
  const auto begun = std::chrono::steady_clock::now();
  ASSERT_TRUE(StartWizardMachineJob(
      *machine, [] { WizardSpindleTestWait(5000); return int16_t{0}; }, [&](int16_t) { ended = true; }));
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  WizardSpindleEmergencyStop();
  ASSERT_TRUE(WizardEventually([&] { return bench.peer.BytesFromHost() >= 2; }, 400));
  EXPECT_EQ(gZarnOutputFlags, 0xFF);
  EXPECT_NE(DecodedCommands(bench.peer).find("40: FF"), std::string::npos) << DecodedCommands(bench.peer);
  // No abort: the test's wait runs to its end.
  ASSERT_TRUE(WizardEventually([&] { return ended.load(); }));
  EXPECT_GE(std::chrono::steady_clock::now() - begun, std::chrono::milliseconds(bench.clock.RealMs(4000)));
  EXPECT_EQ(gZarnAbortRequested, 0);
}

}  // namespace
