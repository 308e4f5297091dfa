// The controller simulator's machine against the real move and jog code:
// motions at their feed, a stop in the middle of one, the end switches at
// the travels for moves and jogs, arcs that move the axes, reference runs
// that take their time; and the simulator program itself over its
// pseudo-terminal, found through its link as the port list finds it,
// taking the host's position as a controller just switched on, and
// playing its emergency stop.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "core/path_helpers.h"
#include "core/paths_state.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "machine/cycles/arc_output.h"
#include "machine/cycles/move_output.h"
#include "machine/cycles/sync_move.h"
#include "machine/link/commands.h"
#include "machine/link/connection.h"
#include "machine/link/function_state.h"
#include "machine/link/link_env.h"
#include "machine/link/outputs.h"
#include "machine/link/protocol.h"
#include "machine/link/reference.h"
#include "machine/link/reports.h"
#include "machine/manual/jog.h"
#include "machine/manual/manual_state.h"
#include "machine/manual/open_manual.h"
#include "machine/manual/mdi_executor.h"
#include "core/mode_state.h"
#include "machine/operator_question.h"
#include "machine/ports.h"
#include "machine/settings_names.h"
#include "machine/spool/spool_moves.h"
#include "machine/spool/spool_stream.h"
#include "machine/state.h"
#include "move_fixture.h"
#include "run_fixture.h"
#include "machine/run/din_state.h"
#include "machine/run/program_run.h"
#include "machine/run/run_state.h"
#include "core/stores/store_state.h"
#include "platform/ini_file.h"
#include "platform_qt/qt_serial_devices.h"
#include "startup/settings/settings_files.h"
#include "startup/state.h"
#include "support/test_ports.h"
#include "support/build_paths.h"
#include "support/simulator_process.h"
#include "support/simulator_trace.h"

namespace {

using Clock = std::chrono::steady_clock;

int64_t MsSince(Clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t).count();
}

// The move machine of the move tests (0.5 hundredths of a millimetre per
// step, the feed 20 mm/s: 4,000 steps a second) with the simulator's
// behaviour: X ends at 30,000 steps, inside the program's own travel.
class SimMachine : public ::testing::Test {
 protected:
  // The simulator's side of the peer: moves take their step rate's time
  // times timeScale (1: real time).
  static PeerConfig Simulator(double timeScale) {
    PeerConfig c;
    c.feedTimeScale = timeScale;
    c.travelEnd = {30000, 30000, 8000, -1};
    // Keep-alives within the link's watchdog (3 s on the bench's clock,
    // which runs ten times faster), as the simulator sends them.
    c.keepAliveMs = 50;
    return c;
  }
  MoveBench bench{LinkWire::kChannel};
};

TEST_F(SimMachine, AMoveTakesTheTimeOfItsFeedAndEndsAtItsTarget) {
  bench.StartAs(kMoveTable, kMoveHome, Simulator(1));
  const auto start = Clock::now();
  int16_t err = 0;
  StreamZarnMove(1, 1, 1, 1000, 0, 0, 0, err);  // 10 mm: 2,000 steps at 4,000 a second
  const int64_t took = MsSince(start);
  EXPECT_EQ(err, 0);
  EXPECT_GE(took, 450) << "the move took no time";
  EXPECT_EQ(bench.peer.Position()[0], 22000);
  EXPECT_EQ(gZarnMachinePos[0], 11000);
  // A rapid move at its own rate, the axes at their targets as well.
  StreamZarnMove(3, 1, 0, -1000, 500, 0, 0, err);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(bench.peer.Position()[0], 20000);
  EXPECT_EQ(bench.peer.Position()[1], 21000);
}

TEST_F(SimMachine, AMoveStoppedInTheMiddleReportsWhereTheAxesAre) {
  bench.StartAs(kMoveTable, kMoveHome, Simulator(1));
  // The stop comes 425 ms into the move as the peer runs it, not after this
  // line: on a loaded machine the move may start late. It falls between two
  // of the peer's keep-alives (every 50 ms): an ESC sent as a keep-alive SYN
  // comes the other way is read by the peer as the keep-alive's answer.
  std::thread stopper([this] {
    const auto limit = Clock::now() + std::chrono::seconds(10);
    while (!bench.peer.MotionRunning() && Clock::now() < limit)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    std::this_thread::sleep_for(std::chrono::milliseconds(425));
    RequestZarnStop(ZarnStopKind::kStop);
  });
  int16_t err = 0;
  StreamZarnMove(1, 1, 1, 4000, 0, 0, 0, err);  // 40 mm: two seconds
  stopper.join();
  EXPECT_EQ(err, -32768);
  const int32_t x = bench.peer.Position()[0];
  EXPECT_GT(x, 20000);
  EXPECT_LT(x, 28000);
  // Two steps a hundredth: an odd step count lies half-way and rounds up.
  EXPECT_EQ(gZarnMachinePos[0], (x + 1) / 2) << "the host holds the position the stop reported";
  EXPECT_TRUE(bench.Violations().empty()) << ::testing::PrintToString(bench.Violations());
}

TEST_F(SimMachine, AMoveOverATravelEndStopsAtItsSwitch) {
  struct Row {
    const char* what;
    int32_t machineX;  // steps, where the machine really is (the program: 20,000)
    int32_t distance;  // hundredths of a millimetre on X
    int32_t stopsAt;   // steps
  };
  // The switch at 0 is met by a machine that is not where the program
  // thinks, as before its reference run.
  const Row rows[] = {{"past the far end", 20000, 10000, 30000}, {"past the switch at 0", 5000, -7500, 0}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    bench.StartAs(kMoveTable, kMoveHome, Simulator(0.01));
    PeerConfig c = bench.peer.Config();
    c.position[0] = r.machineX;
    bench.peer.SetConfig(c);
    int16_t err = 0;
    StreamZarnMove(1, 1, 1, r.distance, 0, 0, 0, err);
    EXPECT_EQ(err, 13) << "the X limit switch";
    EXPECT_EQ(bench.peer.Position()[0], r.stopsAt);
    EXPECT_EQ(gZarnMachinePos[0], r.stopsAt / 2);
    EXPECT_TRUE(bench.Violations().empty()) << ::testing::PrintToString(bench.Violations());
  }
}

// The newest generation names the switch in its status block: the end
// switch at 0 is "minus", the one at the far end "plus", never a step loss
// (a machine that is not where the program thinks, as after the
// simulator's restart, meets its end switch on the way to the reference).
TEST_F(SimMachine, ANewestGenerationMoveOverATravelEndNamesItsSwitch) {
  struct Row {
    const char* what;
    int32_t machineX;  // steps, where the machine really is (the program: 20,000)
    int32_t distance;  // hundredths of a millimetre on X
    int32_t stopsAt;   // steps
    const char* text;  // the switch text of the stop (line n of the error file is "En")
  };
  const Row rows[] = {{"past the far end", 20000, 10000, 30000, "E197\r\n"},
                      {"past the switch at 0", 5000, -7500, 0, "E192\r\n"}};
  bench.WriteControllerErrorFile();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    bench.StartAs(kMoveNewest, kMoveHome, Simulator(0.01));
    PeerConfig c = bench.peer.Config();
    c.position[0] = r.machineX;
    bench.peer.SetConfig(c);
    int16_t err = 0;
    StreamZarnMove(1, 1, 1, r.distance, 0, 0, 0, err);
    EXPECT_EQ(err, 181) << "the stop report of the newest generation";
    EXPECT_EQ(bench.peer.Position()[0], r.stopsAt);
    EXPECT_EQ(BuildZarnSwitchStatusText(), r.text);
    EXPECT_TRUE(bench.Violations().empty()) << ::testing::PrintToString(bench.Violations());
  }
}

// The X key held: the jog runs at the speed the window shows until the
// switch at 0, where the axis stays; the key's release gets the switch's
// report.
class HeldKey final : public ZarnKeyStates {
 public:
  bool IsKeyDown(int key) override {
    if (key != 37) return false;
    const Clock::time_point now = Clock::now();
    // Held for its time from when the peer's axis runs: on a busy machine
    // the jog may start late, and a hold counted from the test's line could
    // end before the axis had its time.
    if (peer && !jogSeen && peer->Jogging()) {
      jogSeen = true;
      until = now + hold;
    }
    return now < until;
  }
  // Held for this long once the peer jogs; at most the limit without a jog.
  void HoldWhileJogging(ControllerPeer& p, std::chrono::milliseconds time) {
    peer = &p;
    hold = time;
    jogSeen = false;
    until = Clock::now() + std::chrono::seconds(20);
  }
  Clock::time_point until;

 private:
  ControllerPeer* peer = nullptr;
  std::chrono::milliseconds hold{0};
  bool jogSeen = false;
};

// The jog's speed as the peer took it ("jog 36 speed=40 dir=255").
int JoggedSpeed(ControllerPeer& peer) {
  const std::vector<std::string> log = peer.JogLog();
  int speed = 0;
  if (log.empty() || std::sscanf(log.front().c_str(), "jog %*d speed=%d", &speed) != 1) return 0;
  return speed;
}

TEST_F(SimMachine, AJogRunsAtItsShownSpeedAndStopsAtTheEndSwitch) {
  HeldKey keys;
  InstallZarnKeyStates(&keys);
  gJogStepIndex = 0;
  // Held half a second: ten steps a second per unit of the speed, as the
  // window shows it, in real time.
  bench.StartAs(kMoveTable, kMoveHome, Simulator(1));
  keys.HoldWhileJogging(bench.peer, std::chrono::milliseconds(500));
  EXPECT_EQ(RunJogKey(37), 0);
  const int speed = JoggedSpeed(bench.peer);
  ASSERT_GT(speed, 0);
  const double moved = 20000 - bench.peer.Position()[0];
  const double expected = 10.0 * speed * bench.peer.LastJogMs() / 1000;
  EXPECT_GT(moved, expected * 0.7);
  EXPECT_LT(moved, expected * 1.3 + 20);

  // From 20 steps before the switch at 0: the axis stays there and the
  // key's release gets the switch's report, whether the controller holds it
  // for the release or sends it as the switch is met (as the simulator
  // does), when the release crosses it.
  for (bool atOnce : {false, true}) {
    SCOPED_TRACE(atOnce ? "reported at once" : "reported at the release");
    bench.peer.ClearLogs();
    PeerConfig c = Simulator(1);
    c.jogSwitchReportsAtOnce = atOnce;
    bench.StartAs(kMoveTable, {10, 10000, 2000, 0, 0}, c);
    keys.HoldWhileJogging(bench.peer, std::chrono::milliseconds(500));
    EXPECT_EQ(RunJogKey(37), 13);
    EXPECT_EQ(bench.peer.Position()[0], 0);
    EXPECT_EQ(gZarnMachinePos[0], 0);
    const std::vector<std::string> log = bench.peer.JogLog();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), atOnce ? "jog end switch" : "jog end 39");
    EXPECT_TRUE(bench.Violations().empty()) << ::testing::PrintToString(bench.Violations());
  }
  InstallZarnKeyStates(nullptr);
}

// A jog key let go where no window of the program saw its release (the
// window closed, the focus given to another program): the keyboard, or the
// mouse for a jog button held with it, says it is up, and the jog ends as at
// its release (39, the axis where it stopped), not at the end switch.
TEST_F(SimMachine, AJogWhoseReleaseNoWindowSawEndsAsAtItsRelease) {
  for (const bool mouse : {false, true}) {
    SCOPED_TRACE(mouse ? "its button held with the mouse" : "its key held");
    SettableInputDevices& inputs = DefaultTestPorts().inputs;
    const int vk = mouse ? 1 : 37;
    ZarnKeySnapshot keys;
    keys.SetKey(37, true, mouse ? ZarnKeySnapshot::By::kMouse : ZarnKeySnapshot::By::kKeyboard);
    InstallZarnKeyStates(&keys);
    inputs.Set(vk, DeviceHold::kDown);
    gJogStepIndex = 0;
    bench.peer.ClearLogs();
    bench.StartAs(kMoveTable, kMoveHome, Simulator(1));
    std::atomic<bool> ended{false};
    Clock::time_point letGo{};
    std::thread hand([&] {
      const auto limit = Clock::now() + std::chrono::seconds(10);
      while (!bench.peer.Jogging() && Clock::now() < limit) std::this_thread::sleep_for(std::chrono::milliseconds(5));
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      letGo = Clock::now();
      inputs.Set(vk, DeviceHold::kUp);
      // A hold that never ends would run the axis to its switch: the mark
      // itself is let go after 5 s, so the test ends either way.
      for (int i = 0; i < 100 && !ended; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
      keys.SetKey(37, false);
    });
    const int16_t err = RunJogKey(37);
    const auto end = Clock::now();
    ended = true;
    hand.join();
    EXPECT_EQ(err, 0);
    const std::vector<std::string> log = bench.peer.JogLog();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "jog end 39");
    // The jog loop looks every 10 ms; 2 s leaves room for a loaded machine.
    EXPECT_LT(end - letGo, std::chrono::seconds(2));
    inputs.Set(vk, DeviceHold::kUnknown);
    InstallZarnKeyStates(nullptr);
  }
}

// Where a continuous jog stopped is shown as soon as it ends, whichever way
// it ends (the key let go: 39; the full stop: ESC), on either generation: the
// window's fields and the machine position are the controller's, so the
// next step starts from there.
TEST_F(SimMachine, TheEndOfAJogShowsWhereTheAxisStopped) {
  HeldKey keys;
  InstallZarnKeyStates(&keys);
  gJogStepIndex = 0;
  struct Case {
    const char* name;
    int32_t flags;
    bool fullStop;
  };
  for (const Case& k : {Case{"let go, table", kMoveTable, false}, Case{"let go, newest", 0x3E83, false},
                        Case{"full stop, table", kMoveTable, true}}) {
    SCOPED_TRACE(k.name);
    bench.peer.ClearLogs();
    bench.StartAs(k.flags, kMoveHome, Simulator(1));
    bench.view.texts.clear();
    int16_t err = 0;
    if (k.fullStop) {
      const JogRow row = JogRowOf(37);
      gZarnJogKey = row.storedKey;
      SendJogCommand(row, 1, err);
      ASSERT_EQ(err, 0);
      std::this_thread::sleep_for(std::chrono::milliseconds(400));
      JogFullStop(err);
    } else {
      keys.until = Clock::now() + std::chrono::milliseconds(400);
      err = RunJogKey(37);
    }
    EXPECT_EQ(err, 0);
    const int32_t steps = bench.peer.Position()[0];
    ASSERT_LT(steps, 20000) << "the axis moved";
    // 0.5 hundredths of a millimetre per step, an odd step rounded half up.
    const int32_t hundredths = (steps + 1) / 2;
    EXPECT_EQ(gZarnMachinePos[0], hundredths);
    char shown[32];
    std::snprintf(shown, sizeof shown, "%.2f", (hundredths - gWorkZeroX) / 100.0);
    EXPECT_EQ(bench.view.texts["lblXKoord"], shown);
    EXPECT_TRUE(bench.Violations().empty()) << ::testing::PrintToString(bench.Violations());
  }
  InstallZarnKeyStates(nullptr);
}

// Every fault the simulator plays, at the end of a jog (the answer to the
// 39 of the key let go), on both generations: the position kept afterwards
// is where the controller stands, or, where it can no longer answer, the
// last one it reported; never where the jog began.
TEST_F(SimMachine, AFaultAtAJogsEndKeepsWhereTheControllerStands) {
  HeldKey keys;
  InstallZarnKeyStates(&keys);
  for (const NamedPeerFault& f : NamedPeerFaults()) {
    for (const int32_t flags : {kMoveTable, int32_t{0x3E83}}) {
      SCOPED_TRACE(std::string(f.name) + (flags == kMoveTable ? ", older generation" : ", newest generation"));
      gJogStepIndex = 0;
      bench.peer.ClearLogs();
      bench.StartAs(flags, kMoveHome, Simulator(1));
      PeerConfig config = bench.peer.Config();
      config.reportOnLinkCheck = true;
      bench.peer.SetConfig(config);
      bench.peer.Inject({f.fault, -1, true, f.bytes});
      const std::array<int32_t, 5> start = gZarnMachinePos;
      const uint32_t reports = gZarnPositionReportsRead;
      keys.until = Clock::now() + std::chrono::milliseconds(400);
      RunJogKey(37);
      const int32_t steps = bench.peer.Position()[0];
      if (gZarnConnected == 0 && gZarnPositionReportsRead == reports) {
        EXPECT_EQ(gZarnMachinePos, start) << "a position the controller never reported";
      } else {
        ASSERT_LT(steps, 20000) << "the axis did not move";
        EXPECT_EQ(gZarnMachinePos[0], (steps + 1) / 2) << "the host keeps a position the controller is not at\n"
                                                     << bench.peer.Transcript();
      }
      TakeZarnStopRequest();
      gZarnAbortRequested = 0;
    }
  }
  InstallZarnKeyStates(nullptr);
}

TEST_F(SimMachine, AnArcStepsTheAxesAlongItsCircle) {
  bench.StartAs(kMoveTable, kMoveHome, Simulator(1));
  // A quarter circle of radius 10 steps counter-clockwise in X/Y from the
  // circle's point at 0 degrees: X goes back 10 steps, Y on 10 steps.
  int16_t err = 0;
  StreamZarnPathBuffered(1, 18, 18, 0, 10, 10, 9, 14, err);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(bench.peer.Position()[0], 19990);
  EXPECT_EQ(bench.peer.Position()[1], 20010);
  EXPECT_EQ(gZarnMachinePos[1], 10005);
}

// The simulator's switch at 0 closes only a margin beyond machine 0 (its
// differential travel), so that a motion the host ends at 0 from a
// position it knows to the hundredth, a step beyond it, is clear of the
// switch, whatever the motion: a straight move, an arc, a step jog. One
// that goes on past the margin meets the switch there; a held jog, which
// ends only at its release, runs to the margin and stands at the switch.
TEST_F(SimMachine, AMotionEndingAStepBeyondZeroIsClearOfTheSwitchAndOnePastTheMarginIsNot) {
  constexpr int32_t kMargin = 4;  // steps
  enum class Motion { kStraight, kArc, kStepJog, kHeldJog };
  struct Row {
    const char* what;
    Motion motion;
    int32_t machineX;  // steps, where the axis stands
    int16_t err;       // 0, or 13: the X limit switch
    int32_t endsAt;    // steps
  };
  const Row rows[] = {
      {"a straight move a step beyond 0", Motion::kStraight, 1001, 0, -1},
      {"a straight move past the margin", Motion::kStraight, 995, 13, -kMargin},
      // The quarter circle takes X back 10 steps.
      {"an arc a step beyond 0", Motion::kArc, 9, 0, -1},
      {"an arc past the margin", Motion::kArc, 5, 13, -kMargin},
      // The step jog of 5 hundredths: 10 steps.
      {"a step jog a step beyond 0", Motion::kStepJog, 9, 0, -1},
      {"a step jog past the margin", Motion::kStepJog, 5, 13, -kMargin},
      {"a held jog", Motion::kHeldJog, 20, 13, -kMargin},
  };
  HeldKey keys;
  InstallZarnKeyStates(&keys);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    PeerConfig c = Simulator(0.01);
    c.switchBeyondZero = kMargin;
    bench.StartAs(kMoveTable, kMoveHome, c);
    c = bench.peer.Config();
    c.position[0] = r.machineX;
    bench.peer.SetConfig(c);
    int16_t err = 0;
    switch (r.motion) {
      case Motion::kStraight:
        StreamZarnMove(1, 1, 1, -501, 0, 0, 0, err);  // 1,002 steps back
        break;
      case Motion::kArc:
        StreamZarnPathBuffered(1, 18, 18, 0, 10, 10, 9, 14, err);
        break;
      case Motion::kStepJog:
        gJogStepIndex = 1;
        gJogSteps[1] = 5;
        err = RunJogKey(37);
        gJogStepIndex = 0;
        break;
      case Motion::kHeldJog:
        keys.HoldWhileJogging(bench.peer, std::chrono::milliseconds(500));
        err = RunJogKey(37);
        break;
    }
    EXPECT_EQ(err, r.err);
    EXPECT_EQ(bench.peer.Position()[0], r.endsAt);
    EXPECT_TRUE(bench.Violations().empty()) << ::testing::PrintToString(bench.Violations());
  }
  InstallZarnKeyStates(nullptr);
}

TEST_F(SimMachine, AReferenceRunTakesItsTimeToTheSwitch) {
  bench.StartAs(kMoveTable, {200, 10000, 2000, 0, 0}, Simulator(1));  // 400 steps from the switch
  const auto start = Clock::now();
  int16_t err = 0;
  RunZarnCommand(ZarnCommand::kReferenceX, {100}, err);  // 1,000 steps a second
  EXPECT_EQ(err, 0);
  EXPECT_GE(MsSince(start), 350);
  EXPECT_EQ(bench.peer.Position()[0], 0);
}

// On the newest generation the run's speed goes as a divider of the step
// clock: X at the first start's feeds runs 64 steps a tenth of a second, and
// the run takes that time (it took 64 times longer when the simulator read
// the divider on the jogs' pulse clock, minutes for a few millimetres).
TEST_F(SimMachine, ANewestGenerationReferenceRunTakesTheTimeOfItsSpeed) {
  bench.StartAs(kMoveNewest, {4000, 10000, 2000, 0, 0}, Simulator(0.1));
  gMoveStartFeed = 80;
  gSpeedFactorAll = 80;
  const auto start = Clock::now();
  int16_t err = 0;
  RunZarnReferenceRun(1, err);  // X alone: 4,000 steps at 640 a second
  EXPECT_EQ(err, 0);
  EXPECT_GE(MsSince(start), 500);
  EXPECT_LT(MsSince(start), 3000);
  EXPECT_EQ(bench.peer.Position()[0], 0);
}

// The program as a user starts it: it prints its terminal and its link, the
// port list finds the link while it runs, the program connects and moves
// through it, and a stop removes the link.
TEST(ControllerSimProgram, ServesItsTerminalThroughItsLinkUntilStopped) {
  TestFolders folders;
  const std::string runtime = folders.root() + "/run";
  std::filesystem::create_directories(runtime);
  const char* saved = std::getenv("XDG_RUNTIME_DIR");
  const std::string keep = saved ? saved : "";
  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  const std::string link = runtime + "/talvo75-controller-sim";

  int out[2];
  ASSERT_EQ(pipe(out), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    execl(TestControllerSimBinary(), TestControllerSimBinary(), "--time-scale", "0.01", "--steps-per-mm", "200", "--quiet",
          static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out[1]);
  FILE* lines = fdopen(out[0], "r");
  char line[512];
  ASSERT_NE(fgets(line, sizeof line, lines), nullptr);
  const std::string first = line;
  EXPECT_EQ(first.rfind("Simulierte Steuerung auf /dev/pts/", 0), 0u) << first;
  ASSERT_NE(fgets(line, sizeof line, lines), nullptr);
  EXPECT_EQ(std::string(line), "Verknüpfung: " + link + "\n");

  {
    MoveBench bench{LinkWire::kChannel};
    SetUpMoveMachine(0x3E83);
    QtZarnSerialPort port;
    FakeHidBackend hid;
    ZarnLinkDevices devices(SteadyLinkClock(), port, hid);
    QtSerialDeviceLister lister;
    ScopedPort<SerialDeviceLister> scope(SerialDeviceListerPort(), &lister);
    RefreshZarnPortDevices();
    const auto ports = ZarnPortDevices();
    const auto com = std::find(ports.begin(), ports.end(), link);
    ASSERT_NE(com, ports.end()) << "the link is no port";
    gSerialPort = static_cast<int16_t>(com - ports.begin() + 1);
    // The position the program keeps, which the simulator takes at connection.
    gZarnMachinePos = {1000, 2000, 300, 0, 0};
    EXPECT_EQ(ConnectForManualControl(), -1);
    // The newest generation unless told otherwise: it cuts threads, as the
    // turned example needs.
    EXPECT_EQ(gZarnFeatureFlags, 0x3E83);
    int16_t err = 0;
    StreamZarnMove(1, 1, 1, 500, 0, 0, 0, err);  // from 10 mm, 5 mm on
    EXPECT_EQ(err, 0);
    EXPECT_EQ(gZarnMachinePos[0], 1500);
    port.Close();
  }

  kill(child, SIGTERM);
  int status = 0;
  waitpid(child, &status, 0);
  fclose(lines);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(link)));
  EXPECT_EQ(RunningControllerSimulator(link), "");
  if (saved) setenv("XDG_RUNTIME_DIR", keep.c_str(), 1);
  else unsetenv("XDG_RUNTIME_DIR");
}


// The simulator's counters as it prints them, from hundredths of a millimetre.
std::string PrintedPosition(int32_t x, int32_t y, int32_t z) {
  // Whole hundredths, so the test's own locale plays no part.
  auto mm = [](int32_t v) {
    char text[32];
    std::snprintf(text, sizeof text, "%d.%02d", v / 100, v % 100);
    return std::string(text);
  };
  return "Position X " + mm(x) + "  Y " + mm(y) + "  Z " + mm(z) + " mm\n";
}

// Started, the simulator is a controller just switched on: its first
// handshake reports the restart, and the host gives it the position it
// keeps (TablePos), which its counters take; so after it is started again.
// Its end switches stay at the ends of its travel (210 mm on X).
TEST(ControllerSimProgram, ItsCountersTakeTheHostsPositionAtEachStart) {
  TestFolders folders;
  MoveBench bench{LinkWire::kChannel};
  SetUpMoveMachine(kMoveNewest);
  // The host's stored position: 123.45, 67.89 and 43.21 mm; the simulator
  // starts at 10, 20 and 3 mm.
  gStartup.tablePosition = {12345, 6789, 4321, 0, 0};
  auto connect = [](const std::string& device, QtZarnSerialPort& port) {
    EXPECT_FALSE(device.empty());
    port.SetCommPort(device);
    if (!port.Open()) return false;
    ConnectZarnController();
    return gZarnConnected == -1;
  };
  FakeHidBackend hid;
  {
    SimulatorProcess sim({"--time-scale", "0.01", "--steps-per-mm", "200", "--no-link"});
    QtZarnSerialPort port;
    ZarnLinkDevices devices(SteadyLinkClock(), port, hid);
    const std::string device = sim.Device();
    EXPECT_EQ(sim.PositionUntil(PrintedPosition(1000, 2000, 300)), PrintedPosition(1000, 2000, 300));
    ASSERT_TRUE(connect(device, port));
    EXPECT_EQ(sim.PositionUntil(PrintedPosition(12345, 6789, 4321)), PrintedPosition(12345, 6789, 4321));
    // A move runs from there: the window's position and the counters agree.
    gZarnAbortRequested = 0;
    int16_t err = 0;
    StreamZarnMove(1, 1, 1, 500, 0, 0, 0, err);
    EXPECT_EQ(err, 0);
    EXPECT_EQ(gZarnMachinePos[0], 12845);
    EXPECT_EQ(sim.PositionUntil(PrintedPosition(12845, 6789, 4321)), PrintedPosition(12845, 6789, 4321));
    port.Close();
    EXPECT_EQ(sim.Stop(), 0);
  }
  EXPECT_EQ(gStartup.tablePosition, (std::array<int32_t, 5>{12845, 6789, 4321, 0, 0}));
  {
    // Started again: the host's last position, not the simulator's start.
    SimulatorProcess sim({"--time-scale", "0.01", "--steps-per-mm", "200", "--no-link"});
    QtZarnSerialPort port;
    ZarnLinkDevices devices(SteadyLinkClock(), port, hid);
    ASSERT_TRUE(connect(sim.Device(), port));
    EXPECT_EQ(sim.PositionUntil(PrintedPosition(12845, 6789, 4321)), PrintedPosition(12845, 6789, 4321));
    // 100 mm on X meets the end switch at the travel's end, 210 mm.
    gZarnAbortRequested = 0;
    int16_t err = 0;
    StreamZarnMove(1, 1, 1, 10000, 0, 0, 0, err);
    EXPECT_EQ(err, 181) << "the stop report of the newest generation";
    EXPECT_EQ(gZarnMachinePos[0], 21000);
    EXPECT_EQ(sim.PositionUntil(PrintedPosition(21000, 6789, 4321)), PrintedPosition(21000, 6789, 4321));
    port.Close();
  }
}

// The simulator's emergency stop (--fault emergency-stop@end) as its
// generation, the newest, says it: the move's end brings the alert, which
// holds while the switch stays pressed and connects again once it is
// released; the move ends as stopped by the switch.
// The simulator's emergency stop (--fault emergency-stop@end) as its
// generation, the newest, says it: the move's end brings the alert, which
// holds while the switch stays pressed and connects again once it is
// released; the move ends as stopped by the switch.
TEST(ControllerSimProgram, ItsEmergencyStopShowsTheAlertUntilTheSwitchIsReleased) {
  TestFolders folders;
  SimulatorProcess sim({"--time-scale", "0.01", "--no-link", "--quiet", "--fault", "emergency-stop@end"});
  const std::string first = sim.Line();
  const size_t at = first.find("/dev/pts/");
  ASSERT_NE(at, std::string::npos) << first;
  std::string device = first.substr(at);
  while (!device.empty() && (device.back() == '\n' || device.back() == '\r')) device.pop_back();

  {
    MoveBench bench{LinkWire::kChannel};
    SetUpMoveMachine(0x3E83);
    QtZarnSerialPort port;
    FakeHidBackend hid;
    ZarnLinkDevices devices(SteadyLinkClock(), port, hid);
    port.SetCommPort(device);
    ASSERT_TRUE(port.Open());
    ConnectZarnController();
    EXPECT_EQ(gZarnFeatureFlags, 0x3E83);
    gZarnConnected = -1;
    gZarnAbortRequested = 0;
    int16_t err = 0;
    StreamZarnMove(1, 1, 1, 500, 0, 0, 0, err);
    EXPECT_EQ(err, kZarnEmergencyStopped);
    ASSERT_EQ(bench.alert.captions.size(), 1u);
    EXPECT_EQ(bench.alert.captions[0],
              "\n" + LoadResText(texts::kEmergencyStopPressed) + "\n" + LoadResText(texts::kWaitingForSwitchOn));
    EXPECT_EQ(bench.alert.waitStatus, 0) << "the switch was released";
    EXPECT_EQ(gZarnConnected, -1) << "connected again";
    port.Close();
  }
  const int status = sim.Stop();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

}  // namespace

namespace {

// The simulator is the lathe of this edition: a typed move that runs into an
// end switch is reported as the end it ran to, the lathe's axis and its
// direction (the controller error file's lines 191 + axis for the minus
// ends, 196 + axis for the plus ends: "E194" Z minus, "E197" X plus). The
// program believes the axes far from the switches, as after a restart of
// the simulator under an open link: the controller meets the switch the
// program did not expect.
TEST(ControllerSimProgram, ALatheMoveIntoAnEndSwitchNamesTheEndItRanTo) {
  struct Row {
    const char* what;
    const char* block;
    const char* text;
  };
  const Row rows[] = {{"Z to its minus end", "G01 Z-100 F300", "E194\r\n"},
                      {"X (the diameter) to its plus end", "G01 X100 F300", "E197\r\n"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    TestFolders folders;
    SimulatorProcess sim({"--time-scale", "0.01", "--steps-per-mm", "200", "--no-link", "--quiet"});
    const std::string first = sim.Line();
    const size_t at = first.find("/dev/pts/");
    ASSERT_NE(at, std::string::npos) << first;
    std::string device = first.substr(at);
    while (!device.empty() && (device.back() == '\n' || device.back() == '\r')) device.pop_back();
    {
      MoveBench bench{LinkWire::kChannel};
      bench.WriteControllerErrorFile();
      SetUpMoveMachine(0x3E83);
      gMachineIsLathe = -1;
      QtZarnSerialPort port;
      FakeHidBackend hid;
      ZarnLinkDevices devices(SteadyLinkClock(), port, hid);
      port.SetCommPort(device);
      ASSERT_TRUE(port.Open());
      ConnectZarnController();
      gZarnConnected = -1;
      gZarnAbortRequested = 0;
      // The simulator stands at X 10 mm, Z 3 mm; the program believes 150
      // and 60 mm (two machine units a hundredth), and moves relative to
      // that.
      gZarnMachinePos[0] = 30000;
      gZarnMachinePos[2] = 12000;
      int16_t err = 0;
      ExecuteManualNcBlock("G91", err);
      ASSERT_EQ(err, 0);
      ExecuteManualNcBlock(r.block, err);
      EXPECT_EQ(err, 181) << "the controller's stop report";
      EXPECT_EQ(BuildZarnSwitchStatusText(), r.text);
      port.Close();
    }
    gMachineIsLathe = 0;
    gRelativeMode = 0;
    sim.Stop();
  }
}

// A block begun at Home, stopped and resumed, as its user meets it on the
// lathe: Home (G76) leaves both axes at their switches; the run's block moves
// the carriage off along the turning axis (the controller's X) and is
// stopped, "Programm abbrechen ?" is answered No, manual control's pause
// continues, and the carriage goes back at rapid to the block's start, the
// point it was homed at, to run the block again. The way back is the
// host's hundredths, rounded from the steps the stop left, so it ends up to
// a step beyond machine 0; the switch there must not stop it. Each stop
// leaves the axis at another step, an odd one in about half of them (two
// steps a hundredth), so the block is stopped and resumed several times.
TEST(ControllerSimProgram, ABlockBegunAtHomeResumedAfterAStopGoesBackWithoutMeetingTheSwitch) {
  TestFolders folders;
  SimulatorProcess sim({"--time-scale", "0.05", "--steps-per-mm", "200", "--no-link", "--quiet"});
  const std::string device = sim.Device();
  ASSERT_FALSE(device.empty()) << "the simulator printed no terminal";
  RunBench bench;
  bench.WriteControllerErrorFile();
  SetUpMoveMachine(kMoveNewest);
  gMachineIsLathe = -1;
  // A first start: the program keeps the carriage at the switches.
  gStartup.tablePosition = {0, 0, 0, 0, 0};
  gWorkZeroX = gWorkZeroY = gWorkZeroZ = 0;
  QtZarnSerialPort port;
  FakeHidBackend hid;
  ZarnLinkDevices devices(SteadyLinkClock(), port, hid);
  port.SetCommPort(device);
  ASSERT_TRUE(port.Open());
  ConnectZarnController();
  ASSERT_EQ(gZarnConnected, -1);
  gZarnAbortRequested = 0;
  int16_t err = 0;
  ExecuteManualNcBlock("G76", err);  // Home
  ASSERT_EQ(err, 0);
  ASSERT_EQ(gZarnMachinePos[0], 0);
  ASSERT_EQ(gZarnMachinePos[2], 0);

  // The block: 150 mm along the turning axis from Home at 3 mm/s, two and a
  // half seconds at the simulator's pace (twenty times the machine's): each
  // stop, 0.4 s after the block starts again, meets it under way, with
  // room for a loaded machine.
  bench.WriteRecords({"36 line=1", "36 line=1", "1 line=2 mask=1 x=15000 feed=30", "99 line=3"});
  gRunMainWindowMode = 2;
  gProgramFromDinText = -1;
  constexpr int kStops = 8;
  for (int i = 1; i < kStops; ++i) bench.question.answers.push_back(kAnswerNo);
  bench.question.answers.push_back(kAnswerYes);  // the last stop ends the run
  bench.AnswerPauses(std::vector<int16_t>(kStops - 1, 1));
  std::atomic<int> asked{0};
  bench.question.onAsk = [&] { ++asked; };
  std::atomic<bool> done{false};
  std::thread stopper([&] {
    for (int i = 0; i < kStops && !done; ++i) {
      // Once the last stop's pause has gone on, the block runs again (from
      // a little way back on a loaded machine: the stop may meet the way
      // back, which is a stop all the same).
      const auto limit = Clock::now() + std::chrono::seconds(30);
      while (!done && Clock::now() < limit && (asked < i || gProgramPaused != 0))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      std::this_thread::sleep_for(std::chrono::milliseconds(400));
      if (done) return;
      gZarnUserInterrupt = -1;
      RequestZarnStop(ZarnStopKind::kStop);
      while (!done && Clock::now() < limit && asked <= i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  });
  RunProgramListDirect(err);
  done = true;
  stopper.join();
  EXPECT_EQ(err, 0) << "the run ended at line " << gRunErrorLine << ": " << BuildZarnSwitchStatusText();
  EXPECT_EQ(asked.load(), kStops) << "each stop asked once, the run went on after each No";
  EXPECT_GT(gZarnMachinePos[0], 0) << "the last stop met the block under way";
  EXPECT_LT(gZarnMachinePos[0], 15000);
  TakeZarnStopRequest();
  port.Close();
  gMachineIsLathe = 0;
}

}  // namespace

namespace {

// The last position line the simulator prints once its counters have come
// to rest (no new line for a while), within ms.
std::string SettledPosition(SimulatorProcess& sim, int ms = 8000) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  std::string last;
  while (std::chrono::steady_clock::now() < limit) {
    const std::string line = sim.Line(400);
    if (line.empty()) break;
    if (line.rfind("Position ", 0) == 0) last = line;
  }
  return last;
}

// Every fault the simulator plays, at the end of a typed move, on both
// generations: afterwards the position the program keeps and shows is where
// the simulator's counters stand (asked for after the stop), or, where the
// controller can no longer answer, the last one it reported; and the next
// typed move lands on its target. The rows are the simulator's own list of
// faults.
class FaultAtTypedMoveEnd : public ::testing::TestWithParam<std::tuple<size_t, bool>> {};

TEST_P(FaultAtTypedMoveEnd, KeepsWhereTheControllerStands) {
  const NamedPeerFault& f = NamedPeerFaults()[std::get<0>(GetParam())];
  const bool newest = std::get<1>(GetParam());
  TestFolders folders;
  const std::string fault = std::string(f.name) + "@end";
  std::vector<const char*> options{"--time-scale", "0.05", "--steps-per-mm", "200", "--no-link", "--fault", fault.c_str()};
  if (!newest) options.push_back("--standard");
  SimulatorProcess sim(options);
  const std::string device = sim.Device();
  ASSERT_FALSE(device.empty());
  MoveBench bench{LinkWire::kChannel};
  SetUpMoveMachine(newest ? kMoveNewest : kMoveTable);
  QtZarnSerialPort port;
  FakeHidBackend hid;
  ZarnLinkDevices devices(SteadyLinkClock(), port, hid);
  // The simulator takes the program's position at connection: X 10 mm
  // (two machine units a hundredth).
  gStartup.tablePosition = {1000, 2000, 300, 0, 0};
  port.SetCommPort(device);
  ASSERT_TRUE(port.Open());
  ConnectZarnController();
  ASSERT_EQ(gZarnConnected, -1);
  gZarnAbortRequested = 0;
  // A controller that keeps asking after the host is given up within
  // seconds past the move's bound, not the minute of the program's watchdog.
  gZarnLinkWatchdogMs = 3000;
  int16_t err = 0;
  ExecuteManualNcBlock("G90", err);
  ASSERT_EQ(err, 0);
  const std::array<int32_t, 5> start = gZarnMachinePos;
  // To X 20 mm, at 2.5 mm/s of the simulator.
  ExecuteManualNcBlock("G01 X10 F300", err);
  TakeZarnStopRequest();
  const std::string at = SettledPosition(sim);
  ASSERT_FALSE(at.empty());
  const std::string kept = PrintedPosition(gZarnMachinePos[0], gZarnMachinePos[1], gZarnMachinePos[2]);
  if (gZarnConnected == 0) {
    // Nothing more can be asked: the last report stands, the move's start.
    EXPECT_EQ(gZarnMachinePos, start) << "a position the controller never reported";
  } else {
    EXPECT_EQ(kept, at) << "err " << err;
  }
  // (A window that was never told a position shows what it showed at its
  // opening, the position kept; one lost with the line while the axis moved
  // is shown as nobody knows it.)
  if (bench.view.texts.count("lblXKoord") && gZarnConnected == 0 && gZarnPositionUnknown != 0) {
    EXPECT_EQ(bench.view.texts["lblXKoord"], "---.--") << "the window shows a position nobody knows";
  } else if (bench.view.texts.count("lblXKoord")) {
    const std::string& text = bench.view.texts["lblXKoord"];
    double shownX = 0;
    std::from_chars(text.data(), text.data() + text.size(), shownX);
    EXPECT_NEAR(shownX * 100, gZarnMachinePos[0] - gWorkZeroX, 0.5) << "the window shows another position";
  }
  if (gZarnConnected == 0) {
    port.Close();
    return;
  }
  gZarnAbortRequested = 0;
  ExecuteManualNcBlock("G01 X5 F300", err);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(SettledPosition(sim), PrintedPosition(1000, gZarnMachinePos[1], gZarnMachinePos[2]))
      << "the next typed move did not land on its target";
  EXPECT_EQ(gZarnMachinePos[0], 1000);
  port.Close();
}

std::vector<size_t> SimulatorFaultRows() {
  std::vector<size_t> rows(NamedPeerFaults().size());
  for (size_t i = 0; i < rows.size(); ++i) rows[i] = i;
  return rows;
}

INSTANTIATE_TEST_SUITE_P(EveryFault, FaultAtTypedMoveEnd,
                         ::testing::Combine(::testing::ValuesIn(SimulatorFaultRows()), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<size_t, bool>>& info) {
                           std::string name = NamedPeerFaults()[std::get<0>(info.param)].name;
                           for (char& c : name)
                             if (c == '-') c = '_';
                           return name + (std::get<1>(info.param) ? "_Newest" : "_Older");
                         });

}  // namespace

namespace {

// ---- A line lost while an axis moves ---------------------------------------
// The simulator as the user has it: a motion under way, and the line goes (the
// simulator killed, stopped dead, its cable pulled at the motion's end), or a
// motion that ended with its report before the line went. The program
// leaves (its settings written), starts again with the simulator switched on
// again, and connects: the position it hands over may be off the machine's
// where the line went while an axis moved, and only then one box says so.
// Nothing is refused: a typed move runs, and the reference run makes the
// position known again.

// The kinds of motion the link tells apart: a move (typed), a jog, a spool
// stream and a reference run.
enum class LostMotion { kTypedMove, kJog, kStream, kReferenceRun };
// How the line goes: the simulator killed, stopped dead (its terminal kept)
// or its cable pulled at the motion's end (its own fault "unplug@end"),
// each while an axis moves; or killed once the motion's end was reported.
enum class LineLoss { kKilled, kFrozen, kUnplugAtEnd, kAfterItsEnd };

struct LostLineRow {
  const char* name;
  LostMotion motion;
  LineLoss loss;
};

const LostLineRow kLostLineRows[] = {
    {"TypedMoveKilled", LostMotion::kTypedMove, LineLoss::kKilled},
    {"TypedMoveFrozen", LostMotion::kTypedMove, LineLoss::kFrozen},
    {"TypedMoveUnpluggedAtItsEnd", LostMotion::kTypedMove, LineLoss::kUnplugAtEnd},
    {"TypedMoveKilledAfterItsEnd", LostMotion::kTypedMove, LineLoss::kAfterItsEnd},
    {"JogKilled", LostMotion::kJog, LineLoss::kKilled},
    {"JogUnpluggedAtItsEnd", LostMotion::kJog, LineLoss::kUnplugAtEnd},
    {"JogKilledAfterItsEnd", LostMotion::kJog, LineLoss::kAfterItsEnd},
    {"StreamKilled", LostMotion::kStream, LineLoss::kKilled},
    {"StreamKilledAfterItsEnd", LostMotion::kStream, LineLoss::kAfterItsEnd},
    {"ReferenceRunKilled", LostMotion::kReferenceRun, LineLoss::kKilled},
};

// The right-arrow key (X plus) held until the time given.
class HeldRight final : public ZarnKeyStates {
 public:
  bool IsKeyDown(int key) override { return key == 39 && Clock::now() < until; }
  Clock::time_point until;
};

// The key beside TablePos as the common settings file holds it.
std::string KeptPositionUnknown() {
  return GetPrivateProfileString("Coordinates", "TablePosUnknown", "(none)", gCommonIniPath);
}

// The boxes of a position not known among the window's events.
size_t PositionUnknownBoxes(const RecordingManualView& view) {
  const std::string box = "ShowMachineErrorBox(" + std::to_string(kZarnBoxPositionUnknown) + ", " +
                          LoadResText(texts::kZarnWarning) + ")";
  return static_cast<size_t>(std::count(view.events.begin(), view.events.end(), box));
}

// The settings as the program reads them at its start, the move machine's
// geometry kept.
void StartTheProgramAgain() {
  ResetMachineState();
  ResetStartupState();
  InitSettingsFilePaths();
  SetSettingsDefaults();
  int16_t errorFlag = 0;
  LoadAllSettings(errorFlag);
  SetUpMoveMachine(kMoveNewest);
  // The milling table of the first start, its typed blocks counted from the
  // machine's zero, as before the restart.
  gMachineIsLathe = 0;
  gWorkZeroX = gWorkZeroY = gWorkZeroZ = 0;
  gZarnConnected = 0;
  gZarnManualActive = 0;
}

bool Connect(QtZarnSerialPort& port, const std::string& device) {
  port.SetCommPort(device);
  if (!port.Open()) return false;
  ConnectZarnController();
  gZarnAbortRequested = 0;
  return gZarnConnected == -1;
}

// Runs the row's motion; for a loss while an axis moves, a thread of its
// own plays the loss once the simulator prints the axes moving.
int16_t RunLostLineMotion(const LostLineRow& row, SimulatorProcess& sim) {
  std::thread loser;
  if (row.loss == LineLoss::kKilled || row.loss == LineLoss::kFrozen) {
    const int sig = row.loss == LineLoss::kKilled ? SIGKILL : SIGSTOP;
    loser = std::thread([&sim, sig] {
      // The simulator prints positions while an axis moves.
      for (std::string line = sim.Line(15000); !line.empty(); line = sim.Line(15000))
        if (line.rfind("Position ", 0) == 0) break;
      sim.Signal(sig);
    });
  }
  // Long enough to be under way when the line goes, short where it must end
  // (or where a controller stopped dead is given up after the move's time).
  const bool ends = row.loss != LineLoss::kKilled;
  int16_t err = 0;
  HeldRight keys;
  switch (row.motion) {
    case LostMotion::kTypedMove:
      ExecuteManualNcBlock("G91", err);
      ExecuteManualNcBlock(ends ? "G01 X2 F300" : "G01 X-50 F300", err);
      break;
    case LostMotion::kJog:
      InstallZarnKeyStates(&keys);
      gJogStepIndex = 0;
      keys.until = Clock::now() + std::chrono::milliseconds(ends ? 500 : 1500);
      err = RunJogKey(39);
      InstallZarnKeyStates(nullptr);
      break;
    case LostMotion::kStream: {
      gZarnFeed = 300;
      // The spooled run plans from the position kept, as its start takes it,
      // its targets from the new run's own start. Out and back, long enough
      // that the line goes while the controller still runs it.
      gZarnSpoolPos = gZarnMachinePos;
      StartZarnSpool(err);
      for (int i = 0; i < (ends ? 4 : 40) && err == 0 && !gZarnAbortRequested; ++i)
        SpoolZarnLinearMove(1, 0, 1, i % 2 ? 0 : (ends ? 200 : 5000), 0, 0, 0, err);
      int16_t finish = 0;
      FinishZarnSpool(finish);
      if (err == 0) err = finish;
      break;
    }
    case LostMotion::kReferenceRun:
      ExecuteManualNcBlock("G76", err);  // the Home key's block
      break;
  }
  if (loser.joinable()) loser.join();
  const int16_t motionErr = err;
  if (row.loss == LineLoss::kAfterItsEnd) {
    EXPECT_EQ(err, 0) << "the motion ended with its report";
    EXPECT_EQ(gZarnConnected, -1) << "the motion ended on a line in step";
    sim.Signal(SIGKILL);
  }
  // The manual window's idle loop finds a line that has gone; a line that
  // stays ends it by a stop after a few seconds (and the test fails).
  if (gZarnConnected != 0) {
    gZarnLinkUp = -1;
    gZarnManualActive = -1;
    gZarnIdleLoopEnd = 0;
    std::atomic<bool> ended{false};
    std::thread bound([&ended] {
      for (int i = 0; i < 500 && !ended; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      if (!ended) RequestZarnStop(ZarnStopKind::kStop);
    });
    RunManualControlIdleLoop();
    ended = true;
    bound.join();
    TakeZarnStopRequest();
  }
  return motionErr;
}

class LostLineTest : public ::testing::TestWithParam<LostLineRow> {};

TEST_P(LostLineTest, TheNextConnectionSaysWhetherThePositionIsKnownAndTheReferenceRunMakesItKnown) {
  const LostLineRow& row = GetParam();
  const bool whileMoving = row.loss != LineLoss::kAfterItsEnd;
  TestFolders folders;
  MoveBench bench{LinkWire::kChannel};
  // The connection uploads the ramps, so the simulator's moves take the
  // time the program gives them.
  bench.UseLinkUploads();
  InitSettingsFilePaths();
  SetUpMoveMachine(kMoveNewest);
  gZarnLinkWatchdogMs = 3000;
  // Targets count from the machine's zero.
  gWorkZeroX = gWorkZeroY = gWorkZeroZ = 0;
  FakeHidBackend hid;
  // Where the program believes the machine: 150, 100 and 30 mm, which the
  // simulator takes as a controller just switched on.
  gStartup.tablePosition = {15000, 10000, 3000, 0, 0};
  {
    // The frozen simulator plays its moves four times slower, so that it
    // stands dead in the middle of the short one.
    std::vector<const char*> options{"--time-scale", row.loss == LineLoss::kFrozen ? "4" : "1", "--steps-per-mm",
                                     "200", "--no-link"};
    if (row.loss == LineLoss::kUnplugAtEnd) options.insert(options.end(), {"--fault", "unplug@end"});
    SimulatorProcess sim(options);
    QtZarnSerialPort port;
    ZarnLinkDevices devices(SteadyLinkClock(), port, hid);
    ASSERT_TRUE(Connect(port, sim.Device()));
    EXPECT_EQ(PositionUnknownBoxes(bench.view), 0u) << "a position known from the start";
    SettledPosition(sim, 3000);
    const int16_t err = RunLostLineMotion(row, sim);
    if (whileMoving) {
      EXPECT_NE(err, 0) << "the motion ended as if nothing had happened";
    }
    EXPECT_EQ(gZarnConnected, 0) << "the line has gone";
    port.Close();
    sim.Stop();
  }
  // The program is left: its settings keep the position and whether it is known.
  ASSERT_TRUE(SaveAllSettings());
  EXPECT_EQ(KeptPositionUnknown(), whileMoving ? "-1" : "0") << "the key beside TablePos";

  StartTheProgramAgain();
  EXPECT_EQ(gZarnPositionUnknown, whileMoving ? -1 : 0) << "read back at the start";
  bench.view.events.clear();
  SimulatorProcess sim({"--time-scale", "0.01", "--steps-per-mm", "200", "--no-link", "--quiet"});
  QtZarnSerialPort port;
  ZarnLinkDevices devices(SteadyLinkClock(), port, hid);
  ASSERT_TRUE(Connect(port, sim.Device())) << "the next connection";
  EXPECT_EQ(PositionUnknownBoxes(bench.view), whileMoving ? 1u : 0u) << ::testing::PrintToString(bench.view.events);
  // The connections after it (the idle loop's, a run's) say it no more.
  ConnectZarnController();
  gZarnAbortRequested = 0;
  EXPECT_EQ(PositionUnknownBoxes(bench.view), whileMoving ? 1u : 0u) << "told once";
  // Nothing is refused: a typed move runs and ends with its report, which
  // makes the position no better known.
  int16_t err = 0;
  const int32_t before = gZarnMachinePos[0];
  ExecuteManualNcBlock("G91", err);
  ExecuteManualNcBlock("G01 X-10 F300", err);
  EXPECT_EQ(err, 0) << "the typed move after the box";
  EXPECT_LT(gZarnMachinePos[0], before) << "the axis moved back";
  EXPECT_EQ(gZarnPositionUnknown, whileMoving ? -1 : 0) << "a move's end is no reference";
  // The reference run (the Home key's block) ends at the switches.
  ExecuteManualNcBlock("G76", err);
  EXPECT_EQ(err, 0) << "the reference run";
  EXPECT_EQ(gZarnPositionUnknown, 0) << "the reference run makes the position known";
  port.Close();
  ASSERT_TRUE(SaveAllSettings());
  EXPECT_EQ(KeptPositionUnknown(), "0");
  // The next start after it connects without a word.
  StartTheProgramAgain();
  bench.view.events.clear();
  QtZarnSerialPort again;
  ZarnLinkDevices devicesAgain(SteadyLinkClock(), again, hid);
  ASSERT_TRUE(Connect(again, sim.Device()));
  EXPECT_EQ(PositionUnknownBoxes(bench.view), 0u);
  again.Close();
}

INSTANTIATE_TEST_SUITE_P(MotionsAndLosses, LostLineTest, ::testing::ValuesIn(kLostLineRows),
                         [](const ::testing::TestParamInfo<LostLineRow>& info) { return std::string(info.param.name); });

// A TablePos in the settings file that gives no position (empty, a word that
// is no number) leaves a position nobody knows: the start marks it unknown,
// whatever the key beside it says, and the first connection says so in one
// box, as after a line lost in motion; the connections after it say it no
// more. A position the key gives is known and said nothing of.
TEST(KeptPositionAtTheStart, OneTheFileDoesNotGiveIsMarkedUnknownAndSaidOnceAtTheConnection) {
  struct Row {
    const char* text;
    bool unknown;
  };
  const Row rows[] = {{"", true}, {"15000 10000 x 0 0", true}, {"15000 10000 3000 0 0", false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string("TablePos=") + row.text);
    TestFolders folders;
    MoveBench bench{LinkWire::kChannel};
    InitSettingsFilePaths();
    SetUpMoveMachine(kMoveNewest);
    gStartup.tablePosition = {15000, 10000, 3000, 0, 0};
    gZarnPositionUnknown = 0;
    ASSERT_TRUE(SaveAllSettings());
    ASSERT_EQ(KeptPositionUnknown(), "0");
    WritePrivateProfileString("Coordinates", "TablePos", row.text, gCommonIniPath);
    StartTheProgramAgain();
    EXPECT_EQ(gZarnPositionUnknown, row.unknown ? -1 : 0) << "read at the start";
    bench.view.events.clear();
    FakeHidBackend hid;
    SimulatorProcess sim({"--time-scale", "0.01", "--steps-per-mm", "200", "--no-link", "--quiet"});
    QtZarnSerialPort port;
    ZarnLinkDevices devices(SteadyLinkClock(), port, hid);
    ASSERT_TRUE(Connect(port, sim.Device()));
    EXPECT_EQ(PositionUnknownBoxes(bench.view), row.unknown ? 1u : 0u) << ::testing::PrintToString(bench.view.events);
    ConnectZarnController();
    gZarnAbortRequested = 0;
    EXPECT_EQ(PositionUnknownBoxes(bench.view), row.unknown ? 1u : 0u) << "told once";
    port.Close();
  }
}

}  // namespace

namespace {

// A thread's pass on the simulator as a user starts it, where the run sends
// no spindle speed (a first start's lathe): the pass follows the spindle the
// turner sets by hand, 250 1/min by default or as --spindle-rpm sets it,
// with 8000 encoder pulses a turn. Five turns, 40,000 lead steps: 1.2 s at
// 250 1/min, 0.6 s at 500 (at the pace a pass once had, 1000 lead steps a
// second, 40 s), on the simulator's own clock (its trace); the host's call
// waits for the pass's end.
TEST(ControllerSimProgram, AThreadPassFollowsTheSpindleSetByHand) {
  struct Row {
    const char* what;
    std::vector<const char*> options;
    double rpm;
  };
  const Row rows[] = {{"the default", {}, 250}, {"--spindle-rpm 500", {"--spindle-rpm", "500"}, 500}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    TestFolders folders;
    const std::string trace = folders.root() + "/machine.trace";
    std::vector<const char*> options{"--time-scale", "1", "--no-link", "--quiet", "--trace", trace.c_str()};
    options.insert(options.end(), r.options.begin(), r.options.end());
    SimulatorProcess sim(options);
    const std::string device = sim.Device();
    ASSERT_FALSE(device.empty());
    MoveBench bench{LinkWire::kChannel};
    SetUpMoveMachine(0x3E83);
    gMachineIsLathe = -1;
    gUAxisInstalled = 0;
    QtZarnSerialPort port;
    FakeHidBackend hid;
    ZarnLinkDevices devices(SteadyLinkClock(), port, hid);
    port.SetCommPort(device);
    ASSERT_TRUE(port.Open());
    ConnectZarnController();
    ASSERT_EQ(gZarnFeatureFlags, 0x3E83);
    gZarnConnected = -1;
    gZarnAbortRequested = 0;
    constexpr int32_t kLead = 40000;
    const double expected = kLead / (r.rpm / 60 * 8000);
    int16_t err = 0;
    const auto start = std::chrono::steady_clock::now();
    RunZarnSyncMove(1, 1, 1, 1000, 0, 0, kLead, err);
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(err, 0);
    port.Close();
    sim.Stop();
    const std::vector<TracedMotion> motions = ReadSimulatorTrace(trace);
    const auto pass = std::find_if(motions.begin(), motions.end(),
                                   [](const TracedMotion& m) { return m.kind == "move" && m.command == 76; });
    ASSERT_NE(pass, motions.end()) << SimulatorTraceText(trace);
    ASSERT_TRUE(pass->hasSpan) << pass->line;
    const double took = pass->OwnMs() / 1000;
    std::printf("%s: a pass of %d lead steps took %.3f s (%.3f s at %.0f 1/min), the host waited %.2f s\n", r.what,
                kLead, took, expected, r.rpm, waited);
    EXPECT_NEAR(took, expected, 0.01 * expected) << pass->line;
    // The host's call ends only once the pass has: however loaded the host,
    // never before its time.
    EXPECT_GE(waited, 0.99 * expected);
  }
}

// --trace FILE: the counters the host set, each output change and each
// motion where it left the axes, in steps, in the order they came, with
// when it began and ended on the simulator's clock: a pass of 4,000 lead
// steps at the hand-set spindle's 250 1/min (8000 pulses a turn) ends
// 120 ms after it began, and the host's pause before the next one lies between
// the two; --help names the option.
TEST(ControllerSimProgram, ItsTraceWritesEachMotionInStepsAndEachOutputChange) {
  TestFolders folders;
  const std::string trace = folders.root() + "/machine.trace";
  constexpr int kPauseMs = 300;
  {
    SimulatorProcess sim({"--time-scale", "1", "--no-link", "--quiet", "--trace", trace.c_str()});
    const std::string device = sim.Device();
    ASSERT_FALSE(device.empty());
    MoveBench bench{LinkWire::kChannel};
    SetUpMoveMachine(0x3E83);  // 0.5 hundredths a step
    gUAxisInstalled = 0;
    QtZarnSerialPort port;
    FakeHidBackend hid;
    ZarnLinkDevices devices(SteadyLinkClock(), port, hid);
    port.SetCommPort(device);
    ASSERT_TRUE(port.Open());
    ConnectZarnController();
    ASSERT_EQ(gZarnFeatureFlags, 0x3E83);
    gZarnConnected = -1;
    gZarnAbortRequested = 0;
    int16_t err = 0;
    gZarnOutputFlags = static_cast<int16_t>(255 & ~(1 << 2));  // relay 3 on
    SendZarnOutputByte(err);
    ASSERT_EQ(err, 0);
    // 10 mm along X, relative, coupled to the spindle: 2,000 steps.
    RunZarnSyncMove(1, 1, 1, 1000, 0, 0, 4000, err);
    ASSERT_EQ(err, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(kPauseMs));
    RunZarnSyncMove(1, 1, 1, -1000, 0, 0, 4000, err);
    ASSERT_EQ(err, 0);
    gZarnOutputFlags = 255;
    SendZarnOutputByte(err);
    port.Close();
    EXPECT_EQ(sim.Stop() & 0x7F, 0);
  }
  std::ifstream in(trace);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  auto at = [&](const std::string& head) {
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i].rfind(head, 0) == 0) return static_cast<std::ptrdiff_t>(i);
    return std::ptrdiff_t{-1};
  };
  const std::ptrdiff_t counters = at("counters 45 "), on = at("relay 3 on"), move = at("move 76 "), off = at("relay 3 off");
  ASSERT_GE(counters, 0) << ::testing::PrintToString(lines);
  ASSERT_GE(move, 0) << ::testing::PrintToString(lines);
  EXPECT_LT(counters, on);
  EXPECT_LT(on, move);
  EXPECT_LT(move, off);
  auto x = [&](std::ptrdiff_t i) {
    std::istringstream fields(lines[static_cast<size_t>(i)]);
    std::string kind;
    int command = 0;
    long steps = 0;
    fields >> kind >> command >> steps;
    return steps;
  };
  EXPECT_EQ(x(move) - x(counters), 2000) << lines[static_cast<size_t>(move)];

  std::vector<TracedMotion> passes;
  for (const TracedMotion& m : ReadSimulatorTrace(trace))
    if (m.kind == "move" && m.command == 76) passes.push_back(m);
  ASSERT_EQ(passes.size(), 2u) << SimulatorTraceText(trace);
  for (const TracedMotion& m : passes) {
    ASSERT_TRUE(m.hasSpan) << m.line;
    EXPECT_NEAR(m.OwnMs(), 120.0, 0.15) << m.line;
  }
  EXPECT_EQ(passes[1].steps[0], passes[0].steps[0] - 2000) << passes[1].line;
  EXPECT_GE(passes[1].beganMs - passes[0].endedMs, kPauseMs) << passes[0].line << "\n" << passes[1].line;

  SimulatorProcess help({"--help"});
  std::string all;
  for (std::string line = help.Line(); !line.empty(); line = help.Line()) all += line;
  EXPECT_NE(all.find("  --trace DATEI          schreibt jede ausgeführte Bewegung"), std::string::npos) << all;
}

// --help names the option and its default.
TEST(ControllerSimProgram, ItsHelpNamesTheHandSetSpindleSpeed) {
  SimulatorProcess sim({"--help"});
  std::string all;
  for (std::string line = sim.Line(); !line.empty(); line = sim.Line()) all += line;
  EXPECT_NE(all.find("  --spindle-rpm N        Drehzahl der von Hand eingestellten Spindel in 1/min"), std::string::npos)
      << all;
  EXPECT_NE(all.find("(250; 8000 Geberimpulse je Umdrehung)"), std::string::npos) << all;
}

}  // namespace
