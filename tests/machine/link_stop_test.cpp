// Stops and link errors while the controller misbehaves in the middle of a
// motion, as machine-thread jobs over a pseudo-terminal: a controller that
// hangs (still on the line, answering nothing) is stopped within the ESC's
// reply time and the link is given up and shown lost; a stray byte in the
// middle of a move stops the move before the run ends, and nothing is sent
// into a command that still runs. Times are taken on the link's own clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <sstream>
#include <thread>

#include "link_fixture.h"
#include "machine/link/commands.h"
#include "machine/link/connection.h"
#include "machine/link/link_env.h"
#include "machine/link/protocol.h"
#include "machine/machine_thread.h"
#include "machine/run/din_state.h"
#include "machine/run/program_run.h"
#include "machine/run/run_state.h"
#include "machine/settings_names.h"
#include "machine/state.h"
#include "run_fixture.h"

namespace {

// The time the controller has to answer an ESC.
constexpr int64_t kEscReplyMs = 1000;
// What a busy test machine may add to a bound, in link milliseconds.
constexpr int64_t kSlackMs = 3000;

// The host's bytes in the peer's transcript, in order.
std::vector<int> HostBytes(ControllerPeer& peer) {
  std::vector<int> bytes;
  std::istringstream lines(peer.Transcript());
  std::string line;
  while (std::getline(lines, line)) {
    if (line.rfind("H>", 0) != 0) continue;
    std::istringstream hex(line.substr(2));
    std::string b;
    while (hex >> b) bytes.push_back(std::stoi(b, nullptr, 16));
  }
  return bytes;
}

int HostEscapes(ControllerPeer& peer) {
  int n = 0;
  for (int b : HostBytes(peer)) n += b == kZarnEsc;
  return n;
}

// A move that never ends because the controller hangs in it; one second in,
// the operator stops it. The stop sends its ESC (the homing stop a second
// one after a silent first), gives each its reply time and no more, then the
// link is lost and shown so, and the job ends with the time-out.
TEST(HungControllerTest, AStopEndsWithinTheEscReplyTimeAndLosesTheLink) {
  struct Case {
    const char* name;
    ZarnStopKind kind;
    int escapes;
  };
  for (const Case& k : {Case{"operator stop", ZarnStopKind::kStop, 1},
                        Case{"emergency stop", ZarnStopKind::kEmergency, 1},
                        Case{"homing stop", ZarnStopKind::kEscapeAbort, 2}}) {
    SCOPED_TRACE(k.name);
    LinkBench bench(LinkWire::kPty);
    StartReadyLink(bench, 3000);
    bench.peer.Inject({PeerFault::kHang, 56});
    ZarnMachineThread machine(*bench.devices);
    std::atomic<int16_t> result{1};
    std::atomic<int64_t> endedAt{0};
    ASSERT_EQ(machine.StartJob([&] {
      int16_t st = 0;
      RunZarnCommand(ZarnCommand::kReferenceX, {7}, st);
      endedAt = ZarnTickCount();
      result = st;
      return st;
    }), 0);
    ASSERT_TRUE(Eventually([&] { return bench.peer.BytesToHost() >= 2; }));  // echo and ACK: the move runs
    std::this_thread::sleep_for(std::chrono::milliseconds(bench.clock.RealMs(1000)));
    const int64_t requestedAt = ZarnTickCount();
    RequestZarnStop(k.kind);
    const int64_t bound = k.escapes * kEscReplyMs + kSlackMs;
    ASSERT_TRUE(machine.WaitUntilIdle(static_cast<int>(bench.clock.RealMs(bound) + 1000)))
        << "the stop waits for the watchdog";
    const int64_t took = endedAt - requestedAt;
    EXPECT_GE(took, k.escapes * kEscReplyMs) << "each ESC gets its reply time";
    EXPECT_LE(took, bound);
    EXPECT_EQ(result, kZarnTimeout);
    EXPECT_EQ(gZarnConnected, 0);
    EXPECT_EQ(gZarnLinkUp, 0);
    EXPECT_TRUE(ShowsTheLinkLost(bench.view)) << ::testing::PrintToString(bench.view.events);
    EXPECT_EQ(HostEscapes(bench.peer), k.escapes) << bench.peer.Transcript();
    EXPECT_TRUE(bench.Violations().empty()) << ::testing::PrintToString(bench.Violations());
  }
}

// The alert of a held emergency-stop switch whose operator gives the link up
// as soon as the controller stops answering the hold's polls; from then on
// the controller answers nothing at all.
class GivingUpAlert final : public EmergencyStopAlertView {
 public:
  explicit GivingUpAlert(ControllerPeer& peer) : peer_(peer) {}
  void ShowModal(const std::string&) override {
    ++shown;
    RunZarnEmergencyStopAlertWait(waitStatus);
    waitEndedAt = ZarnTickCount();
  }
  void ShowNoAnswer(bool on) override {
    if (!on) return;
    peer_.Hang();
    noAnswer = true;
  }
  bool AsksOperator() override { return true; }
  bool DisconnectRequested() override { return noAnswer; }

  std::atomic<int> shown{0};
  std::atomic<bool> noAnswer{false};
  std::atomic<int64_t> waitEndedAt{0};
  int16_t waitStatus = 0;

 private:
  ControllerPeer& peer_;
};

// The switch is pressed during a move and held, then the controller falls
// silent and the operator gives the link up: the reset that ends the move
// after the alert sends its ESC and waits for it no longer than its reply
// time, and the link stays shown as lost.
TEST(HungControllerTest, AfterAHeldEmergencyStopTheResetEndsWithinTheEscReplyTime) {
  LinkBench bench(LinkWire::kPty);
  StartReadyLink(bench, 50);
  GivingUpAlert alert(bench.peer);
  InstallZarnAlertView(&alert);
  bench.peer.PressEmergencyStop(0, -1);                           // silent once released ENQs run out
  bench.peer.Inject({PeerFault::kEmergencyStop, -1, true, {0x00, 3}});  // held for three polls
  ZarnMachineThread machine(*bench.devices);
  std::atomic<int16_t> result{1};
  std::atomic<int64_t> endedAt{0};
  ASSERT_EQ(machine.StartJob([&] {
    int16_t st = 0;
    RunZarnCommand(ZarnCommand::kReferenceX, {7}, st);
    endedAt = ZarnTickCount();
    result = st;
    return st;
  }), 0);
  const int64_t bound = kEscReplyMs + kSlackMs;
  // The hold's polls and the silence take a few seconds of link time.
  ASSERT_TRUE(Eventually([&] { return alert.waitEndedAt != 0; }, static_cast<int>(bench.clock.RealMs(20000))));
  ASSERT_TRUE(machine.WaitUntilIdle(static_cast<int>(bench.clock.RealMs(bound) + 1000)))
      << "the reset waits for the watchdog";
  InstallZarnAlertView(&bench.alert);
  EXPECT_EQ(alert.shown, 1);
  EXPECT_EQ(alert.waitStatus, kZarnTimeout);
  const int64_t took = endedAt - alert.waitEndedAt;
  EXPECT_GE(took, kEscReplyMs) << bench.peer.Transcript();
  EXPECT_LE(took, bound);
  EXPECT_EQ(result, kZarnEmergencyStopped);
  EXPECT_EQ(gZarnConnected, 0);
  EXPECT_TRUE(ShowsTheLinkLost(bench.view)) << ::testing::PrintToString(bench.view.events);
  const std::vector<int> sent = HostBytes(bench.peer);
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back(), kZarnEsc) << bench.peer.Transcript();
}

// The same in a direct program run: the run ends with the time-out on the
// move's line, without the question whether to go on, after the ESC's reply
// time and one second for each of the run end's commands (outputs, relays,
// run flag) that no controller answers.
TEST(HungControllerRunTest, AStoppedRunEndsWithTheTimeoutOnTheMovesLine) {
  RunBench bench;
  bench.WriteControllerErrorFile();
  ASSERT_TRUE(bench.StartRun("table"));
  PeerConfig c = bench.peer.Config();
  c.motionMs = 3000;
  bench.peer.SetConfig(c);
  gZarnLinkWatchdogMs = kProgramWatchdogMs;
  bench.peer.Inject({PeerFault::kHang, 33});
  bench.WriteRecords({"36 line=1", "36 line=1", "1 line=2 mask=1 x=40000 feed=100", "99 line=3"});
  ZarnMachineThread machine(*bench.devices);
  std::atomic<int16_t> result{1};
  std::atomic<int64_t> endedAt{0};
  ASSERT_EQ(machine.StartJob([&] {
    int16_t err = 0;
    RunProgramListDirect(err);
    endedAt = ZarnTickCount();
    result = err;
    return err;
  }), 0);
  ASSERT_TRUE(Eventually([&] { return bench.peer.Commands().size() >= 3; }));  // 52, 245, the move
  std::this_thread::sleep_for(std::chrono::milliseconds(bench.clock.RealMs(1000)));
  const int64_t requestedAt = ZarnTickCount();
  RequestZarnStop(ZarnStopKind::kStop);
  const int64_t bound = 4 * kEscReplyMs + kSlackMs;
  ASSERT_TRUE(machine.WaitUntilIdle(static_cast<int>(bench.clock.RealMs(bound) + 1000)))
      << "the stop waits for the watchdog";
  TakeZarnStopRequest();
  EXPECT_LE(endedAt - requestedAt, bound);
  EXPECT_EQ(result, kZarnTimeout);
  EXPECT_EQ(gRunErrorLine, 2);
  EXPECT_EQ(gRunActive, 0);
  EXPECT_EQ(gZarnConnected, 0);
  EXPECT_TRUE(bench.question.asked.empty()) << ::testing::PrintToString(bench.question.asked);
  EXPECT_TRUE(ShowsTheLinkLost(bench.view)) << ::testing::PrintToString(bench.view.events);
}

// The rule under the run: a motion or spindle wait that gives up on a byte
// out of place stops its command first, and the link is in step for the next.
TEST(StrayByteWaitTest, TheWaitStopsItsCommandBeforeItGivesUp) {
  struct Case {
    const char* name;
    uint8_t command;
    std::vector<uint8_t> params;
    bool spindle;
    const char* escAnswer;  // what the controller answers to the ESC
  };
  for (const Case& k : {Case{"move", 56, {7}, false, "C> 20\n"},
                        Case{"spindle", 97, {1, 0, 0, 0x27, 0x10}, true, "C> 05\n"}}) {
    SCOPED_TRACE(k.name);
    LinkBench bench(LinkWire::kPty);
    StartReadyLink(bench, 3000);
    PeerFaultCase stray(PeerFault::kStrayByte, k.command, false, {0x41});
    stray.atMs = 200;
    bench.peer.Inject(stray);
    int16_t st = 0;
    SendZarnCommand(k.command, kZarnSyn, st, 1);
    for (uint8_t b : k.params)
      if (st == 0) SendZarnByte(b, st);
    if (st == 0) ExpectZarnByte(kZarnAck, st);
    ASSERT_EQ(st, 0);
    const int64_t start = ZarnTickCount();
    if (k.spindle)
      WaitZarnSpindleDone(st);
    else
      WaitZarnCommandDone(st);
    EXPECT_EQ(st, kZarnProtocolError);
    EXPECT_LT(ZarnTickCount() - start, 3000 * kLinkTimeScale) << "ended by the stray byte, not by the command";
    gZarnAbortRequested = 0;
    RunZarnCommand(ZarnCommand::kSetOutputs, {1}, st);
    EXPECT_EQ(st, 0);
    const std::string transcript = bench.peer.Transcript();
    EXPECT_NE(transcript.find(std::string(" 41\nH> 1B\n") + k.escAnswer), std::string::npos) << transcript;
    EXPECT_TRUE(bench.Violations().empty()) << ::testing::PrintToString(bench.Violations());
  }
}

// A byte out of place 0.8 s into a 3 s move of a direct program run: the run
// ends with 118 on the move's line, but the move is stopped first (ESC, and
// the controller's stop report), and the run's end (outputs, relays, the run
// flag) reaches a controller that no longer runs anything.
class StrayByteRunTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override { bench.WriteControllerErrorFile(); }
  void TearDown() override { TakeZarnStopRequest(); }
  RunBench bench;
};

TEST_P(StrayByteRunTest, TheMoveIsStoppedBeforeTheRunEnds) {
  ASSERT_TRUE(bench.StartRun(GetParam()));
  PeerConfig c = bench.peer.Config();
  c.motionMs = 3000;
  bench.peer.SetConfig(c);
  gZarnLinkWatchdogMs = kProgramWatchdogMs;  // a move without keep-alives runs on unwatched
  PeerFaultCase stray(PeerFault::kStrayByte, 33, false, {0x41});
  stray.atMs = 800;
  bench.peer.Inject(stray);
  // 300 mm: the move's own deadline lies far beyond the peer's 3 s.
  bench.WriteRecords({"36 line=1", "36 line=1", "1 line=2 mask=1 x=40000 feed=100", "99 line=3"});
  ZarnMachineThread machine(*bench.devices);
  std::atomic<int16_t> result{1};
  std::atomic<int64_t> startedAt{0}, endedAt{0};
  ASSERT_EQ(machine.StartJob([&] {
    startedAt = ZarnTickCount();
    int16_t err = 0;
    RunProgramListDirect(err);
    endedAt = ZarnTickCount();
    result = err;
    return err;
  }), 0);
  ASSERT_TRUE(machine.WaitUntilIdle(10000));
  EXPECT_EQ(result, kZarnProtocolError);
  EXPECT_EQ(gRunErrorLine, 2);
  EXPECT_EQ(gRunActive, 0);
  const std::string transcript = bench.peer.Transcript();
  EXPECT_NE(transcript.find(" 41\nH> 1B\nC> 20\n"), std::string::npos) << "stopped with ESC\n" << transcript;
  EXPECT_TRUE(bench.Violations().empty()) << ::testing::PrintToString(bench.Violations()) << "\n" << transcript;
  // The run's end still switched the outputs off (all bits set, or all
  // clear on the newest generation's inverted byte), after the stop.
  const std::vector<std::string> decoded = bench.Decoded();
  auto outputs = std::find_if(decoded.rbegin(), decoded.rend(),
                              [](const std::string& d) { return d.rfind("40 outputs=", 0) == 0; });
  ASSERT_NE(outputs, decoded.rend()) << ::testing::PrintToString(decoded);
  EXPECT_TRUE(*outputs == "40 outputs=255" || *outputs == "40 outputs=0") << *outputs;
  // Ended by the stop, not by the end of the move (15 s of link time).
  EXPECT_LT(endedAt - startedAt, 3000 * kLinkTimeScale);
}

INSTANTIATE_TEST_SUITE_P(Generations, StrayByteRunTest, ::testing::Values("table", "newest"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param) == "table" ? "Intermediate" : "Newest";
                         });

}  // namespace

