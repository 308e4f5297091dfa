// The link against a controller that stops answering, over a
// pseudo-terminal: every stop and every wait ends within its own bound on
// the link's clock (an ESC or a link check within the reply time of a byte,
// never the minute of the link watchdog), and the link is then given up and
// shown lost. Also two crossings of the stop with the controller: its
// keep-alive SYN on the line as the host's ESC leaves, and an echo corrupted
// on its way while the controller waits for the command's parameters.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <cstdlib>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>

#include "link_fixture.h"
#include "manual_host_fixture.h"
#include "machine/link/commands.h"
#include "machine/link/connection.h"
#include "machine/link/link_env.h"
#include "machine/link/protocol.h"
#include "machine/link/uploads.h"
#include "machine/machine_thread.h"
#include "machine/manual/jog.h"
#include "machine/manual/manual_dispatcher.h"
#include "machine/manual/manual_host.h"
#include "machine/manual/manual_state.h"
#include "machine/manual/open_manual.h"
#include "machine/run/din_state.h"
#include "machine/run/program_run.h"
#include "machine/run/run_state.h"
#include "machine/settings_names.h"
#include "machine/state.h"
#include "run_fixture.h"
#include "core/services/status_bar.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "support/test_ports.h"

namespace silent_controller {

constexpr int32_t kIntermediate = 0x0E17;
// The time the controller has to answer a byte.
constexpr int64_t kReplyMs = 1000;
// What a busy test machine may add to a bound, in link milliseconds.
constexpr int64_t kSlackMs = 3000;

// The jog key held until a moment of the link's clock.
class KeyHeldUntil final : public ZarnKeyStates {
 public:
  bool IsKeyDown(int) override { return ZarnTickCount() < releaseAt; }
  std::atomic<int64_t> releaseAt{0};
};

// One wait or stop of the link: what makes the controller fall silent, the
// action (from its start the time is taken, unless it says where the wait
// began), and the bound.
struct SilentCase {
  const char* name;
  std::function<void(LinkBench&)> silence;
  // Runs the action; returns its status and sets waitFrom to the link time
  // the bounded wait begins at.
  std::function<int16_t(LinkBench&, int64_t& waitFrom)> act;
  int64_t boundMs;    // the bound the wait has
  int64_t atLeastMs;  // a silence it must give its full time
  int16_t status;     // what the action ends with
  bool shown = true;  // the window shows the link lost (else only the state says so)
  bool lost = true;   // the link counts as lost
};

int16_t StartJog(int16_t& err) {
  const JogRow row = JogRowOf(37);
  gZarnJogKey = row.storedKey;
  gZarnJogSpeedLevel = 1;
  SendJogCommand(row, 1, err);
  return err;
}

// A reference run of X that the controller hangs in; 300 ms of link time
// in, the stop of this kind comes from another thread.
int16_t StopAMove(LinkBench& bench, ZarnStopKind kind, int64_t& from) {
  std::atomic<int64_t> requestedAt{0};
  std::thread stopper([&] {
    // The stop comes while the move runs on the silent controller: after the
    // move's command byte (56) is on the line, however long a busy machine
    // took to get there, and a little into the wait that follows.
    Eventually([&] { return bench.peer.Transcript().find("H> 38") != std::string::npos; }, 20000);
    std::this_thread::sleep_for(std::chrono::milliseconds(bench.clock.RealMs(300)));
    requestedAt = ZarnTickCount();
    RequestZarnStop(kind);
  });
  int16_t err = 0;
  RunZarnCommand(ZarnCommand::kReferenceX, {7}, err);
  stopper.join();
  from = requestedAt;
  return err;
}

std::vector<SilentCase> SilentCases() {
  auto hangAt = [](int command) { return [command](LinkBench& b) { b.peer.Inject({PeerFault::kHang, command}); }; };
  return {
      {"jog released: byte 39", hangAt(36),
       [](LinkBench&, int64_t& from) {
         KeyHeldUntil keys;
         keys.releaseAt = ZarnTickCount() + 300;
         InstallZarnKeyStates(&keys);
         const int16_t err = RunJogKey(37);
         InstallZarnKeyStates(nullptr);
         from = keys.releaseAt;
         return err;
       },
       kReplyMs, kReplyMs, kZarnTimeout},
      {"jog full stop: ESC", hangAt(36),
       [](LinkBench&, int64_t& from) {
         int16_t err = 0;
         if (StartJog(err)) return err;
         from = ZarnTickCount();
         JogFullStop(err);
         return err;
       },
       kReplyMs, kReplyMs, kZarnTimeout},
      {"stop key of a key the table does not know: ESC", [](LinkBench& b) { b.peer.Hang(); },
       [](LinkBench&, int64_t& from) {
         AtOnceHost host;
         ScopedPort<ManualControlHost> port(ManualControlHostPort(), &host);
         from = ZarnTickCount();
         int16_t key = 66;
         HandleManualControlCommand(key, 0, 0, 0);
         return int16_t{kZarnTimeout};  // the job's status goes to the host
       },
       kReplyMs, kReplyMs, kZarnTimeout},
      {"connection: ESC after the version query", [](LinkBench& b) { b.peer.Inject({PeerFault::kSilence, 27}); },
       [](LinkBench&, int64_t& from) {
         from = ZarnTickCount();
         ConnectZarnController();
         return gZarnConnected.load();
       },
       kReplyMs, kReplyMs, 0},
      {"handwheel set-up after a NAK: ENQ, then ESC",
       [](LinkBench& b) {
         b.peer.Inject({PeerFault::kNakThenSilence, 96});
         b.peer.Inject({PeerFault::kSilence, 27});
       },
       [](LinkBench&, int64_t& from) {
         from = ZarnTickCount();
         int16_t err = 0;
         UploadZarnHandwheelSetup(err);
         return err;
       },
       2 * kReplyMs, 2 * kReplyMs, kZarnTimeout},
      {"operator stop during a move: ESC", hangAt(56),
       [](LinkBench& b, int64_t& from) { return StopAMove(b, ZarnStopKind::kStop, from); },
       kReplyMs, kReplyMs, kZarnTimeout},
      {"emergency stop during a move: ESC", hangAt(56),
       [](LinkBench& b, int64_t& from) { return StopAMove(b, ZarnStopKind::kEmergency, from); },
       kReplyMs, kReplyMs, kZarnTimeout},
      {"homing stop during a move: ESC, ESC again", hangAt(56),
       [](LinkBench& b, int64_t& from) { return StopAMove(b, ZarnStopKind::kEscapeAbort, from); },
       2 * kReplyMs, 2 * kReplyMs, kZarnTimeout},
      {"motion end, no bound given: watchdog (3 s here), then ESC", hangAt(56),
       [](LinkBench&, int64_t& from) {
         // A move whose caller gives no bound may run long and silent: only
         // the watchdog ends its wait, and the stop's ESC follows.
         gZarnLinkWatchdogMs = 3000;
         from = ZarnTickCount();
         int16_t err = 0;
         RunZarnCommand(ZarnCommand::kReferenceX, {7}, err);
         return err;
       },
       3000 + kReplyMs, 3000 + kReplyMs, kZarnTimeout},
      {"link check of the idle loop: 39", [](LinkBench& b) { b.peer.Hang(); },
       [](LinkBench&, int64_t& from) {
         from = ZarnTickCount();
         return static_cast<int16_t>(CheckZarnLink() ? 0 : kZarnTimeout);
       },
       kReplyMs, kReplyMs, kZarnTimeout, false},
      {"echo of a command", [](LinkBench& b) { b.peer.Hang(); },
       [](LinkBench&, int64_t& from) {
         from = ZarnTickCount();
         int16_t err = 0;
         RunZarnCommand(ZarnCommand::kSetOutputs, {7}, err);
         return err;
       },
       kReplyMs, kReplyMs, kZarnTimeout, false, false},
  };
}

// Prints the table of the closing note: each wait, its bound and what it
// took on the link's clock.
void Note(const SilentCase& k, int64_t took) {
  std::printf("| %-62s | %5lld ms | %5lld ms |\n", k.name, static_cast<long long>(k.boundMs),
              static_cast<long long>(took));
}

TEST(SilentControllerTest, EachStopAndWaitEndsWithinItsBoundAndTheLinkIsShownLost) {
  for (const SilentCase& k : SilentCases()) {
    SCOPED_TRACE(k.name);
    LinkBench bench(LinkWire::kPty);
    StartReadyLink(bench);
    ResetManualControlState();
    gZarnConnected = -1;
    gZarnLinkUp = -1;
    gZarnManualActive = -1;
    k.silence(bench);
    int64_t from = 0;
    const int16_t status = k.act(bench, from);
    const int64_t took = ZarnTickCount() - from;
    Note(k, took);
    EXPECT_EQ(status, k.status);
    EXPECT_LE(took, k.boundMs + kSlackMs) << "waited for the watchdog";
    EXPECT_GE(took, k.atLeastMs) << "gave the controller less than its time";
    if (k.lost) {
      EXPECT_EQ(gZarnConnected, 0);
      EXPECT_EQ(gZarnLinkUp, 0);
    }
    if (k.shown) {
      EXPECT_TRUE(ShowsTheLinkLost(bench.view)) << ::testing::PrintToString(bench.view.events);
    }
    TakeZarnStopRequest();
  }
}

// Opening manual control against a controller that has gone silent: while
// the connection is made the status bar says to wait and how to stop it;
// the operator's stop ends it within the reply time of its ESC, with no
// "not ready" box and no second try at the other line speed, and the
// status bar has its texts back. Without a stop, the box comes after the
// tries at both speeds, each a second.
TEST(ConnectionStopTest, TheStatusBarSaysAConnectionIsMadeAndAStopEndsItWithoutABox) {
  for (const bool stop : {true, false}) {
    SCOPED_TRACE(stop ? "stopped" : "not stopped");
    LinkBench bench(LinkWire::kPty);
    StartReadyLink(bench);
    bench.peer.Hang();
    setenv("ZARN_SERIAL_DEVICE", bench.pty->SlavePath().c_str(), 1);
    SetStatusTitleAndPrompt("MESSEN", "Ersten Punkt wählen");
    ZarnMachineThread machine(*bench.devices);
    int opened = 0, ended = 0;
    const int64_t startedAt = ZarnTickCount();
    ASSERT_EQ(StartManualControl(machine, [&] { ++opened; }, [&] { ++ended; }), 0);
    EXPECT_EQ(bench.ui.panels[kPanelTitle], LoadResText(texts::kPleaseWait));
    EXPECT_EQ(bench.ui.panels[kPanelPrompt], LoadResText(texts::kCancelWithKeyOrClick));
    std::this_thread::sleep_for(std::chrono::milliseconds(bench.clock.RealMs(300)));
    const int64_t stoppedAt = ZarnTickCount();
    if (stop) machine.RequestStop();
    ASSERT_TRUE(machine.WaitUntilIdle(static_cast<int>(bench.clock.RealMs(4 * kReplyMs + kSlackMs))));
    const int64_t endedAt = ZarnTickCount();
    for (int i = 0; i < 20 && ended == 0; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    unsetenv("ZARN_SERIAL_DEVICE");
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(bench.ui.panels[kPanelTitle], "MESSEN");
    EXPECT_EQ(bench.ui.panels[kPanelPrompt], "Ersten Punkt wählen");
    EXPECT_EQ(gZarnConnected, 0);
    if (stop) {
      EXPECT_LE(endedAt - stoppedAt, kReplyMs + kSlackMs);
      EXPECT_FALSE(bench.view.Has("ShowMachineErrorBox(5, ZARN)")) << ::testing::PrintToString(bench.view.events);
      std::printf("| %-50s | %5lld ms | %5lld ms |\n", "stop during the connection: its ESC",
                  static_cast<long long>(kReplyMs), static_cast<long long>(endedAt - stoppedAt));
    } else {
      EXPECT_GE(endedAt - startedAt, 2 * kReplyMs) << "both line speeds tried";
      EXPECT_TRUE(bench.view.Has("ShowMachineErrorBox(5, ZARN)")) << ::testing::PrintToString(bench.view.events);
      std::printf("| %-50s | %5lld ms | %5lld ms |\n", "connection to a silent controller, both speeds",
                  static_cast<long long>(2 * kReplyMs), static_cast<long long>(endedAt - startedAt));
    }
    TakeZarnStopRequest();
  }
}

// The controller's keep-alive SYN on the line as the stop's ESC leaves: the
// controller takes the ESC for the keep-alive's answer and runs on, the host
// gets the SYN. The stop sends its ESC again and is done only when the
// controller has answered it: the motion has ended when the job does.
TEST(KeepAliveCrossingTest, AStopIsDoneOnlyWhenTheControllerHasAnsweredTheEsc) {
  struct Case {
    const char* name;
    ZarnStopKind kind;
    int16_t status;
  };
  for (const Case& k : {Case{"operator stop", ZarnStopKind::kStop, kZarnStopped},
                        Case{"emergency stop", ZarnStopKind::kEmergency, kZarnEmergencyStopped}}) {
    SCOPED_TRACE(k.name);
    LinkBench bench(LinkWire::kPty);
    StartReadyLink(bench, 5000);
    bench.peer.Inject({PeerFault::kKeepAliveCrossesEsc, 56});
    ZarnMachineThread machine(*bench.devices);
    std::atomic<int16_t> result{1};
    std::atomic<bool> stillRuns{true};
    ASSERT_EQ(machine.StartJob([&] {
      int16_t st = 0;
      RunZarnCommand(ZarnCommand::kReferenceX, {7}, st);
      stillRuns = bench.peer.MotionRunning();
      result = st;
      return st;
    }), 0);
    ASSERT_TRUE(Eventually([&] { return bench.peer.MotionRunning(); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(bench.clock.RealMs(300)));
    RequestZarnStop(k.kind);
    ASSERT_TRUE(machine.WaitUntilIdle(static_cast<int>(bench.clock.RealMs(kReplyMs * 3 + kSlackMs))));
    EXPECT_FALSE(stillRuns) << "reported stopped while the controller runs on\n" << bench.peer.Transcript();
    EXPECT_EQ(result, k.status);
    const std::string t = bench.peer.Transcript();
    EXPECT_NE(t.find("H> 1B\n-- ESC taken for the keep-alive's answer\nC> 16\nH> 1B\nC> 20"), std::string::npos)
        << t;
    EXPECT_NE(gZarnConnected, 0);
    EXPECT_TRUE(bench.Violations().empty()) << ::testing::PrintToString(bench.Violations());
    TakeZarnStopRequest();
  }
}

// An echo that reaches the host corrupted while the controller took the
// command and waits for its parameters: the host stops the command (ESC)
// and resynchronises (DC1) before anything else goes out, so none of its
// bytes are read as the parameters; the command fails with 118 and the link
// is in step for the next one.
TEST(CorruptedEchoTest, TheCommandIsStoppedAndTheLinkResynchronisedBeforeAnythingElse) {
  struct Case {
    const char* name;
    int32_t flags;
    ZarnCommand command;  // an echoed command, a motion block
    uint8_t byte;
  };
  for (const Case& k : {Case{"echoed, older", kIntermediate, ZarnCommand::kSetOutputs, 40},
                        Case{"echoed, newest", 0x3E83, ZarnCommand::kSetOutputs, 40},
                        Case{"motion block, older", kIntermediate, ZarnCommand::kReferenceX, 56},
                        Case{"motion block, newest", 0x3E83, ZarnCommand::kReferenceX, 56}}) {
    SCOPED_TRACE(k.name);
    LinkBench bench(LinkWire::kPty);
    StartReadyLink(bench);
    PeerConfig c = bench.peer.Config();
    c.flags = k.flags;
    bench.peer.SetConfig(c);
    bench.Assume(k.flags);
    bench.peer.Inject({PeerFault::kCorruptedEcho, k.byte, false, {0x41}});
    int16_t st = 0;
    RunZarnCommand(k.command, {7}, st);
    EXPECT_EQ(st, kZarnProtocolError);
    gZarnAbortRequested = 0;
    RunZarnCommand(ZarnCommand::kSetOutputs, {3}, st);
    EXPECT_EQ(st, 0) << "the link is in step";
    ASSERT_TRUE(bench.peer.WaitIdle());
    char start[48];
    std::snprintf(start, sizeof start, "H> %02X\nC> 41\nH> 1B\nC> 05\nH> 11\nC> 06 05\n", k.byte);
    EXPECT_NE(bench.peer.Transcript().find(start), std::string::npos) << bench.peer.Transcript();
    EXPECT_TRUE(bench.Violations().empty()) << ::testing::PrintToString(bench.Violations());
  }
}

// The case as it was measured: a direct run whose move gets 0x41 for its
// echo ends with 118 on the move's line, and the run's end (outputs,
// relays, run flag) reaches a controller that no longer waits for the
// move's parameters.
TEST(CorruptedEchoTest, ADirectRunEndsWithoutFeedingTheMovesParameters) {
  RunBench bench;
  bench.WriteControllerErrorFile();
  ASSERT_TRUE(bench.StartRun("table"));
  bench.peer.Inject({PeerFault::kCorruptedEcho, 33, false, {0x41}});
  bench.WriteRecords({"36 line=1", "36 line=1", "1 line=2 mask=1 x=40000 feed=100", "99 line=3"});
  int16_t err = 0;
  RunProgramListDirect(err);
  EXPECT_EQ(err, kZarnProtocolError);
  EXPECT_EQ(gRunErrorLine, 2);
  ASSERT_TRUE(bench.peer.WaitIdle());
  const std::string t = bench.peer.Transcript();
  EXPECT_NE(t.find("H> 21\nC> 41\nH> 1B\nC> 05\nH> 11\nC> 06 05\n"), std::string::npos) << t;
  EXPECT_TRUE(bench.Violations().empty()) << ::testing::PrintToString(bench.Violations()) << "\n" << t;
  const std::vector<std::string> decoded = bench.Decoded();
  EXPECT_TRUE(std::any_of(decoded.begin(), decoded.end(),
                          [](const std::string& d) { return d.rfind("40 outputs=", 0) == 0; }))
      << ::testing::PrintToString(decoded);
  TakeZarnStopRequest();
}

}  // namespace silent_controller
